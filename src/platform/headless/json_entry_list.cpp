#include "platform/headless/json_entry_list.h"

#include <vector>

namespace tabrix::headless {

// Builds the list from the parser's events. The root's members go straight into the list; the
// values below them are built as JSON values. An object being built finds its names by walking
// them while it has few, and through an index of its own from then on, so that no object of any
// size makes the reading quadratic.
class JsonEntryList::Reader final : public nlohmann::json_sax<Json> {
public:
    explicit Reader(JsonEntryList& list) : list_(list) {}

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override { return Add(value); }
    bool number_float(number_float_t value, const string_t& /*text*/) override { return Add(value); }
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool binary(binary_t& value) override { return Add(Json::binary(std::move(value))); }

    bool start_object(std::size_t /*elements*/) override {
        if (!rootOpen_) {
            rootOpen_ = true;
            return true;
        }
        open_.push_back({Place(Json::object()), {}});
        return true;
    }
    bool key(string_t& name) override {
        slot_ = open_.empty() ? &list_.Slot(name) : &Member(open_.back(), std::move(name));
        return true;
    }
    bool end_object() override {
        if (!open_.empty()) open_.pop_back(); // else the root is complete
        return true;
    }
    bool start_array(std::size_t /*elements*/) override {
        Json* array = Place(Json::array());
        if (!array) return false;
        open_.push_back({array, {}});
        return true;
    }
    bool end_array() override {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& /*error*/) override {
        return false;
    }

private:
    // An object or array being built; it stays where it is until it is complete, since its
    // parent gains no member meanwhile.
    struct Open {
        Json* Value = nullptr;
        std::unordered_map<std::string, std::size_t> Names; // of an object, once it has many
    };
    // Objects with fewer members than this find a name by walking them.
    static constexpr std::size_t IndexFrom = 16;

    // Puts a value where the parser is: at the slot the last name made, or at the end of the
    // array being built. Null when the document's root is no object.
    Json* Place(Json value) {
        if (!rootOpen_) return nullptr;
        if (!open_.empty() && open_.back().Value->is_array()) {
            open_.back().Value->push_back(std::move(value));
            return &open_.back().Value->back();
        }
        *slot_ = std::move(value);
        return slot_;
    }
    bool Add(Json value) { return Place(std::move(value)) != nullptr; }

    // The slot of a name in the object being built.
    static Json& Member(Open& object, std::string name) {
        // The ordered object is a vector underneath; appending to it directly skips the walk over
        // its names that the object's own insertion makes.
        Json::object_t::Container& members = object.Value->get_ref<Json::object_t&>();
        if (object.Names.empty() && members.size() >= IndexFrom) {
            for (std::size_t i = 0; i < members.size(); ++i)
                object.Names.emplace(members[i].first, i);
        }
        std::size_t at = members.size();
        if (object.Names.empty()) {
            for (std::size_t i = 0; i < members.size() && at == members.size(); ++i) {
                if (members[i].first == name) at = i;
            }
        } else {
            at = object.Names.try_emplace(name, members.size()).first->second;
        }
        if (at < members.size()) return members[at].second;
        members.emplace_back(std::move(name), nullptr);
        return members.back().second;
    }

    JsonEntryList& list_;
    bool rootOpen_ = false;
    Json* slot_ = nullptr;   // where the value after the last name goes
    std::vector<Open> open_; // below the root, outermost first
};

std::optional<JsonEntryList> JsonEntryList::Parse(std::string_view text) {
    JsonEntryList list;
    Reader reader(list);
    if (!Json::sax_parse(text, &reader)) return std::nullopt;
    return list;
}

std::string JsonEntryList::Text() const {
    if (entries_.empty()) return "{}";
    std::string text = "{";
    for (const auto& [name, value] : entries_) {
        text += text.size() == 1 ? "\n  " : ",\n  ";
        text += Json(name).dump();
        text += ": ";
        // The value one level in: each of its own lines two spaces further.
        for (char c : value.dump(2)) {
            text += c;
            if (c == '\n') text += "  ";
        }
    }
    text += "\n}";
    return text;
}

const Json* JsonEntryList::Find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &it->second->second;
}

void JsonEntryList::Set(std::string_view name, Json value) {
    Slot(name) = std::move(value);
}

void JsonEntryList::Erase(std::string_view name) {
    auto it = index_.find(name);
    if (it == index_.end()) return;
    const Entries::iterator entry = it->second;
    index_.erase(it); // before the node whose name its key views
    entries_.erase(entry);
}

Json& JsonEntryList::Slot(std::string_view name) {
    if (auto it = index_.find(name); it != index_.end()) return it->second->second;
    entries_.emplace_back(std::string(name), nullptr);
    const Entries::iterator entry = std::prev(entries_.end());
    index_.emplace(entry->first, entry);
    return entry->second;
}

} // namespace tabrix::headless
