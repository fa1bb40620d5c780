// Rows and Cols: the formats of what appears, what survives shrinking, and the guards.
#include "control/address_space.h"
#include "control/control_fixture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <string>

namespace tabrix {
namespace {

using testing::ErrorOf;
using testing::HostedControl;

// A distinctive format, to see where copies come from.
void Mark(Tabrix& t, GridCell& cell, OLE_COLOR back, std::int32_t style) {
    t.SetFormatField(cell, &CellFormat::BackColor, back);
    t.SetFormatField(cell, &CellFormat::CellStyle, style);
    t.SetFormatField(cell, &CellFormat::FontName, "Marked");
}

// Growing from 3 to 5 rows takes row 2, the last one before the put, as the pattern for rows 3 and
// 4. Height, line colour, resize flag and cell formats carry over; the selection flag, the saved
// height of a visible row and the cell text belong to the old row alone and start empty.
TEST(DimensionsTest, NewRowsCopyTheOldLastRow) {
    HostedControl host;
    Tabrix& t = host.Control();
    t.put_Cols(2);
    t.put_Rows(3);
    GridRow& last = t.RowAt(2);
    last.RowHeight = 30;
    last.LineColor = 0x123456;
    last.RowResize = VARIANT_TRUE;
    last.RowSelected = VARIANT_TRUE;
    last.SavedHeight = 7;
    Mark(t, t.CellAt(2, 1), 0xFF, 3);
    t.CellAt(2, 1).SetText("kept out");
    t.put_Rows(5);
    for (int r : {3, 4}) {
        const GridRow& row = t.RowAt(r);
        EXPECT_EQ(row.RowHeight, 30);
        EXPECT_EQ(row.LineColor, 0x123456u);
        EXPECT_EQ(row.RowResize, VARIANT_TRUE);
        EXPECT_EQ(row.RowSelected, VARIANT_FALSE);
        EXPECT_EQ(row.SavedHeight, 0);
        EXPECT_EQ(t.CellAt(r, 1).Format->BackColor, 0xFFu);
        EXPECT_EQ(t.CellAt(r, 1).Format->FontName, "Marked");
        EXPECT_TRUE(t.CellAt(r, 1).Text().empty());
    }
}

TEST(DimensionsTest, RowsFromNoneGetDefaultsWithHeaderColumns) {
    HostedControl host;
    Tabrix& t = host.Control();
    // The counts are written straight to the fields and ResetGridStorage rebuilds the records from
    // them, which leaves a header column at index -1 and no row that put_Rows could copy.
    t.FixedCols = 1;
    t.Rows = 0;
    t.ResetGridStorage();
    t.Sizing.RowResizeDefault = VARIANT_TRUE;
    t.put_Rows(3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(t.RowAt(r).RowHeight, 21);
        EXPECT_EQ(t.RowAt(r).RowResize, VARIANT_TRUE);
        EXPECT_EQ(t.CellAt(r, -1).Format->BackColor, SysButtonFace);
        EXPECT_EQ(t.CellAt(r, -1).Format->CellStyle, 2);
        EXPECT_EQ(t.CellAt(r, 0).Format->BackColor, SysWindow);
        EXPECT_EQ(t.CellAt(r, 0).Format->CellStyle, 0);
    }
}

TEST(DimensionsTest, ColumnsFromNoneAndCopiesOfTheLastColumn) {
    HostedControl host;
    Tabrix& t = host.Control();
    t.FixedRows = 1;
    t.Cols = 0;
    t.ResetGridStorage();
    t.Sizing.ColResizeDefault = VARIANT_TRUE;
    t.put_Cols(2);
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(t.ColAt(c).ColWidth, 60);
        EXPECT_EQ(t.ColAt(c).ColOrder, c);
        EXPECT_EQ(t.ColAt(c).ColResize, VARIANT_TRUE);
        EXPECT_EQ(t.CellAt(-1, c).Format->CellStyle, 2);
        EXPECT_EQ(t.CellAt(0, c).Format->CellStyle, 0);
    }
    t.ColAt(1).ColWidth = 90;
    Mark(t, t.CellAt(-1, 1), 0xAA, 1);
    t.put_Cols(4);
    EXPECT_EQ(t.ColAt(3).ColWidth, 90);
    // ColOrder must not follow the pattern: column 1 has order 1, yet column 3 gets 3, its own
    // index, or two columns would claim the same place.
    EXPECT_EQ(t.ColAt(3).ColOrder, 3);
    EXPECT_EQ(t.CellAt(-1, 3).Format->BackColor, 0xAAu); // header rows copy too
    // Formats are copied within each row. Only the header cell of column 1 was marked, so the new
    // header cell shows 0xAA while row 0 passes on its own plain background.
    EXPECT_EQ(t.CellAt(0, 3).Format->BackColor, SysWindow);
}

TEST(DimensionsTest, ShrinkingKeepsSurvivorsAndClearsAGoneCurrentCell) {
    struct Case {
        short currentRow;
        bool cleared;
    };
    for (Case c : {Case{7, true}, Case{3, false}}) {
        HostedControl host;
        Tabrix& t = host.Control();
        t.put_Rows(10);
        t.CellAt(4, 0).SetText("survivor");
        t.CurrentRow = t.Current.FocusRow = c.currentRow;
        t.CurrentCol = t.Current.FocusCol = 0;
        t.put_Rows(5);
        EXPECT_EQ(t.RowRecords.Upper(), 4);
        EXPECT_EQ(t.CellAt(4, 0).Text(), "survivor");
        EXPECT_EQ(t.CurrentRow == NoCell, c.cleared) << c.currentRow;
        // Column 0 still exists in both cases, yet the focus column is cleared along with the lost
        // row 7: a position is dropped as a whole, not by halves.
        EXPECT_EQ(t.Current.FocusCol == NoCell, c.cleared);
    }
    HostedControl host;
    Tabrix& t = host.Control();
    t.FixedRows = 1;
    t.ResetGridStorage();
    t.put_Cols(3);
    t.CellAt(-1, 1).SetText("header");
    t.put_Cols(2);
    EXPECT_EQ(t.CellAt(-1, 1).Text(), "header");
    EXPECT_EQ(t.CellRecords.ColUpper(), 1);
}

TEST(DimensionsTest, PutsNotifyOnlyOnChangeAndRefuseNegativeCounts) {
    HostedControl host;
    Tabrix& t = host.Control();
    t.put_Rows(1);
    EXPECT_TRUE(host.Container().TakeNotified().empty());
    t.put_Rows(4);
    t.put_Cols(2);
    EXPECT_EQ(host.Container().TakeNotified(), (std::vector<std::string>{"Rows", "Cols"}));
    EXPECT_EQ(ErrorOf([&] { t.put_Rows(-1); }), Err::InvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { t.put_Cols(-5); }), Err::InvalidPropertyValue);
    EXPECT_EQ(t.Rows, 4);
    EXPECT_EQ(t.Cols, 2);
    // TakeNotified empties the list, so after the earlier check an entry here could come only from
    // the refused puts.
    EXPECT_TRUE(host.Container().TakeNotified().empty());
    // Beyond 16 bits through late binding: the conversion's overflow, nothing changes.
    EXPECT_EQ(ErrorOf([&] { host.Put("Rows", {Variant::I4(32768)}); }), Err::Overflow);
    EXPECT_EQ(t.Rows, 4);
}

