// Drawing: where the ink lands for each alignment, underline, strikeout and prefix lines,
// opaque backgrounds, colours, clipping and hostile canvases.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/text/text_fixture.h"

namespace tabrix::text::testing {
namespace {

constexpr int AbcWidth = 20; // "abc" in the reference font
constexpr int LineHeight = 13;
constexpr int Ascent = 10;

struct AlignCase {
    const char* name;
    UINT format;
    int x; // expected left and top of the text's box in a (10, 5, 110, 45) rectangle
    int y;
};

class Alignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(Alignment, InkLandsInTheTextBox) {
    const AlignCase& c = GetParam();
    TestCanvas canvas(120, 50);
    DrawBlack(ReferenceFont(), "abc", {10, 5, 110, 45}, c.format, canvas);
    const RECT ink = canvas.InkBox();
    // "abc" fills its advance box but for a pixel of side bearing, from the ascender of
    // the b down to the baseline.
    EXPECT_NEAR(ink.left, c.x, 1);
    EXPECT_NEAR(ink.right, c.x + AbcWidth, 1);
    EXPECT_GE(ink.top, c.y);
    EXPECT_EQ(ink.bottom, c.y + Ascent);
}

INSTANTIATE_TEST_SUITE_P(Text, Alignment,
                         ::testing::Values(AlignCase{"TopLeft", 0, 10, 5}, AlignCase{"Center", DT_CENTER, 50, 5},
                                           AlignCase{"Right", DT_RIGHT, 90, 5},
                                           AlignCase{"VCenter", DT_VCENTER | DT_SINGLELINE, 10, 18},
                                           AlignCase{"Bottom", DT_BOTTOM | DT_SINGLELINE, 10, 32},
                                           AlignCase{"BottomRight", DT_BOTTOM | DT_RIGHT | DT_SINGLELINE, 90, 32},
                                           AlignCase{"VCenterIgnoredOnManyLines", DT_VCENTER, 10, 5},
                                           AlignCase{"BottomIgnoredOnManyLines", DT_BOTTOM | DT_WORDBREAK, 10, 5}),
                         [](const auto& param) { return std::string(param.param.name); });

RECT InkBoxOfRows(const TestCanvas& canvas, int top, int bottom) {
    RECT box{canvas.Width(), top, 0, bottom};
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.Ink(x, y) > 0) {
                box.left = std::min<LONG>(box.left, x);
                box.right = std::max<LONG>(box.right, x + 1);
            }
    return box;
}

// Centring and right alignment place each line on its own.
TEST(TextAlignment, EachLineIsPlacedOnItsOwn) {
    for (const UINT format : {DT_CENTER, DT_RIGHT}) {
        TestCanvas canvas(120, 30);
        DrawBlack(ReferenceFont(), "abc\rabcabc", {0, 0, 120, 30}, format, canvas);
        const RECT first = InkBoxOfRows(canvas, 0, LineHeight);
        const RECT second = InkBoxOfRows(canvas, LineHeight, 2 * LineHeight);
        if (format == DT_CENTER) {
            EXPECT_NEAR(first.left, 50, 1);
            EXPECT_NEAR(second.left, 40, 1);
        } else {
            EXPECT_NEAR(first.right, 120, 1);
            EXPECT_NEAR(second.right, 120, 1);
        }
    }
}

bool RowSolid(const TestCanvas& canvas, int y, int left, int right) {
    for (int x = left; x < right; ++x)
        if (canvas.At(x, y) != 0) return false;
    return true;
}

// Underline one row below the baseline row, strikeout three rows above the baseline, both
// exactly as wide as the text, both from the font's metrics.
TEST(TextLines, UnderlineAndStrikeOutSpanTheText) {
    const int underlineRow = 5 + Ascent + 1;
    const int strikeRow = 5 + Ascent - 3;
    for (const bool underline : {false, true})
        for (const bool strikeOut : {false, true}) {
            LOGFONTA logical = ReferenceFont();
            logical.lfUnderline = underline ? 1 : 0;
            logical.lfStrikeOut = strikeOut ? 1 : 0;
            TestCanvas canvas(60, 21);
            DrawBlack(logical, "abc", {10, 5, 60, 21}, 0, canvas);
            EXPECT_EQ(RowSolid(canvas, underlineRow, 10, 10 + AbcWidth), underline) << underline << strikeOut;
            EXPECT_EQ(RowSolid(canvas, strikeRow, 10, 10 + AbcWidth), strikeOut) << underline << strikeOut;
            EXPECT_EQ(canvas.At(10 + AbcWidth, underlineRow), White);
            EXPECT_EQ(canvas.At(9, strikeRow), White);
            const TEXTMETRICA m = Metrics(Realize(logical));
            EXPECT_EQ(m.tmUnderlined != 0, underline);
            EXPECT_EQ(m.tmStruckOut != 0, strikeOut);
        }
}

// `&B` underlines the B alone, and a doubled ampersand draws one ampersand with no line.
TEST(TextLines, PrefixUnderlinesOneCharacter) {
    TestCanvas prefixed(60, 21);
    DrawBlack(ReferenceFont(), "A&B", {0, 0, 60, 21}, 0, prefixed);
    EXPECT_EQ(InkBoxOfRows(prefixed, 11, 12), (RECT{8, 11, 15, 12}));
    EXPECT_TRUE(RowSolid(prefixed, 11, 8, 15));

    for (const auto& [text, format] : {std::pair<const char*, UINT>{"A&&B", 0}, {"A&B", DT_NOPREFIX}}) {
        TestCanvas plain(60, 21);
        DrawBlack(ReferenceFont(), text, {0, 0, 60, 21}, format, plain);
        EXPECT_EQ(InkBoxOfRows(plain, 10, 13).right, 0) << text; // nothing below the baseline
    }
}

// Opaque mode fills the line's box in the background colour; the text colour arrives in
// the canvas's 0x00RRGGBB order, and smoothed pixels lie between the two colours.
TEST(TextPaint, OpaqueBoxAndColours) {
    TestCanvas canvas(60, 21);
    TextPaint paint;
    paint.color = RGB(0, 0, 255);
    paint.opaque = true;
    paint.background = RGB(255, 255, 0);
    RECT rect{10, 4, 60, 21};
    DrawText(Realize(ReferenceFont()), "abc", rect, 0, paint, &canvas.Get());

    EXPECT_FALSE(canvas.AnyChangeOutside({10, 4, 10 + AbcWidth, 4 + LineHeight}));
    int solid = 0;
    int smoothed = 0;
    for (int y = 4; y < 4 + LineHeight; ++y)
        for (int x = 10; x < 10 + AbcWidth; ++x) {
            const std::uint32_t p = canvas.At(x, y);
            ASSERT_NE(p, White);
            const std::uint32_t red = p >> 16;
            const std::uint32_t green = (p >> 8) & 0xFF;
            const std::uint32_t blue = p & 0xFF;
            EXPECT_EQ(red, green); // blue ink on yellow: red and green fall together
            if (p == 0x0000FF) ++solid;
            if (p != 0x0000FF && p != 0xFFFF00) {
                ++smoothed;
                EXPECT_GT(blue, 0u);
            }
        }
    EXPECT_GT(solid, 10);
    EXPECT_GT(smoothed, 10);
}

struct ClipCase {
    const char* name;
    RECT rect;
    UINT format;
    RECT canvasClip;
    RECT allowed; // no pixel outside it may change
    bool ink;     // some pixel inside it changes
};

class Clipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(Clipping, NothingOutsideTheRectangleAndTheClip) {
    const ClipCase& c = GetParam();
    TestCanvas canvas(60, 21);
    canvas.Get().clip = c.canvasClip;
    LOGFONTA logical = ReferenceFont();
    logical.lfUnderline = 1;
    logical.lfStrikeOut = 1;
    TextPaint paint;
    paint.opaque = true;
    paint.background = RGB(200, 0, 0);
    RECT rect = c.rect;
    DrawText(Realize(logical), "Extraordinarily long\rcell text", rect, c.format, paint, &canvas.Get());
    EXPECT_TRUE(canvas.GuardIntact());
    EXPECT_FALSE(canvas.AnyChangeOutside(c.allowed));
    EXPECT_EQ(canvas.InkBox().right > 0, c.ink);
}

constexpr RECT Whole{0, 0, 60, 21};

INSTANTIATE_TEST_SUITE_P(
    Text, Clipping,
    ::testing::Values(ClipCase{"ToTheRectangle", {5, 3, 40, 12}, 0, Whole, {5, 3, 40, 12}, true},
                      ClipCase{"NoClipReachesPastIt", {5, 3, 40, 12}, DT_NOCLIP, Whole, Whole, true},
                      ClipCase{"ToTheCanvasClip", Whole, 0, {0, 0, 20, 10}, {0, 0, 20, 10}, true},
                      ClipCase{"NoClipStillHonoursTheCanvasClip", Whole, DT_NOCLIP, {30, 5, 50, 15}, {30, 5, 50, 15}, true},
                      ClipCase{"NegativeCoordinates", {-30, -5, 30, 10}, DT_RIGHT, Whole, {0, 0, 30, 10}, true},
                      ClipCase{"ClipBeyondTheCanvas", {-10, -3, 100, 100}, DT_NOCLIP, {-50, -50, 500, 500}, Whole, true},
                      ClipCase{"EmptyClip", Whole, 0, {10, 10, 10, 20}, {0, 0, 0, 0}, false},
                      ClipCase{"RectangleOutsideTheCanvas", {100, 100, 200, 200}, 0, Whole, {0, 0, 0, 0}, false},
                      // Centred in the whole coordinate range, the text lands about the origin.
                      ClipCase{"ExtremeRectangle", {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                               DT_CENTER | DT_VCENTER | DT_SINGLELINE, Whole, Whole, true}),
    [](const auto& param) { return std::string(param.param.name); });

// A canvas whose stride is shorter than its rows, or that has no pixels, is left alone.
TEST(TextCanvas, UnusableCanvasesAreNotTouched) {
    TestCanvas canvas(60, 21);
    Canvas narrow = canvas.Get();
    narrow.stride = 10;
    RECT rect = Whole;
    EXPECT_EQ(DrawText(Realize(ReferenceFont()), "abc", rect, 0, TextPaint{}, &narrow), LineHeight);
    Canvas empty = canvas.Get();
    empty.pixels = nullptr;
    EXPECT_EQ(DrawText(Realize(ReferenceFont()), "abc", rect, 0, TextPaint{}, &empty), LineHeight);
    EXPECT_EQ(canvas.InkBox().right, 0);
    EXPECT_TRUE(canvas.GuardIntact());
}

// A face name that matches nothing, and no face name at all, still give a drawing font.
TEST(TextFallback, UnknownFacesDrawWithASansSerifFace) {
    for (const char* face : {"No Such Face At All", ""}) {
        const LOGFONTA logical = MakeFont(face, -11);
        const TEXTMETRICA m = Metrics(Realize(logical));
        EXPECT_GT(m.tmHeight, 11) << face;
        EXPECT_GT(m.tmAscent, m.tmDescent) << face;
        TestCanvas canvas(60, 21);
        DrawBlack(logical, "Abc xyz", Whole, 0, canvas);
        const RECT ink = canvas.InkBox();
        EXPECT_GT(ink.right - ink.left, 30) << face;
        EXPECT_GT(ink.bottom - ink.top, 5) << face;
    }
}

// A positive height is the cell height: the line is exactly that tall and the em is what
// remains once the internal leading is taken off (13 is the cell of the em height 11).
TEST(TextFonts, PositiveHeightIsTheCellHeight) {
    for (const LONG height : {13, 26, 40}) {
        const TEXTMETRICA m = Metrics(Realize(MakeFont("DejaVu Sans", height)));
        EXPECT_EQ(m.tmHeight, height);
        EXPECT_EQ(m.tmAscent + m.tmDescent, height);
        EXPECT_NEAR(m.tmHeight - m.tmInternalLeading, height * 2048 / 2384, 1); // the em
    }
    const RealizedFont& cell = Realize(MakeFont("DejaVu Sans", 13));
    EXPECT_EQ(Extent(cell, "Hello world").cx, 63);
}

// One-bit quality draws only black and white.
TEST(TextFonts, NonAntialiasedQualityDrawsNoGrey) {
    LOGFONTA logical = ReferenceFont();
    logical.lfQuality = NONANTIALIASED_QUALITY;
    TestCanvas canvas(60, 21);
    DrawBlack(logical, "Abc xyz", Whole, 0, canvas);
    int black = 0;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 60; ++x) {
            const std::uint32_t p = canvas.At(x, y);
            EXPECT_TRUE(p == 0 || p == White);
            black += p == 0 ? 1 : 0;
        }
    EXPECT_GT(black, 40);
}

} // namespace
} // namespace tabrix::text::testing
