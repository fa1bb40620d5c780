/*
 * Builds the statement tree of a script from its lines. ParseLine classifies a line, and Add puts
 * the result into the innermost open block or, if none is open, into the caller's list. The stack
 * open_ holds the blocks still waiting for their closing line, while outermost_ owns the tree
 * under construction until its outermost block closes. Finish has to be called after the last
 * line, since only then can a block left open be reported.
 */
#include "blocks.h"

#include "tabrix/automation/strings.h"

namespace tabrix::tc {

namespace {

std::string Quote(std::string_view word) {
    return "'" + std::string(word) + "'";
}

std::string_view Opener(StatementKind kind) {
    return kind == StatementKind::For ? "For" : kind == StatementKind::If ? "If" : "Do While";
}

std::string_view Closer(StatementKind kind) {
    return kind == StatementKind::For ? "Next" : kind == StatementKind::If ? "End If" : "Loop";
}

std::string_view Word(LineRole role) {
    switch (role) {
    case LineRole::ElseIf:
        return "ElseIf";
    case LineRole::Else:
        return "Else";
    case LineRole::EndIf:
        return "End If";
    case LineRole::Next:
        return "Next";
    default:
        return "Loop";
    }
}

// ElseIf, Else and EndIf all belong to an If, which is the fallback here; callers pass only roles
// that continue or close a block.
StatementKind BlockOf(LineRole role) {
    return role == LineRole::Next   ? StatementKind::For
           : role == LineRole::Loop ? StatementKind::DoWhile
                                    : StatementKind::If;
}

} // namespace

BlockBuilder::OpenBlock& BlockBuilder::Innermost(LineRole role, int lineNumber) {
    const StatementKind kind = BlockOf(role);
    bool found = false;
    for (const OpenBlock& block : open_)
        found = found || block.Block->Kind == kind;
    if (!found) throw SyntaxError(lineNumber, Quote(Word(role)) + " without " + Quote(Opener(kind)));
    // A match in the loop above proves that open_ is not empty, which back() needs.
    OpenBlock& innermost = open_.back();
    if (innermost.Block->Kind != kind) {
        throw SyntaxError(lineNumber, "expected " + Quote(Closer(innermost.Block->Kind)) + " for the " +
                                          std::string(Opener(innermost.Block->Kind)) + " of line " +
                                          std::to_string(innermost.Block->Line) + ", found " +
                                          Quote(Word(role)));
    }
    return innermost;
}

// inFor and inDo tell which loops surround the statement; they are passed on unchanged into its
// branches.
void BlockBuilder::CheckExits(const Statement& statement, bool inFor, bool inDo) const {
    if (statement.Kind == StatementKind::Exit && !(statement.LeavesFor ? inFor : inDo)) {
        throw SyntaxError(statement.Line, statement.LeavesFor ? "'Exit For' outside a For loop"
                                                              : "'Exit Do' outside a Do loop");
    }
    for (const Branch& branch : statement.Branches) {
        for (const StatementPtr& s : branch.Body)
            CheckExits(*s, inFor, inDo);
    }
    // A handler runs on its own, outside the loops around the line that set it.
    if (statement.Kind == StatementKind::Directive && statement.Dir.Handler)
        CheckExits(*statement.Dir.Handler, false, false);
}

void BlockBuilder::Add(std::string_view line, int lineNumber, std::vector<StatementPtr>& out) {
    ParsedLine parsed = ParseLine(line, lineNumber);
    // Chosen before open_ changes, so a block that opens on this line is added to its parent's
    // body and not to its own.
    std::vector<StatementPtr>& here = open_.empty() ? out : *open_.back().Body;
    switch (parsed.Role) {
    case LineRole::Blank:
        return;
    case LineRole::Simple: {
        // All open blocks count, not just the innermost: an 'Exit For' inside a Do While that
        // stands in a For is accepted.
        bool inFor = false, inDo = false;
        for (const OpenBlock& block : open_) {
            inFor = inFor || block.Block->Kind == StatementKind::For;
            inDo = inDo || block.Block->Kind == StatementKind::DoWhile;
        }
        CheckExits(*parsed.Statement, inFor, inDo);
        here.push_back(std::move(parsed.Statement));
        return;
    }
    case LineRole::Open: {
        // Taken before ownership moves away below. The entry in open_ only points at the
        // statement, which stays in place while outermost_ or the parent's body owns it.
        Statement* block = parsed.Statement.get();
        std::vector<StatementPtr>* body =
            block->Kind == StatementKind::If ? &block->Branches.back().Body : &block->Body;
        // An outermost block is held back until its closing line, so the caller's list never
        // contains a half-built one.
        if (open_.empty()) {
            outermost_ = std::move(parsed.Statement);
        } else {
            here.push_back(std::move(parsed.Statement));
        }
        open_.push_back({block, body});
        return;
    }
    case LineRole::ElseIf:
    case LineRole::Else: {
        OpenBlock& open = Innermost(parsed.Role, lineNumber);
        if (open.SawElse) throw SyntaxError(lineNumber, Quote(Word(parsed.Role)) + " after 'Else'");
        // Adding a branch may move the earlier ones in memory. Innermost has made sure that no
        // block inside them is still open, and open.Body is pointed at the new branch, so no old
        // address stays in use.
        Branch& branch = open.Block->Branches.emplace_back();
        branch.Line = lineNumber;
        branch.Condition = std::move(parsed.Condition);
        open.Body = &branch.Body;
        open.SawElse = parsed.Role == LineRole::Else;
        return;
    }
    case LineRole::EndIf:
    case LineRole::Next:
    case LineRole::Loop: {
        const Statement& block = *Innermost(parsed.Role, lineNumber).Block;
        // A bare Next closes the innermost For; one with a name must match its counter, ignoring
        // case, so "Next I" ends "For i".
        if (!parsed.Name.empty() && !EqualsIgnoreCase(parsed.Name, block.Names[0])) {
            throw SyntaxError(lineNumber, "'Next " + parsed.Name + "' ends the For of line " +
                                              std::to_string(block.Line) + ", whose counter is " +
                                              block.Names[0]);
        }
        open_.pop_back();
        if (open_.empty()) out.push_back(std::move(outermost_));
        return;
    }
    }
}

// Reports the innermost open block at the line that opened it, which is more useful than the end
// of the text.
void BlockBuilder::Finish() const {
    if (open_.empty()) return;
    const Statement& block = *open_.back().Block;
    throw SyntaxError(block.Line, Quote(Opener(block.Kind)) + " without " + Quote(Closer(block.Kind)));
}

// Both go together, because the entries of open_ point into the tree that outermost_ owns.
// Statements already handed to the caller's list stay there.
void BlockBuilder::Reset() {
    open_.clear();
    outermost_.reset();
}

// A newline at the very end adds no extra line, because the loop stops on empty text. If a line
// throws, the statements completed before it remain in the program.
void ParseScript(std::string_view text, Program& program) {
    BlockBuilder blocks;
    int lineNumber = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        ++lineNumber;
        blocks.Add(text.substr(0, end), lineNumber, program.Statements);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    blocks.Finish();
}

} // namespace tabrix::tc
