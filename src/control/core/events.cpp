// The control's events: raised to the sinks connected to its connection point and to the
// container. By-reference arguments point at the raiser's variables, so what a handler writes
// is there when the raise returns.
#include "control/core/tabrix.h"
#include "tabrix/automation/connection_point.h"

namespace tabrix {

void Tabrix::RaiseEvent(DISPID dispid, std::span<Variant> args) {
    if (events_) events_->Raise(dispid, args);
    if (container_) container_->RaiseEvent(dispid, args);
}

#include "tabrix_events.inc"

} // namespace tabrix
