/*
 * Turns the type names of a member list into C++ spellings and into the text of expressions for
 * generated code. Map builds one CppType per name, and the CppType methods then choose an
 * expression by testing its vartype, typeName, object and array fields, so Map has to keep those
 * fields consistent with each other. Nothing is converted here: the methods paste their arguments
 * into source text and return it.
 */
#include "cpp_types.h"

#include <stdexcept>

namespace membergen {

// Names are compared exactly as the list spells them; one that is neither known here nor a
// declared enumeration throws, so a new automation type needs a case here first.
CppType Map(const MemberList& list, const std::string& type) {
    auto scalar = [](std::string cpp, std::string vt, std::string typeName = "") {
        CppType t;
        t.value = t.in = t.abiIn = cpp;
        t.abiOut = cpp + "*";
        t.vartype = std::move(vt);
        t.typeName = std::move(typeName);
        return t;
    };
    if (type == "short") return scalar("short", "VT_I2");
    if (type == "long") return scalar("std::int32_t", "VT_I4");
    if (type == "float") return scalar("float", "VT_R4");
    if (type == "unsigned char") return scalar("std::uint8_t", "VT_UI1");
    if (type == "VARIANT_BOOL") return scalar("VARIANT_BOOL", "VT_BOOL");
    // A colour takes every 32-bit pattern, written as a long or as an unsigned number, which no
    // VARTYPE conversion does: the dispatcher passes it as it comes and the handler converts it
    // with ToColor. Gets still give the pattern as a long. (The writer takes VT_VARIANT for a
    // Variant in optional parameters without a default; no colour parameter is one.)
    if (type == "OLE_COLOR") return scalar("OLE_COLOR", "VT_VARIANT", "OLE_COLOR");
    // The enumeration's name in typeName makes FromVariant add a cast: tbCellsEnum yields
    // static_cast<tbCellsEnum>(arg.AsI4()), where a plain long, with its empty typeName, yields
    // arg.AsI4().
    if (list.IsEnum(type)) return scalar(type, "VT_I4", type);
    if (type == "BSTR") {
        CppType t = scalar("std::string", "VT_BSTR");
        t.in = t.abiIn = "const std::string&";
        return t;
    }
    if (type == "VARIANT") {
        CppType t = scalar("Variant", "VT_VARIANT");
        t.in = t.abiIn = "const Variant&";
        return t;
    }
    if (type == "IFontDisp*" || type == "IPictureDisp*") {
        // Drops the star, so IFontDisp* gives ComPtr<IFontDisp> as value, IFontDisp* as abiIn and
        // IFontDisp** as abiOut.
        std::string i = type.substr(0, type.size() - 1);
        CppType t;
        t.value = t.in = "ComPtr<" + i + ">";
        t.in = "const ComPtr<" + i + ">&";
        t.abiIn = i + "*";
        t.abiOut = i + "**";
        t.vartype = "VT_DISPATCH";
        t.typeName = i;
        t.object = true;
        return t;
    }
    if (type == "SAFEARRAY(VARIANT)") {
        CppType t;
        t.value = "SafeArray";
        t.in = t.abiIn = "SafeArray&";
        t.abiOut = "SafeArray*";
        t.vartype = "VT_ARRAY | VT_VARIANT";
        t.array = true;
        return t;
    }
    throw std::runtime_error("no C++ mapping for type " + type);
}

std::string CppType::FromVariant(const std::string& arg) const {
    // Has to come before the vartype tests: a colour also carries VT_VARIANT and would otherwise
    // be returned below without ToColor.
    if (typeName == "OLE_COLOR") return arg + ".ToColor()";
    if (vartype == "VT_I2") return arg + ".AsI2()";
    if (vartype == "VT_R4") return arg + ".AsR4()";
    if (vartype == "VT_UI1") return arg + ".AsByte()";
    if (vartype == "VT_BOOL") return arg + ".AsBool()";
    if (vartype == "VT_BSTR") return arg + ".AsString()";
    if (vartype == "VT_VARIANT") return arg;
    if (array) return arg + ".AsArray()";
    if (object) return "QueryObject<" + typeName + ">(" + arg + ")";
    if (typeName.empty()) return arg + ".AsI4()";
    return "static_cast<" + value + ">(" + arg + ".AsI4())";
}

std::string CppType::ToVariant(const std::string& v) const {
    // Tested first for the same reason as in FromVariant: the VT_VARIANT case would pass the bare
    // colour on as if it were a Variant.
    if (typeName == "OLE_COLOR") return "Variant::I4(static_cast<std::int32_t>(" + v + "))";
    if (vartype == "VT_I2") return "Variant::I2(" + v + ")";
    if (vartype == "VT_R4") return "Variant::R4(" + v + ")";
    if (vartype == "VT_UI1") return "Variant::Byte(" + v + ")";
    if (vartype == "VT_BOOL") return "Variant::BoolValue(" + v + ")";
    if (vartype == "VT_BSTR") return "Variant::String(" + v + ")";
    if (vartype == "VT_VARIANT") return v;
    if (object) return "Variant::Dispatch(" + v + ".Get())";
    if (array) return "Variant::Array(" + v + ")";
    if (typeName.empty()) return "Variant::I4(" + v + ")";
    return "Variant::I4(static_cast<std::int32_t>(" + v + "))";
}

std::string CppType::FromAbi(const std::string& v) const {
    if (object) return "ComPtr<" + typeName + ">(" + v + ")";
    return v;
}

std::string CppType::StoreAbi(const std::string& out, const std::string& v) const {
    // Detach makes the ComPtr give up its reference to the out pointer, so the caller becomes the
    // owner. The text in v must therefore name a ComPtr, not a raw pointer.
    if (object) return "*" + out + " = " + v + ".Detach()";
    return "*" + out + " = " + v;
}

} // namespace membergen
