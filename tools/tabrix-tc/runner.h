// The test container's command line: options, scripts, exit status.
//   tabrix-tc [--size WxH] [--snapshot FILE] [--strict] [--library PATH] [SCRIPT ...]
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tabrix::tc {

inline constexpr int ExitOk = 0;
inline constexpr int ExitRuntimeError = 1; // under --strict
inline constexpr int ExitSyntaxError = 2;  // also a script or library that cannot be read

// args without the program's name. Statements come from the scripts, or from `in` when there
// are none (line by line with a prompt when terminal is true). Runtime output goes to out,
// syntax errors and failures to start to err.
int RunTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
            bool terminal);

} // namespace tabrix::tc