TEST(DimensionsTest, FirstRowStaysInRangeAfterAShrink) {
    HostedControl host;
    Tabrix& t = host.Control();
    t.put_Rows(10);
    // Rows taller than the view keep the vertical bar, whose range then holds FirstRow.
    for (int r = 0; r < 10; ++r)
        t.RowAt(r).RowHeight = 400;
    t.FirstRow = 8;
    t.put_Rows(5);
    // Index 8 no longer exists among 5 rows, so the first row is pulled back to the last valid
    // index, 5 - 1 = 4.
    EXPECT_EQ(t.FirstRow, 4);
}

TEST(DimensionsTest, LargeGridGrowsAndShrinks) {
    HostedControl host;
    Tabrix& t = host.Control();
    t.put_Cols(10);
    t.put_Rows(30000);
    EXPECT_EQ(t.RowRecords.Upper(), 29999);
    EXPECT_EQ(t.CellAt(29999, 9).Format->BackColor, SysWindow);
    EXPECT_EQ(ErrorOf([&] { t.CellAt(30000, 0); }), Err::SubscriptOutOfRange);
    t.put_Rows(1);
    EXPECT_EQ(ErrorOf([&] { t.CellAt(1, 0); }), Err::SubscriptOutOfRange);
}

} // namespace
} // namespace tabrix

