// Scroll bars and the timer.
#include "platform/container/paint_helpers.h"
#include "platform/headless/headless_children.h"
#include "tabrix/automation/error.h"
#include "tabrix/platform/headless_container.h"

#include <algorithm>

namespace tabrix {

namespace {
inline constexpr int BarThickness = 17;
}

HeadlessScrollBar::HeadlessScrollBar(HeadlessContainer& owner, const std::string& name, bool vertical,
                                     HWND parent)
    : ModelScrollBar(owner, vertical ? ChildKind::VScrollBar : ChildKind::HScrollBar, name, parent,
                     "ScrollBar"),
      vertical_(vertical) {
    // Only the thickness is fixed here; the length stays zero until the bar is given a size.
    SetWindowPos(hwnd_, 0, 0, 0, vertical ? BarThickness : 0, vertical ? 0 : BarThickness,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Reports a change only if the model says the value moved, so a step that has no effect stays
// silent.
void HeadlessScrollBar::Changed(bool valueMoved) {
    if (!valueMoved) return;
    if (IControlNotifications* control = Control()) control->ScrollChange(*this);
}

void HeadlessScrollBar::UserAction(ScrollAction action, int position) {
    switch (action) {
    case ScrollAction::LineUp:
        Changed(model_.Line(-1));
        break;
    case ScrollAction::LineDown:
        Changed(model_.Line(+1));
        break;
    case ScrollAction::PageUp:
        Changed(model_.Page(-1));
        break;
    case ScrollAction::PageDown:
        Changed(model_.Page(+1));
        break;
    case ScrollAction::To:
        Changed(model_.MoveTo(position));
        break;
    // A drag is a run of Track actions ended by Release. Each Track moves the value but reports
    // ScrollThumbMove, leaving ScrollChange to the release.
    case ScrollAction::Track:
        model_.MoveTo(position);
        if (IControlNotifications* control = Control()) control->ScrollThumbMove(*this);
        break;
    case ScrollAction::Release:
        // Dropping the thumb ends the drag with a change, even where it started.
        if (IControlNotifications* control = Control()) control->ScrollChange(*this);
        break;
    }
}

void HeadlessScrollBar::Paint(HDC dc, int width, int height) {
    using namespace paint;
    FillSolid(dc, {0, 0, width, height}, ToColorRef(0x80000016)); // 3-D light track
    const COLORREF face = ToColorRef(0x8000000F);
    const COLORREF arrow = ToColorRef(0x80000012);
    // Arrow buttons are squares of the bar's thickness; the thumb is a square too and stands
    // on the track in proportion to the value's place in the range.
    const int thick = vertical_ ? width : height;
    const int length = vertical_ ? height : width;
    // On a short bar the buttons share the length: 17 thick and 20 long gives two buttons of 10,
    // leaving no track and no thumb.
    const int button = std::min(thick, length / 2);
    const int track = std::max(0, length - 2 * button);
    const int thumb = std::min(thick, track);
    // Min may be greater than Max, so the range is sorted here and the direction is restored
    // below.
    const int lo = std::min<int>(model_.Min(), model_.Max());
    const int hi = std::max<int>(model_.Min(), model_.Max());
    const int span = hi - lo;
    // A bar 117 long and 17 thick has a track of 83 and a thumb of 17, so 66 pixels of travel;
    // value 50 in 0 to 100 gives offset 33. An empty range would divide by zero, hence the test.
    // With Min 100 and Max 0, value 100 gives 66, mirrored to 0, so Min stays at the top or left
    // end.
    int offset = span == 0 ? 0 : (track - thumb) * (model_.Value() - lo) / span;
    if (model_.Min() > model_.Max()) offset = (track - thumb) - offset;
    // Turns a distance along the bar into a rectangle across its full thickness, so the code below
    // serves both directions.
    const auto box = [&](int from, int size) {
        return vertical_ ? RECT{0, from, width, from + size} : RECT{from, 0, from + size, height};
    };
    const RECT first = box(0, button);
    const RECT last = box(length - button, button);
    for (const RECT& r : {first, last}) {
        FillSolid(dc, r, face);
        Bevel(dc, r, true);
    }
    Arrow(dc, first, vertical_ ? 1 : 0, arrow);
    Arrow(dc, last, vertical_ ? 3 : 2, arrow);
    if (thumb > 0) {
        const RECT r = box(button + offset, thumb);
        FillSolid(dc, r, face);
        Bevel(dc, r, true);
    }
}

// The callback holds this object's address, so the timer must stay at one place in memory while
// the clock can call it. The control is looked up at each tick, and a tick without one does
// nothing.
HeadlessTimer::HeadlessTimer(HeadlessContainer& owner, VirtualClock& clock, const std::string& name)
    : owner_(owner), clock_(clock), id_(clock.AddTimer([this] {
          if (IControlNotifications* control = owner_.Control()) control->TimerTick(*this);
      })),
      name_(name) {}

void HeadlessTimer::SetInterval(std::int32_t milliseconds) {
    // Checked before the interval is stored: 65535 is accepted, 65536 raises the error and leaves
    // the timer as it was.
    if (milliseconds < 0 || milliseconds > 65535) Raise(Err::InvalidPropertyValue);
    interval_ = milliseconds;
    clock_.Configure(id_, interval_, enabled_);
}

// Both setters hand the clock the interval and the enabled state together, so they can be called
// in either order.
void HeadlessTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    clock_.Configure(id_, interval_, enabled_);
}

} // namespace tabrix
