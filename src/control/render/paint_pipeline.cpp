// The repaint operations: the whole view (RedrawGrid) and one cell (RedrawCell), the test of a
// cell against the painted window, the focus rectangle's conditions and the window border.
//
// The grid never paints on a window paint request: it draws into the host's back-buffer and then
// asks the host to refresh, exactly once per operation, so no half-drawn view reaches the screen.
#include "control/core/tabrix.h"
#include "control/layout/bar_values.h"
#include "control/render/translate_color.h"
#include "tabrix/automation/checked16.h"
#include "tabrix/platform/window.h"

namespace tabrix {

void Tabrix::RedrawGrid() {
    if (!Redraw) return;

    HideEditorWindows();

    Paint.PaintState = PaintNormal;
    LastCol = FirstCol;
    LastRow = FirstRow;
    Paint.PaintCacheRow = Paint.PaintCacheCol = 32767;

    // Both counters run from minus the view's size: above 0, the row or column reaches past the
    // edge. Without any row or column they stay 0, so the strips below are filled too.
    short widthLeft = 0;
    short heightLeft = 0;
    if (Rows - 1 < -FixedRows || Cols - 1 < -FixedCols) {
        container_->Cls();
    } else {
        heightLeft = Neg16(Layout.ViewHeight);
        for (RowWalk rows = ViewRows(heightLeft); !rows.Done(); rows.Next()) {
            const short r = static_cast<short>(rows.Index());
            widthLeft = Neg16(Layout.ViewWidth);
            for (ColWalk cols = ViewCols(widthLeft); !cols.Done(); cols.Next()) {
                const short c = static_cast<short>(cols.Index());
                widthLeft = cols.Far();
                Paint.PaintRow = r;
                Paint.PaintCol = c;
                DrawCell();
                if (widthLeft > 0) break;
                if (c >= 0) LastCol = c;
            }
            heightLeft = rows.Far();
            if (heightLeft > 0) break;
            if (r >= 0) LastRow = r;
        }
    }

    Paint.PaintLimitCol = Add16(LastCol, 1);
    Paint.PaintLimitRow = Add16(LastRow, 1);
    Paint.PaintedRight = static_cast<short>(Paint.PaintRect.Right);
    Paint.PaintedBottom = static_cast<short>(Paint.PaintRect.Bottom);

    UpdateSplitBar();

    // Once the last column or row is wholly in view the page size keeps its last value.
    if (Paint.PaintLimitCol != Cols)
        IgnoringBarErrors([&] { scrH->SetLargeChange(Sub16(Paint.PaintLimitCol, FirstCol)); });
    IgnoringBarErrors([&] { scrH->SetValue(FirstCol); });
    if (Paint.PaintLimitRow != Rows)
        IgnoringBarErrors([&] { scrV->SetLargeChange(Sub16(Paint.PaintLimitRow, FirstRow)); });
    IgnoringBarErrors([&] { scrV->SetValue(FirstRow); });

    // The parts of the view no cell covers; the corner between the bars is CPivot's.
    const HDC surface = container_->hDC();
    const HBRUSH brush = CreateSolidBrush(TranslateColor(container_->BackColor()));
    if (widthLeft <= 0) {
        const RECT strip{Paint.PaintRect.Right, 0, Layout.ViewWidth, Layout.ViewHeight};
        FillRect(surface, &strip, brush);
    }
    if (heightLeft <= 0) {
        const RECT strip{0, Paint.PaintRect.Bottom, Layout.ViewWidth, Layout.ViewHeight};
        FillRect(surface, &strip, brush);
    }
    DeleteObject(brush);

    // The focus cell a second time, now with its rectangle; that repaint refreshes the host.
    if (Current.FocusRow != NoCell && Current.FocusCol != NoCell) {
        RedrawCell(Current.FocusRow, Current.FocusCol, PaintNormal);
        if (IsCellInView(Current.FocusRow, Current.FocusCol)) return;
    }
    container_->Refresh();
}

void Tabrix::RedrawCell(short row, short col, std::uint8_t state) {
    if (!IsCellInView(row, col)) return;
    Paint.PaintRow = row;
    Paint.PaintCol = col;
    Paint.PaintState = state;
    DrawCell();
    if (ShowsFocusRect()) {
        const RECT focus{Paint.PaintRect.Left, Paint.PaintRect.Top, Paint.PaintRect.Right - 1,
                         Paint.PaintRect.Bottom - 1};
        DrawFocusRect(container_->hDC(), &focus);
    }
    container_->Refresh();
}

bool Tabrix::IsCellInView(short row, short col) {
    return IsRowInView(row) && IsColInView(col);
}

// Indices outside the grid (a stale current cell) are never in view.
bool Tabrix::IsRowInView(short row) {
    return row >= -FixedRows && row <= Rows - 1 && row <= Paint.PaintLimitRow && Redraw &&
           (row >= FirstRow || row < 0);
}

bool Tabrix::IsColInView(short col) {
    return col >= -FixedCols && col <= Cols - 1 && col <= Paint.PaintLimitCol && Redraw &&
           (col >= FirstCol || col < SplitCols);
}

bool Tabrix::ShowsFocusRect() {
    if (Paint.PaintRow != Current.FocusRow || Paint.PaintCol != Current.FocusCol ||
        Paint.PaintState == PaintWithoutFocus)
        return false;
    const HWND focus = GetFocus();
    if (focus == 0 || (focus != container_->Hwnd() && focus != CPivot->Hwnd())) return false;
    return FocusRect && Paint.PaintRow >= 0 && Paint.PaintCol >= 0 && !fraEdit->Visible();
}

void Tabrix::ApplyBorderStyle() {
    LONG style = 0;
    if (BorderStyle == tbInset)
        style = WS_EX_CLIENTEDGE;
    else if (BorderStyle == tbInsetThin)
        style = WS_EX_STATICEDGE;
    const HWND window = container_->Hwnd();
    SetWindowLongA(window, GWL_EXSTYLE, style);
    SetWindowPos(window, 0, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

} // namespace tabrix
