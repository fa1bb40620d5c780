// How Qt's input reads as the platform's: virtual-key codes, the button and shift bits of pointer
// notifications, and the mouse pointers as Qt cursors.
#pragma once

#include "tabrix/automation/picture.h"
#include "tabrix/automation/types.h"

#include <QColor>
#include <QCursor>
#include <Qt>
#include <vector>

class QKeyEvent;

namespace tabrix::qt {

// The virtual-key code of a key event, 0 for a key the platform has no code for.
short VirtualKey(const QKeyEvent& event);
// 1 Shift, 2 Ctrl, 4 Alt.
short ShiftBits(Qt::KeyboardModifiers modifiers);
// 1 left, 2 right, 4 middle.
short ButtonBits(Qt::MouseButtons buttons);
// The cursor for a MousePointer value. A custom pointer without an icon is the split or sizing
// pointer the control gives its bars: `wide` for a horizontal bar (rows are sized across it).
QCursor PointerCursor(int pointer, bool wide);

// Custom pointers made from their icons, kept by picture: the control hands the same picture
// object again for the same pointer, and building a cursor draws the picture twice.
class CursorCache {
public:
    // The pointer's cursor: the icon's for a custom pointer with one, else PointerCursor's.
    QCursor For(int pointer, IPicture* icon, bool wide);

private:
    struct Entry {
        ComPtr<IPicture> Icon; // held, so that a picture's address cannot be reused meanwhile
        QCursor Cursor;
    };
    std::vector<Entry> entries_; // a few: the control's pointers
};

// An OLE_COLOR (system colours included) as Qt's colour; black when it is invalid.
QColor ToQColor(OLE_COLOR color);

} // namespace tabrix::qt
