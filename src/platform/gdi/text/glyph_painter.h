// Pixel work of text drawing: coverage blended in the text colour, solid spans for lines and
// opaque backgrounds. Everything is clipped to the target's clip before a pixel is touched.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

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

inline bool IsEmpty(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

inline RECT Intersect(const RECT& a, const RECT& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Fills the box (right and bottom exclusive) with `pixel`.
void FillBox(const PaintTarget& target, long long left, long long top, long long right, long long bottom,
             std::uint32_t pixel);

// The blends of one ink onto one background colour at every coverage value. Text is mostly
// drawn on a plain background, where a look-up replaces the arithmetic.
struct BlendTable {
    std::uint32_t ink = 0;
    std::uint32_t under = 0;
    std::uint64_t generation = 0; // unique to each (re)building of any table; 0 never
    std::array<std::uint32_t, 256> colour{};
};

// The tables of the last few ink and background pairs. A grid paints cell after cell in the
// same few pairs (plain, fixed, selected, highlighted cells), and building a table costs
// about as much as blending one cell's text, so eight are kept; the oldest goes first.
class BlendTables {
public:
    const BlendTable& For(std::uint32_t ink, std::uint32_t under);

private:
    std::array<BlendTable, 8> tables_{};
    std::size_t used_ = 0; // tables filled so far, up to the size
    std::size_t next_ = 0; // the one to replace next
};

// Glyph bitmaps already looked up in a blend table: where a glyph lands on the table's
// background (nearly every pixel of cell text) its pixels are then copied, four at a time,
// instead of being looked up one by one. Keyed by font, glyph and table generation in a
// direct-mapped table; the pixel pool is reserved once and emptied when full, so a warm call
// allocates nothing.
class PreBlended {
public:
    // The glyph's width x height pixels blended onto the table's background, or null when
    // the glyph is empty or too large to keep. `epoch` changes whenever the font's glyph
    // offsets may be reused. Valid until the next call.
    const std::uint32_t* For(const void* font, std::uint64_t epoch, std::uint32_t glyph, const std::uint8_t* coverage,
                             int width, int height, const BlendTable& table);

private:
    struct Entry {
        const void* font = nullptr;
        std::uint64_t epoch = 0;
        std::uint64_t generation = 0;
        std::uint32_t glyph = 0;
        std::uint32_t offset = 0; // into pool_
    };
    static constexpr std::size_t Entries = 1024;
    static constexpr std::size_t PoolPixels = std::size_t{1} << 18;

    std::array<Entry, Entries> entries_{};
    std::vector<std::uint32_t> pool_;
};

// Blends a width x height coverage bitmap whose top-left pixel lands at (x, y) in `pixel`
// (0x00RRGGBB; a top byte is ignored). With a table for that ink, pixels of the table's
// background colour take the blends from it; the result is the same either way. `preBlended`,
// when given with the table, is the glyph's PreBlended pixels for that table.
void BlendCoverage(const PaintTarget& target, const std::uint8_t* coverage, int width, int height, long long x, long long y,
                   std::uint32_t pixel, const BlendTable* table = nullptr, const std::uint32_t* preBlended = nullptr);

} // namespace tabrix::text::detail
