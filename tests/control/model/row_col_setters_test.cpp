// Whole-row and whole-column setters: the cells each walk reaches (header cells included or
// not), the line colours, the clearing, the index guard, and how they paint and refresh.
#include "control/control_fixture.h"
#include "control/model/repaint_probe.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace tabrix {
namespace {

using testing::ErrorOf;
using testing::HostedControl;

using CellSet = std::set<std::pair<int, int>>;

// Rows -1 .. 2 and columns -1 .. 2; every cell holds text, a key, a mode, colours and a style
// that no setter below writes.
void MarkedGrid(Tabrix& t) {
    t.put_Rows(3);
    t.put_Cols(3);
    t.put_FixedRows(Variant::I2(1));
    t.put_FixedCols(1);
    for (int r = -1; r <= 2; ++r) {
        for (int c = -1; c <= 2; ++c) {
            GridCell& cell = t.CellAt(r, c);
            cell.SetText("t");
            cell.SetKey("k");
            t.SetFormatField(cell, &CellFormat::CellMode, 2);
            t.SetFormatField(cell, &CellFormat::BackColor, 0x777777);
            t.SetFormatField(cell, &CellFormat::ForeColor, 0x777777);
            t.SetFormatField(cell, &CellFormat::CellStyle, 3);
        }
    }
}

// MarkedGrid, with the counts of its own setting up taken.
void MarkedGrid(HostedControl& host) {
    MarkedGrid(host.Control());
    host.Container().TakeRefreshCount();
    host.Container().TakeBlitCount();
    host.Container().TakeNotified();
}

CellSet Column(int col, int firstRow) {
    CellSet cells;
    for (int r = firstRow; r <= 2; ++r)
        cells.insert({r, col});
    return cells;
}

CellSet Row(int row, int firstCol) {
    CellSet cells;
    for (int c = firstCol; c <= 2; ++c)
        cells.insert({row, c});
    return cells;
}

TEST(RowColSettersTest, EachSetterWalksItsRange) {
    struct Case {
        const char* member;
        std::vector<Variant> args;
        CellSet reached;
        bool (*changed)(const GridCell&);
    };
    const auto back = [](const GridCell& c) { return c.Format->BackColor == 0xABCDEFu; };
    const auto fore = [](const GridCell& c) { return c.Format->ForeColor == 0xABCDEFu; };
    const auto style = [](const GridCell& c) { return c.Format->CellStyle == 1; };
    const auto mode = [](const GridCell& c) { return c.Format->CellMode == 3; };
    const auto cleared = [](const GridCell& c) { return c.Text().empty() && c.Key().empty(); };
    const Variant color = Variant::I4(0xABCDEF);
    const Case cases[] = {
        // A scrolling column's colours and style stop at the header rows; a header column's
        // reach every row.
        {"ColBackColor", {Variant::I2(0), color}, Column(0, 0), back},
        {"ColBackColor", {Variant::I2(-1), color}, Column(-1, -1), back},
        {"ColForeColor", {Variant::I2(2), color}, Column(2, 0), fore},
        {"ColForeColor", {Variant::I2(-1), color}, Column(-1, -1), fore},
        {"ColStyle", {Variant::I2(1), Variant::I4(1)}, Column(1, 0), style},
        {"ColStyle", {Variant::I2(-1), Variant::I4(1)}, Column(-1, -1), style},
        {"RowBackColor", {Variant::I2(1), color}, Row(1, 0), back},
        {"RowBackColor", {Variant::I2(-1), color}, Row(-1, -1), back},
        {"RowForeColor", {Variant::I2(-1), color}, Row(-1, -1), fore},
        {"RowStyle", {Variant::I2(0), Variant::I4(1)}, Row(0, 0), style},
        // Modes never reach a header cell, even through a header index.
        {"ColMode", {Variant::I2(2), Variant::I4(3)}, Column(2, 0), mode},
        {"ColMode", {Variant::I2(-1), Variant::I4(3)}, Column(-1, 0), mode},
        {"RowMode", {Variant::I2(-1), Variant::I4(3)}, Row(-1, 0), mode},
        // Clearing takes the header cells only when asked to.
        {"ClearCol", {Variant::I2(1)}, Column(1, 0), cleared},
        {"ClearCol", {Variant::I2(1), Variant::Bool(true)}, Column(1, -1), cleared},
        {"ClearCol", {Variant::I2(1), Variant::Bool(false)}, Column(1, 0), cleared},
        {"ClearRow", {Variant::I2(0)}, Row(0, 0), cleared},
        {"ClearRow", {Variant::I2(0), Variant::Bool(true)}, Row(0, -1), cleared},
        {"ClearRow", {Variant::I2(-1), Variant::Bool(true)}, Row(-1, -1), cleared},
    };
    for (const Case& c : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        MarkedGrid(host);
        const bool isMethod = std::string(c.member).starts_with("Clear");
        host.Call(c.member, isMethod ? DISPATCH_METHOD : DISPATCH_PROPERTYPUT, c.args);
        CellSet reached;
        for (int r = -1; r <= 2; ++r)
            for (int col = -1; col <= 2; ++col)
                if (c.changed(t.CellAt(r, col))) reached.insert({r, col});
        EXPECT_EQ(reached, c.reached) << c.member << " " << c.args[0].ToString();
        // Only texts and keys go: formats stay.
        if (isMethod) {
            EXPECT_EQ(t.CellAt(0, 1).Format->CellMode, 2) << c.member;
        }
        EXPECT_EQ(host.Container().TakeRefreshCount(), 1) << c.member << ": one refresh per call";
        EXPECT_TRUE(host.Container().TakeNotified().empty()) << c.member;
    }
}

TEST(RowColSettersTest, LineColoursGoToTheRecordOnce) {
    HostedControl host;
    Tabrix& t = host.Control();
    MarkedGrid(host);
    t.put_ColLineColor(-1, 0x112233);
    t.put_RowLineColor(2, 0x445566);
    EXPECT_EQ(t.ColAt(-1).LineColor, 0x112233u);
    EXPECT_EQ(t.RowAt(2).LineColor, 0x445566u);
    EXPECT_EQ(t.ColAt(0).LineColor, SysButtonFace);
    EXPECT_EQ(t.CellAt(2, -1).Format->BackColor, 0x777777u); // cells untouched
    // No rows: the colour is still stored.
    t.put_Rows(0);
    t.put_ColLineColor(1, 0x778899);
    EXPECT_EQ(t.ColAt(1).LineColor, 0x778899u);
}

TEST(RowColSettersTest, IndicesOutsideTheGridChangeNothing) {
    HostedControl host;
    Tabrix& t = host.Control();
    MarkedGrid(host);
    const struct {
        const char* member;
        short index;
    } cases[] = {{"ColBackColor", 3}, {"ColMode", -2},     {"ColLineColor", 3}, {"RowForeColor", 3},
                 {"RowStyle", -2},    {"RowLineColor", 3}, {"ClearCol", -2},    {"ClearRow", 3}};
    for (const auto& c : cases) {
        const bool isMethod = std::string(c.member).starts_with("Clear");
        std::vector<Variant> args{Variant::I2(c.index)};
        if (!isMethod) args.push_back(Variant::I4(1));
        EXPECT_EQ(
            ErrorOf([&] { host.Call(c.member, isMethod ? DISPATCH_METHOD : DISPATCH_PROPERTYPUT, args); }),
            Err::SubscriptOutOfRange)
            << c.member;
    }
    for (int c = -1; c <= 2; ++c) {
        EXPECT_EQ(t.CellAt(-1, c).Format->BackColor, 0x777777u);
        EXPECT_EQ(t.CellAt(2, c).Text(), "t");
    }
    EXPECT_EQ(t.ColAt(-1).LineColor, SysButtonFace);
    EXPECT_EQ(host.Container().TakeRefreshCount(), 0);
    // With no rows the column walk is empty, but the index is still checked.
    t.put_Rows(0);
    EXPECT_EQ(ErrorOf([&] { t.put_ColBackColor(3, 1); }), Err::SubscriptOutOfRange);
}

// Every cell walked is painted into the back-buffer (one block transfer each), the host is
// refreshed once at the end; a mode other than the check box paints nothing.
TEST(RowColSettersTest, PaintsEachCellAndRefreshesOnce) {
    struct Case {
        const char* member;
        std::vector<Variant> args;
        int blits;
    };
    const Case cases[] = {
        {"ColBackColor", {Variant::I2(-1), Variant::I4(0xFF)}, 4},
        {"RowStyle", {Variant::I2(0), Variant::I4(1)}, 3},
        {"ColLineColor", {Variant::I2(0), Variant::I4(0xFF)}, 3},
        {"ColMode", {Variant::I2(1), Variant::I4(3)}, 0},
        {"ColMode", {Variant::I2(1), Variant::I4(1)}, 3},
        {"RowMode", {Variant::I2(1), Variant::I4(1)}, 3},
        {"ClearRow", {Variant::I2(1), Variant::Bool(true)}, 4},
    };
    for (const Case& c : cases) {
        HostedControl host;
        MarkedGrid(host);
        TABRIX_SKIP_UNLESS_PAINTING(host);
        const bool isMethod = std::string(c.member).starts_with("Clear");
        host.Call(c.member, isMethod ? DISPATCH_METHOD : DISPATCH_PROPERTYPUT, c.args);
        EXPECT_EQ(host.Container().TakeBlitCount(), c.blits) << c.member;
        EXPECT_EQ(host.Container().TakeRefreshCount(), 1) << c.member;
    }
    // Painting disabled: the fields are written, nothing is painted.
    HostedControl host;
    Tabrix& t = host.Control();
    MarkedGrid(host);
    TABRIX_SKIP_UNLESS_PAINTING(host);
    t.Redraw = VARIANT_FALSE;
    t.put_RowBackColor(0, 0xFF);
    EXPECT_EQ(t.CellAt(0, 2).Format->BackColor, 0xFFu);
    EXPECT_EQ(host.Container().TakeBlitCount(), 0);
    // The lighter path itself: a block transfer, no refresh.
    t.Redraw = VARIANT_TRUE;
    host.Container().TakeRefreshCount();
    t.PaintCellIfVisible(0, 0);
    EXPECT_EQ(host.Container().TakeBlitCount(), 1);
    EXPECT_EQ(host.Container().TakeRefreshCount(), 0);
    EXPECT_EQ(t.Paint.PaintRow, 0);
    EXPECT_EQ(t.Paint.PaintState, 0);
}

} // namespace
} // namespace tabrix
