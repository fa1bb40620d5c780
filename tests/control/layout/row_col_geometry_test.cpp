// Row heights, column widths and the sums of the header and split zones, the default sizes,
// the grid-line width, the visibility tests and the height applied by row sizing.
#include "control/control_fixture.h"

#include <gtest/gtest.h>

namespace tabrix {
namespace {

using testing::ErrorOf;
using testing::HostedControl;

// Two header rows and columns over 4 rows and 10 columns, two split columns. The grid is wider
// than the view, so the repaints keep the split.
void ZonedGrid(Tabrix& t) {
    t.put_Rows(4);
    t.put_Cols(10);
    t.ShowSplit = VARIANT_TRUE;
    t.put_FixedRows(Variant::I2(2));
    t.put_FixedCols(2);
    t.SplitCols = 2;
    t.ComputeFrozenWidths();
}

TEST(RowColGeometryTest, SizesFeedOnlyTheSumsOfTheirZone) {
    struct Case {
        bool row;
        short index;
        short size;
        short fixedRowsHeight;
        short fixedColsWidth;
        short frozenColsWidth;
    };
    const Case cases[] = {
        {true, -2, 50, 71, 120, 240}, // header row
        {true, 0, 50, 42, 120, 240},  // scrolling row: no sum changes
        {false, -1, 10, 42, 70, 190}, // header column: both column sums
        {false, 1, 10, 42, 120, 190}, // split column: the frozen sum only
        {false, 2, 10, 42, 120, 240}, // scrolling column
        {false, -2, 0, 42, 60, 180},  // size 0 is a size like any other
    };
    for (const Case& c : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        ZonedGrid(t);
        host.Container().TakeNotified();
        const char* member = c.row ? "RowHeight" : "ColWidth";
        host.Put(member, {Variant::I2(c.index), Variant::I2(c.size)});
        EXPECT_EQ(host.Get(member, {Variant::I2(c.index)}).AsI2(), c.size);
        EXPECT_EQ(t.Layout.FixedRowsHeight, c.fixedRowsHeight) << member << " " << c.index;
        EXPECT_EQ(t.Layout.FixedColsWidth, c.fixedColsWidth) << member << " " << c.index;
        EXPECT_EQ(t.Layout.FrozenColsWidth, c.frozenColsWidth) << member << " " << c.index;
        EXPECT_TRUE(host.Container().TakeNotified().empty());
    }
}

TEST(RowColGeometryTest, BadSizesAndIndicesChangeNothing) {
    HostedControl host;
    Tabrix& t = host.Control();
    ZonedGrid(t);
    EXPECT_EQ(ErrorOf([&] { t.put_RowHeight(-1, -5); }), Err::InvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { t.put_ColWidth(0, -1); }), Err::InvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { t.put_RowHeight(4, 10); }), Err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { t.get_RowHeight(-3); }), Err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { t.put_ColWidth(-3, 10); }), Err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { t.get_ColWidth(10); }), Err::SubscriptOutOfRange);
    // Header rows of 21 + 32767 pass 16 bits; split columns likewise.
    EXPECT_EQ(ErrorOf([&] { t.put_RowHeight(-1, 32767); }), Err::Overflow);
    EXPECT_EQ(ErrorOf([&] { t.put_ColWidth(1, 32767); }), Err::Overflow);
    EXPECT_EQ(t.RowAt(-1).RowHeight, 21);
    EXPECT_EQ(t.ColAt(1).ColWidth, 60);
    EXPECT_EQ(t.Layout.FixedRowsHeight, 42);
    EXPECT_EQ(t.Layout.FrozenColsWidth, 240);
    t.put_RowHeight(0, 32767); // scrolling rows are not summed
    EXPECT_EQ(t.RowAt(0).RowHeight, 32767);
}

