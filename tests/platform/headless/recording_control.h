// A control for the headless container's tests: records every notification as a line of text
// and lets a test change the by-reference key arguments on their way.
#pragma once

#include "tabrix/platform/container.h"

#include <functional>
#include <string>
#include <vector>

namespace tabrix::testing {

class RecordingControl : public IControlNotifications {
public:
    std::vector<std::string> Log;
    // Called with the key code or character before it goes back to the child control.
    std::function<void(short&)> OnChildKey;

    std::vector<std::string> Take() { return std::exchange(Log, {}); }

    void Resize() override { Log.push_back("Resize"); }
    void LostFocus() override { Log.push_back("LostFocus"); }
    void KeyDown(short& keyCode, short& /*shift*/) override {
        Log.push_back("KeyDown:" + std::to_string(keyCode));
    }
    void ScrollChange(IScrollBar& bar) override {
        Log.push_back("Change:" + bar.Name() + "=" + std::to_string(bar.Value()));
    }
    void ScrollThumbMove(IScrollBar& bar) override {
        Log.push_back("Thumb:" + bar.Name() + "=" + std::to_string(bar.Value()));
    }
    void TextChanged(IEditField& editor) override {
        Log.push_back("Text:" + editor.Name() + "=" + editor.Text());
    }
    void ItemChosen(IComboBox& combo) override {
        Log.push_back("Chosen:" + combo.Name() + "=" + std::to_string(combo.ListIndex()) + ":" +
                      combo.Text());
    }
    void ChildGotFocus(IChildWindow& child) override { Log.push_back("GotFocus:" + child.Name()); }
    void ChildKeyDown(IChildWindow& child, short& keyCode, short& /*shift*/) override {
        if (OnChildKey) OnChildKey(keyCode);
        Log.push_back("KeyDown:" + child.Name() + "=" + std::to_string(keyCode));
    }
    void ChildKeyPress(IChildWindow& child, short& keyAscii) override {
        if (OnChildKey) OnChildKey(keyAscii);
        Log.push_back("KeyPress:" + child.Name() + "=" + std::to_string(keyAscii));
    }
    void ChildMouseDown(IChildWindow& child, short button, short /*shift*/, float x, float y) override {
        Log.push_back("MouseDown:" + child.Name() + ":" + std::to_string(button) + "@" + std::to_string(x) +
                      "," + std::to_string(y));
    }
    void TimerTick(ITimer& timer) override { Log.push_back("Tick:" + timer.Name()); }
};

} // namespace tabrix::testing
