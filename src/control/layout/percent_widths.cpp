// Column widths given as a share of the free width. The shares turn into pixel widths at every
// full layout update, once the view's width is known; the forms of the layout update that keep
// widths leave them alone.
#include "control/core/tabrix.h"
#include "tabrix/automation/checked16.h"

#include <algorithm>

namespace tabrix {

std::uint8_t Tabrix::get_ColWidthPercent(short col) {
    if (col < 0) return 0;
    return ColAt(col).ColWidthPercent;
}

// Header columns have no share. Setting the last share back to 0 clears HasPercentWidths, and
// the columns keep the widths last resolved.
void Tabrix::put_ColWidthPercent(short col, std::uint8_t newVal) {
    if (col < 0) return;
    GridCol& record = ColAt(col);
    if (record.ColWidthPercent == newVal) return;
    record.ColWidthPercent = newVal;
    bool any = newVal != 0;
    for (int c = 0; c <= Cols - 1 && !any; ++c)
        any = ColRecords[c].ColWidthPercent != 0;
    Layout.HasPercentWidths = any ? VARIANT_TRUE : VARIANT_FALSE;
    UpdateLayout();
    RedrawGrid();
}

namespace {

// One walk over the scrolling columns: the share of each is its percentage of `space`, rounded
// to the nearest pixel, halves to the even one. A column of exactly 100 % is the remainder
// column (a later one replaces an earlier one): it takes what the others and the frozen columns
// leave of the view. A hidden column gets its share as the width it will be shown with.
//
// The first walk only computes, so that an overflow raises before any width changes; the
// second stores the same results.
void WalkPercentColumns(Tabrix& grid, short space, bool store) {
    short others = 0;
    int remainder = -1;
    bool remainderHidden = false;
    for (int c = 0; c <= grid.Cols - 1; ++c) {
        GridCol& col = grid.ColRecords[c];
        const std::uint8_t percent = col.ColWidthPercent;
        const bool hidden = IsHidden(col);
        // A share of a negative space (the plain columns already overfill the view) is no room.
        const short share = percent == 0 ? short{0} : std::max<short>(0, Narrow16(percent / 100.0 * space));
        short effective = hidden ? col.SavedWidth : col.ColWidth;
        if (percent != 0) {
            effective = share;
            if (store) (hidden ? col.SavedWidth : col.ColWidth) = share;
        }
        if (percent == 100) {
            remainder = c;
            // A share of 0 on a column that cannot be resized leaves it hidden by the rule.
            remainderHidden = hidden || (share == 0 && col.ColResize == VARIANT_FALSE);
        } else {
            others = Add16(others, effective);
        }
    }
    if (remainder < 0) return;
    const short rest =
        std::max<short>(0, Sub16(Sub16(grid.Layout.ViewWidth, others), grid.Layout.FrozenColsWidth));
    if (!store) return;
    GridCol& col = grid.ColRecords[remainder];
    (remainderHidden ? col.SavedWidth : col.ColWidth) = rest;
}

} // namespace

// Called by the full layout update after the view's width is computed. The split columns with
// a plain width count twice in the free space, once among the plain columns and once in the
// frozen width.
void Tabrix::ResolvePercentWidths() {
    if (Cols == 0) return;
    short plain = 0;
    for (int c = 0; c <= Cols - 1; ++c) {
        const GridCol& col = ColRecords[c];
        if (col.ColWidthPercent == 0) plain = Add16(plain, col.ColWidth);
    }
    const short space = Sub16(Sub16(Layout.ViewWidth, plain), Layout.FrozenColsWidth);
    WalkPercentColumns(*this, space, false);
    WalkPercentColumns(*this, space, true);
}

} // namespace tabrix
