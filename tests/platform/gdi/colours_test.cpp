// MulDiv, system colours and OleTranslateColor.
#include "platform/gdi/gdi_test_support.h"

namespace tabrix {
namespace {

class Arithmetic : public gdi_test::GdiTest {};
class OleColours : public gdi_test::GdiTest {};
class SysColors : public gdi_test::GdiTest {};

TEST_F(Arithmetic, MatchesEveryReferenceFigure) {
    for (const auto& c : gdi_test::Reference().at("muldiv")) {
        // The reference calls the divisor "c"; it is held in d because c is already the record.
        const int a = c.at("a"), b = c.at("b"), d = c.at("c");
        EXPECT_EQ(MulDiv(a, b, d), c.at("MulDiv").get<int>()) << a << " * " << b << " / " << d;
    }
    // The lowest int must pass through unchanged. It is written as a subtraction because
    // 2147483648 does not fit an int literal.
    EXPECT_EQ(MulDiv(-2147483647 - 1, 1, 1), -2147483647 - 1);
    // -160 / 15 is about -10.67, so the result must round to the nearest integer; truncation would
    // give -10.
    EXPECT_EQ(MulDiv(-20, 8, 15), -11); // FontSize 8 at 15 twips per pixel
}

TEST_F(SysColors, DefaultsAndSchemes) {
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(0xA0, 0xA0, 0xA0));
    EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), RGB(0x69, 0x69, 0x69));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0x00, 0x78, 0xD7));
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), RGB(0x6D, 0x6D, 0x6D));
    // An index outside the table gives 0, which is also the value of black, so the result alone
    // does not show the failure.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(SysColorCount), 0u);

    const int indices[] = {COLOR_BTNFACE, SysColorCount};
    const COLORREF colours[] = {RGB(1, 2, 3), RGB(4, 5, 6)};
    EXPECT_EQ(SetSysColors(2, indices, colours), FALSE); // one bad index: nothing changes
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(0xF0, 0xF0, 0xF0));
    // With a count of 1 only the first pair is used, so the bad second index no longer blocks the
    // change.
    EXPECT_EQ(SetSysColors(1, indices, colours), TRUE);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(1, 2, 3));
    RestoreDefaultSysColors();
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(0xF0, 0xF0, 0xF0));
}

TEST_F(OleColours, HighByteDecides) {
    // High bytes 0x00 and 0x02 pass the low 24 bits through; 0x80 looks up a system colour, and
    // 0x80010005 fails although its low byte, 5, is a valid index.
    const struct {
        OLE_COLOR in;
        HRESULT result;
        COLORREF out;
    } cases[] = {
        {0x00123456, S_OK, 0x123456},
        {0x02123456, S_OK, 0x123456},
        {0x80000010, S_OK, RGB(0xA0, 0xA0, 0xA0)}, // button shadow
        {0x8000000D, S_OK, RGB(0x00, 0x78, 0xD7)}, // highlight
        {0x8000001E, S_OK, RGB(0xF0, 0xF0, 0xF0)}, // the last index
        {0x8000001F, E_INVALIDARG, 0},
        {0x80010005, E_INVALIDARG, 0},
        {0x01000003, E_INVALIDARG, 0},
        {0x40123456, E_INVALIDARG, 0},
    };
    for (const auto& c : cases) {
        // A marker value shows that a failed translation leaves the output untouched.
        COLORREF out = 0xDEADBEEF;
        EXPECT_EQ(OleTranslateColor(c.in, 0, &out), c.result) << std::hex << c.in;
        EXPECT_EQ(out, c.result == S_OK ? c.out : 0xDEADBEEF) << std::hex << c.in;
    }
    // The output pointer may be null, which leaves a plain validity check.
    EXPECT_EQ(OleTranslateColor(0x80000005, 0, nullptr), S_OK);
}

} // namespace
} // namespace tabrix
