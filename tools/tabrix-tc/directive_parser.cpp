/*
 * Turns one directive line, given without its leading dot, into a Statement whose Directive holds
 * the name and the checked arguments. ParseDirective builds a DirectiveParser, which splits off
 * the name, looks it up in the Forms table and checks the rest by the shape found there;
 * directives with mixed arguments have their own code in Special and ParseOn. Malformed input
 * raises SyntaxError with the line number while parsing, before the directive is run. The same
 * table supplies the text of DirectiveHelp, and the key table serves both the check here and
 * callers of NamedKeyCode.
 */
#include "directive_parser.h"

#include "lexer.h"
#include "tabrix/automation/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tabrix::tc {

namespace {

// A carriage return is dropped only at the end, where a line from a CRLF file has it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Splits at runs of blanks and tabs, so no word is empty and blank text gives no words. There is
// no quoting: a quote is a character like others.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

// The shapes of the directives' arguments.
enum class Shape {
    None,       // .click
    Numbers,    // a fixed count of numbers
    OptNumbers, // none or the fixed count
    Rest,       // the rest of the line as it is (.echo, .type)
    Path,       // a file name, the rest of the line
    Special,    // checked by its own code below
};

// One row of the directive table. Name must be in lower case, since it is compared with the
// lowered name of the line. Count and Decimals are read only for Numbers and OptNumbers; a Special
// row leaves them at their defaults and its rules stand in Special or ParseOn.
struct DirectiveForm {
    std::string_view Name;
    Shape Kind;
    int Count = 0;         // numbers
    bool Decimals = false; // numbers may have a fraction
    std::string_view Args; // for .help: the arguments,
    std::string_view What; // and what it does
};

// The order here is the order of the help text. A new row with Shape::Special also needs a branch
// in Special, or its arguments pass unchecked.
constexpr DirectiveForm Forms[] = {
    {"new", Shape::OptNumbers, 2, false, "[W H]", "a fresh control, of the size given or the same size"},
    {"save", Shape::Path, 0, false, "FILE", "the control's properties to a JSON property store"},
    {"load", Shape::Path, 0, false, "FILE", "a fresh control from a JSON property store"},
    {"resize", Shape::Numbers, 2, false, "W H", "the control's new size"},
    {"mousedown", Shape::Special, 0, false, "BUTTON SHIFT X Y", "a mouse button pressed"},
    {"mousemove", Shape::Special, 0, false, "BUTTON SHIFT X Y", "the mouse moved"},
    {"mouseup", Shape::Special, 0, false, "BUTTON SHIFT X Y", "a mouse button released"},
    {"click", Shape::None, 0, false, "", "the click notification"},
    {"dblclick", Shape::None, 0, false, "", "the double-click notification"},
    {"leftclick", Shape::Numbers, 2, true, "X Y", "the left button clicked there (moved, pressed, released)"},
    {"dblleftclick", Shape::Numbers, 2, true, "X Y", "the left button double-clicked there"},
    {"keydown", Shape::Numbers, 2, false, "CODE SHIFT", "a key pressed"},
    {"keypress", Shape::Numbers, 1, false, "CODE", "a character typed"},
    {"keyup", Shape::Numbers, 2, false, "CODE SHIFT", "a key released"},
    {"key", Shape::Special, 0, false, "[Shift+|Ctrl+|Alt+]NAME",
     "a named key pressed and released (Left, Enter, F4...)"},
    {"type", Shape::Rest, 0, false, "TEXT", "the text typed, character by character"},
    {"tick", Shape::OptNumbers, 1, false, "[N]", "the virtual clock on to the next timer, N times"},
    {"wait", Shape::Numbers, 1, false, "MS", "the virtual clock on by MS milliseconds"},
    {"scroll", Shape::Special, 0, false, "V|H line+|line-|page+|page-|release|to N|track N",
     "a scroll bar used"},
    {"pick", Shape::Numbers, 1, false, "INDEX", "an item of the combo list picked"},
    {"splitbar", Shape::Special, 0, false, "down|move|up SHIFT X", "the split bar dragged"},
    {"focus", Shape::None, 0, false, "", "the focus to the control"},
    {"blur", Shape::None, 0, false, "", "the focus away from the control"},
    {"cursor", Shape::Special, 0, false, "X Y|outside", "the mouse pointer moved"},
    {"events", Shape::Special, 0, false, "on|off", "print every event raised, or not"},
    {"on", Shape::Special, 0, false, "EVENT [STATEMENT]",
     "run the statement at each such event; without one, no more"},
    {"snapshot", Shape::Path, 0, false, "FILE", "the grid as a PNG file"},
    {"pixel", Shape::Numbers, 2, false, "X Y", "print the colour of a pixel"},
    {"window", Shape::Special, 0, false, "NAME", "print a child window's place and state"},
    {"editor", Shape::None, 0, false, "", "print the open editor, its place and text"},
    {"focused", Shape::None, 0, false, "", "print which window has the focus"},
    {"pointer", Shape::None, 0, false, "", "print the mouse pointer's shape"},
    {"refreshes", Shape::None, 0, false, "", "print the repaints since last asked"},
    {"blits", Shape::None, 0, false, "", "print the block transfers to the surface since last asked"},
    {"notified", Shape::None, 0, false, "", "print the notifications since last asked"},
    {"modal", Shape::None, 0, false, "", "print the open modal dialog, a line for each of its parts"},
    {"members", Shape::None, 0, false, "", "print the control's members and events"},
    {"echo", Shape::Rest, 0, false, "TEXT", "print the text"},
    {"help", Shape::None, 0, false, "", "print this list"},
};

struct NamedKey {
    std::string_view Name;
    short Code;
};
// No key may have the code 0, because NamedKeyCode returns 0 for a name it does not find.
constexpr NamedKey Keys[] = {{"Left", 37},     {"Up", 38},     {"Right", 39},    {"Down", 40},
                             {"Space", 32},    {"Enter", 13},  {"Escape", 27},   {"Home", 36},
                             {"End", 35},      {"PageUp", 33}, {"PageDown", 34}, {"Tab", 9},
                             {"Backspace", 8}, {"Delete", 46}, {"F4", 115}};

// Parses a single line and is then thrown away. rest_ is a view into the caller's text, so that
// text must outlive the parser; what goes into the statement is copied.
class DirectiveParser {
public:
    DirectiveParser(std::string_view text, int line) : line_(line) {
        std::size_t end = 0;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t')
            ++end;
        // The name is lowered, the rest keeps its case and its leading blank: "Resize 300 200"
        // gives "resize" and " 300 200".
        name_ = LowerCase(text.substr(0, end));
        rest_ = text.substr(end);
    }

