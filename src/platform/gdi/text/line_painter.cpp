// The line painter: one body, inlined into a build for each instruction set. See
// line_painter.h.
#include "platform/gdi/text/line_painter.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/gdi/text/realized_font.h"

namespace tabrix::text::detail {
namespace {

// The one body of every build: each inlines it, and the glyph step with it, for its
// instruction set.
TABRIX_ALWAYS_INLINE void PaintLinesBody(const RealizedFont& font, const Layout& layout, const Placement& place,
                                         UINT format, const TextPaint& paint, const Canvas& canvas, const RECT& rect,
                                         BlendTables& blends, PreBlended& preBlends) {
    PaintTarget target{canvas.pixels, canvas.stride, Intersect(canvas.clip, {0, 0, canvas.width, canvas.height})};
    if ((format & DT_NOCLIP) == 0) target.clip = Intersect(target.clip, rect);
    if (IsEmpty(target.clip)) return;

    const std::uint32_t ink = PixelOf(paint.color);
    const std::uint32_t background = PixelOf(paint.background);
    // The colour most glyph pixels land on: the opaque background, or else what the clip's
    // corner shows (a cell's margin, filled just before).
    const BlendTable& table = blends.For(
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
        const PreBlendedGlyph pre =
            preBlends.For(&font, font.GlyphEpoch(), glyph.offset, coverage, glyph.width, glyph.height, table);
        const long long left = pen + glyph.left;
        const long long glyphTop = top + ascent - glyph.top;
        if (plain && left >= inkedRight && pre.paddedWidth != 0 && left + pre.paddedWidth <= clip.right &&
            glyphTop >= clip.top && glyphTop + glyph.height <= clip.bottom)
            PutPadded(target, pre, glyph.height, left, glyphTop);
        else
            BlendCoverage(target, coverage, glyph.width, glyph.height, left, glyphTop, ink, &table, &pre,
                                  plain ? std::max(left, inkedRight) : LLONG_MAX);
        if (glyph.width > 0) inkedRight = std::max(inkedRight, left + glyph.width);
    };

    for (std::size_t index = 0; index < layout.lines.size(); ++index) {
        const LaidLine& line = layout.lines[index];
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
        if (paint.opaque) FillBox(target, x, top, x + line.width, top + lineHeight, background);

        long long pen = x;
        for (std::uint32_t k = line.begin; k < line.end; ++k) {
            const LaidChar& c = layout.chars[k];
            if (pen - reach >= clip.right) break;
            // The glyphs kept by the layout, unless the glyph caches were emptied meanwhile.
            if (pen + c.glyph.advance + reach > clip.left) {
                if (!layout.glyphsKept) lookedUp = font.GlyphFor(c.codePoint);
                drawGlyph(layout.glyphsKept ? c.glyph : lookedUp, pen, top);
            }
            // The prefix underline stops one pixel short of the next character.
            if (c.prefixed) {
                FillBox(target, pen, baseline + underline.offset, pen + c.glyph.advance - 1,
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
            FillBox(target, x, baseline + underline.offset, x + line.width,
                            baseline + underline.offset + underline.thickness, ink);
        if (font.Style().strikeOut)
            FillBox(target, x, baseline + strikeOut.offset, x + line.width,
                            baseline + strikeOut.offset + strikeOut.thickness, ink);
    }
}

void PaintLinesBaseline(const RealizedFont& font, const Layout& layout, const Placement& place, UINT format,
                        const TextPaint& paint, const Canvas& canvas, const RECT& rect, BlendTables& blends,
                        PreBlended& preBlends) {
    PaintLinesBody(font, layout, place, format, paint, canvas, rect, blends, preBlends);
}

#if TABRIX_AVX2_BUILDS
// Built for AVX2 the glyph loop runs some four per cent faster on processors that have it.
TABRIX_TARGET_AVX2 void PaintLinesAvx2(const RealizedFont& font, const Layout& layout, const Placement& place,
                                       UINT format, const TextPaint& paint, const Canvas& canvas, const RECT& rect,
                                       BlendTables& blends, PreBlended& preBlends) {
    PaintLinesBody(font, layout, place, format, paint, canvas, rect, blends, preBlends);
}
#endif

constexpr gdi::Build<LinePainter> Builds[] = {
    {"baseline", gdi::InstructionSet::Baseline, PaintLinesBaseline},
#if TABRIX_AVX2_BUILDS
    {"avx2", gdi::InstructionSet::Avx2, PaintLinesAvx2},
#endif
};

} // namespace

void PaintLines(const RealizedFont& font, const Layout& layout, const Placement& place, UINT format,
                const TextPaint& paint, const Canvas& canvas, const RECT& rect, BlendTables& blends,
                PreBlended& preBlends) {
    gdi::ChosenBuild<LinePainter, Builds>::Call(font, layout, place, format, paint, canvas, rect, blends, preBlends);
}

std::span<const gdi::Build<LinePainter>> LinePainterBuilds() { return Builds; }

} // namespace tabrix::text::detail
