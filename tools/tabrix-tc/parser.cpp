// Statements and expressions. Directives are parsed in directive_parser.cpp.
#include "parser.h"

#include "directive_parser.h"
#include "tabrix/automation/strings.h"

#include <array>
#include <cctype>

namespace tabrix::tc {

namespace {

// Keywords match in any case, punctuation exactly. String and number tokens never match, so a
// string holding "then" or ")" can't be taken for the keyword or the bracket.
bool Is(const Token& token, std::string_view text) {
    return (token.Kind == TokenKind::Punct && token.Text == text) ||
           (token.Kind == TokenKind::Name && EqualsIgnoreCase(token.Text, text));
}

// Recursive descent over the tokens of one line. at_ marks the next unread token; Accept and
// Expect move it on, and a rule that doesn't fit throws SyntaxError instead of recovering. The
// last token must be of kind End, since AtEnd looks for nothing else and Next stops there. Line,
// Condition and Statement refuse leftover tokens themselves, while Expression leaves them to its
// caller.
class Parser {
public:
    Parser(std::vector<Token> tokens, int line) : tokens_(std::move(tokens)), line_(line) {}

    // A line that is no If: a block's header or end, Exit, or a statement.
    ParsedLine Line() {
        ParsedLine parsed;
        parsed.Role = LineRole::Simple;
        if (Accept("for")) {
            parsed.Role = LineRole::Open;
            parsed.Statement = Make(StatementKind::For);
            parsed.Statement->Names.push_back(Name("a counter"));
            Expect("=");
            parsed.Statement->Value = Expression();
            Expect("To");
            parsed.Statement->Limit = Expression();
            if (Accept("step")) parsed.Statement->Step = Expression();
        } else if (Accept("do")) {
            Expect("While");
            parsed.Role = LineRole::Open;
            parsed.Statement = Make(StatementKind::DoWhile);
            parsed.Statement->Condition = Expression();
        } else if (Accept("elseif")) {
            parsed.Role = LineRole::ElseIf;
            parsed.Condition = Expression();
            Expect("Then");
        } else if (Accept("else")) {
            // The check after the chain refuses text behind Else: `Else x = 1` fails at 'x', and
            // `Else If` in two words fails at 'If'.
            parsed.Role = LineRole::Else;
        } else if (Accept("end")) {
            Expect("If");
            parsed.Role = LineRole::EndIf;
        } else if (Accept("next")) {
            parsed.Role = LineRole::Next;
            if (!AtEnd()) parsed.Name = Name("a counter");
        } else if (Accept("loop")) {
            parsed.Role = LineRole::Loop;
        } else if (Accept("exit")) {
            parsed.Statement = Make(StatementKind::Exit);
            if (Accept("for")) {
                parsed.Statement->LeavesFor = true;
            } else if (!Accept("do")) {
                Fail("expected For or Do after Exit");
            }
        } else {
            parsed.Statement = Statement();
        }
        if (!AtEnd()) Fail("unexpected '" + Peek().Text + "'");
        return parsed;
    }

    // The whole of the tokens as one expression: an If's condition.
    ExprPtr Condition() {
        ExprPtr condition = Expression();
        if (!AtEnd()) Fail("unexpected '" + Peek().Text + "'");
        return condition;
    }

    StatementPtr Statement() {
        auto statement = std::make_unique<tc::Statement>();
        statement->Line = line_;
        if (Accept("?") || Accept("print")) {
            statement->Kind = StatementKind::Print;
            if (!AtEnd()) statement->Args = ExpressionList();
        } else if (Accept("dim")) {
            statement->Kind = StatementKind::Dim;
            do {
                statement->Names.push_back(Name("a variable name"));
            } while (Accept(","));
        } else if (Accept("set")) {
            statement->Kind = StatementKind::Assign;
            statement->IsSet = true;
            statement->Target = Path();
            Expect("=");
            statement->Value = Expression();
        } else if (Accept("call")) {
            statement->Kind = StatementKind::Call;
            statement->Target = Path();
            // `Call f(1)` ends up as target f with Args holding 1, the same form as `f 1`. `Call f
            // 1` is refused below, as the 1 is left over.
            MoveArguments(*statement);
        } else {
            CallOrAssignment(*statement);
        }
        if (!AtEnd()) Fail("unexpected '" + Peek().Text + "'");
        return statement;
    }

private:
    // `Name = expr`, `Name(args) = expr`, `Name args`, `Name(args)`, `Name (a), b`.
    void CallOrAssignment(tc::Statement& statement) {
        // Kept for a second reading. `Foo (a), b` shows why: the first Path takes `(a)` as
        // arguments and stops at the comma, which is neither `=` nor the end. Back at start, Path
        // takes only Foo, and ExpressionList reads the parenthesised a, then b.
        const std::size_t start = at_;
        ExprPtr path = Path();
        // An `=` right after the path assigns; further right it compares, so `Foo a = b` calls Foo
        // with one argument, the comparison.
        if (Accept("=")) {
            statement.Kind = StatementKind::Assign;
            statement.Target = std::move(path);
            statement.Value = Expression();
            return;
        }
        statement.Kind = StatementKind::Call;
        if (AtEnd()) {
            statement.Target = std::move(path);
            MoveArguments(statement);
            return;
        }
        // Arguments without parentheses: the parentheses after the name, if any, belong to
        // the first argument, so parse the path again without them.
        at_ = start;
        statement.Target = Path(/*lastArgs=*/false);
        statement.Args = ExpressionList();
    }

