// The script's syntax tree: expressions, statements and container directives, as the parser
// builds them and the interpreter runs them. Names keep the case the script wrote; lookups
// ignore case.
#pragma once

#include "tabrix/automation/variant.h"

#include <memory>
#include <string>
#include <vector>

namespace tabrix::tc {

// clang-format off
enum class Op {
    Negate, Not,                             // unary
    Mul, Div, IntDiv, Mod, Add, Sub, Concat, // arithmetic and text
    Eq, Ne, Lt, Gt, Le, Ge,                  // comparisons
    And, Or,                                 // logic
};
// clang-format on

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

enum class ExprKind {
    Literal,   // Value
    Reference, // [Object.]Name[(Args)]: a variable, a built-in function, a member
    Paren,     // (Operand): a value, never a reference to a variable
    Unary,     // Operator Operand
    Binary,    // Left Operator Right
};

struct Expr {
    ExprKind Kind = ExprKind::Literal;
    Variant Value;
    std::string Name;
    ExprPtr Object;            // Reference: the object the member belongs to; null for a bare name
    bool HasArgs = false;      // Reference: written with parentheses
    std::vector<ExprPtr> Args; // Reference: the arguments inside them
    Op Operator = Op::Add;
    ExprPtr Left, Right; // Unary: Left is the operand

    // A bare name without parentheses: what a variable passed by reference looks like.
    bool IsBareName() const { return Kind == ExprKind::Reference && !Object && !HasArgs; }
};

struct Statement;
using StatementPtr = std::unique_ptr<Statement>;

// A container directive, its words checked by the parser.
struct Directive {
    std::string Name;               // lower case, without the dot
    std::vector<std::string> Words; // the arguments as written
    std::vector<double> Numbers;    // the numeric arguments, in order
    std::string Text;               // .echo, .type, file names: the rest of the line
    StatementPtr Handler;           // .on: the statement to run, null to remove the handlers
};

enum class StatementKind { Dim, Assign, Call, Print, Directive, For, If, DoWhile, Exit };

// One arm of an If: its condition (null for Else) and what runs when it holds.
struct Branch {
    int Line = 0;
    ExprPtr Condition;
    std::vector<StatementPtr> Body;
};

struct Statement {
    StatementKind Kind = StatementKind::Call;
    int Line = 0;
    std::vector<std::string> Names; // Dim
    bool IsSet = false;             // Assign: object assignment
    ExprPtr Target;                 // Assign: what is assigned; Call: the member, without arguments
    ExprPtr Value;                  // Assign
    std::vector<ExprPtr> Args;      // Call: the arguments; Print: the values
    Directive Dir;
    // For: Names[0] is the counter, Value the start, Limit the end, Step null for 1. Do While:
    // Condition. Both: Body. If: Branches in order, an Else last. Exit: LeavesFor, else Do.
    ExprPtr Limit, Step, Condition;
    std::vector<StatementPtr> Body;
    std::vector<Branch> Branches;
    bool LeavesFor = false;
};

struct Program {
    std::string Name;   // the script's file name, "-" for standard input
    std::string Folder; // where relative paths in the script point
    std::vector<StatementPtr> Statements;
};

} // namespace tabrix::tc
