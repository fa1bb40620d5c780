// Lays DrawTextA's text out in lines: UTF-8 decoding, `&` prefixes, line ends, word breaking
// and ellipsis. Produces positions relative to the line's start; drawing places the lines.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gdi/text/realized_font.h"
#include "tabrix/platform/gdi_types.h"

namespace tabrix::text::detail {

struct LaidChar {
    char32_t codePoint = 0;
    bool prefixed = false;       // written as `&x`: drawn with the prefix underline
    RealizedFont::Glyph glyph{}; // looked up once, for the advance, and kept for drawing; empty
                                 // (advance 0) for a line end that ends a line
};

struct LaidLine {
    std::uint32_t begin = 0; // range in Layout::chars
    std::uint32_t end = 0;
    std::int32_t width = 0;  // including the ellipsis when there is one
    bool ellipsis = false;   // "..." follows the range
};

struct Layout {
    std::vector<LaidChar> chars;
    std::vector<LaidLine> lines;
    std::int32_t maxWidth = 0;   // widest line
    std::int32_t dotAdvance = 0; // advance of '.', for the ellipsis
    // False when the glyph caches were emptied during the layout: the kept glyphs may then
    // point at reused coverage, and drawing looks them up again.
    bool glyphsKept = false;
};

// Lays `text` out for a line box `lineWidth` pixels wide (zero or negative: every word on a
// line of its own when word breaking). Stops after `maxLines` lines. Reuses the layout's
// buffers. Only DT_SINGLELINE, DT_WORDBREAK, DT_NOPREFIX and the two ellipsis flags matter.
void LayOut(const RealizedFont& font, std::string_view text, UINT format, int lineWidth, std::size_t maxLines,
            Layout& layout);

// Sum of the advances of the text's code points, no prefix or line-end processing.
int MeasureRun(const RealizedFont& font, std::string_view text);

} // namespace tabrix::text::detail