    // Moves the arguments of the last name only: in `a(1).b(2)` the 2 goes to the statement, and
    // the 1 stays with a inside Target->Object. Target must be set.
    void MoveArguments(tc::Statement& statement) {
        statement.Args = std::move(statement.Target->Args);
        statement.Target->Args.clear();
        statement.Target->HasArgs = false;
    }

    // Name [(args)] {.Name [(args)]}. Without lastArgs the last name takes no parentheses.
    ExprPtr Path(bool lastArgs = true) {
        // Builds the chain from the left, each new name taking the path so far as its Object.
        // `a.b(1).c` returns c, whose Object is b with its argument 1, whose Object is a; the
        // first name's Object is null.
        ExprPtr path;
        for (;;) {
            auto ref = std::make_unique<Expr>();
            ref->Kind = ExprKind::Reference;
            ref->Name = Name("a name");
            ref->Object = std::move(path);
            // Matters only for a call without parentheses. In `g.Cell(1, 2).Put (3), 4` the first
            // brackets are followed by a dot and become Cell's arguments, while `(3)` stays unread
            // for ExpressionList.
            const bool moreFollows = !lastArgs && FollowedByDotAfterArgs();
            if (Is(Peek(), "(") && (lastArgs || moreFollows)) {
                Next();
                ref->HasArgs = true;
                ref->Args = ArgumentList();
            }
            path = std::move(ref);
            if (!Accept(".")) return path;
        }
    }

    // Whether "(...)" at the current token is followed by "." (so it belongs to a middle name).
    bool FollowedByDotAfterArgs() const {
        if (!Is(Peek(), "(")) return false;
        // Counts nested brackets to find the partner of the first: in `(f(1), 2).x` the depth goes
        // 1, 2, 1, 0, and only at 0 is the next token looked at. Unclosed brackets give false, and
        // the error comes later, when the arguments are parsed.
        int depth = 0;
        for (std::size_t i = at_; i < tokens_.size(); ++i) {
            if (Is(tokens_[i], "(")) ++depth;
            if (Is(tokens_[i], ")") && --depth == 0) return i + 1 < tokens_.size() && Is(tokens_[i + 1], ".");
        }
        return false;
    }

    // After "(": arguments up to ")". An empty place between commas is an omitted argument.
    std::vector<ExprPtr> ArgumentList() {
        // `()` gives no arguments at all, yet a comma makes a place on both sides: `(1,)` gives 1
        // and Missing, `(,)` gives two Missing.
        std::vector<ExprPtr> args;
        if (Accept(")")) return args;
        for (;;) {
            if (Is(Peek(), ",") || Is(Peek(), ")")) {
                args.push_back(Literal(Variant::Missing()));
            } else {
                args.push_back(Expression());
            }
            if (Accept(")")) return args;
            Expect(",");
        }
    }

    std::vector<ExprPtr> ExpressionList() {
        std::vector<ExprPtr> list;
        do {
            // A comma where a value is due leaves Missing: `Foo , 2` gives Missing and 2. Unlike
            // in brackets, a trailing comma is an error, since Expression then finds the end of
            // the line.
            list.push_back(Is(Peek(), ",") ? Literal(Variant::Missing()) : Expression());
        } while (Accept(","));
        return list;
    }

    // Lowest to highest: Or, And, Not, comparisons, &, + -, Mod, \, * /, unary minus.
    ExprPtr Expression() { return OrLevel(); }

