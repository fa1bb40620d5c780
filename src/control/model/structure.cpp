// Inserting, deleting, moving and copying rows and columns. Whole records move: a row's record and
// its cells, a column's record and its cell in every row, header rows included. The selection
// lists follow the records they name, the current cell keeps its indices.
//
// Each method checks its arguments and gets every piece of storage it will need (the renumbered
// selection list, room in the cell block, copies of cells) before it changes anything, so a call
// that fails, also one that runs out of memory, leaves the grid as it was. Blocks of merged cells
// that the edit cuts are dissolved first (span_edit.h).
#include "control/core/tabrix.h"
#include "control/model/span_edit.h"
#include "tabrix/automation/checked16.h"

#include <algorithm>
#include <vector>

namespace tabrix {

namespace {

// A count of rows or columns to insert or delete: negative is an invalid value.
void CheckCount(short n) {
    if (n < 0) Raise(Err::InvalidPropertyValue);
}

// Where an old index lands when first .. last move by delta and `moved` goes to `to`.
auto ShiftMap(int first, int last, int delta, int moved = Gone, int to = Gone) {
    return [=](int i) {
        if (i == moved) return to;
        return i >= first && i <= last ? i + delta : i;
    };
}

// Rows or columns: the records and lists that an edit along one axis touches.
struct Axis {
    Tabrix& t;
    bool rows;

    SelectionList& List() const { return rows ? t.Selection.SelectedRows : t.Selection.SelectedCols; }
    bool Selected(int i) const {
        return (rows ? t.RowRecords[i].RowSelected : t.ColRecords[i].ColSelected) != 0;
    }
    // Cells across the other axis: a row's cells, or a column's.
    std::size_t Across() const {
        return static_cast<std::size_t>(rows ? t.Cols + t.FixedCols : t.Rows + t.FixedRows);
    }

    // The list after a shift of first .. last by delta (visiting them from the far end of the
    // move first, as each entry is taken out and appended at its new index), and for a move the
    // moved record's own entry from `moved` to `to` last. Built beside the list, which stays.
    SelectionList Shifted(int first, int last, int delta, int moved = Gone, int to = Gone) const {
        SelectionList list = List();
        if (list.Empty()) return list;
        const bool movedSelected = moved != Gone && Selected(moved);
        if (movedSelected) list.Remove(static_cast<short>(moved));
        if (delta > 0) {
            for (int i = last; i >= first; --i)
                if (Selected(i))
                    t.MoveSelectionEntry(list, static_cast<short>(i), static_cast<short>(i + delta));
        } else {
            for (int i = first; i <= last; ++i)
                if (Selected(i))
                    t.MoveSelectionEntry(list, static_cast<short>(i), static_cast<short>(i + delta));
        }
        if (movedSelected) list.Add(static_cast<short>(to));
        return list;
    }
    // Cell k across the row or column i.
    GridCell& Cell(int i, int k) const { return rows ? t.CellRecords(i, k) : t.CellRecords(k, i); }
    int AcrossFirst() const { return rows ? -t.FixedCols : -t.FixedRows; }
    int AcrossLast() const { return rows ? t.Cols - 1 : t.Rows - 1; }
    static short Along(const GridCell& c, bool rows) { return rows ? c.RowSpan() : c.ColSpan(); }
    void Dissolve(int i, int k) const {
        if (rows)
            t.DissolveSpan(i, k);
        else
            t.DissolveSpan(k, i);
    }
    // MoveRow or MoveCol of indices of the grid: the records between shift by one towards the
    // gap, the moved one lands at to.
    void Move(int from, int to) const {
        const bool back = to < from;
        const int first = back ? to : from + 1;
        const int last = back ? from - 1 : to;
        const int delta = back ? 1 : -1;
        SelectionList selected = Shifted(first, last, delta, from, to);
        t.CellRecords.ReserveScratch(rows ? Across() : 1);

        t.HideEditorWindows();
        t.DissolveCutBlocks(rows, ShiftMap(first, last, delta, from, to));
        const auto rotate = [&](auto& records) {
            const auto moved = records[from];
            if (back)
                std::copy_backward(&records[first], &records[last] + 1, &records[last + 1] + 1);
            else
                std::copy(&records[first], &records[last] + 1, &records[first - 1]);
            records[to] = moved;
        };
        if (rows) {
            rotate(t.RowRecords);
            if (back)
                t.CellRecords.RotateRows(to, from, from);
            else
                t.CellRecords.RotateRows(from, from + 1, to);
        } else {
            rotate(t.ColRecords);
            if (back)
                t.CellRecords.RotateCols(to, from, from);
            else
                t.CellRecords.RotateCols(from, from + 1, to);
        }
        List() = std::move(selected);
        t.ResolveFocus();
        t.RedrawGrid(); // the layout stays: the sizes are the same
    }

