// Row heights and column widths, the sizes new rows and columns get, the grid-line width, the
// running sums of the header and split zones, and the visibility tests.
//
// The sums are 16-bit like every size: a change that would carry one past 32767 is Overflow and
// leaves the records as they were.
#include "control/core/tabrix.h"
#include "tabrix/automation/checked16.h"

#include <algorithm>

namespace tabrix {

// Both sums walk only indices the arrays hold, whatever the caller's range.
short Tabrix::SumRowHeights(int first, int last) {
    return SumOfSizes(RowHeights{&RowRecords}, std::max(first, RowRecords.Lower()),
                      std::min(last, RowRecords.Upper()));
}

short Tabrix::SumColWidths(int first, int last) {
    return SumOfSizes(ColWidths{&ColRecords}, std::max(first, ColRecords.Lower()),
                      std::min(last, ColRecords.Upper()));
}

void Tabrix::ComputeFixedRowsHeight() {
    Layout.FixedRowsHeight = SumRowHeights(-FixedRows, -1);
}

// Both sums are formed before either is stored, so an overflow changes neither.
void Tabrix::ComputeFrozenWidths() {
    const short fixedWidth = SumColWidths(-FixedCols, -1);
    const short frozenWidth = SumColWidths(-FixedCols, SplitCols - 1);
    Layout.FixedColsWidth = fixedWidth;
    Layout.FrozenColsWidth = frozenWidth;
}

short Tabrix::get_RowHeight(short row) {
    return RowAt(row).RowHeight;
}

void Tabrix::put_RowHeight(short row, short newVal) {
    GridRow& record = RowAt(row);
    if (record.RowHeight == newVal) return;
    if (newVal < 0) Raise(Err::InvalidPropertyValue);
    const short oldHeight = record.RowHeight;
    record.RowHeight = newVal;
    try {
        ComputeFixedRowsHeight();
    } catch (const AutomationError&) {
        RowRecords[row].RowHeight = oldHeight;
        throw;
    }
    UpdateLayout();
    UpdateBackground();
    RedrawGrid();
}

short Tabrix::get_ColWidth(short col) {
    return ColAt(col).ColWidth;
}

// On a column with a percentage the width lasts only until the next full layout update.
void Tabrix::put_ColWidth(short col, short newVal) {
    GridCol& record = ColAt(col);
    if (record.ColWidth == newVal) return;
    if (newVal < 0) Raise(Err::InvalidPropertyValue);
    const short oldWidth = record.ColWidth;
    record.ColWidth = newVal;
    try {
        ComputeFrozenWidths();
    } catch (const AutomationError&) {
        ColRecords[col].ColWidth = oldWidth;
        throw;
    }
    UpdateLayout();
    UpdateBackground();
    RedrawGrid();
}

short Tabrix::get_DefaultHeight() {
    return DefaultHeight;
}

// Existing rows keep their heights.
void Tabrix::put_DefaultHeight(short newVal) {
    if (newVal == DefaultHeight) return;
    if (newVal < 0) Raise(Err::InvalidPropertyValue);
    DefaultHeight = newVal;
    NotifyChanged("DefaultHeight");
}

short Tabrix::get_DefaultWidth() {
    return DefaultWidth;
}

void Tabrix::put_DefaultWidth(short newVal) {
    if (newVal == DefaultWidth) return;
    if (newVal < 0) Raise(Err::InvalidPropertyValue);
    DefaultWidth = newVal;
    NotifyChanged("DefaultWidth");
}

short Tabrix::get_GridLineWidth() {
    return GridLineWidth;
}

// A pen of width 0 would still draw one pixel, so 0 is stored as the 1 it means. The lines lie
// inside the cells: no position changes, only the picture.
void Tabrix::put_GridLineWidth(short newVal) {
    if (newVal < 0) Raise(Err::InvalidPropertyValue);
    if (newVal == 0) newVal = 1;
    if (newVal == GridLineWidth) return;
    GridLineWidth = newVal;
    RedrawGrid();
    NotifyChanged("GridLineWidth");
}

// The interactive resizing of one row sizes every resizable scrolling row; header rows, hidden
// rows and rows not to be resized keep their heights. The caller lays out and repaints.
void Tabrix::ApplyDefaultHeight(short height) {
    DefaultHeight = height;
    for (int r = 0; r <= Rows - 1; ++r) {
        GridRow& row = RowRecords[r];
        if (row.RowResize != VARIANT_FALSE) row.RowHeight = height;
    }
}

// Both tests read the range the last repaint left; a hidden row or column inside it counts as
// visible, and indices outside the grid are simply answered.
VARIANT_BOOL Tabrix::IsVisibleRow(short row) {
    if (row > LastRow) return VARIANT_FALSE;
    if (row >= FirstRow) return VARIANT_TRUE;
    return row < 0 ? VARIANT_TRUE : VARIANT_FALSE;
}

VARIANT_BOOL Tabrix::IsVisibleCol(short col) {
    if (col > LastCol) return VARIANT_FALSE;
    if (col >= FirstCol) return VARIANT_TRUE;
    return col < SplitCols ? VARIANT_TRUE : VARIANT_FALSE;
}

} // namespace tabrix
