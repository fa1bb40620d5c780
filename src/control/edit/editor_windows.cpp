// The in-cell editor's windows: the host's custom editor window as the control may use it,
// closing the editors with the keyboard focus handed back to the grid, and the check box's
// toggle, which clicks and the space bar share with the editors.
#include "control/core/tabrix.h"
#include "control/model/check_text.h"
#include "tabrix/platform/window.h"

#include <array>

namespace tabrix {

HWND Tabrix::HostEditorWindow() {
    const auto window = static_cast<HWND>(CustomhWnd);
    const HWND control = container_->Hwnd();
    // A handle is only a number the host gave: it must name a live window, and never the
    // control's own window, one that holds it, or one of its parts, which moving or hiding
    // would break.
    if (!IsWindow(window) || window == control || IsChild(window, control)) return 0;
    const std::array<const IChildWindow*, 11> own{CPivot,       fraEdit,     txtTmp,    cboTmp,
                                                  picSplitMove, picSplitCol, picSizerH, picSizerV,
                                                  scrV,         scrH,        picFond};
    for (const IChildWindow* part : own)
        if (part && part->Hwnd() == window) return 0;
    return window;
}

bool Tabrix::EditorHoldsFocus() {
    const HWND focus = GetFocus();
    if (focus == 0) return false;
    const HWND frame = fraEdit->Hwnd();
    const HWND custom = HostEditorWindow();
    return focus == frame || IsChild(frame, focus) ||
           (custom != 0 && (focus == custom || IsChild(custom, focus)));
}

void Tabrix::HideEditorWindows() {
    const bool hadFocus = EditorHoldsFocus();
    fraEdit->SetVisible(false);
    if (const HWND custom = HostEditorWindow())
        SetWindowPos(custom, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_HIDEWINDOW);
    // The platform moves the focus off a hidden window to wherever its parent chain leads, the
    // host's form for a custom window outside the control; the grid's keys live on CPivot.
    if (hadFocus && GetFocus() != CPivot->Hwnd()) container_->SetFocus();
}

void Tabrix::ToggleCheckCell(short row, short col) {
    GridCell& cell = CellAt(row, col);
    if (cell.CheckDisabled() != 0) return;
    cell.SetText(TextChecks(cell.Text()) ? "False" : "True");
    RedrawCell(row, col, PaintNormal);
    RaiseTextChange(row, col);
}

} // namespace tabrix
