// The automation variant: a tagged value with the component model's VARTYPE codes, by-reference
// forms that point at storage the caller owns, and the runtime's conversions between types
// (English, United States rules, whatever the process locale).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tabrix/automation/types.h"
#include "tabrix/automation/unknown.h"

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
constexpr VARTYPE BaseType(VARTYPE vt) { return static_cast<VARTYPE>(vt & ~VT_BYREF); }

// Text name of a VARTYPE ("VT_I2", "VT_BYREF|VT_VARIANT"), for messages and test output.
std::string VarTypeName(VARTYPE vt);

class Variant {
public:
    Variant(); // Empty
    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant();

    // Values.
    static Variant I2(short v);
    static Variant I4(std::int32_t v);
    static Variant R4(float v);
    static Variant R8(double v);
    static Variant Bool(bool v);
    static Variant BoolValue(VARIANT_BOOL v); // any non-zero is true
    static Variant String(std::string v);
    static Variant Date(DATE v);
    static Variant Currency(std::int64_t scaled); // the value times 10000
    static Variant Currency(CY v);
    static Variant Byte(std::uint8_t v);
    static Variant Error(HRESULT scode);
    // The marker of an omitted optional argument: VT_ERROR with DISP_E_PARAMNOTFOUND.
    static Variant Missing();
    static Variant Null();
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
    bool IsMissing() const;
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
    short AsI2() const;
    std::int32_t AsI4() const;
    float AsR4() const;
    double AsR8() const;
    VARIANT_BOOL AsBool() const;
    const std::string& AsString() const;
    DATE AsDate() const;
    std::int64_t AsCurrency() const; // scaled by 10000
    std::uint8_t AsByte() const;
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
    // VT_EMPTY gives Empty.
    Variant ChangeType(VARTYPE target) const;

    // Same type and same value; objects compare by pointer, arrays element by element.
    friend bool operator==(const Variant& a, const Variant& b);

private:
    const Variant& Target() const; // the referenced Variant for VT_BYREF|VT_VARIANT, else *this
    VARTYPE Kind() const;          // the type of the value, references resolved
    static Variant RefTo(VARTYPE vt, void* target);
    void CopyFrom(const Variant& other);

    VARTYPE vt_ = VT_EMPTY;
    union Scalar {
        short i2;
        std::int32_t i4;
        float r4;
        double r8;
        std::int64_t cy;
        std::uint8_t ui1;
        VARIANT_BOOL boolean;
        HRESULT scode;
        void* ref;
    } v_{.cy = 0};
    std::string str_;
    ComPtr<IDispatch> dispatch_;
    ComPtr<IUnknown> unknown_;
    std::unique_ptr<SafeArray> array_;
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
