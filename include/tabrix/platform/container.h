// What the control needs of the container it lives in (IContainer), what it receives from it
// (IControlNotifications), the property store used while loading and saving, and the modal
// dialog of the about box. The headless container implements these in memory; a windowed host
// implements them over its toolkit.
//
// The container's order of notifications: Initialize, then InitProperties or ReadProperties,
// then the first Resize, then Show; WriteProperties any number of times; Terminate last.
#pragma once

#include "tabrix/automation/font.h"
#include "tabrix/automation/picture.h"
#include "tabrix/automation/types.h"
#include "tabrix/automation/unknown.h"
#include "tabrix/automation/variant.h"
#include "tabrix/platform/child_controls.h"
#include "tabrix/platform/property_store.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tabrix {

// A modal dialog with a fixed border, laid out by the control as a form designer lays out a
// form: each part at its place in the dialog's client area, in pixels, drawn in the container's
// ambient font and its system colours.
enum class DialogPartKind {
    Picture, // the picture at its own size, at the top-left corner of Bounds
    Label,
    Rule,   // an etched horizontal rule: a grey line over a white one
    Button, // a command button; clicking it closes the dialog
};
struct DialogPart {
    DialogPartKind Kind = DialogPartKind::Label;
    std::string Name;         // "lblVersion"
    RECT Bounds{};            // in the dialog's client area
    std::string Text;         // labels and buttons; lines end at CR LF
    bool Border = false;      // labels: a one-pixel frame
    bool WordWrap = false;    // labels: lines also broken between words to fit the width
    bool Default = false;     // buttons: Enter presses it
    bool Cancel = false;      // buttons: Escape presses it
    ComPtr<IPicture> Picture; // pictures
};
struct ModalDialog {
    std::string Caption;
    int Width = 0; // the client area
    int Height = 0;
    std::vector<DialogPart> Parts; // top to bottom, left to right

    const DialogPart* Find(std::string_view name) const {
        for (const DialogPart& part : Parts) {
            if (part.Name == name) return &part;
        }
        return nullptr;
    }
};
// How a dialog was closed: through a button that is not only a cancel button (a click, or Enter
// on the default button), or through a cancel button (Escape) or the window's close box.
enum class ModalResult { Ok, Cancel };

// Notifications the control receives; every method has an empty default. Coordinates of the
// control's own pointer notifications are client pixels. Key codes and characters are passed by
// reference: what the handler leaves is what the container or the child control goes on with
// (0 suppresses the key's default action).
class IControlNotifications {
public:
    // Life.
    virtual void Initialize() {}
    virtual void InitProperties() {}
    // May raise AutomationError; the container reports it to its host.
    virtual void ReadProperties(IPropertyStore& /*store*/) {}
    virtual void WriteProperties(IPropertyStore& /*store*/) {}
    virtual void Resize() {}
    virtual void Show() {}
    virtual void Terminate() {}
    // The keyboard focus left the control's window and all its child windows.
    virtual void LostFocus() {}

    // Input on the control's own window. Button: 1 left, 2 right, 4 middle; Shift: 1 Shift,
    // 2 Ctrl, 4 Alt.
    virtual void Click() {}
    virtual void DblClick() {}
    virtual void KeyDown(short& /*keyCode*/, short& /*shift*/) {}
    virtual void KeyPress(short& /*keyAscii*/) {}
    virtual void KeyUp(short& /*keyCode*/, short& /*shift*/) {}
    virtual void MouseDown(short /*button*/, short /*shift*/, float /*x*/, float /*y*/) {}
    virtual void MouseMove(short /*button*/, short /*shift*/, float /*x*/, float /*y*/) {}
    virtual void MouseUp(short /*button*/, short /*shift*/, float /*x*/, float /*y*/) {}

    // Child controls. The value of a scroll bar changed (arrow, track, release of the thumb, or
    // a value set by anyone); the thumb is being dragged (the bar's value follows the thumb).
    virtual void ScrollChange(IScrollBar& /*bar*/) {}
    virtual void ScrollThumbMove(IScrollBar& /*bar*/) {}
    // The text of a text box or of the combo box's edit field changed.
    virtual void TextChanged(IEditField& /*editor*/) {}
    // An item of the combo box was chosen: by the mouse, the up and down arrows or ListIndex.
    virtual void ItemChosen(IComboBox& /*combo*/) {}
    virtual void ChildGotFocus(IChildWindow& /*child*/) {}
    virtual void ChildKeyDown(IChildWindow& /*child*/, short& /*keyCode*/, short& /*shift*/) {}
    virtual void ChildKeyPress(IChildWindow& /*child*/, short& /*keyAscii*/) {}
    virtual void ChildKeyUp(IChildWindow& /*child*/, short& /*keyCode*/, short& /*shift*/) {}
    virtual void ChildClick(IChildWindow& /*child*/) {}
    // Positions relative to the child: a picture box reports them in its PointerScale, other
    // children in pixels.
    virtual void ChildMouseDown(IChildWindow& /*child*/, short /*button*/, short /*shift*/, float /*x*/,
                                float /*y*/) {}
    virtual void ChildMouseMove(IChildWindow& /*child*/, short /*button*/, short /*shift*/, float /*x*/,
                                float /*y*/) {}
    virtual void ChildMouseUp(IChildWindow& /*child*/, short /*button*/, short /*shift*/, float /*x*/,
                              float /*y*/) {}
    virtual void TimerTick(ITimer& /*timer*/) {}

protected:
    virtual ~IControlNotifications() = default;
};

