// Hiding and showing rows and columns. A hidden row has height 0 and cannot be resized; its
// height waits in SavedHeight until it is shown again (columns likewise). A row of height 0
// that can be resized is not hidden, so showing it does nothing.
//
// The argument is an array of variants, each converted to an index in storage order. The first
// element that fails (conversion, an index outside the grid, a sum past 16 bits) stops the call
// with its error: the elements before it stay applied, and the sums, layout and repaint of the
// call do not happen.
#include "control/core/tabrix.h"
#include "tabrix/automation/checked16.h"

namespace tabrix {

namespace {

bool RowResizeRestored(std::int32_t mode) {
    return mode == tbRow || mode == tbBoth;
}

bool ColResizeRestored(std::int32_t mode) {
    return mode == tbColumn || mode == tbBoth;
}

} // namespace

void Tabrix::HideRow(SafeArray& rows) {
    bool headerNamed = false;
    for (const Variant& item : rows) {
        const short index = item.ToI2();
        GridRow& row = RowAt(index);
        headerNamed = headerNamed || index < 0;
        // Already of height 0: the saved height of an earlier hide is kept.
        if (row.RowHeight == 0) continue;
        row.SavedHeight = row.RowHeight;
        row.RowHeight = 0;
        row.RowResize = VARIANT_FALSE;
    }
    if (headerNamed) {
        ComputeFixedRowsHeight();
        UpdateBackground();
    }
    UpdateLayoutKeepWidths();
    RedrawGrid();
}

void Tabrix::ShowRow(SafeArray& rows) {
    bool headerNamed = false;
    for (const Variant& item : rows) {
        const short index = item.ToI2();
        GridRow& row = RowAt(index);
        headerNamed = headerNamed || index < 0;
        if (!IsHidden(row)) continue;
        // The header rows' sum must still fit once this one is back.
        if (index < 0) Add16(SumRowHeights(-FixedRows, -1), row.SavedHeight);
        row.RowHeight = row.SavedHeight;
        if (RowResizeRestored(ResizeMode)) row.RowResize = Sizing.RowResizeDefault;
    }
    if (headerNamed) {
        ComputeFixedRowsHeight();
        UpdateBackground();
    }
    UpdateLayoutKeepWidths();
    RedrawGrid();
}

void Tabrix::HideCol(SafeArray& cols) {
    bool frozenNamed = false;
    for (const Variant& item : cols) {
        const short index = item.ToI2();
        GridCol& col = ColAt(index);
        frozenNamed = frozenNamed || index < SplitCols;
        if (col.ColWidth == 0) continue;
        col.SavedWidth = col.ColWidth;
        col.ColWidth = 0;
        col.ColResize = VARIANT_FALSE;
    }
    if (frozenNamed) {
        ComputeFrozenWidths();
        UpdateBackground();
    }
    UpdateLayoutKeepWidths();
    RedrawGrid();
}

void Tabrix::ShowCol(SafeArray& cols) {
    bool frozenNamed = false;
    for (const Variant& item : cols) {
        const short index = item.ToI2();
        GridCol& col = ColAt(index);
        frozenNamed = frozenNamed || index < SplitCols;
        if (!IsHidden(col)) continue;
        if (index < SplitCols) Add16(SumColWidths(-FixedCols, SplitCols - 1), col.SavedWidth);
        col.ColWidth = col.SavedWidth;
        if (ColResizeRestored(ResizeMode)) col.ColResize = Sizing.ColResizeDefault;
    }
    if (frozenNamed) {
        ComputeFrozenWidths();
        UpdateBackground();
    }
    UpdateLayoutKeepWidths();
    RedrawGrid();
}

} // namespace tabrix
