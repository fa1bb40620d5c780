// What the platform's edit fields do with the keys the control left them: caret keys and
// deletion, typed characters, and the combo box's list keys. Both containers apply these to
// their TextEditModel, so that a toolkit's own editing never decides.
#pragma once

#include "platform/container/text_edit_model.h"
#include "tabrix/platform/child_controls.h"

#include <functional>

namespace tabrix {

enum class EditKeyResult {
    NotMine, // not a key the field reacts to on its key-down
    Moved,   // the caret or the selection moved
    Changed, // the text changed
};
// Left, right, home, end (with Shift, selecting) and delete.
EditKeyResult ApplyEditKey(TextEditModel& edit, short keyCode, short shift);
// Backspace and printable characters; true when the text changed. Enter, Escape, Tab and other
// control characters leave a single-line field alone.
bool ApplyEditCharacter(TextEditModel& edit, short keyAscii);

enum class ComboKeyAction { ToggleList, CloseList, Previous, Next, Edit };
// F4 and Alt with an arrow drop the list down or close it; Escape and Enter close a dropped
// list; up and down choose the previous and the next item, dropped or not; other keys edit.
ComboKeyAction ClassifyComboKey(short keyCode, short shift, bool dropped);

// Carries out a combo box's list keys: the list dropped down or closed through setDropped, the
// previous or next item chosen through the combo's ListIndex. False for a key that edits.
bool ApplyComboKey(IComboBox& combo, short keyCode, short shift, bool dropped,
                   const std::function<void(bool)>& setDropped);

} // namespace tabrix