// The control's site.
class IContainer {
public:
    // --- The surface: the control's window and its persistent back-buffer.
    virtual HWND Hwnd() const = 0;
    // Client area in pixels.
    virtual int ScaleWidth() const = 0;
    virtual int ScaleHeight() const = 0;
    // The back-buffer's device context, of the client area's size. It lives as long as the
    // control; what is drawn into it reaches the screen at the next Refresh.
    virtual HDC hDC() const = 0;
    virtual void Refresh() = 0;
    // Fills the back-buffer with the background colour.
    virtual void Cls() = 0;
    virtual OLE_COLOR BackColor() const = 0;
    virtual void SetBackColor(OLE_COLOR color) = 0;
    virtual int MousePointer() const = 0;
    virtual void SetMousePointer(int pointer) = 0;
    virtual ComPtr<IPicture> MouseIcon() const = 0;
    virtual void SetMouseIcon(IPicture* icon) = 0;
    // The screen's twips per pixel (15 at 96 dots per inch).
    virtual double TwipsPerPixelX() const = 0;
    virtual double TwipsPerPixelY() const = 0;
    // A length in HIMETRIC (hundredths of a millimetre) in pixels of the screen, unrounded.
    virtual double HimetricToPixelsX(double himetric) const = 0;
    virtual double HimetricToPixelsY(double himetric) const = 0;
    // The container's ambient font: a new font object each time.
    virtual ComPtr<IFont> AmbientFont() const = 0;
    // Gives the keyboard focus to the control. It lands on the first visible child window, in
    // the order of creation, that takes the focus (picture box, text box, combo box), or on the
    // control's own window when there is none. The same happens whenever the control's window
    // itself receives the focus.
    virtual void SetFocus() = 0;

    // --- The host.
    virtual void PropertyChanged(std::string_view name) = 0;
    // Raises an event of the control, arguments in natural order. By-reference arguments are
    // Variant::ByRef to the control's own storage, which the host's handlers write through;
    // the control reads them back when the call returns.
    virtual void RaiseEvent(DISPID dispid, std::span<const Variant> args) = 0;
    // Shows a modal dialog and returns when it is closed.
    virtual ModalResult ShowModal(const ModalDialog& dialog) = 0;

    // --- Child controls, created hidden at (0, 0) with no size (scroll bars 17 pixels thick),
    // in the control's window or, for a non-null parent, inside that child (a frame). The
    // container keeps them until it is destroyed.
    virtual IPictureBox* CreatePictureBox(std::string_view name, IChildWindow* parent) = 0;
    virtual IFrame* CreateFrame(std::string_view name, IChildWindow* parent) = 0;
    virtual ITextBox* CreateTextBox(std::string_view name, IChildWindow* parent) = 0;
    virtual IComboBox* CreateComboBox(std::string_view name, IChildWindow* parent) = 0;
    virtual IScrollBar* CreateScrollBar(std::string_view name, bool vertical, IChildWindow* parent) = 0;
    virtual ITimer* CreateTimer(std::string_view name) = 0;
    virtual IImage* CreateImage(std::string_view name, IChildWindow* parent) = 0;

protected:
    virtual ~IContainer() = default;
};

// {6E3B2A40-51C8-4D7E-9A1F-2C4B8D0E7F13}
inline constexpr IID IID_IContainedControl = {
    0x6E3B2A40, 0x51C8, 0x4D7E, {0x9A, 0x1F, 0x2C, 0x4B, 0x8D, 0x0E, 0x7F, 0x13}};

// How a host connects a control it created through the class factory to its container: it asks
// the control for this interface, hands it the container and sends the notifications to what
// Notifications() returns.
class IContainedControl : public IUnknown {
public:
    // The container the control lives in; nullptr detaches it (after Terminate).
    virtual HRESULT SetContainer(IContainer* container) = 0;
    virtual IControlNotifications* Notifications() = 0;

protected:
    ~IContainedControl() = default;
};

} // namespace tabrix
