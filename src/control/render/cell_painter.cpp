// DrawCell: the one place where the look of a cell is decided. The cell (or the whole span of a
// merged cell) is composed in an off-screen bitmap of its visible size and copied to the
// back-buffer with one block transfer, so it never flickers and never paints outside itself.
//
//   1-2  the visible origin and the redirection of a covered cell to its span's parent
//   3-7  position (with the cache of the last cell painted), hidden parts, span size, rectangles
//   8-13 bitmap, background, picture, check box or text, edge or grid lines, the copy
//
// Every GDI object created here is deleted before the call returns, and every object selected
// into a context is deselected before the context goes.
#include "control/core/tabrix.h"
#include "control/model/check_text.h"
#include "control/render/translate_color.h"
#include "tabrix/automation/checked16.h"

#include <algorithm>

namespace tabrix {

namespace {

inline constexpr OLE_COLOR SysHighlight = 0x8000000D;
inline constexpr OLE_COLOR SysHighlightText = 0x8000000E;
inline constexpr int CheckBoxSide = 13;
inline constexpr std::int32_t Check3D = 0x80000; // tbCheck3D: a check box without DFCS_FLAT

RECT ToRect(const PixelRect& r) {
    return RECT{r.Left, r.Top, r.Right, r.Bottom};
}

} // namespace

bool Tabrix::CellUsesBackground() {
    if (!Picture || Paint.PaintRow < 0 || Paint.PaintCol < 0) return false;
    const GridCell& cell = CellRecords(Paint.PaintRow, Paint.PaintCol);
    return cell.Format->BackColor == DefaultBkColor && !RowRecords[Paint.PaintRow].RowSelected &&
           !ColRecords[Paint.PaintCol].ColSelected;
}

void Tabrix::DrawCell() {
    // 1. Fixed rows start at the top, fixed and split columns at the left; the rest scroll.
    const short firstRow = Paint.PaintRow < 0 ? static_cast<short>(-FixedRows) : FirstRow;
    const short firstCol = Paint.PaintCol < SplitCols ? static_cast<short>(-FixedCols) : FirstCol;

    // 2. A covered cell paints nothing while its span's parent is in view; the parent paints.
    {
        const GridCell& requested = CellAt(Paint.PaintRow, Paint.PaintCol);
        if (requested.Covered()) {
            const int parentRow = Paint.PaintRow + requested.ParentRowOffset();
            const int parentCol = Paint.PaintCol + requested.ParentColOffset();
            if (parentCol >= firstCol && parentRow >= firstRow) return;
            CellAt(parentRow, parentCol); // a parent outside the grid is Subscript out of range
            Paint.PaintRow = static_cast<short>(parentRow);
            Paint.PaintCol = static_cast<short>(parentCol);
        }
    }
    const GridRow& row = RowRecords[Paint.PaintRow];
    const GridCol& col = ColRecords[Paint.PaintCol];
    const GridCell& cell = CellRecords(Paint.PaintRow, Paint.PaintCol);
    const CellFormat& format = *cell.Format;

    // 3-4. The left and top edges: the shown columns and rows before the cell.
    const std::int32_t x = NearEdgeOf(ColAxis(), ColWidths{&ColRecords}, Paint.PaintCol, Paint.PaintCacheCol,
                                      static_cast<short>(Paint.PaintRect.Left));
    const std::int32_t y = NearEdgeOf(RowAxis(), RowHeights{&RowRecords}, Paint.PaintRow, Paint.PaintCacheRow,
                                      static_cast<short>(Paint.PaintRect.Top));

    // 5-6. The parts of a span scrolled out above and to the left, and the whole span's size.
    const RowHeights heights{&RowRecords};
    const ColWidths widths{&ColRecords};
    const short hiddenH = SumOfSizes(heights, Paint.PaintRow, firstRow - 1);
    const short hiddenW = SumOfSizes(widths, Paint.PaintCol, firstCol - 1);
    const short spanH = SumOfSizes(
        heights, Paint.PaintRow, std::min(Paint.PaintRow + std::max<short>(cell.RowSpan(), 1) - 1, Rows - 1));
    const short spanW = SumOfSizes(
        widths, Paint.PaintCol, std::min(Paint.PaintCol + std::max<short>(cell.ColSpan(), 1) - 1, Cols - 1));

    // 7. The rectangles, in the bitmap's and in the surface's coordinates.
    Paint.PaintCacheRow = Paint.PaintRow;
    Paint.PaintCacheCol = Paint.PaintCol;
    Paint.SpanRect = {-hiddenW, -hiddenH, spanW - hiddenW, spanH - hiddenH};
    Paint.PaintRect = {x, y, x + Paint.SpanRect.Right, y + Paint.SpanRect.Bottom};
    // A hidden row or column has nothing to show.
    if (Paint.SpanRect.Right <= 0 || Paint.SpanRect.Bottom <= 0) return;

    // 8. The cell context: a bitmap compatible with the surface (a fresh memory context would
    // make a monochrome one).
    const HDC surface = container_->hDC();
    const HDC dc = CreateCompatibleDC(surface);
    const HBITMAP bitmap = CreateCompatibleBitmap(surface, Paint.SpanRect.Right, Paint.SpanRect.Bottom);
    const HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    RECT span = ToRect(Paint.SpanRect);
    const bool selected = row.RowSelected || col.ColSelected;
    const bool selectedScrolling = selected && Paint.PaintRow >= 0 && Paint.PaintCol >= 0;

    // 9. Background: the background picture, the selection highlight or the cell's colour.
    if (CellUsesBackground()) {
        int sx = -1;
        int sy = -1;
        switch (PictureMode) {
        case tbDefault:
            sx = Paint.PaintRect.Left;
            sy = Paint.PaintRect.Top;
            break;
        case tbPicRow:
            sx = Paint.PaintRect.Left;
            sy = Layout.FixedRowsHeight;
            break;
        case tbPicColumn:
            sx = Layout.FixedColsWidth;
            sy = Paint.PaintRect.Top;
            break;
        case tbPicCell:
            sx = Layout.FixedColsWidth;
            sy = Layout.FixedRowsHeight;
            break;
        default:
            break; // no background at all
        }
        if (sx >= 0) BitBlt(dc, 0, 0, spanW, spanH, picFond->hDC(), sx, sy, SRCCOPY);
    } else {
        const HBRUSH brush =
            CreateSolidBrush(TranslateColor(selectedScrolling ? SysHighlight : format.BackColor));
        FillRect(dc, &span, brush);
        DeleteObject(brush);
    }

    // 10. The cell's picture.
    if (const ComPtr<IPictureDisp>& cellPicture = cell.Picture()) {
        const ComPtr<IPicture> picture = cellPicture.As<IPicture>(IID_IPicture);
        OLE_HANDLE handle = 0;
        short type = PICTYPE_NONE;
        OLE_XSIZE_HIMETRIC himetricW = 0;
        OLE_YSIZE_HIMETRIC himetricH = 0;
        if (picture) {
            picture->get_Handle(&handle);
            picture->get_Type(&type);
            picture->get_Width(&himetricW);
            picture->get_Height(&himetricH);
        }
        const HDC pictureDc = CreateCompatibleDC(surface);
        const HGDIOBJ previousPicture = SelectObject(pictureDc, handle);
        const short picW = Narrow16(container_->HimetricToPixelsX(himetricW));
        const short picH = Narrow16(container_->HimetricToPixelsY(himetricH));
        const short a = static_cast<short>(format.PictureAlignment);
        if (a & tbStretch) {
            StretchBlt(dc, Paint.SpanRect.Left, Paint.SpanRect.Top, spanW, spanH, pictureDc, 0, 0, picW, picH,
                       SRCCOPY);
        } else {
            // Each later rule overrides an earlier one: right wins over centre, bottom over middle.
            int px = Paint.SpanRect.Left + 4;
            if (a & tbPicCenter) px = (Paint.SpanRect.Left + Paint.SpanRect.Right - picW) / 2;
            if (a & tbPicRight) px = Paint.SpanRect.Right - picW - GridLineWidth - 4;
            int py = Paint.SpanRect.Top + 4;
            if (a & tbPicVCenter) py = (Paint.SpanRect.Top + Paint.SpanRect.Bottom - picH) / 2;
            if (a & tbPicBottom) py = Paint.SpanRect.Bottom - picH - GridLineWidth - 4;
            if (type == PICTYPE_ICON)
                DrawIconEx(dc, px, py, handle, 0, 0, 1, 0, DI_NORMAL);
            else if (UseMask != tbNoMask)
                DrawMaskedPicture(dc, picW, picH, pictureDc, Paint.SpanRect, static_cast<short>(px),
                                  static_cast<short>(py));
            else
                BitBlt(dc, px, py, spanW, spanH, pictureDc, 0, 0, SRCCOPY);
        }
        if (previousPicture) SelectObject(pictureDc, previousPicture);
        DeleteDC(pictureDc);
    }

    // 11. A check box, or the text.
    if (format.CellMode == tbCheckBox) {
        RECT box;
        box.top = Paint.SpanRect.Top - 1 + spanH / 4;
        box.bottom = box.top + CheckBoxSide > Paint.SpanRect.Bottom ? Paint.SpanRect.Bottom - 1
                                                                    : box.top + CheckBoxSide;
        box.left = spanW / 2 - 8;
        box.right = box.left + CheckBoxSide;
        UINT state = DFCS_BUTTONCHECK;
        if (TextChecks(cell.Text())) state |= DFCS_CHECKED;
        if (cell.CheckDisabled()) state |= DFCS_INACTIVE;
        if (!(format.TextAlignment & Check3D)) state |= DFCS_FLAT;
        DrawFrameControl(dc, &box, DFC_BUTTON, state);
    } else {
        const int height = MulDiv(-20, format.FontSize, TwipsPerPixelY);
        const HFONT font = CreateFontA(
            height, 0, 0, 0, format.FontBold ? FW_BOLD : FW_NORMAL, static_cast<DWORD>(format.FontItalic),
            static_cast<DWORD>(format.FontUnderline), static_cast<DWORD>(format.FontStrikeThrough), 0, 0, 0,
            0, 0, format.FontName.Empty() ? "" : format.FontName.View().data());
        const HGDIOBJ previousFont = SelectObject(dc, font);
        // Selected rows and columns colour the text of their fixed cells too.
        SetTextColor(dc, TranslateColor(selected ? SysHighlightText : format.ForeColor));
        SetBkMode(dc, TRANSPARENT);
        RECT text{Paint.SpanRect.Left + format.MarginLeft + 4, Paint.SpanRect.Top + 2,
                  Paint.SpanRect.Right - format.MarginRight - 4, Paint.SpanRect.Bottom - 2};
        // The text ends at its first zero character; the stored string always has one at its end.
        const std::string_view cellText = cell.Text();
        DrawTextA(dc, cellText.empty() ? "" : cellText.data(), -1, &text,
                  static_cast<UINT>(format.TextAlignment | DefaultTextAlign));
        SelectObject(dc, previousFont);
        DeleteObject(font);
    }

    // 12. The pressed button, a 3-D edge, or the grid lines on the bottom and right edges.
    if (Paint.PaintState == PaintPressed && format.CellMode == tbCommandButton) {
        BitBlt(dc, 1, 1, Paint.SpanRect.Right - 2, Paint.SpanRect.Bottom - 2, dc, 0, 0, SRCCOPY);
        DrawEdge(dc, &span, BDR_SUNKENOUTER, BF_TOPLEFT);
    } else if (format.CellStyle != tbCellFlat) {
        switch (format.CellStyle) {
        case tbCellInset:
            DrawEdge(dc, &span, EDGE_SUNKEN, BF_RECT);
            break;
        case tbCellRaised:
            DrawEdge(dc, &span, BDR_RAISEDINNER, BF_RECT);
            break;
        case tbCellButton:
            DrawEdge(dc, &span, EDGE_RAISED, BF_RECT | BF_SOFT);
            break;
        default:
            break;
        }
    } else {
        auto line = [&](OLE_COLOR color, int x0, int y0, int x1, int y1) {
            const HPEN pen = CreatePen(PS_SOLID, GridLineWidth, TranslateColor(color));
            const HGDIOBJ previousPen = SelectObject(dc, pen);
            MoveToEx(dc, x0, y0, nullptr);
            LineTo(dc, x1, y1);
            SelectObject(dc, previousPen);
            DeleteObject(pen);
        };
        if (GridLines == tbRow || GridLines == tbBoth)
            line(row.LineColor, 0, Paint.SpanRect.Bottom - 1, Paint.SpanRect.Right,
                 Paint.SpanRect.Bottom - 1);
        if (GridLines == tbColumn || GridLines == tbBoth)
            line(col.LineColor, Paint.SpanRect.Right - 1, 0, Paint.SpanRect.Right - 1, Paint.SpanRect.Bottom);
    }

    // 13. One block transfer to the back-buffer.
    BitBlt(surface, Paint.PaintRect.Left, Paint.PaintRect.Top, Paint.SpanRect.Right, Paint.SpanRect.Bottom,
           dc, 0, 0, SRCCOPY);
    SelectObject(dc, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

void Tabrix::DrawMaskedPicture(HDC dest, short picW, short picH, HDC src, const PixelRect& rect, short x,
                               short y) {
    const int w = rect.Right - rect.Left;
    const int h = rect.Bottom - rect.Top;

    // The work bitmap takes the picture's colours; the mask is monochrome.
    const HDC work = CreateCompatibleDC(src);
    const HBITMAP workBitmap = CreateCompatibleBitmap(src, picW, picH);
    const HGDIOBJ previousWork = SelectObject(work, workBitmap);
    const HDC mask = CreateCompatibleDC(0);
    const HBITMAP maskBitmap = CreateBitmap(picW, picH, 1, 1, nullptr);
    const HGDIOBJ previousMask = SelectObject(mask, maskBitmap);

    // The transparent colour becomes 1 in the mask; the mask colour goes in untranslated.
    SetBkColor(src, UseMask == tbTopLeftPixel ? GetPixel(src, 0, 0) : MaskColor);
    BitBlt(mask, 0, 0, picW, picH, src, 0, 0, SRCCOPY);
    // Black where the picture is opaque, the destination kept where it is transparent.
    BitBlt(dest, x, y, w, h, mask, 0, 0, SRCAND);
    BitBlt(mask, 0, 0, picW, picH, mask, 0, 0, DSTINVERT);

    // A selected cell keeps the picture only on the checkerboard's white squares: dimmed.
    if (RowRecords[Paint.PaintRow].RowSelected || ColRecords[Paint.PaintCol].ColSelected) {
        if (Paint.PaintRow >= 0 && Paint.PaintCol >= 0) {
            OLE_HANDLE pattern = 0;
            if (ComPtr<IPicture> picture = imgPattern1->Picture()) picture->get_Handle(&pattern);
            const HBRUSH brush = CreatePatternBrush(pattern);
            const RECT all{0, 0, picW, picH};
            FillRect(work, &all, brush);
            DeleteObject(brush);
            BitBlt(mask, 0, 0, picW, picH, work, 0, 0, SRCAND);
        }
    }

    // The picture where the mask is 1, black elsewhere, laid over the blackened destination.
    BitBlt(work, 0, 0, picW, picH, src, 0, 0, SRCCOPY);
    BitBlt(work, 0, 0, picW, picH, mask, 0, 0, SRCAND);
    BitBlt(dest, x, y, w, h, work, 0, 0, SRCPAINT);

    SelectObject(work, previousWork);
    SelectObject(mask, previousMask);
    DeleteObject(workBitmap);
    DeleteObject(maskBitmap);
    DeleteDC(work);
    DeleteDC(mask);
}

} // namespace tabrix