    // This level and the binary ones below read their operands from the next tighter level and
    // fold them to the left in a loop, so `a Or b Or c` becomes (a Or b) Or c. A new operator
    // belongs in the level of its rank.
    ExprPtr OrLevel() {
        ExprPtr left = AndLevel();
        while (Accept("or"))
            left = Binary(Op::Or, std::move(left), AndLevel());
        return left;
    }
    ExprPtr AndLevel() {
        ExprPtr left = NotLevel();
        while (Accept("and"))
            left = Binary(Op::And, std::move(left), NotLevel());
        return left;
    }
    // Not binds looser than the comparisons, so `Not a = b` negates the whole of a = b. As the
    // right side of a comparison it is refused: in `a = Not b` Primary meets the reserved word and
    // fails.
    ExprPtr NotLevel() {
        if (Accept("not")) return Unary(Op::Not, NotLevel());
        return Comparison();
    }
    ExprPtr Comparison() {
        // Accept compares whole tokens, so `<` standing before `<=` in the table can't match half
        // of the longer sign.
        static constexpr std::array<std::pair<std::string_view, Op>, 6> ops{
            {{"=", Op::Eq}, {"<>", Op::Ne}, {"<", Op::Lt}, {">", Op::Gt}, {"<=", Op::Le}, {">=", Op::Ge}}};
        ExprPtr left = Concatenation();
        for (;;) {
            bool matched = false;
            for (auto [text, op] : ops) {
                if (Accept(text)) {
                    left = Binary(op, std::move(left), Concatenation());
                    matched = true;
                    break;
                }
            }
            if (!matched) return left;
        }
    }
    ExprPtr Concatenation() {
        ExprPtr left = Additive();
        while (Accept("&"))
            left = Binary(Op::Concat, std::move(left), Additive());
        return left;
    }
    // + and - share one loop because they rank equal: `10 - 3 - 2` is (10 - 3) - 2, which is 5.
    ExprPtr Additive() {
        ExprPtr left = Modulo();
        for (;;) {
            if (Accept("+")) {
                left = Binary(Op::Add, std::move(left), Modulo());
            } else if (Accept("-")) {
                left = Binary(Op::Sub, std::move(left), Modulo());
            } else {
                return left;
            }
        }
    }
    ExprPtr Modulo() {
        ExprPtr left = IntegerDivision();
        while (Accept("mod"))
            left = Binary(Op::Mod, std::move(left), IntegerDivision());
        return left;
    }
    ExprPtr IntegerDivision() {
        ExprPtr left = Multiplicative();
        while (Accept("\\"))
            left = Binary(Op::IntDiv, std::move(left), Multiplicative());
        return left;
    }
    ExprPtr Multiplicative() {
        ExprPtr left = Negation();
        for (;;) {
            if (Accept("*")) {
                left = Binary(Op::Mul, std::move(left), Negation());
            } else if (Accept("/")) {
                left = Binary(Op::Div, std::move(left), Negation());
            } else {
                return left;
            }
        }
    }
    // Recurses, so signs may be stacked, as in `2 - -3`. A unary plus leaves no node in the tree.
    ExprPtr Negation() {
        if (Accept("-")) return Unary(Op::Negate, Negation());
        if (Accept("+")) return Negation();
        return Primary();
    }

    ExprPtr Primary() {
        const Token& token = Peek();
        ExprPtr value;
        if (token.Kind == TokenKind::Number) {
            value = Literal(Next().Value);
        } else if (token.Kind == TokenKind::String) {
            value = Literal(Variant::String(Next().Text));
        } else if (Accept("(")) {
            // The brackets stay in the tree as a Paren node around the expression, so `(a)` can be
            // told from `a`.
            value = std::make_unique<Expr>();
            value->Kind = ExprKind::Paren;
            value->Left = Expression();
            Expect(")");
        } else if (Accept("true")) {
            // The word values return at once, past the loop for members below, so the dot in
            // `True.x` is left unread and the line is refused.
            return Literal(Variant::Bool(true));
        } else if (Accept("false")) {
            return Literal(Variant::Bool(false));
        } else if (Accept("empty")) {
            return Literal(Variant());
        } else if (Accept("null")) {
            return Literal(Variant::Null());
        } else if (Accept("nothing")) {
            return Literal(Variant::Dispatch(nullptr));
        } else if (token.Kind == TokenKind::Name && !IsReservedWord(token.Text)) {
            // In an expression, brackets after a name are taken as its arguments, so `x = f (1)`
            // passes 1 to f.
            return Path();
        } else {
            Fail(token.Kind == TokenKind::End ? "expected an expression" : "unexpected '" + token.Text + "'");
        }
        // Members of a parenthesised value: (expr).Name
        while (Accept(".")) {
            auto ref = std::make_unique<Expr>();
            ref->Kind = ExprKind::Reference;
            ref->Name = Name("a name");
            ref->Object = std::move(value);
            if (Accept("(")) {
                ref->HasArgs = true;
                ref->Args = ArgumentList();
            }
            value = std::move(ref);
        }
        return value;
    }

