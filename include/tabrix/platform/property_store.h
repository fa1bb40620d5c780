// The property store a container hands the control while loading and saving its settings.
#pragma once

#include "tabrix/automation/variant.h"

#include <string_view>

namespace tabrix {

// Named values kept by the container between sessions.
class IPropertyStore {
public:
    // Stores value under name; a value equal to its default is left out (numbers and booleans
    // compare by value whatever their type, strings exactly, objects by identity). Numbers,
    // strings, booleans, dates, Empty and Null keep their type; objects must be the standard
    // font or picture object, or Nothing; anything else is error 13.
    virtual void WriteProperty(std::string_view name, const Variant& value, const Variant& defaultValue) = 0;
    // The value stored under name, with the type it was written with, or defaultValue when the
    // name is not there. Fonts and pictures come back as new objects (VT_DISPATCH).
    virtual Variant ReadProperty(std::string_view name, const Variant& defaultValue) = 0;

protected:
    virtual ~IPropertyStore() = default;
};

} // namespace tabrix
