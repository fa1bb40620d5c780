// The automation error number an action raises, or 0 when it raises none.
#pragma once

#include "tabrix/automation/error.h"

namespace tabrix::testing {

template <class F>
int ErrorOf(F&& action) {
    try {
        action();
    } catch (const AutomationError& e) {
        return e.Number();
    }
    return 0;
}

} // namespace tabrix::testing
