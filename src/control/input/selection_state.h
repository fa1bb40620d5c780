// The selected rows and columns.
#pragma once

#include "control/input/selection_list.h"

namespace tabrix {

struct SelectionState {
    // In order of selection, in step with the RowSelected and ColSelected flags; the selection
    // members and the mouse write them, Initialize and Terminate clear them.
    SelectionList SelectedCols;
    SelectionList SelectedRows;
    // The header cell of the last plain or Ctrl selecting click: the fixed end of a Shift
    // range; selecting clicks.
    short SelectAnchorRow = 0;
    short SelectAnchorCol = 0;
};

} // namespace tabrix
