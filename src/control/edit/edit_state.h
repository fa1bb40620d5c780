// The working fields of in-cell editing.
#pragma once

#include <string>

namespace tabrix {

struct EditState {
    short EditRow = 0; // the cell being edited in place; OpenEditor
    short EditCol = 0;
    std::string TypeAheadText; // the list combo's typed prefix; its key handling, emptied by Timer1
};

} // namespace tabrix