    StatementPtr Parse() {
        const DirectiveForm* form = nullptr;
        for (const DirectiveForm& s : Forms) {
            if (s.Name == name_) form = &s;
        }
        // Fail does not return, so form is not null below. An empty name means that nothing, or a
        // blank, followed the dot.
        if (!form) Fail(name_.empty() ? "expected a directive after '.'" : "unknown directive ." + name_);
        auto statement = std::make_unique<Statement>();
        statement->Kind = StatementKind::Directive;
        statement->Line = line_;
        Directive& d = statement->Dir;
        d.Name = name_;
        // Has to come before StripComment below, which would cut text that belongs to the
        // argument. Only the first blank is dropped, so two blanks after .echo print one. Words
        // and Numbers stay empty for these directives.
        if (form->Kind == Shape::Rest) {
            // One separating blank; the rest is the text, comments and blanks included.
            std::string_view rest = rest_;
            if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
            if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
            d.Text = std::string(rest);
            return statement;
        }
        // Also ahead of the common path: what follows the event name is a statement of the script,
        // not a list of words, and goes to the statement parser uncut.
        if (name_ == "on") {
            ParseOn(d);
            return statement;
        }
        // Text keeps the blanks inside the arguments, Words does not. A file name is taken from
        // Text, so it may contain blanks.
        d.Text = std::string(Trim(StripComment(rest_)));
        d.Words = Words(d.Text);
        switch (form->Kind) {
        case Shape::None:
            Count(d, 0);
            break;
        case Shape::Numbers:
            Numbers(d, 0, form->Count, form->Decimals);
            break;
        case Shape::OptNumbers:
            // Either no numbers or the full count: .new alone leaves Numbers empty, .new 300 200
            // fills it, .new 300 is an error.
            if (!d.Words.empty()) Numbers(d, 0, form->Count, form->Decimals);
            break;
        case Shape::Path:
            if (d.Text.empty()) Fail("." + name_ + " needs a file name");
            break;
        default:
            Special(d);
            break;
        }
        return statement;
    }

private:
    // Checks the directives whose arguments are of mixed kinds. Number appends to d.Numbers, so an
    // index there is not the index of the word: ".scroll V to 5" has its 5 in Words[2] and in
    // Numbers[0]. Words keep the script's spelling, as only the comparisons ignore case.
    void Special(Directive& d) {
        if (name_ == "mousedown" || name_ == "mousemove" || name_ == "mouseup") {
            Count(d, 4);
            // Button and shift must be whole numbers, the coordinates may have a fraction.
            Number(d, 0, false);
            Number(d, 1, false);
            Number(d, 2, true);
            Number(d, 3, true);
        } else if (name_ == "key") {
            Count(d, 1);
            std::string_view key = d.Words[0];
            // Takes modifiers off the front until no plus is left. "Shift+Ctrl+F4" checks "shift",
            // then "ctrl", and leaves "F4" for the key table. A plus with nothing before it fails
            // as an unknown modifier. This only checks: Words[0] keeps the whole combination for
            // the code that runs the directive.
            for (;;) {
                std::size_t plus = key.find('+');
                if (plus == std::string_view::npos) break;
                std::string modifier = LowerCase(key.substr(0, plus));
                if (modifier != "shift" && modifier != "ctrl" && modifier != "alt")
                    Fail("unknown modifier " + std::string(key.substr(0, plus)));
                key.remove_prefix(plus + 1);
            }
            if (NamedKeyCode(key) == 0) Fail("unknown key " + std::string(key));
        } else if (name_ == "scroll") {
            // Words[0] and Words[1] are read below, so their presence is checked first. How many
            // words are right depends on the action: three with the position for to and track, two
            // for the others.
            if (d.Words.size() < 2) Fail(".scroll needs V or H and an action");
            OneOf(d.Words[0], {"v", "h"});
            const std::string action = LowerCase(d.Words[1]);
            if (action == "to" || action == "track") {
                Count(d, 3);
                Number(d, 2, false);
            } else {
                Count(d, 2);
                OneOf(action, {"line+", "line-", "page+", "page-", "release"});
            }
        } else if (name_ == "splitbar") {
            Count(d, 3);
            OneOf(d.Words[0], {"down", "move", "up"});
            Number(d, 1, false);
            Number(d, 2, true);
        } else if (name_ == "cursor") {
            // A single word must be "outside". Any other count goes to Numbers, which demands two,
            // so a bare .cursor is reported as lacking its two arguments.
            if (d.Words.size() == 1) {
                OneOf(d.Words[0], {"outside"});
            } else {
                Numbers(d, 0, 2, false);
            }
        } else if (name_ == "events") {
            Count(d, 1);
            OneOf(d.Words[0], {"on", "off"});
        } else if (name_ == "window") {
            Count(d, 1);
        }
    }

