/*
 * Reads a member list line by line into a MemberList. Parse takes the first word of a line as its
 * keyword and passes the rest through helpers that cut pieces off the front or out of the middle:
 * SplitSignature the name and parameters, SplitType the type, TakeSubsystem the 'in' clause; the
 * words left over are checked as flags. Syntax errors go through Fail, which throws, so the first
 * one ends the parse. Order matters: a subsystem must be declared above the members that name it,
 * and a help line must directly follow its declaration.
 */
#include "member_list.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace membergen {

namespace {

std::string Trim(std::string s) {
    // The parameter is unsigned char because std::isspace is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    while (!s.empty() && !notSpace(static_cast<unsigned char>(s.back())))
        s.pop_back();
    std::size_t b = 0;
    while (b < s.size() && !notSpace(static_cast<unsigned char>(s[b])))
        ++b;
    return s.substr(b);
}

// Splits only where no bracket is open, so "a: SAFEARRAY(VARIANT), [b: long]" gives two parts.
// Empty text gives none, but once a separator has been seen the last part is kept even if empty:
// "a," gives "a" and "".
std::vector<std::string> SplitTopLevel(const std::string& s, char sep) {
    std::vector<std::string> parts;
    int depth = 0;
    std::string cur;
    for (char c : s) {
        if (c == '(' || c == '[') ++depth;
        if (c == ')' || c == ']') --depth;
        if (c == sep && depth == 0) {
            parts.push_back(Trim(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!Trim(cur).empty() || !parts.empty()) parts.push_back(Trim(cur));
    return parts;
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string x; in >> x;)
        w.push_back(x);
    return w;
}

// Being noreturn lets TakeSubsystem end in a call to Fail without a return after it.
[[noreturn]] void Fail(int line, const std::string& message) {
    throw std::runtime_error(std::to_string(line) + ": " + message);
}

// Peels the text from the outside in, so the marks must be nested in this order: "[&Row: long =
// -1]" gives optional, then byRef, then the name Row, the type long and the default "-1". A
// default without brackets leaves optional false; readers have to test defaultValue as well, as
// the IDL writer does.
Param ParseParam(std::string text, int line) {
    Param p;
    text = Trim(text);
    if (!text.empty() && text.front() == '[') {
        if (text.back() != ']') Fail(line, "unclosed [ in parameter " + text);
        p.optional = true;
        text = Trim(text.substr(1, text.size() - 2));
    }
    if (!text.empty() && text.front() == '&') {
        p.byRef = true;
        text = Trim(text.substr(1));
    }
    auto colon = text.find(':');
    if (colon == std::string::npos) Fail(line, "parameter without a type: " + text);
    p.name = Trim(text.substr(0, colon));
    std::string rest = Trim(text.substr(colon + 1));
    auto eq = rest.find('=');
    if (eq != std::string::npos) {
        p.defaultValue = Trim(rest.substr(eq + 1));
        rest = Trim(rest.substr(0, eq));
    }
    p.type = rest;
    if (p.name.empty() || p.type.empty()) Fail(line, "bad parameter: " + text);
    return p;
}

// "Name(params) rest" -> name, params, rest. Without parentheses params is empty.
void SplitSignature(const std::string& text, int line, std::string& name, std::vector<Param>& params,
                    std::string& rest) {
    // The name ends at the first character that is not a letter, digit or underscore, be it a
    // parenthesis, a colon or a space.
    std::size_t i = 0;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))
        ++i;
    name = text.substr(0, i);
    if (name.empty()) Fail(line, "missing name");
    rest = Trim(text.substr(i));
    params.clear();
    if (!rest.empty() && rest.front() == '(') {
        int depth = 0;
        std::size_t j = 0;
        // Depth is counted so that the closing parenthesis of SAFEARRAY(VARIANT) does not end the
        // list. The loop stops at the one that brings depth back to zero; j reaches the end only
        // if there is none.
        for (; j < rest.size(); ++j) {
            if (rest[j] == '(') ++depth;
            if (rest[j] == ')' && --depth == 0) break;
        }
        if (j == rest.size()) Fail(line, "unclosed parameter list");
        std::string inner = rest.substr(1, j - 1);
        for (const std::string& p : SplitTopLevel(inner, ','))
            if (!p.empty()) params.push_back(ParseParam(p, line));
        rest = Trim(rest.substr(j + 1));
    }
}

// ": TYPE words..." -> type and the words after it. The type may hold spaces
// ("unsigned char") or a pointer star; it ends where the flag words begin.
void SplitType(const std::string& rest, int line, bool required, std::string& type,
               std::vector<std::string>& flags) {
    std::string r = Trim(rest);
    type.clear();
    flags.clear();
    // Without a leading colon there is no type. That is how a method without a result is written,
    // and all its words then count as flags.
    if (r.empty() || r.front() != ':') {
        if (required) Fail(line, "missing ': TYPE'");
        flags = Words(r);
        return;
    }
    std::vector<std::string> w = Words(r.substr(1));
    if (w.empty()) Fail(line, "missing type");
    std::size_t n = 1;
    // "unsigned char get put" gives the type "unsigned char" and the flags get and put. Any other
    // type has to be one word, since its second word would be taken for a flag.
    if (w[0] == "unsigned" && w.size() > 1) n = 2;
    for (std::size_t i = 0; i < n; ++i)
        type += (i ? " " : "") + w[i];
    flags.assign(w.begin() + static_cast<std::ptrdiff_t>(n), w.end());
}

// Keeps a subsystem name to a single word: TakeSubsystem compares it with the one word after 'in',
// so a name holding a space could never be matched.
bool IsName(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// Takes "in SUBSYSTEM" out of a member's trailing words and returns the subsystem, which must
// have been declared above: every member says where it is implemented.
std::string TakeSubsystem(const MemberList& list, const std::string& member, std::vector<std::string>& words,
                          int line) {
    std::string subsystem;
    // After an erase i stays where it is, because the following words have moved down into its
    // place. The scan goes on after a hit so that a second 'in' is found and refused.
    for (std::size_t i = 0; i < words.size();) {
        if (words[i] != "in") {
            ++i;
            continue;
        }
        if (i + 1 == words.size()) Fail(line, "'in' without a subsystem");
        if (!subsystem.empty()) Fail(line, member + " has two subsystems");
        subsystem = words[i + 1];
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(i),
                    words.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    }
    if (subsystem.empty()) Fail(line, member + " has no subsystem: end the line with 'in SUBSYSTEM'");
    std::string declared;
    for (const Subsystem& s : list.subsystems) {
        if (s.name == subsystem) return subsystem;
        declared += (declared.empty() ? "" : ", ") + s.name;
    }
    Fail(line, "unknown subsystem " + subsystem + " for " + member +
                   " (declared: " + (declared.empty() ? "none" : declared) + ")");
}

// "TEXT" [# comment]. The text goes into the type library's helpstring attributes as it stands,
// so it holds no quote, backslash, bracket or brace.
std::string ParseHelp(const std::string& rest, int line) {
    std::string r = Trim(rest);
    // The search starts at 1 to pass over the opening quote. On an empty string it gives npos, and
    // the test below checks for emptiness before it calls front.
    auto close = r.find('"', 1);
    if (r.empty() || r.front() != '"' || close == std::string::npos) Fail(line, "expected: help \"TEXT\"");
    std::string after = Trim(r.substr(close + 1));
    if (!after.empty() && after.front() != '#') Fail(line, "unexpected " + after + " after the help text");
    std::string text = Trim(r.substr(1, close - 1));
    if (text.empty()) Fail(line, "empty help text");
    // A quote needs no test here, since the text was cut at the first one after the opening quote.
    if (text.find_first_of("\\[]{}") != std::string::npos)
        Fail(line, "help text with a backslash, bracket or brace: " + text);
    return text;
}

} // namespace

bool MemberList::IsEnum(const std::string& type) const {
    for (const Enumeration& e : enums)
        if (e.name == type) return true;
    return false;
}

MemberList Parse(const std::string& text) {
    MemberList list;
    std::istringstream in(text);
    int lineNo = 0;
    // Properties and methods share this counter and events have their own, both running in line
    // order. Inserting, moving or removing a declaration therefore renumbers the ones after it,
    // and with them the ids in the generated type library.
    int nextDispid = 1;
    int nextEvent = 1;
    // The help text of the declaration on the line before; a help line belongs to it.
    std::string* help = nullptr;
    int helpFor = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        // Help lines are handled before comments are stripped, so a # inside the quotes stays part
        // of the text. They leave helpFor at the declaration's line, so a second help line in a
        // row fails just like one after a blank line.
        if (Trim(line).starts_with("help ")) {
            if (!help || helpFor != lineNo - 1)
                Fail(lineNo, "help not right after a member, event or enumeration");
            *help = ParseHelp(Trim(line).substr(5), lineNo);
            continue;
        }
        // In the remaining lines a # starts a comment wherever it stands, even inside a default
        // value or a description.
        auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        line = Trim(line);
        if (line.empty()) continue;
        auto space = line.find(' ');
        std::string keyword = line.substr(0, space);
        std::string body = space == std::string::npos ? "" : Trim(line.substr(space + 1));
        // Cleared for each declaration and set again only by those that can carry a help text, so
        // a help line after library, uuid or subsystem is refused.
        help = nullptr;
        if (keyword == "library") {
            std::vector<std::string> w = Words(body);
            if (w.size() != 4 || w[2] != "lcid") Fail(lineNo, "expected: library NAME VERSION lcid N");
            list.library = w[0];
            list.version = w[1];
            list.lcid = std::stoi(w[3]);
        } else if (keyword == "uuid") {
            std::vector<std::string> w = Words(body);
            if (w.size() == 2 && w[0] == "library")
                list.libraryUuid = w[1];
            else if (w.size() == 3 && w[0] == "class")
                list.className = w[1], list.classUuid = w[2];
            else if (w.size() == 3 && w[0] == "interface")
                list.interfaceName = w[1], list.interfaceUuid = w[2];
            else if (w.size() == 3 && w[0] == "events")
                list.eventsName = w[1], list.eventsUuid = w[2];
            else
                Fail(lineNo, "expected: uuid library GUID | uuid class|interface|events NAME GUID");
        } else if (keyword == "subsystem") {
            // Only the first colon separates, so the description may contain more of them. Without
            // a colon the description is empty and the line is refused below.
            auto colon = body.find(':');
            Subsystem s{Trim(body.substr(0, colon)),
                        colon == std::string::npos ? "" : Trim(body.substr(colon + 1))};
            if (!IsName(s.name) || s.description.empty())
                Fail(lineNo, "expected: subsystem NAME: DESCRIPTION");
            for (const Subsystem& other : list.subsystems)
                if (other.name == s.name) Fail(lineNo, "subsystem " + s.name + " declared twice");
            list.subsystems.push_back(std::move(s));
        } else if (keyword == "prop") {
            Property p;
            std::string rest;
            SplitSignature(body, lineNo, p.name, p.index, rest);
            std::vector<std::string> flags;
            SplitType(rest, lineNo, true, p.type, flags);
            // Has to run before the loop over the flags, which would reject 'in' and the subsystem
            // name as unknown flags.
            p.subsystem = TakeSubsystem(list, p.name, flags, lineNo);
            // putByRef is shared by both kinds of assignment: "put putref&" makes the new value
            // travel by reference for put too.
            for (const std::string& f : flags) {
                if (f == "get")
                    p.get = true;
                else if (f == "put")
                    p.put = true;
                else if (f == "put&")
                    p.put = p.putByRef = true;
                else if (f == "putref")
                    p.putRef = true;
                else if (f == "putref&")
                    p.putRef = p.putByRef = true;
                else if (f == "hidden")
                    p.hidden = true;
                else
                    Fail(lineNo, "unknown flag " + f);
            }
            if (!p.get && !p.put && !p.putRef) Fail(lineNo, "property without access");
            p.dispid = nextDispid++;
            list.properties.push_back(std::move(p));
            // Points into the vector, so it has to be taken after the push_back. Later growth may
            // move the element, but help is cleared at the next declaration before anything is
            // added.
            help = &list.properties.back().help;
            helpFor = lineNo;
        } else if (keyword == "method") {
            Method m;
            std::string rest;
            SplitSignature(body, lineNo, m.name, m.params, rest);
            std::vector<std::string> flags;
            SplitType(rest, lineNo, false, m.result, flags);
            m.subsystem = TakeSubsystem(list, m.name, flags, lineNo);
            // The number is used up even if the line gives its own: a property, a method with
            // "dispid 100" and another property get 1, 100 and 3.
            m.dispid = nextDispid++;
            if (flags.size() == 2 && flags[0] == "dispid")
                m.dispid = std::stoi(flags[1]);
            else if (!flags.empty())
                Fail(lineNo, "unexpected " + flags[0]);
            list.methods.push_back(std::move(m));
            help = &list.methods.back().help;
            helpFor = lineNo;
        } else if (keyword == "event") {
            Event e;
            std::string rest;
            SplitSignature(body, lineNo, e.name, e.params, rest);
            std::vector<std::string> flags = Words(rest);
            e.subsystem = TakeSubsystem(list, e.name, flags, lineNo);
            // An event has no result type, so a colon and a type after its parameters also end up
            // here and are refused.
            if (!flags.empty()) Fail(lineNo, "unexpected " + flags[0]);
            e.dispid = nextEvent++;
            list.events.push_back(std::move(e));
            help = &list.events.back().help;
            helpFor = lineNo;
        } else if (keyword == "enum") {
            Enumeration e;
            auto colon = body.find(':');
            if (colon == std::string::npos) Fail(lineNo, "expected: enum NAME: CONST = VALUE, ...");
            e.name = Trim(body.substr(0, colon));
            // "A = 0, B = 1" gives the pairs (A, 0) and (B, 1). Each constant needs its value
            // written out; there is no counting up from the one before as in C.
            for (const std::string& c : SplitTopLevel(body.substr(colon + 1), ',')) {
                auto eq = c.find('=');
                if (eq == std::string::npos) Fail(lineNo, "constant without value: " + c);
                e.constants.emplace_back(Trim(c.substr(0, eq)), std::stol(Trim(c.substr(eq + 1))));
            }
            list.enums.push_back(std::move(e));
            help = &list.enums.back().help;
            helpFor = lineNo;
        } else {
            Fail(lineNo, "unknown keyword " + keyword);
        }
    }
    return list;
}

} // namespace membergen
