// Setting a scroll bar's value or page size from the view.
#pragma once

#include "tabrix/automation/error.h"

namespace tabrix {

// The scroll bars refuse a page size below 1 and a value outside a stale range; the caller goes
// on with the bar as it was.
template <class F>
void IgnoringBarErrors(F&& assign) {
    try {
        assign();
    } catch (const AutomationError&) {
    }
}

} // namespace tabrix
