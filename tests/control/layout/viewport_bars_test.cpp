// The layout update: when each scroll bar is needed, the view left beside them, the bars'
// ranges, the corner square, the clamps of the first row and column, the control's resize, and
// the FirstRow / FirstCol / LastRow / LastCol members.
#include "control/render/paint_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace tabrix {
namespace {

using namespace testing;

// Rows and columns of the given sizes in a 400 x 300 control.
void Sized(Tabrix& t, const std::vector<short>& heights, const std::vector<short>& widths) {
    t.Rows = static_cast<short>(heights.size());
    t.Cols = static_cast<short>(widths.size());
    t.ResetGridStorage();
    for (short r = 0; r < t.Rows; ++r)
        t.RowAt(r).RowHeight = heights[static_cast<std::size_t>(r)];
    for (short c = 0; c < t.Cols; ++c)
        t.ColAt(c).ColWidth = widths[static_cast<std::size_t>(c)];
    t.UpdateLayout();
}

TEST(ViewportBarsTest, EachBarShowsExactlyWhenItsSizesPassTheView) {
    struct Case {
        const char* name;
        std::vector<short> heights, widths;
        bool vertical, horizontal;
        short viewWidth, viewHeight;
    };
    const std::vector<short> fits(10, 30); // 300: exactly the client height
    std::vector<short> tall = fits;
    tall.back() = 31;                                  // one pixel more
    const std::vector<short> wide{100, 100, 100, 100}; // 400: exactly the client width
    const std::vector<short> wider{100, 100, 100, 101};
    const Case cases[] = {
        {"both fit exactly", fits, wide, false, false, 400, 300},
        {"one pixel too tall", tall, {60}, true, false, 383, 300},
        {"fits only without the vertical bar", tall, wide, true, true, 383, 283},
        {"one pixel too wide", fits, wider, true, true, 383,
         283}, // the horizontal bar takes the room of the last row
        {"short and narrow", {21}, {60}, false, false, 400, 300},
    };
    for (const Case& k : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        Sized(t, k.heights, k.widths);
        EXPECT_EQ(t.scrV->Visible(), k.vertical) << k.name;
        EXPECT_EQ(t.scrH->Visible(), k.horizontal) << k.name;
        EXPECT_EQ(t.Layout.VertBarWidth, k.vertical ? 17 : 0) << k.name;
        EXPECT_EQ(t.Layout.HorzBarHeight, k.horizontal ? 17 : 0) << k.name;
        EXPECT_EQ(t.Layout.ViewWidth, k.viewWidth) << k.name;
        EXPECT_EQ(t.Layout.ViewHeight, k.viewHeight) << k.name;
        if (k.vertical) {
            EXPECT_EQ(t.scrV->Left(), k.viewWidth) << k.name;
            EXPECT_EQ(t.scrV->Height(), k.viewHeight) << k.name;
        }
        if (k.vertical && k.horizontal) {
            EXPECT_EQ(t.CPivot->Left(), 383) << k.name;
            EXPECT_EQ(t.CPivot->Top(), 283) << k.name;
            EXPECT_EQ(t.CPivot->Width(), 17) << k.name;
        } else {
            EXPECT_EQ(t.CPivot->Left(), -1) << k.name;
            EXPECT_EQ(t.CPivot->Height(), 0) << k.name;
        }
    }
}

TEST(ViewportBarsTest, RangesSkipEmptyEndsAndTheFirstRowAndColumnStayInside) {
    HostedControl host;
    Tabrix& t = host.Control();
    std::vector<short> heights(100, 21);
    heights[0] = heights[98] = heights[99] = 0;
    std::vector<short> widths(10, 60);
    widths[9] = 0;
    Sized(t, heights, widths);
    t.FirstRow = 120;
    t.FirstCol = 50;
    t.UpdateLayout();
    EXPECT_EQ(t.scrV->Min(), 1);
    EXPECT_EQ(t.scrV->Max(), 97);
    EXPECT_EQ(t.scrH->Max(), 8);
    EXPECT_EQ(t.FirstRow, 97);
    EXPECT_EQ(t.FirstCol, 8);
    EXPECT_EQ(t.scrV->Value(), 97);
    t.FirstRow = 0;
    t.UpdateLayout();
    EXPECT_EQ(t.FirstRow, 1);

    // The end of the range shows the last non-empty row alone at the top.
    host.Container().Scroll(*t.scrV, ScrollAction::To, 97);
    EXPECT_EQ(t.FirstRow, 97);
    const SnapshotImage shot = host.Container().Snapshot();
    EXPECT_EQ(shot.At(10, 10), White);
    EXPECT_NE(shot.At(10, 30), White);

    // Everything fits again: both bars go and the view returns to the start.
    Sized(t, {21, 21}, {60, 60});
    EXPECT_EQ(t.FirstRow, 0);
    EXPECT_EQ(t.FirstCol, 0);
    EXPECT_FALSE(t.scrV->Visible());
}

TEST(ViewportBarsTest, ResizeLaysOutAndRepaintsOnce) {
    HostedControl host;
    Tabrix& t = host.Control();
    HeadlessContainer& c = host.Container();
    Sized(t, std::vector<short>(10, 21), {60});
    EXPECT_FALSE(t.scrV->Visible());
    t.fraEdit->SetVisible(true);
    t.Current.FocusRow = t.Current.FocusCol = 0;
    c.TakeRefreshCount();
    c.TakeEvents();
    c.Resize(400, 100);
    EXPECT_TRUE(t.scrV->Visible());
    EXPECT_EQ(t.Layout.ViewHeight, 100);
    EXPECT_EQ(c.TakeRefreshCount(), 1);
    EXPECT_FALSE(t.fraEdit->Visible());
    const std::vector<RaisedEvent> events = c.TakeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().Id, TabrixEventId::AfterEdit);
}

