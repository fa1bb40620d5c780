/*
 * Reads type library text by plain string searching instead of a full grammar, and answers lookups
 * by name or dispatch id from the result. Parse collects the enum constants from the whole text,
 * then cuts out two interface bodies with Body and walks them through ForEachDeclaration and
 * ParseDeclaration, which expect each declaration on a single line. Every declaration found
 * becomes a member or an event, with Signature making its printed form. The helpers work on views
 * into the caller's text, but the finished library holds its own strings, so the text may go once
 * Parse returns.
 */
#include "type_library.h"

#include "tabrix/automation/strings.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tabrix::tc {

namespace {

// The result is a view into the same characters and lives no longer than they do. The casts are
// needed because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The body of `keyword name ... { ... }`: the text between the braces of the definition (not
// of a mere mention such as "[default] interface _Tabrix;").
std::string_view Body(std::string_view idl, std::string_view keyword, std::string_view name) {
    const std::string head = std::string(keyword) + " " + std::string(name);
    std::size_t at = 0;
    while ((at = idl.find(head, at)) != std::string_view::npos) {
        // Without this test a search for "interface" could stop inside the word "dispinterface".
        const bool wordStart = at == 0 || std::isspace(static_cast<unsigned char>(idl[at - 1]));
        std::size_t after = at + head.size();
        while (after < idl.size() && idl[after] == ' ') ++after;
        // A colon or brace must follow the name on the same line. This also passes over longer
        // names that merely begin with the wanted one.
        if (wordStart && after < idl.size() && (idl[after] == ':' || idl[after] == '{')) {
            std::size_t open = idl.find('{', after);
            // The first "};" after the opening brace ends the body, so no declaration inside may
            // contain that pair.
            std::size_t close = idl.find("};", open);
            if (open == std::string_view::npos || close == std::string_view::npos) break;
            return idl.substr(open + 1, close - open - 1);
        }
        at += head.size();
    }
    throw std::runtime_error("the type library has no " + std::string(keyword) + " " + std::string(name));
}

// One declaration line: "[id(5), propget] HRESULT Name([in] short Row, ...);"
struct Declaration {
    DISPID Id = 0;
    std::vector<std::string> Attributes;
    std::string Name;
    std::vector<std::string> Params; // each as written, attributes included
};

// False means the line is no declaration (blank, a comment, no attribute list or no parentheses).
// By then out may already be reset or half filled, so it counts only after true.
bool ParseDeclaration(std::string_view line, Declaration& out) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return false;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return false;
    std::string_view attributes = line.substr(1, close - 1);
    out = Declaration{};
    std::size_t start = 0;
    // For "id(5), propget" (14 characters) the first comma is at 5, which gives Id 5 and start 6;
    // the second pass takes "propget" up to the end and sets start to 15, which ends the loop.
    while (start <= attributes.size()) {
        std::size_t comma = attributes.find(',', start);
        if (comma == std::string_view::npos) comma = attributes.size();
        std::string_view attribute = Trim(attributes.substr(start, comma - start));
        if (attribute.starts_with("id(")) {
            std::string_view number = attribute.substr(3);
            // Parsing stops at the closing parenthesis by itself. Where no number can be read, Id
            // stays 0.
            std::from_chars(number.data(), number.data() + number.size(), out.Id);
        } else {
            out.Attributes.emplace_back(attribute);
        }
        start = comma + 1;
    }
    std::string_view rest = line.substr(close + 1);
    const std::size_t open = rest.find('(');
    // The last parenthesis is the one wanted, since parameters may hold their own, as in
    // defaultvalue(0).
    const std::size_t end = rest.rfind(')');
    if (open == std::string_view::npos || end == std::string_view::npos || end < open) return false;
    std::string_view head = Trim(rest.substr(0, open));
    const std::size_t space = head.find_last_of(" \t");
    // The last word before the parenthesis is the name; a return type such as HRESULT in front of
    // it is dropped.
    out.Name = std::string(space == std::string_view::npos ? head : head.substr(space + 1));
    std::string_view params = rest.substr(open + 1, end - open - 1);
    // Parameters are separated by commas outside their [attribute] lists.
    int depth = 0;
    std::size_t from = 0;
    // The loop runs one step past the end so that the last parameter, which no comma follows, is
    // stored too. In "[in] short Row, [out, retval] BSTR* Text" the comma after out is at depth 1
    // and does not split.
    for (std::size_t i = 0; i <= params.size(); ++i) {
        if (i < params.size() && params[i] == '[') ++depth;
        if (i < params.size() && params[i] == ']') --depth;
        if (i == params.size() || (params[i] == ',' && depth == 0)) {
            std::string_view param = Trim(params.substr(from, i - from));
            if (!param.empty()) out.Params.emplace_back(param);
            from = i + 1;
        }
    }
    return !out.Name.empty();
}