    StatementPtr Make(StatementKind kind) const {
        auto statement = std::make_unique<tc::Statement>();
        statement->Kind = kind;
        statement->Line = line_;
        return statement;
    }

    static ExprPtr Literal(Variant value) {
        auto e = std::make_unique<Expr>();
        e->Kind = ExprKind::Literal;
        e->Value = std::move(value);
        return e;
    }
    static ExprPtr Unary(Op op, ExprPtr operand) {
        auto e = std::make_unique<Expr>();
        e->Kind = ExprKind::Unary;
        e->Operator = op;
        e->Left = std::move(operand);
        return e;
    }
    static ExprPtr Binary(Op op, ExprPtr left, ExprPtr right) {
        auto e = std::make_unique<Expr>();
        e->Kind = ExprKind::Binary;
        e->Operator = op;
        e->Left = std::move(left);
        e->Right = std::move(right);
        return e;
    }

    // what fills the message: `Dim If` fails with "expected a variable name, found 'If'". Reserved
    // words are refused after a dot as well, so a member called Next or Step can't be written.
    std::string Name(const char* what) {
        const Token& token = Peek();
        if (token.Kind != TokenKind::Name || IsReservedWord(token.Text)) {
            Fail(std::string("expected ") + what +
                 (token.Kind == TokenKind::End ? "" : ", found '" + token.Text + "'"));
        }
        return Next().Text;
    }

    const Token& Peek() const { return tokens_[at_]; }
    // Returns the token passed over and never steps beyond the last one, so Peek stays valid at
    // the end of the line. An empty list would make size() - 1 wrap round, so there must be at
    // least one token.
    const Token& Next() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }
    bool AtEnd() const { return Peek().Kind == TokenKind::End; }
    bool Accept(std::string_view text) {
        if (!Is(Peek(), text)) return false;
        Next();
        return true;
    }
    void Expect(std::string_view text) {
        if (!Accept(text)) {
            Fail("expected '" + std::string(text) + "'" + (AtEnd() ? "" : ", found '" + Peek().Text + "'"));
        }
    }
    [[noreturn]] void Fail(const std::string& message) const { throw SyntaxError(line_, message); }

    std::vector<Token> tokens_;
    std::size_t at_ = 0;
    int line_;
};

std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool IsNameChar(char c) {
    // std::isalnum is undefined for negative values, which a plain char may hold for bytes above
    // 127; hence the cast.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Where the keyword stands as a word of its own, outside strings and before a comment; npos
// when it does not.
std::size_t FindWord(std::string_view text, std::string_view word) {
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A doubled quote inside a string flips the flag twice and so changes nothing.
        if (text[i] == '"') quoted = !quoted;
        if (quoted) continue;
        if (text[i] == '\'') return std::string_view::npos;
        // The characters on both sides must be no name characters, so `strengthen` doesn't hold
        // `then`, and `ElseIf` isn't taken for `Else`.
        if ((i == 0 || !IsNameChar(text[i - 1])) && i + word.size() <= text.size() &&
            EqualsIgnoreCase(text.substr(i, word.size()), word) &&
            (i + word.size() == text.size() || !IsNameChar(text[i + word.size()])))
            return i;
    }
    return std::string_view::npos;
}

// The statement after Then or Else of a one-line If.
StatementPtr OneLineStatement(std::string_view text, int lineNumber, const char* after) {
    // A null result means blank text, as in `If a Then Else b`, where only a blank stands between
    // the two words. Trimming matters for directives, which get their text raw.
    StatementPtr statement = ParseStatementText(TrimRight(text), lineNumber);
    if (!statement) throw SyntaxError(lineNumber, std::string("expected a statement after ") + after);
    return statement;
}

// text follows "If": "COND Then" opens a block, "COND Then STATEMENT [Else STATEMENT]" is the
// one-line form. The statements are found in the raw text, as a directive's words are no tokens.
ParsedLine ParseIf(std::string_view text, int lineNumber) {
    const std::size_t then = FindWord(text, "then");
    if (then == std::string_view::npos) throw SyntaxError(lineNumber, "expected 'Then'");
    auto statement = std::make_unique<Statement>();
    statement->Kind = StatementKind::If;
    statement->Line = lineNumber;
    // A reference into Branches: finish with it before adding another branch, which may move the
    // elements.
    Branch& first = statement->Branches.emplace_back();
    first.Line = lineNumber;
    // With the text ` a Then b = 1 Else b = 2`, then is 3, so the condition is read from ` a `;
    // rest starts four characters on, at 7, and holds the two statements.
    first.Condition = Parser(Tokenize(text.substr(0, then), lineNumber), lineNumber).Condition();
    ParsedLine parsed;
    std::string_view rest = text.substr(then + 4);
    // Nothing but blanks or a comment behind Then makes a block, so `If a Then ' note` is a
    // block's header. The branch's body is left empty.
    if (TrimRight(TrimLeft(StripComment(rest))).empty()) {
        parsed.Role = LineRole::Open;
        parsed.Statement = std::move(statement);
        return parsed;
    }
    const std::size_t otherwise = FindWord(rest, "else");
    // Without an Else, otherwise is npos and substr takes the whole rest.
    first.Body.push_back(OneLineStatement(rest.substr(0, otherwise), lineNumber, "Then"));
    if (otherwise != std::string_view::npos) {
        Branch& last = statement->Branches.emplace_back();
        last.Line = lineNumber;
        last.Body.push_back(OneLineStatement(rest.substr(otherwise + 4), lineNumber, "Else"));
    }
    parsed.Role = LineRole::Simple;
    parsed.Statement = std::move(statement);
    return parsed;
}

} // namespace