    // CopyRow or CopyCol of indices of the grid. Blocks that reach beyond the row or column
    // written lose their part in it and are dissolved; in the copy, the cells of blocks of
    // several rows (columns) stand alone, while a block within the row (column) is copied whole.
    void Copy(int from, int to) const {
        // Onto itself: the row is already what it would become.
        if (from != to) CopyOnto(from, to);
        t.ResolveFocus();
        t.RedrawGrid();
    }
    void CopyOnto(int from, int to) const {
        std::vector<GridCell> copies;
        copies.reserve(Across());
        for (int k = AcrossFirst(); k <= AcrossLast(); ++k)
            copies.push_back(Cell(from, k));
        // A header row or a frozen column changes the zone's sum: checked before anything changes.
        const short oldSize = rows ? t.RowRecords[to].RowHeight : t.ColRecords[to].ColWidth;
        const short newSize = rows ? t.RowRecords[from].RowHeight : t.ColRecords[from].ColWidth;
        const bool zoneChanges = oldSize != newSize && (rows ? to < 0 : to < t.SplitCols);
        if (zoneChanges)
            Narrow16(std::int32_t{rows ? t.SumRowHeights(-t.FixedRows, -1)
                                       : t.SumColWidths(-t.FixedCols, t.SplitCols - 1)} -
                     oldSize + newSize);

        t.HideEditorWindows();
        const bool spans = t.Spans.SpansMade;
        for (int k = AcrossFirst(); spans && k <= AcrossLast(); ++k) {
            const GridCell& cell = Cell(to, k);
            if (Along(cell, rows) >= 2) Dissolve(to, k);
            if (!cell.Covered()) continue;
            const int pi = to + (rows ? cell.ParentRowOffset() : cell.ParentColOffset());
            const int pk = k + (rows ? cell.ParentColOffset() : cell.ParentRowOffset());
            if (Along(Cell(pi, pk), rows) >= 2) Dissolve(pi, pk);
        }
        if (rows) {
            const VARIANT_BOOL selected = t.RowRecords[to].RowSelected;
            t.RowRecords[to] = t.RowRecords[from];
            t.RowRecords[to].RowSelected = selected;
        } else {
            const VARIANT_BOOL selected = t.ColRecords[to].ColSelected;
            t.ColRecords[to] = t.ColRecords[from];
            t.ColRecords[to].ColSelected = selected;
        }
        for (int k = AcrossFirst(); k <= AcrossLast(); ++k)
            Cell(to, k) = std::move(copies[static_cast<std::size_t>(k - AcrossFirst())]);
        for (int k = AcrossFirst(); spans && k <= AcrossLast(); ++k)
            if (Along(Cell(to, k), rows) >= 2) Dissolve(to, k);
        for (int k = AcrossFirst(); spans && k <= AcrossLast(); ++k) {
            GridCell& cell = Cell(to, k);
            if (!cell.Covered()) continue;
            const short alongOffset = rows ? cell.ParentRowOffset() : cell.ParentColOffset();
            const int pk = k + (rows ? cell.ParentColOffset() : cell.ParentRowOffset());
            const GridCell& parent = Cell(to, pk);
            if (alongOffset == 0 && Along(parent, rows) < 2 &&
                k < pk + std::max<int>(Along(parent, !rows), 1))
                continue;
            cell.SetCovered(VARIANT_FALSE);
            cell.SetParentRowOffset(0);
            cell.SetParentColOffset(0);
        }
        if (zoneChanges) {
            if (rows)
                t.ComputeFixedRowsHeight();
            else
                t.ComputeFrozenWidths();
            t.UpdateLayoutKeepWidths();
        }
    }

