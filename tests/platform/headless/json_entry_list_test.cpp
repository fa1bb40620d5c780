#include "platform/headless/json_entry_list.h"

#include <gtest/gtest.h>
#include <string>

namespace tabrix::headless {
namespace {

// The JSON library's own parse into an ordered object and its dump are the reference: the list
// reads and writes every document as they do, only without their walks over the names.
TEST(JsonEntryListTest, ReadsAndWritesDocumentsAsTheOrderedObjectDoes) {
    // An object below the root with more names than are walked, one given twice.
    std::string wide = R"({"Wide": {)";
    for (int i = 0; i < 20; ++i)
        wide += "\"n" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    wide += R"("n3": "again", "last": []}})";
    const std::string documents[] = {
        "{}",
        " { } ",
        R"({"a": 1, "b": {"type": "Long", "value": -5}, "a": 2})",
        R"({"x": {"k": 1, "k": {"deep": [1, 2.5, "s", null, true, {}, [[]]]}}, "y": "\u00e9\n\""})",
        R"({"u": 18446744073709551615, "f": 1e300, "e": -0.0, "s": "\ud83d\ude00"})",
        wide,
    };
    for (const std::string& text : documents) {
        SCOPED_TRACE(text);
        std::optional<JsonEntryList> list = JsonEntryList::Parse(text);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->Text(), Json::parse(text).dump(2));
    }
    for (const char* text : {"", "[1, 2]", "5", "\"s\"", "null", "{", R"({"a": 1} x)", R"({"a": [1})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(JsonEntryList::Parse(text));
    }
}

TEST(JsonEntryListTest, LookUpsFollowEveryWrite) {
    std::optional<JsonEntryList> list = JsonEntryList::Parse(R"({"A": 1, "B": 2, "C": 3})");
    ASSERT_TRUE(list);
    list->Set("B", 20); // in its place
    list->Erase("A");
    list->Erase("missing");
    list->Set("A", 10); // at the end now
    list->Set("D", 4);
    EXPECT_EQ(list->Text(), Json::parse(R"({"B": 20, "C": 3, "A": 10, "D": 4})").dump(2));
    EXPECT_EQ(list->Size(), 4u);
    const std::pair<const char*, int> expected[] = {{"A", 10}, {"B", 20}, {"C", 3}, {"D", 4}};
    for (const auto& [name, value] : expected) {
        SCOPED_TRACE(name);
        ASSERT_NE(list->Find(name), nullptr);
        EXPECT_EQ(*list->Find(name), value);
    }
    // A moved list keeps its index.
    JsonEntryList moved = std::move(*list);
    moved.Erase("C");
    EXPECT_EQ(moved.Find("C"), nullptr);
    EXPECT_EQ(*moved.Find("D"), 4);
}

} // namespace
} // namespace tabrix::headless
