// Pixel work of text drawing: coverage blended in the text colour, solid spans for lines and
// opaque backgrounds. Everything is clipped to the target's clip before a pixel is touched.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tabrix/platform/gdi_types.h"

namespace tabrix::text::detail {

struct PaintTarget {
    std::uint32_t* pixels = nullptr;
    std::ptrdiff_t stride = 0;
    RECT clip{}; // already inside the pixels; empty when nothing may be drawn
};

constexpr std::uint32_t PixelOf(COLORREF colour) {
    return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

bool IsEmpty(const RECT& rect);
RECT Intersect(const RECT& a, const RECT& b);

// Fills the box (right and bottom exclusive) with `pixel`.
void FillBox(const PaintTarget& target, long long left, long long top, long long right, long long bottom,
             std::uint32_t pixel);

// Blends a width x height coverage bitmap whose top-left pixel lands at (x, y).
void BlendCoverage(const PaintTarget& target, const std::uint8_t* coverage, int width, int height, long long x, long long y,
                   std::uint32_t pixel);

} // namespace tabrix::text::detail
