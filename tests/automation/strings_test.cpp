/*
 * Checks the UTF-8 text helpers: case folding, comparison and prefixes that ignore case, code
 * point counting and appending. The inputs include letters beyond ASCII and broken byte sequences,
 * which must come through without being changed or treated as equal.
 */
#include "tabrix/automation/strings.h"

#include <clocale>
#include <gtest/gtest.h>

namespace tabrix {
namespace {

TEST(StringsTest, LowerCaseFoldsUnicodeLetters) {
    struct Case {
        const char* text;
        const char* lower;
    };
    const Case cases[] = {
        {"Banana", "banana"},
        {"ÄÖÜ Straße", "äöü straße"},
        {"ΣΟΦΙΑ", "σοφια"},
        {"ПРИВЕТ", "привет"},
        {"123 &H-_", "123 &h-_"},
        {"", ""},
        {"\xFF"
         "AB\xC3",
         "\xFF"
         "ab\xC3"}, // invalid bytes are kept
    };
    // The rows with non-ASCII letters depend on the Unicode mapping, so the test stops here if it
    // is missing.
    ASSERT_TRUE(UnicodeCaseMappingAvailable());
    for (const Case& c : cases)
        EXPECT_EQ(LowerCase(c.text), c.lower) << c.text;
}

TEST(StringsTest, EqualsIgnoreCase) {
    EXPECT_TRUE(EqualsIgnoreCase("FixedRows", "fixedrows"));
    EXPECT_TRUE(EqualsIgnoreCase("ÉTÉ", "été"));
    EXPECT_FALSE(EqualsIgnoreCase("abc", "abd"));
    EXPECT_FALSE(EqualsIgnoreCase("abc", "ab"));
    EXPECT_FALSE(EqualsIgnoreCase("\xFF", "\xFE"));
    EXPECT_TRUE(EqualsIgnoreCase("", ""));
}

TEST(StringsTest, PrefixesAndCharacterCounts) {
    EXPECT_TRUE(StartsWithIgnoreCase("Apricot", "aP"));
    EXPECT_TRUE(StartsWithIgnoreCase("Ärger", "ä"));
    EXPECT_TRUE(StartsWithIgnoreCase("abc", ""));
    EXPECT_FALSE(StartsWithIgnoreCase("ab", "abc"));
    EXPECT_FALSE(StartsWithIgnoreCase("apple", "ax"));
    EXPECT_EQ(CodePointCount("héllo€"), 6);
    EXPECT_EQ(CodePointCount("a\xE2\x82"), 2); // a cut sequence counts as its lead byte
    std::string typed;
    // One code point for each UTF-8 length, from one byte to four.
    for (char32_t c : {U'a', U'é', U'€', U'\U0001F600'})
        AppendUtf8(typed, c);
    EXPECT_EQ(typed, "aé€\U0001F600");
}

TEST(StringsTest, DoesNotDependOnTheProcessLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string behind the returned pointer.
    std::string saved = previous ? previous : "C";
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(LowerCase("ÄB"), "äb");
    std::setlocale(LC_ALL, saved.c_str());
}

} // namespace
} // namespace tabrix
