// Private to the headless container: what it keeps behind its public header, which stays free of
// the window and drawing layers.
#pragma once

#include "platform/container/paint_helpers.h"
#include "platform/container/virtual_clock.h"
#include "platform/headless/blit_counter.h"
#include "platform/headless/headless_children.h"
#include "tabrix/platform/headless_container.h"
#include "tabrix/platform/window.h"

#include <memory>
#include <vector>

namespace tabrix {

struct HeadlessContainer::Internals {
    // The control's own window: focus, and the back-buffer following the client size.
    struct ControlWindow final : WindowListener {
        HeadlessContainer* Owner = nullptr;
        void OnSetFocus(HWND window, HWND previous) override;
        void OnKillFocus(HWND window, HWND next) override;
        void OnSize(HWND window, int width, int height) override;
    };
    // The form around it: receiving the focus may mean the control lost it.
    struct FormWindow final : WindowListener {
        HeadlessContainer* Owner = nullptr;
        void OnSetFocus(HWND window, HWND previous) override;
    };

    HeadlessChildWindow* WindowFor(HWND window) const {
        for (const auto& child : Windows) {
            if (child->Handle() == window) return child.get();
        }
        return nullptr;
    }

    ControlWindow Control;
    FormWindow Form;
    BlitCounter Blits;
    VirtualClock Clock;                                        // before the timers, which it calls back
    std::vector<std::unique_ptr<HeadlessChildWindow>> Windows; // in creation order
    std::vector<std::unique_ptr<HeadlessTimer>> Timers;
    std::vector<std::unique_ptr<StoredImage>> Images;
    // Made by Resize before the windows move, taken by the resize of the client area that follows.
    std::unique_ptr<paint::MemoryCanvas> NextBackBuffer;
};

} // namespace tabrix
