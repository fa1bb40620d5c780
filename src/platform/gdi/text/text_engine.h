// Text for the drawing layer: logical fonts realised through fontconfig and FreeType, and the
// layout and rasterisation behind DrawTextA. The GDI side owns handles and device contexts;
// this side knows nothing of them and draws into a plain 32-bit canvas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tabrix/platform/gdi_types.h"

namespace tabrix::text {

// LOGFONTA::lfQuality asking for one-bit glyphs; every other quality is grey-scale smoothed.
inline constexpr BYTE NONANTIALIASED_QUALITY = 3;

// A face at one pixel size with its style, owned by the engine's cache. Pointers stay valid
// for the life of the process, so a device context may hold one across calls.
class RealizedFont;

// Pixels are 0x00RRGGBB, row-major, `stride` pixels per row. Nothing is written outside
// `clip`, which the caller has already intersected with the canvas (it is intersected again,
// so a careless clip cannot reach outside the pixels). Rectangles given to DrawText are in
// the canvas's pixel coordinates.
struct Canvas {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    RECT clip{};
    // Set when every pixel is `plainPixel`, as in a cell's bitmap just filled with its
    // background: glyphs then need not read what they land on.
    bool plain = false;
    std::uint32_t plainPixel = 0;
};

struct TextPaint {
    COLORREF color = 0;          // text colour
    bool opaque = false;         // OPAQUE background mode: fill each line's cell box first
    COLORREF background = 0xFFFFFF;
};

// Finds or creates the realised font for a logical font. Never fails: a face name that
// matches nothing falls back to a sans-serif face.
const RealizedFont& Realize(const LOGFONTA& font);

TEXTMETRICA Metrics(const RealizedFont& font);

// Width and height of one line of text with no prefix processing.
SIZE Extent(const RealizedFont& font, std::string_view text);

// DrawTextA's behaviour: lays the text out in `rect` with `format` (DT_* flags), draws it on
// `canvas` unless DT_CALCRECT is set or canvas is null, and returns the text's height (with
// DT_VCENTER or DT_BOTTOM on a single line: the offset from rect.top to the text's bottom).
// With DT_CALCRECT, `rect` is set to the extent of the laid-out text. Without DT_CALCRECT or
// DT_NOCLIP, lines that would start at or below rect.bottom are neither drawn nor counted.
int DrawText(const RealizedFont& font, std::string_view text, RECT& rect, UINT format, const TextPaint& paint,
             const Canvas* canvas);

// Bytes that the glyph caches of all fonts may hold together (coverage and entries). 8 MiB
// holds tens of thousands of cell-sized glyphs, every glyph a grid realistically shows, and
// stays small beside the back-buffers; when it would be exceeded every glyph cache is
// emptied and refills on demand.
inline constexpr std::size_t GlyphCacheBudget = std::size_t{8} << 20;

// Statistics of the caches, for tests and benchmarks. Counters run for the life of the
// process; compare two snapshots.
struct CacheStats {
    std::size_t faces = 0;       // realised fonts held
    std::size_t glyphs = 0;      // rasterised glyphs held
    std::size_t faceMisses = 0;  // realisations that had to go to fontconfig/FreeType
    std::size_t glyphMisses = 0; // glyphs that had to be rasterised
    std::size_t faceHits = 0;    // realisations answered from the cache
    std::size_t glyphHits = 0;   // glyph look-ups answered from the cache
    std::size_t glyphBytes = 0;  // coverage bytes held by all glyph caches
};
CacheStats Stats();

} // namespace tabrix::text
