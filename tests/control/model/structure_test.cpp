// Inserting, deleting, moving and copying rows and columns: what the new records look like, what
// travels with a record, the selection lists renumbered in order, the current cell, blocks of
// merged cells, and the arguments refused.
#include "control/address_space.h"
#include "control/render/paint_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tabrix {
namespace {

using namespace testing;
using Texts = std::vector<std::string>;
using Order = std::vector<short>;

// Six rows and four columns with a header row and column; cell (r, c) reads "rc", header cells
// "h".
class StructureTest : public ::testing::Test {
protected:
    // Each scrolling cell's text names where it started, so after an edit the texts alone show
    // which record went where: "31" found in row 4 came from row 3.
    StructureTest() {
        Shape(t, 6, 4, 1, 1);
        for (short r = -1; r < 6; ++r)
            for (short c = -1; c < 4; ++c)
                t.put_Text(r, c, r < 0 || c < 0 ? "h" : std::to_string(r) + std::to_string(c));
    }
    // Reads as many rows as the grid has now, so comparing the result checks the row count along
    // with the order. Header cells are left out.
    Texts Column(short col) {
        Texts out;
        for (short r = 0; r < t.Rows; ++r)
            out.push_back(t.get_Text(r, col));
        return out;
    }
    Texts Row(short row) {
        Texts out;
        for (short c = 0; c < t.Cols; ++c)
            out.push_back(t.get_Text(row, c));
        return out;
    }
    // The entries come in the list's own order, not sorted, so comparisons with it check the order
    // as well.
    Order Selected(SelectionList& list) { return list.Entries(); }
    // Selects in the order given, which becomes the order of the list.
    void SelectRows(Order rows) {
        for (short r : rows)
            t.put_RowSelected(r, VARIANT_TRUE);
    }

