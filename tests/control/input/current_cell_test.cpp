// The current cell: its puts, the arrow keys through the focus holder (spans, hidden rows and
// columns, the edges, the host's answers) and scrolling it into view.
#include "control/input/input_fixture.h"
#include "tabrix/platform/virtual_keys.h"

namespace tabrix::testing {
namespace {

// No header, 10 x 6 cells of 60 x 21 pixels, the keyboard focus on the grid.
class CurrentCellTest : public ::testing::Test {
protected:
    explicit CurrentCellTest(int width = 400, int height = 300) : host(width, height) {
        t.put_Rows(10);
        t.put_Cols(6);
        host.Container().Focus();
    }
    void ClickCell(int row, int col) {
        host.ClickAt(static_cast<float>(30 + 60 * col), static_cast<float>(10 + 21 * row));
    }
    std::pair<short, short> CurrentCell() const { return {t.CurrentRow, t.CurrentCol}; }
    std::pair<short, short> FocusCell() const { return {t.Current.FocusRow, t.Current.FocusCol}; }
    void Merge(short row, short col, short rows, short cols) {
        t.CellAt(row, col).SetRowSpan(rows);
        t.CellAt(row, col).SetColSpan(cols);
        for (short r = row; r < row + rows; ++r)
            for (short c = col; c < col + cols; ++c) {
                if (r == row && c == col) continue;
                t.CellAt(r, c).SetParentRowOffset(static_cast<short>(row - r));
                t.CellAt(r, c).SetParentColOffset(static_cast<short>(col - c));
                t.CellAt(r, c).SetCovered(VARIANT_TRUE);
            }
    }

