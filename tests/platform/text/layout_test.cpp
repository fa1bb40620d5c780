// Line breaking, line ends, prefixes and ellipsis, seen through DT_CALCRECT, and DrawText's
// return value. Expected lines are given as text: their widths come from Extent, which the
// reference tests pin down, so these cases test the layout rules alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/text/text_fixture.h"

namespace tabrix::text::testing {
namespace {

// One call of DrawText with DT_CALCRECT and the lines it should break the text into. The lines are
// written as they are measured, with prefixes resolved and ellipses in place.
struct LayoutCase {
    const char* name;
    std::string text;
    UINT format;
    RECT rect;
    std::vector<std::string> lines; // as measured: a word's blanks count when they fit
};

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

// The expected rectangle is as wide as the widest expected line and 13 high for each line, the
// line height of the reference font. "Hello world again" at width 60 gives three lines, so a
// height of 39.
TEST_P(Layouts, MeasuresTheExpectedLines) {
    const LayoutCase& c = GetParam();
    const RealizedFont& font = Realize(ReferenceFont());
    LONG widest = 0;
    for (const std::string& line : c.lines) widest = std::max(widest, Extent(font, line).cx);
    const LONG height = static_cast<LONG>(c.lines.size()) * 13;

    RECT rect = c.rect;
    // DrawText overwrites the rectangle, so it works on a copy of the case's own.
    const int result = DrawText(font, c.text, rect, c.format | DT_CALCRECT, TextPaint{}, nullptr);
    EXPECT_EQ(rect, (RECT{c.rect.left, c.rect.top, c.rect.left + widest, c.rect.top + height}));
    // Empty text leaves a rectangle of no width or height, yet the call still returns one line
    // height.
    EXPECT_EQ(result, c.lines.empty() ? 13 : height);
}

const std::string Long = "Extraordinarily long cell text";

// Widths 67 and 66 differ by one unit. At 67 "Hello world " fits with its blank; at 66 it does
// not, so "world" moves down, where "world again" ends the text and needs no blank after it. In
// "&&&B" the first two ampersands make one and the third is the prefix of B. The lambda at the end
// turns each name into part of a test name, so names must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Text, Layouts,
    ::testing::Values(
        LayoutCase{"WrapsAtTheWidth", "Hello world again", DT_WORDBREAK, {0, 0, 60, 0}, {"Hello ", "world ", "again"}},
        LayoutCase{"WordFitsWithItsBlank", "Hello world again", DT_WORDBREAK, {0, 0, 67, 0}, {"Hello world ", "again"}},
        LayoutCase{"LastWordNeedsNoBlank", "Hello world again", DT_WORDBREAK, {0, 0, 66, 0}, {"Hello ", "world again"}},
        LayoutCase{"BlanksAtABreakBelongToNoLine", "a  b", DT_WORDBREAK, {0, 0, 1, 0}, {"a", "b"}},
        LayoutCase{"LeadingBlanksStay", "  lead", DT_WORDBREAK, {0, 0, 200, 0}, {"  lead"}},
        LayoutCase{"NegativeWidthPutsEachWordOnALine", "Hello world", DT_WORDBREAK, {10, 3, 5, 0}, {"Hello", "world"}},
        LayoutCase{"SingleLineIgnoresWordBreak", "Hello world", DT_WORDBREAK | DT_SINGLELINE, {0, 0, 5, 5}, {"Hello world"}},
        LayoutCase{"NoWrapWithoutWordBreak", "Hello world again", 0, {0, 0, 20, 0}, {"Hello world again"}},
        LayoutCase{"FinalLineEndOpensNoLine", "abc\r\n", 0, {0, 0, 200, 0}, {"abc"}},
        LayoutCase{"EmptyLinesCount", "a\n\nb", 0, {0, 0, 200, 0}, {"a", "", "b"}},
        LayoutCase{"LfCrIsTwoLineEnds", "a\n\rb", 0, {0, 0, 200, 0}, {"a", "", "b"}},
        LayoutCase{"LineEndsInsideWrappedText", "one two\rthree", DT_WORDBREAK, {0, 0, 200, 0}, {"one two", "three"}},
        LayoutCase{"FinalAmpersandVanishes", "A&", 0, {0, 0, 200, 0}, {"A"}},
        LayoutCase{"DoubledThenPrefixed", "&&&B", 0, {0, 0, 200, 0}, {"&B"}},
        LayoutCase{"NoPrefixKeepsAmpersands", "&&&B", DT_NOPREFIX, {0, 0, 200, 0}, {"&&&B"}},
        LayoutCase{"EndEllipsis", Long, DT_END_ELLIPSIS | DT_SINGLELINE, {0, 0, 60, 21}, {"Extraor..."}},
        LayoutCase{"WordEllipsis", Long, DT_WORD_ELLIPSIS, {0, 0, 60, 21}, {"Extraor..."}},
        LayoutCase{"EllipsisDropsBlanksBeforeTheDots", "Hello world", DT_END_ELLIPSIS | DT_SINGLELINE, {0, 0, 50, 0},
                   {"Hello..."}},
        LayoutCase{"WordEllipsisOnAWrappedLongWord", "Supercalifragilistic yes", DT_WORDBREAK | DT_WORD_ELLIPSIS,
                   {0, 0, 40, 0}, {"Supe...", "yes"}},
        LayoutCase{"EllipsisLeavesFittingTextAlone", "abc", DT_END_ELLIPSIS | DT_SINGLELINE, {0, 0, 60, 0}, {"abc"}},
        LayoutCase{"Utf8", "gr\xC3\xBC\xC3\x9F dich", DT_WORDBREAK, {0, 0, 1, 0}, {"gr\xC3\xBC\xC3\x9F", "dich"}},
        LayoutCase{"EmptyTextHasNoLine", "", 0, {4, 4, 100, 100}, {}}),
    [](const auto& param) { return std::string(param.param.name); });

// Malformed UTF-8 never swallows the text after it: each bad byte is one replacement glyph.
TEST(TextDecoding, MalformedBytesBecomeReplacementCharacters) {
    const RealizedFont& font = Realize(ReferenceFont());
    // The UTF-8 form of U+FFFD, the replacement character.
    const std::string fffd = "\xEF\xBF\xBD";
    // The literal before "b" is split because b is a hex digit and would otherwise be read as part
    // of the \x82 escape.
    const std::pair<std::string, std::string> cases[] = {
        {"a\xC3", "a" + fffd},                             // truncated at the end
        {"\xE2\x82" "b", fffd + fffd + "b"},               // truncated before an ASCII byte
        {"\xC0\xAF", fffd + fffd},                         // overlong
        {"\xED\xA0\x80", fffd + fffd + fffd},              // surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},   // beyond U+10FFFF
    };
    // Equal widths show that the number of replacement glyphs is right and that the text after the
    // bad bytes is kept.
    for (const auto& [bad, equivalent] : cases) EXPECT_EQ(Extent(font, bad).cx, Extent(font, equivalent).cx);
}

// One call of DrawText without DT_CALCRECT and the height it should return.
struct ResultCase {
    const char* name;
    std::string text;
    UINT format;
    RECT rect;
    int result;
};

class Results : public ::testing::TestWithParam<ResultCase> {};

// What DrawText returns when drawing (no DT_CALCRECT); the canvas is null, which lays out
// and draws nothing.
TEST_P(Results, ReturnsTheHeight) {
    const ResultCase& c = GetParam();
    RECT rect = c.rect;
    EXPECT_EQ(DrawText(Realize(ReferenceFont()), c.text, rect, c.format, TextPaint{}, nullptr), c.result);
    // Without DT_CALCRECT the rectangle is input only and must come back unchanged.
    EXPECT_EQ(rect, c.rect);
}

// With vertical alignment the result runs from the top of the box to the bottom of the text. A box
// 21 high leaves 8 spare around a line of 13, so centring gives 4 + 13 = 17; a box 5 high gives -4
// + 13 = 9. Without DT_NOCLIP, a line that starts at or below the bottom edge is not counted:
// lines start at 0, 13 and 26, so a box of 14 keeps two and a box of 13 keeps one.
INSTANTIATE_TEST_SUITE_P(
    Text, Results,
    ::testing::Values(
        ResultCase{"VCenterIsOffsetToBottom", "abc", DT_SINGLELINE | DT_VCENTER, {0, 10, 60, 31}, 17},
        ResultCase{"VCenterInAShortBox", "abc", DT_SINGLELINE | DT_VCENTER, {0, 0, 60, 5}, 9},
        ResultCase{"BottomIsOffsetToBottom", "abc", DT_SINGLELINE | DT_BOTTOM, {0, 10, 60, 31}, 21},
        ResultCase{"VCenterNeedsSingleLine", "abc", DT_VCENTER | DT_BOTTOM, {0, 0, 60, 21}, 13},
        ResultCase{"LinesBelowTheBoxAreDropped", "Aj\rAj\rAj", 0, {0, 0, 60, 14}, 26},
        ResultCase{"ALineAtTheBottomEdgeIsDropped", "Aj\rAj\rAj", 0, {0, 0, 60, 13}, 13},
        ResultCase{"NoClipKeepsEveryLine", "Aj\rAj\rAj", DT_NOCLIP, {0, 0, 60, 13}, 39},
        ResultCase{"EmptyBoxStillHasTheFirstLine", "abc", DT_WORDBREAK, {0, 0, 0, 0}, 13},
        ResultCase{"EmptyText", "", 0, {0, 0, 60, 21}, 13},
        ResultCase{"ExtremeRectangle", "abc def", DT_CENTER | DT_WORDBREAK, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 13}),
    [](const auto& param) { return std::string(param.param.name); });

// DT_CALCRECT at the far end of the coordinate range saturates instead of wrapping.
TEST(TextMeasuring, SaturatesAtTheCoordinateLimit) {
    // The text is wider and higher than the 5 units left, so right and bottom must both stop at
    // INT_MAX while left and top stay.
    RECT rect{INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX};
    DrawText(Realize(ReferenceFont()), "Hello world", rect, DT_CALCRECT, TextPaint{}, nullptr);
    EXPECT_EQ(rect, (RECT{INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX}));
}

} // namespace
} // namespace tabrix::text::testing
