/*
 * Checks an array whose first index can be any integer, negative ones included. Resizing is tested
 * by index, not by position: an element stays at its index while either bound moves, and new
 * places take a fill value. The other tests cover the empty form, in which the upper bound is one
 * below the lower, the checked access that throws outside the bounds, and elements that can only
 * be moved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tabrix/automation/offset_array.h"

namespace tabrix {
namespace {

// Element values equal their index, so a resize shows which elements survived.
OffsetArray<int> Indexed(int lower, int upper) {
    OffsetArray<int> a(lower, upper);
    for (int i = lower; i <= upper; ++i) a[i] = i;
    return a;
}

std::vector<int> Contents(const OffsetArray<int>& a) { return {a.begin(), a.end()}; }

TEST(OffsetArrayTest, ResizeKeepsSurvivingIndices) {
    struct Case {
        const char* what;
        int lower, upper;
        std::vector<int> expected; // starting from -2 .. 2
    };
    const Case cases[] = {
        {"grow at the top", -4, 2, {-1, -1, -2, -1, 0, 1, 2}},
        {"shrink at the top", -1, 2, {-1, 0, 1, 2}},
        {"grow at the bottom", -2, 4, {-2, -1, 0, 1, 2, -1, -1}},
        {"shrink at the bottom", -2, 0, {-2, -1, 0}},
        {"both ends", -3, 1, {-1, -2, -1, 0, 1}},
        {"inside", -1, 1, {-1, 0, 1}},
        {"disjoint", 5, 6, {-1, -1}},
        {"empty", 0, -1, {}},
        {"same", -2, 2, {-2, -1, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        OffsetArray<int> a = Indexed(-2, 2);
        // The fill -1 is also the value at index -1. Growing to -4 .. 2 gives two fills, then the
        // survivors -2, -1, 0, 1, 2.
        a.Resize(c.lower, c.upper, -1);
        EXPECT_EQ(a.Lower(), c.lower) << c.what;
        EXPECT_EQ(a.Upper(), c.upper) << c.what;
        EXPECT_EQ(Contents(a), c.expected) << c.what;
    }
}

TEST(OffsetArrayTest, BoundsAndCheckedAccess) {
    OffsetArray<std::string> a;
    EXPECT_EQ(a.Upper(), a.Lower() - 1);
    a.Resize(-32768, -32768 + 2);
    EXPECT_EQ(a.Upper(), -32766);
    EXPECT_EQ(a.At(-32767), "");
    // One below the lower bound, one above the upper, and a plain 0, which is outside here.
    for (int bad : {-32769, -32765, 0}) {
        try {
            a.At(bad);
            ADD_FAILURE() << bad;
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.Number(), Err::SubscriptOutOfRange);
        }
    }
    a.At(-32768) = "x";
    // For a lower bound of 3 the smallest upper bound allowed is 2, which means empty.
    EXPECT_THROW(a.Resize(3, 1), AutomationError); // upper below lower - 1
    EXPECT_EQ(a.At(-32768), "x");                  // unchanged
    a.Resize(-32768, -32768 - 1);
    EXPECT_TRUE(a.Empty());
    EXPECT_EQ(a.Upper(), -32769);
}

TEST(OffsetArrayTest, ElementsMoveRatherThanCopy) {
    // Move-only elements prove that resizing never copies; the rows of the grid own cells.
    OffsetArray<std::unique_ptr<int>> a(-1, 1);
    a[-1] = std::make_unique<int>(-1);
    a[1] = std::make_unique<int>(1);
    // The address of the owned int, compared after the resize and after the move, shows that the
    // same object is still held.
    int* kept = a[1].get();
    a.Resize(-3, 1);
    EXPECT_EQ(a[1].get(), kept);
    EXPECT_EQ(*a[-1], -1);
    EXPECT_EQ(a[-3], nullptr);
    OffsetArray<std::unique_ptr<int>> moved = std::move(a);
    EXPECT_EQ(moved[1].get(), kept);
    static_assert(std::is_nothrow_move_constructible_v<OffsetArray<OffsetArray<int>>>);
}

} // namespace
} // namespace tabrix
