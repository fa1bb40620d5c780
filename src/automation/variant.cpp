// Variant storage: construction, copies, references and the plain accessors. The conversions
// are in variant_convert.cpp.
#include "tabrix/automation/variant.h"

#include <utility>

#include "tabrix/automation/dispatch.h"
#include "tabrix/automation/error.h"
#include "tabrix/automation/safearray.h"

namespace tabrix {

// Flags become prefixes and the remaining base type a name, so VT_BYREF | VT_ARRAY | VT_VARIANT
// gives "VT_BYREF|VT_ARRAY|VT_VARIANT". A base type without a case here is printed as its decimal
// number, with the prefixes kept.
std::string VarTypeName(VARTYPE vt) {
    std::string name;
    if (vt & VT_BYREF) name += "VT_BYREF|";
    if (vt & VT_ARRAY) name += "VT_ARRAY|";
    switch (vt & ~(VT_BYREF | VT_ARRAY)) {
    case VT_EMPTY: return name + "VT_EMPTY";
    case VT_NULL: return name + "VT_NULL";
    case VT_I2: return name + "VT_I2";
    case VT_I4: return name + "VT_I4";
    case VT_R4: return name + "VT_R4";
    case VT_R8: return name + "VT_R8";
    case VT_CY: return name + "VT_CY";
    case VT_DATE: return name + "VT_DATE";
    case VT_BSTR: return name + "VT_BSTR";
    case VT_DISPATCH: return name + "VT_DISPATCH";
    case VT_ERROR: return name + "VT_ERROR";
    case VT_BOOL: return name + "VT_BOOL";
    case VT_VARIANT: return name + "VT_VARIANT";
    case VT_UNKNOWN: return name + "VT_UNKNOWN";
    case VT_UI1: return name + "VT_UI1";
    default: return name + std::to_string(vt & ~(VT_BYREF | VT_ARRAY));
    }
}

Variant::Variant() = default;

Variant::Variant(const Variant& other) { CopyFrom(other); }

// The body finishes what the initialisers begin: a moved-from std::string has an unspecified
// value, and copying v_ leaves the old bits behind. Clearing both makes the source a plain Empty
// that can be used again.
Variant::Variant(Variant&& other) noexcept
    : vt_(std::exchange(other.vt_, VT_EMPTY)), v_(other.v_), str_(std::move(other.str_)),
      dispatch_(std::move(other.dispatch_)), unknown_(std::move(other.unknown_)), array_(std::move(other.array_)) {
    other.v_.cy = 0;
    other.str_.clear();
}

Variant& Variant::operator=(const Variant& other) {
    if (this != &other) {
        // The copy is complete before anything held here is let go. If copying a string or an
        // array throws, this variant keeps its value, and other may even be an element of this
        // variant's own array.
        Variant copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept {
    if (this != &other) {
        vt_ = std::exchange(other.vt_, VT_EMPTY);
        v_ = other.v_;
        other.v_.cy = 0;
        str_ = std::move(other.str_);
        other.str_.clear();
        dispatch_ = std::move(other.dispatch_);
        unknown_ = std::move(other.unknown_);
        array_ = std::move(other.array_);
    }
    return *this;
}

Variant::~Variant() = default;

// Expects a variant that holds no array: array_ is assigned only when other has one, so an older
// array would stay behind. The copy constructor meets this with a fresh object. An array is copied
// in full, but a reference copies only its address, so both variants then name the same target.
void Variant::CopyFrom(const Variant& other) {
    vt_ = other.vt_;
    v_ = other.v_;
    str_ = other.str_;
    dispatch_ = other.dispatch_;
    unknown_ = other.unknown_;
    if (other.array_) array_ = std::make_unique<SafeArray>(*other.array_);
}

Variant Variant::I2(short v) {
    Variant r;
    r.vt_ = VT_I2;
    r.v_.i2 = v;
    return r;
}
Variant Variant::I4(std::int32_t v) {
    Variant r;
    r.vt_ = VT_I4;
    r.v_.i4 = v;
    return r;
}
Variant Variant::R4(float v) {
    Variant r;
    r.vt_ = VT_R4;
    r.v_.r4 = v;
    return r;
}
Variant Variant::R8(double v) {
    Variant r;
    r.vt_ = VT_R8;
    r.v_.r8 = v;
    return r;
}
Variant Variant::Bool(bool v) { return BoolValue(ToVariantBool(v)); }
// Any non-zero input is stored as VARIANT_TRUE, so 1 becomes -1. That lets operator== compare the
// raw field of two booleans made here.
Variant Variant::BoolValue(VARIANT_BOOL v) {
    Variant r;
    r.vt_ = VT_BOOL;
    r.v_.boolean = v ? VARIANT_TRUE : VARIANT_FALSE;
    return r;
}
Variant Variant::String(std::string v) {
    Variant r;
    r.vt_ = VT_BSTR;
    r.str_ = std::move(v);
    return r;
}
// A date shares the r8 field with VT_R8, and only vt_ tells them apart. AsR8 therefore refuses a
// date and AsDate refuses a plain double.
Variant Variant::Date(DATE v) {
    Variant r;
    r.vt_ = VT_DATE;
    r.v_.r8 = v;
    return r;
}
// The argument is already multiplied by 10000: 12.5 is passed as 125000.
Variant Variant::Currency(std::int64_t scaled) {
    Variant r;
    r.vt_ = VT_CY;
    r.v_.cy = scaled;
    return r;
}
Variant Variant::Currency(CY v) { return Currency(v.int64); }
Variant Variant::Byte(std::uint8_t v) {
    Variant r;
    r.vt_ = VT_UI1;
    r.v_.ui1 = v;
    return r;
}
Variant Variant::Error(HRESULT scode) {
    Variant r;
    r.vt_ = VT_ERROR;
    r.v_.scode = scode;
    return r;
}
// An omitted optional argument is an error value with this one code, which is exactly what
// IsMissing tests for.
Variant Variant::Missing() { return Error(DISP_E_PARAMNOTFOUND); }
Variant Variant::Null() {
    Variant r;
    r.vt_ = VT_NULL;
    return r;
}
// A null object still gives a variant of type VT_DISPATCH, not Empty. ChangeType relies on this to
// turn Empty into "Nothing".
Variant Variant::Dispatch(IDispatch* object) {
    Variant r;
    r.vt_ = VT_DISPATCH;
    r.dispatch_ = ComPtr<IDispatch>(object);
    return r;
}
Variant Variant::Dispatch(const ComPtr<IDispatch>& object) { return Dispatch(object.Get()); }
Variant Variant::Unknown(IUnknown* object) {
    Variant r;
    r.vt_ = VT_UNKNOWN;
    r.unknown_ = ComPtr<IUnknown>(object);
    return r;
}
Variant Variant::Unknown(const ComPtr<IUnknown>& object) { return Unknown(object.Get()); }
// Taken by value, so the caller chooses between a copy and a move; from there the array is only
// moved into storage this variant owns.
Variant Variant::Array(SafeArray array) {
    Variant r;
    r.vt_ = VT_ARRAY | VT_VARIANT;
    r.array_ = std::make_unique<SafeArray>(std::move(array));
    return r;
}

// Keeps only the address and the type. The target must outlive this variant and every copy of it,
// and vt must match the target's C++ type, because Deref, StoreThrough and the accessors cast the
// pointer back by vt alone.
Variant Variant::RefTo(VARTYPE vt, void* target) {
    // A null target would make every later read a null dereference: refuse it at once.
    if (!target) throw AutomationError(Err::InvalidProcedureCall);
    Variant r;
    r.vt_ = VT_BYREF | vt;
    r.v_.ref = target;
    return r;
}

Variant Variant::ByRef(Variant* target) { return RefTo(VT_VARIANT, target); }
Variant Variant::ByRef(short* target) { return RefTo(VT_I2, target); }
Variant Variant::ByRef(std::int32_t* target) { return RefTo(VT_I4, target); }
Variant Variant::ByRef(float* target) { return RefTo(VT_R4, target); }
Variant Variant::ByRef(double* target) { return RefTo(VT_R8, target); }
Variant Variant::ByRef(std::string* target) { return RefTo(VT_BSTR, target); }
Variant Variant::ByRef(std::uint8_t* target) { return RefTo(VT_UI1, target); }
Variant Variant::ByRef(SafeArray* target) { return RefTo(VT_ARRAY | VT_VARIANT, target); }
Variant Variant::ByRef(ComPtr<IDispatch>* target) { return RefTo(VT_DISPATCH, target); }
// Named apart from ByRef because VARIANT_BOOL is a short and DATE a double: an overload could not
// tell them from VT_I2 and VT_R8.
Variant Variant::ByRefBool(VARIANT_BOOL* target) { return RefTo(VT_BOOL, target); }
Variant Variant::ByRefDate(DATE* target) { return RefTo(VT_DATE, target); }
Variant Variant::ByRefCurrency(CY* target) { return RefTo(VT_CY, target); }

const Variant& Variant::Target() const {
    // A reference to a Variant may name another reference; a chain that does not end (a
    // variant made to refer to itself) is refused rather than followed for ever.
    const Variant* t = this;
    // Only a plain reference to a Variant is followed. A reference to a short, a string or an
    // array ends the loop, so callers must still expect a by-reference result.
    for (int depth = 0; t->vt_ == (VT_BYREF | VT_VARIANT); ++depth) {
        // Sixteen links are followed; a chain that needs a seventeenth throws.
        if (depth == 16) throw AutomationError(Err::InvalidProcedureCall);
        t = static_cast<const Variant*>(t->v_.ref);
    }
    return *t;
}

// The type without the reference flag: a short and a reference to a short both give VT_I2. An
// array keeps its VT_ARRAY flag.
VARTYPE Variant::Kind() const {
    const Variant& t = Target();
    return BaseType(t.vt_);
}

// Looked at in place: members with optional parameters ask on every call, and a copy of a
// referenced string or array would cost more than the call.
bool Variant::IsMissing() const {
    const Variant& t = Target();
    return t.vt_ == VT_ERROR && t.v_.scode == DISP_E_PARAMNOTFOUND;
}

// Judged by type alone, so a null object counts as an object too.
bool Variant::IsObject() const {
    VARTYPE k = Kind();
    return k == VT_DISPATCH || k == VT_UNKNOWN;
}

// The result holds its own value and no longer depends on the target, at the price of copying a
// referenced string or array in full. The accessors below avoid that copy.
Variant Variant::Deref() const {
    const Variant& t = Target();
    if (!t.IsByRef()) return t;
    void* p = t.v_.ref;
    switch (static_cast<unsigned>(BaseType(t.vt_))) {
    case VT_I2: return I2(*static_cast<short*>(p));
    case VT_I4: return I4(*static_cast<std::int32_t*>(p));
    case VT_R4: return R4(*static_cast<float*>(p));
    case VT_R8: return R8(*static_cast<double*>(p));
    case VT_BSTR: return String(*static_cast<std::string*>(p));
    case VT_UI1: return Byte(*static_cast<std::uint8_t*>(p));
    case VT_ARRAY | VT_VARIANT: return Array(*static_cast<SafeArray*>(p));
    case VT_DISPATCH: return Dispatch(*static_cast<ComPtr<IDispatch>*>(p));
    case VT_BOOL: return BoolValue(*static_cast<VARIANT_BOOL*>(p));
    case VT_DATE: return Date(*static_cast<DATE*>(p));
    case VT_CY: return Currency(*static_cast<CY*>(p));
    default: throw AutomationError(Err::TypeMismatch);
    }
}

// Const because the write goes to the target and leaves this variant as it is.
void Variant::StoreThrough(const Variant& value) const {
    if (!IsByRef()) throw AutomationError(Err::TypeMismatch);
    void* p = v_.ref;
    VARTYPE base = BaseType(vt_);
    // A Variant target takes the value with whatever type it has, unconverted. Deref comes first
    // so that the target does not end up referring to the caller's storage. A target that is
    // itself a reference is replaced, not followed.
    if (base == VT_VARIANT) {
        *static_cast<Variant*>(p) = value.Deref();
        return;
    }
    // The conversion finishes before the target is touched, so a failure leaves it unchanged.
    // Through a reference to a short, 2.5 is stored as 2, while 70000 throws Overflow and the
    // short keeps its old value.
    Variant converted = value.ChangeType(base);
    switch (static_cast<unsigned>(base)) {
    case VT_I2: *static_cast<short*>(p) = converted.v_.i2; break;
    case VT_I4: *static_cast<std::int32_t*>(p) = converted.v_.i4; break;
    case VT_R4: *static_cast<float*>(p) = converted.v_.r4; break;
    case VT_R8: *static_cast<double*>(p) = converted.v_.r8; break;
    case VT_BSTR: *static_cast<std::string*>(p) = std::move(converted.str_); break;
    case VT_UI1: *static_cast<std::uint8_t*>(p) = converted.v_.ui1; break;
    // converted is a local with an array of its own, so its contents can be moved out without
    // affecting value.
    case VT_ARRAY | VT_VARIANT: *static_cast<SafeArray*>(p) = std::move(*converted.array_); break;
    case VT_DISPATCH: *static_cast<ComPtr<IDispatch>*>(p) = converted.dispatch_; break;
    case VT_BOOL: *static_cast<VARIANT_BOOL*>(p) = converted.v_.boolean; break;
    case VT_DATE: *static_cast<DATE*>(p) = converted.v_.r8; break;
    case VT_CY: static_cast<CY*>(p)->int64 = converted.v_.cy; break;
    default: throw AutomationError(Err::TypeMismatch);
    }
}

namespace {
// Being noreturn, it lets the accessors end in a call to it without a return statement.
[[noreturn]] void Mismatch() { throw AutomationError(Err::TypeMismatch); }
} // namespace

// The accessors read the referenced value in place when they can, so that a by-reference
// string is not copied just to be looked at.
#define TABRIX_ACCESSOR(Ret, Name, Type, Field, CType)                                                             \
    Ret Variant::Name() const {                                                                                    \
        const Variant& t = Target();                                                                               \
        if (t.vt_ == (Type)) return t.Field;                                                                       \
        if (t.vt_ == (VT_BYREF | (Type))) return *static_cast<const CType*>(t.v_.ref);                             \
        Mismatch();                                                                                                \
    }

// The accessors never convert: AsI4 on a VT_I2 value is a type mismatch, where ToI4 would succeed.
// AsString returns a reference into this variant or its target, valid only while that string
// exists.
TABRIX_ACCESSOR(short, AsI2, VT_I2, v_.i2, short)
TABRIX_ACCESSOR(std::int32_t, AsI4, VT_I4, v_.i4, std::int32_t)
TABRIX_ACCESSOR(float, AsR4, VT_R4, v_.r4, float)
TABRIX_ACCESSOR(double, AsR8, VT_R8, v_.r8, double)
TABRIX_ACCESSOR(VARIANT_BOOL, AsBool, VT_BOOL, v_.boolean, VARIANT_BOOL)
TABRIX_ACCESSOR(const std::string&, AsString, VT_BSTR, str_, std::string)
TABRIX_ACCESSOR(DATE, AsDate, VT_DATE, v_.r8, DATE)
TABRIX_ACCESSOR(std::uint8_t, AsByte, VT_UI1, v_.ui1, std::uint8_t)

#undef TABRIX_ACCESSOR

std::int64_t Variant::AsCurrency() const {
    // Written out because a referenced currency is a CY, whose scaled value has to be read from
    // its int64 member.
    const Variant& t = Target();
    if (t.vt_ == VT_CY) return t.v_.cy;
    if (t.vt_ == (VT_BYREF | VT_CY)) return static_cast<const CY*>(t.v_.ref)->int64;
    Mismatch();
}

HRESULT Variant::AsError() const {
    const Variant& t = Target();
    if (t.vt_ == VT_ERROR) return t.v_.scode;
    Mismatch();
}

ComPtr<IDispatch> Variant::AsDispatch() const {
    const Variant& t = Target();
    if (t.vt_ == VT_DISPATCH) return t.dispatch_;
    if (t.vt_ == (VT_BYREF | VT_DISPATCH)) return *static_cast<const ComPtr<IDispatch>*>(t.v_.ref);
    Mismatch();
}

ComPtr<IUnknown> Variant::AsUnknown() const {
    const Variant& t = Target();
    if (t.vt_ == VT_UNKNOWN) return t.unknown_;
    // Every IDispatch is also an IUnknown, so this direction needs no query. The reverse does, so
    // AsDispatch refuses VT_UNKNOWN and ChangeType asks the object for the interface.
    if (t.vt_ == VT_DISPATCH || t.vt_ == (VT_BYREF | VT_DISPATCH)) return ComPtr<IUnknown>(AsDispatch());
    Mismatch();
}

const SafeArray& Variant::AsArray() const {
    const Variant& t = Target();
    if (t.vt_ == (VT_ARRAY | VT_VARIANT)) return *t.array_;
    if (t.vt_ == (VT_BYREF | VT_ARRAY | VT_VARIANT)) return *static_cast<const SafeArray*>(t.v_.ref);
    Mismatch();
}

// std::as_const picks the const overload; without it this would call itself for ever. The cast is
// sound because this variant is not const here and ByRef accepts only non-const arrays. Writing to
// the result of a reference changes the caller's array.
SafeArray& Variant::AsArray() { return const_cast<SafeArray&>(std::as_const(*this).AsArray()); }

// Compares type and content without conversion: I2(1) differs from I4(1), and a date from a double
// of the same value. References are equal when they have the same type and name the same address,
// whatever is stored there.
bool operator==(const Variant& a, const Variant& b) {
    if (a.vt_ != b.vt_) return false;
    if (a.IsByRef()) return a.v_.ref == b.v_.ref;
    switch (static_cast<unsigned>(a.vt_)) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_I2: return a.v_.i2 == b.v_.i2;
    case VT_I4: return a.v_.i4 == b.v_.i4;
    // Floating-point rules apply here and to doubles and dates, so a NaN is unequal even to its
    // own copy.
    case VT_R4: return a.v_.r4 == b.v_.r4;
    case VT_R8:
    case VT_DATE: return a.v_.r8 == b.v_.r8;
    case VT_CY: return a.v_.cy == b.v_.cy;
    case VT_BSTR: return a.str_ == b.str_;
    case VT_DISPATCH: return a.dispatch_ == b.dispatch_;
    case VT_UNKNOWN: return a.unknown_ == b.unknown_;
    case VT_ERROR: return a.v_.scode == b.v_.scode;
    case VT_BOOL: return a.v_.boolean == b.v_.boolean;
    case VT_UI1: return a.v_.ui1 == b.v_.ui1;
    case VT_ARRAY | VT_VARIANT: return *a.array_ == *b.array_;
    default: return false;
    }
}

} // namespace tabrix