    // .on EVENT [STATEMENT]
    void ParseOn(Directive& d) {
        std::string_view rest = Trim(rest_);
        std::size_t end = 0;
        while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t')
            ++end;
        // A comment that starts where the event name should stand leaves it empty, and the
        // directive fails as one without an event.
        std::string_view event = StripComment(rest.substr(0, end));
        if (event.empty()) Fail(".on needs an event name");
        d.Words.emplace_back(event);
        // The handler is parsed now and kept as a statement tree, so a malformed one is reported
        // at the .on line and not at the first event.
        d.Handler = ParseStatementText(rest.substr(end), line_);
    }

    // Must precede any access to d.Words by index, since the other checks do not test the bounds
    // themselves.
    void Count(const Directive& d, std::size_t count) {
        if (d.Words.size() != count) {
            Fail("." + name_ + " takes " +
                 (count == 0 ? std::string("no arguments")
                             : std::to_string(count) + " argument" + (count == 1 ? "" : "s")));
        }
    }
    // Demands exactly count words from index first to the end, then converts them in order, so
    // Numbers ends up in the order of the line.
    void Numbers(Directive& d, std::size_t first, int count, bool decimals) {
        Count(d, first + static_cast<std::size_t>(count));
        for (std::size_t i = first; i < d.Words.size(); ++i)
            Number(d, i, decimals);
    }
    // Converts one word and appends it to d.Numbers. The word must be used up to its last
    // character, so "12px" fails, and from_chars takes no leading plus. It does read "inf" and
    // "nan", which the isfinite test turns away.
    void Number(Directive& d, std::size_t index, bool decimals) {
        const std::string& word = d.Words[index];
        double value = 0;
        auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
            Fail("expected a number, found '" + word + "'");
        }
        // The value is tested, not the spelling: "5.0" and "1e2" pass as whole numbers, "2.5" does
        // not.
        if (!decimals && value != std::trunc(value)) Fail("expected a whole number, found '" + word + "'");
        // Keeps the value within what a 32-bit int can hold, for code that converts it later. The
        // limit is the same on both sides, so -2147483648 is refused too.
        if (std::fabs(value) > 2147483647.0) Fail("number out of range: " + word);
        d.Numbers.push_back(value);
    }
    // The choices must be given in lower case, because only word is lowered. The list for the
    // message grows while searching and is complete when nothing matched: "expected on, off, found
    // 'x'".
    void OneOf(std::string_view word, std::initializer_list<std::string_view> choices) {
        std::string lower = LowerCase(word);
        std::string list;
        for (std::string_view c : choices) {
            if (lower == c) return;
            if (!list.empty()) list += ", ";
            list += c;
        }
        Fail("expected " + list + ", found '" + std::string(word) + "'");
    }
    [[noreturn]] void Fail(const std::string& message) const { throw SyntaxError(line_, message); }

    int line_;
    std::string name_;
    std::string_view rest_;
};

} // namespace

// Ignores case and returns 0 for an unknown name. Modifiers must be taken off before the call, as
// "Shift+F4" matches no entry.
short NamedKeyCode(std::string_view name) {
    for (const NamedKey& key : Keys) {
        if (EqualsIgnoreCase(key.Name, name)) return key.Code;
    }
    return 0;
}

std::string DirectiveHelp() {
    std::string text;
    for (const DirectiveForm& form : Forms) {
        std::string usage =
            "." + std::string(form.Name) + (form.Args.empty() ? "" : " ") + std::string(form.Args);
        // Descriptions line up at column 26. A longer usage gets one blank instead: ".tick [N]" is
        // padded from 9 to 26, while ".mousedown BUTTON SHIFT X Y" with its 27 characters becomes
        // 28, so usage and description do not run together.
        usage.resize(std::max<std::size_t>(usage.size() + 1, 26), ' ');
        text += usage + std::string(form.What) + '\n';
    }
    return text;
}

StatementPtr ParseDirective(std::string_view text, int lineNumber) {
    return DirectiveParser(text, lineNumber).Parse();
}

} // namespace tabrix::tc
