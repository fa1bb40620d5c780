// The repaint operations: Redraw and Refresh, the uncovered strips, the empty grid, the last
// visible row and column, the bars' page sizes, the focus rectangle, one host refresh per
// operation, the border, and the display members.
#include "control/render/paint_fixture.h"
#include "tabrix/platform/window.h"

#include <gtest/gtest.h>
#include <random>

namespace tabrix {
namespace {

using namespace testing;

TEST(PaintPipelineTest, RedrawFalsePaintsNothingWhileRefreshRepaintsAndDropsTheCurrentCell) {
    HostedControl host;
    Tabrix& t = host.Control();
    HeadlessContainer& c = host.Container();
    Shape(t, 3, 2);
    t.CurrentRow = t.Current.FocusRow = 0;
    t.CurrentCol = t.Current.FocusCol = 0;
    t.put_Redraw(VARIANT_FALSE);
    t.fraEdit->SetVisible(true);
    t.SetFormatField(t.CellAt(0, 0), &CellFormat::BackColor, 0x0000FF);
    c.TakeRefreshCount();
    c.TakeBlitCount();

    t.RedrawGrid();
    t.RedrawCell(0, 0, 0);
    EXPECT_EQ(c.TakeBlitCount(), 0);
    EXPECT_EQ(c.TakeRefreshCount(), 0);
    EXPECT_TRUE(t.fraEdit->Visible());
    EXPECT_EQ(c.Snapshot().At(10, 10), White);

    t.Refresh();
    EXPECT_EQ(c.TakeRefreshCount(), 1);
    EXPECT_EQ(c.Snapshot().At(10, 10), Red);
    EXPECT_FALSE(t.fraEdit->Visible());
    EXPECT_EQ(t.get_Redraw(), VARIANT_FALSE);
    for (short field : {t.CurrentRow, t.CurrentCol, t.Current.FocusRow, t.Current.FocusCol})
        EXPECT_EQ(field, NoCell);

    // Back to true repaints at once.
    t.SetFormatField(t.CellAt(0, 0), &CellFormat::BackColor, 0x00FF00);
    t.put_Redraw(VARIANT_TRUE);
    EXPECT_EQ(c.TakeRefreshCount(), 1);
    EXPECT_EQ(c.Snapshot().At(10, 10), Green);
}

// What no cell covers shows the control's background colour, also where cells stood before.
TEST(PaintPipelineTest, UncoveredAreasShowTheBackgroundColour) {
    struct Case {
        short rows, cols, fixedRows, fixedCols;
        int x, y;
        COLORREF expected;
    };
    const Case cases[] = {
        {2, 2, 0, 0, 10, 10, White},      // a cell
        {2, 2, 0, 0, 130, 10, Green},     // right of the last column
        {2, 2, 0, 0, 10, 50, Green},      // below the last row
        {2, 2, 1, 1, 150, 70, Green},     // beyond both
        {0, 2, 0, 0, 10, 10, Green},      // no row at all
        {2, 0, 0, 0, 10, 10, Green},      // no column at all
        {0, 2, 1, 0, 10, 10, ButtonFace}, // header cells only
    };
    for (const Case& k : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        t.put_BackColor(0x00FF00);
        Shape(t, 20, 20);
        Shape(t, k.rows, k.cols, k.fixedRows, k.fixedCols);
        EXPECT_EQ(host.Container().Snapshot().At(k.x, k.y), k.expected)
            << k.rows << "x" << k.cols << " at " << k.x << "," << k.y;
    }
}

TEST(PaintPipelineTest, FullRepaintPaintsEveryCellWhereItsOwnRepaintDoes) {
    // The full repaint finds each cell's position from the cell painted before it; a single
    // cell's repaint, in reverse order here, mostly walks the layout. Both must agree, over
    // header rows and columns, frozen columns, hidden rows and columns and scrolled views.
    std::mt19937 random(7);
    const auto pick = [&](int below) { return static_cast<short>(random() % static_cast<unsigned>(below)); };
    for (int round = 0; round < 120; ++round) {
        HostedControl host;
        Tabrix& t = host.Control();
        const short fixedRows = pick(3), fixedCols = pick(3);
        const short rows = static_cast<short>(5 + pick(30)), cols = static_cast<short>(3 + pick(30));
        Shape(t, rows, cols, fixedRows, fixedCols);
        for (short c = static_cast<short>(-fixedCols); c < cols; ++c) {
            t.ColAt(c).ColWidth = pick(4) == 0 ? 0 : static_cast<short>(10 + pick(60));
            t.CellAt(0, c).SetText("c" + std::to_string(c));
        }
        for (short r = static_cast<short>(-fixedRows); r < rows; ++r)
            t.RowAt(r).RowHeight = pick(5) == 0 ? 0 : static_cast<short>(10 + pick(30));
        t.SplitCols = pick(3);
        t.ShowSplit = t.SplitCols > 0;
        t.FirstCol = pick(cols);
        t.FirstRow = pick(rows);
        // The first repaint may still drop a split that no longer fits; the second sees the
        // settled view.
        Relayout(t);
        Relayout(t);
        const SnapshotImage full = host.Container().Snapshot();
        host.Container().Cls();
        for (int r = t.Paint.PaintLimitRow; r >= -fixedRows; --r)
            for (int c = t.Paint.PaintLimitCol; c >= -fixedCols; --c)
                t.RedrawCell(static_cast<short>(r), static_cast<short>(c), 0);
        const SnapshotImage cells = host.Container().Snapshot();
        int differ = 0;
        for (int y = 0; y < full.Height; ++y)
            for (int x = 0; x < full.Width; ++x)
                if (x < t.Paint.PaintedRight && y < t.Paint.PaintedBottom)
                    differ += full.At(x, y) != cells.At(x, y);
        ASSERT_EQ(differ, 0) << "round " << round << ": FirstCol " << t.FirstCol << ", SplitCols "
                             << t.SplitCols << ", FirstRow " << t.FirstRow;
    }
}

TEST(PaintPipelineTest, LastRowAndColumnAreTheLastOnesWhollyInView) {
    struct Case {
        short firstCol;
        short firstColWidth;
        short lastCol;
    };
    // Ten columns of 60 in 400 pixels: six fit, the seventh crosses the edge.
    const Case cases[] = {{0, 60, 5}, {2, 60, 7}, {0, 500, 0}, {1, 500, 6}};
    for (const Case& k : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        Shape(t, 20, 10);
        t.ColAt(0).ColWidth = k.firstColWidth;
        t.FirstCol = k.firstCol;
        Relayout(t);
        EXPECT_EQ(t.LastCol, k.lastCol) << k.firstCol << " " << k.firstColWidth;
        EXPECT_EQ(t.Paint.PaintLimitCol, k.lastCol + 1);
        // 300 less the horizontal bar: 13 rows of 21 fit.
        EXPECT_EQ(t.LastRow, 12);
        EXPECT_EQ(t.Paint.PaintedBottom, 14 * 21);
    }
}

TEST(PaintPipelineTest, PageSizesKeepTheirValueOnceTheLastRowOrColumnIsInView) {
    HostedControl host;
    Tabrix& t = host.Control();
    Shape(t, 30, 10);
    // 283 pixels high: 13 rows; 383 wide: 6 columns.
    EXPECT_EQ(t.scrV->LargeChange(), 13);
    EXPECT_EQ(t.scrH->LargeChange(), 6);
    t.put_FirstRow(25);
    t.put_FirstCol(8);
    EXPECT_EQ(t.LastRow, 29);
    EXPECT_EQ(t.LastCol, 9);
    EXPECT_EQ(t.scrV->LargeChange(), 13);
    EXPECT_EQ(t.scrH->LargeChange(), 6);
    EXPECT_EQ(t.scrV->Value(), 25);
    EXPECT_EQ(t.scrH->Value(), 8);
}

// The focus rectangle inverts every other pixel of its outline, the top-right one always.
TEST(PaintPipelineTest, FocusRectangleNeedsFocusAScrollingCellNoEditorAndTheFlag) {
    enum class Focus { Pivot, Window, Elsewhere };
    struct Case {
        const char* name;
        Focus focus;
        short row, col;
        bool editor;
        VARIANT_BOOL flag;
        std::uint8_t state;
        bool drawn;
    };
    const Case cases[] = {
        {"pivot", Focus::Pivot, 0, 0, false, VARIANT_TRUE, 0, true},
        {"window", Focus::Window, 0, 0, false, VARIANT_TRUE, 0, true},
        {"elsewhere", Focus::Elsewhere, 0, 0, false, VARIANT_TRUE, 0, false},
        {"fixed row", Focus::Pivot, -1, 0, false, VARIANT_TRUE, 0, false},
        {"fixed col", Focus::Pivot, 0, -1, false, VARIANT_TRUE, 0, false},
        {"editor", Focus::Pivot, 0, 0, true, VARIANT_TRUE, 0, false},
        {"flag off", Focus::Pivot, 0, 0, false, VARIANT_FALSE, 0, false},
        {"state 2", Focus::Pivot, 0, 0, false, VARIANT_TRUE, 2, false},
    };
    for (const Case& k : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        HeadlessContainer& c = host.Container();
        Shape(t, 3, 3, 1, 1);
        // Flat cells so the outline's pixels have one colour to invert.
        for (int r = -1; r < 3; ++r)
            for (int col = -1; col < 3; ++col)
                t.SetFormatField(t.CellAt(r, col), &CellFormat::CellStyle, 0);
        t.RedrawGrid();
        // The cell's outline: top-right pixel of (left, top, right - 1, bottom - 1).
        const int x = (k.col + 2) * 60 - 2;
        const int y = (k.row + 1) * 21;
        const COLORREF plain = c.Snapshot().At(x, y);

        t.FocusRect = k.flag;
        t.Current.FocusRow = k.row;
        t.Current.FocusCol = k.col;
        if (k.focus == Focus::Window) t.CPivot->SetVisible(false);
        if (k.focus == Focus::Elsewhere)
            c.Blur();
        else
            c.Focus();
        t.fraEdit->SetVisible(k.editor);
        c.TakeRefreshCount();
        t.RedrawCell(k.row, k.col, k.state);
        EXPECT_EQ(c.TakeRefreshCount(), 1) << k.name;
        EXPECT_EQ(c.Snapshot().At(x, y) != plain, k.drawn) << k.name;
    }
}

// The focus cell is painted again at the end, its repaint being the one refresh; scrolled out of
// view it is not painted and the host is refreshed all the same.
TEST(PaintPipelineTest, FullRepaintRefreshesOnceAndPaintsTheFocusCellAgainOnlyInView) {
    struct Case {
        short rows;
        short firstRow;
        int blits;
    };
    // Nine cells and the focus cell again; from row 10, rows 10 .. 24 of three columns only.
    const Case cases[] = {{3, 0, 9 + 1}, {30, 10, 15 * 3}};
    for (const Case& k : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        HeadlessContainer& c = host.Container();
        Shape(t, k.rows, 3);
        t.FirstRow = k.firstRow;
        t.Current.FocusRow = t.CurrentRow = 0;
        t.Current.FocusCol = t.CurrentCol = 0;
        Relayout(t);
        c.TakeRefreshCount();
        c.TakeBlitCount();
        t.RedrawGrid();
        EXPECT_EQ(c.TakeRefreshCount(), 1) << k.firstRow;
        EXPECT_EQ(c.TakeBlitCount(), k.blits) << k.firstRow;
    }
}

TEST(PaintPipelineTest, BorderStyleSetsTheExtendedStyleAndTheViewShrinksInsideIt) {
    struct Case {
        int style;
        LONG exStyle;
        short viewWidth;
    };
    const Case cases[] = {{1, WS_EX_CLIENTEDGE, 396}, {2, WS_EX_STATICEDGE, 398}, {7, 0, 400}, {0, 0, 400}};
    for (const Case& k : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        if (k.style != 0) t.put_BorderStyle(static_cast<tbBorderStyleEnum>(k.style));
        EXPECT_EQ(GetWindowLongA(host.Container().Hwnd(), GWL_EXSTYLE), k.exStyle) << k.style;
        EXPECT_EQ(t.Layout.ViewWidth, k.viewWidth) << k.style;
        EXPECT_EQ(t.get_BorderStyle(), k.style);
    }
}

TEST(PaintPipelineTest, FocusRectAndFontChangeNoPixelAndFontSeedsNewCells) {
    struct Case {
        std::int64_t size; // points times 10000
        short points;
    };
    const Case cases[] = {{105000, 10}, {115000, 12}, {82500, 8}};
    for (const Case& k : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        HeadlessContainer& c = host.Container();
        FontDesc desc;
        desc.Name = "DejaVu Serif";
        desc.Size = CY{k.size};
        desc.Weight = FW_BOLD;
        desc.Italic = true;
        ComPtr<IFontDisp> font = CreateStdFont(desc).As<IFontDisp>(IID_IFontDisp);
        c.TakeRefreshCount();
        t.put_FocusRect(VARIANT_TRUE);
        t.putref_Font(font);
        EXPECT_EQ(c.TakeRefreshCount(), 0);
        EXPECT_EQ(c.TakeNotified(), (std::vector<std::string>{"FocusRect", "Font"}));
        EXPECT_EQ(t.get_Font().Get(), font.Get());
        EXPECT_EQ(t.DefaultFormat->FontSize, k.points);
        EXPECT_EQ(t.DefaultFormat->FontName, "DejaVu Serif");
        EXPECT_EQ(t.DefaultFormat->FontBold, VARIANT_TRUE);
        EXPECT_EQ(t.DefaultFormat->FontItalic, VARIANT_TRUE);
        EXPECT_NE(t.CellAt(0, 0).Format->FontName, "DejaVu Serif");
    }
}

TEST(PaintPipelineTest, DisplayAndViewMembersAreReachableLateBound) {
    HostedControl host;
    const char* properties[] = {"BackColor", "BorderStyle", "FocusRect", "Font",    "GridLines",  "Redraw",
                                "FirstRow",  "FirstCol",    "LastRow",   "LastCol", "ScrollTrack"};
    for (const char* name : properties)
        EXPECT_EQ(ErrorOf([&] { host.Get(name); }), 0) << name;
    host.Put("GridLines", {Variant::I4(3)});
    EXPECT_EQ(host.Get("GridLines").ToI4(), 3);
    EXPECT_EQ(ErrorOf([&] { host.Call("Refresh", DISPATCH_METHOD); }), 0);
    EXPECT_EQ(host.Container().TakeNotified(), std::vector<std::string>{"GridLines"});
}

} // namespace
} // namespace tabrix
