// The interactive session's lines from a terminal, with line editing and the session's history
// (libedit): the arrow keys recall earlier lines.
#pragma once

#include "runner.h"

#include <string>

namespace tabrix::tc {

class LineEditor final : public LineReader {
public:
    LineEditor();
    bool Read(const char* prompt, std::string& line) override;

private:
    std::string last_; // the line last kept in the history
};

} // namespace tabrix::tc