TEST(RowColGeometryTest, DefaultSizesNotifyOnChangeAndShapeOnlyNewRowsAndColumns) {
    HostedControl host;
    Tabrix& t = host.Control();
    t.put_DefaultHeight(21);
    t.put_DefaultWidth(60);
    EXPECT_TRUE(host.Container().TakeNotified().empty());
    host.Put("DefaultHeight", {Variant::I2(30)});
    host.Put("DefaultWidth", {Variant::I2(80)});
    EXPECT_EQ(host.Container().TakeNotified(), (std::vector<std::string>{"DefaultHeight", "DefaultWidth"}));
    EXPECT_EQ(t.RowAt(0).RowHeight, 21);
    EXPECT_EQ(t.ColAt(0).ColWidth, 60);
    t.put_Rows(0);
    t.put_Rows(1);
    t.put_FixedCols(1);
    EXPECT_EQ(t.RowAt(0).RowHeight, 30);
    EXPECT_EQ(t.ColAt(-1).ColWidth, 80);
    EXPECT_EQ(ErrorOf([&] { t.put_DefaultHeight(-1); }), Err::InvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { t.put_DefaultWidth(-1); }), Err::InvalidPropertyValue);
    EXPECT_EQ(t.get_DefaultHeight(), 30);
    EXPECT_EQ(t.get_DefaultWidth(), 80);
}

TEST(RowColGeometryTest, GridLineWidthIsNeverZero) {
    struct Case {
        short put;
        short readBack;
        bool notified;
    };
    // In sequence, from the initial width 1.
    const Case steps[] = {{0, 1, false}, {1, 1, false}, {3, 3, true}, {0, 1, true}};
    HostedControl host;
    Tabrix& t = host.Control();
    for (const Case& c : steps) {
        host.Put("GridLineWidth", {Variant::I2(c.put)});
        EXPECT_EQ(host.Get("GridLineWidth").AsI2(), c.readBack) << c.put;
        EXPECT_EQ(host.Container().TakeNotified().size(), c.notified ? 1u : 0u) << c.put;
    }
    EXPECT_EQ(ErrorOf([&] { t.put_GridLineWidth(-2); }), Err::InvalidPropertyValue);
    EXPECT_EQ(t.GridLineWidth, 1);
}

// The tests read the range the last repaint left, set here by hand: rows 3 .. 6 and columns
// 4 .. 7 in view after two split columns.
TEST(RowColGeometryTest, VisibilityFollowsTheZones) {
    HostedControl host;
    Tabrix& t = host.Control();
    t.FirstRow = 3;
    t.LastRow = 6;
    t.FirstCol = 4;
    t.LastCol = 7;
    t.SplitCols = 2;
    const struct {
        short index;
        bool row;
        bool col;
    } cases[] = {
        {-1, true, true}, // headers, with or without header rows or columns in the grid
        {0, false, true}, // scrolled out, or a split column
        {1, false, true}, {2, false, false}, {3, true, false},  {4, true, true},
        {6, true, true},  {7, false, true},  {8, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host.Call("IsVisibleRow", DISPATCH_METHOD, {Variant::I2(c.index)}).AsBool(),
                  c.row ? VARIANT_TRUE : VARIANT_FALSE)
            << "row " << c.index;
        EXPECT_EQ(host.Call("IsVisibleCol", DISPATCH_METHOD, {Variant::I2(c.index)}).AsBool(),
                  c.col ? VARIANT_TRUE : VARIANT_FALSE)
            << "col " << c.index;
    }
}

TEST(RowColGeometryTest, DefaultHeightFromSizingReachesResizableScrollingRowsOnly) {
    HostedControl host;
    Tabrix& t = host.Control();
    t.put_Rows(3);
    t.put_FixedRows(Variant::I2(1));
    for (int r = -1; r <= 2; ++r)
        t.RowAt(r).RowResize = VARIANT_TRUE;
    t.RowAt(1).RowResize = VARIANT_FALSE; // hidden or not resizable
    host.Container().TakeNotified();
    t.ApplyDefaultHeight(35);
    EXPECT_EQ(t.DefaultHeight, 35);
    EXPECT_EQ(t.RowAt(-1).RowHeight, 21);
    EXPECT_EQ(t.RowAt(0).RowHeight, 35);
    EXPECT_EQ(t.RowAt(1).RowHeight, 21);
    EXPECT_EQ(t.RowAt(2).RowHeight, 35);
    EXPECT_TRUE(host.Container().TakeNotified().empty());
}

} // namespace
} // namespace tabrix
