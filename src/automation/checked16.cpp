/*
 * Rounds a double first and range-checks the rounded value afterwards, so 32767.4 still fits a
 * short.
 */
#include "tabrix/automation/checked16.h"

#include <cmath>

#include "automation/text_convert.h"

namespace tabrix {

short Narrow16(double value) {
    double rounded = detail::RoundHalfEven(value);
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) Raise(Err::Overflow); // NaN fails too
    return static_cast<short>(rounded);
}

} // namespace tabrix
