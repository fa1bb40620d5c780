// How the test container prints values and names their types.
#pragma once

#include "tabrix/automation/variant.h"

#include <span>
#include <string>

namespace tabrix::tc {

// Integers in decimal; Single and Double as the shortest decimal that reads back the same, no
// fraction for whole values; True/False; strings as they are; Empty as nothing; Null; dates
// as "yyyy-mm-dd hh:mm:ss"; objects as their type name in brackets; Nothing. An array is
// Type mismatch (error 13).
std::string FormatValue(const Variant& value);

// "Integer", "Long", "Double", "String", "Variant()", "Font", "Picture", "Nothing", ...
std::string TypeName(const Variant& value);

// Upper-case hexadecimal digits of the 32-bit two's-complement value, no leading zeros.
std::string HexText(std::int32_t value);

// A date as "yyyy-mm-dd hh:mm:ss".
std::string FormatDateTime(DATE date);

// "Name(arg, arg)": each argument as FormatValue prints it, or its type name where it has no
// printed form.
std::string EventText(const std::string& name, std::span<const Variant> args);

// `"text"` with inner quotes doubled, as the directives print texts.
std::string Quoted(const std::string& text);

} // namespace tabrix::tc
