/*
 * Turns key codes and character codes into edits of a text model or choices in a combo box.
 * Key-downs and typed characters take separate paths, so a character key is left alone on key-down
 * and inserted when its character arrives. For a combo box, a key is first classified without side
 * effects and then carried out; a false result leaves the key to the edit functions.
 */
#include "platform/container/edit_field_keys.h"

#include "tabrix/automation/strings.h"
#include "tabrix/platform/virtual_keys.h"

#include <string>

namespace tabrix {

EditKeyResult ApplyEditKey(TextEditModel& edit, short keyCode, short shift) {
    const bool extend = (shift & 1) != 0; // Shift selects
    switch (keyCode) {
    case VK_LEFT:
        edit.Left(extend);
        return EditKeyResult::Moved;
    case VK_RIGHT:
        edit.Right(extend);
        return EditKeyResult::Moved;
    case VK_HOME:
        edit.Home(extend);
        return EditKeyResult::Moved;
    case VK_END:
        edit.End(extend);
        return EditKeyResult::Moved;
    case VK_DELETE:
        // Delete with nothing to remove still counts as handled, reported as Moved rather than
        // NotMine.
        return edit.Delete() ? EditKeyResult::Changed : EditKeyResult::Moved;
    default:
        return EditKeyResult::NotMine;
    }
}

bool ApplyEditCharacter(TextEditModel& edit, short keyAscii) {
    // Going through unsigned short keeps codes above 32767, which a short holds as negative
    // numbers, from becoming huge values: -1 becomes 65535.
    const unsigned code = static_cast<unsigned short>(keyAscii);
    if (code == static_cast<unsigned>(VK_BACK)) return edit.Backspace();
    if (code < 32 || code == 127) return false;
    // The character codes a key press carries are code points below 65536.
    std::string typed;
    AppendUtf8(typed, code);
    return edit.Insert(typed);
}

ComboKeyAction ClassifyComboKey(short keyCode, short shift, bool dropped) {
    constexpr short Alt = 4;
    // Tested before the plain arrows, or Alt with Up or Down would change the item instead of
    // toggling the list.
    if (keyCode == VK_F4 || ((shift & Alt) && (keyCode == VK_UP || keyCode == VK_DOWN)))
        return ComboKeyAction::ToggleList;
    if (dropped && (keyCode == VK_ESCAPE || keyCode == VK_RETURN)) return ComboKeyAction::CloseList;
    if (keyCode == VK_UP) return ComboKeyAction::Previous;
    if (keyCode == VK_DOWN) return ComboKeyAction::Next;
    return ComboKeyAction::Edit;
}

bool ApplyComboKey(IComboBox& combo, short keyCode, short shift, bool dropped,
                   const std::function<void(bool)>& setDropped) {
    switch (ClassifyComboKey(keyCode, shift, dropped)) {
    case ComboKeyAction::ToggleList:
        setDropped(!dropped);
        return true;
    case ComboKeyAction::CloseList:
        setDropped(false);
        return true;
    case ComboKeyAction::Previous:
        if (combo.ListIndex() > 0) combo.SetListIndex(combo.ListIndex() - 1);
        return true;
    case ComboKeyAction::Next:
        // With nothing selected, -1 + 1 gives 0, so Down picks the first item; in an empty list 0
        // < 0 fails and nothing changes. The key is consumed either way.
        if (combo.ListIndex() + 1 < combo.ListCount()) combo.SetListIndex(combo.ListIndex() + 1);
        return true;
    case ComboKeyAction::Edit:
        return false;
    }
    return false;
}

} // namespace tabrix
