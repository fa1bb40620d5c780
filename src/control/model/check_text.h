// A check box cell keeps its state in its text.
#pragma once

#include "tabrix/automation/error.h"
#include "tabrix/automation/variant.h"

#include <string>
#include <string_view>

namespace tabrix {

// "True" in any letter case or a number other than 0 is ticked; "False", 0, an empty text and
// any other text are clear.
inline bool TextChecks(std::string_view text) {
    if (text.empty()) return false;
    try {
        return Variant::String(std::string(text)).ToBool() != VARIANT_FALSE;
    } catch (const AutomationError&) {
        return false;
    }
}

} // namespace tabrix
