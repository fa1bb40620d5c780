// Sorting the scrolling rows: the comparisons by type, direction and key, several columns, the
// Shell sort's own order of equal keys, what travels with the rows, and the arguments refused.
#include "control/render/paint_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tabrix {
namespace {

using namespace testing;
using Texts = std::vector<std::string>;

class SortTest : public ::testing::Test {
protected:
    // Column 0 holds the keys, column 1 each row's original index.
    void Fill(const Texts& keys, short cols = 2) {
        Shape(t, static_cast<short>(keys.size()), cols);
        for (short r = 0; r < t.Rows; ++r) {
            t.put_Text(r, 0, keys[static_cast<std::size_t>(r)]);
            t.put_Text(r, 1, std::to_string(r));
        }
    }
    void SortBy(std::vector<short> cols) {
        std::vector<Variant> items;
        for (short c : cols)
            items.push_back(Variant::I2(c));
        SafeArray array(0, std::move(items));
        host.Call("Sort", DISPATCH_METHOD, {Variant::ByRef(&array)}); // late-bound, as a host passes it
    }
    Texts Column(short col) {
        Texts out;
        for (short r = 0; r < t.Rows; ++r)
            out.push_back(t.get_Text(r, col));
        return out;
    }

    HostedControl host;
    Tabrix& t = host.Control();
};

TEST_F(SortTest, ByTypeAndDirection) {
    struct Case {
        const char* what;
        Texts keys;
        tbTypeColEnum type;
        tbOrderEnum order;
        Texts sorted;
    };
    const Case cases[] = {
        {"case ignored", {"cherry", "Banana", "apple"}, tbAlphaNum, tbNoOrder, {"apple", "Banana", "cherry"}},
        {"case ignored beyond ASCII",
         {"\xc3\x96l", "\xc3\xa4hre", "Zebra"},
         tbAlphaNum,
         tbAsc,
         {"Zebra", "\xc3\xa4hre", "\xc3\x96l"}}, // z, then the bytes of \xc3\xa4 before \xc3\xb6
        {"numbers as text", {"9", "10", "1"}, tbAlphaNum, tbAsc, {"1", "10", "9"}},
        {"numbers", {"9", "10", "1"}, tbNumeric, tbAsc, {"1", "9", "10"}},
        {"descending", {"9", "10", "1"}, tbNumeric, tbDesc, {"10", "9", "1"}},
        {"hexadecimal and exponents", {"&H10", "2E1", "&h0F"}, tbNumeric, tbAsc, {"&h0F", "&H10", "2E1"}},
        {"no number is 0", {"1", "x", "-1"}, tbNumeric, tbNoOrder, {"-1", "x", "1"}},
        {"a prefix is smaller", {"ab", "a", "b"}, tbAlphaNum, tbDesc, {"b", "ab", "a"}},
        {"dates",
         {"12/22/2026", "2026-01-05", "5 Mar 2025"},
         tbDate,
         tbAsc,
         {"5 Mar 2025", "2026-01-05", "12/22/2026"}},
        {"another type: all equal", {"b", "c", "a"}, static_cast<tbTypeColEnum>(7), tbAsc, {"b", "c", "a"}},
    };
    for (const Case& c : cases) {
        Fill(c.keys);
        t.put_SortType(0, c.type);
        t.put_SortOrder(0, c.order);
        SortBy({0});
        EXPECT_EQ(Column(0), c.sorted) << c.what;
    }
}

TEST_F(SortTest, KeysAndSeveralColumns) {
    Fill({"b", "a", "b", "a"}, 3);
    const char* second[] = {"2", "9", "10", "1"};
    for (short r = 0; r < 4; ++r)
        t.put_Text(r, 2, second[r]);
    t.put_SortType(2, tbNumeric);
    SortBy({0, 2});
    EXPECT_EQ(Column(1), (Texts{"3", "1", "0", "2"}));

    // The keys decide even where the texts say otherwise.
    Fill({"a", "b", "c"});
    t.put_Key(0, 0, "z");
    t.put_Key(1, 0, "y");
    t.put_SortUseKey(0, VARIANT_TRUE);
    SortBy({0});
    EXPECT_EQ(Column(0), (Texts{"c", "b", "a"}));

    // A key that is no number takes the last number its row gave in the same comparison: (5, x)
    // counts as (5, 5) and sorts after (5, 4), not before it as 0 would.
    Fill({"5", "5"}, 3);
    t.put_Text(0, 2, "x");
    t.put_Text(1, 2, "4");
    t.put_SortType(0, tbNumeric);
    t.put_SortType(2, tbNumeric);
    SortBy({0, 2});
    EXPECT_EQ(Column(1), (Texts{"1", "0"}));
}

// Five rows, gaps 4 then 1: the first pass carries row 0 past row 1, which has the same key.
TEST_F(SortTest, EqualKeysComeOutInTheShellSortsOrder) {
    Fill({"b", "b", "z", "z", "a"});
    SortBy({0});
    EXPECT_EQ(Column(1), (Texts{"4", "1", "0", "2", "3"}));
}

TEST_F(SortTest, RowsTravelWholeAndHeadersStay) {
    Fill({"c", "a", "b"}, 3);
    t.put_FixedRows(Variant::I2(1));
    t.put_FixedCols(1);
    t.put_Text(-1, 0, "head");
    t.put_Text(0, -1, "z");
    t.put_Text(1, -1, "y");
    t.put_Text(2, -1, "x");
    t.put_RowHeight(0, 30);
    t.put_CellBackColor(0, 2, 0x0000FF);
    t.put_ColSpan(0, 1, 2); // within its row: travels whole
    t.put_RowSelected(2, VARIANT_TRUE);
    t.put_CurrentRow(2);
    t.put_CurrentCol(0);
    SortBy({-1}); // by the header column
    EXPECT_EQ(Column(0), (Texts{"b", "a", "c"}));
    EXPECT_EQ(t.get_Text(-1, 0), "head");
    EXPECT_EQ(t.get_RowHeight(2), 30);
    EXPECT_EQ(t.get_CellBackColor(2, 2), 0x0000FFu);
    EXPECT_TRUE(t.IsParent(2, 2, 2, 1));
    EXPECT_FALSE(t.CellAt(0, 2).Covered());
    EXPECT_EQ(t.SelectCountRow(), 0);
    EXPECT_EQ(t.get_RowSelected(0), VARIANT_FALSE);
    EXPECT_EQ(t.CurrentRow, 2);
}

TEST_F(SortTest, ABlockOfSeveralRowsTornApartIsDissolved) {
    Fill({"c", "b", "a"});
    t.put_RowSpan(0, 1, 2);
    SortBy({0});
    for (short r = 0; r < 3; ++r) {
        EXPECT_FALSE(t.CellAt(r, 1).Covered()) << r;
        EXPECT_LE(t.get_RowSpan(r, 1), 1) << r;
    }
    // Rows that stay together keep their block.
    Fill({"a", "b", "c"});
    t.put_RowSpan(1, 1, 2);
    SortBy({0});
    EXPECT_TRUE(t.IsParent(2, 1, 1, 1));
}

TEST_F(SortTest, AnEmptyListMovesNothingButClearsTheSelection) {
    Fill({"b", "a"});
    t.put_RowSelected(0, VARIANT_TRUE);
    host.Container().TakeRefreshCount();
    SortBy({});
    EXPECT_EQ(Column(0), (Texts{"b", "a"}));
    EXPECT_EQ(t.SelectCountRow(), 0);
    EXPECT_EQ(host.Container().TakeRefreshCount(), 1);
}

TEST_F(SortTest, ColumnsOutsideTheGridChangeNothing) {
    Fill({"b", "a"});
    t.put_RowSelected(1, VARIANT_TRUE);
    for (const std::vector<short>& cols :
         {std::vector<short>{2}, std::vector<short>{-1}, std::vector<short>{0, 0, 0, 0}}) {
        EXPECT_EQ(ErrorOf([&] { SortBy(cols); }), Err::SubscriptOutOfRange);
    }
    EXPECT_EQ(t.SelectCountRow(), 1);
    EXPECT_EQ(Column(0), (Texts{"b", "a"}));

    // An element that is no number: the selection is cleared first, no row moves.
    SafeArray array(0, {Variant::String("first")});
    EXPECT_EQ(ErrorOf([&] { t.Sort(array); }), Err::TypeMismatch);
    EXPECT_EQ(t.SelectCountRow(), 0);
    EXPECT_EQ(Column(0), (Texts{"b", "a"}));
}

// 29524 rows and more need the gap after 29524: computed in 32 bits, it fits.
TEST_F(SortTest, LargeGridsSortToo) {
    Shape(t, 30000, 1);
    t.put_SortType(0, tbNumeric);
    for (short r = 0; r < 30000; ++r)
        t.CellAt(r, 0).SetText(std::to_string((r * 7919) % 30000));
    SortBy({0});
    for (short r = 0; r < 30000; r += 997)
        EXPECT_EQ(t.get_Text(r, 0), std::to_string(r));
}

TEST_F(SortTest, SettingsReadBackAndColOrder) {
    Fill({"a"}, 3);
    t.put_SortType(2, tbDate);
    t.put_SortOrder(2, tbDesc);
    EXPECT_EQ(t.get_SortType(2), tbDate);
    EXPECT_EQ(t.get_SortOrder(2), tbDesc);
    EXPECT_EQ(t.get_SortUseKey(2), VARIANT_FALSE);
    EXPECT_EQ(t.get_ColOrder(2), 2);
    EXPECT_EQ(ErrorOf([&] { t.get_SortType(3); }), Err::SubscriptOutOfRange);
}

} // namespace
} // namespace tabrix
