// Pixel work of text drawing: coverage blended in the text colour, solid spans for lines and
// opaque backgrounds. Everything is clipped to the target's clip before a pixel is touched.
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "tabrix/platform/gdi_types.h"

#if defined(__GNUC__)
#define TABRIX_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define TABRIX_ALWAYS_INLINE inline
#endif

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

// A glyph's pixels blended onto a table's background. Glyphs up to 16 pixels wide (all of cell
// text) keep their rows padded with the background to 4, 8, 12 or 16 pixels: on a plain
// background such a row is copied with a fixed count of stores, whatever the glyph's width.
struct PreBlendedGlyph {
    const std::uint32_t* pixels = nullptr; // the glyph's top-left pixel; null when none kept
    std::ptrdiff_t stride = 0;             // between its rows: the padded width, or the width
    int paddedWidth = 0;                   // 4, 8, 12 or 16; 0 when the rows are not padded
};

// Glyph bitmaps already looked up in a blend table: where a glyph lands on the table's
// background (nearly every pixel of cell text) its pixels are then copied, four at a time,
// instead of being looked up one by one. Keyed by font, glyph and table generation in a
// direct-mapped table; the pixel pool is reserved once and emptied when full, so a warm call
// allocates nothing.
class PreBlended {
public:
    static constexpr int MaxPaddedWidth = 16;

    // The glyph's width x height pixels blended onto the table's background, none when the
    // glyph is empty or too large to keep. `epoch` changes whenever the font's glyph offsets
    // may be reused. Valid until the next call. Always inlined: it runs for every glyph drawn,
    // and the line painter's builds, grown by their inlined body, would otherwise call it.
    TABRIX_ALWAYS_INLINE PreBlendedGlyph For(const void* font, std::uint64_t epoch, std::uint32_t glyph, const std::uint8_t* coverage,
                        int width, int height, const BlendTable& table) {
        if (width <= 0 || height <= 0) return {};
        std::size_t hash = std::hash<const void*>{}(font) ^ (std::size_t{glyph} * 0x9E3779B1u) ^
                           static_cast<std::size_t>(table.generation * 0x85EBCA77u);
        hash ^= hash >> 15;
        Entry& entry = entries_[hash % Entries];
        if (entry.font == font && entry.epoch == epoch && entry.generation == table.generation && entry.glyph == glyph)
            return entry.pixels;
        return Fill(entry, font, epoch, glyph, coverage, width, height, table);
    }

private:
    struct Entry {
        const void* font = nullptr;
        std::uint64_t epoch = 0;
        std::uint64_t generation = 0;
        std::uint32_t glyph = 0;
        PreBlendedGlyph pixels{}; // in pool_, which never moves: it is reserved whole once
    };
    static constexpr std::size_t Entries = 1024;
    static constexpr std::size_t PoolPixels = std::size_t{1} << 18;

    PreBlendedGlyph Fill(Entry& entry, const void* font, std::uint64_t epoch, std::uint32_t glyph,
                         const std::uint8_t* coverage, int width, int height, const BlendTable& table);

    std::array<Entry, Entries> entries_{};
    std::vector<std::uint32_t> pool_;
};

namespace padded_detail {
template <int Width>
TABRIX_ALWAYS_INLINE void CopyRows(const std::uint32_t* in, std::uint32_t* out, std::ptrdiff_t stride, int rows) {
    // A fixed size: each row becomes a few vector moves, the same for every glyph; two rows a
    // turn halve the loop's own steps.
    constexpr std::size_t Bytes = Width * sizeof(std::uint32_t);
    for (; rows >= 2; rows -= 2, in += 2 * Width, out += 2 * stride) {
        std::memcpy(out, in, Bytes);
        std::memcpy(out + stride, in + Width, Bytes);
    }
    if (rows > 0) std::memcpy(out, in, Bytes);
}
} // namespace padded_detail

// Copies the padded rows of a glyph so that its top-left pixel lands at (x, y). The caller has
// checked that they lie inside the clip and vouches that every pixel they cover holds the
// table's background. Always inlined, also into a caller built for a wider instruction set.
TABRIX_ALWAYS_INLINE void PutPadded(const PaintTarget& target, const PreBlendedGlyph& glyph, int rows, long long x,
                                    long long y) {
    std::uint32_t* out = target.pixels + y * target.stride + x;
    switch (glyph.paddedWidth) {
    case 4: padded_detail::CopyRows<4>(glyph.pixels, out, target.stride, rows); break;
    case 8: padded_detail::CopyRows<8>(glyph.pixels, out, target.stride, rows); break;
    case 12: padded_detail::CopyRows<12>(glyph.pixels, out, target.stride, rows); break;
    default: padded_detail::CopyRows<16>(glyph.pixels, out, target.stride, rows); break;
    }
}

// Blends a width x height coverage bitmap whose top-left pixel lands at (x, y) in `pixel`
// (0x00RRGGBB; a top byte is ignored). With a table for that ink, pixels of the table's
// background colour take the blends from it; the result is the same either way. `preBlended`,
// when given with the table, is the glyph's PreBlended pixels for that table. The caller may
// vouch that every pixel of the glyph's rows at or right of `plainFrom` holds the table's
// background: those are then copied from `preBlended` without being read.
void BlendCoverage(const PaintTarget& target, const std::uint8_t* coverage, int width, int height, long long x, long long y,
                   std::uint32_t pixel, const BlendTable* table = nullptr, const PreBlendedGlyph* preBlended = nullptr,
                   long long plainFrom = LLONG_MAX);

} // namespace tabrix::text::detail
