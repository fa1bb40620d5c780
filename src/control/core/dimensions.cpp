// Rows and Cols: growing and shrinking the storage at its high end, keeping every surviving
// row, column and cell, and formatting what appears after its neighbours.
#include "control/core/tabrix.h"

#include <algorithm>
#include <array>

namespace tabrix {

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

// The cell block grows by whole rows at its end: one allocation for all of them, each new cell
// made once. If it cannot be had, the row records go back, so the records keep matching the
// count the caller restores.
void Tabrix::ResizeRowStorage() {
    const int oldLast = RowRecords.Upper();
    const int newLast = Rows - 1;
    RowRecords.Resize(-FixedRows, newLast);

    if (newLast < oldLast) {
        ReleaseRowFormats(newLast + 1);
        CellRecords.ResizeRows(newLast, [](int, int, CellArray&, GridCell&) {});
        if (CurrentRow > newLast || Current.FocusRow > newLast)
            CurrentRow = CurrentCol = Current.FocusRow = Current.FocusCol = NoCell;
        // Entries of rows that are gone would name new rows, unselected, once the grid grows
        // again; blocks are cut back to the last row.
        Selection.SelectedRows.RemoveFrom(static_cast<short>(newLast + 1));
        RepairSpans();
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
        // Every new row is formatted like the old last one, cell for cell; each of its formats
        // counts all its new uses at once, once the storage is had.
        CellRecords.ReserveRows(newLast);
        for (int c = CellRecords.ColLower(); c <= CellRecords.ColUpper(); ++c)
            CellRecords(oldLast, c).Format.CountCopies(static_cast<std::uint64_t>(newLast - oldLast));
        CellRecords.ResizeRows(newLast, [oldLast](int, int c, CellArray& cells, GridCell& cell) {
            cells(oldLast, c).Format.CopyCountedInto(cell.Format);
        });
        for (int r = oldLast + 1; r <= newLast; ++r) {
            const GridRow& above = RowRecords[r - 1];
            GridRow& row = RowRecords[r];
            row.RowHeight = above.RowHeight;
            row.LineColor = above.LineColor;
            row.RowResize = above.RowResize;
            // Below a hidden row the new rows are hidden too; they keep its size to show again.
            if (IsHidden(above)) row.SavedHeight = above.SavedHeight;
        }
        return;
    }
    // Row 0 takes the default format, with the header look in header columns; each further row
    // the default format with the colours and style of the cell above, which is row 0's format
    // again.
    const FormatRef header = HeaderFormat();
    CellRecords.ResizeRows(newLast, [&](int r, int c, CellArray& cells, GridCell& cell) {
        cell.Format = r > 0 ? cells(r - 1, c).Format : c < 0 ? header : DefaultFormat;
    });
    for (int r = 0; r <= newLast; ++r) {
        GridRow& row = RowRecords[r];
        row.RowHeight = DefaultHeight;
        row.LineColor = SysButtonFace;
        row.RowResize = Sizing.RowResizeDefault;
    }
}

// The formats of rows first .. the last let go a run at a time: a dropped cell that shares the
// format of the first dropped row's cell in its column lets go without a change of the count,
// and that cell's count falls once for all of them. The walk goes row by row through a band of
// columns at a time, so that it reads the block in order. The cells are then dropped as usual.
void Tabrix::ReleaseRowFormats(int first) {
    constexpr int Band = 256;
    std::array<std::uint64_t, Band> forgotten;
    for (int c0 = CellRecords.ColLower(); c0 <= CellRecords.ColUpper(); c0 += Band) {
        const int c1 = std::min(c0 + Band - 1, CellRecords.ColUpper());
        forgotten.fill(0);
        for (int r = first + 1; r <= CellRecords.RowUpper(); ++r)
            for (int c = c0; c <= c1; ++c) {
                const FormatRef& head = CellRecords(first, c).Format;
                FormatRef& format = CellRecords(r, c).Format;
                if (format.SameNode(head)) {
                    head.Forget(format);
                    ++forgotten[static_cast<std::size_t>(c - c0)];
                }
            }
        for (int c = c0; c <= c1; ++c)
            CellRecords(first, c).Format.ReleaseForgotten(forgotten[static_cast<std::size_t>(c - c0)]);
    }
}

// The cell block is laid out anew for the new columns; if it cannot be had, the column records
// go back.
void Tabrix::ResizeColStorage() {
    const int oldLast = ColRecords.Upper();
    const int newLast = Cols - 1;
    ColRecords.Resize(-FixedCols, newLast);

    if (newLast < oldLast) {
        CellRecords.Reshape(-FixedRows, Rows - 1, -FixedCols, newLast,
                            [](int, int, CellArray&) { return GridCell(); });
        if (CurrentCol > newLast || Current.FocusCol > newLast)
            CurrentRow = CurrentCol = Current.FocusRow = Current.FocusCol = NoCell;
        Selection.SelectedCols.RemoveFrom(static_cast<short>(newLast + 1));
        RepairSpans();
        return;
    }
    try {
        GrowColStorage(oldLast, newLast);
    } catch (...) {
        ColRecords.Resize(-FixedCols, oldLast);
        throw;
    }
}

void Tabrix::GrowColStorage(int oldLast, int newLast) {
    if (oldLast != -1) {
        // New columns look like the old last column, in every row including the header rows.
        CellRecords.Reshape(-FixedRows, Rows - 1, -FixedCols, newLast,
                            [](int r, int c, CellArray& cells) { return GridCell(cells(r, c - 1).Format); });
        for (int c = oldLast + 1; c <= newLast; ++c) {
            const GridCol& left = ColRecords[c - 1];
            GridCol& col = ColRecords[c];
            col.LineColor = left.LineColor;
            col.ColResize = left.ColResize;
            col.ColWidth = left.ColWidth;
            if (IsHidden(left)) col.SavedWidth = left.SavedWidth;
            col.ColOrder = static_cast<short>(c);
        }
        return;
    }
    const FormatRef header = HeaderFormat();
    CellRecords.Reshape(-FixedRows, Rows - 1, -FixedCols, newLast, [&](int r, int c, CellArray& cells) {
        return GridCell(c > 0 ? cells(r, c - 1).Format : r < 0 ? header : DefaultFormat);
    });
    for (int c = 0; c <= newLast; ++c) {
        GridCol& col = ColRecords[c];
        col.ColWidth = DefaultWidth;
        col.LineColor = SysButtonFace;
        col.ColResize = Sizing.ColResizeDefault;
        col.ColOrder = static_cast<short>(c);
    }
}

FormatRef Tabrix::HeaderFormat() {
    CellFormat header = *DefaultFormat;
    ApplyHeaderLook(header);
    return Formats.Intern(header);
}

} // namespace tabrix
