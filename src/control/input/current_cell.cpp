// The current cell: as the host or the user chose it (CurrentRow, CurrentCol) and resolved to
// its span's parent (FocusRow, FocusCol), scrolling it into view, and the focus rectangle as the
// keyboard focus comes and goes.
#include "control/core/tabrix.h"

namespace tabrix {

short Tabrix::get_CurrentRow() {
    return CurrentRow;
}

short Tabrix::get_CurrentCol() {
    return CurrentCol;
}

// Both puts complete the current cell only when the other half is known; a grid without a
// current cell that gets one half shows no focus rectangle until the other follows.
void Tabrix::put_CurrentRow(short row) {
    PutCurrent(true, row);
}

void Tabrix::put_CurrentCol(short col) {
    PutCurrent(false, col);
}

void Tabrix::PutCurrent(bool alongRows, short index) {
    CurrentCellState& c = Current;
    if (c.FocusRow != NoCell && c.FocusCol != NoCell) RedrawCell(c.FocusRow, c.FocusCol, PaintWithoutFocus);
    if (index < 0 || index >= (alongRows ? Rows : Cols)) {
        CurrentRow = CurrentCol = c.FocusRow = c.FocusCol = NoCell;
        return;
    }
    // A hidden row or column cannot be current.
    if ((alongRows ? RowRecords[index].RowHeight : ColRecords[index].ColWidth) == 0) return;
    (alongRows ? CurrentRow : CurrentCol) = index;
    (alongRows ? c.FocusRow : c.FocusCol) = index;
    if ((alongRows ? c.FocusCol : c.FocusRow) == NoCell) return;
    c.FocusRow = ParentRowOf(CurrentRow, CurrentCol);
    c.FocusCol = ParentColOf(CurrentRow, CurrentCol);
    ScrollCellIntoView(CurrentRow, CurrentCol);
    RedrawCell(c.FocusRow, c.FocusCol, PaintNormal);
}

VARIANT_BOOL Tabrix::IsCurrent(short row, short col) {
    // The cell as chosen, not its parent: inside a merged block only that one cell is current.
    return ToVariantBool(row == CurrentRow && col == CurrentCol);
}

void Tabrix::ScrollCellIntoView(short row, short col) {
    const short parentRow = ParentRowOf(row, col);
    const short parentCol = ParentColOf(row, col);
    const GridCell& parent = CellAt(parentRow, parentCol);
    // The span's last row and column end at the view's edge, so the whole block shows.
    const short lastRow =
        static_cast<short>(parent.RowSpan() > 0 ? parentRow + parent.RowSpan() - 1 : parentRow);
    const short lastCol =
        static_cast<short>(parent.ColSpan() > 0 ? parentCol + parent.ColSpan() - 1 : parentCol);

    const short firstRow = FirstRow;
    const short firstCol = FirstCol;
    if (col >= FirstCol || col < SplitCols) {
        if (col > LastCol) FirstCol = FirstColEndingAt(lastCol);
    } else {
        FirstCol = col; // a scrolling column left of the view
    }
    // A header row never scrolls, so it leaves FirstRow alone.
    if (row >= 0) {
        if (row < FirstRow)
            FirstRow = row;
        else if (row > LastRow)
            FirstRow = FirstRowEndingAt(lastRow);
    }
    if (FirstRow != firstRow || FirstCol != firstCol) RedrawGrid();
}

void Tabrix::PivotGotFocus() {
    if (Current.FocusRow != NoCell && Current.FocusCol != NoCell && !fraEdit->Visible())
        RedrawCell(Current.FocusRow, Current.FocusCol, PaintNormal);
}

void Tabrix::FocusLost() {
    if (Current.FocusRow != NoCell && Current.FocusCol != NoCell)
        RedrawCell(Current.FocusRow, Current.FocusCol, PaintWithoutFocus);
}

} // namespace tabrix
