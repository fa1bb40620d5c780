// Column widths as shares of the free width: the resolution (free space, rounding, remainder
// column, hidden columns), the flag that says shares are in use, and the guards.
#include "control/control_fixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace tabrix {
namespace {

using testing::ErrorOf;
using testing::HostedControl;

struct Column {
    short width;
    std::uint8_t percent;
    bool hidden = false; // width 0, not resizable, `saved` waiting
    short saved = 0;
};

struct Expected {
    short width;
    short saved;
};

TEST(PercentWidthsTest, SharesResolveAgainstTheFreeWidth) {
    struct Case {
        const char* name;
        std::vector<Column> columns;
        short viewWidth;
        short fixedWidth; // one header column of this width, or none
        short splitCols;
        std::vector<Expected> expected;
    };
    const Case cases[] = {
        {"share and remainder", {{60, 30}, {60, 100}}, 400, 0, 0, {{120, 0}, {280, 0}}},
        {"half rounds to even", {{60, 50}}, 401, 0, 0, {{200, 0}}},
        {"half rounds up to even", {{60, 50}}, 403, 0, 0, {{202, 0}}},
        {"plain columns first", {{100, 0}, {60, 50}}, 400, 0, 0, {{100, 0}, {150, 0}}},
        {"header columns too", {{60, 50}}, 400, 60, 0, {{170, 0}}},
        // A plain split column is taken twice: among the plain columns and in the frozen width.
        {"split column twice", {{100, 0}, {60, 50}}, 400, 0, 1, {{100, 0}, {100, 0}}},
        // A hidden column gets its share as the width to come back with, and counts with it.
        {"hidden share", {{0, 30, true, 7}, {60, 100}}, 400, 0, 0, {{0, 120}, {280, 0}}},
        {"hidden plain", {{0, 0, true, 50}, {60, 100}}, 400, 0, 0, {{0, 50}, {350, 0}}},
        // Only a later 100 % column is the remainder; the earlier keeps the whole space.
        {"two remainders", {{60, 100}, {60, 100}}, 400, 0, 0, {{400, 0}, {400, 0}}},
        {"above 100", {{60, 150}}, 400, 0, 0, {{600, 0}}},
        // Plain columns overfilling the view leave no room.
        {"no room", {{500, 0}, {60, 20}, {60, 100}}, 400, 0, 0, {{500, 0}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        t.put_Cols(static_cast<short>(c.columns.size()));
        if (c.fixedWidth != 0) {
            t.put_FixedCols(1);
            t.ColAt(-1).ColWidth = c.fixedWidth;
        }
        for (std::size_t i = 0; i < c.columns.size(); ++i) {
            GridCol& col = t.ColAt(static_cast<int>(i));
            col.ColWidth = c.columns[i].width;
            col.ColWidthPercent = c.columns[i].percent;
            col.ColResize = c.columns[i].hidden ? VARIANT_FALSE : VARIANT_TRUE;
            col.SavedWidth = c.columns[i].saved;
        }
        t.SplitCols = c.splitCols;
        t.ComputeFrozenWidths();
        t.Layout.ViewWidth = c.viewWidth;
        t.ResolvePercentWidths();
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const GridCol& col = t.ColAt(static_cast<int>(i));
            EXPECT_EQ(col.ColWidth, c.expected[i].width) << c.name << ", column " << i;
            EXPECT_EQ(col.SavedWidth, c.expected[i].saved) << c.name << ", column " << i;
        }
    }
}

TEST(PercentWidthsTest, AnOverflowChangesNoWidth) {
    HostedControl host;
    Tabrix& t = host.Control();
    t.put_Cols(3);
    t.ColAt(0).ColWidth = 20000;
    t.ColAt(1).ColWidth = 20000;
    t.ColAt(2).ColWidthPercent = 50;
    t.Layout.ViewWidth = 400;
    EXPECT_EQ(ErrorOf([&] { t.ResolvePercentWidths(); }), Err::Overflow);
    EXPECT_EQ(t.ColAt(2).ColWidth, 60);
    // The space itself fits, but a share of it does not.
    t.ColAt(0).ColWidth = t.ColAt(1).ColWidth = 0;
    t.ColAt(2).ColWidthPercent = 255;
    t.Layout.ViewWidth = 32000;
    EXPECT_EQ(ErrorOf([&] { t.ResolvePercentWidths(); }), Err::Overflow);
    EXPECT_EQ(t.ColAt(2).ColWidth, 60);
}

// Through the member: the layout update resolves the share against the view it computed, and
// the flag follows whether any scrolling column still has a share.
TEST(PercentWidthsTest, TheMemberKeepsTheFlagAndResolvesAtOnce) {
    HostedControl host;
    Tabrix& t = host.Control();
    t.put_Cols(3);
    host.Put("ColWidthPercent", {Variant::I2(0), Variant::Byte(25)});
    EXPECT_EQ(t.Layout.HasPercentWidths, VARIANT_TRUE);
    EXPECT_EQ(host.Get("ColWidthPercent", {Variant::I2(0)}).ToI4(), 25);
    const double space = t.Layout.ViewWidth - 120;
    EXPECT_EQ(t.ColAt(0).ColWidth, static_cast<short>(std::nearbyint(space / 4)));
    t.put_ColWidthPercent(2, 10);
    t.put_ColWidthPercent(0, 0);
    EXPECT_EQ(t.Layout.HasPercentWidths, VARIANT_TRUE);
    const short resolved = t.ColAt(2).ColWidth;
    t.put_ColWidthPercent(2, 0);
    EXPECT_EQ(t.Layout.HasPercentWidths, VARIANT_FALSE);
    EXPECT_EQ(t.ColAt(2).ColWidth, resolved); // the last resolved width stays
    EXPECT_EQ(host.Container().TakeNotified(), std::vector<std::string>{"Cols"}); // no share notifies
}

TEST(PercentWidthsTest, HeaderColumnsHaveNoShare) {
    HostedControl host;
    Tabrix& t = host.Control();
    t.put_FixedCols(1);
    t.ColAt(-1).ColWidthPercent = 40; // even if one were stored
    EXPECT_EQ(t.get_ColWidthPercent(-1), 0);
    EXPECT_EQ(t.get_ColWidthPercent(-5), 0);
    t.put_ColWidthPercent(-5, 30); // ignored, not even checked
    t.put_ColWidthPercent(-1, 30);
    EXPECT_EQ(t.ColAt(-1).ColWidthPercent, 40);
    EXPECT_EQ(t.Layout.HasPercentWidths, VARIANT_FALSE);
    EXPECT_EQ(ErrorOf([&] { t.put_ColWidthPercent(1, 30); }), Err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { t.get_ColWidthPercent(1); }), Err::SubscriptOutOfRange);
}

} // namespace
} // namespace tabrix
