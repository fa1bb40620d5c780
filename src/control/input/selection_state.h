// The selected rows and columns.
#pragma once

#include "tabrix/automation/keyed_list.h"

namespace tabrix {

struct SelectionState {
    // In order of selection, keyed by the index's decimal text; the selection members and
    // the mouse write them, Initialize and Terminate clear them.
    KeyedList<short> SelectedCols;
    KeyedList<short> SelectedRows;
};

} // namespace tabrix
