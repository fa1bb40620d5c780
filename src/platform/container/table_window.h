// IChildWindow over the runtime's window table, for each child interface I: visibility, place,
// z-order and focus are the table's, which is what the control sees. A container's child class
// supplies the handle (Hwnd) and mirrors the table onto whatever shows the window.
#pragma once

#include "tabrix/platform/child_controls.h"
#include "tabrix/platform/window.h"

#include <string>

namespace tabrix {

template <class I>
class TableWindow : public I {
public:
    ChildKind Kind() const override { return kind_; }
    const std::string& Name() const override { return name_; }
    bool Visible() const override {
        return (GetWindowLongA(this->Hwnd(), GWL_STYLE) & static_cast<LONG>(WS_VISIBLE)) != 0;
    }
    void SetVisible(bool visible) override { ShowWindow(this->Hwnd(), visible ? SW_SHOW : SW_HIDE); }
    void Move(int left, int top, int width, int height) override {
        SetWindowPos(this->Hwnd(), 0, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    int Left() const override { return Place().left; }
    int Top() const override { return Place().top; }
    int Width() const override { return Place().right - Place().left; }
    int Height() const override { return Place().bottom - Place().top; }
    void ZOrder(bool front) override {
        SetWindowPos(this->Hwnd(), front ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    void SetFocus() override { ::tabrix::SetFocus(this->Hwnd()); }

    // The window rectangle in its parent's client coordinates.
    RECT Place() const {
        RECT r{};
        GetWindowRect(this->Hwnd(), &r);
        POINT origin{0, 0};
        ClientToScreen(GetParent(this->Hwnd()), &origin);
        return {r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
    }

protected:
    TableWindow(ChildKind kind, const std::string& name) : kind_(kind), name_(name) {}

private:
    ChildKind kind_;
    std::string name_;
};

} // namespace tabrix
