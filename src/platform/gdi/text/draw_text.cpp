// The text engine's entry points: Realize, Metrics, Extent, DrawText and Stats.
//
// DrawText: lay the text out (text_layout.cpp), place the lines vertically, then per line
// place it horizontally, fill its box when opaque, blend its glyphs, and draw the prefix
// underlines, the font's underline and strikeout.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <mutex>

#include "platform/gdi/text/font_registry.h"
#include "platform/gdi/text/glyph_painter.h"
#include "platform/gdi/text/realized_font.h"
#include "platform/gdi/text/text_engine.h"
#include "platform/gdi/text/text_layout.h"

namespace tabrix::text {
namespace {

using detail::FontRegistry;

// Text beyond this many bytes is ignored: it bounds the scratch buffers, and keeps every sum
// of advances (at most a few thousand pixels each) far inside 32 bits.
constexpr std::size_t MaxTextBytes = std::size_t{1} << 18;

int Saturate(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

std::string_view Bounded(std::string_view text) { return text.substr(0, std::min(text.size(), MaxTextBytes)); }

bool Usable(const Canvas& canvas) {
    return canvas.pixels != nullptr && canvas.width > 0 && canvas.height > 0 && canvas.stride >= canvas.width;
}

struct Placement {
    long long top = 0;         // of the first line
    long long boxLeft = 0;
    long long boxRight = 0;
    long long boxWidth = 0;
};

// Built twice, the loader picking the one for the processor: built for AVX2 the glyph loop runs
// some four per cent faster on processors that have it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void PaintLines(const RealizedFont& font, const detail::Layout& layout, const Placement& place, UINT format,
                const TextPaint& paint, const Canvas& canvas, const RECT& rect, detail::BlendTables& blends,
                detail::PreBlended& preBlends) {
    detail::PaintTarget target{canvas.pixels, canvas.stride, detail::Intersect(canvas.clip, {0, 0, canvas.width, canvas.height})};
    if ((format & DT_NOCLIP) == 0) target.clip = detail::Intersect(target.clip, rect);
    if (detail::IsEmpty(target.clip)) return;

    const std::uint32_t ink = detail::PixelOf(paint.color);
    const std::uint32_t background = detail::PixelOf(paint.background);
    // The colour most glyph pixels land on: the opaque background, or else what the clip's
    // corner shows (a cell's margin, filled just before).
    const detail::BlendTable& table = blends.For(
        ink, paint.opaque ? background : target.pixels[target.clip.top * target.stride + target.clip.left]);
    const int lineHeight = font.LineHeight();
    const int ascent = font.Ascent();
    const LineBand underline = font.Underline();
    const LineBand strikeOut = font.StrikeOut();
    const RECT& clip = target.clip;
    // No glyph reaches further than a line height beside its pen position.
    const long long reach = std::max(lineHeight, 1);

    // On a plain canvas, every pixel right of everything drawn so far on the first line drawn is
    // still the background, in every row. Later lines may meet the glyphs of the line above.
    bool plain = canvas.plain && table.under == canvas.plainPixel;
    // Nothing left of the clip is drawn, so it may count as inked.
    long long inkedRight = clip.left;
    RealizedFont::Glyph lookedUp;
    // Inlined: it runs for every character, and a call would cost a fifth of its work.
    const auto drawGlyph = [&](const RealizedFont::Glyph& glyph, long long pen, long long top)
#if defined(__GNUC__)
                               __attribute__((always_inline))
#endif
    {
        const std::uint8_t* coverage = font.Coverage(glyph);
        const detail::PreBlendedGlyph pre =
            preBlends.For(&font, font.GlyphEpoch(), glyph.offset, coverage, glyph.width, glyph.height, table);
        const long long left = pen + glyph.left;
        const long long glyphTop = top + ascent - glyph.top;
        if (plain && left >= inkedRight && pre.paddedWidth != 0 && left + pre.paddedWidth <= clip.right &&
            glyphTop >= clip.top && glyphTop + glyph.height <= clip.bottom)
            detail::PutPadded(target, pre, glyph.height, left, glyphTop);
        else
            detail::BlendCoverage(target, coverage, glyph.width, glyph.height, left, glyphTop, ink, &table, &pre,
                                  plain ? std::max(left, inkedRight) : LLONG_MAX);
        if (glyph.width > 0) inkedRight = std::max(inkedRight, left + glyph.width);
    };

    for (std::size_t index = 0; index < layout.lines.size(); ++index) {
        const detail::LaidLine& line = layout.lines[index];
        const long long top = place.top + static_cast<long long>(index) * lineHeight;
        if (top >= clip.bottom) break;
        if (top + lineHeight <= clip.top) continue;
        long long x = place.boxLeft;
        if ((format & DT_CENTER) != 0)
            x += (place.boxWidth - line.width) / 2; // truncating, as the platform does
        else if ((format & DT_RIGHT) != 0)
            x = place.boxRight - line.width;
        if (x - reach >= clip.right || x + line.width + reach <= clip.left) continue;

        const long long baseline = top + ascent;
        if (paint.opaque) detail::FillBox(target, x, top, x + line.width, top + lineHeight, background);

        long long pen = x;
        for (std::uint32_t k = line.begin; k < line.end; ++k) {
            const detail::LaidChar& c = layout.chars[k];
            if (pen - reach >= clip.right) break;
            // The glyphs kept by the layout, unless the glyph caches were emptied meanwhile.
            if (pen + c.glyph.advance + reach > clip.left) {
                if (!layout.glyphsKept) lookedUp = font.GlyphFor(c.codePoint);
                drawGlyph(layout.glyphsKept ? c.glyph : lookedUp, pen, top);
            }
            // The prefix underline stops one pixel short of the next character.
            if (c.prefixed) {
                detail::FillBox(target, pen, baseline + underline.offset, pen + c.glyph.advance - 1,
                                baseline + underline.offset + underline.thickness, ink);
                inkedRight = std::max(inkedRight, pen + c.glyph.advance - 1);
            }
            pen += c.glyph.advance;
        }
        if (line.ellipsis) {
            const RealizedFont::Glyph dot = font.GlyphFor(U'.');
            for (int n = 0; n < 3 && pen - reach < clip.right; ++n, pen += layout.dotAdvance) drawGlyph(dot, pen, top);
        }
        plain = false;
        if (font.Style().underline)
            detail::FillBox(target, x, baseline + underline.offset, x + line.width,
                            baseline + underline.offset + underline.thickness, ink);
        if (font.Style().strikeOut)
            detail::FillBox(target, x, baseline + strikeOut.offset, x + line.width,
                            baseline + strikeOut.offset + strikeOut.thickness, ink);
    }
}

} // namespace

const RealizedFont& Realize(const LOGFONTA& font) {
    FontRegistry& registry = FontRegistry::Instance();
    std::lock_guard<std::mutex> guard(registry.Lock());
    return registry.Realize(font);
}

TEXTMETRICA Metrics(const RealizedFont& font) { return font.Metrics(); }

SIZE Extent(const RealizedFont& font, std::string_view text) {
    FontRegistry& registry = FontRegistry::Instance();
    std::lock_guard<std::mutex> guard(registry.Lock());
    return {detail::MeasureRun(font, Bounded(text)), font.LineHeight()};
}

int DrawText(const RealizedFont& font, std::string_view text, RECT& rect, UINT format, const TextPaint& paint,
             const Canvas* canvas) {
    FontRegistry& registry = FontRegistry::Instance();
    std::lock_guard<std::mutex> guard(registry.Lock());

    const int lineHeight = font.LineHeight();
    const bool calcRect = (format & DT_CALCRECT) != 0;
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    const long long boxWidth = static_cast<long long>(rect.right) - rect.left;
    const long long boxHeight = static_cast<long long>(rect.bottom) - rect.top;

    // The first line is always laid out; further lines only while they start above the
    // rectangle's bottom, unless measuring or unclipped.
    std::size_t maxLines = SIZE_MAX;
    if (singleLine)
        maxLines = 1;
    else if (!calcRect && (format & DT_NOCLIP) == 0 && lineHeight > 0)
        maxLines = static_cast<std::size_t>(std::max<long long>(1, (boxHeight + lineHeight - 1) / lineHeight));

    detail::Layout& layout = registry.Scratch();
    detail::LayOut(font, Bounded(text), format, Saturate(boxWidth), maxLines, layout);
    const long long textHeight = static_cast<long long>(layout.lines.size()) * lineHeight;
    // Text without any line (the empty string) still reports one line's height.
    const int height = layout.lines.empty() ? lineHeight : Saturate(textHeight);

    if (calcRect) {
        rect.right = Saturate(static_cast<long long>(rect.left) + layout.maxWidth);
        rect.bottom = Saturate(static_cast<long long>(rect.top) + textHeight);
        return height;
    }

    // Vertical alignment applies to a single line only.
    Placement place{rect.top, rect.left, rect.right, boxWidth};
    const bool aligned = singleLine && (format & (DT_VCENTER | DT_BOTTOM)) != 0;
    if (singleLine && (format & DT_VCENTER) != 0)
        place.top = rect.top + (boxHeight - lineHeight) / 2;
    else if (singleLine && (format & DT_BOTTOM) != 0)
        place.top = static_cast<long long>(rect.bottom) - lineHeight;

    if (canvas != nullptr && Usable(*canvas)) PaintLines(font, layout, place, format, paint, *canvas, rect, registry.Blends(),
                                                             registry.PreBlends());
    return aligned ? Saturate(place.top - rect.top + textHeight) : height;
}

CacheStats Stats() {
    FontRegistry& registry = FontRegistry::Instance();
    std::lock_guard<std::mutex> guard(registry.Lock());
    return registry.Stats();
}

} // namespace tabrix::text
