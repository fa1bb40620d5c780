// The working fields of the pointer.
#pragma once

#include "control/core/records.h"

namespace tabrix {

struct PointerState {
    short HoverRow = NoCell; // the span parent of the cell under the pointer; pointer moves, ResetGridStorage
    short HoverCol = NoCell;
};

} // namespace tabrix
