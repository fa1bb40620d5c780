// Hiding and showing rows and columns: what comes back, the resize flags, the sums of the header
// and split zones, and a call stopped by a failing element.
#include "control/control_fixture.h"

#include <gtest/gtest.h>

namespace tabrix {
namespace {

using testing::ErrorOf;
using testing::HostedControl;

Variant Indices(std::vector<Variant> items) {
    return Variant::Array(SafeArray(0, std::move(items)));
}

void Call(HostedControl& host, const char* member, std::vector<Variant> items) {
    host.Call(member, DISPATCH_METHOD, {Indices(std::move(items))});
}

// Row 1 of height `height`, resizable or not, then a sequence of hides and shows under a resize
// mode; the height and flag it ends with.
TEST(HideShowTest, ShowingRestoresWhatHidingSaved) {
    struct Case {
        const char* name;
        short height;
        bool resizable;
        std::int32_t resizeMode;
        std::vector<const char*> steps;
        short endHeight;
        bool endResizable;
    };
    const Case cases[] = {
        {"hide, show", 30, true, tbBoth, {"HideRow", "ShowRow"}, 30, true},
        {"hidden twice", 30, true, tbBoth, {"HideRow", "HideRow", "ShowRow"}, 30, true},
        {"hidden", 30, true, tbBoth, {"HideRow"}, 0, false},
        // Height 0 but resizable: not hidden, so neither call touches it.
        {"zero height", 0, true, tbBoth, {"HideRow", "ShowRow"}, 0, true},
        {"zero height shown", 0, true, tbBoth, {"ShowRow"}, 0, true},
        // The flag comes back only when the mode lets rows be resized.
        {"tbNone", 30, true, tbNone, {"HideRow", "ShowRow"}, 30, false},
        {"tbColumn", 30, true, tbColumn, {"HideRow", "ShowRow"}, 30, false},
        {"tbRow", 30, true, tbRow, {"HideRow", "ShowRow"}, 30, true},
        {"shown twice", 30, false, tbBoth, {"HideRow", "ShowRow", "ShowRow"}, 30, true},
    };
    for (const Case& c : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        t.put_Rows(3);
        t.ResizeMode = c.resizeMode;
        t.Sizing.RowResizeDefault = (c.resizeMode & tbRow) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        t.put_RowHeight(1, c.height);
        t.RowAt(1).RowResize = c.resizable ? VARIANT_TRUE : VARIANT_FALSE;
        for (const char* step : c.steps)
            Call(host, step, {Variant::I2(1)});
        EXPECT_EQ(t.RowAt(1).RowHeight, c.endHeight) << c.name;
        EXPECT_EQ(t.RowAt(1).RowResize != VARIANT_FALSE, c.endResizable) << c.name;
        EXPECT_EQ(t.RowAt(0).RowHeight, 21) << c.name;
    }
}

TEST(HideShowTest, ColumnsComeBackWithTheirWidthAndTheColumnFlag) {
    for (std::int32_t mode : {tbColumn, tbRow}) {
        HostedControl host;
        Tabrix& t = host.Control();
        t.put_Cols(3);
        t.ResizeMode = mode;
        t.Sizing.ColResizeDefault = mode == tbColumn ? VARIANT_TRUE : VARIANT_FALSE;
        t.put_ColWidth(2, 45);
        Call(host, "HideCol", {Variant::String("2"), Variant::R8(0.4)}); // converted: 2 and 0
        EXPECT_EQ(t.ColAt(2).ColWidth, 0);
        EXPECT_EQ(t.ColAt(2).SavedWidth, 45);
        EXPECT_EQ(t.ColAt(0).ColWidth, 0);
        Call(host, "HideCol", {Variant::I2(2)});
        Call(host, "ShowCol", {Variant::I4(2)});
        EXPECT_EQ(t.ColAt(2).ColWidth, 45);
        EXPECT_EQ(t.ColAt(2).ColResize, mode == tbColumn ? VARIANT_TRUE : VARIANT_FALSE);
        EXPECT_EQ(t.ColAt(0).ColWidth, 0);
    }
}

TEST(HideShowTest, HeaderAndSplitSizesFollow) {
    HostedControl host;
    Tabrix& t = host.Control();
    t.put_Rows(3);
    t.put_Cols(10); // wider than the view, so the split stays
    t.ShowSplit = VARIANT_TRUE;
    t.put_FixedRows(Variant::I2(1));
    t.put_FixedCols(1);
    t.SplitCols = 2;
    t.ComputeFrozenWidths();
    Call(host, "HideRow", {Variant::I2(-1)});
    Call(host, "HideCol", {Variant::I2(1), Variant::I2(-1)});
    EXPECT_EQ(t.Layout.FixedRowsHeight, 0);
    EXPECT_EQ(t.Layout.FixedColsWidth, 0);
    EXPECT_EQ(t.Layout.FrozenColsWidth, 60);
    Call(host, "ShowRow", {Variant::I2(-1)});
    Call(host, "ShowCol", {Variant::I2(-1)});
    EXPECT_EQ(t.Layout.FixedRowsHeight, 21);
    EXPECT_EQ(t.Layout.FixedColsWidth, 60);
    EXPECT_EQ(t.Layout.FrozenColsWidth, 120);
}

// The first element that fails stops the call with its error; those before it stay applied and
// the sums of the call are not recomputed.
TEST(HideShowTest, AFailingElementStopsTheCallThere) {
    struct Case {
        std::vector<Variant> items;
        int error;
    };
    const Case cases[] = {
        {{Variant::I2(-1), Variant::I2(0), Variant::String("x"), Variant::I2(1)}, Err::TypeMismatch},
        {{Variant::I2(-1), Variant::I2(0), Variant::I4(70000), Variant::I2(1)}, Err::Overflow},
        {{Variant::I2(-1), Variant::I2(0), Variant::Null(), Variant::I2(1)}, Err::InvalidUseOfNull},
        {{Variant::I2(-1), Variant::I2(0), Variant::I2(3), Variant::I2(1)}, Err::SubscriptOutOfRange},
    };
    for (const Case& c : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        t.put_Rows(3);
        t.put_FixedRows(Variant::I2(1));
        EXPECT_EQ(ErrorOf([&] { Call(host, "HideRow", c.items); }), c.error);
        EXPECT_EQ(t.RowAt(-1).RowHeight, 0);
        EXPECT_EQ(t.RowAt(0).RowHeight, 0);
        EXPECT_EQ(t.RowAt(1).RowHeight, 21);
        EXPECT_EQ(t.Layout.FixedRowsHeight, 21); // not recomputed
    }
}

// Showing a header row whose height no longer fits the 16-bit sum stops at that row.
TEST(HideShowTest, ShowingPastTheSixteenBitSumIsRefused) {
    HostedControl host;
    Tabrix& t = host.Control();
    t.put_FixedRows(Variant::I2(2));
    Call(host, "HideRow", {Variant::I2(-1)});
    t.put_RowHeight(-2, 32760);
    EXPECT_EQ(ErrorOf([&] { Call(host, "ShowRow", {Variant::I2(-1)}); }), Err::Overflow);
    EXPECT_EQ(t.RowAt(-1).RowHeight, 0);
    EXPECT_EQ(t.Layout.FixedRowsHeight, 32760);
}

} // namespace
} // namespace tabrix
