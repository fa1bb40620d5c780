// The paint state: which cell DrawCell paints and how, where it painted it, and what the last
// full repaint left for the visible-cell test and the split bar.
#pragma once

#include "control/core/records.h"

#include <cstdint>

namespace tabrix {

// A pixel rectangle of four 32-bit values, right and bottom exclusive.
struct PixelRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
};

// How the cell being painted is drawn.
inline constexpr std::uint8_t PaintNormal = 0;
inline constexpr std::uint8_t PaintPressed = 1;      // a command-button cell under the held button
inline constexpr std::uint8_t PaintWithoutFocus = 2; // no focus rectangle, as under an editor

struct RenderState {
    short PaintRow = 0; // the cell DrawCell paints; its callers, and DrawCell for a span's parent
    short PaintCol = 0;
    std::uint8_t PaintState = PaintNormal; // how; DrawCell's callers
    PixelRect PaintRect;                   // the cell painted, on the surface; DrawCell
    PixelRect SpanRect;                    // its whole span, in the off-screen bitmap's coordinates; DrawCell
    short PaintCacheRow = NoCell;          // the last cell painted, whose position may be reused; DrawCell,
    short PaintCacheCol = NoCell;          // reset by RedrawGrid and ResetGridStorage
    short PaintLimitCol = 0;               // LastCol + 1 and LastRow + 1: the highest partly visible column
    short PaintLimitRow = 0; // and row the visible-cell test accepts; RedrawGrid, LastRow/LastCol put
    short PaintedRight = 0;  // right and bottom edge of the last cell the last full repaint
    short PaintedBottom = 0; // painted; RedrawGrid
};

} // namespace tabrix
