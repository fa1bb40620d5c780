// The text box editor and its frame: every change of the text goes into the cell at once, the
// arrows leave the editor where the caret cannot go further, and a click on the frame gives the
// keyboard focus back to the editor inside it.
#include "control/core/tabrix.h"
#include "tabrix/automation/strings.h"
#include "tabrix/platform/virtual_keys.h"
#include "tabrix/platform/window.h"

namespace tabrix {

void Tabrix::TextBoxTextChanged() {
    if (!EditCellExists()) return;
    const std::string text = txtTmp->Text();
    if (CellRecords(Edit.EditRow, Edit.EditCol).Text() == text) return;
    StoreEditedText(text, false);
}

void Tabrix::TextBoxKeyWentDown(short& keyCode, short& shift) {
    RaiseKeyDown(keyCode, shift);
    // The key the host left decides. Left and right move the caret while it can; up and down
    // always move the current cell. Enter and Escape mean nothing here.
    const int caret = txtTmp->SelStart();
    const bool leaves = (keyCode == VK_RIGHT && caret >= CodePointCount(txtTmp->Text())) ||
                        (keyCode == VK_LEFT && caret == 0) || keyCode == VK_UP || keyCode == VK_DOWN;
    if (leaves) NavigateByKey(keyCode, shift);
}

void Tabrix::EditFrameClicked() {
    if (txtTmp->Visible()) {
        txtTmp->SetFocus();
    } else if (cboTmp->Visible()) {
        cboTmp->SetFocus();
    } else if (const HWND custom = HostEditorWindow()) {
        ::tabrix::SetFocus(custom);
    }
}

} // namespace tabrix
