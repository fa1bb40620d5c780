// The parsed form of a member list (.tbi): properties, methods, events and enumerations of one
// automation class, in declaration order, each member with the subsystem that implements it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace membergen {

struct Param {
    std::string name;
    std::string type; // as written: short, BSTR, SAFEARRAY(VARIANT), tbCellsEnum...
    bool byRef = false;
    bool optional = false;                   // optional without a default: absent when omitted
    std::optional<std::string> defaultValue; // optional with a default (a literal as written)
};

struct Property {
    std::string name;
    std::vector<Param> index;
    std::string type;
    bool get = false, put = false, putRef = false;
    bool putByRef = false; // the new value travels by reference
    bool hidden = false;
    int dispid = 0;
    std::string subsystem;
    std::string help; // what the member does, for the reference and the type library
};

struct Method {
    std::string name;
    std::vector<Param> params;
    std::string result; // empty for none
    int dispid = 0;
    std::string subsystem;
    std::string help;
};

struct Event {
    std::string name;
    std::vector<Param> params;
    int dispid = 0;
    std::string subsystem; // the one that raises it
    std::string help;
};

// A part of the class that implements members: its name is the folder of its sources.
struct Subsystem {
    std::string name;
    std::string description;
};

struct Enumeration {
    std::string name;
    std::vector<std::pair<std::string, long>> constants;
    std::string help;
};

struct MemberList {
    std::string library;
    std::string version;
    int lcid = 0;
    std::string libraryUuid;
    std::string className, classUuid;         // the control class
    std::string interfaceName, interfaceUuid; // its default, dual interface
    std::string eventsName, eventsUuid;       // its default source interface
    std::vector<Subsystem> subsystems;        // in declaration order
    std::vector<Property> properties;
    std::vector<Method> methods;
    std::vector<Event> events;
    std::vector<Enumeration> enums;

    bool IsEnum(const std::string& type) const;
};

// Parses the text of a member list; throws std::runtime_error("LINE: message") on bad input.
MemberList Parse(const std::string& text);

} // namespace membergen