    // host must be declared before t: members are built in declaration order, and t is bound to
    // the control that host owns.
    HostedControl host;
    Tabrix& t = host.Control();
};

TEST_F(StructureTest, InsertedRowsLookLikeTheRowAboveWithNothingInThem) {
    t.put_RowHeight(2, 30);
    t.put_CellBackColor(2, 1, 0x0000FF);
    t.put_RowHeight(3, 40);
    // The new row 3 takes the cell colours of row 2 but not its height: it gets 21, not 30. The
    // old row 3 moves to row 4 with its height of 40.
    t.InsertRows(3, 1);
    EXPECT_EQ(t.Rows, 7);
    EXPECT_EQ(Column(1), (Texts{"01", "11", "21", "", "31", "41", "51"}));
    EXPECT_EQ(t.get_RowHeight(3), 21);
    EXPECT_EQ(t.get_RowHeight(4), 40);
    EXPECT_EQ(t.get_CellBackColor(3, 1), 0x0000FFu);
    EXPECT_EQ(t.get_Text(3, -1), "");

    // At the top: the default format, the header look in the header column.
    t.put_CellBackColor(0, 1, 0x00FF00);
    // Row 0 was coloured first so that a format copied from below would show. The two new rows
    // keep the default colour, and the old row 0 is now row 2.
    t.InsertRows(0, 2);
    EXPECT_EQ(t.get_CellBackColor(1, 1), SysWindow);
    EXPECT_EQ(t.get_CellBackColor(1, -1), SysButtonFace);
    EXPECT_EQ(t.get_CellStyle(1, -1), tbCellRaised);
    EXPECT_EQ(t.get_CellStyle(1, 0), tbCellFlat);
    EXPECT_EQ(t.get_Text(2, 1), "01");

    // Before the last row only; at Rows, nothing.
    host.Container().TakeRefreshCount();
    // The grid has 9 rows here, 6 plus 1 plus 2, so this index is one past the last. None of the
    // three calls raises an error or refreshes the host.
    t.InsertRows(t.Rows, 1);
    t.InsertRows(0, 0);
    t.InsertRows(-1, 1);
    EXPECT_EQ(t.Rows, 9);
    EXPECT_EQ(host.Container().TakeRefreshCount(), 0);
    // Row 8 is the last row and holds the old row 5, which the insertion pushes to row 9.
    t.InsertRows(8, 1);
    EXPECT_EQ(t.get_Text(9, 1), "51");
}

TEST_F(StructureTest, InsertedColumnsCopyTheColumnToTheLeft) {
    t.ColAt(1).ColResize = VARIANT_TRUE;
    t.put_ColWidthPercent(1, 20);
    t.put_SortType(1, tbNumeric);
    t.put_ColSelected(1, VARIANT_TRUE);
    t.put_CellForeColor(-1, 1, 0x0000FF);
    // Settings of column 1, such as sort type, percentage and resizing, are copied along with its
    // cell formats, header cell included. Texts and the selection are not.
    t.InsertCols(2, 1);
    EXPECT_EQ(Row(0), (Texts{"00", "01", "", "02", "03"}));
    EXPECT_EQ(t.get_Text(-1, 2), "");
    EXPECT_EQ(t.get_ColWidth(2), t.get_ColWidth(1)); // the percentage's width
    EXPECT_EQ(t.ColAt(2).ColResize, VARIANT_TRUE);
    EXPECT_EQ(t.get_ColWidthPercent(2), 20);
    EXPECT_EQ(t.get_SortType(2), tbNumeric);
    // The order value is not copied: the new column has 0, while the old column 2 carries its own
    // value to index 3.
    EXPECT_EQ(t.get_ColOrder(2), 0);
    EXPECT_EQ(t.get_ColOrder(3), 2);
    EXPECT_EQ(t.get_ColSelected(2), VARIANT_FALSE);
    EXPECT_EQ(t.get_CellForeColor(-1, 2), 0x0000FFu);

    // With no scrolling column to the left there is nothing to copy: the width is the default 60,
    // and the header cell gets the header look rather than that of a scrolling cell.
    t.InsertCols(0, 1);
    EXPECT_EQ(t.get_ColWidth(0), 60);
    EXPECT_EQ(t.ColAt(0).ColResize, VARIANT_FALSE);
    EXPECT_EQ(t.get_CellBackColor(-1, 0), SysButtonFace);
    EXPECT_EQ(t.get_CellBackColor(0, 0), SysWindow);
    EXPECT_EQ(Row(0), (Texts{"", "00", "01", "", "02", "03"}));
}

TEST_F(StructureTest, DeletionsCloseTheGapAndClearTheCurrentCellPastTheEnd) {
    t.put_CurrentRow(5);
    t.put_CurrentCol(1);
    // Rows 1 and 2 go and four remain, so the current row 5 is past the end and is reset to
    // NoCell.
    t.DeleteRows(1, 2);
    EXPECT_EQ(Column(0), (Texts{"00", "30", "40", "50"}));
    EXPECT_EQ(t.CurrentRow, NoCell);
    t.put_CurrentRow(2);
    t.put_CurrentCol(1);
    // Row 2 read "40" before this and reads "50" after it; the current cell keeps its number and
    // does not follow its record.
    t.DeleteRows(0, 1); // above it: the number stays, naming another row
    EXPECT_EQ(t.CurrentRow, 2);
    EXPECT_EQ(t.Current.FocusRow, 2);
    t.DeleteCols(1, 2);
    EXPECT_EQ(Row(0), (Texts{"30", "33"}));
    EXPECT_EQ(t.get_Text(-1, 1), "h");
    // A deletion may reach exactly to the last row: index 2 of three rows, with nothing behind it
    // to close up.
    t.DeleteRows(t.Rows - 1, 1); // the last row
    EXPECT_EQ(Column(0), (Texts{"30", "40"}));
}

TEST_F(StructureTest, MovesRotateTheRecordsBetween) {
    t.put_RowHeight(5, 30);
    SafeArray hidden(0, {Variant::I2(4)});
    t.HideRow(hidden);
    // The target is the index the row ends up with: row 5 lands on 2, and rows 2 to 4 each shift
    // down by one.
    t.MoveRow(5, 2);
    EXPECT_EQ(Column(0), (Texts{"00", "10", "50", "20", "30", "40"}));
    EXPECT_EQ(t.get_RowHeight(2), 30);
    EXPECT_TRUE(IsHidden(t.RowAt(5))); // the hidden row 4 travelled hidden
    // Swapping the two arguments undoes the move, here and for the columns below.
    t.MoveRow(2, 5);
    EXPECT_EQ(Column(0), (Texts{"00", "10", "20", "30", "40", "50"}));
    t.MoveCol(0, 3);
    EXPECT_EQ(Row(1), (Texts{"11", "12", "13", "10"}));
    // The order value travels with the column, so the former column 0 still says 0 at index 3.
    EXPECT_EQ(t.get_ColOrder(3), 0);
    t.MoveCol(3, 0);
    EXPECT_EQ(Row(1), (Texts{"10", "11", "12", "13"}));
}

TEST_F(StructureTest, CopiesTakeTheRecordButKeepTheSelection) {
    t.put_RowHeight(1, 33);
    t.put_RowLineColor(1, 0x0000FF);
    t.put_RowSelected(4, VARIANT_TRUE);
    // The source comes first. Row 4 takes the height, line colour and texts of row 1 but stays
    // selected, although row 1 is not.
    t.CopyRow(1, 4);
    EXPECT_EQ(Row(4), Row(1));
    EXPECT_EQ(t.get_RowHeight(4), 33);
    EXPECT_EQ(t.RowAt(4).LineColor, 0x0000FFu);
    EXPECT_EQ(t.get_RowSelected(4), VARIANT_TRUE);
    t.put_Text(1, 0, "changed"); // a copy, not a share
    EXPECT_EQ(t.get_Text(4, 0), "10");
    // Header indices are valid targets for a copy.
    t.CopyCol(0, -1); // into the header column
    EXPECT_EQ(t.get_Text(2, -1), "20");
    // Copying a row onto itself must leave its texts in place.
    t.CopyRow(3, 3);
    EXPECT_EQ(Row(3), (Texts{"30", "31", "32", "33"}));
}

TEST_F(StructureTest, SelectionListsFollowTheirRecordsInOrder) {
    struct Case {
        const char* what;
        Order before;
        void (*edit)(Tabrix&);
        Order after;
    };
    // The expected lists fix the order as well as the members. Deleting rows 2 and 3 drops entry 3
    // and turns 5 into 3. Moving row 4 to 1 turns 4 into 1, 1 into 2 and 2 into 3, and the list
    // must then read 3, 2, 1, not 2, 1, 3 as a replacement in place would give.
    const Case cases[] = {
        {"insert", {5, 2}, [](Tabrix& g) { g.InsertRows(1, 1); }, {6, 3}},
        {"insert at 0", {0}, [](Tabrix& g) { g.InsertRows(0, 1); }, {1}},
        {"delete", {5, 1, 3}, [](Tabrix& g) { g.DeleteRows(2, 2); }, {3, 1}},
        {"move up", {1, 4, 2}, [](Tabrix& g) { g.MoveRow(4, 1); }, {3, 2, 1}},
        {"move down", {3, 1, 2}, [](Tabrix& g) { g.MoveRow(1, 3); }, {1, 2, 3}},
        {"copy", {2}, [](Tabrix& g) { g.CopyRow(2, 3); }, {2}},
    };
    for (const Case& c : cases) {
        Shape(t, 6, 4, 1, 1);
        t.Selection.SelectedRows.Clear(); // the rebuilt records are unselected
        SelectRows(c.before);
        c.edit(t);
        EXPECT_EQ(Selected(t.Selection.SelectedRows), c.after) << c.what;
        // The flags in the records must tell the same story as the list, in both directions.
        for (short r = 0; r < t.Rows; ++r)
            EXPECT_EQ(t.get_RowSelected(r) != 0, t.Selection.SelectedRows.Contains(r)) << c.what << r;
    }
    t.put_ColSelected(3, VARIANT_TRUE);
    t.put_ColSelected(0, VARIANT_TRUE);
    // Column 3 becomes 5 and column 0 stays. Deleting column 0 below then drops its entry and
    // turns 5 into 4.
    t.InsertCols(1, 2);
    EXPECT_EQ(Selected(t.Selection.SelectedCols), (Order{0, 5})); // the shifted entry is appended
    t.DeleteCols(0, 1);
    EXPECT_EQ(Selected(t.Selection.SelectedCols), Order{4});
}

TEST_F(StructureTest, ArgumentsOutsideTheGridChangeNothing) {
    struct Case {
        const char* what;
        void (*edit)(Tabrix&);
        int error;
    };
    // Deleting 3 rows from row 4 would need row 6, but the last is 5. A move needs an existing
    // index as its target, so 6 is refused too. Column -2 lies beyond the single header column,
    // and 6 + 32767 rows exceed what a short can hold.
    const Case cases[] = {
        {"delete past the end", [](Tabrix& g) { g.DeleteRows(4, 3); }, Err::SubscriptOutOfRange},
        {"delete columns past the end", [](Tabrix& g) { g.DeleteCols(3, 2); }, Err::SubscriptOutOfRange},
        {"negative count", [](Tabrix& g) { g.InsertRows(1, -1); }, Err::InvalidPropertyValue},
        {"negative column count", [](Tabrix& g) { g.DeleteCols(0, -2); }, Err::InvalidPropertyValue},
        {"move beyond", [](Tabrix& g) { g.MoveRow(1, 6); }, Err::SubscriptOutOfRange},
        {"move from beyond", [](Tabrix& g) { g.MoveCol(4, 0); }, Err::SubscriptOutOfRange},
        {"copy from beyond", [](Tabrix& g) { g.CopyRow(6, 0); }, Err::SubscriptOutOfRange},
        {"copy below the headers", [](Tabrix& g) { g.CopyCol(0, -2); }, Err::SubscriptOutOfRange},
        {"too many rows", [](Tabrix& g) { g.InsertRows(0, 32767); }, Err::Overflow},
    };
    // The cases share one grid without rebuilding it, so a refused edit that changed anything
    // would also upset those after it.
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf([&] { c.edit(t); }), c.error) << c.what;
        EXPECT_EQ(t.Rows, 6);
        EXPECT_EQ(t.Cols, 4);
        EXPECT_EQ(Column(0), (Texts{"00", "10", "20", "30", "40", "50"})) << c.what;
    }
    // The guards: nothing, and no repaint.
    host.Container().TakeRefreshCount();
    // Unlike the cases above, these return without an error: a move onto itself, edits starting
    // from a header row, a count of zero, and an insertion at index Cols.
    t.MoveRow(2, 2);
    t.MoveRow(-1, 2);
    t.DeleteRows(-1, 1);
    t.DeleteCols(0, 0);
    t.InsertCols(4, 1);
    EXPECT_EQ(host.Container().TakeRefreshCount(), 0);
}

