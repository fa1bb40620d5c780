// Positions, sizes, z-order, visibility and the extended-style frame.
#include "platform/window/window_table.h"

#include <algorithm>

namespace tabrix {

using window::Find;

namespace {

bool IsValidInsertAfter(HWND window, HWND insertAfter) {
    if (insertAfter == HWND_TOP || insertAfter == HWND_BOTTOM) return true;
    const window::WindowRecord* other = Find(insertAfter);
    return other && other->Parent == Find(window)->Parent;
}

void Reorder(HWND window, HWND insertAfter) {
    if (insertAfter == window) return;
    std::vector<HWND>* siblings = window::SiblingList(window);
    if (!siblings) return;
    siblings->erase(std::remove(siblings->begin(), siblings->end(), window), siblings->end());
    if (insertAfter == HWND_TOP) {
        window::InsertAt(*siblings, 0, window);
    } else if (insertAfter == HWND_BOTTOM) {
        siblings->push_back(window);
    } else {
        auto it = std::find(siblings->begin(), siblings->end(), insertAfter);
        window::InsertAt(*siblings, static_cast<std::size_t>(it - siblings->begin()) + 1, window);
    }
}

// Sets the window's own visibility flag and tells its listener; a hidden window gives up the
// focus that it or a descendant held.
void SetVisibleFlag(HWND window, bool visible) {
    window::WindowRecord* w = Find(window);
    if (!w) return;
    bool was = (w->Style & WS_VISIBLE) != 0;
    if (was == visible) return;
    ++window::TheDesktop().Generation;
    if (visible) {
        w->Style |= WS_VISIBLE;
    } else {
        w->Style &= ~WS_VISIBLE;
    }
    if (WindowListener* listener = w->Listener) listener->OnShow(window, visible);
    if (!visible) window::ReleaseFocusFrom(window);
}

} // namespace

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    window::WindowRecord* w = Find(window);
    if (!w) return FALSE;
    if (!(flags & SWP_NOZORDER) && !IsValidInsertAfter(window, insertAfter)) return FALSE;

    const int oldClientWidth = window::ClientWidth(*w);
    const int oldClientHeight = window::ClientHeight(*w);
    RECT r = w->Rect;
    if (!(flags & SWP_NOMOVE)) {
        r = {x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
    }
    if (!(flags & SWP_NOSIZE)) {
        r.right = r.left + std::max(0, width);
        r.bottom = r.top + std::max(0, height);
    }
    const bool moved = r.left != w->Rect.left || r.top != w->Rect.top || r.right != w->Rect.right ||
                       r.bottom != w->Rect.bottom;
    w->Rect = r;
    const int oldFrame = w->Frame;
    // The frame is recomputed from the extended style only when the platform recalculates the
    // non-client area: on a frame change or whenever the window is moved or sized.
    if ((flags & SWP_FRAMECHANGED) || !(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
        w->Frame = window::FrameFor(w->ExStyle);
    }
    bool reordered = false;
    if (!(flags & SWP_NOZORDER)) {
        // Only this window moves in its list: the order changed when its place did.
        const std::vector<HWND>* siblings = window::SiblingList(window);
        const auto place = [&] {
            return siblings ? std::find(siblings->begin(), siblings->end(), window) - siblings->begin() : 0;
        };
        const auto before = place();
        Reorder(window, insertAfter);
        reordered = place() != before;
    }
    if (moved || reordered || w->Frame != oldFrame) ++window::TheDesktop().Generation;

    const int clientWidth = window::ClientWidth(*w);
    const int clientHeight = window::ClientHeight(*w);
    if (clientWidth != oldClientWidth || clientHeight != oldClientHeight) {
        if (WindowListener* listener = w->Listener) listener->OnSize(window, clientWidth, clientHeight);
    }
    if (flags & SWP_SHOWWINDOW) {
        SetVisibleFlag(window, true);
    } else if (flags & SWP_HIDEWINDOW) {
        SetVisibleFlag(window, false);
    }
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL /*repaint*/) {
    return SetWindowPos(window, 0, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL ShowWindow(HWND window, int command) {
    const window::WindowRecord* w = Find(window);
    if (!w) return FALSE;
    BOOL was = (w->Style & WS_VISIBLE) ? TRUE : FALSE;
    SetVisibleFlag(window, command != SW_HIDE);
    return was;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD /*style*/, BOOL /*menu*/, DWORD exStyle) {
    if (!rect) return FALSE;
    const int frame = window::FrameFor(exStyle);
    *rect = {rect->left - frame, rect->top - frame, rect->right + frame, rect->bottom + frame};
    return TRUE;
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
    window::WindowRecord* w = Find(window);
    if (!w) return 0;
    const DWORD bits = static_cast<DWORD>(value);
    if (index == GWL_EXSTYLE) {
        LONG old = static_cast<LONG>(w->ExStyle);
        w->ExStyle = bits;
        return old;
    }
    if (index == GWL_STYLE) {
        LONG old = static_cast<LONG>(w->Style);
        // Visibility goes through ShowWindow so that listeners and the focus follow it; the
        // child bit is fixed by the window's place in the tree.
        w->Style = (bits & ~(WS_VISIBLE | WS_CHILD)) | (w->Style & (WS_VISIBLE | WS_CHILD));
        SetVisibleFlag(window, (bits & WS_VISIBLE) != 0);
        return old;
    }
    return 0;
}

} // namespace tabrix
