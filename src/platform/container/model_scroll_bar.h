// A scroll bar over a container's child window class Base whose values the shared model decides
// (ranges that count downwards, values out of range refused): whatever shows the bar follows.
// A container supplies Changed, which shows the bar and tells the control of a moved value.
#pragma once

#include "platform/container/scroll_bar_model.h"

namespace tabrix {

template <class Base>
class ModelScrollBar : public Base {
public:
    short Min() const override { return model_.Min(); }
    short Max() const override { return model_.Max(); }
    short Value() const override { return model_.Value(); }
    short SmallChange() const override { return model_.SmallChange(); }
    short LargeChange() const override { return model_.LargeChange(); }
    void SetMin(short value) override { Changed(model_.SetMin(value)); }
    void SetMax(short value) override { Changed(model_.SetMax(value)); }
    void SetValue(short value) override { Changed(model_.SetValue(value)); }
    void SetSmallChange(short value) override {
        model_.SetSmallChange(value);
        Changed(false);
    }
    void SetLargeChange(short value) override {
        model_.SetLargeChange(value);
        Changed(false);
    }

protected:
    using Base::Base;

    // The model changed; valueMoved when its value did, which the control is told of.
    virtual void Changed(bool valueMoved) = 0;

    ScrollBarModel model_;
};

} // namespace tabrix
