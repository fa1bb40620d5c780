// The child controls a container creates for the control: picture boxes, a frame, a text box, a
// combo box, scroll bars, a timer and an image, each with the operations and the behaviour of a
// desktop toolkit's control. The container owns them; the control holds plain pointers that
// stay valid until the container is destroyed.
//
// Positions and sizes are pixels of the parent's client area (the control's window, or the frame
// a control was created in). Property puts that the toolkit refuses raise AutomationError and
// change nothing.
#pragma once

#include "tabrix/automation/picture.h"
#include "tabrix/automation/types.h"
#include "tabrix/automation/unknown.h"

#include <cstdint>
#include <string>

namespace tabrix {

// The handle types of the drawing and window layers (tabrix/platform/gdi_types.h), repeated so
// that this header stays free of the drawing layer's constants.
using HDC = std::uint32_t;
using HWND = std::uint32_t;

enum class ChildKind { PictureBox, Frame, TextBox, ComboBox, VScrollBar, HScrollBar, Timer, Image };

// Mouse pointers of the surface and of picture boxes.
inline constexpr int MousePointerDefault = 0;
inline constexpr int MousePointerCustom = 99; // the MouseIcon picture

// Units of the pointer positions a picture box reports.
enum class ScaleMode { Twips = 1, Pixels = 3 };

// Font attributes of an editor.
struct ControlFont {
    std::string Name = "DejaVu Sans";
    double Size = 8.25; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    friend bool operator==(const ControlFont&, const ControlFont&) = default;
};

class IChildControl {
public:
    virtual ChildKind Kind() const = 0;
    // The name the control gave at creation ("txtTmp").
    virtual const std::string& Name() const = 0;

protected:
    virtual ~IChildControl() = default;
};

// A child control with a window of its own.
class IChildWindow : public IChildControl {
public:
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // Negative sizes are taken as 0.
    virtual void Move(int left, int top, int width, int height) = 0;
    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Places the window above all its siblings (front) or below them.
    virtual void ZOrder(bool front) = 0;
    virtual HWND Hwnd() const = 0;
    // Gives the window the keyboard focus.
    virtual void SetFocus() = 0;
};

// A picture box: a persistent image with its own device context, drawn by the control.
class IPictureBox : public IChildWindow {
public:
    // The device context of the persistent image, which always has the box's size; what is
    // drawn stays until it is drawn over or cleared. Resizing keeps the image at the top left
    // and fills new area with the background colour.
    virtual HDC hDC() const = 0;
    // Fills the image with the background colour and draws the picture at the top left.
    virtual void Cls() = 0;
    // Shows the persistent image on the screen.
    virtual void Refresh() = 0;
    virtual OLE_COLOR BackColor() const = 0;
    // Takes effect on the whole image at once, as the toolkit clears a box whose colour changes.
    virtual void SetBackColor(OLE_COLOR color) = 0;
    // The box's own picture, drawn at the top left by Cls and when it is set. Null for none.
    virtual ComPtr<IPicture> Picture() const = 0;
    virtual void SetPicture(IPicture* picture) = 0;
    virtual int MousePointer() const = 0;
    virtual void SetMousePointer(int pointer) = 0;
    virtual ComPtr<IPicture> MouseIcon() const = 0;
    virtual void SetMouseIcon(IPicture* icon) = 0;
    // Pointer notifications over the box report positions in this unit, relative to the box.
    // Twips unless set.
    virtual ScaleMode PointerScale() const = 0;
    virtual void SetPointerScale(ScaleMode mode) = 0;
};

// A frame: holds the editors; no border, a background colour.
class IFrame : public IChildWindow {
public:
    virtual OLE_COLOR BackColor() const = 0;
    virtual void SetBackColor(OLE_COLOR color) = 0;
};

// Text and selection shared by the text box and the edit field of the combo box. Positions
// count characters (code points of the UTF-8 text).
class IEditField : public IChildWindow {
public:
    virtual const std::string& Text() const = 0;
    // Raises the text-changed notification when the text differs. The caret goes to the start.
    virtual void SetText(std::string text) = 0;
    virtual int SelStart() const = 0;
    // Clamped to the text; a new start empties the selection.
    virtual void SetSelStart(int start) = 0;
    virtual int SelLength() const = 0;
    // Clamped to the text after SelStart.
    virtual void SetSelLength(int length) = 0;
    virtual ControlFont Font() const = 0;
    virtual void SetFont(const ControlFont& font) = 0;
    virtual OLE_COLOR ForeColor() const = 0;
    virtual void SetForeColor(OLE_COLOR color) = 0;
    virtual OLE_COLOR BackColor() const = 0;
    virtual void SetBackColor(OLE_COLOR color) = 0;
};

// A single-line text box without border.
class ITextBox : public IEditField {};

// A drop-down combo box: an edit field and a list of items, each with a 32-bit data value.
// Its height follows its font; Move keeps it.
class IComboBox : public IEditField {
public:
    // Inserts at index (0 .. ListCount), or appends for -1; the item becomes NewIndex. Another
    // index is error 5.
    virtual void AddItem(std::string item, int index) = 0;
    // Error 5 for an index outside the list.
    virtual void RemoveItem(int index) = 0;
    // Removes every item; the edit text becomes empty and no item is selected.
    virtual void Clear() = 0;
    virtual int ListCount() const = 0;
    // Text and data of an item; error 5 for an index outside the list.
    virtual std::string List(int index) const = 0;
    virtual void SetList(int index, std::string text) = 0;
    virtual std::int32_t ItemData(int index) const = 0;
    virtual void SetItemData(int index, std::int32_t data) = 0;
    // The selected item, -1 for none.
    virtual int ListIndex() const = 0;
    // Selects an item: its text becomes the edit text and the item-chosen notification follows.
    // -1 selects nothing and empties the edit text, without notification. Another index is
    // error 380.
    virtual void SetListIndex(int index) = 0;
    // The index of the item added last, -1 before any.
    virtual int NewIndex() const = 0;
};

// A scroll bar. Every change of the value, whoever makes it, raises the change notification.
class IScrollBar : public IChildWindow {
public:
    virtual short Min() const = 0;
    virtual short Max() const = 0;
    virtual short Value() const = 0;
    virtual short SmallChange() const = 0;
    virtual short LargeChange() const = 0;
    // A new range may put the value outside it: the value then moves to the nearest end.
    // Min may exceed Max: the bar then counts downwards.
    virtual void SetMin(short value) = 0;
    virtual void SetMax(short value) = 0;
    // Error 380 outside the range between Min and Max.
    virtual void SetValue(short value) = 0;
    // Error 380 below 1.
    virtual void SetSmallChange(short value) = 0;
    virtual void SetLargeChange(short value) = 0;
};

// A timer. It ticks every Interval milliseconds while enabled with an interval above 0; setting
// either property starts the count anew.
class ITimer : public IChildControl {
public:
    virtual std::int32_t Interval() const = 0;
    // Error 380 outside 0 .. 65535.
    virtual void SetInterval(std::int32_t milliseconds) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

// An image: holds a picture. Windowless.
class IImage : public IChildControl {
public:
    virtual ComPtr<IPicture> Picture() const = 0;
    virtual void SetPicture(IPicture* picture) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
};

} // namespace tabrix
