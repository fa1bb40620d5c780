// Container directives (lines that start with a dot): the name and the words each one takes.
#pragma once

#include "syntax.h"

#include <string>
#include <string_view>

namespace tabrix::tc {

// text is the line after the dot. Raises SyntaxError for an unknown directive or wrong words.
StatementPtr ParseDirective(std::string_view text, int lineNumber);

// One statement (a directive too) from the text of a line; null for nothing but a comment.
StatementPtr ParseStatementText(std::string_view text, int lineNumber);

// One line for each directive: its name, its arguments and what it does.
std::string DirectiveHelp();

// The named keys of .key with their key codes; 0 for a name that is no key.
short NamedKeyCode(std::string_view name);

} // namespace tabrix::tc
