/*
 * Keeps keys and their string values in one JSON file, as a flat object whose member names are
 * whole normalized key paths. Nothing is held between calls: each operation loads the file, and
 * those that change it write all of it back through Store. A missing file counts as an empty
 * registry, while one that cannot be read or parsed makes the operation fail or come back empty.
 */
#include "tabrix/automation/strings.h"
#include "tabrix/platform/registry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace tabrix {

namespace {

// Built on first use, so it can be called during static initialization. An empty path means that
// there is no override.
std::string& PathOverride() {
    static std::string path;
    return path;
}

// Keys are stored lower-cased with single backslashes and no leading or trailing separator;
// the spelling of the first writer is kept in "name" for listings.
std::string Normalize(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '/') c = '\\';
        // Skips leading and repeated separators: "/Software//Tabrix/" ends up as
        // "software\tabrix", its trailing separator being removed below.
        if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == '\\')
        out.pop_back();
    return LowerCase(out);
}

bool Load(nlohmann::json& doc) {
    std::filesystem::path path(ComponentRegistryPath());
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        doc = nlohmann::json::object();
        return true;
    }
    std::ifstream in(path);
    if (!in) return false;
    // With exceptions switched off, malformed text gives a discarded value, which the next line
    // turns into a failure.
    doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    return true;
}

bool Store(const nlohmann::json& doc) {
    std::filesystem::path path(ComponentRegistryPath());
    std::error_code error;
    // A failure here is not reported by itself; opening the temporary file then fails instead.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    // The text goes to a neighbouring file first, so a write that fails leaves the existing
    // registry as it was.
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) return false;
        out << doc.dump(2) << "\n";
        if (!out) return false;
    }
    std::filesystem::rename(temp, path, error);
    return !error;
}

} // namespace

// The first source that is not empty wins, and the environment is read again on each call.
std::string ComponentRegistryPath() {
    if (!PathOverride().empty()) return PathOverride();
    if (const char* env = std::getenv("TABRIX_REGISTRY"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::string(xdg) + "/tabrix/registry.json";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config/tabrix/registry.json";
    return "tabrix-registry.json";
}

void SetComponentRegistryPath(std::string path) {
    PathOverride() = std::move(path);
}

bool RegistrySetValue(std::string_view key, std::string_view name, std::string_view value) {
    nlohmann::json doc;
    if (!Load(doc)) return false;
    // Indexing a new key inserts a null, which the next line makes an object.
    nlohmann::json& entry = doc[Normalize(key)];
    if (!entry.is_object()) entry = nlohmann::json::object();
    if (!entry.contains("name")) entry["name"] = std::string(key);
    entry["values"][LowerCase(name)] = std::string(value);
    return Store(doc);
}

bool RegistryDeleteTree(std::string_view key) {
    nlohmann::json doc;
    if (!Load(doc)) return false;
    std::string root = Normalize(key);
    // The trailing separator keeps siblings apart: deleting "a\b" takes "a\b\c" along but leaves
    // "a\bc". When nothing matches, the file is still written and the call succeeds.
    std::string prefix = root + "\\";
    for (auto it = doc.begin(); it != doc.end();) {
        if (it.key() == root || it.key().compare(0, prefix.size(), prefix) == 0)
            it = doc.erase(it);
        else
            ++it;
    }
    return Store(doc);
}

std::optional<std::string> RegistryGetValue(std::string_view key, std::string_view name) {
    nlohmann::json doc;
    if (!Load(doc)) return std::nullopt;
    auto entry = doc.find(Normalize(key));
    if (entry == doc.end() || !entry->contains("values")) return std::nullopt;
    const nlohmann::json& values = (*entry)["values"];
    auto value = values.find(LowerCase(name));
    if (value == values.end() || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::vector<std::string> RegistrySubkeys(std::string_view key) {
    std::vector<std::string> subkeys;
    nlohmann::json doc;
    if (!Load(doc)) return subkeys;
    std::string prefix = Normalize(key) + "\\";
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key().compare(0, prefix.size(), prefix) != 0) continue;
        std::string rest = it.key().substr(prefix.size());
        // Only direct children count: below "a", the key "a\b\c" leaves "b\c" and is skipped, so
        // "b" is listed only if "a\b" has an entry itself.
        if (rest.find('\\') != std::string::npos) continue;
        // The stored spelling is the whole path, so only its last part is returned:
        // "Software\Tabrix" gives "Tabrix".
        std::string name = it->value("name", rest);
        auto slash = name.find_last_of('\\');
        subkeys.push_back(slash == std::string::npos ? name : name.substr(slash + 1));
    }
    return subkeys;
}

} // namespace tabrix
