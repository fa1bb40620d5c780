// Rows and Cols: growing and shrinking the storage at its high end, keeping every surviving
// row, column and cell, and formatting what appears after its neighbours.
#include "control/core/tabrix.h"

namespace tabrix {

namespace {

// The colours and style of a neighbour, on top of the default format.
void CopyLook(CellFormat& to, const CellFormat& from) {
    to.BackColor = from.BackColor;
    to.ForeColor = from.ForeColor;
    to.CellStyle = from.CellStyle;
}

} // namespace

short Tabrix::get_Rows() {
    return Rows;
}

void Tabrix::put_Rows(short newVal) {
    if (newVal == Rows) return;
    // A negative count would leave the scrolling rows' range below the header rows.
    if (newVal < 0) Raise(Err::InvalidPropertyValue);
    // Storage that cannot be had (Out of memory) leaves the count and the records as they were.
    const short oldRows = Rows;
    Rows = newVal;
    try {
        ResizeRowStorage();
    } catch (...) {
        Rows = oldRows;
        throw;
    }
    // Strictly greater: a FirstRow equal to Rows is left for the layout step to bring in range.
    // Never below 0: the walks of the view start there also when the grid has no rows.
    if (FirstRow > Rows) FirstRow = ClampFirstRow(Rows - 1);
    UpdateLayout();
    RedrawGrid();
    NotifyChanged("Rows");
}

short Tabrix::get_Cols() {
    return Cols;
}

void Tabrix::put_Cols(short newVal) {
    if (newVal == Cols) return;
    if (newVal < 0) Raise(Err::InvalidPropertyValue);
    const short oldCols = Cols;
    Cols = newVal;
    try {
        ResizeColStorage();
    } catch (...) {
        Cols = oldCols;
        throw;
    }
    if (FirstCol > Cols) FirstCol = ClampFirstCol(Cols - 1);
    UpdateLayout();
    RedrawGrid();
    NotifyChanged("Cols");
}

// Growing allocates every new row's cells; if one allocation fails, the rows added so far go
// again, so the records keep matching the count the caller restores.
void Tabrix::ResizeRowStorage() {
    const int oldLast = RowRecords.Upper();
    const int newLast = Rows - 1;
    RowRecords.Resize(-FixedRows, newLast);

    if (newLast < oldLast) {
        if (CurrentRow > newLast || Current.FocusRow > newLast)
            CurrentRow = CurrentCol = Current.FocusRow = Current.FocusCol = NoCell;
        return;
    }
    try {
        GrowRowStorage(oldLast, newLast);
    } catch (...) {
        RowRecords.Resize(-FixedRows, oldLast);
        throw;
    }
}

void Tabrix::GrowRowStorage(int oldLast, int newLast) {
    if (oldLast != -1) {
        for (int r = oldLast + 1; r <= newLast; ++r) {
            const GridRow& above = RowRecords[r - 1];
            GridRow& row = RowRecords[r];
            row.RowHeight = above.RowHeight;
            row.LineColor = above.LineColor;
            row.RowResize = above.RowResize;
            // Below a hidden row the new rows are hidden too; they keep its size to show again.
            if (IsHidden(above)) row.SavedHeight = above.SavedHeight;
            row.Cells = OffsetArray<GridCell>(-FixedCols, Cols - 1);
            for (int c = -FixedCols; c <= Cols - 1; ++c)
                row.Cells[c].Format = above.Cells[c].Format;
        }
        return;
    }
    for (int r = 0; r <= newLast; ++r) {
        GridRow& row = RowRecords[r];
        row.RowHeight = DefaultHeight;
        row.LineColor = SysButtonFace;
        row.RowResize = Sizing.RowResizeDefault;
        row.Cells = OffsetArray<GridCell>(-FixedCols, Cols - 1);
        for (int c = -FixedCols; c <= Cols - 1; ++c) {
            CellFormat& format = row.Cells[c].Format;
            format = DefaultFormat;
            if (r == 0) {
                if (c < 0) ApplyHeaderLook(format);
            } else {
                CopyLook(format, RowRecords[r - 1].Cells[c].Format);
            }
        }
    }
}

// Growing widens every row's cells; if one allocation fails, every row and the column records
// are cut back to the old last column (shrinking a vector never allocates).
void Tabrix::ResizeColStorage() {
    const int oldLast = ColRecords.Upper();
    const int newLast = Cols - 1;
    ColRecords.Resize(-FixedCols, newLast);

    if (newLast < oldLast) {
        ShrinkCellsTo(newLast);
        if (CurrentCol > newLast || Current.FocusCol > newLast)
            CurrentRow = CurrentCol = Current.FocusRow = Current.FocusCol = NoCell;
        return;
    }
    try {
        GrowColStorage(oldLast, newLast);
    } catch (...) {
        ShrinkCellsTo(oldLast);
        ColRecords.Resize(-FixedCols, oldLast);
        throw;
    }
}

void Tabrix::ShrinkCellsTo(int last) {
    for (int r = -FixedRows; r <= Rows - 1; ++r) {
        OffsetArray<GridCell>& cells = RowRecords[r].Cells;
        if (cells.Upper() > last) cells.Resize(-FixedCols, last);
    }
}

void Tabrix::GrowColStorage(int oldLast, int newLast) {
    if (oldLast != -1) {
        for (int c = oldLast + 1; c <= newLast; ++c) {
            const GridCol& left = ColRecords[c - 1];
            GridCol& col = ColRecords[c];
            col.LineColor = left.LineColor;
            col.ColResize = left.ColResize;
            col.ColWidth = left.ColWidth;
            if (IsHidden(left)) col.SavedWidth = left.SavedWidth;
            col.ColOrder = static_cast<short>(c);
        }
        for (int r = -FixedRows; r <= Rows - 1; ++r) {
            OffsetArray<GridCell>& cells = RowRecords[r].Cells;
            cells.Resize(-FixedCols, newLast);
            for (int c = oldLast + 1; c <= newLast; ++c)
                cells[c].Format = cells[c - 1].Format;
        }
        return;
    }
    for (int c = 0; c <= newLast; ++c) {
        GridCol& col = ColRecords[c];
        col.ColWidth = DefaultWidth;
        col.LineColor = SysButtonFace;
        col.ColResize = Sizing.ColResizeDefault;
        col.ColOrder = static_cast<short>(c);
    }
    for (int r = -FixedRows; r <= Rows - 1; ++r) {
        OffsetArray<GridCell>& cells = RowRecords[r].Cells;
        cells.Resize(-FixedCols, newLast);
        if (newLast < 0) continue;
        cells[0].Format = DefaultFormat;
        if (r < 0) ApplyHeaderLook(cells[0].Format);
        for (int c = 1; c <= newLast; ++c)
            cells[c].Format = cells[c - 1].Format;
    }
}

} // namespace tabrix
