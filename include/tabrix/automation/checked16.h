// 16-bit signed arithmetic that raises Overflow (error 6) instead of wrapping, for index and
// pixel sums of the grid's 16-bit data model.
#pragma once

#include <cstdint>

#include "tabrix/automation/error.h"

namespace tabrix {

// The value if it fits in 16 bits; Overflow otherwise.
constexpr short Narrow16(std::int32_t value) {
    if (value < -32768 || value > 32767) Raise(Err::Overflow);
    return static_cast<short>(value);
}
inline short Narrow16(std::int64_t value) {
    if (value < -32768 || value > 32767) Raise(Err::Overflow);
    return static_cast<short>(value);
}

// Rounded to the nearest integer, halves to the even one (2.5 -> 2, -3.5 -> -4), then
// narrowed; NaN and infinities are Overflow.
short Narrow16(double value);

constexpr short Add16(short a, short b) { return Narrow16(std::int32_t{a} + std::int32_t{b}); }
constexpr short Sub16(short a, short b) { return Narrow16(std::int32_t{a} - std::int32_t{b}); }
constexpr short Mul16(short a, short b) { return Narrow16(std::int32_t{a} * std::int32_t{b}); }
// Negation: -(-32768) does not fit.
constexpr short Neg16(short a) { return Narrow16(-std::int32_t{a}); }

} // namespace tabrix
