// Text forms of numbers and dates as the automation runtime reads and writes them in the
// English (United States) locale. Private to the automation runtime.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tabrix/automation/types.h"

namespace tabrix::detail {

enum class ParseStatus { Ok, NotNumber, Overflow };

// Spaces around, a sign, "," thousands separators in the integer part, "." decimals, an
// exponent (e, E, d or D), or "&H" hexadecimal and "&O" octal. Hexadecimal and octal text
// reads as a 16-bit two's-complement value when it fits in 16 bits ("&HFFFF" is -1), else as
// a 32-bit one; wider is Overflow.
ParseStatus ParseNumber(std::string_view text, double& value);

// "True" / "False" in any case, spaces around allowed.
bool ParseBoolWord(std::string_view text, bool& value);

// 15 significant digits, exponent form "1E+20" / "1E-05" outside 1E-4 .. 1E15.
std::string FormatDouble(double value);
// The same with 7 significant digits.
std::string FormatSingle(float value);
// A currency value (times 10000) with up to four decimals, no trailing zeros.
std::string FormatCurrency(std::int64_t scaled);

// A double as currency (times 10000): the decimal value it prints as with 15 significant
// digits, rounded to four decimals with halves to even, so that 0.00015 gives 2 although the
// double lies a little below 0.00015.
ParseStatus DoubleToCurrency(double value, std::int64_t& scaled);

// Halves to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
double RoundHalfEven(double value);

// The date range of the runtime: 1 January 100 to 31 December 9999, times included.
inline constexpr double MinDate = -657434.0;
inline constexpr double MaxDate = 2958465.999988426; // 9999-12-31 23:59:59
bool DateInRange(double value);

// Date text: see TextToDate.
bool ParseDate(std::string_view text, DATE& value);
// "12/22/2026", "12/22/2026 2:30:05 PM", a time alone (date part 0) as "2:30:05 PM".
std::string FormatDate(DATE value);

} // namespace tabrix::detail
