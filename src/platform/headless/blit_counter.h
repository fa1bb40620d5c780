// Counts block transfers (BitBlt, StretchBlt) whose destination is one device context: the
// back-buffer, so that a host sees how many cell copies a repaint cost.
//
// The drawing layer reports each transfer to one observer; the counter of the container that
// watches last receives them.
#pragma once

#include "tabrix/platform/gdi_types.h"

namespace tabrix {

class BlitCounter {
public:
    static bool Available();

    BlitCounter() = default;
    ~BlitCounter() { Watch(0); }
    BlitCounter(const BlitCounter&) = delete;
    BlitCounter& operator=(const BlitCounter&) = delete;

    // Counts transfers into `destination` from now on (0 stops counting); the count so far stays.
    void Watch(HDC destination);
    // The count since the last Take.
    int Take();
    // Called for every transfer into any context.
    void Note(HDC destination) {
        if (destination != 0 && destination == watched_) ++count_;
    }

private:
    HDC watched_ = 0;
    int count_ = 0;
};

} // namespace tabrix
