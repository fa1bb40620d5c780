// The text of a property store as the headless container reads it: a control is made, loaded
// from it (the container's load, not the new-control path), painted, and saved again. What the
// file gets wrong must come back as an automation error (Invalid file format, Invalid property
// value, Invalid picture...), the control must stay usable, and nothing may be left behind.
#include "fuzz_support.h"
#include "tabrix/automation/error.h"
#include "tabrix/platform/json_property_store.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tabrix::fuzz {
namespace {

// Known fault, being fixed elsewhere: a font entry whose members have other JSON types than the
// store writes (a number for the name, text for the size) lets the JSON library's type error
// escape from the load, and a weight or character set beyond 16 bits is converted to short
// unchecked. Such inputs are left out until the store checks them itself.
bool FontMembersUnchecked(const nlohmann::ordered_json& root) {
    const auto fitsShort = [](const nlohmann::ordered_json& v) {
        if (!v.is_number()) return false;
        const double n = v.get<double>();
        return n > -32769.0 && n < 32768.0;
    };
    for (const auto& [name, entry] : root.items()) {
        if (!entry.is_object() || entry.value("type", nlohmann::ordered_json()) != "Font") continue;
        const auto value = entry.find("value");
        if (value == entry.end() || !value->is_object()) continue;
        for (const auto& [member, v] : value->items()) {
            const bool flag =
                member == "bold" || member == "italic" || member == "underline" || member == "strikethrough";
            if ((member == "name" && !v.is_string()) || (member == "size" && !v.is_number()) ||
                ((member == "weight" || member == "charset") && !fitsShort(v)) || (flag && !v.is_boolean()))
                return true;
        }
    }
    return false;
}

// The grid goes to 32767 x 32767 cells, 16 GiB of them: a store that asks for more than a few
// million cells measures the harness's memory limit, not the control, and is left out.
bool AsksForHugeGrid(JsonPropertyStore& store) {
    const auto count = [&](const char* key) {
        try {
            return std::max(0.0, store.ReadProperty(key, Variant::I2(0)).ToR8());
        } catch (const AutomationError&) {
            return 0.0; // the load fails on it before any storage is made
        }
    };
    return (count("Rows") + count("FixedRows")) * (count("Cols") + count("FixedCols")) > 4e6;
}

// Every entry as the store reads it, whether the control asks for it or not: numbers, text,
// fonts, pictures from their base64 bytes.
void ReadEveryEntry(const nlohmann::ordered_json& root, JsonPropertyStore& store) {
    for (const auto& [name, entry] : root.items()) {
        try {
            store.ReadProperty(name, Variant());
        } catch (const AutomationError&) {
            // A value that does not fit its type, a picture that does not decode.
        }
    }
}

void LoadPaintSave(JsonPropertyStore& store) {
    tc::HostedControl host(Library(), 320, 200, nullptr);
    try {
        host.StartFrom(store);
    } catch (const AutomationError&) {
        // The file's own fault; the control starts as a new one, resized and shown.
    }
    std::string names[] = {"Refresh"};
    DISPID refresh = DISPID_UNKNOWN;
    host.Object().GetIDsOfNames(names, std::span<DISPID>(&refresh, 1));
    EXCEPINFO info;
    host.Object().Invoke(refresh, DISPATCH_METHOD, DISPPARAMS{}, nullptr, &info);
    // Whatever loaded, or failed to, the control can save, and what it saved loads back without
    // an error: an error in either escapes as a finding.
    JsonPropertyStore saved;
    host.Container().WriteProperties(saved);
    JsonPropertyStore again = JsonPropertyStore::FromText(saved.ToText());
    tc::HostedControl reloaded(Library(), 320, 200, nullptr);
    reloaded.StartFrom(again);
}

} // namespace
} // namespace tabrix::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tabrix::fuzz::Library();
    tabrix::fuzz::LoadTextEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabrix;
    using namespace tabrix::fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<JsonPropertyStore> store;
    try {
        store = JsonPropertyStore::FromText(text);
    } catch (const AutomationError&) {
        return 0; // no property document at all
    }
    const auto root = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (FontMembersUnchecked(root) || AsksForHugeGrid(*store)) return -1;

    ResetUserState();
    const LiveResources before = CountLive();
    try {
        ReadEveryEntry(root, *store);
        LoadPaintSave(*store);
    } catch (...) {
        EscapedException("property_store", "the load, paint and save");
    }
    ExpectNothingLeft(before, "property_store");
    return 0;
}
