// Splits one script line into tokens: numbers (decimal, decimals with an exponent, &H
// hexadecimal), strings with doubled quotes, names, and the punctuation of the language. A `'`
// outside a string ends the line.
#pragma once

#include "tabrix/automation/variant.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tabrix::tc {

// A syntax error at a line of a script; the parser fills the line in.
class SyntaxError : public std::runtime_error {
public:
    SyntaxError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int Line() const { return line_; }

private:
    int line_;
};

enum class TokenKind { Number, String, Name, Punct, End };

struct Token {
    TokenKind Kind = TokenKind::End;
    std::string Text;   // the name, the punctuation, the string's value
    Variant Value;      // Number: Integer, Long or Double
    std::size_t Offset = 0; // where it starts in the line
};

// Raises SyntaxError (with the given line) for a malformed number, an unterminated string or a
// character the language does not use. The last token is always End.
std::vector<Token> Tokenize(std::string_view line, int lineNumber);

// The part of a line before a comment that starts with `'` outside a string.
std::string_view StripComment(std::string_view line);

} // namespace tabrix::tc
