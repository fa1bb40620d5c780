// Text for the drawing layer: logical fonts realised through fontconfig and FreeType, and the
// layout and rasterisation behind DrawTextA. The GDI side owns handles and device contexts;
// this side knows nothing of them and draws into a plain 32-bit canvas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tabrix/platform/gdi_types.h"

namespace tabrix::text {

// A face at one pixel size with its style, owned by the engine's cache. Pointers stay valid
// for the life of the process, so a device context may hold one across calls.
class RealizedFont;

// Pixels are 0x00RRGGBB, row-major, `stride` pixels per row. Nothing is written outside
// `clip`, which the caller has already intersected with the canvas.
struct Canvas {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    RECT clip{};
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
// `canvas` unless DT_CALCRECT is set or canvas is null, and returns the text's height.
// With DT_CALCRECT, `rect` is set to the extent of the laid-out text.
int DrawText(const RealizedFont& font, std::string_view text, RECT& rect, UINT format, const TextPaint& paint,
             const Canvas* canvas);

// Statistics of the caches, for tests and benchmarks.
struct CacheStats {
    std::size_t faces = 0;       // realised fonts held
    std::size_t glyphs = 0;      // rasterised glyphs held
    std::size_t faceMisses = 0;  // realisations that had to go to fontconfig/FreeType
    std::size_t glyphMisses = 0; // glyphs that had to be rasterised
};
CacheStats Stats();

} // namespace tabrix::text
