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
    Rows = newVal;
    ResizeRowStorage();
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
    Cols = newVal;
    ResizeColStorage();
    if (FirstCol > Cols) FirstCol = ClampFirstCol(Cols - 1);
    UpdateLayout();
    RedrawGrid();
    NotifyChanged("Cols");
}

void Tabrix::ResizeRowStorage() {
    const int oldLast = RowRecords.Upper();
    const int newLast = Rows - 1;
    RowRecords.Resize(-FixedRows, newLast);

    if (newLast < oldLast) {
        if (CurrentRow > newLast || Current.FocusRow > newLast)
            CurrentRow = CurrentCol = Current.FocusRow = Current.FocusCol = NoCell;
        return;
    }
    if (oldLast != -1) {
        for (int r = oldLast + 1; r <= newLast; ++r) {
            const GridRow& above = RowRecords[r - 1];
            GridRow& row = RowRecords[r];
            row.RowHeight = above.RowHeight;
            row.LineColor = above.LineColor;
            row.RowResize = above.RowResize;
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

void Tabrix::ResizeColStorage() {
    const int oldLast = ColRecords.Upper();
    const int newLast = Cols - 1;
    ColRecords.Resize(-FixedCols, newLast);

    if (newLast < oldLast) {
        for (int r = -FixedRows; r <= Rows - 1; ++r)
            RowRecords[r].Cells.Resize(-FixedCols, newLast);
        if (CurrentCol > newLast || Current.FocusCol > newLast)
            CurrentRow = CurrentCol = Current.FocusRow = Current.FocusCol = NoCell;
        return;
    }
    if (oldLast != -1) {
        for (int c = oldLast + 1; c <= newLast; ++c) {
            const GridCol& left = ColRecords[c - 1];
            GridCol& col = ColRecords[c];
            col.LineColor = left.LineColor;
            col.ColResize = left.ColResize;
            col.ColWidth = left.ColWidth;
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