// A block the edit cuts is dissolved, its parent keeping its text; one it leaves whole moves.
TEST_F(StructureTest, BlocksCutByAnEditAreDissolved) {
    t.put_RowSpan(1, 1, 3); // rows 1 .. 3
    t.put_ColSpan(5, 0, 2); // one row
    // Row 2 lies inside the block over rows 1 to 3, so that block is dissolved. Its old last row
    // is now row 4, and the block of row 5 sits whole in row 6.
    t.InsertRows(2, 1);
    EXPECT_EQ(t.get_RowSpan(1, 1), 0);
    EXPECT_FALSE(t.CellAt(2, 1).Covered());
    EXPECT_FALSE(t.CellAt(4, 1).Covered());
    EXPECT_EQ(t.get_Text(1, 1), "11");
    EXPECT_TRUE(t.IsParent(6, 1, 6, 0)); // moved down whole

    t.put_RowSpan(0, 2, 2);
    // The block covers rows 0 and 1. Once its parent has gone to row 3, the cell it covered moves
    // up to row 0 and must stand alone.
    t.MoveRow(0, 3); // takes the parent away from its block
    EXPECT_FALSE(t.CellAt(0, 2).Covered());
    t.put_RowSpan(1, 3, 2);
    // The block covers rows 1 and 2, both inside the shifted range, so it stays whole and its
    // parent is now in row 2.
    t.MoveRow(4, 0); // shifts the whole block down by one
    EXPECT_TRUE(t.IsParent(3, 3, 2, 3));

    t.put_ColSpan(0, 1, 3); // columns 1 .. 3 of row 0
    // Column 2 is in the middle of the block. The old column 3 closes up to index 2, where the
    // check below finds it free.
    t.DeleteCols(2, 1);
    EXPECT_EQ(t.get_ColSpan(0, 1), 0);
    EXPECT_FALSE(t.CellAt(0, 2).Covered());
}

