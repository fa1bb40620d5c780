// The window model: window handles for the control's window, its child windows and the windows a
// host creates (a custom cell editor), with the desktop's positioning, z-order, visibility,
// extended-style frames, keyboard focus and the screen cursor.
//
// Handles are 32-bit values looked up in one table and never reused; a call with a zero, unknown
// or destroyed handle fails the way the platform's does (FALSE, 0, nothing changed).
//
// Coordinates: a top-level window's rectangle is in screen coordinates, a child's in its parent's
// client coordinates. The client area is the window rectangle less the frame that the extended
// style asks for (WS_EX_CLIENTEDGE 2 pixels on every side, WS_EX_STATICEDGE 1).
//
// Everything runs on one user-interface thread; notifications are delivered synchronously from
// inside the call that caused them, and a listener may call back into the model.
#pragma once

#include "tabrix/platform/gdi_types.h"

#include <cstdint>
#include <string>

namespace tabrix {

// Window styles.
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;

// Extended window styles.
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr DWORD WS_EX_STATICEDGE = 0x00020000;

// SetWindowLongA / GetWindowLongA indices.
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWL_STYLE = -16;

// SetWindowPos flags.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;

// Insert-after values of SetWindowPos besides a sibling's handle.
inline constexpr HWND HWND_TOP = 0;
inline constexpr HWND HWND_BOTTOM = 1;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWNA = 8;

// Receives what happens to one window. Every method has an empty default.
class WindowListener {
public:
    // The window received the keyboard focus; `previous` had it (0 for none).
    virtual void OnSetFocus(HWND /*window*/, HWND /*previous*/) {}
    // The window lost the keyboard focus to `next` (0 for none).
    virtual void OnKillFocus(HWND /*window*/, HWND /*next*/) {}
    // The client area changed size (after a move, a resize or a frame change).
    virtual void OnSize(HWND /*window*/, int /*clientWidth*/, int /*clientHeight*/) {}
    // The window's own visibility flag changed.
    virtual void OnShow(HWND /*window*/, bool /*visible*/) {}
    // The window is being destroyed; the handle is still valid during the call.
    virtual void OnDestroy(HWND /*window*/) {}

protected:
    virtual ~WindowListener() = default;
};

// Creates a window. `parent` 0 makes a top-level window whose position is in screen coordinates;
// otherwise WS_CHILD is implied and the position is in the parent's client coordinates. The new
// window is at the top of its siblings' z-order, visible only with WS_VISIBLE. Returns 0 when
// `parent` is not a window or a size is negative.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent);
// Destroys the window and all its descendants (children first). A destroyed window that held the
// keyboard focus passes it to its nearest visible surviving ancestor, or to nobody.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

// Grows with every change of a window's place, size, frame, visibility, z-order or existence:
// a host that mirrors the table onto its own widgets skips the mirroring while it stays the same.
std::uint64_t WindowTableGeneration();

HWND GetParent(HWND window);
// True when `child` is a descendant of `parent` (not the window itself).
BOOL IsChild(HWND parent, HWND child);
// The class name and text given at creation; empty for a bad handle.
std::string GetClassNameA(HWND window);
std::string GetWindowTextA(HWND window);
BOOL SetWindowTextA(HWND window, const char* text);

// Installs (or with nullptr removes) the listener of a window; one per window.
BOOL SetWindowListener(HWND window, WindowListener* listener);

// Moves, sizes, re-orders, shows or hides a window. `insertAfter` is HWND_TOP, HWND_BOTTOM or a
// sibling, which the window is placed directly behind; any other value fails the call with
// nothing changed. SWP_FRAMECHANGED recomputes the frame from the extended style; a move or a
// resize recomputes it too. SWP_SHOWWINDOW and SWP_HIDEWINDOW change visibility; SWP_NOACTIVATE
// and SWP_NOREDRAW are accepted and have no further effect here.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// Moves and sizes without touching the z-order.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// Returns whether the window was visible before (its own flag), FALSE for a bad handle.
BOOL ShowWindow(HWND window, int command);
// True when the window and all its ancestors are visible.
BOOL IsWindowVisible(HWND window);

// The previous value, 0 for a bad handle or index. A new extended style takes effect on the
// frame only at the next SWP_FRAMECHANGED, move or resize, as on the desktop.
LONG SetWindowLongA(HWND window, int index, LONG value);
LONG GetWindowLongA(HWND window, int index);

// Grows a client rectangle into the window rectangle that holds it: by the frame `exStyle` asks
// for on every side. Styles and menus add nothing here. FALSE for a null rectangle.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);

// The window rectangle in screen coordinates.
BOOL GetWindowRect(HWND window, RECT* rect);
// The client rectangle: (0, 0) to the client size.
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);

// The window directly above `window` among its siblings' z-order (GW_HWNDPREV), directly below it
// (GW_HWNDNEXT), or the window's topmost child (GW_CHILD).
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_CHILD = 5;
HWND GetWindow(HWND window, UINT command);

// Keyboard focus. SetFocus returns the window that had the focus (0 for none); a bad handle fails
// with 0 and leaves the focus where it is. SetFocus(0) takes the focus away from every window.
// The window losing the focus is told first, then the one receiving it. A window that holds the
// focus and becomes hidden (itself or an ancestor) passes the focus to its nearest visible
// ancestor.
HWND GetFocus();
HWND SetFocus(HWND window);

// The screen cursor.
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);

// The topmost visible window under a screen point: the deepest descendant whose rectangle holds
// the point within its parent's client area, siblings tried from the top of their z-order.
// 0 when no window is there.
HWND WindowFromPoint(POINT point);

// Number of live windows, for tests that check nothing is left behind.
int LiveWindowCount();

} // namespace tabrix
