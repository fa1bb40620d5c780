#include "platform/headless/blit_counter.h"

#include "tabrix/platform/gdi.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tabrix {

namespace {

// The drawing layer has one observer; it passes each transfer to every watching counter, so
// that several containers can live side by side.
std::vector<BlitCounter*>& Watchers() {
    static std::vector<BlitCounter*> watchers;
    return watchers;
}

void NoteAll(HDC destination, void*) {
    for (BlitCounter* counter : Watchers())
        counter->Note(destination);
}

} // namespace

bool BlitCounter::Available() {
    return true;
}

void BlitCounter::Watch(HDC destination) {
    std::vector<BlitCounter*>& watchers = Watchers();
    watchers.erase(std::remove(watchers.begin(), watchers.end(), this), watchers.end());
    watched_ = destination;
    if (destination) watchers.push_back(this);
    SetBlitObserver(watchers.empty() ? nullptr : &NoteAll, nullptr);
}

int BlitCounter::Take() {
    return std::exchange(count_, 0);
}

} // namespace tabrix
