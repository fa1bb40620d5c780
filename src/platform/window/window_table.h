// Private to the window model: the table of windows behind the handles and the desktop state
// (keyboard focus, cursor). Listeners may re-enter the model, so callers look a window up again
// after every notification instead of holding a reference across it.
#pragma once

#include "tabrix/platform/window.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace tabrix::window {

struct WindowRecord {
    HWND Parent = 0;            // 0 for a top-level window
    std::string ClassName;      // given at creation
    std::string Text;           // window text
    RECT Rect{};                // in the parent's client coordinates (screen for top-level)
    DWORD Style = 0;            // WS_VISIBLE is the window's own visibility
    DWORD ExStyle = 0;          // as last set; the frame follows it at the next frame change
    int Frame = 0;              // frame width in pixels in effect on every side
    std::vector<HWND> Children; // z-order, topmost first
    WindowListener* Listener = nullptr;
};

struct Desktop {
    std::unordered_map<HWND, WindowRecord> Windows;
    std::vector<HWND> TopLevel; // z-order of the top-level windows, topmost first
    HWND Focus = 0;
    POINT Cursor{};
    HWND NextHandle = 0x00010000; // handles are never reused, so a stale one stays invalid
    std::uint64_t Generation = 0; // WindowTableGeneration
};

Desktop& TheDesktop();

// The record of a live window, nullptr for a bad handle.
WindowRecord* Find(HWND window);

// The z-order list that holds a window: its parent's children or the top-level list.
std::vector<HWND>* SiblingList(HWND window);

// Inserts `window` into a z-order list before position `index` (clamped to the end). Appending and
// rotating keeps g++ 12's null-dereference analysis of vector::insert quiet.
inline void InsertAt(std::vector<HWND>& order, std::size_t index, HWND window) {
    order.push_back(window);
    std::rotate(order.begin() + static_cast<std::ptrdiff_t>(std::min(index, order.size() - 1)),
                order.end() - 1, order.end());
}

// Frame width that an extended style asks for.
int FrameFor(DWORD exStyle);

int ClientWidth(const WindowRecord& w);
int ClientHeight(const WindowRecord& w);

// Moves the focus away from `window` when it can no longer hold it (hidden or being destroyed):
// to the nearest visible ancestor of the focus window, or to nobody.
void ReleaseFocusFrom(HWND window);

} // namespace tabrix::window