    InputHost host;
    Tabrix& t = host.Control();
};

using Cell = std::pair<short, short>;

TEST_F(CurrentCellTest, ArrowsKeepTheOtherCoordinateAcrossABlock) {
    Merge(2, 1, 3, 2); // rows 2-4, columns 1-2
    ClickCell(3, 1);
    EXPECT_EQ(CurrentCell(), Cell(3, 1));
    EXPECT_EQ(FocusCell(), Cell(2, 1));
    EXPECT_EQ(t.IsCurrent(3, 1), VARIANT_TRUE);
    EXPECT_EQ(t.IsCurrent(2, 1), VARIANT_FALSE);
    host.Key(VK_RIGHT);
    EXPECT_EQ(CurrentCell(), Cell(3, 3));
    host.Key(VK_LEFT); // back into the block: its parent takes the focus, the row stays 3
    EXPECT_EQ(CurrentCell(), Cell(3, 1));
    EXPECT_EQ(FocusCell(), Cell(2, 1));
    host.Key(VK_DOWN, 1); // Shift changes nothing
    EXPECT_EQ(CurrentCell(), Cell(5, 1));
    host.Key(VK_UP); // into the block from below
    EXPECT_EQ(CurrentCell(), Cell(2, 1));
}

TEST_F(CurrentCellTest, ArrowsPassHiddenRowsAndColumnsAndStopAtTheEdges) {
    t.put_ColWidth(3, 0);
    t.put_RowHeight(4, 0);
    ClickCell(3, 2);
    host.Watch({"CellChange", "AfterEdit"});
    host.Key(VK_RIGHT);
    host.Key(VK_DOWN);
    EXPECT_EQ(host.TakeLog(), (Log{"CellChange(3, 4, False)", "CellChange(5, 4, False)"}));
    EXPECT_EQ(CurrentCell(), Cell(5, 4));

    struct Case {
        Cell from;
        short key;
    } edges[] = {{{0, 0}, VK_UP}, {{0, 0}, VK_LEFT}, {{9, 5}, VK_DOWN}, {{9, 5}, VK_RIGHT}};
    for (const Case& c : edges) {
        t.put_CurrentRow(c.from.first);
        t.put_CurrentCol(c.from.second);
        host.Key(c.key);
        EXPECT_EQ(CurrentCell(), c.from) << c.key;
    }
    EXPECT_EQ(host.TakeLog(), Log{});
}

TEST_F(CurrentCellTest, TheHostCanStopOrRefuseAMove) {
    ClickCell(1, 1);
    host.On("KeyDown", [](std::span<const Variant> args) {
        if (args[0].Deref().ToI2() == VK_DOWN) args[0].StoreThrough(Variant::I2(0));
    });
    host.Key(VK_DOWN);
    EXPECT_EQ(CurrentCell(), Cell(1, 1));

    host.On("CellChange", [](std::span<const Variant> args) { args[2].StoreThrough(Variant::Bool(true)); });
    const SnapshotImage before = host.Container().Snapshot();
    host.Key(VK_RIGHT);
    EXPECT_EQ(CurrentCell(), Cell(1, 1));
    const SnapshotImage after = host.Container().Snapshot();
    EXPECT_EQ(after.Pixels, before.Pixels); // the focus rectangle is back on the old cell

    // A host that moves the current cell itself keeps its choice.
    host.On("CellChange", [&](std::span<const Variant>) { t.put_CurrentRow(7); });
    host.Key(VK_RIGHT);
    EXPECT_EQ(CurrentCell(), Cell(7, 1));
}

TEST_F(CurrentCellTest, ThePutsCompleteClearOrIgnore) {
    t.put_CurrentRow(2); // half set: no column yet
    EXPECT_EQ(FocusCell(), Cell(2, NoCell));
    t.put_CurrentCol(3);
    EXPECT_EQ(FocusCell(), Cell(2, 3));
    t.put_RowHeight(5, 0);
    t.put_CurrentRow(5); // hidden: ignored
    EXPECT_EQ(CurrentCell(), Cell(2, 3));
    t.put_CurrentRow(1000);
    EXPECT_EQ(CurrentCell(), Cell(NoCell, NoCell));
    EXPECT_EQ(FocusCell(), Cell(NoCell, NoCell));
    host.Key(VK_DOWN); // no current cell: nothing moves
    EXPECT_EQ(CurrentCell(), Cell(NoCell, NoCell));
}

TEST_F(CurrentCellTest, TheSpaceBarTogglesACheckBoxUnlessDisabled) {
    t.put_CellMode(1, 1, tbCheckBox);
    ClickCell(1, 1); // the click toggles once
    EXPECT_EQ(t.get_Text(1, 1), "True");
    host.Key(VK_SPACE);
    EXPECT_EQ(t.get_Text(1, 1), "False");
    t.put_Text(1, 1, "-3");
    host.Key(VK_SPACE);
    EXPECT_EQ(t.get_Text(1, 1), "False");
    t.put_CheckEnable(1, 1, VARIANT_FALSE);
    host.Key(VK_SPACE);
    EXPECT_EQ(t.get_Text(1, 1), "False");
}

// A view of 3 whole rows and 2 whole columns.
class ScrollingCurrentCellTest : public CurrentCellTest {
protected:
    ScrollingCurrentCellTest() : CurrentCellTest(160, 90) {}
};

TEST_F(ScrollingCurrentCellTest, MovesPastTheEdgeScrollTheViewAndItsBars) {
    ClickCell(2, 0);
    host.Key(VK_DOWN);
    EXPECT_EQ(t.FirstRow, 1);
    EXPECT_EQ(t.scrV->Value(), 1);
    host.Key(VK_RIGHT);
    host.Key(VK_RIGHT);
    EXPECT_EQ(t.FirstCol, 1);
    EXPECT_EQ(t.scrH->Value(), 1);
    host.Key(VK_LEFT);
    host.Key(VK_LEFT);
    EXPECT_EQ(t.FirstCol, 0);

    // A block whose bottom lies below the view ends at its bottom edge.
    Merge(5, 0, 2, 1);
    t.put_CurrentRow(4);
    host.Key(VK_DOWN);
    EXPECT_EQ(CurrentCell(), Cell(5, 0));
    EXPECT_EQ(t.LastRow, 6);

    // The put scrolls too.
    t.put_CurrentRow(0);
    EXPECT_EQ(t.FirstRow, 0);
}

// Handlers that change the grid during a key leave no stale index behind.
TEST_F(CurrentCellTest, HandlersThatShrinkTheGridDuringAKeyLeaveItConsistent) {
    for (const char* event : {"KeyDown", "CellChange"}) {
        t.put_Rows(10);
        ClickCell(8, 4);
        host.On(event, [&](std::span<const Variant>) {
            t.put_Rows(3);
            t.put_Redraw(VARIANT_FALSE);
        });
        host.Key(VK_DOWN);
        host.On(event, nullptr);
        t.put_Redraw(VARIANT_TRUE);
        EXPECT_TRUE(t.CurrentRow == NoCell || t.CurrentRow < t.Rows) << event;
    }
}

} // namespace
} // namespace tabrix::testing
