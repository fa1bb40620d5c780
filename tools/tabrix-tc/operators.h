// The script's operators on variants, with the usual dialect's result types: integers stay
// Integer while they fit and widen to Long, then Double; `/` always gives a Double; `\` and
// Mod work on whole numbers; `+` joins two strings; comparisons give Booleans; And, Or and Not
// are bitwise, and logical on Booleans. Raises AutomationError (6, 11, 13, 94).
#pragma once

#include "syntax.h"
#include "tabrix/automation/variant.h"

namespace tabrix::tc {

Variant ApplyUnary(Op op, const Variant& operand);
Variant ApplyBinary(Op op, const Variant& left, const Variant& right);

} // namespace tabrix::tc