    // The list without the entries of first .. first + n - 1, the later ones lowered by n, in
    // their order.
    SelectionList Deleted(int first, int n) const {
        SelectionList list;
        for (const short i : List().Entries()) {
            if (i >= first && i < first + n) continue;
            list.Add(static_cast<short>(i > first ? i - n : i));
        }
        return list;
    }
};

} // namespace

void Tabrix::MoveSelectionEntry(SelectionList& list, short oldIndex, short newIndex) {
    list.Remove(oldIndex);
    list.Add(newIndex);
}

void Tabrix::ResolveFocus() {
    if (Current.FocusRow == NoCell || Current.FocusCol == NoCell || !IsGridCell(CurrentRow, CurrentCol))
        return;
    Current.FocusRow = ParentRowOf(CurrentRow, CurrentCol);
    Current.FocusCol = ParentColOf(CurrentRow, CurrentCol);
}

// --- Rows

void Tabrix::InsertRows(short row, short n) {
    if (row < 0 || row >= Rows || n == 0) return;
    CheckCount(n);
    const short oldRows = Rows;
    const short newRows = Add16(Rows, n);
    const FormatRef header = row == 0 ? HeaderFormat() : FormatRef();
    SelectionList selected = Axis{*this, true}.Shifted(row, oldRows - 1, n);
    CellRecords.ReserveScratch(static_cast<std::size_t>(std::min<int>(n, oldRows - row)) *
                               Axis{*this, true}.Across());
    Rows = newRows;
    try {
        ResizeRowStorage();
    } catch (...) {
        Rows = oldRows;
        throw;
    }

    // Nothing below can fail. An open editor would write into the cell that moves away.
    HideEditorWindows();
    DissolveCutBlocks(true, ShiftMap(row, oldRows - 1, n));
    for (int r = oldRows - 1; r >= row; --r)
        RowRecords[r + n] = RowRecords[r];
    // The rows that storage appended come up to the insertion point and become the new rows.
    CellRecords.RotateRows(row, oldRows, newRows - 1);
    for (int i = row; i <= row + n - 1; ++i) {
        // Its other fields stay as the record at i held them.
        RowRecords[i].RowHeight = DefaultHeight;
        RowRecords[i].RowSelected = VARIANT_FALSE;
        for (int c = -FixedCols; c <= Cols - 1; ++c) {
            const FormatRef& format = row > 0 ? CellRecords(row - 1, c).Format
                                      : c < 0 ? header
                                              : DefaultFormat;
            CellRecords(i, c) = GridCell(format);
        }
    }
    Selection.SelectedRows = std::move(selected);

    if (FirstRow > Rows) FirstRow = ClampFirstRow(Rows - 1);
    ResolveFocus();
    UpdateLayoutKeepWidths();
    RedrawGrid();
}

void Tabrix::DeleteRows(short row, short n) {
    if (row < 0 || n == 0) return;
    CheckCount(n);
    if (row + n - 1 > Rows - 1) Raise(Err::SubscriptOutOfRange);
    SelectionList selected = Axis{*this, true}.Deleted(row, n);
    CellRecords.ReserveScratch(static_cast<std::size_t>(std::min<int>(n, Rows - row - n)) *
                               Axis{*this, true}.Across());

    HideEditorWindows();
    DissolveCutBlocks(true, [row, n](int r) { return r < row ? r : r < row + n ? Gone : r - n; });
    for (int r = row + n; r <= Rows - 1; ++r)
        RowRecords[r - n] = RowRecords[r];
    CellRecords.RotateRows(row, row + n, Rows - 1); // the deleted rows to the end, where storage drops them
    Selection.SelectedRows = std::move(selected);
    Rows = static_cast<short>(Rows - n);
    ResizeRowStorage();

    if (FirstRow > Rows) FirstRow = ClampFirstRow(Rows - 1);
    if (CurrentRow >= Rows) CurrentRow = CurrentCol = Current.FocusRow = Current.FocusCol = NoCell;
    ResolveFocus();
    UpdateLayoutKeepWidths();
    RedrawGrid();
}

void Tabrix::MoveRow(short row, short toRow) {
    if (row < 0 || toRow < 0 || row == toRow) return;
    if (row > Rows - 1 || toRow > Rows - 1) Raise(Err::SubscriptOutOfRange);
    Axis{*this, true}.Move(row, toRow);
}

void Tabrix::CopyRow(short row, short toRow) {
    RowAt(row);
    RowAt(toRow);
    Axis{*this, true}.Copy(row, toRow);
}

// --- Columns

void Tabrix::InsertCols(short col, short n) {
    if (col < 0 || col >= Cols || n == 0) return;
    CheckCount(n);
    const short oldCols = Cols;
    const short newCols = Add16(Cols, n);
    const FormatRef header = col == 0 ? HeaderFormat() : FormatRef();
    SelectionList selected = Axis{*this, false}.Shifted(col, oldCols - 1, n);
    ColRecords.Resize(-FixedCols, newCols - 1);
    try {
        CellRecords.ReserveCells(Axis{*this, false}.Across() * static_cast<std::size_t>(newCols + FixedCols));
    } catch (...) {
        ColRecords.Resize(-FixedCols, oldCols - 1);
        throw;
    }

    HideEditorWindows();
    DissolveCutBlocks(false, ShiftMap(col, oldCols - 1, n));
    for (int c = oldCols - 1; c >= col; --c)
        ColRecords[c + n] = ColRecords[c];
    for (int i = col; i <= col + n - 1; ++i) {
        GridCol fresh;
        if (col > 0) {
            fresh = ColRecords[col - 1];
            fresh.ColOrder = 0;
            fresh.ColSelected = VARIANT_FALSE;
        } else {
            fresh.ColWidth = DefaultWidth;
            fresh.LineColor = SysButtonFace;
        }
        ColRecords[i] = fresh;
    }
    CellRecords.InsertCols(col, n, [&](int r, int) {
        return GridCell(col > 0 ? CellRecords(r, col - 1).Format : r < 0 ? header : DefaultFormat);
    });
    Cols = newCols;
    Selection.SelectedCols = std::move(selected);

    if (FirstCol > Cols) FirstCol = ClampFirstCol(Cols - 1);
    ResolveFocus();
    UpdateLayoutKeepWidths();
    RedrawGrid();
}

void Tabrix::DeleteCols(short col, short n) {
    if (col < 0 || n == 0) return;
    CheckCount(n);
    if (col + n - 1 > Cols - 1) Raise(Err::SubscriptOutOfRange);
    SelectionList selected = Axis{*this, false}.Deleted(col, n);

    HideEditorWindows();
    DissolveCutBlocks(false, [col, n](int c) { return c < col ? c : c < col + n ? Gone : c - n; });
    for (int c = col + n; c <= Cols - 1; ++c)
        ColRecords[c - n] = ColRecords[c];
    ColRecords.Resize(-FixedCols, Cols - 1 - n);
    CellRecords.EraseCols(col, n);
    Cols = static_cast<short>(Cols - n);
    Selection.SelectedCols = std::move(selected);

    if (FirstCol > Cols) FirstCol = ClampFirstCol(Cols - 1);
    if (CurrentCol >= Cols || Current.FocusCol >= Cols)
        CurrentRow = CurrentCol = Current.FocusRow = Current.FocusCol = NoCell;
    ResolveFocus();
    UpdateLayoutKeepWidths();
    RedrawGrid();
}

void Tabrix::MoveCol(short col, short toCol) {
    if (col < 0 || toCol < 0 || col == toCol) return;
    if (col > Cols - 1 || toCol > Cols - 1) Raise(Err::SubscriptOutOfRange);
    Axis{*this, false}.Move(col, toCol);
}

void Tabrix::CopyCol(short col, short toCol) {
    ColAt(col);
    ColAt(toCol);
    Axis{*this, false}.Copy(col, toCol);
}

} // namespace tabrix
