#include "line_editor.h"

#include <cstdio>
#include <cstdlib>
#include <editline/readline.h>
#include <memory>

namespace tabrix::tc {

LineEditor::LineEditor() {
    rl_readline_name = "tabrix-tc";
    using_history();
    stifle_history(1000);
}

bool LineEditor::Read(const char* prompt, std::string& line) {
    std::unique_ptr<char, decltype(&std::free)> text(readline(prompt), &std::free);
    if (!text) {
        // The end of the input: the shell's prompt goes on a line of its own.
        std::fputc('\n', stdout);
        return false;
    }
    line = text.get();
    // Blank lines and a line just like the one before are not worth recalling.
    if (line.find_first_not_of(" \t") != std::string::npos && line != last_) {
        add_history(text.get());
        last_ = line;
    }
    return true;
}

} // namespace tabrix::tc
