// The value logic of a scroll bar, shared by the containers: range, value, small and large
// change, and what the arrows, the track and the thumb do. Callers raise the notifications;
// every operation that moves the value says whether it did.
#pragma once

namespace tabrix {

class ScrollBarModel {
public:
    short Min() const { return min_; }
    short Max() const { return max_; }
    short Value() const { return value_; }
    short SmallChange() const { return small_; }
    short LargeChange() const { return large_; }

    // A value outside the range between Min and Max raises error 380 and changes nothing.
    bool SetValue(short value);
    // The value follows a new range to its nearest end.
    bool SetMin(short value);
    bool SetMax(short value);
    // Error 380 below 1.
    void SetSmallChange(short value);
    void SetLargeChange(short value);

    // The user's actions; direction +1 moves towards Max. The value stops at the ends.
    bool Line(int direction) { return Step(direction, small_); }
    bool Page(int direction) { return Step(direction, large_); }
    // Moves the value to a position on the track (the thumb dragged or dropped there), clamped.
    bool MoveTo(int position);

private:
    bool Step(int direction, int amount);
    int Lowest() const { return min_ < max_ ? min_ : max_; }
    int Highest() const { return min_ < max_ ? max_ : min_; }
    bool Clamp();

    short min_ = 0;     // value at the left or top end
    short max_ = 32767; // value at the right or bottom end
    short value_ = 0;
    short small_ = 1; // an arrow click
    short large_ = 1; // a click on the track
};

} // namespace tabrix
