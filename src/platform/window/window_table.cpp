// Window creation and destruction, the handle table and the read-only queries.
#include "platform/window/window_table.h"

#include <algorithm>

namespace tabrix {
namespace window {

Desktop& TheDesktop() {
    static Desktop desktop;
    return desktop;
}

// The pointer refers to a map element, and unordered_map keeps elements in place when others are
// inserted or erased, so it holds until this window itself is erased. Code that has called a
// listener must look the handle up again, because the listener may have destroyed the window.
WindowRecord* Find(HWND window) {
    auto& windows = TheDesktop().Windows;
    auto it = windows.find(window);
    return it == windows.end() ? nullptr : &it->second;
}

// Hands out the live list, not a copy, so edits through it change the z-order. For a child window
// the pointer dies with the parent's record.
std::vector<HWND>* SiblingList(HWND window) {
    WindowRecord* w = Find(window);
    if (!w) return nullptr;
    if (w->Parent == 0) return &TheDesktop().TopLevel;
    WindowRecord* parent = Find(w->Parent);
    return parent ? &parent->Children : nullptr;
}

// The client edge is tested first, so a style with both edge bits gets 2 pixels, not 3.
int FrameFor(DWORD exStyle) {
    if (exStyle & WS_EX_CLIENTEDGE) return 2;
    if (exStyle & WS_EX_STATICEDGE) return 1;
    return 0;
}

// The frame takes space on two sides: a 3 pixel wide window with frame 2 gives 3 - 4 = -1, which
// is clamped to 0.
int ClientWidth(const WindowRecord& w) {
    return std::max(0, w.Rect.right - w.Rect.left - 2 * w.Frame);
}

int ClientHeight(const WindowRecord& w) {
    return std::max(0, w.Rect.bottom - w.Rect.top - 2 * w.Frame);
}

} // namespace window

using window::Find;
using window::TheDesktop;

// Size and parent are checked before a handle is taken, so a refused call changes nothing and
// returns 0. Handles step by 4: the first is 0x10000, the next 0x10004.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent) {
    if (width < 0 || height < 0) return 0;
    if (parent != 0 && !Find(parent)) return 0;
    window::Desktop& desktop = TheDesktop();
    HWND handle = desktop.NextHandle;
    desktop.NextHandle += 4;

    window::WindowRecord record;
    record.Parent = parent;
    record.ClassName = className ? className : "";
    record.Text = windowName ? windowName : "";
    record.Rect = {x, y, x + width, y + height};
    // WS_CHILD follows the parent argument, whatever the caller passed in the style.
    record.Style = parent ? (style | WS_CHILD) : (style & ~WS_CHILD);
    record.ExStyle = exStyle;
    record.Frame = window::FrameFor(exStyle);
    desktop.Windows.emplace(handle, std::move(record));

    std::vector<HWND>& siblings = parent ? Find(parent)->Children : desktop.TopLevel;
    // Position 0 makes the new window the topmost among its siblings.
    window::InsertAt(siblings, 0, handle);
    ++desktop.Generation;
    return handle;
}

// Works from the leaves up: children go first through recursion, then the listener is told, and
// the record is unlinked and erased last. Listeners can re-enter at several points, so the record
// is looked up again instead of being kept.
BOOL DestroyWindow(HWND handle) {
    window::WindowRecord* w = Find(handle);
    if (!w) return FALSE;
    window::ReleaseFocusFrom(handle);

    // Children first, each of them told while its handle is still valid.
    while (true) {
        // Both the record and the first child are read afresh in each round, since the recursive
        // call removes that child from the list and its listener may change the list or destroy
        // this window too.
        w = Find(handle);
        if (!w || w->Children.empty()) break;
        DestroyWindow(w->Children.front());
    }
    w = Find(handle);
    if (!w) return TRUE; // a listener destroyed it meanwhile
    if (WindowListener* listener = w->Listener) listener->OnDestroy(handle);

    // The listeners called since the first release may have set the focus back here, and it must
    // not outlive the handle.
    window::ReleaseFocusFrom(handle);
    // If OnDestroy already destroyed this window, SiblingList returns null and the erase by key
    // below finds nothing, so neither step touches freed data.
    if (std::vector<HWND>* siblings = window::SiblingList(handle)) {
        siblings->erase(std::remove(siblings->begin(), siblings->end(), handle), siblings->end());
    }
    TheDesktop().Windows.erase(handle);
    ++TheDesktop().Generation;
    return TRUE;
}

// Two equal readings mean that no counted change happened between them. Creation, destruction and
// changes of visibility, position or order count; a new text, listener or extended style alone
// does not.
std::uint64_t WindowTableGeneration() {
    return TheDesktop().Generation;
}

BOOL IsWindow(HWND window) {
    return Find(window) ? TRUE : FALSE;
}

