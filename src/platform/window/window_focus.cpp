// Keyboard focus, the screen cursor and finding the window under a point.
#include "platform/window/window_table.h"

namespace tabrix {

using window::Find;
using window::TheDesktop;

namespace window {

void ReleaseFocusFrom(HWND handle) {
    HWND focus = TheDesktop().Focus;
    if (focus == 0 || !(focus == handle || IsChild(handle, focus))) return;
    HWND target = GetParent(handle);
    while (target != 0 && !IsWindowVisible(target))
        target = GetParent(target);
    SetFocus(target);
}

} // namespace window

HWND GetFocus() {
    return TheDesktop().Focus;
}

HWND SetFocus(HWND window) {
    window::Desktop& desktop = TheDesktop();
    if (window != 0 && !Find(window)) return 0;
    const HWND previous = desktop.Focus;
    if (previous == window) return previous;
    desktop.Focus = window;
    // The window losing the focus hears of it first; either listener may move the focus again,
    // in which case the later notification is not sent for a focus that no longer holds.
    if (const window::WindowRecord* old = Find(previous); old && old->Listener) {
        old->Listener->OnKillFocus(previous, window);
    }
    if (desktop.Focus == window) {
        if (const window::WindowRecord* now = Find(window); now && now->Listener) {
            now->Listener->OnSetFocus(window, previous);
        }
    }
    return previous;
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    *point = TheDesktop().Cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    TheDesktop().Cursor = {x, y};
    return TRUE;
}

namespace {

bool Contains(const RECT& r, LONG x, LONG y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The deepest visible window under (x, y) among `siblings`, the point given in the coordinates
// their rectangles use.
HWND HitAmong(const std::vector<HWND>& siblings, LONG x, LONG y) {
    for (HWND h : siblings) {
        const window::WindowRecord* w = Find(h);
        if (!w || !(w->Style & WS_VISIBLE) || !Contains(w->Rect, x, y)) continue;
        // Children are clipped to the client area: a point on the frame is the window's own.
        const LONG cx = x - w->Rect.left - w->Frame;
        const LONG cy = y - w->Rect.top - w->Frame;
        if (cx >= 0 && cy >= 0 && cx < window::ClientWidth(*w) && cy < window::ClientHeight(*w)) {
            if (HWND child = HitAmong(w->Children, cx, cy)) return child;
        }
        return h;
    }
    return 0;
}

} // namespace

HWND WindowFromPoint(POINT point) {
    return HitAmong(TheDesktop().TopLevel, point.x, point.y);
}

} // namespace tabrix
