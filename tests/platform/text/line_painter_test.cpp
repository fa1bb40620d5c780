// Every build of the line painter against a plain reference painter, on seeded random text,
// fonts, formats, placements, clips and canvases (plain and busy ones): the reference blends
// each glyph pixel by pixel with the exact formula and clips every pixel it writes, with no
// blend tables, no pre-blended glyphs and nothing skipped. The two must agree to the pixel,
// guard margins included.
#include "platform/gdi/every_build.h"
#include "platform/gdi/text/line_painter.h"
#include "platform/gdi/text/realized_font.h"
#include "platform/text/text_fixture.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace tabrix::text::testing {
namespace {

using detail::Layout;
using detail::Placement;

// The lines as the painter must paint them, drawn the slow way.
void PaintReference(const RealizedFont& font, const Layout& layout, const Placement& place, UINT format,
                    const TextPaint& paint, const Canvas& canvas, const RECT& rect) {
    // The canvas clip may reach beyond the canvas, so it is cut to the pixel bounds first.
    // DT_NOCLIP lifts only the limit of the rectangle, not that of the canvas or its clip.
    RECT clip = detail::Intersect(canvas.clip, {0, 0, canvas.width, canvas.height});
    if ((format & DT_NOCLIP) == 0) clip = detail::Intersect(clip, rect);
    const std::uint32_t ink = detail::PixelOf(paint.color);
    // The one place that writes pixels. Right and bottom are exclusive, and coordinates stay
    // 64-bit until they have passed the clip.
    const auto put = [&](long long x, long long y, std::uint32_t colour, std::uint32_t alpha) {
        if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) return;
        std::uint32_t& pixel = canvas.pixels[y * canvas.stride + x];
        pixel = ExactBlend(colour, pixel, alpha);
    };
    // The loops start and stop at the clip, so a box far larger than the canvas costs no extra
    // steps, and an empty or inverted one paints nothing.
    const auto fill = [&](long long left, long long top, long long right, long long bottom,
                          std::uint32_t colour) {
        for (long long y = std::max<long long>(top, clip.top); y < std::min<long long>(bottom, clip.bottom);
             ++y)
            for (long long x = std::max<long long>(left, clip.left);
                 x < std::min<long long>(right, clip.right); ++x)
                put(x, y, colour, 255);
    };
    // glyph.top counts rows upwards from the baseline: with an ascent of 10 and a glyph.top of 8,
    // the first coverage row lands 2 rows below the line's top. Coverage holds one byte per pixel,
    // row after row, glyph.width bytes each.
    const auto glyphAt = [&](const RealizedFont::Glyph& glyph, long long pen, long long top) {
        const std::uint8_t* coverage = font.Coverage(glyph);
        for (int gy = 0; gy < glyph.height; ++gy)
            for (int gx = 0; gx < glyph.width; ++gx)
                put(pen + glyph.left + gx, top + font.Ascent() - glyph.top + gy, ink,
                    coverage[gy * glyph.width + gx]);
    };

    const int lineHeight = font.LineHeight();
    const LineBand underline = font.Underline();
    const LineBand strikeOut = font.StrikeOut();
    for (std::size_t index = 0; index < layout.lines.size(); ++index) {
        const detail::LaidLine& line = layout.lines[index];
        // Widened before the multiplication, so that the product is not computed in int.
        const long long top = place.top + static_cast<long long>(index) * lineHeight;
        const long long baseline = top + font.Ascent();
        long long x = place.boxLeft;
        if ((format & DT_CENTER) != 0)
            x += (place.boxWidth - line.width) / 2;
        else if ((format & DT_RIGHT) != 0)
            x = place.boxRight - line.width;
        // The background goes down before the glyphs, as they blend with what is already there. It
        // spans the line's own width, not the box's.
        if (paint.opaque) fill(x, top, x + line.width, top + lineHeight, detail::PixelOf(paint.background));
        long long pen = x;
        for (std::uint32_t k = line.begin; k < line.end; ++k) {
            const detail::LaidChar& c = layout.chars[k];
            // A layout that did not keep its glyphs still has their advances in c.glyph, but the
            // glyph to draw must be looked up again by code point.
            glyphAt(layout.glyphsKept ? c.glyph : font.GlyphFor(c.codePoint), pen, top);
            // The prefix line stops one pixel short of the advance: an advance of 8 gives a line
            // of 7 pixels.
            if (c.prefixed)
                fill(pen, baseline + underline.offset, pen + c.glyph.advance - 1,
                     baseline + underline.offset + underline.thickness, ink);
            pen += c.glyph.advance;
        }
        // The dots are not among the laid characters. They follow the last one, from where the pen
        // stopped, each dotAdvance further on.
        for (int n = 0; line.ellipsis && n < 3; ++n, pen += layout.dotAdvance)
            glyphAt(font.GlyphFor(U'.'), pen, top);
        // The font's own lines start at x and run the whole line width, so they pass under the
        // ellipsis too, unlike a prefix line, which belongs to one character.
        if (font.Style().underline)
            fill(x, baseline + underline.offset, x + line.width,
                 baseline + underline.offset + underline.thickness, ink);
        if (font.Style().strikeOut)
            fill(x, baseline + strikeOut.offset, x + line.width,
                 baseline + strikeOut.offset + strikeOut.thickness, ink);
    }
}

