// Conversions between variant types, by the automation runtime's rules in the English (United
// States) locale. Every conversion goes through ChangeType; the To* members read its result.
//
// Numbers: integers round halves to even, a value outside the target's range is Overflow (6).
// Text: see ParseNumber and ParseDate. Booleans are -1 and 0 as numbers, "True" and "False"
// as text. Empty is 0, "" and False. Null converts to nothing but Null (94). Objects convert
// through their default property (dispatch id 0).
#include "automation/text_convert.h"
#include "tabrix/automation/dispatch.h"
#include "tabrix/automation/error.h"
#include "tabrix/automation/safearray.h"
#include "tabrix/automation/variant.h"

#include <cfloat>
#include <cmath>
#include <utility>

namespace tabrix {
namespace {

[[noreturn]] void Mismatch() {
    throw AutomationError(Err::TypeMismatch);
}
[[noreturn]] void Overflow() {
    throw AutomationError(Err::Overflow);
}

double ParseText(const std::string& text) {
    double v = 0;
    switch (detail::ParseNumber(text, v)) {
    case detail::ParseStatus::Ok:
        return v;
    case detail::ParseStatus::Overflow:
        Overflow();
    case detail::ParseStatus::NotNumber:
        break;
    }
    Mismatch();
}

// The numeric value of a resolved, non-object source.
double NumberOf(const Variant& v) {
    switch (v.Vt()) {
    case VT_EMPTY:
        return 0.0;
    case VT_I2:
        return v.AsI2();
    case VT_I4:
        return v.AsI4();
    case VT_R4:
        return static_cast<double>(v.AsR4());
    case VT_R8:
        return v.AsR8();
    case VT_CY:
        return static_cast<double>(v.AsCurrency()) / 10000.0;
    case VT_DATE:
        return v.AsDate();
    case VT_BOOL:
        return v.AsBool() ? -1.0 : 0.0;
    case VT_UI1:
        return v.AsByte();
    case VT_BSTR:
        return ParseText(v.AsString());
    default:
        Mismatch();
    }
}

double RoundedInRange(double value, double low, double high) {
    double r = detail::RoundHalfEven(value);
    if (!(r >= low && r <= high)) Overflow(); // NaN fails too
    return r;
}

std::int64_t CurrencyOf(const Variant& v) {
    switch (v.Vt()) {
    case VT_CY:
        return v.AsCurrency();
    case VT_I2:
        return std::int64_t{v.AsI2()} * 10000;
    case VT_I4:
        return std::int64_t{v.AsI4()} * 10000;
    case VT_UI1:
        return std::int64_t{v.AsByte()} * 10000;
    case VT_BOOL:
        return v.AsBool() ? -10000 : 0;
    default:
        break;
    }
    std::int64_t scaled = 0;
    if (detail::DoubleToCurrency(NumberOf(v), scaled) != detail::ParseStatus::Ok) Overflow();
    return scaled;
}

std::string TextOf(const Variant& v) {
    switch (v.Vt()) {
    case VT_EMPTY:
        return {};
    case VT_BSTR:
        return v.AsString();
    case VT_I2:
        return std::to_string(v.AsI2());
    case VT_I4:
        return std::to_string(v.AsI4());
    case VT_UI1:
        return std::to_string(v.AsByte());
    case VT_R4:
        return detail::FormatSingle(v.AsR4());
    case VT_R8:
        return detail::FormatDouble(v.AsR8());
    case VT_CY:
        return detail::FormatCurrency(v.AsCurrency());
    case VT_BOOL:
        return v.AsBool() ? "True" : "False";
    case VT_DATE: {
        if (!detail::DateInRange(v.AsDate())) Overflow();
        return detail::FormatDate(v.AsDate());
    }
    default:
        Mismatch();
    }
}

bool BoolOf(const Variant& v) {
    if (v.Vt() == VT_BOOL) return v.AsBool() != 0;
    if (v.Vt() == VT_BSTR) {
        bool b = false;
        if (detail::ParseBoolWord(v.AsString(), b)) return b;
    }
    return NumberOf(v) != 0.0;
}

DATE DateOf(const Variant& v) {
    if (v.Vt() == VT_BSTR) {
        DATE d = 0;
        if (!detail::ParseDate(v.AsString(), d)) Mismatch();
        return d;
    }
    double d = NumberOf(v);
    if (!detail::DateInRange(d)) Overflow();
    return d;
}

// The value of an object's default property, for conversions of objects to plain types.
Variant DefaultValue(const Variant& object) {
    ComPtr<IDispatch> dispatch =
        object.Vt() == VT_DISPATCH ? object.AsDispatch() : object.AsUnknown().As<IDispatch>(IID_IDispatch);
    if (!dispatch) Mismatch();
    Variant result;
    EXCEPINFO info;
    HRESULT hr = dispatch->Invoke(DISPID_VALUE, DISPATCH_PROPERTYGET, DISPPARAMS{}, &result, &info);
    if (hr == DISP_E_EXCEPTION) throw AutomationError::FromHResult(info.Scode, info.Description);
    // A default value that is an object again is not followed further.
    if (Failed(hr) || result.IsObject()) Mismatch();
    return result;
}

} // namespace

Variant Variant::ChangeType(VARTYPE target) && {
    // A lent text stays lent when moved: only a copy is sure to own its characters.
    if (!IsByRef() && hold_ != Hold::Lent && NeedsNoConversion(vt_, target)) return std::move(*this);
    return std::as_const(*this).ChangeType(target);
}

Variant Variant::ChangeType(VARTYPE target) const& {
    const Variant& v = Target();
    if (v.IsByRef()) {
        Variant value = v.Deref();
        if (NeedsNoConversion(value.vt_, target)) return value;
        return value.ChangeType(target);
    }
    if (NeedsNoConversion(v.vt_, target)) return v;
    if (target == VT_EMPTY) return Variant();
    if (v.vt_ == VT_NULL) {
        if (target == VT_NULL) return v;
        throw AutomationError(Err::InvalidUseOfNull);
    }
    if (v.IsObject()) {
        if (target == VT_DISPATCH) {
            if (v.vt_ == VT_DISPATCH) return v;
            return Dispatch(v.v_.unknown ? v.AsUnknown().As<IDispatch>(IID_IDispatch) : ComPtr<IDispatch>());
        }
        if (target == VT_UNKNOWN) return Unknown(v.AsUnknown());
        if (v.vt_ == VT_UNKNOWN && !v.v_.unknown) Mismatch();
        return DefaultValue(v).ChangeType(target);
    }
    switch (static_cast<unsigned>(target)) {
    case VT_I2:
        return I2(static_cast<short>(RoundedInRange(NumberOf(v), -32768.0, 32767.0)));
    case VT_I4:
        return I4(static_cast<std::int32_t>(RoundedInRange(NumberOf(v), -2147483648.0, 2147483647.0)));
    case VT_UI1:
        return Byte(static_cast<std::uint8_t>(RoundedInRange(NumberOf(v), 0.0, 255.0)));
    case VT_R4: {
        double d = NumberOf(v);
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(FLT_MAX)) Overflow();
        return R4(static_cast<float>(d));
    }
    case VT_R8:
        return R8(NumberOf(v));
    case VT_CY:
        return Currency(CurrencyOf(v));
    case VT_DATE:
        return Date(DateOf(v));
    case VT_BOOL:
        return Bool(BoolOf(v));
    case VT_BSTR:
        return String(TextOf(v));
    case VT_ERROR:
        if (v.vt_ == VT_ERROR) return v;
        Mismatch();
    case VT_DISPATCH:
    case VT_UNKNOWN:
        // Empty is "Nothing"; plain values are no objects.
        if (v.vt_ == VT_EMPTY) return target == VT_DISPATCH ? Dispatch(nullptr) : Unknown(nullptr);
        Mismatch();
    case VT_ARRAY | VT_VARIANT:
        if (v.vt_ == (VT_ARRAY | VT_VARIANT)) return v;
        Mismatch();
    case VT_NULL:
    default:
        Mismatch();
    }
}