TEST(ViewportBarsTest, FirstAndLastPutsClampAndWalkBack) {
    HostedControl host(400, 100);
    Tabrix& t = host.Control();
    HeadlessContainer& c = host.Container();
    Sized(t, std::vector<short>(20, 21), {60});
    ASSERT_EQ(t.Layout.ViewHeight, 100);

    // Rows 7 to 10 take 84 pixels; row 6 would make 105.
    c.TakeNotified();
    t.put_LastRow(10);
    EXPECT_EQ(t.FirstRow, 7);
    EXPECT_EQ(t.LastRow, 10);
    EXPECT_EQ(c.TakeNotified(), std::vector<std::string>{"LastRow"});
    t.put_LastRow(50);
    EXPECT_EQ(t.LastRow, 19);
    EXPECT_EQ(t.FirstRow, 16);

    t.put_FirstRow(50);
    EXPECT_EQ(t.FirstRow, 19);
    EXPECT_EQ(t.scrV->Value(), 19);
    t.put_FirstRow(-4);
    EXPECT_EQ(t.FirstRow, 0);

    // A first row taller than the view: it stays the last row too.
    t.RowAt(0).RowHeight = 150;
    Relayout(t);
    EXPECT_EQ(t.LastRow, 0);
}

TEST(ViewportBarsTest, FirstColStaysRightOfTheSplitColumns) {
    HostedControl host;
    Tabrix& t = host.Control();
    Sized(t, {21}, std::vector<short>(10, 60));
    t.ShowSplit = VARIANT_TRUE;
    t.SplitCols = 2;
    t.Layout.FrozenColsWidth = 120;
    t.FirstCol = 5;
    Relayout(t);
    t.put_FirstCol(1);
    EXPECT_EQ(t.FirstCol, 2);
    EXPECT_EQ(t.SplitCols, 2);
    t.put_FirstCol(40);
    EXPECT_EQ(t.FirstCol, 9);

    // 120 frozen, then columns 5 .. 8 whole in 400 pixels: LastCol walks back to 5.
    t.put_LastCol(8);
    EXPECT_EQ(t.FirstCol, 5);
    EXPECT_EQ(t.LastCol, 8);
}

} // namespace
} // namespace tabrix
