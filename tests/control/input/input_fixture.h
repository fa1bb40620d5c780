// A hosted control driven through the container's user input, with its events written down as
// the test container prints them ("CellOver(0, 1)", "CellChange(2, 3, False)") and handlers
// that may answer them (set by-reference arguments, change the grid).
#pragma once

#include "control/render/paint_fixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tabrix::testing {

class InputHost : public HostedControl {
public:
    using Handler = std::function<void(std::span<const Variant> args)>;

    explicit InputHost(int width = 400, int height = 300) : HostedControl(width, height) {
        Container().AddEventObserver([this](DISPID id, std::span<const Variant> args) { Observe(id, args); });
        Container().TakeEvents();
    }

    // From now on only events of these names are written down (all when empty); what was
    // written before is dropped.
    void Watch(std::vector<std::string> names) {
        watched_ = std::move(names);
        log_.clear();
    }
    // A null handler removes the event's handler.
    void On(const std::string& event, Handler handler) {
        if (handler)
            handlers_[event] = std::move(handler);
        else
            handlers_.erase(event);
    }
    // The events since the last call, one line each.
    std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }

    // The user: a move to the point, then a press and a release there (and the click).
    void MoveTo(float x, float y, short button = 0) { Container().MouseMove(button, 0, x, y); }
    void ClickAt(float x, float y, short shift = 0) {
        MoveTo(x, y);
        Container().MouseDown(1, shift, x, y);
        Container().MouseUp(1, shift, x, y);
        Container().Click();
    }
    // A key on whatever holds the focus: down and up, with the character of the space bar.
    void Key(short keyCode, short shift = 0) {
        Container().KeyDown(keyCode, shift);
        if (keyCode == 32) Container().KeyPress(keyCode);
        Container().KeyUp(keyCode, shift);
    }

private:
    static std::string Text(const Variant& v) {
        if ((v.Vt() & ~VT_BYREF) == VT_BOOL) return v.ToBool() ? "True" : "False";
        return v.ToString();
    }
    void Observe(DISPID id, std::span<const Variant> args) {
        std::string name;
        for (const MemberInfo& e : TabrixEventTable())
            if (e.Id == id) name = e.Name;
        // Written as the control raised it, before a handler answers.
        if (watched_.empty() || std::find(watched_.begin(), watched_.end(), name) != watched_.end()) {
            std::string line = name + "(";
            for (std::size_t i = 0; i < args.size(); ++i)
                line += (i ? ", " : "") + Text(args[i]);
            log_.push_back(line + ")");
        }
        if (auto h = handlers_.find(name); h != handlers_.end()) h->second(args);
    }

    std::vector<std::string> watched_;
    std::map<std::string, Handler> handlers_;
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

} // namespace tabrix::testing
