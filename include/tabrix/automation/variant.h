// The automation variant: a tagged value with the component model's VARTYPE codes, by-reference
// forms that point at storage the caller owns, and the runtime's conversions between types
// (English, United States rules, whatever the process locale).
#pragma once

#include "tabrix/automation/types.h"
#include "tabrix/automation/unknown.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>

namespace tabrix {

class IDispatch;
class SafeArray;

enum VARTYPE : std::uint16_t {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_UI1 = 17,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
};

constexpr VARTYPE operator|(VARTYPE a, VARTYPE b) {
    return static_cast<VARTYPE>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
// The type without the VT_BYREF flag.
constexpr VARTYPE BaseType(VARTYPE vt) {
    return static_cast<VARTYPE>(vt & ~VT_BYREF);
}

// Text name of a VARTYPE ("VT_I2", "VT_BYREF|VT_VARIANT"), for messages and test output.
std::string VarTypeName(VARTYPE vt);

class Variant {
public:
    Variant() noexcept : v_{.cy = 0} {} // Empty
    Variant(const Variant& other) : vt_(other.vt_), hold_(other.hold_), v_(other.v_) {
        if (hold_ != Hold::Plain) CopyHeld(other);
    }
    Variant(Variant&& other) noexcept : v_{.cy = 0} { TakeFrom(other); }
    Variant& operator=(const Variant& other) {
        if (hold_ == Hold::Plain && other.hold_ == Hold::Plain) {
            vt_ = other.vt_;
            v_ = other.v_;
        } else if (this != &other) {
            Variant copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Variant& operator=(Variant&& other) noexcept {
        if (this == &other) return *this;
        if (hold_ != Hold::Owned) {
            TakeFrom(other); // nothing to release
        } else if (vt_ == VT_BSTR && other.vt_ == VT_BSTR && other.hold_ == Hold::Owned) {
            str_ = std::move(other.str_); // a text runs no code when it goes
            other.str_.~basic_string();
            other.vt_ = VT_EMPTY;
            other.hold_ = Hold::Plain;
            other.v_.cy = 0;
        } else {
            // The old value goes last: releasing an object may run code that reads this variant.
            Variant old(std::move(*this));
            TakeFrom(other);
        }
        return *this;
    }
    ~Variant() {
        if (hold_ != Hold::Owned) return;
        if (vt_ == VT_BSTR)
            str_.~basic_string();
        else
            ReleaseHeld();
    }

    // Values.
    static Variant I2(short v) { return Scalar(VT_I2, {.i2 = v}); }
    static Variant I4(std::int32_t v) { return Scalar(VT_I4, {.i4 = v}); }
    static Variant R4(float v) { return Scalar(VT_R4, {.r4 = v}); }
    static Variant R8(double v) { return Scalar(VT_R8, {.r8 = v}); }
    static Variant Bool(bool v) { return Scalar(VT_BOOL, {.boolean = ToVariantBool(v)}); }
    static Variant BoolValue(VARIANT_BOOL v) { return Bool(v != 0); } // any non-zero is true
    static Variant String(std::string v) {
        Variant r;
        ::new (&r.str_) std::string(std::move(v));
        r.vt_ = VT_BSTR;
        r.hold_ = Hold::Owned;
        return r;
    }
    static Variant Date(DATE v) { return Scalar(VT_DATE, {.r8 = v}); }
    static Variant Currency(std::int64_t scaled) {
        return Scalar(VT_CY, {.cy = scaled});
    } // the value times 10000
    static Variant Currency(CY v) { return Currency(v.int64); }
    static Variant Byte(std::uint8_t v) { return Scalar(VT_UI1, {.ui1 = v}); }
    static Variant Error(HRESULT scode) { return Scalar(VT_ERROR, {.scode = scode}); }
    // The marker of an omitted optional argument: VT_ERROR with DISP_E_PARAMNOTFOUND.
    static Variant Missing() { return Error(DISP_E_PARAMNOTFOUND); }
    static Variant Null() { return Scalar(VT_NULL, {.cy = 0}); }
    // Objects: the variant holds its own counted reference; a null pointer is "Nothing".
    static Variant Dispatch(IDispatch* object);
    static Variant Dispatch(const ComPtr<IDispatch>& object);
    static Variant Unknown(IUnknown* object);
    static Variant Unknown(const ComPtr<IUnknown>& object);
    // VT_ARRAY | VT_VARIANT holding its own copy of the array.
    static Variant Array(SafeArray array);

    // By reference: VT_BYREF | type, pointing at storage the caller owns and keeps alive.
    static Variant ByRef(Variant* target);
    static Variant ByRef(short* target);
    static Variant ByRef(std::int32_t* target);
    static Variant ByRef(float* target);
    static Variant ByRef(double* target); // VT_R8
    static Variant ByRef(std::string* target);
    static Variant ByRef(std::uint8_t* target);
    static Variant ByRef(SafeArray* target);
    static Variant ByRef(ComPtr<IDispatch>* target);
    static Variant ByRefBool(VARIANT_BOOL* target);
    static Variant ByRefDate(DATE* target);
    static Variant ByRefCurrency(CY* target);

    VARTYPE Vt() const { return vt_; }
    bool IsByRef() const { return (vt_ & VT_BYREF) != 0; }
    // These look through a by-reference variant at the value it points to.
    bool IsEmpty() const { return Kind() == VT_EMPTY; }
    bool IsNull() const { return Kind() == VT_NULL; }
    bool IsMissing() const {
        // Only a reference to a Variant can lead to an error value: no typed reference holds one.
        const Variant& t = vt_ == (VT_BYREF | VT_VARIANT) ? Target() : *this;
        return t.vt_ == VT_ERROR && t.v_.scode == DISP_E_PARAMNOTFOUND;
    }
    bool IsObject() const;
    bool IsArray() const { return (Kind() & VT_ARRAY) != 0; }

    // The value without any reference: a copy of what a by-reference variant points at, or
    // a copy of this one.
    Variant Deref() const;
    // Writes value through a by-reference variant into the caller's storage, converted to the
    // storage's type (a by-reference Variant takes the value as it is). Raises Type mismatch
    // when this variant is not by reference, and the conversion's error when it fails.
    void StoreThrough(const Variant& value) const;

    // Plain accessors: the stored value of exactly that type (looking through a reference);
    // Type mismatch otherwise.
    short AsI2() const { return vt_ == VT_I2 ? v_.i2 : *static_cast<const short*>(Through(VT_I2)); }
    std::int32_t AsI4() const {
        return vt_ == VT_I4 ? v_.i4 : *static_cast<const std::int32_t*>(Through(VT_I4));
    }
    float AsR4() const { return vt_ == VT_R4 ? v_.r4 : *static_cast<const float*>(Through(VT_R4)); }
    double AsR8() const { return vt_ == VT_R8 ? v_.r8 : *static_cast<const double*>(Through(VT_R8)); }
    VARIANT_BOOL AsBool() const {
        return vt_ == VT_BOOL ? v_.boolean : *static_cast<const VARIANT_BOOL*>(Through(VT_BOOL));
    }
    const std::string& AsString() const {
        return vt_ == VT_BSTR ? Text() : *static_cast<const std::string*>(Through(VT_BSTR));
    }
    DATE AsDate() const { return vt_ == VT_DATE ? v_.r8 : *static_cast<const DATE*>(Through(VT_DATE)); }
    std::int64_t AsCurrency() const; // scaled by 10000
    std::uint8_t AsByte() const {
        return vt_ == VT_UI1 ? v_.ui1 : *static_cast<const std::uint8_t*>(Through(VT_UI1));
    }
    HRESULT AsError() const;
    ComPtr<IDispatch> AsDispatch() const;
    ComPtr<IUnknown> AsUnknown() const; // the object of a VT_DISPATCH or VT_UNKNOWN
    const SafeArray& AsArray() const;
    SafeArray& AsArray();

    // Conversions by the runtime's rules; they raise AutomationError (6 Overflow, 13 Type
    // mismatch, 94 Invalid use of Null). Integers round halves to even. Text reads as a number
    // with spaces around, a sign, "," thousands, "." decimals, an exponent, or "&H"/"&O"
    // (16-bit when it fits: "&HFFFF" is -1); as a boolean "True"/"False" in any case or any
    // number; as a date in the forms TextToDate lists. Numbers print with 15 significant
    // digits (7 for R4), dates as "12/22/2026 2:30:05 PM". Objects convert through their
    // default property (dispatch id 0).
    short ToI2() const;
    std::int32_t ToI4() const;
    float ToR4() const;
    double ToR8() const;
    VARIANT_BOOL ToBool() const;
    std::string ToString() const;
    DATE ToDate() const;
    std::uint8_t ToUI1() const;
    std::int64_t ToCurrency() const; // scaled by 10000
    // A colour is 32 bits without a sign, which callers also write as a long: every number from
    // -2147483648 to 4294967295 converts (rounded as above), a negative one to its 32-bit pattern,
    // so that -2147483633, 2147483663 and "&H8000000F" all give 0x8000000F.
    OLE_COLOR ToColor() const;
    // A new variant of type target (never by reference). VT_VARIANT gives the value itself;
    // VT_EMPTY gives Empty. A variant about to go moves its value when it needs no conversion.
    Variant ChangeType(VARTYPE target) const&;
    Variant ChangeType(VARTYPE target) &&;
    // ChangeType for a value handed on for the length of a call, as a dispatcher hands its
    // arguments to a member: a text that needs no conversion is lent (it refers to this
    // variant's characters, or to those this variant references) instead of copied. A lent
    // text reads and compares as any other, a copy of it owns its characters, and moved it
    // stays lent: it must not outlive the value it was lent from.
    Variant Lend(VARTYPE target) const {
        // A number passed as the parameter's type, the common case, is a copy of plain fields.
        if (hold_ == Hold::Plain && (vt_ & VT_BYREF) == 0 && NeedsNoConversion(vt_, target)) return *this;
        // And a text passed as a text refers to this variant's characters.
        if (vt_ == VT_BSTR && (target == VT_BSTR || target == VT_VARIANT)) return LentText(&Text());
        return LendSlow(target);
    }

    // Same type and same value; objects compare by pointer, arrays element by element.
    friend bool operator==(const Variant& a, const Variant& b);

private:
    // What the variant must do with its value when copied or destroyed: nothing (numbers,
    // references, Empty), copy or release it (a text, a counted object, an array), or, for a
    // lent text, copy it and never release it.
    enum class Hold : std::uint8_t { Plain, Owned, Lent };
    union Value {
        short i2;
        std::int32_t i4;
        float r4;
        double r8;
        std::int64_t cy;
        std::uint8_t ui1;
        VARIANT_BOOL boolean;
        HRESULT scode;
        void* ref;               // by reference: the caller's storage
        IDispatch* dispatch;     // VT_DISPATCH, counted, may be null
        IUnknown* unknown;       // VT_UNKNOWN, counted, may be null
        SafeArray* array;        // VT_ARRAY | VT_VARIANT, owned
        const std::string* lent; // VT_BSTR lent
    };

    // A value already of the target type converts to itself, except a date, which the
    // conversion also checks for range.
    static bool NeedsNoConversion(VARTYPE from, VARTYPE target) {
        return target == VT_VARIANT || (from == target && target != VT_DATE);
    }
    Variant LendSlow(VARTYPE target) const;
    static Variant LentText(const std::string* text) {
        Variant lent;
        lent.vt_ = VT_BSTR;
        lent.hold_ = Hold::Lent;
        lent.v_.lent = text;
        return lent;
    }
    static Variant Scalar(VARTYPE vt, Value v) {
        Variant r;
        r.vt_ = vt;
        r.v_ = v;
        return r;
    }
    const std::string& Text() const { return hold_ == Hold::Lent ? *v_.lent : str_; } // of a VT_BSTR
    // Takes other's value, leaving other Empty; this variant holds nothing before.
    void TakeFrom(Variant& other) noexcept {
        vt_ = other.vt_;
        hold_ = other.hold_;
        if (hold_ == Hold::Owned && vt_ == VT_BSTR) {
            ::new (&str_) std::string(std::move(other.str_));
            other.str_.~basic_string();
        } else {
            v_ = other.v_;
        }
        other.vt_ = VT_EMPTY;
        other.hold_ = Hold::Plain;
        other.v_.cy = 0;
    }
    void CopyHeld(const Variant& other); // after the plain copy of the fields
    // Kept out of line: inlined into a destructor after a conversion, GCC's link-time pass loses
    // track of which member of the union is live and warns of freeing the text's buffer.
    [[gnu::noinline]] void ReleaseHeld() noexcept;
    // The storage of a value of exactly type, in this variant or where it refers; Type mismatch
    // when there is none.
    const void* Through(VARTYPE type) const;
    const Variant& Target() const; // the referenced Variant for VT_BYREF|VT_VARIANT, else *this
    VARTYPE Kind() const;          // the type of the value, references resolved
    static Variant RefTo(VARTYPE vt, void* target);

    VARTYPE vt_ = VT_EMPTY;
    Hold hold_ = Hold::Plain;
    union {
        Value v_;
        std::string str_; // VT_BSTR owned
    };
};

// The parsers the conversions use, on their own (the sort converts keys with them). Both
// return false for text that is no number or no date, leaving value unchanged.
// Dates: ISO "2026-12-22" with an optional time after a space or "T"; United States
// "12/22/2026" (two-digit years 00-29 are 20xx, 30-99 19xx); month names full or abbreviated
// in any case, "22 Dec 2026", "22-Dec-2026", "December 22, 2026"; times "14:30", "14:30:05",
// "2:30 PM", "2 PM", alone (date part 0) or after a date. Years 100 to 9999.
bool TextToDouble(std::string_view text, double& value);
bool TextToDate(std::string_view text, DATE& value);

} // namespace tabrix
