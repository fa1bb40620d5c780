// The look of one cell: spans, selection, the background picture, the cell picture with its
// alignment and transparency, check boxes, the pressed button, edges and grid lines, the font,
// and that every drawing object is gone afterwards. Probed on the composed snapshot.
#include "control/render/paint_fixture.h"

#include <gtest/gtest.h>

namespace tabrix {
namespace {

using namespace testing;

// A picture 10 x 10: blue on the left half (the top-left pixel too), red on the right.
ComPtr<IPicture> HalfAndHalf() {
    // Picture pixels are written 0xRRGGBB, while the COLORREF and OLE_COLOR values of the tests
    // are 0xBBGGRR: 0x0000FF is blue here but red as a BackColor.
    return PictureOf(10, 10, [](int x, int) { return x < 5 ? 0x0000FFu : 0xFF0000u; });
}

TEST(CellPainterTest, CoveredCellPaintsOnlyWhenItsParentHasScrolledOut) {
    HostedControl host;
    Tabrix& t = host.Control();
    HeadlessContainer& c = host.Container();
    Shape(t, 3, 10);
    GridCell& parent = t.CellAt(0, 0);
    // A span is built by hand from three settings that must agree: the parent's ColSpan of 2, the
    // covered flag on column 1, and the offset -1 that leads from column 1 back to column 0.
    parent.SetColSpan(2);
    t.SetFormatField(parent, &CellFormat::BackColor, 0x0000FF);
    GridCell& covered = t.CellAt(0, 1);
    covered.SetCovered(VARIANT_TRUE);
    covered.SetParentColOffset(-1);
    t.RedrawGrid();
    EXPECT_EQ(c.Snapshot().At(100, 10), Red); // the span, painted by its parent

    // Parent in view: nothing painted, the rectangles stay.
    const PixelRect before = t.Paint.PaintRect;
    // Drops the blits counted during the repaint, so that the next reading holds only those of the
    // DrawCell below.
    c.TakeBlitCount();
    // DrawCell takes its target from PaintRow and PaintCol, here the covered cell itself.
    t.Paint.PaintRow = 0;
    t.Paint.PaintCol = 1;
    t.DrawCell();
    EXPECT_EQ(c.TakeBlitCount(), 0);
    EXPECT_EQ(t.Paint.PaintRect.Left, before.Left);
    EXPECT_EQ(t.Paint.PaintRect.Right, before.Right);

    // Parent scrolled out: the visible part of the span, with the parent's look.
    t.FirstCol = 1;
    Relayout(t);
    t.Paint.PaintRow = 0;
    t.Paint.PaintCol = 1;
    t.DrawCell();
    // DrawCell has moved on to the parent's column. With FirstCol 1, column 1 starts at x = 0 and
    // column 0 at -60, so the span of 2 x 60 pixels runs from -60 to 60, and PaintRect is its
    // visible part, 0 to 60.
    EXPECT_EQ(t.Paint.PaintCol, 0);
    EXPECT_EQ(t.Paint.SpanRect.Left, -60);
    EXPECT_EQ(t.Paint.SpanRect.Right, 60);
    EXPECT_EQ(t.Paint.PaintRect.Left, 0);
    EXPECT_EQ(t.Paint.PaintRect.Right, 60);
    const SnapshotImage shot = c.Snapshot();
    EXPECT_EQ(shot.At(30, 10), Red);
    EXPECT_EQ(shot.At(90, 10), White); // column 2, not part of the span
}

// Highlight behind scrolling cells only; the highlight text colour on fixed cells too.
TEST(CellPainterTest, SelectionHighlightsScrollingCellsAndTheTextOfFixedOnes) {
    struct Case {
        bool rowSelected;
        short row, col;
        COLORREF background;
        bool whiteText;
    };
    const Case cases[] = {
        {true, 0, 0, Highlight, true},
        {false, 0, 0, White, false},
        {true, 0, -1, ButtonFace, true}, // fixed column in a selected row
        {false, 0, -1, ButtonFace, false},
    };
    for (const Case& k : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        Shape(t, 2, 2, 1, 1);
        t.ColAt(-1).ColWidth = 120;
        t.ColAt(0).ColWidth = 120;
        GridCell& cell = t.CellAt(k.row, k.col);
        // Style 0 is the flat look; a raised or inset edge could add light and dark pixels to the
        // counts below.
        t.SetFormatField(cell, &CellFormat::CellStyle, 0);
        cell.SetText("WWWWWW");
        t.SetFormatField(cell, &CellFormat::FontSize, 12);
        t.RowAt(k.row).RowSelected = k.rowSelected ? VARIANT_TRUE : VARIANT_FALSE;
        // The widths above went straight into the column records, so the width of the fixed area
        // is set to match column -1 before the layout runs again.
        t.Layout.FrozenColsWidth = t.Layout.FixedColsWidth = 120;
        Relayout(t);
        const SnapshotImage shot = host.Container().Snapshot();
        // The fixed column begins at x = 0 and column 0 right after its 120 pixels; 21 is the
        // height of the header row above both.
        const int left = k.col < 0 ? 0 : 120;
        const int top = 21;
        // Near the bottom right corner, past the end of the text, so the pixel shows the
        // background alone.
        EXPECT_EQ(shot.At(left + 115, top + 18), k.background) << k.rowSelected << " " << k.col;
        int white = 0, dark = 0;
        for (int y = top; y < top + 21; ++y)
            for (int x = left; x < left + 120; ++x) {
                const COLORREF p = shot.At(x, y);
                if (p == White) ++white;
                // Blue is not looked at. The highlight fills a selected scrolling cell for which
                // dark must be 0, so the highlight colour itself has to reach 0x60 in red or
                // green.
                if (GetRValue(p) < 0x60 && GetGValue(p) < 0x60) ++dark;
            }
        // White is counted only where white text is expected: the plain scrolling cell has a white
        // background, so a count there would say nothing about its text.
        if (k.whiteText) {
            EXPECT_GT(white, 20) << k.rowSelected << " " << k.col;
            EXPECT_EQ(dark, 0) << k.rowSelected << " " << k.col;
        } else {
            EXPECT_GT(dark, 20) << k.rowSelected << " " << k.col;
        }
    }
}

// picFond stands for the prepared background: four blocks, one per way of taking the piece.
TEST(CellPainterTest, BackgroundPictureShowsBehindDefaultColouredScrollingCellsOnly) {
    struct Case {
        const char* name;
        std::int32_t mode;
        OLE_COLOR back; // the cell's BackColor; 0 keeps the default
        bool selected;
        COLORREF expected;
    };
    const Case cases[] = {
        {"default mode", 0, 0, false, Green},      // the surface position (60, 21)
        {"per row", 1, 0, false, Blue},            // (60, 0)
        {"per column", 2, 0, false, Yellow},       // (0, 21)
        {"per cell", 3, 0, false, Red},            // (0, 0)
        {"own colour", 0, 0xFFFFFF, false, White}, // the window colour written as RGB
        {"selected", 0, 0, true, Highlight},
    };
    for (const Case& k : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        Shape(t, 3, 3);
        // Set as a field rather than through putref_Picture, which would tile the picture into
        // picFond; the blocks painted below take the place of that tiling.
        t.Picture = HalfAndHalf();
        const HDC fond = t.picFond->hDC();
        auto fill = [&](RECT r, COLORREF color) {
            const HBRUSH brush = CreateSolidBrush(color);
            FillRect(fond, &r, brush);
            DeleteObject(brush);
        };
        // Green goes first over the whole surface, and the three cell-sized blocks then cover
        // their parts of it. In another order green would wipe them out.
        fill({0, 0, 800, 600}, Green);
        fill({0, 0, 60, 21}, Red);
        fill({60, 0, 120, 21}, Blue);
        fill({0, 21, 60, 42}, Yellow);
        t.PictureMode = k.mode;
        if (k.back) t.SetFormatField(t.CellAt(1, 1), &CellFormat::BackColor, k.back);
        t.RowAt(1).RowSelected = k.selected ? VARIANT_TRUE : VARIANT_FALSE;
        t.RedrawGrid();
        // The probe lies (30, 9) into cell (1, 1), whose corner is (60, 21). The modes therefore
        // read picFond at (90, 30), (90, 9), (30, 30) and (30, 9), each in a different block.
        EXPECT_EQ(host.Container().Snapshot().At(90, 30), k.expected) << k.name;
    }
}

TEST(CellPainterTest, PictureAlignmentPlacesThePictureAndStretchFillsTheCell) {
    struct Case {
        std::int32_t alignment;
        int x, y; // top-left pixel of the picture in a 100 x 50 cell
    };
    // The low two bits place the picture across and the next two down; with both bits of a pair
    // set it goes right or bottom, as 3 equals 2 and 12 equals 8. Centred is (100 - 10) / 2 = 45
    // and (50 - 10) / 2 = 20. Left and top keep 4 pixels free, right and bottom 5: 100 - 10 - 5 =
    // 85 and 50 - 10 - 5 = 35.
    const Case cases[] = {{0, 4, 4},  {1, 45, 4}, {2, 85, 4},  {3, 85, 4},
                          {4, 4, 20}, {8, 4, 35}, {12, 4, 35}, {5, 45, 20}};
    const ComPtr<IPicture> red = PictureOf(10, 10, [](int, int) { return 0xFF0000u; });
    for (const Case& k : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        Shape(t, 1, 1);
        t.ColAt(0).ColWidth = 100;
        t.RowAt(0).RowHeight = 50;
        t.CellAt(0, 0).SetPicture(AsCellPicture(red));
        t.SetFormatField(t.CellAt(0, 0), &CellFormat::PictureAlignment, k.alignment);
        Relayout(t);
        const SnapshotImage shot = host.Container().Snapshot();
        // The first and last pixel of the picture, then one pixel just outside at either end:
        // together they pin its place and also its size.
        EXPECT_EQ(shot.At(k.x, k.y), Red) << k.alignment;
        EXPECT_EQ(shot.At(k.x + 9, k.y + 9), Red) << k.alignment;
        EXPECT_EQ(shot.At(k.x - 1, k.y), White) << k.alignment;
        EXPECT_EQ(shot.At(k.x + 10, k.y + 10), White) << k.alignment;
    }
    HostedControl host;
    Tabrix& t = host.Control();
    Shape(t, 1, 1);
    t.ColAt(0).ColWidth = 100;
    t.RowAt(0).RowHeight = 50;
    t.CellAt(0, 0).SetPicture(AsCellPicture(red));
    // The stretch bit 16 with every alignment bit set as well. Red in both far corners shows that
    // stretching wins over the alignment and leaves no margin.
    t.SetFormatField(t.CellAt(0, 0), &CellFormat::PictureAlignment, 16 | 3 | 12);
    Relayout(t);
    const SnapshotImage shot = host.Container().Snapshot();
    EXPECT_EQ(shot.At(0, 0), Red);
    EXPECT_EQ(shot.At(99, 49), Red);
}

// The picture at (4, 4); blue on its left half, red on its right; the mask colour is red.
TEST(CellPainterTest, MaskedPicturesLetOneColourThroughAndDimSelectedCells) {
    struct Case {
        const char* name;
        std::int32_t useMask;
        bool selected;
        COLORREF left, leftNext, right;
    };
    // Mode 2 ignores MaskColor and takes the picture's own top-left pixel, blue, as transparent.
    // The value 5 acts like 1. In the selected cell, (4, 4) and (5, 4) are neighbours on the
    // checkerboard, so one stays blue and the other turns black, while the transparent half shows
    // the highlight.
    const Case cases[] = {
        {"no mask", 0, false, Blue, Blue, Red},
        {"mask colour", 1, false, Blue, Blue, White},
        {"top-left pixel", 2, false, White, White, Red},
        {"other value", 5, false, Blue, Blue, White},
        // The checkerboard's black squares blacken the opaque pixels of a selected cell.
        {"selected", 1, true, Blue, Black, Highlight},
    };
    for (const Case& k : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        Shape(t, 1, 1);
        t.CellAt(0, 0).SetPicture(AsCellPicture(HalfAndHalf()));
        t.UseMask = k.useMask;
        // Red in every case, so the first case also shows that UseMask 0 leaves the mask colour
        // without effect.
        t.MaskColor = Red;
        t.RowAt(0).RowSelected = k.selected ? VARIANT_TRUE : VARIANT_FALSE;
        t.RedrawGrid();
        const SnapshotImage shot = host.Container().Snapshot();
        EXPECT_EQ(shot.At(4, 4), k.left) << k.name;
        EXPECT_EQ(shot.At(5, 4), k.leftNext) << k.name;
        // x = 11 is pixel 7 of the picture, inside its right half, which starts at pixel 5.
        EXPECT_EQ(shot.At(11, 6), k.right) << k.name;
    }
}

// The box stands at (22, 4) in a 60 x 21 cell, 13 pixels a side; its text is never drawn.
TEST(CellPainterTest, CheckBoxTextDecidesTheMark) {
    struct Case {
        const char* text;
        bool checked;
    };
    // Numbers other than zero and "true" in either case set the mark. Text that is neither a
    // number nor a truth word, and empty text, count as unchecked rather than as an error.
    const Case cases[] = {{"True", true},   {"true", true}, {"1", true},     {"-1", true}, {"2.5", true},
                          {"False", false}, {"0", false},   {"word", false}, {"", false}};
    for (const Case& k : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        Shape(t, 1, 1);
        GridCell& cell = t.CellAt(0, 0);
        t.SetFormatField(cell, &CellFormat::CellMode, tbCheckBox);
        cell.SetText(k.text);
        t.RedrawGrid();
        const SnapshotImage shot = host.Container().Snapshot();
        int inside = 0, beside = 0;
        // The box covers x 22 to 34 and y 4 to 16. Keeping 3 pixels off each side leaves 25 to 31
        // and 7 to 13, where only the mark can show and not the frame.
        for (int y = 7; y < 14; ++y)
            for (int x = 25; x < 32; ++x)
                inside += shot.At(x, y) != White;
        // The strip left of the box, where left-aligned text would begin; a drawn text would leave
        // pixels here.
        for (int y = 2; y < 19; ++y)
            for (int x = 2; x < 20; ++x)
                beside += shot.At(x, y) != White;
        EXPECT_EQ(inside > 0, k.checked) << '"' << k.text << '"';
        EXPECT_EQ(beside, 0) << '"' << k.text << '"';
        EXPECT_NE(shot.At(22, 4), White) << "the box's frame";
    }
}

TEST(CellPainterTest, EdgesAndGridLines) {
    struct Case {
        const char* name;
        std::int32_t style, mode, gridLines;
        std::uint8_t state;
        bool horizontal, vertical;
    };
    // Bit 1 of gridLines gives the horizontal line and bit 2 the vertical one. An edge style other
    // than 0 replaces both lines, and so does the pressed state, but only when the mode makes the
    // cell a button.
    const Case cases[] = {
        {"flat both", 0, 0, 3, 0, true, true},
        {"flat rows", 0, 0, 1, 0, true, false},
        {"flat columns", 0, 0, 2, 0, false, true},
        {"flat none", 0, 0, 0, 0, false, false},
        {"inset", 1, 0, 3, 0, false, false},
        {"raised", 2, 0, 3, 0, false, false},
        {"button", 3, 0, 3, 0, false, false},
        {"pressed button", 0, tbCommandButton, 3, 1, false, false},
        {"pressed look only for buttons", 0, 0, 3, 1, true, true},
    };
    for (const Case& k : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        Shape(t, 1, 1);
        GridCell& cell = t.CellAt(0, 0);
        t.SetFormatField(cell, &CellFormat::CellStyle, k.style);
        t.SetFormatField(cell, &CellFormat::CellMode, k.mode);
        // Different colours for row and column, so that one line cannot be taken for the other.
        t.RowAt(0).LineColor = 0x00FF00;
        t.ColAt(0).LineColor = 0xFF00FF;
        t.GridLines = k.gridLines;
        t.RedrawGrid();
        t.Paint.PaintRow = t.Paint.PaintCol = 0;
        // The pressed state is an input of DrawCell, so the cell is drawn once more on its own
        // after the full repaint.
        t.Paint.PaintState = k.state;
        t.DrawCell();
        const SnapshotImage shot = host.Container().Snapshot();
        // The lines lie inside the cell, on its last pixel row (20 of 21) and its last pixel
        // column (59 of 60). Comparing with a bool checks absence as well as presence.
        EXPECT_EQ(shot.At(30, 20) == Green, k.horizontal) << k.name;
        EXPECT_EQ(shot.At(59, 10) == 0xFF00FF, k.vertical) << k.name;
    }
}

// Pressed: the content one pixel right and down, a sunken top-left edge.
TEST(CellPainterTest, PressedButtonShiftsItsContent) {
    HostedControl host;
    Tabrix& t = host.Control();
    Shape(t, 1, 1);
    GridCell& cell = t.CellAt(0, 0);
    t.SetFormatField(cell, &CellFormat::CellMode, tbCommandButton);
    cell.SetPicture(AsCellPicture(PictureOf(10, 10, [](int, int) { return 0xFF0000u; })));
    // The same cell is drawn unpressed, then pressed, so the second drawing must also clear what
    // the first left at (4, 4).
    for (const std::uint8_t state : {std::uint8_t{0}, std::uint8_t{1}}) {
        t.Paint.PaintRow = t.Paint.PaintCol = 0;
        t.Paint.PaintState = state;
        t.DrawCell();
        const SnapshotImage shot = host.Container().Snapshot();
        // Unpressed, the picture covers 4 to 13 both ways, pressed 5 to 14. So (4, 4) is red only
        // in the first state and (14, 14) only in the second.
        EXPECT_EQ(shot.At(4, 4) == Red, state == 0);
        EXPECT_EQ(shot.At(14, 14) == Red, state == 1);
        EXPECT_EQ(shot.At(30, 0) == ButtonShadow, state == 1);
    }
}

// Size 8 at 15 twips per pixel: a character height of -11 pixels. The cell must show exactly
// what that font draws at the cell's text rectangle.
TEST(CellPainterTest, TextUsesTheCellFontAtItsPixelHeight) {
    HostedControl host;
    Tabrix& t = host.Control();
    Shape(t, 1, 1);
    GridCell& cell = t.CellAt(0, 0);
    // The expected height rests on this size: 8 points are 160 twips, and 160 / 15 = 10.67 rounds
    // to 11.
    ASSERT_EQ(cell.Format->FontSize, 8);
    cell.SetText("Hgw8");
    t.RedrawGrid();
    const SnapshotImage shot = host.Container().Snapshot();

    // Draws the same text with a font of the given height on a bitmap of the cell's size and
    // counts the pixels that differ from the snapshot.
    auto differences = [&](int height) {
        const HDC dc = CreateCompatibleDC(0);
        const HBITMAP bitmap = CreateCompatibleBitmap(0, 60, 21);
        const HGDIOBJ old = SelectObject(dc, bitmap);
        const RECT all{0, 0, 60, 21};
        const HBRUSH brush = CreateSolidBrush(White);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        // A negative height asks GDI for the character height; a positive one would mean the whole
        // line cell and give smaller letters.
        const HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
        const HGDIOBJ oldFont = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        // The text rectangle is the 60 x 21 cell less 4 pixels at each side and 2 at top and
        // bottom.
        RECT text{4, 2, 56, 19};
        DrawTextA(dc, "Hgw8", -1, &text, 0);
        int count = 0;
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 60; ++x)
                count += GetPixel(dc, x, y) != shot.At(x, y);
        // The old objects go back in before the deletes, because GDI does not properly free a font
        // or bitmap still selected into a DC.
        SelectObject(dc, oldFont);
        DeleteObject(font);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return count;
    };
    EXPECT_EQ(differences(-11), 0);
    // One pixel more or less must show a difference, which proves that the comparison can tell
    // heights apart and that the match at -11 means something.
    EXPECT_GT(differences(-10), 0);
    EXPECT_GT(differences(-12), 0);
}

TEST(CellPainterTest, EveryDrawingObjectIsGoneAfterARepaint) {
    HostedControl host;
    Tabrix& t = host.Control();
    // One grid brings together the background, a masked picture in a selected row, a check box,
    // text, grid lines and a span, so that a single repaint goes through the painter's different
    // branches.
    Shape(t, 4, 4, 1, 1);
    t.GridLines = tbBoth;
    t.UseMask = tbMaskColor;
    t.MaskColor = Red;
    t.Picture = HalfAndHalf();
    t.CellAt(0, 0).SetPicture(AsCellPicture(HalfAndHalf()));
    t.SetFormatField(t.CellAt(0, 1), &CellFormat::CellMode, tbCheckBox);
    t.CellAt(0, 1).SetText("True");
    t.CellAt(1, 0).SetText("text");
    t.RowAt(0).RowSelected = VARIANT_TRUE;
    t.CellAt(1, 1).SetColSpan(2);
    t.CellAt(1, 2).SetCovered(VARIANT_TRUE);
    t.CellAt(1, 2).SetParentColOffset(-1);
    t.RedrawGrid();
    // Counted after a first repaint, so objects that are made once and then kept do not look like
    // leaks.
    const GdiObjectCounts before = GdiLiveObjects();
    t.RedrawGrid();
    t.Paint.PaintRow = t.Paint.PaintCol = 0;
    t.Paint.PaintState = 1;
    t.DrawCell();
    // Covers the full repaint and the single pressed drawing. Equality fails on objects left
    // behind and also on a kept object deleted by mistake.
    EXPECT_EQ(GdiLiveObjects(), before);
}

} // namespace
} // namespace tabrix