// "(short Row, [optional, defaultvalue(0)] VARIANT_BOOL WidthOnly) As short": the declared
// parameters less the directions in, out and the result, which comes last.
std::string Signature(const Declaration& d) {
    std::string list, result;
    for (const std::string& param : d.Params) {
        std::string_view text = param;
        std::string kept;
        bool retval = false;
        if (text.starts_with("[")) {
            const std::size_t close = text.find(']');
            std::string_view attributes = text.substr(1, close == std::string_view::npos ? 0 : close - 1);
            text.remove_prefix(close == std::string_view::npos ? text.size() : close + 1);
            while (!attributes.empty()) {
                const std::size_t comma = attributes.find(',');
                std::string_view attribute = Trim(attributes.substr(0, comma));
                if (attribute == "retval")
                    retval = true;
                else if (attribute != "in" && attribute != "out")
                    kept += (kept.empty() ? "" : ", ") + std::string(attribute);
                attributes.remove_prefix(comma == std::string_view::npos ? attributes.size() : comma + 1);
            }
        }
        text = Trim(text);
        if (retval) {
            // Cuts the parameter name and one pointer level, because the result is handed back
            // through a pointer: "BSTR* Text" becomes "BSTR*", then "BSTR", and prints as " As
            // BSTR".
            std::string_view type = text.substr(0, text.find_last_of(" \t"));
            if (type.ends_with("*")) type.remove_suffix(1);
            result = " As " + std::string(Trim(type));
            continue;
        }
        list += (list.empty() ? "" : ", ") + (kept.empty() ? "" : "[" + kept + "] ") + std::string(text);
    }
    return "(" + list + ")" + result;
}

// Calls f for each line that parses as a declaration and skips the others silently. The
// Declaration lives only for that one call, so f must copy what it keeps.
template <class F>
void ForEachDeclaration(std::string_view body, F&& f) {
    std::size_t from = 0;
    while (from < body.size()) {
        std::size_t end = body.find('\n', from);
        if (end == std::string_view::npos) end = body.size();
        Declaration d;
        if (ParseDeclaration(body.substr(from, end - from), d)) f(d);
        from = end + 1;
    }
}

// Compares the whole attribute, so "propput" does not match a "propputref" entry.
bool Has(const Declaration& d, std::string_view attribute) {
    for (const std::string& a : d.Attributes) {
        if (a == attribute) return true;
    }
    return false;
}

// The constants of every "typedef [attributes] enum { NAME = VALUE, ... } TYPE;" block, in order.
void ParseConstants(std::string_view idl, std::vector<std::pair<std::string, std::int32_t>>& constants) {
    std::size_t at = 0;
    while ((at = idl.find("enum {", at)) != std::string_view::npos) {
        const std::size_t open = idl.find('{', at);
        const std::size_t close = idl.find('}', open);
        if (open == std::string_view::npos || close == std::string_view::npos) return;
        std::string_view body = idl.substr(open + 1, close - open - 1);
        while (!body.empty()) {
            std::size_t comma = body.find(',');
            std::string_view item = Trim(body.substr(0, comma));
            const std::size_t equals = item.find('=');
            // An item without an equals sign is skipped, not numbered from its predecessor. This
            // also covers the empty piece after a trailing comma.
            if (equals != std::string_view::npos) {
                std::string_view value = Trim(item.substr(equals + 1));
                std::int32_t number = 0;
                std::from_chars(value.data(), value.data() + value.size(), number);
                constants.emplace_back(std::string(Trim(item.substr(0, equals))), number);
            }
            if (comma == std::string_view::npos) break;
            body.remove_prefix(comma + 1);
        }
        at = close;
    }
}

} // namespace

