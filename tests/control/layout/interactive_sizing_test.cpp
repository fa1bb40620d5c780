// Sizing rows and columns with the mouse through the container's pointer: the sizing pointer
// over the borders that may be dragged, the ghost line and its limits, the size stored on the
// release with one ResizeCol or ResizeRow, SizingRows, the resize flags, and hosts that change
// the grid in the middle of a sizing.
#include "control/input/input_fixture.h"

#include <functional>

namespace tabrix::testing {
namespace {

// The headered grid with every row and column resizable: column c spans x = 60 (c + 1) ..
// 60 (c + 2), row r y = 21 (r + 1) .. 21 (r + 2). In a 300-pixel-wide control the columns
// overflow, so the horizontal bar is shown.
void Grid(Tabrix& t) {
    HeaderedGrid(t);
    t.put_ResizeMode(tbBoth);
}

// A press, moves and a release with the left button, as a user drags.
void Drag(InputHost& host, float x0, float y0, float x1, float y1) {
    host.MoveTo(x0, y0);
    host.Container().MouseDown(1, 0, x0, y0);
    host.MoveTo((x0 + x1) / 2, (y0 + y1) / 2, 1);
    host.MoveTo(x1, y1, 1);
    host.Container().MouseUp(1, 0, x1, y1);
}

TEST(InteractiveSizingTest, TheSizingPointerShowsOnlyOnResizableBordersInTheHeaderBands) {
    struct Case {
        const char* what;
        std::function<void(Tabrix&)> setup;
        float x, y;
        const char* pointer;
    };
    const auto none = [](Tabrix&) {};
    const Case cases[] = {
        {"column 0's last pixels in the header row", none, 118, 10, "colsize"},
        {"column 1's first pixels report column 0's border", none, 124, 10, "colsize"},
        {"the band ends with the header row", none, 118, 21, "colsize"},
        {"below the header row", none, 118, 22, "default"},
        {"the header column's border", none, 58, 10, "default"},
        {"exactly on the last column's right edge", [](Tabrix& t) { t.put_FirstCol(2); }, 240, 10, "colsize"},
        {"row 0's bottom in the header column", none, 30, 40, "rowsize"},
        {"the header row's bottom", none, 30, 19, "default"},
        {"right of the header column", none, 70, 40, "default"},
        {"a column not resizable", [](Tabrix& t) { t.put_ColResize(0, VARIANT_FALSE); }, 118, 10, "default"},
        {"a row not resizable", [](Tabrix& t) { t.put_RowResize(0, VARIANT_FALSE); }, 30, 40, "default"},
        {"without header rows only the top pixel row", [](Tabrix& t) { t.put_FixedRows(Variant::I2(0)); },
         118, 0, "colsize"},
        {"without header rows, one pixel lower", [](Tabrix& t) { t.put_FixedRows(Variant::I2(0)); }, 118, 1,
         "default"},
        {"inside a merged header block", [](Tabrix& t) { Merge(t, -1, 1, 1, 2); }, 178, 10, "default"},
        {"at the end of a merged header block", [](Tabrix& t) { Merge(t, -1, 1, 1, 2); }, 238, 10, "colsize"},
        {"a split column",
         [](Tabrix& t) {
             t.put_ShowSplit(VARIANT_TRUE);
             t.put_SplitCols(1);
         },
         118, 10, "default"},
        {"a scrolled-out column of non-zero width", [](Tabrix& t) { t.put_FirstCol(1); }, 62, 10, "default"},
        {"a scrolled-out column of width 0",
         [](Tabrix& t) {
             t.ColRecords[0].ColWidth = 0;
             t.put_FirstCol(1);
         },
         62, 10, "colsize"},
    };
    for (const Case& c : cases) {
        InputHost host(300, 250);
        Tabrix& t = host.Control();
        Grid(t);
        c.setup(t);
        // The merged-block test asks the row of the previous move, as a user's pointer comes.
        host.MoveTo(c.x, c.y);
        host.MoveTo(c.x, c.y);
        EXPECT_EQ(PointerShown(t), c.pointer) << c.what;
        // A held button shows no sizing pointer before a sizing starts.
        host.MoveTo(c.x, c.y, 1);
        EXPECT_EQ(PointerShown(t), "default") << c.what;
    }
}

TEST(InteractiveSizingTest, AColumnDragShowsTheGhostLineAndEndsInOneResizeCol) {
    InputHost host(300, 250);
    Tabrix& t = host.Control();
    Grid(t);
    host.MoveTo(118, 10);
    host.Watch({});
    host.Container().TakeNotified();
    host.Container().MouseDown(1, 0, 119, 10);
    // The sizing takes the pointer: the hovered cell is left and the poll pauses.
    EXPECT_EQ(host.TakeLog(), Log{"CellOut(-1, 0)"});
    EXPECT_FALSE(t.Timer1->Enabled());
    EXPECT_TRUE(t.picSizerV->Visible());
    EXPECT_EQ(t.picSizerV->Left(), 119);
    EXPECT_EQ(t.picSizerV->Height(), t.Layout.ViewHeight);

    host.MoveTo(150, 50, 1);
    EXPECT_EQ(t.picSizerV->Left(), 150);
    EXPECT_EQ(PointerShown(t), "colsize");
    // The line shows the inverted colours beneath it: black over the white cell of row 0.
    EXPECT_EQ(GetPixel(t.picSizerV->hDC(), 0, 30), Black);
    EXPECT_EQ(GetPixel(t.picSizerV->hDC(), 1, 30), Black);
    EXPECT_EQ(GetPixel(t.picSizerV->hDC(), 0, 10), 0x0F0F0F); // the header's button face
    host.TakeLog();

    host.Container().MouseUp(1, 0, 150, 50);
    EXPECT_EQ(host.TakeLog(), (Log{"MouseUp(1, 0, 150, 50)", "ResizeCol(0)"}));
    EXPECT_EQ(t.get_ColWidth(0), 90);
    EXPECT_FALSE(t.picSizerV->Visible());
    EXPECT_FALSE(t.Sizing.ColSizing);
    EXPECT_EQ(PointerShown(t), "default");
    EXPECT_EQ(t.Pointer.HoverRow, NoCell);
    // Stored directly, like a layout's own change: no property-changed notification.
    EXPECT_TRUE(host.Container().TakeNotified().empty());
}

TEST(InteractiveSizingTest, TheGhostLineStopsAtTheNearEdgeAndAtTheView) {
    struct Case {
        const char* what;
        float x0, y0, x1, y1;
        std::function<short(Tabrix&)> size;
        int expected;
    };
    const auto col0 = [](Tabrix& t) { return t.ColRecords[0].ColWidth; };
    const auto row0 = [](Tabrix& t) { return t.RowRecords[0].RowHeight; };
    const Case cases[] = {
        {"a press and release without a move sizes to the press", 122, 10, 122, 10, col0, 62},
        {"past the column's left edge gives width 0", 118, 10, 20, 10, col0, 0},
        {"past the control's left edge", 118, 10, -500, 10, col0, 0},
        {"past the view's right edge", 118, 10, 2000, 10, col0, 300 - 60},
        {"a release outside the control", 118, 10, 160, -80, col0, 100},
        {"past the row's top edge gives height 0", 30, 40, 30, 5, row0, 0},
        {"past the view's bottom", 30, 40, 30, 900, row0, 250 - 17 - 21},
    };
    for (const Case& c : cases) {
        InputHost host(300, 250);
        Tabrix& t = host.Control();
        Grid(t);
        Drag(host, c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(c.size(t), c.expected) << c.what;
        EXPECT_FALSE(t.picSizerV->Visible() || t.picSizerH->Visible()) << c.what;
    }
    // Width 0 by the mouse leaves the column resizable, so it is not hidden.
    InputHost host(300, 250);
    Tabrix& t = host.Control();
    Grid(t);
    Drag(host, 118, 10, 20, 10);
    EXPECT_EQ(t.get_ColResize(0), VARIANT_TRUE);
}

TEST(InteractiveSizingTest, AZeroWidthColumnLeftOfTheViewIsGrabbedAndBecomesTheFirst) {
    InputHost host(300, 250);
    Tabrix& t = host.Control();
    Grid(t);
    t.ColRecords[0].ColWidth = 0;
    t.put_FirstCol(1);
    Drag(host, 62, 10, 100, 10);
    EXPECT_EQ(t.get_ColWidth(0), 40); // from the first scrolling column's left edge, 60
    EXPECT_EQ(t.FirstCol, 0);
}

TEST(InteractiveSizingTest, SizingRowsSizesEveryResizableScrollingRowAndTheDefault) {
    InputHost host(300, 250);
    Tabrix& t = host.Control();
    Grid(t);
    t.put_SizingRows(VARIANT_TRUE);
    t.put_RowResize(5, VARIANT_FALSE);
    host.Call("HideRow", DISPATCH_METHOD, {Variant::Array(SafeArray(0, {Variant::I2(3)}))});
    host.Watch({"ResizeRow"});
    Drag(host, 30, 41, 30, 51); // row 0 from its top at 21 to 51
    EXPECT_EQ(host.TakeLog(), Log{"ResizeRow(0)"});
    EXPECT_EQ(t.DefaultHeight, 30);
    for (int r : {0, 1, 2, 4, 6, 7})
        EXPECT_EQ(t.get_RowHeight(static_cast<short>(r)), 30) << r;
    EXPECT_EQ(t.get_RowHeight(3), 0); // hidden, its saved height kept
    EXPECT_EQ(t.RowRecords[3].SavedHeight, 21);
    EXPECT_EQ(t.get_RowHeight(5), 21); // not resizable
    EXPECT_EQ(t.get_RowHeight(-1), 21);
}

TEST(InteractiveSizingTest, ResizeModeSetsTheFlagsOfShownScrollingRowsAndColumns) {
    InputHost host(300, 250);
    Tabrix& t = host.Control();
    Grid(t);
    t.put_ResizeMode(tbNone);
    const Variant hidden = Variant::Array(SafeArray(0, {Variant::I2(2)}));
    host.Call("HideCol", DISPATCH_METHOD, {hidden});
    t.RowRecords[-1].RowResize = VARIANT_TRUE; // header flags are left alone
    host.Container().TakeNotified();

    t.put_ResizeMode(tbColumn);
    EXPECT_EQ(host.Container().TakeNotified(), std::vector<std::string>{"ResizeMode"});
    EXPECT_EQ(t.get_ColResize(1), VARIANT_TRUE);
    EXPECT_EQ(t.get_ColResize(2), VARIANT_FALSE); // still hidden
    EXPECT_EQ(t.get_RowResize(0), VARIANT_FALSE);
    EXPECT_EQ(t.RowRecords[-1].RowResize, VARIANT_TRUE);
    EXPECT_EQ(t.ColRecords[-1].ColResize, VARIANT_FALSE);
    // Negative indices read false and are not set.
    t.put_RowResize(-1, VARIANT_FALSE);
    EXPECT_EQ(t.get_RowResize(-1), VARIANT_FALSE);
    EXPECT_EQ(t.RowRecords[-1].RowResize, VARIANT_TRUE);
    // Rows shown and created later take the new defaults.
    t.put_Rows(9);
    EXPECT_EQ(t.get_RowResize(8), VARIANT_FALSE);
    EXPECT_EQ(t.get_ColResize(4), VARIANT_TRUE);
    host.Call("ShowCol", DISPATCH_METHOD, {hidden});
    EXPECT_EQ(t.get_ColResize(2), VARIANT_TRUE);

    // Late-bound, as hosts set them.
    host.Container().TakeNotified();
    host.Put("ColResize", {Variant::I2(1), Variant::Bool(false)});
    EXPECT_FALSE(host.Get("ColResize", {Variant::I2(1)}).ToBool());
    EXPECT_EQ(host.Container().TakeNotified(), std::vector<std::string>{"ColResize"});
    host.Put("SizingRows", {Variant::Bool(true)});
    EXPECT_TRUE(host.Get("SizingRows").ToBool());
    EXPECT_EQ(host.Get("ResizeMode").ToI4(), tbColumn);
}

TEST(InteractiveSizingTest, AnOpenEditorIsClosedWithAfterEditBeforeTheResizeEvent) {
    InputHost host(300, 250);
    Tabrix& t = host.Control();
    Grid(t);
    t.put_CurrentRow(2);
    t.put_CurrentCol(1);
    t.fraEdit->SetVisible(true); // as an open editor leaves it
    host.Watch({"AfterEdit", "ResizeCol", "ResizeRow"});
    Drag(host, 118, 10, 140, 10);
    EXPECT_EQ(host.TakeLog(), (Log{"AfterEdit(2, 1)", "ResizeCol(0)"}));
    EXPECT_FALSE(t.fraEdit->Visible());
    Drag(host, 30, 41, 30, 60);
    EXPECT_EQ(host.TakeLog(), Log{"ResizeRow(0)"});
}

// Whatever a host does in the middle of a sizing, nothing outside the grid is read and no ghost
// line stays on the screen.
TEST(InteractiveSizingTest, HostsThatChangeTheGridDuringASizingLeaveNoGhostLine) {
    struct Case {
        const char* event;
        std::function<void(InputHost&, Tabrix&)> handler;
        float x0, y0;
    };
    const Case cases[] = {
        {"CellOut", [](InputHost&, Tabrix& t) { t.put_Cols(0); }, 238, 10},
        {"CellOut", [](InputHost&, Tabrix& t) { t.put_Rows(1); }, 30, 166},
        {"MouseMove", [](InputHost&, Tabrix& t) { t.put_Cols(1); }, 178, 10},
        {"MouseUp", [](InputHost&, Tabrix& t) { t.put_Rows(0); }, 30, 166},
        // Input that arrives during the host's handler finds the sizing over.
        {"ResizeCol", [](InputHost& h, Tabrix&) { h.MoveTo(200, 10, 1); }, 178, 10},
        {"ResizeRow", [](InputHost& h, Tabrix&) { h.MoveTo(30, 100, 1); }, 30, 40},
    };
    for (const Case& c : cases) {
        InputHost host(300, 250);
        Tabrix& t = host.Control();
        Grid(t);
        t.put_FirstCol(2); // columns 2 to 4 in view, the last one's border at 240
        host.On(c.event, [&](std::span<const Variant>) { c.handler(host, t); });
        Drag(host, c.x0, c.y0, c.x0 + 15, c.y0 + 15);
        EXPECT_FALSE(t.picSizerV->Visible() || t.picSizerH->Visible()) << c.event;
        EXPECT_FALSE(t.Sizing.ColSizing || t.Sizing.RowSizing) << c.event;
        host.MoveTo(5, 5);
        EXPECT_EQ(PointerShown(t), "default") << c.event;
    }
}

TEST(InteractiveSizingTest, OnlyThePressOfTheLeftButtonAloneStartsASizing) {
    for (short button : {short{2}, short{3}, short{4}}) {
        InputHost host(300, 250);
        Tabrix& t = host.Control();
        Grid(t);
        host.MoveTo(118, 10);
        host.Container().MouseDown(button, 0, 118, 10);
        host.MoveTo(150, 10, button);
        host.Container().MouseUp(button, 0, 150, 10);
        EXPECT_FALSE(t.picSizerV->Visible()) << button;
        EXPECT_EQ(t.get_ColWidth(0), 60) << button;
    }
    // A right-button release does not end a sizing; another release does.
    InputHost host(300, 250);
    Tabrix& t = host.Control();
    Grid(t);
    host.MoveTo(118, 10);
    host.Container().MouseDown(1, 0, 118, 10);
    host.MoveTo(150, 10, 1);
    host.Container().MouseUp(2, 0, 150, 10);
    EXPECT_TRUE(t.picSizerV->Visible());
    host.Container().MouseUp(1, 0, 150, 10);
    EXPECT_EQ(t.get_ColWidth(0), 90);
}

} // namespace
} // namespace tabrix::testing