Variant Variant::LendSlow(VARTYPE target) const {
    const Variant& v = Target();
    if (target == VT_BSTR || target == VT_VARIANT) {
        const std::string* text = v.vt_ == VT_BSTR                ? &v.Text()
                                  : v.vt_ == (VT_BYREF | VT_BSTR) ? static_cast<const std::string*>(v.v_.ref)
                                                                  : nullptr;
        if (text) return LentText(text);
    }
    return v.ChangeType(target);
}

short Variant::ToI2() const {
    return ChangeType(VT_I2).v_.i2;
}
std::int32_t Variant::ToI4() const {
    return ChangeType(VT_I4).v_.i4;
}
float Variant::ToR4() const {
    return ChangeType(VT_R4).v_.r4;
}
double Variant::ToR8() const {
    return ChangeType(VT_R8).v_.r8;
}
VARIANT_BOOL Variant::ToBool() const {
    return ChangeType(VT_BOOL).v_.boolean;
}
std::string Variant::ToString() const {
    return std::move(ChangeType(VT_BSTR).str_);
}
DATE Variant::ToDate() const {
    return ChangeType(VT_DATE).v_.r8;
}
std::uint8_t Variant::ToUI1() const {
    return ChangeType(VT_UI1).v_.ui1;
}
std::int64_t Variant::ToCurrency() const {
    return ChangeType(VT_CY).v_.cy;
}

OLE_COLOR Variant::ToColor() const {
    // A long, as hosts pass colours most, is its own pattern.
    if (vt_ == VT_I4) return static_cast<OLE_COLOR>(v_.i4);
    // Through a double, as every integer target: Null, objects and text as for the others.
    const double r = RoundedInRange(ChangeType(VT_R8).v_.r8, -2147483648.0, 4294967295.0);
    return static_cast<OLE_COLOR>(static_cast<std::int64_t>(r)); // modulo 2^32
}

} // namespace tabrix
