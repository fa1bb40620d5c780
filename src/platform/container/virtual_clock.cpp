/*
 * Runs timers on simulated time. Both ways of advancing end in the loop of AdvanceBy, which jumps
 * from one due time to the next and fires the tick there, so a tick finds its own due time in Now.
 */
#include "platform/container/virtual_clock.h"

namespace tabrix {

VirtualClock::TimerId VirtualClock::AddTimer(std::function<void()> tick) {
    timers_.push_back(Timer{std::move(tick), 0, false, 0});
    // The index serves as the id, so entries must keep their place in the vector.
    return static_cast<TimerId>(timers_.size() - 1);
}

void VirtualClock::Configure(TimerId timer, std::int32_t interval, bool enabled) {
    if (timer < 0 || static_cast<std::size_t>(timer) >= timers_.size()) return;
    Timer& t = timers_[static_cast<std::size_t>(timer)];
    t.Interval = interval;
    t.Running = enabled && interval > 0;
    t.Due = now_ + interval;
}

int VirtualClock::NextDue() const {
    int best = -1;
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        const Timer& t = timers_[i];
        // The strict comparison leaves ties to the lower index.
        if (t.Running && (best < 0 || t.Due < timers_[static_cast<std::size_t>(best)].Due))
            best = static_cast<int>(i);
    }
    return best;
}

bool VirtualClock::AdvanceToNextExpiry() {
    const int next = NextDue();
    if (next < 0) return false;
    AdvanceBy(timers_[static_cast<std::size_t>(next)].Due - now_);
    return true;
}

void VirtualClock::AdvanceBy(std::int64_t milliseconds) {
    const std::int64_t target = now_ + (milliseconds > 0 ? milliseconds : 0);
    for (int next = NextDue(); next >= 0; next = NextDue()) {
        Timer& t = timers_[static_cast<std::size_t>(next)];
        // An expiry exactly at target still fires: a timer of interval 30, just configured, ticks
        // at 30, 60 and 90 when advanced by 90.
        if (t.Due > target) break;
        now_ = t.Due;
        // Re-armed before the tick, so that a tick that reconfigures its timer wins.
        t.Due = now_ + t.Interval;
        // The tick may add timers, which moves the vector: no reference survives the call.
        std::function<void()> tick = t.Tick;
        if (tick) tick();
    }
    now_ = target;
}

} // namespace tabrix
