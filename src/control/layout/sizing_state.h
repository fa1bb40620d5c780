// The working fields of sizing rows and columns with the mouse.
#pragma once

#include "tabrix/automation/types.h"

namespace tabrix {

struct SizingState {
    // The resize flags that rows and columns get when they are created or shown again;
    // derived from ResizeMode by ApplyResizeMode.
    VARIANT_BOOL RowResizeDefault = VARIANT_FALSE;
    VARIANT_BOOL ColResizeDefault = VARIANT_FALSE;
    // A column, or a row, is being sized: the pointer's press, move and release belong to the
    // sizing while either is true, never both; SizingPress and SizingRelease.
    VARIANT_BOOL ColSizing = VARIANT_FALSE;
    VARIANT_BOOL RowSizing = VARIANT_FALSE;
    short SizedCol = 0; // the column and the row being sized; SizingPress
    short SizedRow = 0;
    short SizedColLeft = 0; // the sized column's left edge and the sized row's top edge in pixels,
    short SizedRowTop = 0;  // where the ghost line stops; SizingPress
};

} // namespace tabrix
