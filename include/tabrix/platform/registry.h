// The component registry: where component libraries record their classes, ProgIDs and type
// libraries, and where hosts look them up. Keys are paths ("CLSID\{...}\InprocServer32"),
// compared without regard to case; each key holds named string values, the default value under
// the empty name. It is kept in a JSON file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabrix {

// The registry file: the one set by SetComponentRegistryPath, else $TABRIX_REGISTRY, else
// $XDG_CONFIG_HOME/tabrix/registry.json, else ~/.config/tabrix/registry.json.
std::string ComponentRegistryPath();
// Sets the file for this process; an empty path returns to the default.
void SetComponentRegistryPath(std::string path);

// Each call reads the file, changes it and writes it back whole (through a temporary file, so
// a failure leaves the old registry). False when the file cannot be read or written.
bool RegistrySetValue(std::string_view key, std::string_view name, std::string_view value);
// Removes the key and every key below it. True also when there was nothing to remove.
bool RegistryDeleteTree(std::string_view key);

std::optional<std::string> RegistryGetValue(std::string_view key, std::string_view name = {});
// The keys directly below key.
std::vector<std::string> RegistrySubkeys(std::string_view key);

} // namespace tabrix
