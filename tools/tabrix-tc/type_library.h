// The control's type information, read from the type library text the build writes beside the
// library (TabrixLib.idl): the entries of the interface _Tabrix in their order, each accessor a
// separate entry with its dispatch id, and the events of the dispinterface __Tabrix with their
// parameters.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "tabrix/automation/types.h"

#include <string>
#include <string_view>
#include <vector>

namespace tabrix::tc {

struct TypeEntry {
    std::string Name;
    std::string Kind; // "get", "put", "putref" or "method"
    DISPID Id = 0;
    int Params = 0;   // the arguments a call passes, a put's new value included
    int Optional = 0; // how many of them (the last ones) may be left out
    // "(short Row, short Col) As BSTR": the parameters as the type library declares them, without
    // their direction, and the result.
    std::string Signature;
};

struct EventParam {
    std::string Name;
    bool ByRef = false;
};

struct EventInfo {
    std::string Name;
    DISPID Id = 0;
    std::vector<EventParam> Params;
    std::string Signature; // "(short Row, short Col, VARIANT_BOOL* bCancel)"
};

class TypeLibrary {
public:
    // Raises std::runtime_error when the text holds no _Tabrix or __Tabrix interface.
    static TypeLibrary Parse(std::string_view idl);
    // The file beside the library; raises std::runtime_error when it cannot be read.
    static TypeLibrary Load(const std::string& path);

    const std::vector<TypeEntry>& Members() const { return members_; }
    const std::vector<EventInfo>& Events() const { return events_; }
    const EventInfo* EventById(DISPID id) const;
    const EventInfo* EventByName(std::string_view name) const; // any case
    bool IsMember(std::string_view name) const;               // any case
    // The value of an enumeration constant (tbCheckBox), any case; empty for other names.
    std::optional<std::int32_t> Constant(std::string_view name) const;

private:
    std::vector<TypeEntry> members_;
    std::vector<EventInfo> events_;
    std::vector<std::pair<std::string, std::int32_t>> constants_;
};

} // namespace tabrix::tc
