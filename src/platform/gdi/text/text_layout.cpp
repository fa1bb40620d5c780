#include "platform/gdi/text/text_layout.h"

#include <algorithm>

#include "platform/gdi/text/realized_font.h"
#include "platform/gdi/text/utf8.h"

namespace tabrix::text::detail {
namespace {

bool IsLineEnd(char32_t c) { return c == U'\r' || c == U'\n'; }
bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }

struct Decoded {
    int width = 0;        // of every laid character
    bool lineEnd = false; // a CR or LF that ends a line was met
};

// Decodes the text into laid characters with their advances. Unless prefixes are off, `&&`
// becomes `&`, `&x` an x marked for the prefix underline, and a final lone `&` nothing.
Decoded Decode(const RealizedFont& font, std::string_view text, bool prefixes, bool lineEnds,
               Layout& layout) {
    Decoded decoded;
    bool marked = false;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = NextCodePoint(text, i);
        if (prefixes && c == U'&') {
            if (i < text.size() && text[i] == '&') {
                ++i;
            } else {
                marked = true;
                continue;
            }
        }
        // Line ends that end lines are never drawn, so they need no glyph.
        const bool ends = lineEnds && IsLineEnd(c);
        const RealizedFont::Glyph glyph = ends ? RealizedFont::Glyph{} : font.GlyphFor(c);
        layout.chars.push_back({c, marked, glyph});
        decoded.width += glyph.advance;
        decoded.lineEnd |= ends;
        marked = false;
    }
    return decoded;
}

void AddLine(Layout& layout, std::size_t begin, std::size_t end, int width) {
    layout.lines.push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end), width, false});
}

int Width(const Layout& layout, std::size_t begin, std::size_t end) {
    int width = 0;
    for (std::size_t k = begin; k < end; ++k) width += layout.chars[k].glyph.advance;
    return width;
}

// Greedy word breaking of one paragraph [begin, end). A word travels with the blanks after
// it: a further word joins the line only if it fits together with those blanks, and they
// count in the line's width (right-aligned wrapped text keeps that gap, as on the platform).
// The first word of a line is always taken, whole even when wider than the line; its blanks
// count only if they fit, otherwise the line breaks there and they belong to no line.
void BreakParagraph(Layout& layout, std::size_t begin, std::size_t end, int lineWidth, std::size_t maxLines) {
    const auto& chars = layout.chars;
    std::size_t start = begin;
    while (layout.lines.size() < maxLines) {
        int width = 0;
        std::size_t lineEnd = start;
        std::size_t next = end;
        bool first = true;
        for (std::size_t k = start; k < end;) {
            std::size_t wordEnd = k;
            int wordWidth = 0;
            // Blanks that open a paragraph stay with its first word.
            if (first)
                while (wordEnd < end && IsBlank(chars[wordEnd].codePoint)) wordWidth += chars[wordEnd++].glyph.advance;
            while (wordEnd < end && !IsBlank(chars[wordEnd].codePoint)) wordWidth += chars[wordEnd++].glyph.advance;
            std::size_t blanksEnd = wordEnd;
            int blanksWidth = 0;
            while (blanksEnd < end && IsBlank(chars[blanksEnd].codePoint)) blanksWidth += chars[blanksEnd++].glyph.advance;

            if (first) {
                first = false;
                if (wordWidth + blanksWidth > lineWidth) {
                    width = wordWidth;
                    lineEnd = wordEnd;
                    next = blanksEnd;
                    break;
                }
            } else if (width + wordWidth + blanksWidth > lineWidth) {
                next = k;
                break;
            }
            width += wordWidth + blanksWidth;
            lineEnd = blanksEnd;
            k = blanksEnd;
        }
        AddLine(layout, start, lineEnd, width);
        if (next >= end) return;
        start = next;
    }
}

// Shortens an overlong line until it fits with "..." after it.
void Ellipsize(Layout& layout, LaidLine& line, int lineWidth) {
    const int dots = 3 * layout.dotAdvance;
    int width = line.width;
    std::uint32_t end = line.end;
    while (end > line.begin && width + dots > lineWidth) width -= layout.chars[--end].glyph.advance;
    while (end > line.begin && IsBlank(layout.chars[end - 1].codePoint)) width -= layout.chars[--end].glyph.advance;
    line.end = end;
    line.width = width + dots;
    line.ellipsis = true;
}

} // namespace

void LayOut(const RealizedFont& font, std::string_view text, UINT format, int lineWidth, std::size_t maxLines,
            Layout& layout) {
    layout.chars.clear();
    layout.lines.clear();
    layout.maxWidth = 0;
    const std::uint64_t epoch = font.GlyphEpoch();
    layout.glyphsKept = false;
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    const bool wordBreak = !singleLine && (format & DT_WORDBREAK) != 0;
    if (maxLines == 0) return;

    const Decoded decoded = Decode(font, text, (format & DT_NOPREFIX) == 0, !singleLine, layout);
    const std::size_t count = layout.chars.size();
    if (singleLine || (!wordBreak && !decoded.lineEnd)) {
        // On a single line, CR and LF are characters like any other; text without a line end
        // is one line, and empty text none (unless single-line).
        if (singleLine || count > 0) AddLine(layout, 0, count, decoded.width);
    } else {
        // A line ends at CR LF, a lone CR or a lone LF; a line end at the very end of the text
        // starts no further line, and empty text has no line at all.
        for (std::size_t i = 0; i < count && layout.lines.size() < maxLines;) {
            std::size_t j = i;
            while (j < count && !IsLineEnd(layout.chars[j].codePoint)) ++j;
            if (wordBreak)
                BreakParagraph(layout, i, j, lineWidth, maxLines);
            else
                AddLine(layout, i, j, Width(layout, i, j));
            const bool crLf = j + 1 < count && layout.chars[j].codePoint == U'\r' && layout.chars[j + 1].codePoint == U'\n';
            if (j < count) j += crLf ? 2 : 1;
            i = j;
        }
    }

    if ((format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) != 0) {
        layout.dotAdvance = font.Advance(U'.');
        for (LaidLine& line : layout.lines)
            if (line.width > lineWidth) Ellipsize(layout, line, lineWidth);
    }
    for (const LaidLine& line : layout.lines) layout.maxWidth = std::max(layout.maxWidth, line.width);
    layout.glyphsKept = font.GlyphEpoch() == epoch;
}

int MeasureRun(const RealizedFont& font, std::string_view text) {
    int width = 0;
    for (std::size_t i = 0; i < text.size();) width += font.Advance(NextCodePoint(text, i));
    return width;
}

} // namespace tabrix::text::detail
