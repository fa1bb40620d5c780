// The part every child window of the headless container shares: its window handle, its place,
// visibility and z-order through the window model, the focus notifications, the keys the user
// types while it holds the focus, and its look in a snapshot.
#pragma once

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

// IChildWindow over the window model, for each child interface I.
template <class I>
class HeadlessWindow : public I, public HeadlessChildWindow {
public:
    ChildKind Kind() const override { return kind_; }
    const std::string& Name() const override { return name_; }
    bool Visible() const override {
        return (GetWindowLongA(hwnd_, GWL_STYLE) & static_cast<LONG>(WS_VISIBLE)) != 0;
    }
    void SetVisible(bool visible) override { ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE); }
    void Move(int left, int top, int width, int height) override {
        SetWindowPos(hwnd_, 0, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    int Left() const override { return Place().left; }
    int Top() const override { return Place().top; }
    int Width() const override { return Place().right - Place().left; }
    int Height() const override { return Place().bottom - Place().top; }
    void ZOrder(bool front) override {
        SetWindowPos(hwnd_, front ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    HWND Hwnd() const override { return hwnd_; }
    void SetFocus() override { ::tabrix::SetFocus(hwnd_); }
    IChildWindow& Interface() override { return *this; }

protected:
    HeadlessWindow(HeadlessContainer& owner, ChildKind kind, const std::string& name, HWND parent,
                   const char* className)
        : HeadlessChildWindow(owner, parent, className, name), kind_(kind), name_(name) {}

    // The window rectangle in its parent's client coordinates.
    RECT Place() const {
        RECT r{};
        GetWindowRect(hwnd_, &r);
        POINT origin{0, 0};
        ClientToScreen(GetParent(hwnd_), &origin);
        return {r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
    }

private:
    ChildKind kind_;
    std::string name_;
};

} // namespace tabrix
