// The repaint operations: the whole view (RedrawGrid) and one cell (RedrawCell), the test of a
// cell against the painted window, the focus rectangle's conditions and the window border.
//
// The grid never paints on a window paint request: it draws into the host's back-buffer and then
// asks the host to refresh, exactly once per operation, so no half-drawn view reaches the screen.
#include "control/core/tabrix.h"
#include "control/render/translate_color.h"
#include "tabrix/automation/checked16.h"
#include "tabrix/platform/window.h"

namespace tabrix {

namespace {

// The scroll bars refuse a page size below 1 and a value outside a stale range; the repaint
// goes on with the bar as it was.
template <class F>
void IgnoringBarErrors(F&& assign) {
    try {
        assign();
    } catch (const AutomationError&) {
    }
}

} // namespace

void Tabrix::RedrawGrid() {
    if (!Redraw) return;

    fraEdit->SetVisible(false);
    SetWindowPos(static_cast<HWND>(CustomhWnd), 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_HIDEWINDOW);

    PaintState = 0;
    LastCol = FirstCol;
    LastRow = FirstRow;
    PaintCacheRow = PaintCacheCol = 32767;

    // Both counters run from minus the view's size: above 0, the row or column reaches past the
    // edge. Without any row or column they stay 0, so the strips below are filled too.
    short widthLeft = 0;
    short heightLeft = 0;
    if (Rows - 1 < -FixedRows || Cols - 1 < -FixedCols) {
        container_->Cls();
    } else {
        heightLeft = Neg16(ViewHeight);
        for (int r = -FixedRows; r <= Rows - 1; ++r) {
            if (r >= 0 && r < FirstRow) {
                r = FirstRow - 1; // scrolled out above the view
                continue;
            }
            widthLeft = Neg16(ViewWidth);
            for (int c = -FixedCols; c <= Cols - 1; ++c) {
                if (c >= SplitCols && c < FirstCol) {
                    c = FirstCol - 1; // scrolled out left of the view
                    continue;
                }
                widthLeft = Add16(widthLeft, ColRecords[c].ColWidth);
                PaintRow = static_cast<short>(r);
                PaintCol = static_cast<short>(c);
                DrawCell();
                if (widthLeft > 0) break;
                if (c >= 0) LastCol = static_cast<short>(c);
            }
            heightLeft = Add16(heightLeft, RowRecords[r].RowHeight);
            if (heightLeft > 0) break;
            if (r >= 0) LastRow = static_cast<short>(r);
        }
    }

    PaintLimitCol = Add16(LastCol, 1);
    PaintLimitRow = Add16(LastRow, 1);
    PaintedRight = static_cast<short>(PaintRect.Right);
    PaintedBottom = static_cast<short>(PaintRect.Bottom);

    UpdateSplitBar();

    // Once the last column or row is wholly in view the page size keeps its last value.
    if (PaintLimitCol != Cols) IgnoringBarErrors([&] { scrH->SetLargeChange(Sub16(PaintLimitCol, FirstCol)); });
    IgnoringBarErrors([&] { scrH->SetValue(FirstCol); });
    if (PaintLimitRow != Rows) IgnoringBarErrors([&] { scrV->SetLargeChange(Sub16(PaintLimitRow, FirstRow)); });
    IgnoringBarErrors([&] { scrV->SetValue(FirstRow); });

    // The parts of the view no cell covers; the corner between the bars is CPivot's.
    const HDC surface = container_->hDC();
    const HBRUSH brush = CreateSolidBrush(TranslateColor(container_->BackColor()));
    if (widthLeft <= 0) {
        const RECT strip{PaintRect.Right, 0, ViewWidth, ViewHeight};
        FillRect(surface, &strip, brush);
    }
    if (heightLeft <= 0) {
        const RECT strip{0, PaintRect.Bottom, ViewWidth, ViewHeight};
        FillRect(surface, &strip, brush);
    }
    DeleteObject(brush);

    // The focus cell a second time, now with its rectangle; that repaint refreshes the host.
    if (FocusRow != NoCell && FocusCol != NoCell) {
        RedrawCell(FocusRow, FocusCol, 0);
        if (IsCellInView(FocusRow, FocusCol)) return;
    }
    container_->Refresh();
}

void Tabrix::RedrawCell(short row, short col, std::uint8_t state) {
    if (!IsCellInView(row, col)) return;
    PaintRow = row;
    PaintCol = col;
    PaintState = state;
    DrawCell();
    if (ShowsFocusRect()) {
        const RECT focus{PaintRect.Left, PaintRect.Top, PaintRect.Right - 1, PaintRect.Bottom - 1};
        DrawFocusRect(container_->hDC(), &focus);
    }
    container_->Refresh();
}

bool Tabrix::IsCellInView(short row, short col) {
    // Cells outside the grid (a stale current cell) are never in view.
    if (row < -FixedRows || row > Rows - 1 || col < -FixedCols || col > Cols - 1) return false;
    return col <= PaintLimitCol && row <= PaintLimitRow && Redraw && (row >= FirstRow || row < 0) &&
           (col >= FirstCol || col < SplitCols);
}

bool Tabrix::ShowsFocusRect() {
    if (PaintRow != FocusRow || PaintCol != FocusCol || PaintState == 2) return false;
    const HWND focus = GetFocus();
    if (focus == 0 || (focus != container_->Hwnd() && focus != CPivot->Hwnd())) return false;
    return FocusRect && PaintRow >= 0 && PaintCol >= 0 && !fraEdit->Visible();
}

void Tabrix::ApplyBorderStyle() {
    LONG style = 0;
    if (BorderStyle == tbInset) style = WS_EX_CLIENTEDGE;
    else if (BorderStyle == tbInsetThin) style = WS_EX_STATICEDGE;
    const HWND window = container_->Hwnd();
    SetWindowLongA(window, GWL_EXSTYLE, style);
    SetWindowPos(window, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

} // namespace tabrix
