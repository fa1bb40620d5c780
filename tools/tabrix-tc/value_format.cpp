/*
 * Turns Variant values into the text the test container prints. FormatValue and TypeName both
 * resolve references first and then switch on the variant type, sharing ObjectName for objects.
 * They differ in what they do with a value that has no printed form: FormatValue raises Type
 * mismatch, while TypeName still returns a name. EventText relies on that difference to print
 * every argument of an event.
 */
#include "value_format.h"

#include "tabrix/automation/dispatch.h"
#include "tabrix/automation/error.h"
#include "tabrix/automation/font.h"
#include "tabrix/automation/picture.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace tabrix::tc {

namespace {

// A template so that a Single is shortened at its own precision: 0.1f prints "0.1", where widening
// it to double first would give "0.10000000149011612".
template <class T>
std::string Shortest(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0"; // also -0
    // Fixed notation can be long: the largest double has 309 digits before the point, and the
    // tiniest ones need over 320 characters.
    char buffer[400];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

// The value is in ten-thousandths. 125000 splits into 12 and 5000 and prints "12.5"; -500 gives 0
// and 500, padded to "0500", and prints "-0.05".
std::string CurrencyText(std::int64_t scaled) {
    const bool negative = scaled < 0;
    // Magnitudes through unsigned arithmetic, so that the smallest value does not overflow.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    std::string text = std::to_string(magnitude / 10000);
    std::uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04u", static_cast<unsigned>(fraction));
        std::string decimals = digits;
        // Needs no check for an empty string, because a fraction other than 0 has at least one
        // digit that is not '0'.
        while (decimals.back() == '0')
            decimals.pop_back();
        text += "." + decimals;
    }
    return negative ? "-" + text : text;
}

// The name of a standard object by the interfaces it answers.
std::string ObjectName(const Variant& value) {
    ComPtr<IUnknown> object = value.AsUnknown();
    if (!object) return "Nothing";
    // The order matters for an object that answers both interfaces: it is named Font.
    if (object.As<IFont>(IID_IFont)) return "Font";
    if (object.As<IPicture>(IID_IPicture)) return "Picture";
    return "Object";
}

} // namespace

std::string FormatDateTime(DATE date) {
    using namespace std::chrono;
    // The whole part counts days from 1899-12-30; the fraction is the time of day, also for
    // dates before that day (-1.25 is 1899-12-29 06:00).
    double whole = std::trunc(date);
    // The sign is dropped because the time of day runs forward for negative dates too: -0.25 and
    // 0.25 both give 21600 seconds, 06:00:00 on 1899-12-30.
    long long seconds = std::llround(std::fabs(date - whole) * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += date < 0 ? -1 : 1;
    }
    const sys_days day = sys_days(year(1899) / December / 30) + days(static_cast<long long>(whole));
    const year_month_day ymd(day);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return text;
}

std::string FormatValue(const Variant& value) {
    const Variant v = value.Deref();
    // Elements are never printed one by one; an array is refused as a whole.
    if (v.IsArray()) throw AutomationError(Err::TypeMismatch);
    switch (v.Vt()) {
    case VT_EMPTY:
        return "";
    case VT_NULL:
        return "Null";
    case VT_I2:
        return std::to_string(v.AsI2());
    case VT_I4:
        return std::to_string(v.AsI4());
    case VT_UI1:
        return std::to_string(v.AsByte());
    case VT_R4:
        return Shortest(v.AsR4());
    case VT_R8:
        return Shortest(v.AsR8());
    case VT_CY:
        return CurrencyText(v.AsCurrency());
    case VT_DATE:
        return FormatDateTime(v.AsDate());
    case VT_BSTR:
        return v.AsString();
    case VT_BOOL:
        return v.AsBool() ? "True" : "False";
    case VT_ERROR:
        return "Error " + std::to_string(v.AsError());
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        std::string name = ObjectName(v);
        // Compares the text from ObjectName, so renaming "Nothing" there would put brackets around
        // it here.
        return name == "Nothing" ? name : "[" + name + "]";
    }
    default:
        throw AutomationError(Err::TypeMismatch);
    }
}

std::string TypeName(const Variant& value) {
    const Variant v = value.Deref();
    if (v.IsArray()) return "Variant()";
    switch (v.Vt()) {
    case VT_EMPTY:
        return "Empty";
    case VT_NULL:
        return "Null";
    case VT_I2:
        return "Integer";
    case VT_I4:
        return "Long";
    case VT_R4:
        return "Single";
    case VT_R8:
        return "Double";
    case VT_CY:
        return "Currency";
    case VT_DATE:
        return "Date";
    case VT_BSTR:
        return "String";
    case VT_BOOL:
        return "Boolean";
    case VT_UI1:
        return "Byte";
    case VT_ERROR:
        return "Error";
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return ObjectName(v);
    default:
        return "Unknown";
    }
}

// The cast to unsigned makes negative values come out in two's complement: -1 gives "FFFFFFFF",
// where the signed value would print as "-1". Zero gives "0".
std::string HexText(std::int32_t value) {
    char buffer[16];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint32_t>(value), 16);
    std::string text(buffer, error == std::errc() ? end : buffer);
    for (char& c : text)
        c = static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
    return text;
}

// Only quotes are changed: say "hi" becomes "say ""hi""". Line breaks stay as they are.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

std::string EventText(const std::string& name, std::span<const Variant> args) {
    std::string line = name + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) line += ", ";
        try {
            // FormatValue raises before anything is appended, so the fallback never follows half a
            // value: 3 and an array print as "Name(3, Variant())".
            line += FormatValue(args[i]);
        } catch (const AutomationError&) {
            line += TypeName(args[i]);
        }
    }
    return line + ")";
}

} // namespace tabrix::tc
