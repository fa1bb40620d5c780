// The line parser: one statement per line, keywords and names in any case. It checks the form
// of every statement and directive, so that a script with a syntax error is refused before
// anything of it runs. Lines that open, divide or close a block (For, If, Do While and their
// ends) come back marked as such; blocks.h puts them together.
#pragma once

#include "lexer.h"
#include "syntax.h"

#include <string_view>

namespace tabrix::tc {

// What a line is to the blocks around it.
enum class LineRole {
    Blank,  // nothing but blanks or a comment
    Simple, // a statement of its own, a one-line If too
    Open,   // For, a block If, Do While: the statement, its body still empty
    ElseIf, // with the condition
    Else,
    EndIf,
    Next, // with the counter's name when written
    Loop,
};

struct ParsedLine {
    LineRole Role = LineRole::Blank;
    StatementPtr Statement; // Simple, Open
    ExprPtr Condition;      // ElseIf
    std::string Name;       // Next
};

// One line of a script. Raises SyntaxError.
ParsedLine ParseLine(std::string_view line, int lineNumber);

// The words of the language that are no names.
bool IsReservedWord(std::string_view word);

} // namespace tabrix::tc
