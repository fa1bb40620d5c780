// The working fields of in-cell editing.
#pragma once

#include "tabrix/automation/types.h"

#include <string>

namespace tabrix {

struct EditState {
    short EditRow = 0; // the cell the editors write; the click's BeforeEdit, OpenEditor, EnterEdit
    short EditCol = 0;
    std::string TypeAheadText;     // the list combo's typed prefix; its key press, emptied by Timer1
    std::string ComboAcceptedText; // the combo's text as last accepted; its focus, item choice, key press
    VARIANT_BOOL ComboKeyGuard = VARIANT_FALSE; // skips the combo's next key-down; its key-down handling
};

} // namespace tabrix
