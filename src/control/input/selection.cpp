// Selecting whole rows and columns: by clicks on the header cells (plain, Shift for a range from
// the anchor, Ctrl to add or remove) and through RowSelected and ColSelected. Each record's flag
// and the ordered list of its kind change together; rows and columns are never selected at the
// same time.
#include "control/core/tabrix.h"

#include <algorithm>

namespace tabrix {

namespace {

inline constexpr short ShiftKey = 1;
inline constexpr short CtrlKey = 2;

// The rows or the columns: the selection's steps are the same along both.
struct Along {
    Tabrix& t;
    bool rows;

    SelectionList& List() const { return rows ? t.Selection.SelectedRows : t.Selection.SelectedCols; }
    SelectionList& OtherList() const { return rows ? t.Selection.SelectedCols : t.Selection.SelectedRows; }
    VARIANT_BOOL& Flag(int i) const { return rows ? t.RowAt(i).RowSelected : t.ColAt(i).ColSelected; }
    int Lowest() const { return rows ? -t.FixedRows : -t.FixedCols; }
    int Last() const { return rows ? t.Rows - 1 : t.Cols - 1; }
    void ClearOther() const { t.ClearSelection(rows, !rows); }
    void Paint(short index) const {
        if (rows)
            t.PaintRowIfVisible(index);
        else
            t.PaintColIfVisible(index);
    }
    // Sets the flag of index; a change paints the row or column, without refreshing the host,
    // and enters or removes its list entry.
    void Set(short index, bool now) const {
        VARIANT_BOOL& flag = Flag(index);
        if (now == (flag != VARIANT_FALSE)) return;
        flag = ToVariantBool(now);
        Paint(index);
        if (now)
            List().Add(index);
        else
            List().Remove(index);
    }
    // The header cell (row, col) and the rows below it, or the columns beside it, that its span
    // covers: selected (force) or each toggled. Returns the last index handled.
    short ToggleSpan(short row, short col, bool force) const {
        const GridCell& header = t.CellAt(row, col);
        const short first = rows ? row : col;
        const short span = rows ? header.RowSpan() : header.ColSpan();
        const short last = static_cast<short>(span > 0 ? first + span - 1 : first);
        for (int i = first; i <= last; ++i)
            Set(static_cast<short>(i), force || Flag(i) == VARIANT_FALSE);
        return last;
    }
    // A selecting click on the header cell (row, col) of a scrolling row or column.
    void ClickHeader(short row, short col, short shift) const {
        SelectionState& s = t.Selection;
        const short index = rows ? row : col;
        if (!OtherList().Empty()) ClearOther();
        if (shift == ShiftKey) {
            short anchor = rows ? s.SelectAnchorRow : s.SelectAnchorCol;
            if (List().Empty()) {
                anchor = index;
                s.SelectAnchorRow = row;
                s.SelectAnchorCol = col;
            }
            t.ClearSelection(true, true);
            // The range stays within the scrolling rows or columns: an anchor left behind by a
            // click on the other kind (a header index) or by a grid since made smaller starts or
            // ends it at the edge.
            const int last = std::min<int>(std::max(anchor, index), Last());
            for (int i = std::max<int>(std::min(anchor, index), 0); i <= last;) {
                const short at = static_cast<short>(i);
                i = ToggleSpan(rows ? at : row, rows ? col : at, true) + 1;
            }
            return;
        }
        if (shift != CtrlKey) t.ClearSelection(true, true);
        ToggleSpan(row, col, false);
        s.SelectAnchorRow = row;
        s.SelectAnchorCol = col;
    }
    // Deselects every entry of the list, first to last. Entries of indices a smaller grid no
    // longer has are dropped without touching a record.
    void ClearAll() const {
        for (SelectionList& list = List(); !list.Empty(); list.RemoveFirst()) {
            const short index = list.First();
            if (index < Lowest() || index > Last()) continue;
            Flag(index) = VARIANT_FALSE;
            Paint(index);
        }
    }
    // RowSelected or ColSelected put.
    void Put(short index, VARIANT_BOOL value) const {
        if (index < 0) return;
        const bool now = value != VARIANT_FALSE;
        if (now == (Flag(index) != VARIANT_FALSE)) return;
        if (!OtherList().Empty()) ClearOther();
        Set(index, now);
        t.Container().Refresh();
    }
};

} // namespace

// --- Painting: a row or column whose flag changed is painted cell by cell, without a refresh.
// A row or column outside the view is passed over whole: none of its cells would paint.

void Tabrix::PaintRowIfVisible(short row) {
    if (!IsRowInView(row)) return;
    for (int c = -FixedCols; c <= Cols - 1; ++c)
        PaintCellIfVisible(row, static_cast<short>(c));
}

void Tabrix::PaintColIfVisible(short col) {
    if (!IsColInView(col)) return;
    for (int r = -FixedRows; r <= Rows - 1; ++r)
        PaintCellIfVisible(static_cast<short>(r), col);
}

// --- The mouse

void Tabrix::SelectByMouse(short row, short col, short shift) {
    if (SelectMode == tbNone || row < -FixedRows || col < -FixedCols) return;
    const bool anySelected = !Selection.SelectedRows.Empty() || !Selection.SelectedCols.Empty();
    // A scrolling or corner cell clears; a row or column header leaves it to the steps below.
    if (anySelected && ((row >= 0 && col >= 0) || (row < 0 && col < 0))) ClearSelection(true, true);
    SelectRowsByMouse(row, col, shift);
    SelectColsByMouse(row, col, shift);
}

// A header column's cell beside a scrolling row.
void Tabrix::SelectRowsByMouse(short row, short col, short shift) {
    if (SelectMode != tbColumn && row >= 0 && col < 0) Along{*this, true}.ClickHeader(row, col, shift);
}

// A header row's cell above a scrolling column.
void Tabrix::SelectColsByMouse(short row, short col, short shift) {
    if (SelectMode != tbRow && col >= 0 && row < 0) Along{*this, false}.ClickHeader(row, col, shift);
}

short Tabrix::ToggleRowSpan(short row, short col, bool force) {
    return Along{*this, true}.ToggleSpan(row, col, force);
}

short Tabrix::ToggleColSpan(short row, short col, bool force) {
    return Along{*this, false}.ToggleSpan(row, col, force);
}

void Tabrix::ClearSelection(bool cols, bool rows) {
    if (cols) Along{*this, false}.ClearAll();
    if (rows) Along{*this, true}.ClearAll();
}

// --- Members

tbCellsEnum Tabrix::get_SelectMode() {
    return static_cast<tbCellsEnum>(SelectMode);
}

void Tabrix::put_SelectMode(tbCellsEnum mode) {
    if (mode == SelectMode) return;
    SelectMode = mode;
    NotifyChanged("SelectMode");
}

VARIANT_BOOL Tabrix::get_RowSelected(short row) {
    return RowAt(row).RowSelected;
}

void Tabrix::put_RowSelected(short row, VARIANT_BOOL value) {
    Along{*this, true}.Put(row, value);
}

VARIANT_BOOL Tabrix::get_ColSelected(short col) {
    return ColAt(col).ColSelected;
}

void Tabrix::put_ColSelected(short col, VARIANT_BOOL value) {
    Along{*this, false}.Put(col, value);
}

void Tabrix::DeselectAll() {
    ClearSelection(true, true);
    container_->Refresh();
}

short Tabrix::SelectCountRow() {
    return static_cast<short>(Selection.SelectedRows.Count());
}

short Tabrix::SelectCountCol() {
    return static_cast<short>(Selection.SelectedCols.Count());
}

short Tabrix::SelectItem(short index) {
    SelectionList& cols = Selection.SelectedCols;
    SelectionList& rows = Selection.SelectedRows;
    // Position 0 and below name no entry.
    if ((cols.Empty() && rows.Empty()) || index < 1) return NoCell;
    const auto entry = [index](SelectionList& list) {
        return static_cast<std::size_t>(index) > list.Count() ? list.First()
                                                              : list.Item(static_cast<std::size_t>(index));
    };
    short result = NoCell;
    if (!cols.Empty()) result = entry(cols);
    // Rows are read after columns and win if both lists have entries.
    if (!rows.Empty()) result = entry(rows);
    return result;
}

} // namespace tabrix
