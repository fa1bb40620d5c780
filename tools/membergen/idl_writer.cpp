// Writes the type library text: the library, its enumerations, the dual interface, the event
// interface and the control class, in the order of the member list.
#include "writers.h"

#include <ostream>

namespace membergen {

namespace {

std::string IdlType(const Param& p) {
    std::string t = p.type == "SAFEARRAY(VARIANT)" ? "SAFEARRAY(VARIANT)" : p.type;
    return p.byRef ? t + "*" : t;
}

std::string IdlDefault(const std::string& type, const std::string& value) {
    if (type == "VARIANT_BOOL") return value == "True" ? "-1" : value == "False" ? "0" : value;
    return value;
}

void WriteParams(std::ostream& out, const std::vector<Param>& params, bool more) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        const Param& p = params[i];
        out << "[in";
        if (p.byRef) out << ", out";
        if (p.optional || p.defaultValue) out << ", optional";
        if (p.defaultValue) out << ", defaultvalue(" << IdlDefault(p.type, *p.defaultValue) << ")";
        out << "] " << IdlType(p) << " " << p.name;
        if (i + 1 < params.size() || more) out << ", ";
    }
}

void Id(std::ostream& out, int dispid) {
    out << "[id(" << dispid << ")";
}

// The last attribute of a declaration, when the list gives the member a help text.
void Help(std::ostream& out, const std::string& help) {
    if (!help.empty()) out << ", helpstring(\"" << help << "\")";
}

} // namespace

void WriteIdl(const MemberList& list, std::ostream& out) {
    out << "// " << list.library << " " << list.version
        << ": generated from the member list; do not edit.\n\n"
        << "[\n    uuid(" << list.libraryUuid << "),\n    version(" << list.version << "),\n    lcid("
        << list.lcid << ")\n]\nlibrary " << list.library << "\n{\n    importlib(\"stdole2.tlb\");\n\n";

    for (const Enumeration& e : list.enums) {
        out << "    typedef ";
        if (!e.help.empty()) out << "[helpstring(\"" << e.help << "\")] ";
        out << "enum {\n";
        for (std::size_t i = 0; i < e.constants.size(); ++i)
            out << "        " << e.constants[i].first << " = " << e.constants[i].second
                << (i + 1 < e.constants.size() ? ",\n" : "\n");
        out << "    } " << e.name << ";\n\n";
    }

    out << "    [\n        uuid(" << list.interfaceUuid
        << "),\n        hidden,\n        dual,\n        nonextensible,\n"
        << "        oleautomation\n    ]\n    interface " << list.interfaceName << " : IDispatch {\n";
    for (const Property& p : list.properties) {
        auto attrs = [&](const char* kind) {
            out << "        ";
            Id(out, p.dispid);
            out << ", " << kind;
            if (p.hidden) out << ", hidden";
            Help(out, p.help);
            out << "] HRESULT " << p.name << "(";
        };
        if (p.get) {
            attrs("propget");
            WriteParams(out, p.index, true);
            out << "[out, retval] " << p.type << "* pVal);\n";
        }
        auto writePut = [&](const char* kind) {
            attrs(kind);
            WriteParams(out, p.index, true);
            out << "[in] " << p.type << (p.putByRef ? "*" : "") << " newVal);\n";
        };
        if (p.put) writePut("propput");
        if (p.putRef) writePut("propputref");
    }
    for (const Method& m : list.methods) {
        out << "        ";
        Id(out, m.dispid);
        Help(out, m.help);
        out << "] HRESULT " << m.name << "(";
        WriteParams(out, m.params, !m.result.empty());
        if (!m.result.empty()) out << "[out, retval] " << m.result << "* pVal";
        out << ");\n";
    }
    out << "    };\n\n";

    out << "    [\n        uuid(" << list.eventsUuid << "),\n        hidden,\n        nonextensible\n    ]\n"
        << "    dispinterface " << list.eventsName << " {\n        properties:\n        methods:\n";
    for (const Event& e : list.events) {
        out << "            ";
        Id(out, e.dispid);
        Help(out, e.help);
        out << "] void " << e.name << "(";
        WriteParams(out, e.params, false);
        out << ");\n";
    }
    out << "    };\n\n";

    out << "    [\n        uuid(" << list.classUuid << "),\n        control\n    ]\n    coclass "
        << list.className << " {\n        [default] interface " << list.interfaceName
        << ";\n        [default, source] dispinterface " << list.eventsName << ";\n    };\n};\n";
}

} // namespace membergen
