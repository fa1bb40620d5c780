/*
 * Turns one line of script text into a token list in a single left-to-right scan. Tokenize picks a
 * branch from the first character of a token, and that branch finds the token's end, fills in kind
 * and text and moves the scan index past it. Numeric literals also get their Variant type here,
 * decimal ones through IntegerLiteral when they have no fraction or exponent. StripComment is a
 * separate pass that follows the same quote rule but returns a view into the caller's line, so
 * that text must outlive the result.
 */
#include "lexer.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tabrix::tc {

namespace {

// The casts matter: the cctype functions are undefined for negative values, which a plain char can
// hold for bytes above 127.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Integer literals take the smallest of Integer and Long that holds them, as in the usual
// dialect; larger ones become Double.
Variant IntegerLiteral(double value) {
    // The value is never negative, since a minus sign is a token of its own, so only upper limits
    // are tested: 32767 is an Integer, 32768 a Long and 2147483648 a Double.
    if (value <= std::numeric_limits<short>::max()) return Variant::I2(static_cast<short>(value));
    if (value <= std::numeric_limits<std::int32_t>::max()) return Variant::I4(static_cast<std::int32_t>(value));
    return Variant::R8(value);
}

} // namespace

std::string_view StripComment(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A doubled quote inside a string flips the flag twice, so the state after it is still
        // "inside the string".
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '\'' && !quoted) return line.substr(0, i);
    }
    return line;
}

std::vector<Token> Tokenize(std::string_view line, int lineNumber) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    // Throws, so the code after a call to it can rely on the condition it tested.
    auto fail = [&](const std::string& message) { throw SyntaxError(lineNumber, message); };
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Strings are consumed whole in their own branch, so an apostrophe met here is outside any
        // string.
        if (c == '\'') break;
        Token token;
        token.Offset = i;
        if (IsDigit(c)) {
            std::size_t end = i;
            while (end < line.size() && IsDigit(line[end])) ++end;
            bool decimal = false;
            // The point belongs to the number only when a digit follows: "1.5" is one token, while
            // "1." is the number 1 and then the punctuation ".".
            if (end + 1 < line.size() && line[end] == '.' && IsDigit(line[end + 1])) {
                decimal = true;
                ++end;
                while (end < line.size() && IsDigit(line[end])) ++end;
            }
            if (end < line.size() && (line[end] == 'e' || line[end] == 'E')) {
                std::size_t exp = end + 1;
                if (exp < line.size() && (line[exp] == '+' || line[exp] == '-')) ++exp;
                // The exponent is taken only if it has a digit. Otherwise end stays on the "e",
                // and the name-character test below rejects text such as "1e+" as malformed.
                if (exp < line.size() && IsDigit(line[exp])) {
                    decimal = true;
                    end = exp;
                    while (end < line.size() && IsDigit(line[end])) ++end;
                }
            }
            if (end < line.size() && IsNameChar(line[end])) fail("malformed number");
            double value = 0;
            std::from_chars(line.data() + i, line.data() + end, value);
            if (!std::isfinite(value)) fail("number out of range");
            token.Kind = TokenKind::Number;
            // A fraction or exponent makes a Double even for a whole value: 1000 is an Integer,
            // 1e3 a Double.
            token.Value = decimal ? Variant::R8(value) : IntegerLiteral(value);
            token.Text = std::string(line.substr(i, end - i));
            i = end;
        } else if (c == '&' && i + 1 < line.size() && (line[i + 1] == 'H' || line[i + 1] == 'h') &&
                   i + 2 < line.size() && std::isxdigit(static_cast<unsigned char>(line[i + 2]))) {
            std::size_t end = i + 2;
            while (end < line.size() && std::isxdigit(static_cast<unsigned char>(line[end]))) ++end;
            // "&Hex(1)" is the operator & before Hex: a name character right after the digits
            // means the digits were the start of a name.
            if (end < line.size() && IsNameChar(line[end])) {
                // Pushes the operator here and steps over one character only, so the next round
                // reads the name from its "H".
                token.Kind = TokenKind::Punct;
                token.Text.assign(1, '&');
                ++i;
                tokens.push_back(std::move(token));
                continue;
            }
            std::string_view digits = line.substr(i + 2, end - i - 2);
            while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
            // Eight digits fill exactly 32 bits, so the conversion below cannot overflow.
            // &HFFFFFFFF becomes the Long -1.
            if (digits.size() > 8) fail("hexadecimal number out of range");
            std::uint32_t value = 0;
            std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
            token.Kind = TokenKind::Number;
            // Up to four digits make an Integer, as "&HFFFF" = -1; more make a Long.
            token.Value = digits.size() <= 4 ? Variant::I2(static_cast<short>(static_cast<std::uint16_t>(value)))
                                             : Variant::I4(static_cast<std::int32_t>(value));
            token.Text = std::string(line.substr(i, end - i));
            i = end;
        } else if (c == '"') {
            std::string text;
            std::size_t j = i + 1;
            for (;;) {
                if (j >= line.size()) fail("unterminated string");
                if (line[j] == '"') {
                    // Two quotes in a row stand for one quote in the value, and a single one ends
                    // the string.
                    if (j + 1 < line.size() && line[j + 1] == '"') {
                        text += '"';
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += line[j++];
            }
            token.Kind = TokenKind::String;
            token.Text = std::move(text);
            i = j + 1;
        } else if (IsNameStart(c)) {
            std::size_t end = i;
            while (end < line.size() && IsNameChar(line[end])) ++end;
            token.Kind = TokenKind::Name;
            token.Text = std::string(line.substr(i, end - i));
            i = end;
        } else {
            static constexpr std::string_view pairs[] = {"<>", "<=", ">="};
            static constexpr std::string_view singles = "(),.=+-*/\\&?<>";
            token.Kind = TokenKind::Punct;
            // Two-character operators are tried first, or "<=" would come out as "<" and "=". At
            // the last character substr returns just one character, which matches no pair.
            for (std::string_view pair : pairs) {
                if (line.substr(i, 2) == pair) token.Text = std::string(pair);
            }
            if (token.Text.empty()) {
                if (singles.find(c) == std::string_view::npos) fail(std::string("unexpected character '") + c + "'");
                token.Text = std::string(1, c);
            }
            i += token.Text.size();
        }
        tokens.push_back(std::move(token));
    }
    Token end;
    // The kind stays at its default, End. The offset is the line's full length even when a comment
    // stopped the scan earlier.
    end.Offset = line.size();
    tokens.push_back(std::move(end));
    return tokens;
}

} // namespace tabrix::tc