// Name and Primary use this list to keep keywords from being read as names. A new keyword for
// Line, Statement or an operator level has to be added here, or it stays usable as a variable.
bool IsReservedWord(std::string_view word) {
    static constexpr std::string_view words[] = {"and",  "call", "dim",     "do",   "else", "elseif", "empty",
                                                 "end",  "exit", "false",   "for",  "if",   "loop",   "mod",
                                                 "next", "not",  "nothing", "null", "or",   "print",  "rem",
                                                 "set",  "step", "then",    "to",   "true", "while"};
    for (std::string_view w : words) {
        if (EqualsIgnoreCase(w, word)) return true;
    }
    return false;
}

// The order matters: Rem, directives and If are picked out of the raw text before Tokenize sees
// it, because comments and directives need not consist of valid tokens. A blank or comment line
// returns the untouched ParsedLine, whose Role is Blank.
ParsedLine ParseLine(std::string_view line, int lineNumber) {
    std::string_view text = TrimLeft(line);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    ParsedLine parsed;
    // "Rem" makes the rest of the line a comment, quotes included.
    if (text.size() >= 3 && EqualsIgnoreCase(text.substr(0, 3), "rem") &&
        (text.size() == 3 || text[3] == ' ' || text[3] == '\t')) {
        return parsed;
    }
    if (!text.empty() && text.front() == '.') {
        parsed.Role = LineRole::Simple;
        parsed.Statement = ParseDirective(text.substr(1), lineNumber);
        return parsed;
    }
    // Only an If at the very start counts, and only as a whole word: `iffy = 1` goes on to the
    // tokenizer.
    if (FindWord(text, "if") == 0) return ParseIf(text.substr(2), lineNumber);
    auto tokens = Tokenize(text, lineNumber);
    // Catches a Rem with something other than a blank or tab directly behind it, which the test
    // above lets through.
    if (tokens.front().Kind == TokenKind::End || Is(tokens.front(), "rem")) return parsed;
    return Parser(std::move(tokens), lineNumber).Line();
}

// Goes through the whole of ParseLine, so the statement may itself be a directive or a one-line
// If. Returns null for blank text and leaves it to the caller whether that is an error.
StatementPtr ParseStatementText(std::string_view text, int lineNumber) {
    ParsedLine parsed = ParseLine(text, lineNumber);
    if (parsed.Role == LineRole::Blank) return nullptr;
    // Parts of a block have no place here: `If a Then For i = 1 To 3` fails with "'For' needs a
    // line of its own".
    if (parsed.Role != LineRole::Simple) {
        const std::string_view trimmed = TrimLeft(text);
        std::size_t end = 0;
        while (end < trimmed.size() && IsNameChar(trimmed[end]))
            ++end;
        throw SyntaxError(lineNumber,
                          "'" + std::string(trimmed.substr(0, end)) + "' needs a line of its own");
    }
    return std::move(parsed.Statement);
}

} // namespace tabrix::tc
