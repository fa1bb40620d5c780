// The layout's working fields: the room the view leaves for cells, the running sums of the
// header and split zones, the bars' reserved sizes, and the guards of a layout update and of
// the scroll bars' change handling.
#pragma once

#include "tabrix/automation/types.h"

namespace tabrix {

struct LayoutState {
    short ViewHeight = 0;      // pixels left for cells: client area less the bars shown; ComputeViewArea
    short ViewWidth = 0;       // ComputeViewArea
    short FixedRowsHeight = 0; // sum of the header rows' heights; ComputeFixedRowsHeight, ResetGridStorage
    short FrozenColsWidth =
        0; // header columns and split columns 0 .. SplitCols-1; ComputeFrozenWidths, ResetGridStorage
    short FixedColsWidth = 0;                      // header columns; ComputeFrozenWidths, ResetGridStorage
    VARIANT_BOOL HasPercentWidths = VARIANT_FALSE; // some column has a ColWidthPercent; ColWidthPercent put
    short HorzBarHeight = 0; // the horizontal bar's height while shown, 0 while hidden; UpdateLayout
    short VertBarWidth = 0;  // the vertical bar's width while shown, 0 while hidden; UpdateLayout
};

// Guards of the scroll bars' change handling, which a layout update, the change itself and
// the host's handlers of Scroll and AfterEdit all re-enter.
struct ScrollState {
    bool InLayout = false;            // UpdateLayout runs: a bar change leaves the repaint to it
    bool InScrollChange = false;      // ScrollBarChanged sets the bar's value itself
    bool RaisingScrollEvents = false; // ScrollBarChanged raises Scroll or AfterEdit
    int PendingScrollEvents = 0;      // Scroll events owed for changes made by those handlers
};

} // namespace tabrix
