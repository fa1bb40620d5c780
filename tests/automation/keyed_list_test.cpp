/*
 * Checks a list that keeps entries in order of addition and finds them by text key or by position.
 * Small cases fix the order, the numbering and the error numbers; larger ones compare positions
 * with a plain vector after removals and keep the cost of many removals in bounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "error_of.h"
#include "tabrix/automation/keyed_list.h"

namespace tabrix {
namespace {

using testing::ErrorOf;

std::vector<short> Values(const KeyedList<short>& list) {
    std::vector<short> v;
    for (const auto& entry : list) v.push_back(entry.Value);
    return v;
}

TEST(KeyedListTest, KeepsOrderOfAddition) {
    KeyedList<short> list;
    // The key is the decimal text of the value, so the expected key of any entry can be read from
    // its value.
    for (short i : {short{5}, short{-1}, short{3}, short{0}}) list.Add(std::to_string(i), i);
    EXPECT_EQ(list.Count(), 4u);
    EXPECT_EQ(Values(list), (std::vector<short>{5, -1, 3, 0}));
    // Positions start at 1, so 0 and Count() + 1 are the nearest invalid ones.
    EXPECT_EQ(list.Item(1), 5);
    EXPECT_EQ(list.Item(4), 0);
    EXPECT_EQ(list.KeyAt(2), "-1");
    EXPECT_TRUE(list.Contains("3"));

    list.Remove("-1");
    EXPECT_EQ(Values(list), (std::vector<short>{5, 3, 0}));
    EXPECT_EQ(list.Item(2), 3); // positions close up
    list.RemoveFirst();
    EXPECT_EQ(Values(list), (std::vector<short>{3, 0}));
    list.Add("-1", -1); // a removed key can come back, at the end
    EXPECT_EQ(Values(list), (std::vector<short>{3, 0, -1}));
    const short* found = list.Find("0");
    EXPECT_TRUE(found && *found == 0);
    // Find reports a missing key with null, whereas Remove raises an error for one.
    EXPECT_EQ(list.Find("5"), nullptr);
}

TEST(KeyedListTest, Errors) {
    KeyedList<short> list;
    list.Add("1", 1);
    EXPECT_EQ(ErrorOf([&] { list.Add("1", 2); }), Err::KeyAlreadyAssociated);
    EXPECT_EQ(ErrorOf([&] { list.Remove("2"); }), Err::InvalidProcedureCall);
    EXPECT_EQ(ErrorOf([&] { list.Item(0); }), Err::InvalidProcedureCall);
    EXPECT_EQ(ErrorOf([&] { list.Item(2); }), Err::InvalidProcedureCall);
    EXPECT_EQ(list.Item(1), 1); // the failed add changed nothing
    list.Clear();
    EXPECT_EQ(ErrorOf([&] { list.RemoveFirst(); }), Err::InvalidProcedureCall);
}

TEST(KeyedListTest, PositionalReadsFollowChanges) {
    // Reading by position in every order after removals, against a plain vector.
    KeyedList<int> list;
    std::vector<int> model;
    for (int i = 0; i < 50; ++i) {
        list.Add(std::to_string(i), i);
        model.push_back(i);
    }
    // Removes from the inside, both ends and two neighbours, since each relinks or shifts the
    // order differently.
    for (int k : {7, 0, 49, 20, 21, 33}) {
        list.Remove(std::to_string(k));
        model.erase(std::find(model.begin(), model.end(), k));
        // The positions jump from last to first to the middle and back, so a lookup that remembers
        // its previous place must cope with moves both ways.
        for (std::size_t p : {model.size(), std::size_t{1}, model.size() / 2, model.size() / 2 + 1, std::size_t{2}}) {
            EXPECT_EQ(list.Item(p), model[p - 1]) << "after removing " << k << ", position " << p;
        }
    }
    KeyedList<int> copy = list;
    list.Clear();
    EXPECT_EQ(copy.Count(), model.size());
    copy.Remove("1"); // the copy's index points into the copy
    // Key 0 went in the loop above, so 1 was the first entry and 2 follows it.
    EXPECT_EQ(copy.Item(1), 2);
}

TEST(KeyedListTest, LargeListsStayLinear) {
    // 30000 entries removed from the front and from the middle; a quadratic removal would
    // take seconds here.
    KeyedList<int> list;
    for (int i = 0; i < 30000; ++i) list.Add(std::to_string(i), i);
    for (int i = 0; i < 30000; i += 2) list.Remove(std::to_string(i));
    long sum = 0;
    for (std::size_t p = 1; p <= list.Count(); ++p) sum += list.Item(p);
    EXPECT_EQ(list.Count(), 15000u);
    // The odd numbers 1 to 29999 remain, and the sum of the first n odd numbers is n squared:
    // 15000 * 15000 = 225000000.
    EXPECT_EQ(sum, 15000L * 15000L);
    while (!list.Empty()) list.RemoveFirst();
}

} // namespace
} // namespace tabrix
