/*
 * Creates a zero-sized child window, registers the object as its listener and hands keys and focus
 * on to the container's control. The control is asked for anew on each event, and the event goes
 * no further when there is none. The owner hears of a focus change before the control does.
 */
#include "platform/headless/headless_window.h"

#include "tabrix/platform/headless_container.h"

namespace tabrix {

HeadlessChildWindow::HeadlessChildWindow(HeadlessContainer& owner, HWND parent, const char* className,
                                         const std::string& name)
    : owner_(owner), hwnd_(CreateWindowExA(0, className, name.c_str(), WS_CHILD, 0, 0, 0, 0, parent)) {
    SetWindowListener(hwnd_, this);
}

HeadlessChildWindow::~HeadlessChildWindow() {
    // Taking the listener away first means that a focus change made during DestroyWindow no longer
    // calls into this half-destroyed object.
    SetWindowListener(hwnd_, nullptr);
    DestroyWindow(hwnd_);
}

IControlNotifications* HeadlessChildWindow::Control() const {
    return owner_.Control();
}

void HeadlessChildWindow::UserKeyDown(short keyCode, short shift) {
    if (IControlNotifications* control = Control()) control->ChildKeyDown(Interface(), keyCode, shift);
}

void HeadlessChildWindow::UserKeyPress(short keyAscii) {
    if (IControlNotifications* control = Control()) control->ChildKeyPress(Interface(), keyAscii);
}

void HeadlessChildWindow::UserKeyUp(short keyCode, short shift) {
    if (IControlNotifications* control = Control()) control->ChildKeyUp(Interface(), keyCode, shift);
}

void HeadlessChildWindow::OnSetFocus(HWND /*window*/, HWND /*previous*/) {
    owner_.FocusChanged();
    if (GetFocus() != hwnd_) return; // moved on by the container meanwhile
    if (IControlNotifications* control = Control()) control->ChildGotFocus(Interface());
}

void HeadlessChildWindow::OnKillFocus(HWND /*window*/, HWND /*next*/) {
    owner_.FocusChanged();
}

} // namespace tabrix
