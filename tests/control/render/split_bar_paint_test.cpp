// The split bar as the full repaint places it: across the cells at the split boundary, as a
// grip beside the horizontal scroll bar without a split, and cancelled without that bar.
#include "control/render/paint_fixture.h"

#include <gtest/gtest.h>

namespace tabrix {
namespace {

using namespace testing;

// Ten columns of 60 overflow 400 pixels, so the horizontal bar is shown.
Tabrix& Split(HostedControl& host, short splitCols) {
    Tabrix& t = host.Control();
    Shape(t, 3, 10);
    t.ShowSplit = VARIANT_TRUE;
    t.SplitCols = splitCols;
    t.Layout.FrozenColsWidth = static_cast<short>(60 * splitCols);
    t.FirstCol = splitCols;
    Relayout(t);
    return t;
}

TEST(SplitBarPaintTest, BarStandsAtTheBoundaryAndDrawsItsThreeLines) {
    HostedControl host;
    Tabrix& t = Split(host, 2);
    EXPECT_EQ(t.SplitCols, 2);
    EXPECT_TRUE(t.picSplitCol->Visible());
    EXPECT_EQ(t.picSplitCol->Left(), 117); // 3 pixels left of column 1's right edge
    EXPECT_EQ(t.picSplitCol->Top(), 0);
    EXPECT_EQ(t.picSplitCol->Height(), 63); // the three rows painted, within the view
    const HDC dc = t.picSplitCol->hDC();
    EXPECT_EQ(GetPixel(dc, 4, 10), Black);
    EXPECT_EQ(GetPixel(dc, 3, 10), ButtonShadow);
    EXPECT_EQ(GetPixel(dc, 1, 10), White);
    EXPECT_EQ(t.scrH->Left(), 0);
}

TEST(SplitBarPaintTest, WithoutASplitTheBarIsAGripBesideTheScrollBar) {
    HostedControl host;
    Tabrix& t = Split(host, 0);
    const int grip = t.picSplitCol->Width();
    EXPECT_TRUE(t.picSplitCol->Visible());
    EXPECT_EQ(t.picSplitCol->Left(), 0);
    EXPECT_EQ(t.picSplitCol->Top(), t.scrH->Top());
    EXPECT_EQ(t.picSplitCol->Height(), t.scrH->Height());
    EXPECT_EQ(t.scrH->Left(), grip);
    EXPECT_EQ(t.scrH->Width(), t.Layout.ViewWidth - grip);
    const HDC dc = t.picSplitCol->hDC();
    EXPECT_EQ(GetPixel(dc, 4, 5), Black);
    EXPECT_EQ(GetPixel(dc, 3, 5), ButtonShadow);
    EXPECT_EQ(GetPixel(dc, 1, 5), White);
}

TEST(SplitBarPaintTest, ASplitNeedsTheHorizontalBarAndShowSplit) {
    {
        HostedControl host;
        Tabrix& t = Split(host, 2);
        // Everything fits: no horizontal bar, so no split and no bar.
        for (short c = 0; c < 10; ++c)
            t.ColAt(c).ColWidth = 20;
        Relayout(t);
        EXPECT_EQ(t.SplitCols, 0);
        EXPECT_EQ(t.FirstCol, 0);
        EXPECT_EQ(t.Layout.FrozenColsWidth, 0);
        EXPECT_FALSE(t.picSplitCol->Visible());
    }
    {
        HostedControl host;
        Tabrix& t = Split(host, 2);
        t.ShowSplit = VARIANT_FALSE;
        t.picSplitCol->SetVisible(false);
        t.RedrawGrid();
        EXPECT_EQ(t.SplitCols, 0);
        EXPECT_FALSE(t.picSplitCol->Visible());
    }
}

} // namespace
} // namespace tabrix
