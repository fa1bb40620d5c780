// A new instance's defaults, the rebuild of the grid storage and the end of the instance.
#include "control/control_fixture.h"
#include "tabrix/platform/gdi.h"

#include <gtest/gtest.h>

namespace tabrix {
namespace {

using testing::HostedControl;

void ExpectHeaderLook(const GridCell& cell) {
    EXPECT_EQ(cell.Format->BackColor, SysButtonFace);
    EXPECT_EQ(cell.Format->ForeColor, SysButtonText);
    EXPECT_EQ(cell.Format->CellStyle, 2);
}

TEST(LifecycleTest, NewInstanceHasOnePlainCell) {
    HostedControl host;
    Tabrix& t = host.Control();
    EXPECT_EQ(t.Rows, 1);
    EXPECT_EQ(t.Cols, 1);
    EXPECT_EQ(t.FixedRows, 0);
    EXPECT_EQ(t.FixedCols, 0);
    // Without header rows the bounds start at 0, and one row makes them 0 to 0. Header rows would
    // move the lower bound below zero, as the rebuild cases show.
    EXPECT_EQ(t.RowRecords.Lower(), 0);
    EXPECT_EQ(t.RowRecords.Upper(), 0);
    const GridCell& cell = t.CellAt(0, 0);
    EXPECT_EQ(cell.Format->BackColor, SysWindow);
    EXPECT_EQ(cell.Format->ForeColor, SysWindowText);
    EXPECT_EQ(cell.Format->CellStyle, 0);
    EXPECT_EQ(cell.Format->CellMode, 0);
    EXPECT_EQ(cell.Format->FontName, "DejaVu Sans");
    EXPECT_EQ(cell.Format->FontSize, 8); // 8.25 points
    EXPECT_TRUE(cell.Text().empty());
    EXPECT_EQ(cell.CheckDisabled(), 0);
    EXPECT_EQ(t.RowAt(0).RowHeight, 21);
    EXPECT_EQ(t.ColAt(0).ColWidth, 60);
    EXPECT_EQ(t.RowAt(0).RowResize, VARIANT_FALSE);
    EXPECT_EQ(t.ColAt(0).ColResize, VARIANT_FALSE);
    EXPECT_EQ(t.ColAt(0).LineColor, SysButtonFace);
    EXPECT_EQ(t.CurrentRow, NoCell);
    EXPECT_EQ(t.Current.FocusCol, NoCell);
    EXPECT_EQ(t.Redraw, VARIANT_TRUE);
    EXPECT_EQ(t.GridLineWidth, 1);
    EXPECT_EQ(t.FocusRect, VARIANT_FALSE); // differs from the load default
    EXPECT_EQ(t.ResizeMode, 0);            // likewise
    EXPECT_EQ(t.TwipsPerPixelX, 15);
    EXPECT_EQ(host.Container().BackColor(), SysButtonShadow);
}

TEST(LifecycleTest, ChildWindowsStartAsTheHostExpects) {
    HostedControl host;
    Tabrix& t = host.Control();
    EXPECT_TRUE(t.CPivot->Visible());
    // The pivot counts as visible but covers no area, being 1 wide and 0 high.
    EXPECT_EQ(t.CPivot->Width(), 1);
    EXPECT_EQ(t.CPivot->Height(), 0);
    for (IChildWindow* hidden :
         std::initializer_list<IChildWindow*>{t.fraEdit, t.txtTmp, t.cboTmp, t.picSplitMove, t.picSplitCol,
                                              t.picSizerH, t.picSizerV, t.scrV, t.scrH, t.picFond})
        EXPECT_FALSE(hidden->Visible()) << hidden->Name();
    EXPECT_EQ(t.scrV->Min(), 0);
    EXPECT_EQ(t.scrH->SmallChange(), 1);
    EXPECT_FALSE(t.Timer1->Enabled());
    EXPECT_EQ(t.picFond->BackColor(), 0xE0E0E0u);
    EXPECT_EQ(t.picFond->Width(), 800);
    EXPECT_EQ(t.picFond->Height(), 600);
    // The checkerboard: white where x + y is even.
    ComPtr<IPicture> pattern = t.imgPattern1->Picture();
    ASSERT_TRUE(pattern);
    OLE_XSIZE_HIMETRIC width = 0;
    pattern->get_Width(&width);
    // The pattern is 8 pixels wide and pictures measure in hundredths of a millimetre: 8 * 2540 /
    // 96 is about 211.67, which MulDiv rounds to 212.
    EXPECT_EQ(width, MulDiv(8, 2540, 96));
}

// ResetGridStorage with dimensions set as a load would set them.
struct RebuildCase {
    // The four counts are the input, in the order they are assigned; the remaining fields are what
    // the rebuild must produce. Header sizes follow from the defaults: two fixed rows give 2 * 21
    // = 42, two fixed columns 2 * 60 = 120.
    short fixedRows, rows, fixedCols, cols;
    int rowLower, rowUpper; // RowRecords bounds; rowUpper < rowLower: no rows
    short fixedRowsHeight, fixedColsWidth;
};

TEST(LifecycleTest, RebuildCoversEveryShape) {
    const RebuildCase cases[] = {
        {1, 0, 1, 2, -1, -1, 21, 60}, // a single header row over two scrolling columns
        {0, 0, 2, 3, 0, -1, 0, 120},  // no rows at all: columns only
        {2, 3, 0, 1, -2, 2, 42, 0},
    };
    for (const RebuildCase& c : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        // The fields are assigned directly because a put would resize the grid at once; here the
        // single ResetGridStorage call has to build the whole shape from them.
        t.FixedRows = c.fixedRows;
        t.Rows = c.rows;
        t.FixedCols = c.fixedCols;
        t.Cols = c.cols;
        t.ResetGridStorage();
        SCOPED_TRACE(::testing::Message()
                     << c.fixedRows << "/" << c.rows << " x " << c.fixedCols << "/" << c.cols);
        EXPECT_EQ(t.RowRecords.Lower(), c.rowLower);
        EXPECT_EQ(t.RowRecords.Upper(), c.rowUpper);
        EXPECT_EQ(t.ColRecords.Lower(), -c.fixedCols);
        EXPECT_EQ(t.ColRecords.Upper(), c.cols - 1);
        EXPECT_EQ(t.Layout.FixedRowsHeight, c.fixedRowsHeight);
        EXPECT_EQ(t.Layout.FixedColsWidth, c.fixedColsWidth);
        EXPECT_EQ(t.Layout.FrozenColsWidth, c.fixedColsWidth);
        for (int j = -c.fixedCols; j < c.cols; ++j) {
            EXPECT_EQ(t.ColAt(j).ColWidth, 60);
            EXPECT_EQ(t.ColAt(j).ColOrder, j);
        }
        // With bounds 0 and -1 this loop does not run, so the case without rows is checked through
        // its columns alone.
        for (int i = c.rowLower; i <= c.rowUpper; ++i)
            for (int j = -c.fixedCols; j < c.cols; ++j) {
                const GridCell& cell = t.CellAt(i, j);
                // One negative index is enough to make a header cell, so the corner where header
                // rows and columns meet counts as one too.
                if (i < 0 || j < 0)
                    ExpectHeaderLook(cell);
                else
                    EXPECT_EQ(cell.Format->CellStyle, 0);
            }
    }
}

TEST(LifecycleTest, FontSizeRoundsHalvesToEven) {
    // 10.5 and 11.5 are the telling pair: they go to 10 and 12, where rounding halves up would
    // give 11 and 12. 12.4999 lies just below a half and must not be lifted to 13.
    const std::pair<double, short> cases[] = {{8.25, 8}, {9.75, 10}, {10.5, 10}, {11.5, 12}, {12.4999, 12}};
    for (auto [points, whole] : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        // CY holds the size in ten-thousandths, so 8.25 becomes 82500. Adding 0.5 before the cast
        // keeps a product that falls slightly short in binary, as 12.4999 * 10000 might, from
        // losing a unit.
        t.Font->put_Size(CY{static_cast<std::int64_t>(points * 10000 + 0.5)});
        t.ResetGridStorage();
        EXPECT_EQ(t.CellAt(0, 0).Format->FontSize, whole) << points;
    }
}

TEST(LifecycleTest, TerminateStopsTheTimerAndReleases) {
    HostedControl host;
    Tabrix& t = host.Control();
    t.Timer1->SetInterval(100);
    t.Timer1->SetEnabled(true);
    // Added straight to the list, although the grid has no row 3, only to give Terminate something
    // to empty.
    t.Selection.SelectedRows.Add(3);
    t.Terminate();
    EXPECT_FALSE(t.Timer1->Enabled());
    EXPECT_EQ(t.Timer1->Interval(), 0);
    EXPECT_FALSE(t.Font);
    EXPECT_EQ(t.Selection.SelectedRows.Count(), 0);
}

} // namespace
} // namespace tabrix
