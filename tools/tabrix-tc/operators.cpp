/*
 * Computes the script's unary and binary operators on Variants. ApplyUnary and ApplyBinary first
 * dereference their operands, so that the helpers see the type of the value itself, and then pick
 * a helper by operator. Classify reduces the operand types to a few classes that decide the result
 * type, and FitInteger widens whole results that outgrow it. A Null operand makes arithmetic,
 * whole division and comparison return Null, whereas concatenation takes it as empty text.
 */
#include "operators.h"

#include "script_errors.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace tabrix::tc {

namespace {

// How an operand takes part in arithmetic.
enum class NumClass { Short, Long, Single, Double, Text, Null };

// Empty, Byte and Boolean count as Short, so arithmetic on them gives an Integer where the result
// fits.
NumClass Classify(const Variant& v) {
    switch (v.Vt()) {
    case VT_EMPTY:
    case VT_I2:
    case VT_UI1:
    case VT_BOOL: return NumClass::Short;
    case VT_I4: return NumClass::Long;
    case VT_R4: return NumClass::Single;
    case VT_BSTR: return NumClass::Text;
    case VT_NULL: return NumClass::Null;
    default: return NumClass::Double; // Double, Currency, Date, objects by their default value
    }
}

// The smallest integer type that holds value: Integer when both operands were at most
// Integer, else Long; Double beyond Long.
Variant FitInteger(std::int64_t value, bool shortOperands) {
    // Two Integers 200 * 200 give 40000, which becomes a Long. A Long operand keeps the result at
    // least Long, even for 2 + 3.
    if (shortOperands && value >= std::numeric_limits<short>::min() && value <= std::numeric_limits<short>::max()) {
        return Variant::I2(static_cast<short>(value));
    }
    if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
        return Variant::I4(static_cast<std::int32_t>(value));
    }
    return Variant::R8(static_cast<double>(value));
}

Variant Arithmetic(Op op, const Variant& a, const Variant& b) {
    const NumClass ca = Classify(a), cb = Classify(b);
    if (ca == NumClass::Null || cb == NumClass::Null) return Variant::Null();
    auto integral = [](NumClass c) { return c == NumClass::Short || c == NumClass::Long; };
    // Division is left out because it works in floating point even for whole operands: 6 / 2 is
    // the Double 3.
    if (op != Op::Div && integral(ca) && integral(cb)) {
        // 64 bits hold any sum, difference or product of two 32-bit values, so the range check in
        // FitInteger sees the exact result.
        const std::int64_t x = a.ToI4(), y = b.ToI4();
        const bool shortOperands = ca == NumClass::Short && cb == NumClass::Short;
        switch (op) {
        case Op::Add: return FitInteger(x + y, shortOperands);
        case Op::Sub: return FitInteger(x - y, shortOperands);
        default: return FitInteger(x * y, shortOperands);
        }
    }
    const double x = a.ToR8(), y = b.ToR8();
    double r = 0;
    switch (op) {
    case Op::Add: r = x + y; break;
    case Op::Sub: r = x - y; break;
    case Op::Mul: r = x * y; break;
    default:
        if (y == 0) throw ScriptError(ScriptErr::DivisionByZero);
        r = x / y;
        break;
    }
    if (!std::isfinite(r)) throw AutomationError(Err::Overflow);
    // The result is a Single only when a Single meets another Single, an Integer or a Long. A
    // Double or text operand, or a division, makes it a Double.
    const bool single = (ca == NumClass::Single || cb == NumClass::Single) && ca != NumClass::Double &&
                        cb != NumClass::Double && ca != NumClass::Text && cb != NumClass::Text && op != Op::Div;
    if (single) return Variant::R4(static_cast<float>(r));
    return Variant::R8(r);
}

// Both operands become 32-bit integers before dividing. The quotient is cut toward zero and the
// remainder takes the sign of the left operand: -7 gives -3 and -1 with 2. In 64 bits -2147483648
// divided by -1 is well defined, and FitInteger returns it as a Double.
Variant WholeDivision(Op op, const Variant& a, const Variant& b) {
    if (a.IsNull() || b.IsNull()) return Variant::Null();
    const std::int64_t x = a.ToI4(), y = b.ToI4();
    if (y == 0) throw ScriptError(ScriptErr::DivisionByZero);
    const bool shortOperands = Classify(a) == NumClass::Short && Classify(b) == NumClass::Short;
    return FitInteger(op == Op::IntDiv ? x / y : x % y, shortOperands);
}

