// The members of a property store's root object: in the order they were written, each found by
// name in constant time.
//
// The JSON library's ordered object finds a member by walking all of them, both when it is parsed
// (every new name is compared with those before it) and on every look-up, so a store of n keys
// took n^2 steps to read: 100,000 keys, seconds. Here a hash index stands beside the list, and the
// text is read and written without ever building such an object for the root.
#pragma once

#include <cstddef>
#include <list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace tabrix::headless {

using Json = nlohmann::ordered_json;

class JsonEntryList {
public:
    JsonEntryList() = default;
    // The index refers to the list's nodes, which a move hands over as they are.
    JsonEntryList(JsonEntryList&&) noexcept = default;
    JsonEntryList& operator=(JsonEntryList&&) noexcept = default;
    JsonEntryList(const JsonEntryList&) = delete;
    JsonEntryList& operator=(const JsonEntryList&) = delete;

    // The members of the JSON object `text` holds, in linear time; nothing for text that is no
    // JSON or whose root is no object. A name given twice keeps its first place and its last
    // value, in the root and in the objects below it alike.
    static std::optional<JsonEntryList> Parse(std::string_view text);
    // The object as the JSON library writes it with an indent of 2.
    std::string Text() const;

    // Null when there is no member of that name.
    const Json* Find(std::string_view name) const;
    // Replaces the member's value in its place, or appends the member.
    void Set(std::string_view name, Json value);
    void Erase(std::string_view name);
    std::size_t Size() const { return entries_.size(); }

private:
    class Reader;
    using Entries = std::list<std::pair<std::string, Json>>;

    // The member's value, appended as null when the name is new.
    Json& Slot(std::string_view name);

    Entries entries_;
    std::unordered_map<std::string_view, Entries::iterator> index_; // views of the names in entries_
};

} // namespace tabrix::headless
