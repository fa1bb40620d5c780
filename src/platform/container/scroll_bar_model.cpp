/*
 * Keeps a scroll bar's value between its two ends, whichever is larger. Assigning a value outside
 * the range raises an error, while changing the range or moving by steps clamps it.
 */
#include "platform/container/scroll_bar_model.h"

#include "tabrix/automation/error.h"

#include <algorithm>

namespace tabrix {

bool ScrollBarModel::SetValue(short value) {
    if (value < Lowest() || value > Highest()) Raise(Err::InvalidPropertyValue);
    const bool changed = value != value_;
    value_ = value;
    return changed;
}

bool ScrollBarModel::Clamp() {
    const short clamped = static_cast<short>(std::clamp<int>(value_, Lowest(), Highest()));
    const bool changed = clamped != value_;
    value_ = clamped;
    return changed;
}

bool ScrollBarModel::SetMin(short value) {
    min_ = value;
    return Clamp();
}

bool ScrollBarModel::SetMax(short value) {
    max_ = value;
    // With Min 0 and Value 50, a new Max of 10 pulls the value to 10 and returns true.
    return Clamp();
}

void ScrollBarModel::SetSmallChange(short value) {
    if (value < 1) Raise(Err::InvalidPropertyValue);
    small_ = value;
}

void ScrollBarModel::SetLargeChange(short value) {
    if (value < 1) Raise(Err::InvalidPropertyValue);
    large_ = value;
}

bool ScrollBarModel::Step(int direction, int amount) {
    // Towards Max is upwards in value unless the bar counts downwards (Min above Max).
    const int sign = (direction >= 0) == (min_ <= max_) ? 1 : -1;
    // With Min 10 and Max 0, direction +1 gives sign -1, so 5 moves by 2 to 3. The int sum may
    // pass the range of short until MoveTo clamps it.
    return MoveTo(value_ + sign * amount);
}

bool ScrollBarModel::MoveTo(int position) {
    const short target = static_cast<short>(std::clamp(position, Lowest(), Highest()));
    const bool changed = target != value_;
    value_ = target;
    return changed;
}

} // namespace tabrix
