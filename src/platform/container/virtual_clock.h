// A clock that moves only when told, and the timers that run on it. Deterministic: ticks fire in
// the order of their due times, timers due at the same moment in the order they were created.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace tabrix {

class VirtualClock {
public:
    using TimerId = int;

    // Milliseconds since the clock was made.
    std::int64_t Now() const { return now_; }

    // A new timer, disabled; tick runs at each expiry.
    TimerId AddTimer(std::function<void()> tick);
    // Starts the count anew: the timer is next due interval milliseconds from now, when it is
    // enabled and the interval is above 0; otherwise it stops.
    void Configure(TimerId timer, std::int32_t interval, bool enabled);

    // Advances to the next expiry of a running timer and fires every timer due then. False,
    // with the clock unchanged, when no timer runs.
    bool AdvanceToNextExpiry();
    // Advances by the given milliseconds, firing every expiry on the way in order (a timer
    // may fire several times). A tick may reconfigure any timer; the order follows.
    void AdvanceBy(std::int64_t milliseconds);

private:
    struct Timer {
        std::function<void()> Tick;
        std::int32_t Interval = 0;
        bool Running = false;
        std::int64_t Due = 0;
    };
    // The running timer due first (ties: created first), -1 when none runs.
    int NextDue() const;

    std::vector<Timer> timers_;
    std::int64_t now_ = 0;
};

} // namespace tabrix
