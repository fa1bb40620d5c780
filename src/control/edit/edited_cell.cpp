// What the editors write: the cell being edited takes the text, and from a chosen combo item its
// data value as the key; the cell is repainted behind the editor and the host hears TextChange.
#include "control/core/tabrix.h"

#include <string>

namespace tabrix {

bool Tabrix::EditCellExists() {
    // A host's handler may have shrunk the grid under the edited cell.
    return IsGridCell(Edit.EditRow, Edit.EditCol);
}

void Tabrix::StoreEditedText(const std::string& text, bool keyOfItem) {
    const short row = Edit.EditRow;
    const short col = Edit.EditCol;
    GridCell& cell = CellRecords(row, col);
    cell.SetText(text);
    if (keyOfItem) {
        const int item = cboTmp->ListIndex();
        if (item >= 0) cell.SetKey(std::to_string(cboTmp->ItemData(item)));
    }
    RedrawCell(row, col, PaintWithoutFocus);
    RaiseTextChange(row, col);
}

} // namespace tabrix
