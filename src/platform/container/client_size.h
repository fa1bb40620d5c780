// The size of a window's client area: what a container reports as its scale width and height.
#pragma once

#include "tabrix/platform/window.h"

namespace tabrix {

inline int ClientWidth(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return r.right;
}

inline int ClientHeight(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return r.bottom;
}

} // namespace tabrix