TEST_F(StructureTest, ACopyKeepsBlocksWithinItsRowAndFreesTheOthers) {
    t.put_ColSpan(1, 0, 2);
    t.put_RowSpan(1, 2, 2); // rows 1 and 2
    // The block over columns 0 and 1 lies within the copied row and is copied with it. The one in
    // column 2 reaches into row 2, so the copy in row 4 stands alone with a span of 0.
    t.CopyRow(1, 4);
    EXPECT_TRUE(t.IsParent(4, 1, 4, 0));
    EXPECT_EQ(t.get_RowSpan(4, 2), 0);
    // If the copied cell is covered, its parent must be in its own row, not in the source row.
    EXPECT_FALSE(t.CellAt(4, 1).Covered() && t.get_ParentRow(4, 1) != 4);
    // Overwriting a covered cell dissolves the block at its parent too, although row 1 is not the
    // target.
    t.CopyRow(0, 2); // over the block's second row: the block goes
    EXPECT_EQ(t.get_RowSpan(1, 2), 0);
    EXPECT_FALSE(t.CellAt(2, 2).Covered());
}

TEST_F(StructureTest, MembersAreReachableLateBound) {
    host.Call("DeleteRows", DISPATCH_METHOD, {Variant::I2(0)}); // the count left out: one
    host.Call("InsertCols", DISPATCH_METHOD, {Variant::I2(0), Variant::I2(2)});
    // After the first two calls, row 0 reads two empty cells and then "10" to "13". Column 2,
    // holding "10", goes to the end.
    host.Call("MoveCol", DISPATCH_METHOD, {Variant::I2(2), Variant::I2(5)});
    EXPECT_EQ(Row(0), (Texts{"", "", "11", "12", "13", "10"}));
    // A cell outside any block counts as its own parent.
    EXPECT_EQ(host.Call("IsParent", DISPATCH_METHOD,
                        {Variant::I2(0), Variant::I2(0), Variant::I2(0), Variant::I2(0)})
                  .ToBool(),
              VARIANT_TRUE);
}

