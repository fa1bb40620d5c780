// The script parser: one statement per line, keywords and names in any case. It checks the
// form of every statement and directive, so that a script with a syntax error is refused
// before anything of it runs.
#pragma once

#include "lexer.h"
#include "syntax.h"

#include <string_view>

namespace tabrix::tc {

// Appends the statements of one line (none for a blank line or a comment). Raises SyntaxError.
void ParseLine(std::string_view line, int lineNumber, std::vector<StatementPtr>& out);

// Every line of a script; raises SyntaxError at the first malformed line.
void ParseScript(std::string_view text, Program& program);

// The words of the language that are no names.
bool IsReservedWord(std::string_view word);

} // namespace tabrix::tc
