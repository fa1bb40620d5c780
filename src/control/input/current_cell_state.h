// The current cell as the grid uses it; CurrentRow and CurrentCol, as the host set them, are
// properties of the control.
#pragma once

#include "control/core/records.h"

namespace tabrix {

struct CurrentCellState {
    // The current cell resolved to its span's parent: the cell that shows the focus rectangle
    // and is edited. Written with the current cell (its puts, clicks, keys) and cleared with it
    // when Rows or Cols shrink past it.
    short FocusRow = NoCell;
    short FocusCol = NoCell;
};

} // namespace tabrix
