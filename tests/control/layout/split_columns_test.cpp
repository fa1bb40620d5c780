// The split through the host's SplitCols and the user's drag of the split bar: which values and
// drops are taken, FirstCol kept at or beyond the split, the ghost line, AfterEdit when an editor
// was open, and a boundary through a merged block.
#include "control/input/input_fixture.h"

namespace tabrix::testing {
namespace {

// A header row and a header column 60 wide, 5 rows and 12 columns of 30: column c spans
// x = 60 + 30 c .. 90 + 30 c. The columns overflow 400 pixels, so the horizontal bar is shown.
void Grid(Tabrix& t, short split = 0, short firstCol = 0) {
    t.put_Rows(5);
    t.put_Cols(12);
    t.put_FixedRows(Variant::I2(1));
    t.put_FixedCols(1);
    for (short c = 0; c < 12; ++c)
        t.put_ColWidth(c, 30);
    t.put_ShowSplit(VARIANT_TRUE);
    t.put_SplitCols(split);
    t.put_FirstCol(firstCol);
}

// The user drags the bar from one point of the control to another, halfway down the bar.
void DragBar(InputHost& host, float from, float to, short button = 1) {
    IPictureBox& bar = *host.Control().picSplitCol;
    const float y = static_cast<float>(bar.Top() + bar.Height() / 2);
    host.Container().ChildPointer(bar, PointerEvent::Down, button, 0, from, y);
    host.Container().ChildPointer(bar, PointerEvent::Move, button, 0, (from + to) / 2, y);
    host.Container().ChildPointer(bar, PointerEvent::Move, button, 0, to, y);
    host.Container().ChildPointer(bar, PointerEvent::Up, button, 0, to, y);
}

TEST(SplitColumnsTest, SplitColsPutKeepsTheSplitInsideTheGridAndTheView) {
    struct Case {
        const char* what;
        bool showSplit;
        short value;
        short split;
    };
    const Case cases[] = {
        {"without ShowSplit", false, 3, 0},
        {"a split", true, 3, 3},
        {"two scrolling columns left", true, 10, 10},
        {"one scrolling column left", true, 11, 0},
        {"beyond Cols", true, 12, 0},
        {"negative", true, -1, 0},
    };
    for (const Case& c : cases) {
        InputHost host;
        Tabrix& t = host.Control();
        Grid(t);
        t.put_ShowSplit(ToVariantBool(c.showSplit));
        host.Container().TakeNotified();
        host.Watch({"SplitCols", "AfterEdit"});
        t.put_SplitCols(c.value);
        EXPECT_EQ(t.get_SplitCols(), c.split) << c.what;
        EXPECT_EQ(t.FirstCol, c.split) << c.what;
        EXPECT_EQ(host.Container().TakeNotified().size(), c.split ? 1u : 0u) << c.what;
        EXPECT_EQ(host.TakeLog(), Log{}) << c.what; // the event is the drop's alone
    }

    // FirstCol never goes below the split, put or scrolled.
    InputHost host;
    Tabrix& t = host.Control();
    Grid(t, 3, 6);
    t.put_FirstCol(1);
    EXPECT_EQ(t.FirstCol, 3);
    host.Container().Scroll(*t.scrH, ScrollAction::LineUp, 0);
    EXPECT_EQ(t.FirstCol, 3);
    EXPECT_EQ(t.Layout.FrozenColsWidth, 60 + 3 * 30);

    // Once every column fits, the next repaint cancels the split.
    for (short c = 0; c < 12; ++c)
        t.put_ColWidth(c, 20);
    EXPECT_EQ(t.get_SplitCols(), 0);
    EXPECT_FALSE(t.picSplitCol->Visible());
    t.put_SplitCols(3);
    EXPECT_EQ(t.get_SplitCols(), 0);
}

TEST(SplitColumnsTest, ShowSplitShowsTheGripAndStartsWithoutASplit) {
    InputHost host;
    Tabrix& t = host.Control();
    Grid(t, 4, 4);
    host.Container().TakeNotified();
    host.Put("ShowSplit", {Variant::Bool(false)});
    EXPECT_FALSE(t.picSplitCol->Visible());
    EXPECT_EQ(t.get_SplitCols(), 0);
    EXPECT_EQ(t.Layout.FrozenColsWidth, 60);
    host.Put("ShowSplit", {Variant::Bool(true)});
    EXPECT_EQ(host.Container().TakeNotified(), (std::vector<std::string>{"ShowSplit", "ShowSplit"}));
    EXPECT_TRUE(host.Get("ShowSplit").ToBool());
    EXPECT_EQ(host.Get("SplitCols").ToI4(), 0);
    EXPECT_TRUE(t.picSplitCol->Visible());
    EXPECT_EQ(t.picSplitCol->Left(), 0);
    EXPECT_EQ(t.picSplitCol->Top(), t.scrH->Top());
    EXPECT_EQ(t.scrH->Left(), t.picSplitCol->Width());
}

TEST(SplitColumnsTest, ADropSplitsAtTheColumnUnderThePointer) {
    struct Case {
        const char* what;
        short split, firstCol;
        float from, to;
        short endSplit, endFirst;
        Log events;
    };
    const float grip = 2;
    const float bar3 = 149; // the bar of a split of 3 stands at 147 .. 151
    const Case cases[] = {
        {"between two boundaries", 0, 0, grip, 80, 1, 1, {"SplitCols(1)"}},
        {"after scrolled-out columns, which freeze too", 0, 5, grip, 105, 7, 7, {"SplitCols(7)"}},
        {"back where it stood", 3, 3, bar3, 140, 3, 3, {"SplitCols(3)"}},
        {"on the header column", 3, 3, bar3, 30, 0, 0, {"SplitCols(0)"}},
        {"left of the control", 3, 3, bar3, -40, 0, 0, {"SplitCols(0)"}},
        {"right of the painted cells", 3, 5, bar3, 405, 3, 5, {}},
        {"on one of the two last columns", 0, 10, grip, 75, 0, 10, {}},
    };
    for (const Case& c : cases) {
        InputHost host;
        Tabrix& t = host.Control();
        Grid(t, c.split, c.firstCol);
        host.Watch({"SplitCols", "AfterEdit"});
        DragBar(host, c.from, c.to);
        EXPECT_EQ(t.get_SplitCols(), c.endSplit) << c.what;
        EXPECT_EQ(t.FirstCol, c.endFirst) << c.what;
        EXPECT_EQ(host.TakeLog(), c.events) << c.what;
        EXPECT_FALSE(t.picSplitMove->Visible()) << c.what;
    }

    // Frozen columns too wide for the view: the repaint cancels the split, and the host hears so.
    {
        InputHost host;
        Tabrix& t = host.Control();
        Grid(t, 0, 5);
        for (short c = 0; c < 12; ++c)
            t.put_ColWidth(c, 80);
        host.Watch({"SplitCols"});
        DragBar(host, grip, 180); // column 6
        EXPECT_EQ(t.get_SplitCols(), 0);
        EXPECT_EQ(host.TakeLog(), Log{"SplitCols(0)"});
    }

    // The right button neither starts nor ends a drag.
    InputHost host;
    Tabrix& t = host.Control();
    Grid(t);
    host.Watch({"SplitCols"});
    DragBar(host, grip, 80, 2);
    EXPECT_EQ(t.get_SplitCols(), 0);
    EXPECT_FALSE(t.picSplitMove->Visible());
    EXPECT_EQ(host.TakeLog(), Log{});
}

TEST(SplitColumnsTest, TheGhostLineFollowsInWholePixelsUpToThePaintedCells) {
    InputHost host;
    Tabrix& t = host.Control();
    Grid(t);
    IPictureBox& bar = *t.picSplitCol;
    HeadlessContainer& c = host.Container();
    const float y = static_cast<float>(bar.Top() + 2);
    c.ChildPointer(bar, PointerEvent::Down, 1, 0, 2, y);
    EXPECT_TRUE(t.picSplitMove->Visible());
    EXPECT_EQ(t.picSplitMove->Left(), 2);
    EXPECT_EQ(t.picSplitMove->Width(), 2);
    EXPECT_EQ(t.picSplitMove->Height(), t.Layout.ViewHeight);

    // 10.9 pixels are 163.5 twips, rounded to 164 and divided by 15 with the remainder dropped.
    c.ChildPointer(bar, PointerEvent::Move, 0, 0, 10.9f, y);
    EXPECT_EQ(t.picSplitMove->Left(), 10);
    c.ChildPointer(bar, PointerEvent::Move, 0, 0, 100, y);
    EXPECT_EQ(t.picSplitMove->Left(), 100);
    // The inverted colours of the grid beneath: a white cell, the header's button face.
    EXPECT_EQ(GetPixel(t.picSplitMove->hDC(), 1, 30), Black);
    EXPECT_EQ(GetPixel(t.picSplitMove->hDC(), 0, 10), 0x0F0F0F);
    c.ChildPointer(bar, PointerEvent::Move, 0, 0, 5000, y);
    EXPECT_EQ(t.picSplitMove->Left(), t.Paint.PaintedRight);

    c.ChildPointer(bar, PointerEvent::Up, 1, 0, 100, y);
    c.ChildPointer(bar, PointerEvent::Move, 0, 0, 120, y);
    EXPECT_FALSE(t.picSplitMove->Visible());
}

TEST(SplitColumnsTest, ADropClosesAnOpenEditorWithAfterEditAndAPutWithoutIt) {
    InputHost host;
    Tabrix& t = host.Control();
    Grid(t);
    t.put_CurrentRow(1);
    t.put_CurrentCol(2);
    host.Watch({"SplitCols", "AfterEdit"});
    t.fraEdit->SetVisible(true); // as an open editor leaves it
    DragBar(host, 2, 80);
    EXPECT_EQ(host.TakeLog(), (Log{"AfterEdit(1, 2)", "SplitCols(1)"}));
    EXPECT_FALSE(t.fraEdit->Visible());

    t.fraEdit->SetVisible(true);
    EXPECT_EQ(host.Object().put_SplitCols(3), S_OK); // early-bound
    EXPECT_EQ(host.TakeLog(), Log{});
    EXPECT_FALSE(t.fraEdit->Visible());
}

// A boundary may cut a merged block: the block is painted whole from its parent, and a column
// scrolled in beside the split paints over the part that reaches past the boundary.
TEST(SplitColumnsTest, ABoundaryThroughAMergedBlockPaintsEachColumnOnce) {
    InputHost host;
    Tabrix& t = host.Control();
    Grid(t);
    Merge(t, 0, 1, 1, 3); // row 0, columns 1 to 3
    t.put_CellBackColor(0, 1, 0x00FF00);
    t.put_CellBackColor(0, 4, 0x0000FF);
    t.put_SplitCols(2);
    const HDC surface = host.Container().hDC();
    const int y = 30;
    EXPECT_EQ(GetPixel(surface, 105, y), Green); // column 1, split
    EXPECT_EQ(GetPixel(surface, 135, y), Green); // columns 2 and 3 scroll, covered
    EXPECT_EQ(GetPixel(surface, 165, y), Green);
    EXPECT_EQ(GetPixel(surface, 195, y), Red); // column 4

    t.put_FirstCol(4);
    EXPECT_EQ(GetPixel(surface, 105, y), Green);
    EXPECT_EQ(GetPixel(surface, 135, y), Red);   // column 4 beside the split
    EXPECT_EQ(GetPixel(surface, 165, y), White); // column 5
}

} // namespace
} // namespace tabrix::testing
