// The combo box editor. A drop-down combo writes every change of its text into the cell; both
// kinds write a chosen item's text and data value. A list combo takes no typed text: each
// character extends a search among the items (type-ahead), which half a second without a key
// starts afresh, and the combo keeps the text it last accepted while nothing matches.
#include "control/core/tabrix.h"
#include "tabrix/automation/strings.h"
#include "tabrix/platform/virtual_keys.h"

#include <limits>

namespace tabrix {

namespace {

inline constexpr std::int32_t TypeAheadPause = 500; // ms without a key that end a search

} // namespace

void Tabrix::ComboTextChanged() {
    if (!cboTmp->Visible() || !EditCellExists()) return;
    if (CellRecords(Edit.EditRow, Edit.EditCol).Format->CellMode == tbComboListBox) return;
    const std::string text = cboTmp->Text();
    if (CellRecords(Edit.EditRow, Edit.EditCol).Text() == text) return;
    StoreEditedText(text, true);
}

void Tabrix::ComboItemChosen() {
    if (!cboTmp->Visible()) return;
    Edit.ComboAcceptedText = cboTmp->Text();
    if (!EditCellExists()) return;
    StoreEditedText(Edit.ComboAcceptedText, true);
    // The pointer is over the list or the combo now, not over a cell.
    PointerOverEditor();
}

void Tabrix::ComboGotFocus() {
    Edit.ComboAcceptedText = cboTmp->Text();
}

void Tabrix::ComboKeyWentDown(short& keyCode, short& shift) {
    EditState& e = Edit;
    // After a left or right arrow the next key-down is not the grid's.
    if (e.ComboKeyGuard) {
        e.ComboKeyGuard = VARIANT_FALSE;
        return;
    }
    e.ComboKeyGuard = VARIANT_TRUE;
    RaiseKeyDown(keyCode, shift);
    // Up and down move through the list; left and right leave where the caret cannot go further.
    if (keyCode == VK_RIGHT) {
        if (cboTmp->SelStart() >= CodePointCount(cboTmp->Text())) NavigateByKey(keyCode, shift);
    } else if (keyCode == VK_LEFT) {
        if (cboTmp->SelStart() == 0) NavigateByKey(keyCode, shift);
    } else {
        e.ComboKeyGuard = VARIANT_FALSE;
    }
}

void Tabrix::ComboKeyPressed(short& keyAscii) {
    RaiseKeyPress(keyAscii);
    // A character the host cancelled (0) searches nothing.
    if (keyAscii != 0 && EditCellExists() &&
        CellRecords(Edit.EditRow, Edit.EditCol).Format->CellMode == tbComboListBox)
        TypeAhead(keyAscii);
    Edit.ComboAcceptedText = cboTmp->Text();
}

void Tabrix::TypeAhead(short& keyAscii) {
    EditState& e = Edit;
    AppendUtf8(e.TypeAheadText, static_cast<unsigned short>(keyAscii));
    Timer1->SetEnabled(false);
    Timer1->SetInterval(TypeAheadPause);
    Timer1->SetEnabled(true);

    // The first item that begins with the characters typed, in any letter case; without one the
    // combo shows the text it accepted last.
    cboTmp->SetText(e.ComboAcceptedText);
    const int count = cboTmp->ListCount();
    for (int i = 0; i < count; ++i) {
        const std::string item = cboTmp->List(i);
        if (!StartsWithIgnoreCase(item, e.TypeAheadText)) continue;
        cboTmp->SetListIndex(i); // an item choice: the cell takes it, TextChange
        // The host's TextChange handler may have emptied the list.
        if (i < cboTmp->ListCount()) cboTmp->SetText(cboTmp->List(i));
        break;
    }
    // The combo itself ignores the character; the whole text stays selected for the next one.
    keyAscii = 0;
    cboTmp->SetSelStart(0);
    cboTmp->SetSelLength(std::numeric_limits<int>::max()); // clamped to the text
}

} // namespace tabrix
