// The pointer: moves track the cell under it (CellOver, CellOut), a press selects and shows a
// command button pressed, the release over the same cell completes a click (the current cell
// moves, CellClick, the check box toggles, the editor opens), and Timer1 notices the pointer
// leaving the control.
//
// Every event hands control to the host, which may change anything; the indices kept across an
// event are checked against the grid before they address a cell.
#include "control/core/tabrix.h"
#include "tabrix/platform/window.h"

#include <cmath>

namespace tabrix {

namespace {

inline constexpr short LeftButton = 1;
inline constexpr short RightButton = 2;
inline constexpr std::int32_t PollInterval = 100; // ms between looks at the pointer after a move
inline constexpr short PollTicksMax = 5;          // the sixth tick without a move stops the polling

// A position in whole pixels, halves to even. A position beyond the 16-bit range (or not a
// number) finds no cell: it is kept at the range's end, and the hit test is skipped.
bool WholePixels(float position, short& pixels) {
    const float rounded = std::nearbyint(position); // the default rounding: to nearest, halves to even
    if (!(rounded >= -32768.0f && rounded <= 32767.0f)) {
        pixels = rounded > 0 ? 32767 : -32768;
        return false;
    }
    pixels = static_cast<short>(rounded);
    return true;
}

bool IsCellIndex(short row, short col) {
    return row != NoCell && col != NoCell;
}

} // namespace

void Tabrix::PointerMoved(short button, short shift, float x, float y) {
    RaiseMouseMove(button, shift, x, y);

    PointerState& p = Pointer;
    // Both coordinates are stored, also when the first is out of range.
    const bool xInRange = WholePixels(x, p.MouseX);
    const bool inRange = WholePixels(y, p.MouseY) && xInRange;
    const short oldRow = p.HoverRow;
    const short oldCol = p.HoverCol;
    p.EdgeRow = p.EdgeCol = NoCell;
    const bool found = inRange && HitTest(p.MouseX, p.MouseY, p.HitRow, p.HitCol, p.EdgeRow, p.EdgeCol);
    p.PointerOutside = ToVariantBool(!found);
    if (found) {
        p.HoverRow = ParentRowOf(p.HitRow, p.HitCol);
        p.HoverCol = ParentColOf(p.HitRow, p.HitCol);
    }

    SizingMove(p.MouseX, p.MouseY, button);

    const bool sizing = Sizing.ColSizing || Sizing.RowSizing;
    const bool hoverChanged = p.HoverRow != oldRow || p.HoverCol != oldCol;
    if (!sizing && hoverChanged && IsCellIndex(oldRow, oldCol)) RaiseCellOut(oldRow, oldCol);

    if (!p.PointerOutside) {
        // Leaving the pressed command button shows it released; coming back does not press it
        // again.
        if (p.ButtonHeld && (p.HoverRow != p.PressRow || p.HoverCol != p.PressCol) &&
            CellModeAt(p.PressRow, p.PressCol) == tbCommandButton)
            PaintPressedCell(PaintNormal);
        if (Sizing.ColSizing || Sizing.RowSizing) return;
        if (hoverChanged && IsCellIndex(p.HoverRow, p.HoverCol)) RaiseCellOver(p.HoverRow, p.HoverCol);
        p.LastHitCol = p.HitCol;
        p.LastHitRow = p.HitRow;
        p.PollTicks = 0;
        Timer1->SetEnabled(false);
        Timer1->SetInterval(PollInterval);
        Timer1->SetEnabled(true);
    } else if (p.ButtonHeld) {
        PaintPressedCell(PaintNormal);
    }
}

void Tabrix::PointerPressed(short button, short shift, float x, float y) {
    PointerState& p = Pointer;
    if (button == LeftButton) SizingPress(x, y);
    if (Sizing.ColSizing || Sizing.RowSizing || p.PointerOutside || !IsCellIndex(p.HoverRow, p.HoverCol))
        return;

    if (button == LeftButton) {
        SelectByMouse(p.HoverRow, p.HoverCol, shift);
        if (CellModeAt(p.HoverRow, p.HoverCol) == tbCommandButton) {
            Paint.PaintRow = p.HoverRow;
            Paint.PaintCol = p.HoverCol;
            Paint.PaintState = PaintPressed;
            if (IsCellInView(p.HoverRow, p.HoverCol)) DrawCell();
        }
        container_->Refresh(); // also shows the selection painted above
    }

    RaiseMouseDown(button, shift, x, y);
    if (button == RightButton) return;

    p.PressRow = p.HoverRow;
    p.PressCol = p.HoverCol;
    p.PressHitRow = p.HitRow;
    p.PressHitCol = p.HitCol;
    p.ButtonHeld = VARIANT_TRUE;
}

void Tabrix::PointerReleased(short button, short shift, float x, float y) {
    RaiseMouseUp(button, shift, x, y);
    if (button == RightButton) return;
    if (picSizerV->Visible() || picSizerH->Visible()) {
        SizingRelease();
        return;
    }

    PointerState& p = Pointer;
    p.ButtonHeld = VARIANT_FALSE;
    // Releasing elsewhere cancels the click.
    if (p.PointerOutside || p.HoverRow != p.PressRow || p.HoverCol != p.PressCol) return;
    p.ClickRow = p.PressHitRow;
    p.ClickCol = p.PressHitCol;
    if (CellModeAt(p.PressRow, p.PressCol) == tbCommandButton) PaintPressedCell(PaintNormal);

    VARIANT_BOOL cancel = VARIANT_FALSE;
    if (p.PressRow == Current.FocusRow && p.PressCol == Current.FocusCol) {
        if (CellModeAt(Current.FocusRow, Current.FocusCol) > tbCommandButton && !fraEdit->Visible()) {
            Edit.EditRow = Current.FocusRow;
            Edit.EditCol = Current.FocusCol;
            RaiseBeforeEdit(Current.FocusRow, Current.FocusCol);
        }
    } else {
        // Another cell is clicked: the current cell moves there unless the host says no.
        const short oldRow = Current.FocusRow;
        const short oldCol = Current.FocusCol;
        if (fraEdit->Visible()) {
            HideEditorWindows();
            container_->SetFocus();
            RaiseAfterEdit(oldRow, oldCol);
        }
        if (IsCellIndex(Current.FocusRow, Current.FocusCol)) RedrawCell(oldRow, oldCol, PaintWithoutFocus);
        // The host may have moved the current cell during AfterEdit.
        const short r0 = Current.FocusRow;
        const short c0 = Current.FocusCol;
        RaiseCellChange(p.PressRow, p.PressCol, cancel);
        if (IsCellIndex(r0, c0)) RedrawCell(r0, c0, PaintWithoutFocus);
        // A host that moved the current cell during CellChange keeps its choice; one that shrank
        // the grid past the pressed cell leaves nothing to move to.
        if (!cancel && Current.FocusRow == r0 && Current.FocusCol == c0 &&
            IsGridCell(p.PressHitRow, p.PressHitCol) && IsGridCell(p.PressRow, p.PressCol)) {
            CurrentRow = p.PressHitRow;
            CurrentCol = p.PressHitCol;
            Current.FocusRow = p.PressRow;
            Current.FocusCol = p.PressCol;
        }
        if (!IsCellIndex(Current.FocusRow, Current.FocusCol)) return;
        if (CellModeAt(Current.FocusRow, Current.FocusCol) > tbCommandButton &&
            (Current.FocusRow != r0 || Current.FocusCol != c0)) {
            Edit.EditRow = Current.FocusRow;
            Edit.EditCol = Current.FocusCol;
            RaiseBeforeEdit(Current.FocusRow, Current.FocusCol);
        }
    }

    if (!cancel) RaiseCellClick(p.PressHitRow, p.PressHitCol);
    // The box toggles even when the host refused the move.
    if (CellModeAt(p.PressRow, p.PressCol) == tbCheckBox) ToggleCheckCell(p.PressRow, p.PressCol);

    if (!IsCellIndex(Current.FocusRow, Current.FocusCol)) return;
    const std::int32_t mode = CellModeAt(Current.FocusRow, Current.FocusCol);
    if (mode == tbCommandButton) return;
    if (mode > tbCommandButton)
        OpenEditor(Current.FocusRow, Current.FocusCol); // also when it is open already
    else
        RedrawCell(Current.FocusRow, Current.FocusCol, PaintNormal);
}

void Tabrix::Clicked() {
    RaiseClick();
}

void Tabrix::DoubleClicked() {
    if (!Pointer.PointerOutside) RaiseCellDblClick(Pointer.ClickRow, Pointer.ClickCol);
    RaiseDblClick();
}

void Tabrix::PointerOverEditor() {
    PointerState& p = Pointer;
    if (!IsCellIndex(p.HoverRow, p.HoverCol)) return;
    RaiseCellOut(p.HoverRow, p.HoverCol);
    p.HoverRow = p.HoverCol = NoCell;
}

void Tabrix::TimerTicked() {
    Edit.TypeAheadText.clear();
    PointerState& p = Pointer;
    if (p.PollTicks < 32767) ++p.PollTicks;

    // Any other window under the pointer, a child of the control's included, means it left.
    POINT cursor{};
    GetCursorPos(&cursor);
    if (WindowFromPoint(cursor) != container_->Hwnd()) {
        Timer1->SetEnabled(false);
        Timer1->SetInterval(0);
        if (IsCellIndex(p.HoverRow, p.HoverCol)) {
            RaiseCellOut(p.HoverRow, p.HoverCol);
            p.HoverRow = p.HoverCol = NoCell;
            p.PointerOutside = VARIANT_TRUE;
        }
    }
    if (p.PollTicks > PollTicksMax) {
        Timer1->SetEnabled(false);
        Timer1->SetInterval(0);
    }
}

// The pressed cell in the given look, if it is still in view; then the host refreshes.
void Tabrix::PaintPressedCell(std::uint8_t state) {
    Paint.PaintRow = Pointer.PressRow;
    Paint.PaintCol = Pointer.PressCol;
    Paint.PaintState = state;
    if (IsCellInView(Pointer.PressRow, Pointer.PressCol)) DrawCell();
    container_->Refresh();
}

} // namespace tabrix
