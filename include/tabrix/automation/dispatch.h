// Late binding: the IDispatch interface, its argument and exception records. Arguments travel
// in natural order (first argument first); for a property put the new value is the last one.
#pragma once

#include <span>
#include <string>

#include "tabrix/automation/types.h"
#include "tabrix/automation/unknown.h"
#include "tabrix/automation/variant.h"

namespace tabrix {

// {00020400-0000-0000-C000-000000000046}
inline constexpr IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Invoke flags; a caller may combine METHOD and PROPERTYGET when it cannot tell them apart.
inline constexpr WORD DISPATCH_METHOD = 1;
inline constexpr WORD DISPATCH_PROPERTYGET = 2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 4;
inline constexpr WORD DISPATCH_PROPERTYPUTREF = 8;

inline constexpr DISPID DISPID_VALUE = 0;
inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;
inline constexpr DISPID DISPID_ABOUTBOX = -552;

struct DISPPARAMS {
    // Natural order. An omitted optional argument may be passed as Variant::Missing() or, when
    // it is a trailing one, left out. By-reference arguments point at the caller's storage.
    std::span<const Variant> Args;
};

struct EXCEPINFO {
    int Number = 0;       // the error number a script sees (AutomationError::Number)
    HRESULT Scode = S_OK; // the error as an HRESULT
    std::string Source;
    std::string Description;
};

class IDispatch : public IUnknown {
public:
    // Number of type information objects offered: 0 or 1.
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    // names[0] is a member name (any case), further names are its parameters' names;
    // dispids receives one id per name. DISP_E_UNKNOWNNAME when any name is unknown (its id
    // is then DISPID_UNKNOWN).
    virtual HRESULT GetIDsOfNames(std::span<const std::string> names, std::span<DISPID> dispids) = 0;
    // result may be null when the caller does not want it, excepinfo too. A raised error
    // comes back as DISP_E_EXCEPTION with excepinfo filled in.
    virtual HRESULT Invoke(DISPID dispid, WORD flags, const DISPPARAMS& params, Variant* result,
                           EXCEPINFO* excepinfo) = 0;

protected:
    ~IDispatch() = default;
};

} // namespace tabrix
