// The part every child window of the headless container shares: its window handle, its place,
// visibility and z-order through the window model, the focus notifications, the keys the user
// types while it holds the focus, and its look in a snapshot.
#pragma once

#include "platform/container/table_window.h"
#include "tabrix/platform/child_controls.h"
#include "tabrix/platform/container.h"
#include "tabrix/platform/window.h"

#include <string>

namespace tabrix {

class HeadlessContainer;

class HeadlessChildWindow : protected WindowListener {
public:
    HeadlessChildWindow(const HeadlessChildWindow&) = delete;
    HeadlessChildWindow& operator=(const HeadlessChildWindow&) = delete;
    ~HeadlessChildWindow() override;

    HWND Handle() const { return hwnd_; }
    virtual IChildWindow& Interface() = 0;
    // Whether the window takes the keyboard focus when the control is given it.
    virtual bool TakesFocus() const { return false; }
    // Draws the window's look on dc, which has the window's size.
    virtual void Paint(HDC dc, int width, int height) = 0;

    // Keys the user sends while the window holds the focus. The notifications go to the control
    // first; what its handler leaves non-zero then gets the toolkit's own reaction.
    virtual void UserKeyDown(short keyCode, short shift);
    virtual void UserKeyPress(short keyAscii);
    virtual void UserKeyUp(short keyCode, short shift);

protected:
    HeadlessChildWindow(HeadlessContainer& owner, HWND parent, const char* className,
                        const std::string& name);

    IControlNotifications* Control() const;

    void OnSetFocus(HWND window, HWND previous) override;
    void OnKillFocus(HWND window, HWND next) override;

    HeadlessContainer& owner_;
    HWND hwnd_ = 0;
};

// A headless child window of interface I: the table's window with the headless look and keys.
template <class I>
class HeadlessWindow : public TableWindow<I>, public HeadlessChildWindow {
public:
    HWND Hwnd() const override { return hwnd_; }
    IChildWindow& Interface() override { return *this; }

protected:
    HeadlessWindow(HeadlessContainer& owner, ChildKind kind, const std::string& name, HWND parent,
                   const char* className)
        : TableWindow<I>(kind, name), HeadlessChildWindow(owner, parent, className, name) {}
};

} // namespace tabrix