HWND GetParent(HWND window) {
    const window::WindowRecord* w = Find(window);
    return w ? w->Parent : 0;
}

// The walk starts at the child's parent, so a window is not its own child. GetParent returns 0 for
// a top-level window and for a bad handle, and either ends the loop.
BOOL IsChild(HWND parent, HWND child) {
    if (!Find(parent)) return FALSE;
    for (HWND p = GetParent(child); p != 0; p = GetParent(p)) {
        if (p == parent) return TRUE;
    }
    return FALSE;
}

std::string GetClassNameA(HWND window) {
    const window::WindowRecord* w = Find(window);
    return w ? w->ClassName : std::string();
}

std::string GetWindowTextA(HWND window) {
    const window::WindowRecord* w = Find(window);
    return w ? w->Text : std::string();
}

BOOL SetWindowTextA(HWND window, const char* text) {
    window::WindowRecord* w = Find(window);
    if (!w) return FALSE;
    w->Text = text ? text : "";
    return TRUE;
}

// The table stores a bare pointer and never deletes it, so the listener must outlive its
// registration. Passing null stops the notifications.
BOOL SetWindowListener(HWND window, WindowListener* listener) {
    window::WindowRecord* w = Find(window);
    if (!w) return FALSE;
    w->Listener = listener;
    return TRUE;
}

// A hidden ancestor hides the whole subtree although the descendants keep their own WS_VISIBLE
// bit.
BOOL IsWindowVisible(HWND window) {
    const window::WindowRecord* w = Find(window);
    if (!w) return FALSE;
    for (; w; w = w->Parent ? Find(w->Parent) : nullptr) {
        if (!(w->Style & WS_VISIBLE)) return FALSE;
    }
    return TRUE;
}

LONG GetWindowLongA(HWND window, int index) {
    const window::WindowRecord* w = Find(window);
    if (!w) return 0;
    if (index == GWL_EXSTYLE) return static_cast<LONG>(w->ExStyle);
    if (index == GWL_STYLE) return static_cast<LONG>(w->Style);
    return 0;
}

// A child's Rect is relative to its parent's client area, so the corner is converted through the
// parent, while width and height carry over unchanged.
BOOL GetWindowRect(HWND window, RECT* rect) {
    const window::WindowRecord* w = Find(window);
    if (!w || !rect) return FALSE;
    POINT origin{w->Rect.left, w->Rect.top};
    if (w->Parent != 0 && !ClientToScreen(w->Parent, &origin)) return FALSE;
    *rect = {origin.x, origin.y, origin.x + (w->Rect.right - w->Rect.left),
             origin.y + (w->Rect.bottom - w->Rect.top)};
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    const window::WindowRecord* w = Find(window);
    if (!w || !rect) return FALSE;
    *rect = {0, 0, window::ClientWidth(*w), window::ClientHeight(*w)};
    return TRUE;
}

// Sums position and frame from the window up to its top-level ancestor. With a top-level window at
// (100, 50), frame 2, and a frameless child at (10, 20), the child's (0, 0) becomes (10 + 102, 20
// + 52) = (112, 72).
BOOL ClientToScreen(HWND window, POINT* point) {
    if (!Find(window) || !point) return FALSE;
    LONG dx = 0;
    LONG dy = 0;
    for (const window::WindowRecord* w = Find(window); w; w = w->Parent ? Find(w->Parent) : nullptr) {
        dx += w->Rect.left + w->Frame;
        dy += w->Rect.top + w->Frame;
    }
    point->x += dx;
    point->y += dy;
    return TRUE;
}

// Subtracts the screen position of the client origin: with an origin at (112, 72), screen point
// (115, 80) becomes (3, 8).
BOOL ScreenToClient(HWND window, POINT* point) {
    if (!point) return FALSE;
    POINT origin{0, 0};
    if (!ClientToScreen(window, &origin)) return FALSE;
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

// Lists run from topmost to bottommost, so GW_HWNDNEXT goes down and GW_HWNDPREV goes up. The
// result is 0 past either end and for an unsupported command.
HWND GetWindow(HWND window, UINT command) {
    const window::WindowRecord* w = Find(window);
    if (!w) return 0;
    if (command == GW_CHILD) return w->Children.empty() ? 0 : w->Children.front();
    const std::vector<HWND>* siblings = window::SiblingList(window);
    if (!siblings) return 0;
    auto it = std::find(siblings->begin(), siblings->end(), window);
    if (it == siblings->end()) return 0;
    if (command == GW_HWNDNEXT) return (it + 1 == siblings->end()) ? 0 : *(it + 1);
    if (command == GW_HWNDPREV) return (it == siblings->begin()) ? 0 : *(it - 1);
    return 0;
}

int LiveWindowCount() {
    return static_cast<int>(TheDesktop().Windows.size());
}

} // namespace tabrix