namespace tabrix {
namespace {

// Rows and columns that appear below or beside a hidden one are hidden as well, but keep its
// saved size, so showing them gives them one.
TEST(DimensionsTest, RowsAndColumnsAddedBesideHiddenOnesCanBeShown) {
    testing::HostedControl host;
    Tabrix& t = host.Control();
    t.put_Rows(2);
    t.put_Cols(2);
    t.put_RowHeight(1, 30);
    t.put_ColWidth(1, 45);
    SafeArray last(0, {Variant::I2(1)});
    t.HideRow(last);
    t.HideCol(last);
    t.put_Rows(4);
    t.put_Cols(4);
    // The pattern row is hidden, so the new rows are born with height 0. Its saved 30 comes along,
    // unlike the saved height of a visible row, which NewRowsCopyTheOldLastRow expects to be
    // dropped.
    EXPECT_EQ(t.get_RowHeight(3), 0);
    EXPECT_EQ(t.get_ColWidth(3), 0);
    SafeArray added(0, {Variant::I2(1), Variant::I2(2), Variant::I2(3)});
    t.ShowRow(added);
    t.ShowCol(added);
    for (short i = 1; i <= 3; ++i) {
        EXPECT_EQ(t.get_RowHeight(i), 30) << i;
        EXPECT_EQ(t.get_ColWidth(i), 45) << i;
    }
}

// Grown in a child process whose address space is capped, so the storage runs out for real:
// the failed put reports Out of memory and the grid keeps its count and records; a text too
// large for what is left leaves the cell's text.
TEST(DimensionsDeathTest, AGrowthThatRunsOutOfMemoryChangesNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not live under an address-space cap";
#else
    // This style runs the test binary anew for the child instead of continuing from a bare fork.
    // The cap is set inside the child, so the parent's address space stays as it was.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The parent sees only how the child ends, so the child gathers its checks in booleans and
    // exits with 0 only if they all hold.
    EXPECT_EXIT(
        {
            testing::HostedControl host(100, 60);
            Tabrix& t = host.Control();
            t.put_Cols(32767);
            t.put_Rows(3);
            t.put_Text(2, 32766, "kept");
            const std::string huge(600u << 20, 'x');
            testing::CapAddressSpace(512u << 20);
            const int rowsError = ErrorOf([&] { host.Put("Rows", {Variant::I2(32767)}); });
            bool textRefused = false;
            try {
                // The 600 MiB string was built before the cap; storing it needs a second block of
                // that size, which does not fit under 512 MiB. This is a direct call, so the
                // failure arrives as std::bad_alloc and not as the error code that host.Put
                // yields.
                t.put_Text(2, 32766, huge);
            } catch (const std::bad_alloc&) {
                textRefused = t.get_Text(2, 32766) == "kept";
            }
            const int colsError = ErrorOf([&] {
                // Dropping to one column first lets 32767 rows fit as 32767 cells; 32767 columns
                // on top of that would need over a billion. The three calls share one ErrorOf, so
                // the row bound of 32766 checked below is what shows that the last put was the one
                // that failed.
                t.put_Cols(1);
                t.put_Rows(32767);
                host.Put("Cols", {Variant::I2(32767)});
            });
            const bool rowsKept = rowsError == Err::OutOfMemory && t.RowRecords.Upper() == t.Rows - 1;
            const bool colsKept = colsError == Err::OutOfMemory && t.Cols == 1 && t.ColRecords.Upper() == 0 &&
                                  t.CellRecords.ColUpper() == 0 && t.CellRecords.RowUpper() == 32766;
            std::exit(textRefused && rowsKept && colsKept ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
#endif
}

} // namespace
} // namespace tabrix
