// Merged cells through the members: marking and clearing blocks, a block laid over another, the
// edge of the grid, and a real block painted, hit, clicked and left with the arrow keys.
#include "control/input/input_fixture.h"
#include "tabrix/platform/virtual_keys.h"

#include <gtest/gtest.h>
#include <string>

namespace tabrix {
namespace {

using namespace testing;

// Each cell as "." (standing alone), "P" (a parent with a span) or the parent it points to.
std::string Marks(Tabrix& t, int rows, int cols) {
    std::string out;
    for (short r = 0; r < rows; ++r) {
        for (short c = 0; c < cols; ++c) {
            const GridCell& cell = t.CellAt(r, c);
            if (cell.Covered())
                out += std::to_string(t.get_ParentRow(r, c)) + std::to_string(t.get_ParentCol(r, c));
            else
                out += cell.RowSpan() > 1 || cell.ColSpan() > 1 ? "P " : ". ";
            if (cell.Covered()) out += ' ';
        }
        out += '\n';
    }
    return out;
}

class SpansTest : public ::testing::Test {
protected:
    SpansTest() { Shape(t, 5, 4); }
    HostedControl host;
    Tabrix& t = host.Control();
};

TEST_F(SpansTest, PutsMarkTheNewBlockAfterClearingTheOld) {
    t.put_ColSpan(0, 0, 3);
    EXPECT_EQ(t.get_ParentCol(0, 2), 0);
    EXPECT_EQ(t.CellAt(0, 2).ParentColOffset(), -2);
    EXPECT_TRUE(t.IsParent(0, 2, 0, 0));
    EXPECT_FALSE(t.CellAt(0, 0).Covered());
    t.put_RowSpan(0, 0, 2);
    EXPECT_EQ(Marks(t, 3, 4), "P 00 00 . \n00 00 00 . \n. . . . \n");
    // A column span of one is kept as 0, a row span of one as 1.
    t.put_ColSpan(0, 0, 1);
    EXPECT_EQ(t.get_ColSpan(0, 0), 0);
    EXPECT_EQ(Marks(t, 3, 4), "P . . . \n00 . . . \n. . . . \n");
    t.put_RowSpan(0, 0, 1);
    EXPECT_EQ(t.get_RowSpan(0, 0), 1);
    EXPECT_EQ(Marks(t, 3, 4), ". . . . \n. . . . \n. . . . \n");
}

TEST_F(SpansTest, ABlockLaidOverAnotherTakesOverItsCells) {
    t.put_RowSpan(0, 0, 3);
    t.put_ColSpan(0, 0, 2);
    t.put_ColSpan(1, 1, 3); // over (1, 1), one of the first block's cells
    EXPECT_EQ(Marks(t, 3, 4), "P 00 . . \n00 P 11 11 \n00 00 . . \n");
    // Clearing the second block frees every cell of it, whichever block had marked it.
    t.put_ColSpan(1, 1, 0);
    EXPECT_EQ(Marks(t, 3, 4), "P 00 . . \n00 . . . \n00 00 . . \n");
}

TEST_F(SpansTest, ABlockIsCutBackAtTheEdgeOfTheGridAndWhenTheGridShrinks) {
    t.put_RowSpan(3, 2, 9);
    t.put_ColSpan(3, 2, 9);
    EXPECT_EQ(t.get_RowSpan(3, 2), 2);
    EXPECT_EQ(t.get_ColSpan(3, 2), 2);
    EXPECT_TRUE(t.IsParent(4, 3, 3, 2));
    t.put_Rows(4);
    t.put_Cols(3);
    EXPECT_EQ(t.get_RowSpan(3, 2), 1);
    EXPECT_EQ(t.get_ColSpan(3, 2), 0);
    t.put_Rows(6);
    t.put_Cols(5);
    EXPECT_FALSE(t.CellAt(4, 3).Covered()); // the new cells stand alone
}

TEST_F(SpansTest, ParentsQueriesAndPutsOfTheStoredValue) {
    t.put_FixedRows(Variant::I2(1));
    EXPECT_TRUE(t.IsParent(-1, 0, -1, 0));
    EXPECT_FALSE(t.IsParent(5, 0, 5, 0));
    EXPECT_FALSE(t.IsParent(0, -1, 0, -1));
    EXPECT_THROW(t.get_ParentRow(5, 0), AutomationError);
    t.put_RowSpan(1, 1, 2);
    host.Container().TakeRefreshCount();
    t.put_RowSpan(1, 1, 2);
    EXPECT_EQ(host.Container().TakeRefreshCount(), 0);
    t.put_RowSpan(1, 1, -3); // kept, marks nothing
    EXPECT_EQ(t.get_RowSpan(1, 1), -3);
    EXPECT_FALSE(t.CellAt(2, 1).Covered());
}

// A header row whose parent goes when the header rows are fewer leaves its cells standing alone.
TEST_F(SpansTest, FewerHeaderRowsFreeTheCellsOfTheirBlocks) {
    t.put_FixedRows(Variant::I2(2));
    t.put_RowSpan(-2, 0, 4);
    EXPECT_TRUE(t.CellAt(1, 0).Covered());
    t.put_FixedRows(Variant::I2(1));
    EXPECT_FALSE(t.CellAt(-1, 0).Covered());
    EXPECT_FALSE(t.CellAt(1, 0).Covered());
}

// A block with parent (2, 1) over rows 2 to 4 and columns 1 and 2, on a header row and column:
// cell (r, c) has its middle at (90 + 60 c, 31 + 21 r).
class SpanInputTest : public ::testing::Test {
protected:
    SpanInputTest() {
        t.put_Rows(8);
        t.put_Cols(5);
        t.put_FixedRows(Variant::I2(1));
        t.put_FixedCols(1);
        t.put_CellBackColor(2, 1, 0x0000FF);
        t.put_RowSpan(2, 1, 3);
        t.put_ColSpan(2, 1, 2);
        host.Container().Focus();
    }
    InputHost host;
    Tabrix& t = host.Control();
};

TEST_F(SpanInputTest, TheBlockIsPaintedAsOneAndHitAsItsCells) {
    const SnapshotImage shot = host.Container().Snapshot();
    EXPECT_EQ(shot.At(150, 94), Red); // (3, 1) and (3, 2), no line between
    EXPECT_EQ(shot.At(179, 94), Red);
    EXPECT_EQ(shot.At(210, 115), Red);  // row 4
    EXPECT_EQ(shot.At(270, 94), White); // column 3
    short row = 0, col = 0;
    t.GetCellAtPos(270, 94, row, col);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(col, 3);
    t.GetCellAtPos(210, 94, row, col); // the covered cell itself
    EXPECT_EQ(row, 3);
    EXPECT_EQ(col, 2);
}

TEST_F(SpanInputTest, AClickOnACoveredCellAndTheArrowsLeaveTheBlock) {
    struct Case {
        short key;
        short row, col;
    };
    for (const Case& k :
         {Case{VK_RIGHT, 3, 3}, Case{VK_DOWN, 5, 1}, Case{VK_UP, 1, 1}, Case{VK_LEFT, 3, 0}}) {
        host.ClickAt(150, 94); // (3, 1)
        EXPECT_EQ(t.CurrentRow, 3);
        EXPECT_EQ(t.Current.FocusRow, 2);
        EXPECT_EQ(t.Current.FocusCol, 1);
        EXPECT_FALSE(t.IsCurrent(2, 1));
        host.Watch({"CellChange", "CellOver"});
        host.Key(k.key);
        EXPECT_EQ(t.Current.FocusRow, k.row) << k.key;
        EXPECT_EQ(t.Current.FocusCol, k.col) << k.key;
        EXPECT_EQ(host.TakeLog(),
                  Log{"CellChange(" + std::to_string(k.row) + ", " + std::to_string(k.col) + ", False)"});
    }
    // Arrows onto the block land on its parent; the row or column kept is the one gone in on.
    host.ClickAt(270, 115); // (4, 3)
    host.Key(VK_LEFT);
    EXPECT_EQ(t.Current.FocusRow, 2);
    EXPECT_EQ(t.Current.FocusCol, 1);
    EXPECT_EQ(t.CurrentRow, 4);
    EXPECT_EQ(t.CurrentCol, 1);
}

TEST_F(SpanInputTest, ADownArrowOntoABlockBelowTheViewShowsItsLastRow) {
    t.put_RowSpan(2, 1, 0);
    t.put_ColSpan(2, 1, 0);
    t.put_Rows(40);
    t.put_RowSpan(14, 0, 4); // rows 14 .. 17; the view shows 0 .. 12 under the header
    t.put_CurrentRow(13);
    t.put_CurrentCol(0);
    host.Key(VK_DOWN);
    EXPECT_EQ(t.Current.FocusRow, 14);
    EXPECT_EQ(t.LastRow, 17);
}

} // namespace
} // namespace tabrix
