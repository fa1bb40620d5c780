// The keys of the grid: the key events for the host, then the arrows, which close the editor and
// move the current cell to the neighbouring block (asking the host with CellChange), and the
// space bar, which toggles a check box. Shift, Ctrl and Alt change nothing: the keyboard never
// extends the selection.
#include "control/core/tabrix.h"
#include "control/layout/bar_values.h"
#include "tabrix/platform/virtual_keys.h"
#include "tabrix/platform/window.h"

namespace tabrix {

namespace {

// FindNeighbourCell's directions.
inline constexpr short ToLeft = 0;
inline constexpr short ToRight = 1;
inline constexpr short ToTop = 2;
inline constexpr short ToBottom = 3;

short DirectionOf(short keyCode) {
    switch (keyCode) {
    case VK_LEFT:
        return ToLeft;
    case VK_RIGHT:
        return ToRight;
    case VK_UP:
        return ToTop;
    default:
        return ToBottom;
    }
}

} // namespace

void Tabrix::KeyWentDown(short& keyCode, short& shift) {
    RaiseKeyDown(keyCode, shift);
    // What the host's handler left: a KeyCode of 0 stops the grid's own reaction.
    NavigateByKey(keyCode, shift);
}

void Tabrix::KeyPressed(short& keyAscii) {
    RaiseKeyPress(keyAscii);
}

void Tabrix::KeyWentUp(short& keyCode, short& shift) {
    RaiseKeyUp(keyCode, shift);
}

void Tabrix::NavigateByKey(short keyCode, short /*shift*/) {
    const bool arrow = keyCode >= VK_LEFT && keyCode <= VK_DOWN;
    if (arrow) {
        // An arrow always ends editing, even when no move follows.
        const bool editing = fraEdit->Visible();
        if (editing) RaiseAfterEdit(Edit.EditRow, Edit.EditCol);
        HideEditorWindows();
    }
    CurrentCellState& f = Current;
    if (f.FocusRow < 0 || f.FocusCol < 0) return; // no current cell, or a header cell

    if (keyCode == VK_SPACE) {
        if (CellModeAt(f.FocusRow, f.FocusCol) == tbCheckBox) ToggleCheckCell(f.FocusRow, f.FocusCol);
        return;
    }
    if (!arrow) return;

    short r = CurrentRow;
    short c = CurrentCol;
    const short direction = DirectionOf(keyCode);
    FindNeighbourCell(direction, r, c);
    if (r != CurrentRow || c != CurrentCol) {
        RedrawCell(f.FocusRow, f.FocusCol, PaintWithoutFocus);
        const short fr = f.FocusRow;
        const short fc = f.FocusCol;
        VARIANT_BOOL cancel = VARIANT_FALSE;
        RaiseCellChange(r, c, cancel);
        // A host that moved the current cell, or shrank the grid past the target, keeps the
        // grid from moving.
        if (!cancel && f.FocusRow == fr && f.FocusCol == fc && IsGridCell(r, c)) {
            // The axis of the move takes the block's parent; the other keeps its coordinate.
            if (direction == ToLeft || direction == ToRight)
                CurrentCol = c;
            else
                CurrentRow = r;
            f.FocusRow = r;
            f.FocusCol = c;
            const GridCell& reached = CellRecords(r, c);
            switch (direction) {
            case ToLeft:
                if (c < FirstCol) {
                    FirstCol = ClampFirstCol(c);
                    RedrawGrid();
                }
                break;
            case ToRight: {
                const short end = static_cast<short>(reached.ColSpan() > 0 ? c + reached.ColSpan() - 1 : c);
                if (end > LastCol) {
                    FirstCol = FirstColEndingAt(end);
                    // A block wider than the view shows its first column.
                    if (CurrentCol < FirstCol) FirstCol = ClampFirstCol(CurrentCol);
                    RedrawGrid();
                }
                break;
            }
            case ToTop:
                if (r < FirstRow) {
                    FirstRow = ClampFirstRow(r);
                    RedrawGrid();
                }
                break;
            default: {
                const short end = static_cast<short>(reached.RowSpan() > 0 ? r + reached.RowSpan() - 1 : r);
                if (end > LastRow) {
                    FirstRow = FirstRowEndingAt(end);
                    if (CurrentRow < FirstRow) FirstRow = ClampFirstRow(CurrentRow);
                    RedrawGrid();
                }
                break;
            }
            }
        }
    }

    // The current cell may have changed under the host's handler; only a cell of the grid
    // scrolls into view.
    if (IsGridCell(CurrentRow, CurrentCol)) ScrollCellIntoView(CurrentRow, CurrentCol);
    if (scrH->Visible()) IgnoringBarErrors([&] { scrH->SetValue(FirstCol); });
    if (scrV->Visible()) IgnoringBarErrors([&] { scrV->SetValue(FirstRow); });
    RedrawCell(f.FocusRow, f.FocusCol, PaintNormal);
}

void Tabrix::FindNeighbourCell(short direction, short& row, short& col) {
    const short parentRow = ParentRowOf(row, col);
    const short parentCol = ParentColOf(row, col);
    const GridCell& parent = CellRecords(parentRow, parentCol);
    const int colsBeyond = parent.ColSpan() > 0 ? parent.ColSpan() - 1 : 0;
    const int rowsBeyond = parent.RowSpan() > 0 ? parent.RowSpan() - 1 : 0;

    // The search starts past the block and keeps to the row or column given; hidden rows and
    // columns are passed over, the frozen and header ones never entered.
    const auto takeCol = [&](int i) {
        if (ColRecords[i].ColWidth == 0) return false;
        const GridCell& found = CellRecords(row, i);
        col = static_cast<short>(i + found.ParentColOffset());
        row = static_cast<short>(row + found.ParentRowOffset());
        return true;
    };
    const auto takeRow = [&](int o) {
        if (RowRecords[o].RowHeight == 0) return false;
        const GridCell& found = CellRecords(o, col);
        row = static_cast<short>(o + found.ParentRowOffset());
        col = static_cast<short>(col + found.ParentColOffset());
        return true;
    };
    switch (direction) {
    case ToLeft:
        for (int i = parentCol - 1; i >= SplitCols; --i)
            if (takeCol(i)) return;
        break;
    case ToRight:
        for (int i = parentCol + colsBeyond + 1; i <= Cols - 1; ++i)
            if (takeCol(i)) return;
        break;
    case ToTop:
        for (int o = parentRow - 1; o >= 0; --o)
            if (takeRow(o)) return;
        break;
    default:
        for (int o = parentRow + rowsBeyond + 1; o <= Rows - 1; ++o)
            if (takeRow(o)) return;
        break;
    }
}

} // namespace tabrix
