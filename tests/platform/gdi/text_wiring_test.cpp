// DrawTextA and the font calls reach the text engine with the context's font, colours and
// background mode, and draw only inside the bitmap. The engine's own layout is tested with it.
#include "platform/gdi/gdi_test_support.h"

#include <algorithm>

namespace tabrix {
namespace {

using gdi_test::Canvas;

class TextWiring : public gdi_test::GdiTest {
protected:
    void SetUp() override {
        GdiTest::SetUp();
        font_ = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
    }
    void TearDown() override {
        EXPECT_EQ(DeleteObject(font_), TRUE);
        GdiTest::TearDown();
    }

    // The distinct colours on a canvas.
    static std::vector<std::uint32_t> Colours(const Canvas& canvas) {
        std::vector<std::uint32_t> pixels = canvas.Pixels();
        std::sort(pixels.begin(), pixels.end());
        pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
        return pixels;
    }

    HFONT font_ = 0;
};

TEST_F(TextWiring, DrawsInTheTextColourWithTheSelectedFont) {
    Canvas canvas(40, 16, 0xFFFFFF);
    const HGDIOBJ old = SelectObject(canvas.dc(), font_);
    SetTextColor(canvas.dc(), RGB(0xFF, 0, 0));
    SetBkMode(canvas.dc(), TRANSPARENT);
    RECT rect{0, 0, 40, 16};
    EXPECT_EQ(DrawTextA(canvas.dc(), "Hg", -1, &rect, DT_SINGLELINE), 13);
    const auto colours = Colours(canvas);
    EXPECT_TRUE(std::find(colours.begin(), colours.end(), 0xFF0000u) != colours.end());
    for (const std::uint32_t c : colours) {
        EXPECT_EQ(c & 0x00FF00u, (c & 0xFFu) << 8) << std::hex << c; // red over white: green == blue
    }
    TEXTMETRICA metrics{};
    EXPECT_EQ(GetTextMetricsA(canvas.dc(), &metrics), TRUE);
    EXPECT_EQ(metrics.tmHeight, 13);
    SIZE extent{};
    EXPECT_EQ(GetTextExtentPoint32A(canvas.dc(), "abc", 3, &extent), TRUE);
    EXPECT_EQ(extent.cx, 20);
    EXPECT_EQ(extent.cy, 13);
    SelectObject(canvas.dc(), old);
}

TEST_F(TextWiring, OpaqueModeFillsTheLineWithTheBackgroundColour) {
    Canvas canvas(40, 16, 0xFFFFFF);
    const HGDIOBJ old = SelectObject(canvas.dc(), font_);
    SetBkColor(canvas.dc(), RGB(0, 0, 0xFF));
    SetTextColor(canvas.dc(), RGB(0xFF, 0xFF, 0));
    RECT rect{2, 1, 40, 16};
    DrawTextA(canvas.dc(), "Hg", -1, &rect, 0);
    EXPECT_EQ(canvas.At(2, 1), 0x0000FFu); // the line's box starts at the rectangle
    EXPECT_EQ(canvas.At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(canvas.At(39, 15), 0xFFFFFFu); // below the 13-pixel line
    SelectObject(canvas.dc(), old);
}

TEST_F(TextWiring, ClipsToTheBitmapAndMeasuresWithoutDrawing) {
    // Unclipped text across every edge of a small bitmap draws what falls inside (the sanitizer
    // build catches any write beyond it); DT_CALCRECT measures and draws nothing.
    Canvas canvas(12, 8, 0xFFFFFF);
    const HGDIOBJ old = SelectObject(canvas.dc(), font_);
    SetBkColor(canvas.dc(), RGB(0, 0xFF, 0));
    for (const RECT start : {RECT{-30, -10, 5, 5}, RECT{8, 4, 200, 100}, RECT{-5, 3, 20, 40}}) {
        RECT rect = start;
        DrawTextA(canvas.dc(), "Wide text", -1, &rect, DT_NOCLIP);
    }
    const std::vector<std::uint32_t> drawn = canvas.Pixels();
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](std::uint32_t p) { return p != 0xFFFFFF; }));
    RECT measured{0, 0, 200, 100};
    EXPECT_EQ(DrawTextA(canvas.dc(), "abc", -1, &measured, DT_CALCRECT), 13);
    EXPECT_EQ(measured.right, 20);
    EXPECT_EQ(canvas.Pixels(), drawn);
    EXPECT_EQ(DrawTextA(canvas.dc(), "abc", 2, nullptr, 0), 0);
    SelectObject(canvas.dc(), old);
}

TEST_F(TextWiring, MonochromeTargetsStayBlackAndWhite) {
    Canvas mono(30, 14, 0, true);
    RECT white{0, 0, 30, 14};
    FillRect(mono.dc(), &white, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const HGDIOBJ old = SelectObject(mono.dc(), font_);
    SetBkMode(mono.dc(), TRANSPARENT);
    RECT rect{0, 0, 30, 14};
    DrawTextA(mono.dc(), "Hg", -1, &rect, 0);
    const auto colours = Colours(mono);
    EXPECT_EQ(colours, (std::vector<std::uint32_t>{0x000000, 0xFFFFFF}));
    SelectObject(mono.dc(), old);
}

TEST_F(TextWiring, FontsKeepTheirLogicalFont) {
    LOGFONTA in{};
    in.lfHeight = -15;
    in.lfWeight = FW_BOLD;
    in.lfItalic = 1;
    std::fill(std::begin(in.lfFaceName), std::end(in.lfFaceName), 'x'); // no terminator
    const HFONT font = CreateFontIndirectA(&in);
    LOGFONTA out{};
    EXPECT_EQ(GetObjectA(font, sizeof(out), &out), static_cast<int>(sizeof(out)));
    EXPECT_EQ(out.lfHeight, -15);
    EXPECT_EQ(out.lfWeight, FW_BOLD);
    EXPECT_EQ(out.lfItalic, 1);
    EXPECT_EQ(std::string(out.lfFaceName), std::string(LF_FACESIZE - 1, 'x'));
    // An unknown face still realises and measures.
    const HDC dc = CreateCompatibleDC(0);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA metrics{};
    EXPECT_EQ(GetTextMetricsA(dc, &metrics), TRUE);
    EXPECT_GT(metrics.tmHeight, 0);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    EXPECT_EQ(CreateFontIndirectA(nullptr), 0u);
}

} // namespace
} // namespace tabrix
