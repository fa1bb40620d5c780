// Puts a script's lines together into statements with bodies: For ... Next, If ... ElseIf ...
// Else ... End If and Do While ... Loop, nested in any way, Exit For and Exit Do inside the
// loops they leave. A script is parsed into this tree once; loops run the tree.
#pragma once

#include "parser.h"

namespace tabrix::tc {

class BlockBuilder {
public:
    // One line of the script. The statements that stand complete at the top level go to out: a
    // simple statement at once, a block when its last line came. Raises SyntaxError for a line
    // that closes or divides no open block, or an Exit outside its loop.
    void Add(std::string_view line, int lineNumber, std::vector<StatementPtr>& out);
    // Whether a block is open, waiting for its end.
    bool Open() const { return !open_.empty(); }
    // The end of the script: raises SyntaxError, at its first line, for a block still open.
    void Finish() const;
    // Forgets what is open (after an error, in an interactive session).
    void Reset();

private:
    struct OpenBlock {
        Statement* Block;
        std::vector<StatementPtr>* Body; // where its lines go now
        bool SawElse = false;
    };
    void CheckExits(const Statement& statement, bool inFor, bool inDo) const;
    OpenBlock& Innermost(LineRole closer, int lineNumber);

    StatementPtr outermost_;
    std::vector<OpenBlock> open_;
};

// Every line of a script; raises SyntaxError at the first malformed line or unbalanced block.
void ParseScript(std::string_view text, Program& program);

} // namespace tabrix::tc