// In a child process whose address space is capped: insertions whose storage cannot be had
// report Out of memory and leave the counts, the records and the selection as they were.
TEST(StructureDeathTest, InsertionsThatRunOutOfMemoryChangeNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not live under an address-space cap";
#else
    // This style starts the test program afresh for the child, so the cap below does not touch the
    // process running the other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Failed expectations in the child would not reach the parent, so the outcome is gathered in
    // booleans and handed over as the exit code.
    EXPECT_EXIT(
        {
            HostedControl host(100, 60);
            Tabrix& t = host.Control();
            t.put_Cols(32767);
            t.put_Rows(3);
            t.put_Text(1, 5, "kept");
            t.put_RowSelected(2, VARIANT_TRUE);
            CapAddressSpace(256u << 20);
            const int rowsError = ErrorOf([&] {
                // 3 + 32000 rows still fit a short, so the failure is one of memory, not of
                // overflow. With 32767 columns the new rows need over a thousand million cells,
                // more than 256 MiB even at one byte each.
                host.Call("InsertRows", DISPATCH_METHOD, {Variant::I2(1), Variant::I2(32000)});
            });
            const bool rowsKept = rowsError == Err::OutOfMemory && t.Rows == 3 && t.RowRecords.Upper() == 2 &&
                                  t.CellRecords.RowUpper() == 2 && t.get_Text(1, 5) == "kept" &&
                                  t.Selection.SelectedRows.Entries() == std::vector<short>{2};
            t.put_Cols(1);
            t.put_Rows(32767);
            const int colsError = ErrorOf([&] {
                // The same with the sides exchanged. The columns were cut to one before the rows
                // grew, because the other order would itself ask for 32767 by 32767 cells under
                // the cap.
                host.Call("InsertCols", DISPATCH_METHOD, {Variant::I2(0), Variant::I2(32000)});
            });
            const bool colsKept = colsError == Err::OutOfMemory && t.Cols == 1 && t.ColRecords.Upper() == 0 &&
                                  t.CellRecords.ColUpper() == 0 && t.get_Text(1, 0) == "";
            std::exit(rowsKept && colsKept ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
#endif
}

} // namespace
} // namespace tabrix
