// The header rows and columns: their counts and the rebuild of the storage for new counts.
// Header rows and columns come and go at the outer edge (the most negative indices), so the
// header row or column next to the data keeps its content, and scrolling rows, columns and
// their cells keep their indices and content.
#include "control/core/tabrix.h"
#include "tabrix/automation/checked16.h"

#include <algorithm>

namespace tabrix {

namespace {

// Overflow when a sum over the kept part plus `added` new sizes would pass 16 bits: checked
// before the count changes, so that a refused count leaves the storage as it was.
void CheckProspectiveSum(short kept, int added, short size) {
    Narrow16(std::int64_t{kept} + std::int64_t{std::max(added, 0)} * size);
}

} // namespace

Variant Tabrix::get_FixedRows() {
    return Variant::I2(FixedRows);
}

// The comparison is numeric, before any rounding: "2" equals 2 and does nothing, while 2.5
// differs from 2 and goes on, rounding to the same count.
void Tabrix::put_FixedRows(const Variant& newVal) {
    if (newVal.ToR8() == FixedRows) return;
    const short count = newVal.ToI2();
    if (count < 0) Raise(Err::InvalidPropertyValue);
    CheckProspectiveSum(SumRowHeights(-std::min(count, FixedRows), -1), count - FixedRows, DefaultHeight);
    FixedRows = count;
    RebuildFixedArea();
    ComputeFixedRowsHeight();
    UpdateLayout();
    UpdateBackground();
    RedrawGrid();
    NotifyChanged("FixedRows");
}

short Tabrix::get_FixedCols() {
    return FixedCols;
}

void Tabrix::put_FixedCols(short newVal) {
    if (newVal == FixedCols) return;
    if (newVal < 0) Raise(Err::InvalidPropertyValue);
    // The frozen sum covers the fixed and the split columns and is never below the fixed one.
    CheckProspectiveSum(SumColWidths(-std::min(newVal, FixedCols), SplitCols - 1), newVal - FixedCols,
                        DefaultWidth);
    FixedCols = newVal;
    RebuildFixedArea();
    ComputeFrozenWidths();
    UpdateLayout();
    UpdateBackground();
    RedrawGrid();
    NotifyChanged("FixedCols");
}

// The new counts are stored. The arrays keep every element whose index survives (the resize of
// an offset array does exactly that); what is new below the kept range becomes a header row,
// column or cell. SplitCols, FirstRow, FirstCol, the current cell, the selection and spans are
// left to their owners.
void Tabrix::RebuildFixedArea() {
    const int keepRow = std::max(RowRecords.Lower(), -int{FixedRows});
    const int keepCol = std::max(ColRecords.Lower(), -int{FixedCols});

    // Cells in both kept ranges keep everything; the others are new header cells. The block, the
    // largest allocation, is laid out first.
    const FormatRef header = HeaderFormat();
    CellRecords.Reshape(-FixedRows, Rows - 1, -FixedCols, Cols - 1,
                        [&](int, int, CellArray&) { return GridCell(header); });

    ColRecords.Resize(-FixedCols, Cols - 1);
    for (int c = -FixedCols; c < keepCol; ++c) {
        GridCol& col = ColRecords[c];
        col = GridCol{};
        col.ColWidth = DefaultWidth;
        col.LineColor = SysButtonFace;
        col.ColResize = Sizing.ColResizeDefault;
        col.ColOrder = static_cast<short>(c);
    }

    RowRecords.Resize(-FixedRows, Rows - 1);
    for (int r = -FixedRows; r < keepRow; ++r) {
        GridRow& row = RowRecords[r];
        row = GridRow{};
        row.RowHeight = DefaultHeight;
        row.LineColor = SysButtonFace;
        row.RowResize = Sizing.RowResizeDefault;
    }
    // Header rows or columns that went may have held the parent of a block reaching further in.
    RepairSpans();
}

} // namespace tabrix