TypeLibrary TypeLibrary::Parse(std::string_view idl) {
    TypeLibrary library;
    ParseConstants(idl, library.constants_);
    ForEachDeclaration(Body(idl, "interface", "_Tabrix"), [&](const Declaration& d) {
        const char* kind = Has(d, "propget") ? "get" : Has(d, "propput") ? "put" : Has(d, "propputref") ? "putref" : "method";
        TypeEntry entry{d.Name, kind, d.Id, 0, 0, Signature(d)};
        for (const std::string& param : d.Params) {
            const std::string_view attributes = std::string_view(param).substr(0, param.find(']'));
            if (attributes.find("retval") != std::string_view::npos) continue; // the result, no argument
            // For "[in] short Row, [in, optional] short Col, [out, retval] BSTR* Text" the entry
            // ends with Params 2 and Optional 1.
            ++entry.Params;
            if (attributes.find("optional") != std::string_view::npos) ++entry.Optional;
        }
        library.members_.push_back(std::move(entry));
    });
    ForEachDeclaration(Body(idl, "dispinterface", "__Tabrix"), [&](const Declaration& d) {
        EventInfo event{d.Name, d.Id, {}, Signature(d)};
        for (const std::string& param : d.Params) {
            std::string_view text = param;
            EventParam p;
            if (text.starts_with("[")) {
                const std::size_t close = text.find(']');
                // An "[in, out]" parameter counts as by reference as well, since it is enough that
                // the list mentions out.
                p.ByRef = text.substr(0, close).find("out") != std::string_view::npos;
                text.remove_prefix(close == std::string_view::npos ? text.size() : close + 1);
            }
            text = Trim(text);
            // The star is among the separators so that both "VARIANT_BOOL* bCancel" and
            // "VARIANT_BOOL *bCancel" give "bCancel".
            const std::size_t space = text.find_last_of(" \t*");
            p.Name = std::string(space == std::string_view::npos ? text : text.substr(space + 1));
            event.Params.push_back(std::move(p));
        }
        library.events_.push_back(std::move(event));
    });
    return library;
}

// An empty file is not caught here but in Parse, where Body finds no interface and raises the same
// exception type.
TypeLibrary TypeLibrary::Load(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read the type library " + path);
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str());
}

// Null when no event has the id. The pointer leads into events_, so it must not be used after the
// library is gone.
const EventInfo* TypeLibrary::EventById(DISPID id) const {
    for (const EventInfo& e : events_) {
        if (e.Id == id) return &e;
    }
    return nullptr;
}

const EventInfo* TypeLibrary::EventByName(std::string_view name) const {
    for (const EventInfo& e : events_) {
        if (EqualsIgnoreCase(e.Name, name)) return &e;
    }
    return nullptr;
}

// The search runs in declaration order across all enums, so of two constants with the same name
// the first one wins.
std::optional<std::int32_t> TypeLibrary::Constant(std::string_view name) const {
    for (const auto& [constant, value] : constants_) {
        if (EqualsIgnoreCase(constant, name)) return value;
    }
    return std::nullopt;
}

// Get and put accessors are separate entries under one name; the first match is enough.
bool TypeLibrary::IsMember(std::string_view name) const {
    for (const TypeEntry& m : members_) {
        if (EqualsIgnoreCase(m.Name, name)) return true;
    }
    return false;
}

} // namespace tabrix::tc