// False only for text that does not read as a number; value is to be used only after true.
bool IsNumeric(const Variant& v, double& value) {
    if (v.Vt() == VT_BSTR) return TextToDouble(v.AsString(), value);
    value = v.ToR8();
    return true;
}

Variant Compare(Op op, const Variant& a, const Variant& b) {
    if (a.IsNull() || b.IsNull()) return Variant::Null();
    int order = 0;
    double x = 0, y = 0;
    // Two strings compare as text even when both look like numbers, so "10" is less than "9",
    // while 10 against "9" compares as numbers and is greater. If one side is text that is no
    // number, both are compared as text.
    const bool text = a.Vt() == VT_BSTR && b.Vt() == VT_BSTR;
    if (!text && IsNumeric(a, x) && IsNumeric(b, y)) {
        order = x < y ? -1 : (x > y ? 1 : 0);
    } else {
        const std::string s = a.ToString(), t = b.ToString();
        // Compares byte by byte, so case counts: "Z" sorts before "a".
        order = s < t ? -1 : (s > t ? 1 : 0);
    }
    bool result = false;
    switch (op) {
    case Op::Eq: result = order == 0; break;
    case Op::Ne: result = order != 0; break;
    case Op::Lt: result = order < 0; break;
    case Op::Gt: result = order > 0; break;
    case Op::Le: result = order <= 0; break;
    default: result = order >= 0; break;
    }
    return Variant::Bool(result);
}

Variant Logic(Op op, const Variant& a, const Variant& b) {
    // Only two Booleans give a Boolean. Other pairs, a Boolean with a number included, are
    // combined bit by bit: 6 And 3 is 2, 6 Or 3 is 7.
    if (a.Vt() == VT_BOOL && b.Vt() == VT_BOOL) {
        const bool x = a.AsBool() != 0, y = b.AsBool() != 0;
        return Variant::Bool(op == Op::And ? x && y : x || y);
    }
    const std::int32_t x = a.ToI4(), y = b.ToI4();
    const bool shortOperands = Classify(a) == NumClass::Short && Classify(b) == NumClass::Short;
    return FitInteger(op == Op::And ? (x & y) : (x | y), shortOperands);
}

} // namespace

Variant ApplyUnary(Op op, const Variant& operand) {
    const Variant v = operand.Deref();
    if (v.IsNull()) return v;
    if (op == Op::Not) {
        if (v.Vt() == VT_BOOL) return Variant::Bool(v.AsBool() == 0);
        // Flips the bits of a number, so Not 5 is -6.
        return FitInteger(~static_cast<std::int64_t>(v.ToI4()), Classify(v) == NumClass::Short);
    }
    switch (Classify(v)) {
    case NumClass::Short:
    // Widened before negating, because -2147483648 has no positive 32-bit counterpart; it becomes
    // a Double, and the Integer -32768 becomes the Long 32768.
    case NumClass::Long: return FitInteger(-static_cast<std::int64_t>(v.ToI4()), Classify(v) == NumClass::Short);
    case NumClass::Single: return Variant::R4(-v.AsR4());
    default: return Variant::R8(-v.ToR8());
    }
}

Variant ApplyBinary(Op op, const Variant& left, const Variant& right) {
    const Variant a = left.Deref(), b = right.Deref();
    switch (op) {
    case Op::Add:
        // Plus joins only when both sides are strings: "1" + "2" is "12", but "1" + 2 is the
        // Double 3.
        if (a.Vt() == VT_BSTR && b.Vt() == VT_BSTR) return Variant::String(a.AsString() + b.AsString());
        return Arithmetic(op, a, b);
    case Op::Sub:
    case Op::Mul:
    case Op::Div: return Arithmetic(op, a, b);
    case Op::IntDiv:
    case Op::Mod: return WholeDivision(op, a, b);
    case Op::Concat: {
        auto text = [](const Variant& v) { return v.IsNull() ? std::string() : v.ToString(); };
        return Variant::String(text(a) + text(b));
    }
    case Op::And:
    case Op::Or: return Logic(op, a, b);
    // The comparison operators end up here, and Compare in turn treats whatever it does not list
    // as "greater or equal", so a new operator needs a case of its own above.
    default: return Compare(op, a, b);
    }
}

} // namespace tabrix::tc
