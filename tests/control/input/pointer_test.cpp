// The pointer through the container's input: hit testing at the borders, the cell under the
// pointer reported once per change, the click cycle and its events, the pressed command button.
#include "control/input/input_fixture.h"

#include <cmath>
#include <limits>

namespace tabrix::testing {
namespace {

TEST(PointerTest, HitTestFindsTheCellAndTheBordersNearIt) {
    InputHost host;
    Tabrix& t = host.Control();
    HeaderedGrid(t);
    constexpr short None = NoCell;
    struct Case {
        float x, y;
        short row, col, edgeRow, edgeCol; // what the move finds; row None: no cell
    } cases[] = {
        {63, 25, 0, 0, -1, -1},      // the first pixels of a cell: the borders before it
        {119, 41, 0, 0, 0, 0},       // its last pixel: its own borders
        {120, 42, 1, 1, 0, 0},       // the next cell's first pixel
        {90, 31, 0, 0, None, None},  // the middle: no border
        {65, 31, 0, 0, None, None},  // 5 pixels in: past the zone of the border before
        {115, 31, 0, 0, None, None}, // 5 pixels from the end: not yet the cell's own border
        {116, 31, 0, 0, None, 0},
        {90, 26, 0, 0, None, None}, // rows alike
        {90, 37, 0, 0, None, None},
        {90, 38, 0, 0, 0, None},
        {303, 70, 2, 4, None, 3},          // 3 pixels right of the border between columns 3 and 4
        {297, 70, 2, 3, None, 3},          // 3 pixels left of it
        {2, 2, -1, -1, -2, -2},            // the header corner's first pixels name an index before all
        {360, 70, None, None, None, 4},    // exactly on the right border of the last column
        {375, 70, None, None, None, None}, // beyond it
        {90, 189, None, 0, 7, None},       // exactly on the bottom border of the last row
        {90.5f, 31.5f, 0, 0, None, None},  // halves round to even: (90, 32)
    };
    for (const Case& c : cases) {
        host.MoveTo(c.x, c.y);
        const PointerState& p = t.Pointer;
        const bool found = c.row != None;
        EXPECT_EQ(p.PointerOutside, ToVariantBool(!found)) << c.x << "," << c.y;
        if (found) {
            EXPECT_EQ(p.HitRow, c.row) << c.x << "," << c.y;
            EXPECT_EQ(p.HitCol, c.col) << c.x << "," << c.y;
        }
        EXPECT_EQ(p.EdgeRow, c.edgeRow) << c.x << "," << c.y;
        EXPECT_EQ(p.EdgeCol, c.edgeCol) << c.x << "," << c.y;
        short row = 0, col = 0;
        t.GetCellAtPos(static_cast<short>(std::nearbyint(c.x)), static_cast<short>(std::nearbyint(c.y)), row,
                       col);
        EXPECT_EQ(row, found ? c.row : None) << c.x << "," << c.y;
        EXPECT_EQ(col, found ? c.col : None) << c.x << "," << c.y;
    }
    EXPECT_EQ(t.Pointer.MouseX, 90);
    EXPECT_EQ(t.Pointer.MouseY, 32);
}

// Hidden rows and columns take no pixels; the split columns stay beside the header ones while
// the rest scroll; a span is hit cell by cell.
TEST(PointerTest, HitTestFollowsTheLayoutOrder) {
    InputHost host;
    Tabrix& t = host.Control();
    HeaderedGrid(t);
    t.put_RowHeight(1, 0);
    Merge(t, 3, 1, 2, 2);
    short row = 0, col = 0;
    t.GetCellAtPos(90, 45, row, col); // where row 1 was: now row 2
    EXPECT_EQ(row, 2);
    t.GetCellAtPos(190, 90, row, col); // inside the block: the cell under the point
    EXPECT_EQ(row, 4);
    EXPECT_EQ(col, 2);
    host.MoveTo(190, 90);
    EXPECT_EQ(t.Pointer.HoverRow, 3); // the hover cell is the block's parent
    EXPECT_EQ(t.Pointer.HoverCol, 1);

    InputHost narrow(250, 300); // the horizontal bar shows, so columns can be frozen
    Tabrix& n = narrow.Control();
    HeaderedGrid(n);
    n.ShowSplit = VARIANT_TRUE;
    n.SplitCols = 1;
    n.FirstCol = 3;
    n.RedrawGrid();
    n.GetCellAtPos(130, 30, row, col); // right of split column 0 comes column 3
    EXPECT_EQ(col, 3);
    n.GetCellAtPos(70, 30, row, col);
    EXPECT_EQ(col, 0);
}

// Positions far outside the control, and those no number gives, find no cell and keep the
// hover cell.
TEST(PointerTest, PositionsFarOutsideFindNoCell) {
    InputHost host;
    Tabrix& t = host.Control();
    HeaderedGrid(t);
    host.MoveTo(70, 30);
    for (float v : {-1.0f, -40000.0f, 40000.0f, 1e30f, std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::infinity()}) {
        host.MoveTo(v, 30);
        EXPECT_EQ(t.Pointer.PointerOutside, VARIANT_TRUE) << v;
        host.MoveTo(70, v);
        EXPECT_EQ(t.Pointer.PointerOutside, VARIANT_TRUE) << v;
    }
    EXPECT_EQ(t.Pointer.HoverRow, 0);
    EXPECT_EQ(t.Pointer.HoverCol, 0);
    short row = 0, col = 0;
    t.GetCellAtPos(-5, 30, row, col);
    EXPECT_EQ(row, NoCell);
    EXPECT_EQ(col, NoCell);
}

TEST(PointerTest, CellOverAndCellOutPairUpAcrossCellsSpansEditorsAndTheEdge) {
    InputHost host;
    Tabrix& t = host.Control();
    HeaderedGrid(t);
    Merge(t, 2, 2, 2, 2); // rows 2-3, columns 2-3: x 180..299, y 63..104
    host.Watch({"CellOver", "CellOut"});

    host.MoveTo(70, 30);
    host.MoveTo(80, 35); // inside the same cell
    host.MoveTo(130, 30);
    EXPECT_EQ(host.TakeLog(), (Log{"CellOver(0, 0)", "CellOut(0, 0)", "CellOver(0, 1)"}));

    host.MoveTo(190, 90); // into the block at its covered cell (3, 2)
    host.MoveTo(250, 70); // across it
    EXPECT_EQ(host.TakeLog(), (Log{"CellOut(0, 1)", "CellOver(2, 2)"}));

    host.MoveTo(380, 70); // an empty part of the view: nothing changes
    EXPECT_EQ(host.TakeLog(), Log{});

    host.Container().ChildPointer(*t.fraEdit, PointerEvent::Move, 0, 0, 250, 70);
    host.Container().ChildPointer(*t.txtTmp, PointerEvent::Move, 0, 0, 250, 70);
    EXPECT_EQ(host.TakeLog(), Log{"CellOut(2, 2)"});

    // Leaving the control within the poll: the next tick reports it, once.
    host.MoveTo(70, 30);
    host.Container().MoveCursorOutside();
    while (host.Container().Tick()) {
    }
    EXPECT_EQ(host.TakeLog(), (Log{"CellOver(0, 0)", "CellOut(0, 0)"}));
    EXPECT_FALSE(t.Timer1->Enabled());
}

// Resting on a cell polls six times, then the timer stops until the next move.
TEST(PointerTest, ThePollStopsOnItsSixthTickWithoutAMove) {
    InputHost host;
    Tabrix& t = host.Control();
    HeaderedGrid(t);
    host.MoveTo(70, 30);
    int ticks = 0;
    while (host.Container().Tick())
        ++ticks;
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(t.Pointer.PollTicks, 6);
    EXPECT_EQ(t.Pointer.HoverRow, 0); // never left, never reported
}

TEST(PointerTest, AClickMovesTheCurrentCellAfterAskingTheHost) {
    InputHost host;
    Tabrix& t = host.Control();
    HeaderedGrid(t);
    host.ClickAt(70, 30);
    EXPECT_EQ(host.TakeLog(),
              (Log{"MouseMove(0, 0, 70, 30)", "CellOver(0, 0)", "MouseDown(1, 0, 70, 30)",
                   "MouseUp(1, 0, 70, 30)", "CellChange(0, 0, False)", "CellClick(0, 0)", "Click()"}));
    EXPECT_EQ(t.CurrentRow, 0);
    EXPECT_EQ(t.CurrentCol, 0);

    // A right-button press selects and clicks nothing.
    host.MoveTo(130, 50);
    host.Container().MouseDown(2, 0, 130, 50);
    host.Container().MouseUp(2, 0, 130, 50);
    host.Watch({"MouseDown", "MouseUp", "CellChange", "CellClick"});
    host.Container().MouseDown(2, 0, 130, 50);
    host.Container().MouseUp(2, 0, 130, 50);
    EXPECT_EQ(host.TakeLog(), (Log{"MouseDown(2, 0, 130, 50)", "MouseUp(2, 0, 130, 50)"}));
    EXPECT_EQ(t.CurrentRow, 0);

    // A release over another cell cancels the click.
    host.Container().MouseDown(1, 0, 130, 50);
    host.MoveTo(190, 50, 1);
    host.Container().MouseUp(1, 0, 190, 50);
    EXPECT_EQ(host.TakeLog(), (Log{"MouseDown(1, 0, 130, 50)", "MouseUp(1, 0, 190, 50)"}));
    EXPECT_EQ(t.CurrentCol, 0);

    // Clicking the current text cell asks to edit it; a double click reports the cell hit.
    t.put_CellMode(0, 0, tbTextBox);
    host.Watch({"BeforeEdit", "CellChange", "CellClick", "CellDblClick", "DblClick"});
    host.ClickAt(70, 30);
    host.Container().DblClick();
    EXPECT_EQ(host.TakeLog(),
              (Log{"BeforeEdit(0, 0)", "CellClick(0, 0)", "CellDblClick(0, 0)", "DblClick()"}));
}

TEST(PointerTest, ACancelledCellChangeKeepsTheCurrentCellButTheCheckBoxToggles) {
    InputHost host(200, 100); // 2 rows and a little more in view
    Tabrix& t = host.Control();
    HeaderedGrid(t);
    t.put_FocusRect(VARIANT_TRUE);
    host.Container().Focus();
    host.ClickAt(70, 30);
    const SnapshotImage before = host.Container().Snapshot();
    t.put_CellMode(2, 1, tbCheckBox);
    host.TakeLog();
    host.On("CellChange", [](std::span<const Variant> args) { args[2].StoreThrough(Variant::Bool(true)); });
    host.Watch({"CellChange", "CellClick", "TextChange"});
    host.ClickAt(130, 75); // the partly visible check box cell (2, 1)
    EXPECT_EQ(host.TakeLog(), (Log{"CellChange(2, 1, False)", "TextChange(2, 1)"}));
    EXPECT_EQ(t.get_Text(2, 1), "True");
    EXPECT_EQ(t.CurrentRow, 0);
    EXPECT_EQ(t.CurrentCol, 0);
    EXPECT_EQ(t.FirstRow, 0); // a click never scrolls
    // The old current cell shows its focus rectangle again.
    const SnapshotImage after = host.Container().Snapshot();
    bool dotted = false;
    for (int x = 60; x < 120; ++x) {
        EXPECT_EQ(after.At(x, 21), before.At(x, 21)) << x;
        dotted = dotted || before.At(x, 21) != White;
    }
    EXPECT_TRUE(dotted);
}

TEST(PointerTest, ACommandButtonLooksPressedUntilThePointerFirstLeavesIt) {
    InputHost host;
    Tabrix& t = host.Control();
    HeaderedGrid(t);
    t.put_CellMode(1, 1, tbCommandButton);
    const auto cell = [&] {
        const SnapshotImage shot = host.Container().Snapshot();
        std::vector<std::uint32_t> pixels;
        for (int y = 42; y < 63; ++y)
            for (int x = 120; x < 180; ++x)
                pixels.push_back(shot.At(x, y));
        return pixels;
    };
    const auto normal = cell();
    host.MoveTo(150, 50);
    host.Container().MouseDown(1, 0, 150, 50);
    EXPECT_NE(cell(), normal);
    host.MoveTo(210, 50, 1);
    EXPECT_EQ(cell(), normal);
    host.MoveTo(150, 50, 1);
    EXPECT_EQ(cell(), normal);
    host.Watch({"CellClick"});
    host.Container().MouseUp(1, 0, 150, 50);
    EXPECT_EQ(host.TakeLog(), Log{"CellClick(1, 1)"});
    EXPECT_EQ(cell(), normal);
}

// Handlers that change the grid under the click leave no stale index behind.
TEST(PointerTest, HandlersThatShrinkTheGridDuringAClickLeaveItConsistent) {
    for (const char* event : {"CellChange", "CellOver", "MouseDown", "BeforeEdit", "CellClick"}) {
        InputHost host;
        Tabrix& t = host.Control();
        HeaderedGrid(t);
        t.put_CellMode(5, 3, tbCheckBox);
        t.put_CellMode(4, 2, tbTextBox);
        host.ClickAt(190, 110); // (4, 2), a text cell, current
        host.On(event, [&](std::span<const Variant>) { t.put_Rows(2); });
        host.ClickAt(250, 130); // (5, 3)
        host.ClickAt(190, 110);
        EXPECT_TRUE(t.CurrentRow == NoCell || t.CurrentRow < t.Rows) << event;
        EXPECT_TRUE(t.Current.FocusRow == NoCell || t.Current.FocusRow < t.Rows) << event;
    }
}

} // namespace
} // namespace tabrix::testing