// The faces and styles the painter meets: grey and one-bit glyphs, synthesised bold and
// slant, lines of the font's own, sizes from small to large.
std::vector<LOGFONTA> Fonts() {
    std::vector<LOGFONTA> fonts = {
        MakeFont("DejaVu Sans", -11),
        MakeFont("DejaVu Sans", -11, FW_BOLD),
        MakeFont("DejaVu Sans", -11, FW_NORMAL, true),
        MakeFont("DejaVu Serif", -16),
        MakeFont("DejaVu Sans Mono", -9),
        MakeFont("DejaVu Sans", -24, FW_BOLD, true),
    };
    // Both lines in one font, so that they are painted together with glyphs and, in some rounds,
    // with prefix lines.
    LOGFONTA lined = MakeFont("DejaVu Sans", -13);
    lined.lfUnderline = 1;
    lined.lfStrikeOut = 1;
    LOGFONTA mono = MakeFont("DejaVu Sans", -12);
    mono.lfQuality = NONANTIALIASED_QUALITY;
    fonts.push_back(lined);
    fonts.push_back(mono);
    return fonts;
}

using LinePainting = gdi_test::EveryBuild<detail::LinePainter>;

// Both painters get the same layout, placement and starting pixels, so a mistake in LayOut itself
// does not show here, only a difference in painting.
TEST_P(LinePainting, PaintsWhatThePlainReferencePaints) {
    // Spare pixels on each side of the canvas. They are compared along with the rest, so a write
    // just outside the canvas is caught.
    constexpr int Guard = 8;
    // Words, prefixes, line ends of every kind and a few characters outside ASCII.
    const std::vector<std::string> pieces = {"a",  "W",  "g",    "j",    "Q", "1",  ".",  ",",
                                             "-",  " ",  " ",    "  ",   "&", "&&", "&x", "\r\n",
                                             "\n", "\r", "word", "Text", "é", "ü",  "ß"};
    const UINT flags[] = {DT_CENTER,   DT_RIGHT,         DT_WORDBREAK,    DT_SINGLELINE,
                          DT_NOPREFIX, DT_WORD_ELLIPSIS, DT_END_ELLIPSIS, DT_NOCLIP};
    // The pointers are used in every round, so the fonts that Realize returns must stay alive
    // until the test ends.
    std::vector<const RealizedFont*> fonts;
    for (const LOGFONTA& logical : Fonts())
        fonts.push_back(&Realize(logical));

    // The fixed seed gives every build the same cases and lets a failing round be repeated.
    // Adding, removing or reordering a draw changes all the cases after it.
    std::mt19937 random(20240611);
    const auto uniform = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const auto colour = [&] { return static_cast<std::uint32_t>(random()) & 0x00FFFFFFu; };
    const auto pick = [&](const auto& from) {
        return from[static_cast<std::size_t>(uniform(0, static_cast<int>(from.size()) - 1))];
    };
    // These three live across all rounds on purpose: whatever they hold from an earlier font,
    // colour or text must not leak into a later round.
    detail::BlendTables blends;
    detail::PreBlended preBlends;
    Layout layout;

    for (int round = 0; round < 3000; ++round) {
        const RealizedFont& font = *pick(fonts);
        std::string text;
        for (int n = uniform(0, 12); n > 0; --n)
            text += pick(pieces);
        UINT format = 0;
        // Each flag is set in about one round of four, independently, so contradictory
        // combinations come up as well.
        for (const UINT flag : flags)
            if (uniform(0, 3) == 0) format |= flag;

        const int width = uniform(1, 90);
        const int height = uniform(1, 50);
        const std::ptrdiff_t stride = width + 2 * Guard;
        // A plain canvas (one colour, and said to be so), or a busy one mostly of one colour.
        const bool plain = uniform(0, 1) == 0;
        const std::uint32_t ground = uniform(0, 1) == 0 ? White : colour();
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(stride * (height + 2 * Guard)));
        for (std::uint32_t& p : pixels)
            p = plain || uniform(0, 3) != 0 ? ground : colour();

        Canvas canvas;
        canvas.width = width;
        canvas.height = height;
        canvas.stride = stride;
        // Mostly the whole canvas, as a device context's clip is; sometimes a part, or beyond it.
        canvas.clip = {0, 0, width, height};
        // The edges meet at the middle at worst, so this clip can be empty but not inverted. A
        // braced list is evaluated left to right, which keeps the order of the draws fixed.
        if (uniform(0, 2) == 0)
            canvas.clip = {uniform(-4, width / 2), uniform(-4, height / 2), uniform(width / 2, width + 4),
                           uniform(height / 2, height + 4)};
        // plain promises that every pixel equals plainPixel. On a busy canvas plainPixel still
        // names the commonest colour, but the promise is withdrawn.
        canvas.plain = plain;
        canvas.plainPixel = ground;
        // Rectangles mostly over the canvas, some reaching out of it, a few empty or inverted.
        const LONG left = uniform(-12, width / 2);
        const LONG top = uniform(-6, height / 2);
        // Width and height go down to -2, so the layout and both painters also meet boxes of zero
        // and negative size.
        const RECT rect{left, top, left + uniform(-2, width + 24), top + uniform(-2, height + 12)};
        const long long boxWidth = static_cast<long long>(rect.right) - rect.left;
        // The first line may start up to 8 pixels above or below the rectangle's top, so lines get
        // cut at the upper edge as well as the lower.
        const Placement place{rect.top + uniform(-8, 8), rect.left, rect.right, boxWidth};
        TextPaint paint;
        paint.color = colour();
        paint.opaque = uniform(0, 2) == 0;
        // Half the backgrounds match the ground, where an opaque fill leaves ground pixels as they
        // were.
        paint.background = uniform(0, 1) == 0 ? ground : colour();

        const std::size_t maxLines = uniform(0, 1) == 0 ? SIZE_MAX : static_cast<std::size_t>(uniform(1, 3));
        detail::LayOut(font, text, format, static_cast<int>(boxWidth), maxLines, layout);

        std::vector<std::uint32_t> expected = pixels;
        // The canvas origin lies Guard rows down and Guard pixels in. Only this pointer changes
        // between the two runs; the rest of the canvas is shared.
        canvas.pixels = expected.data() + Guard * stride + Guard;
        PaintReference(font, layout, place, format, paint, canvas, rect);
        canvas.pixels = pixels.data() + Guard * stride + Guard;
        GetParam().Run(font, layout, place, format, paint, canvas, rect, blends, preBlends);

        const auto [at, wanted] = std::mismatch(pixels.begin(), pixels.end(), expected.begin());
        if (at == pixels.end()) continue;
        // Turned back into canvas coordinates, so a negative one means the guard margin: at stride
        // 76, offset 616 is 8 * 76 + 8, the pixel (0, 0).
        const std::ptrdiff_t offset = at - pixels.begin();
        // FAIL leaves the test, so only the first differing pixel of the first bad round is
        // reported for a build.
        FAIL() << "round " << round << ": pixel (" << offset % stride - Guard << ", "
               << offset / stride - Guard << ") is 0x" << std::hex << *at << " instead of 0x" << *wanted
               << " for " << ::testing::PrintToString(text) << " in format 0x" << format << std::dec << " on "
               << width << " x " << height << (plain ? " plain" : " busy") << ", rect (" << rect.left << ", "
               << rect.top << ", " << rect.right << ", " << rect.bottom << "), first line at " << place.top
               << (paint.opaque ? ", opaque" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, LinePainting, ::testing::ValuesIn(detail::LinePainterBuilds()),
                         gdi_test::BuildName{});

} // namespace
} // namespace tabrix::text::testing
