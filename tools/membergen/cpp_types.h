// How the automation types of a member list appear in C++: the parameter and result types of
// the control's members and of the early-bound interface, the VARTYPE the dispatcher converts
// to, and the expressions that move a value in and out of a Variant.
#pragma once

#include "member_list.h"

#include <string>

namespace membergen {

struct CppType {
    std::string value;    // a local or a result: short, std::string, ComPtr<IFontDisp>
    std::string in;       // a by-value parameter: short, const std::string&
    std::string abiIn;    // the interface's by-value parameter: short, const std::string&, IFontDisp*
    std::string abiOut;   // the interface's out or by-reference parameter: short*, IFontDisp**
    std::string vartype;  // VT_I2, VT_ARRAY | VT_VARIANT
    std::string typeName; // the declared name when the VARTYPE does not say it (OLE_COLOR), else ""
    bool object = false;
    bool array = false;

    // Expression reading a converted argument `arg` (a Variant) as this type.
    std::string FromVariant(const std::string& arg) const;
    // Expression making a Variant of the value `v`.
    std::string ToVariant(const std::string& v) const;
    // The interface value `v` (abiIn form) as the control member's parameter.
    std::string FromAbi(const std::string& v) const;
    // Stores the member's result `v` into the interface's out pointer `out`.
    std::string StoreAbi(const std::string& out, const std::string& v) const;
};

CppType Map(const MemberList& list, const std::string& type);

} // namespace membergen
