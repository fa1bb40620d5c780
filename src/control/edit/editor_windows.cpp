// Closing the in-cell editor's windows, and the check box's toggle, which clicks and the space
// bar share with the editors.
#include "control/core/tabrix.h"
#include "control/model/check_text.h"
#include "tabrix/platform/window.h"

namespace tabrix {

void Tabrix::HideEditorWindows() {
    fraEdit->SetVisible(false);
    // A stale or foreign handle finds no window, and the call does nothing.
    SetWindowPos(static_cast<HWND>(CustomhWnd), 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_HIDEWINDOW);
}

void Tabrix::ToggleCheckCell(short row, short col) {
    GridCell& cell = CellAt(row, col);
    if (cell.CheckDisabled() != 0) return;
    cell.SetText(TextChecks(cell.Text()) ? "False" : "True");
    RedrawCell(row, col, PaintNormal);
    RaiseTextChange(row, col);
}

} // namespace tabrix
