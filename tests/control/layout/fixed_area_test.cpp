// Header rows and columns: the FixedRows variant and its conversions, what raising and lowering
// the counts keeps and adds at the outer edge, the sums, and the guards.
#include "control/control_fixture.h"

#include <gtest/gtest.h>

namespace tabrix {
namespace {

using testing::ErrorOf;
using testing::HostedControl;

// The comparison comes before the conversion: "2" and 2 equal a count of 2, 2.5 does not but
// rounds to it (halves to even).
TEST(FixedAreaTest, FixedRowsTakesAVariant) {
    // `before` is the count set first and `after` the one expected once the put has run. An
    // `error` of 0 means the put succeeds, and `notified` says whether it must raise a change
    // notification.
    struct Case {
        Variant value;
        short before;
        short after;
        int error;
        bool notified;
    };
    // The failing cases start from 1, not 0, so a put that reset the count before it failed would
    // show up. 40000 is refused because a 16-bit count ends at 32767.
    const Case cases[] = {
        {Variant::String("2"), 0, 2, 0, true},
        {Variant::R8(2.5), 0, 2, 0, true},
        {Variant::R8(3.5), 0, 4, 0, true},
        {Variant::R8(2.5), 2, 2, 0, true}, // differs from 2 before rounding
        {Variant::String("2"), 2, 2, 0, false},
        {Variant::I4(2), 2, 2, 0, false},
        {Variant(), 0, 0, 0, false}, // Empty equals 0
        {Variant::String("two"), 1, 1, Err::TypeMismatch, false},
        {Variant::Null(), 1, 1, Err::InvalidUseOfNull, false},
        {Variant::I4(40000), 1, 1, Err::Overflow, false},
        {Variant::I2(-1), 1, 1, Err::InvalidPropertyValue, false},
    };
    for (const Case& c : cases) {
        // A fresh control for each case, so no count, text or notification carries over.
        HostedControl host;
        Tabrix& t = host.Control();
        t.put_FixedRows(Variant::I2(c.before));
        t.CellAt(-c.before, 0).SetText("top"); // the topmost row, or row 0 without header rows
        // Drops what the setup put may have raised, so the size checked at the end belongs to the
        // put under test.
        host.Container().TakeNotified();
        EXPECT_EQ(ErrorOf([&] { host.Put("FixedRows", {c.value}); }), c.error) << c.value.ToString();
        // Reading back gives a 16-bit integer whatever type went in: the string "2" comes back as
        // the number 2.
        const Variant got = host.Get("FixedRows");
        EXPECT_EQ(got.Vt(), VT_I2);
        EXPECT_EQ(got.AsI2(), c.after) << c.value.ToString();
        // Header rows take the indices from minus the count up to -1, so the lower bound follows
        // the count.
        EXPECT_EQ(t.RowRecords.Lower(), -c.after);
        // This lookup relies on no case lowering the count; with `after` below `before`, the
        // marked row would be gone.
        EXPECT_EQ(t.CellAt(-c.before, 0).Text(), "top");
        EXPECT_EQ(host.Container().TakeNotified().size(), c.notified ? 1u : 0u) << c.value.ToString();
    }
}

// Header columns are numbered outwards from the data: -1 touches column 0, and new ones get lower
// numbers. Going from 1 to 3 therefore adds -2 and -3, and going back removes those two while -1
// keeps its content.
TEST(FixedAreaTest, HeaderColumnsComeAndGoAtTheOuterEdge) {
    HostedControl host;
    Tabrix& t = host.Control();
    t.put_Rows(2);
    t.put_Cols(2);
    t.put_FixedRows(Variant::I2(1));
    t.put_FixedCols(1);
    // A width unlike the default 60 tells the kept column from the added ones.
    t.put_ColWidth(-1, 33);
    t.CellAt(0, -1).SetText("header");
    t.CellAt(-1, -1).SetText("corner");
    t.CellAt(1, 1).SetText("data");
    // Set after column -1 exists, so the columns added next must pick the default up when they are
    // created.
    t.Sizing.ColResizeDefault = VARIANT_TRUE;
    host.Container().TakeNotified();

    t.put_FixedCols(3);
    EXPECT_EQ(host.Container().TakeNotified(), std::vector<std::string>{"FixedCols"});
    EXPECT_EQ(t.ColAt(-1).ColWidth, 33);
    EXPECT_EQ(t.CellAt(0, -1).Text(), "header");
    EXPECT_EQ(t.CellAt(-1, -1).Text(), "corner");
    EXPECT_EQ(t.CellAt(1, 1).Text(), "data");
    for (int c : {-3, -2}) {
        const GridCol& col = t.ColAt(c);
        EXPECT_EQ(col.ColWidth, 60);
        EXPECT_EQ(col.ColOrder, c);
        EXPECT_EQ(col.LineColor, SysButtonFace);
        EXPECT_EQ(col.ColResize, VARIANT_TRUE);
        for (int r = -1; r <= 1; ++r) {
            const GridCell& cell = t.CellAt(r, c);
            EXPECT_EQ(cell.Format->BackColor, SysButtonFace);
            EXPECT_EQ(cell.Format->ForeColor, SysButtonText);
            EXPECT_EQ(cell.Format->CellStyle, 2);
            EXPECT_TRUE(cell.Text().empty());
        }
    }
    // Two new columns at the default width plus the kept one: 153. Removing the two brings the sum
    // back to 33.
    EXPECT_EQ(t.Layout.FixedColsWidth, 60 + 60 + 33);
    EXPECT_EQ(t.Layout.FrozenColsWidth, t.Layout.FixedColsWidth);

    t.put_FixedCols(1);
    EXPECT_EQ(t.ColRecords.Lower(), -1);
    EXPECT_EQ(t.CellRecords.ColLower(), -1);
    EXPECT_EQ(ErrorOf([&] { t.CellAt(0, -2); }), Err::SubscriptOutOfRange);
    EXPECT_EQ(t.CellAt(0, -1).Text(), "header");
    EXPECT_EQ(t.Layout.FixedColsWidth, 33);
}

TEST(FixedAreaTest, NewHeaderRowsLookLikeButtonsAndKeepTheRowNextToTheData) {
    HostedControl host;
    Tabrix& t = host.Control();
    t.put_FixedRows(Variant::I2(1));
    t.put_RowHeight(-1, 40);
    t.CellAt(-1, 0).SetText("title");
    t.Sizing.RowResizeDefault = VARIANT_TRUE;
    t.put_FixedRows(Variant::I2(2));
    EXPECT_EQ(t.CellAt(-1, 0).Text(), "title");
    EXPECT_EQ(t.RowAt(-1).RowHeight, 40);
    // This reference is good only until the count drops to 0 below, which removes row -2.
    const GridRow& added = t.RowAt(-2);
    EXPECT_EQ(added.RowHeight, 21);
    EXPECT_EQ(added.RowResize, VARIANT_TRUE);
    EXPECT_EQ(t.CellAt(-2, 0).Format->CellStyle, 2);
    EXPECT_EQ(t.CellAt(-2, 0).Format->BackColor, SysButtonFace);
    // 21 for the added row plus 40 for the kept one.
    EXPECT_EQ(t.Layout.FixedRowsHeight, 61);
    t.put_FixedRows(Variant::I2(0));
    EXPECT_EQ(t.Layout.FixedRowsHeight, 0);
    EXPECT_EQ(t.RowRecords.Lower(), 0);
    EXPECT_EQ(t.CellAt(0, 0).Format->BackColor, SysWindow); // scrolling cells untouched
}

// A sum past 16 bits refuses the count before anything changes.
TEST(FixedAreaTest, CountsWhoseSumsOverflowAreRefused) {
    HostedControl host;
    Tabrix& t = host.Control();
    // Two header rows or columns of this size add up to 40000, past the 16-bit limit of 32767,
    // while a single one fits.
    t.put_DefaultHeight(20000);
    t.put_DefaultWidth(20000);
    host.Container().TakeNotified();
    EXPECT_EQ(ErrorOf([&] { t.put_FixedRows(Variant::I2(2)); }), Err::Overflow);
    EXPECT_EQ(ErrorOf([&] { t.put_FixedCols(2); }), Err::Overflow);
    EXPECT_EQ(ErrorOf([&] { t.put_FixedCols(-1); }), Err::InvalidPropertyValue);
    EXPECT_EQ(t.FixedRows, 0);
    EXPECT_EQ(t.FixedCols, 0);
    // The record bounds are checked besides the counts, since a refused put must not leave records
    // already added.
    EXPECT_EQ(t.RowRecords.Lower(), 0);
    EXPECT_EQ(t.ColRecords.Lower(), 0);
    EXPECT_TRUE(host.Container().TakeNotified().empty());
    t.put_FixedCols(1); // one fits
    EXPECT_EQ(t.Layout.FixedColsWidth, 20000);
}

} // namespace
} // namespace tabrix
