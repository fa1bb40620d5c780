/*
 * Runs parsed script programs against a hosted control and writes their output, events and errors.
 * Run keeps the program and ExecuteBody walks its statements; Execute guards each one and reports
 * its errors, and ExecuteUnguarded does the work for its kind. Evaluate resolves a bare name as a
 * variable, then a built-in function, then a constant or a member of the control. Events come back
 * through Sink to OnEvent, which runs handlers as statements nested in the one that raised them.
 * ExecuteBody and RunModal share the stack of cursors, so that an open dialog is fed by the
 * statements that follow. Once stopped_ is set, the loops end and no further handler starts.
 */
#include "interpreter.h"

#include "lexer.h"
#include "operators.h"
#include "parser.h"
#include "script_errors.h"
#include "tabrix/automation/safearray.h"
#include "tabrix/automation/strings.h"
#include "tabrix/platform/gdi.h"
#include "tabrix/tabrix_interface.h"
#include "value_format.h"

#include <algorithm>
#include <utility>

namespace tabrix::tc {

// The event sink connected to the control: an IDispatch that hands every call to OnEvent. It
// lives as long as the interpreter, so its count of references is only nominal.
class Interpreter::Sink final : public IDispatch {
public:
    explicit Sink(Interpreter& owner) : owner_(owner) {}
    // Answers to the control's event interface with the same pointer as to IDispatch, because
    // events arrive as plain Invoke calls.
    HRESULT QueryInterface(const IID& iid, void** object) override {
        return QueryOffered(iid, object,
                            Offered<IDispatch>{this, {IID_IUnknown, IID_IDispatch, DIID___Tabrix}});
    }
    // Fixed counts, so that no Release by the control can delete the object; sink_ owns it.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetIDsOfNames(std::span<const std::string>, std::span<DISPID>) override {
        // Events are raised by number, and the sink offers no names to look up.
        return DISP_E_UNKNOWNNAME;
    }
    // Errors in a handler are reported inside Execute and do not come back as a failure, so the
    // control gets S_OK and carries on after the event.
    HRESULT Invoke(DISPID id, WORD, const DISPPARAMS& params, Variant* result, EXCEPINFO*) override {
        owner_.OnEvent(id, params.Args);
        if (result) *result = Variant();
        return S_OK;
    }

private:
    Interpreter& owner_;
};

Interpreter::Interpreter(const ControlLibrary& library, std::ostream& out, std::ostream& err,
                         const RunOptions& options)
    : library_(library), out_(out), err_(err), options_(options), sink_(std::make_unique<Sink>(*this)) {
    // Comes after the initialisers because the new host is given sink_, which must exist by then.
    NewControl(options.Width, options.Height);
}

Interpreter::~Interpreter() {
    // The host got a plain pointer to the sink, so it has to go while the sink and the other
    // members are still alive. Leaving this to the destruction of members would make it depend on
    // the order of their declaration.
    host_.reset();
    for (auto [dc, bitmap] : memoryDcs_) {
        // The DC goes before its bitmap, since GDI does not delete a bitmap that is still selected
        // into a DC.
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

// Replaces the control but not the script's state: variables and handlers belong to the
// interpreter and work on with the new control.
void Interpreter::NewControl(int width, int height, IPropertyStore* store) {
    // Destroys the old host before the new one is built. The assignment below alone would build
    // the new one first, and two controls would share the sink for a while.
    host_.reset();
    host_ = std::make_unique<HostedControl>(library_, width, height, sink_.get());
    // Set before the control starts, so that the loop is in place for a dialog from its very first
    // call on.
    host_->Container().SetModalLoop([this](HeadlessDialog& dialog) { RunModal(dialog); });
    if (store) {
        host_->StartFrom(*store);
    } else {
        host_->StartNew();
    }
}

// Visits nested statements with a list of its own in place of recursion, so deep nesting costs no
// call stack. It throws at the first clash it meets and needs no running control.
void Interpreter::CheckNames(const TypeLibrary& types, const Program& program) {
    std::vector<const Statement*> pending;
    for (const StatementPtr& s : program.Statements)
        pending.push_back(s.get());
    while (!pending.empty()) {
        const Statement* s = pending.back();
        pending.pop_back();
        if (s->Kind == StatementKind::Dim) {
            for (const std::string& name : s->Names) {
                // Evaluate looks for variables first, so a variable of this name would hide the
                // member from every bare use of it.
                if (types.IsMember(name))
                    throw SyntaxError(s->Line, "a variable may not have a member's name: " + name);
                // The same holds for functions: a variable is found before IsBuiltin is asked.
                if (IsBuiltin(name))
                    throw SyntaxError(s->Line, "a variable may not have a function's name: " + name);
            }
        }
        if (s->Kind == StatementKind::Directive && s->Dir.Name == "on") {
            // Caught here because the directive itself would accept the name when run, and file
            // the handler under a key that no event looks up.
            if (!types.EventByName(s->Dir.Words[0]))
                throw SyntaxError(s->Line, "unknown event " + s->Dir.Words[0]);
            // A handler hangs on its directive, outside Body and Branches, and would go unchecked
            // if it were not added here.
            if (s->Dir.Handler) pending.push_back(s->Dir.Handler.get());
        }
        // Bodies from the last to the first, so that the first error in the script is found first.
        for (auto body = s->Body.rbegin(); body != s->Body.rend(); ++body)
            pending.push_back(body->get());
        for (auto branch = s->Branches.rbegin(); branch != s->Branches.rend(); ++branch) {
            for (auto body = branch->Body.rbegin(); body != branch->Body.rend(); ++body)
                pending.push_back(body->get());
        }
    }
}

// The object that bare member names refer to: the window's control when there is a window, else
// the one in memory.
IDispatch& Interpreter::Target() {
    return window_ ? window_->Object() : host_->Object();
}

IDispatch& Interpreter::EventSink() {
    return *sink_;
}

// False means that the run was stopped, so the caller should feed it no more programs.
bool Interpreter::Run(Program program) {
    // Programs are kept after they have run, because handlers, cursors and place_ point into them.
    // The container must leave its elements where they are when it grows: RunModal adds programs
    // while kept is in use here.
    programs_.push_back(std::move(program));
    const Program& kept = programs_.back();
    ExecuteBody(kept.Statements, kept);
    return !stopped_;
}

// Called from inside the statement that opened the dialog. It plays the statements after that one
// until the dialog closes, the run stops or the input ends, and then returns into the control's
// call.
void Interpreter::RunModal(HeadlessDialog& dialog) {
    while (dialog.Open() && !stopped_ && !cursors_.empty()) {
        // Fetched again in each round, since Execute may push cursors and so move the elements of
        // the vector.
        Cursor& at = cursors_.back();
        if (at.Next >= at.Body->size()) {
            // Only the script's own level goes on to the input that follows it; a block's body
            // that runs out leaves the dialog to close as its close box does.
            if (cursors_.size() > 1) return;
            // Asks for the next program of the input. With no source of input, or with its end
            // reached, the loop returns while the dialog is still open.
            std::optional<Program> more = moreInput_ ? moreInput_() : std::nullopt;
            if (!more) return;
            programs_.push_back(std::move(*more));
            // Changes the cursor in place and does not push one: the ExecuteBody that owns it goes
            // on in the new program once the dialog has closed.
            cursors_.back() = {&programs_.back().Statements, &programs_.back(), 0};
            continue;
        }
        // Next moves on before the statement runs. If statement 0 opens a dialog and statement 1
        // closes it, Next is 1 on entry and 2 afterwards, so ExecuteBody resumes at 2 and does not
        // play statement 1 again.
        const Statement& statement = *(*at.Body)[at.Next++];
        const Program& source = *at.Source;
        Execute(statement, source);
    }
}

void Interpreter::Report(const AutomationError& error) {
    const std::string text = "Error " + std::to_string(error.Number()) + ": " + error.Description();
    out_ << text << '\n';
    // An error outside any statement has no place and goes to the normal output alone.
    if (place_.Source) {
        // Flushed first, so that the lines stay in order when both streams end up on the same
        // terminal.
        out_ << std::flush;
        err_ << place_.Source->Name << ':' << place_.Line << ": " << (culprit_.empty() ? "" : culprit_ + ": ")
             << text << std::endl;
    }
    // Only strict runs end here; otherwise the statement is given up and the script goes on with
    // the next one.
    if (options_.Strict) stopped_ = true;
}

Interpreter::Flow Interpreter::Execute(const Statement& statement, const Program& source) {
    // Handlers run inside other statements: each one has its own place and culprit.
    const Place outer = std::exchange(place_, Place{&source, statement.Line});
    // Starts empty, because the code below sets the culprit only when none is set yet: a name left
    // by the outer statement would be blamed for an error in this one.
    std::string outerCulprit = std::exchange(culprit_, std::string());
    Flow flow = Flow::Go;
    try {
        flow = ExecuteUnguarded(statement, source);
    } catch (const AutomationError& e) {
        Report(e);
    } catch (const std::bad_alloc&) {
        // Running out of memory is told like a script error. Exceptions of other types are not
        // caught here and leave the interpreter's statement loop.
        Report(AutomationError(Err::OutOfMemory));
    }
    // Must follow the handlers above, as Report reads the place and the culprit of the failed
    // statement. Flow is still Go after an error.
    place_ = outer;
    culprit_ = std::move(outerCulprit);
    return flow;
}

// The body's place is a cursor that a modal loop inside one of its statements moves on: the
// statements after the one that opened a dialog play the user, and the body goes on after them.
Interpreter::Flow Interpreter::ExecuteBody(const std::vector<StatementPtr>& body, const Program& source) {
    cursors_.push_back({&body, &source, 0});
    struct Pop {
        std::vector<Cursor>& cursors;
        // Done in a destructor so that the cursor is removed on an early return and on an
        // exception as well as at the end.
        ~Pop() { cursors.pop_back(); }
    } pop{cursors_};
    while (!stopped_ && cursors_.back().Next < cursors_.back().Body->size()) {
        Cursor& at = cursors_.back();
        const Statement& statement = *(*at.Body)[at.Next++];
        // Taken from the cursor and not from the parameter, because RunModal may have put another
        // program there, with its own name and folder.
        const Program& from = *at.Source;
        // Any flow but Go leaves the body at once. The loop statements above decide whether the
        // exit is meant for them.
        if (Flow flow = Execute(statement, from); flow != Flow::Go) return flow;
    }
    return Flow::Go;
}

bool Interpreter::Holds(const Expr& condition, const std::string& folder) {
    Variant value = Evaluate(condition, folder).Deref();
    // Null is no truth, as in the dialect's If.
    return !value.IsNull() && value.ToBool() != 0;
}

// The limits and the step are taken once; the counter is the variable itself, so the body
// sees it and may change it.
Interpreter::Flow Interpreter::RunFor(const Statement& statement, const Program& source) {
    const std::string& folder = source.Folder;
    // Null is refused because a comparison with it could never settle whether the loop goes on.
    // The text "3" becomes the number 3, so the counter adds and does not join text.
    auto number = [&](const Expr& expr) {
        Variant value = Evaluate(expr, folder).Deref();
        if (value.IsNull()) throw AutomationError(Err::InvalidUseOfNull);
        // Text, Booleans and Empty count as the numbers they convert to.
        if (value.Vt() == VT_BSTR || value.Vt() == VT_BOOL || value.Vt() == VT_EMPTY)
            return Variant::R8(value.ToR8());
        return value;
    };
    // Start, limit and step are all worked out before the counter is set, so a limit that mentions
    // the counter uses its old value.
    const Variant start = number(*statement.Value);
    const Variant limit = number(*statement.Limit);
    const Variant step = statement.Step ? number(*statement.Step) : Variant::I2(1);
    // The sign of the step picks the comparison once. From 10 to 4 with step -3 the body runs for
    // 10, 7 and 4, and the counter is left at 1. A step of 0 counts as upward and leaves the
    // ending to the body.
    const Op within = ApplyBinary(Op::Lt, step, Variant::I2(0)).ToBool() ? Op::Ge : Op::Le;
    // Looks the variable up anew at each use and holds no pointer across the body. An undeclared
    // counter is an error that carries its name.
    auto counter = [&]() -> Variant& {
        Variant* variable = FindVariable(statement.Names[0]);
        if (!variable) {
            culprit_ = statement.Names[0];
            throw ScriptError(ScriptErr::VariableUndefined);
        }
        return *variable;
    };
    counter() = start;
    while (!stopped_ && ApplyBinary(within, counter(), limit).ToBool()) {
        const Flow flow = ExecuteBody(statement.Body, source);
        if (flow == Flow::ExitFor) break;
        // Exit Do inside a For belongs to a loop further out, so this loop ends too and hands the
        // flow on.
        if (flow == Flow::ExitDo) return flow;
        Variant& variable = counter();
        // Adds to whatever the body left in the variable, so a body that sets the counter shortens
        // or lengthens the loop.
        variable = ApplyBinary(Op::Add, variable, step);
    }
    return Flow::Go;
}

// The condition is tested before each round, so the body may not run at all. Exit For ends this
// loop as well and is passed outward.
Interpreter::Flow Interpreter::RunDoWhile(const Statement& statement, const Program& source) {
    while (!stopped_ && Holds(*statement.Condition, source.Folder)) {
        const Flow flow = ExecuteBody(statement.Body, source);
        if (flow == Flow::ExitDo) break;
        if (flow == Flow::ExitFor) return flow;
    }
    return Flow::Go;
}

Interpreter::Flow Interpreter::RunIf(const Statement& statement, const Program& source) {
    for (const Branch& branch : statement.Branches) {
        // An error in an ElseIf's condition is told at its own line.
        place_.Line = branch.Line;
        // A branch without a condition is the Else. The first branch that holds ends the search,
        // so later conditions are not evaluated and their side effects do not happen.
        if (!branch.Condition || Holds(*branch.Condition, source.Folder)) {
            place_.Line = statement.Line;
            return ExecuteBody(branch.Body, source);
        }
    }
    return Flow::Go;
}

Interpreter::Flow Interpreter::ExecuteUnguarded(const Statement& statement, const Program& source) {
    const std::string& folder = source.Folder;
    // The host is inside the call that shows the dialog: only the user acts.
    if (HeadlessDialog* dialog = window_ ? nullptr : host_->Container().OpenDialog()) {
        // Holds for every kind that is no directive, even Print and Dim, because the script stands
        // for the user until the dialog closes.
        if (statement.Kind != StatementKind::Directive)
            throw AutomationError(Err::InvalidProcedureCall,
                                  std::string(ErrorDescription(Err::InvalidProcedureCall)) + ": the dialog " +
                                      Quoted(dialog->Dialog().Caption) + " is open");
        RunModalDirective(*dialog, statement.Dir, folder);
        return Flow::Go;
    }
    switch (statement.Kind) {
    case StatementKind::For:
        return RunFor(statement, source);
    case StatementKind::DoWhile:
        return RunDoWhile(statement, source);
    case StatementKind::If:
        return RunIf(statement, source);
    case StatementKind::Exit:
        // Only tells the enclosing bodies what to leave; RunFor and RunDoWhile act on it.
        return statement.LeavesFor ? Flow::ExitFor : Flow::ExitDo;
    case StatementKind::Dim:
        // Variables are global, even when a handler declares them. try_emplace leaves an existing
        // variable and its value alone, so a Dim that runs twice resets nothing.
        for (const std::string& name : statement.Names)
            globals_.try_emplace(LowerCase(name));
        break;
    case StatementKind::Assign:
        Assign(statement, folder);
        break;
    case StatementKind::Call:
        CallStatement(statement, folder);
        break;
    case StatementKind::Print: {
        // The line is built before it is written, so an error in a later argument prints nothing
        // of the earlier ones.
        std::string line;
        for (std::size_t i = 0; i < statement.Args.size(); ++i) {
            if (i > 0) line += ' ';
            line += FormatValue(Evaluate(*statement.Args[i], folder));
        }
        out_ << line << '\n';
        break;
    }
    case StatementKind::Directive:
        try {
            RunDirective(statement.Dir, folder);
        } catch (const AutomationError&) {
            // A more exact name, set deeper down, is kept; the directive's name is the fallback.
            if (culprit_.empty()) culprit_ = "." + statement.Dir.Name;
            throw;
        }
        break;
    }
    return Flow::Go;
}

// The parameters of the innermost event come first, then the globals. Frames of outer events are
// not searched, so a nested handler does not see their parameters.
Variant* Interpreter::FindVariable(const std::string& name) {
    if (!frames_.empty()) {
        Frame& frame = *frames_.back();
        for (std::size_t i = 0; i < frame.Names.size(); ++i) {
            if (EqualsIgnoreCase(frame.Names[i], name)) return &frame.Values[i];
        }
    }
    auto it = globals_.find(LowerCase(name));
    return it == globals_.end() ? nullptr : &it->second;
}

Variant Interpreter::CallMember(IDispatch& object, const std::string& name, WORD flags,
                                std::span<const Variant> args) {
    std::string names[] = {name};
    DISPID id = DISPID_UNKNOWN;
    // Raises the error with the member's name as culprit, unless one is already set.
    auto fail = [&](AutomationError error) {
        if (culprit_.empty()) culprit_ = name;
        throw std::move(error);
    };
    if (Failed(object.GetIDsOfNames(names, std::span<DISPID>(&id, 1))))
        fail(ScriptError(ScriptErr::NoSuchMember));
    Variant result;
    EXCEPINFO info;
    HRESULT hr = object.Invoke(id, flags, DISPPARAMS{args}, &result, &info);
    if (Failed(hr)) {
        // The name is known, so a member not found is an accessor the member lacks.
        if (hr == DISP_E_MEMBERNOTFOUND && (flags & DISPATCH_PROPERTYGET))
            fail(AutomationError(ScriptErr::WriteOnly, name + " cannot be read"));
        if (hr == DISP_E_MEMBERNOTFOUND && (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)))
            fail(AutomationError(ScriptErr::ReadOnly, name + " cannot be set"));
        // Other failures, among them a plain method call that finds no member, are turned into an
        // error from the result code and what the object left in info.
        fail(InvokeError(hr, info));
    }
    return result;
}

Variant Interpreter::Builtin(const std::string& name, std::vector<Variant> args, const std::string& folder) {
    try {
        return CallBuiltin(name, std::move(args), folder);
    } catch (const AutomationError&) {
        if (culprit_.empty()) culprit_ = name;
        throw;
    }
}

// Reads the member numbered DISPID_VALUE, without arguments. A null object has no value to read
// and is reported as not set.
Variant Interpreter::DefaultValue(const Variant& object) {
    ComPtr<IDispatch> target = object.AsDispatch();
    if (!target) throw ScriptError(ScriptErr::ObjectNotSet);
    Variant result;
    EXCEPINFO info;
    HRESULT hr = target->Invoke(DISPID_VALUE, DISPATCH_PROPERTYGET, DISPPARAMS{}, &result, &info);
    if (Failed(hr)) throw InvokeError(hr, info);
    return result;
}

// The reference returned is borrowed from holder, which the caller must keep alive for the whole
// call, since the evaluated value ends with this function.
IDispatch& Interpreter::ObjectOf(const Expr& expr, const std::string& folder, ComPtr<IDispatch>& holder) {
    Variant value = Evaluate(expr, folder);
    if (value.Vt() != VT_DISPATCH && value.Vt() != VT_UNKNOWN) throw ScriptError(ScriptErr::ObjectRequired);
    holder = value.Vt() == VT_DISPATCH ? value.AsDispatch() : value.AsUnknown().As<IDispatch>(IID_IDispatch);
    // Tells two cases apart: an object that offers no IDispatch is the wrong sort of thing, while
    // a null one was never set.
    if (!holder) throw ScriptError(value.AsUnknown() ? ScriptErr::ObjectRequired : ScriptErr::ObjectNotSet);
    return *holder.Get();
}

std::vector<Variant> Interpreter::Arguments(const std::vector<ExprPtr>& args, const std::string& folder,
                                            bool byRef) {
    std::vector<Variant> values;
    values.reserve(args.size());
    for (const ExprPtr& arg : args) {
        // A bare variable is handed over by reference, so the called member can write into it.
        // Everything else goes through Evaluate.
        Variant* variable = byRef && arg->IsBareName() ? FindVariable(arg->Name) : nullptr;
        values.push_back(variable ? Variant::ByRef(variable) : Evaluate(*arg, folder));
    }
    return values;
}

Variant Interpreter::Evaluate(const Expr& expr, const std::string& folder) {
    switch (expr.Kind) {
    case ExprKind::Literal:
        return expr.Value;
    case ExprKind::Paren:
        return Evaluate(*expr.Left, folder).Deref();
    case ExprKind::Unary:
        return ApplyUnary(expr.Operator, Evaluate(*expr.Left, folder));
    case ExprKind::Binary: {
        // The left side runs before the right, and both always run: no operator skips its right
        // side.
        Variant left = Evaluate(*expr.Left, folder);
        return ApplyBinary(expr.Operator, left, Evaluate(*expr.Right, folder));
    }
    case ExprKind::Reference:
        break;
    }
    if (expr.Object) {
        ComPtr<IDispatch> holder;
        IDispatch& object = ObjectOf(*expr.Object, folder, holder);
        std::vector<Variant> args = Arguments(expr.Args, folder, true);
        // An expression does not show whether a name is a method or a property, so both are asked
        // for in a single call.
        return CallMember(object, expr.Name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args);
    }
    if (Variant* variable = FindVariable(expr.Name)) {
        if (!expr.HasArgs) return *variable;
        // An element of an array held in a variable.
        if (!variable->IsArray()) throw AutomationError(Err::TypeMismatch);
        // Elements are reached with exactly one index here.
        if (expr.Args.size() != 1) throw AutomationError(Err::SubscriptOutOfRange);
        return variable->AsArray().At(Evaluate(*expr.Args[0], folder).ToI4());
    }
    if (IsBuiltin(expr.Name)) return Builtin(expr.Name, Arguments(expr.Args, folder, false), folder);
    if (!expr.HasArgs) {
        if (std::optional<std::int32_t> constant = library_.Types().Constant(expr.Name))
            return Variant::I4(*constant);
        // Reports a plain unknown name as an undefined variable. With arguments the test is
        // skipped, and CallMember reports a missing member instead.
        if (!library_.Types().IsMember(expr.Name)) throw ScriptError(ScriptErr::VariableUndefined);
    }
    std::vector<Variant> args = Arguments(expr.Args, folder, true);
    return CallMember(Target(), expr.Name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args);
}

void Interpreter::Assign(const Statement& statement, const std::string& folder) {
    const Expr& target = *statement.Target;
    // Evaluated before the target's object and index, so side effects on the right come first.
    Variant value = Evaluate(*statement.Value, folder).Deref();
    const bool object = value.Vt() == VT_DISPATCH || value.Vt() == VT_UNKNOWN;
    if (statement.IsSet && !object) throw ScriptError(ScriptErr::ObjectRequired);
    if (!target.Object) {
        if (Variant* variable = FindVariable(target.Name)) {
            // Without Set a variable takes an object's default value, as the dialect does.
            if (!statement.IsSet && object) value = DefaultValue(value).Deref();
            if (!target.HasArgs) {
                *variable = std::move(value);
                return;
            }
            if (!variable->IsArray()) throw AutomationError(Err::TypeMismatch);
            if (target.Args.size() != 1) throw AutomationError(Err::SubscriptOutOfRange);
            variable->AsArray().At(Evaluate(*target.Args[0], folder).ToI4()) = std::move(value);
            return;
        }
        // The same test as for reading: a name that is neither variable nor member is undefined,
        // and assignment does not declare it.
        if (!target.HasArgs && !library_.Types().IsMember(target.Name))
            throw ScriptError(ScriptErr::VariableUndefined);
    }
    ComPtr<IDispatch> holder;
    IDispatch& owner = target.Object ? ObjectOf(*target.Object, folder, holder) : Target();
    std::vector<Variant> args = Arguments(target.Args, folder, false);
    // The new value follows the index arguments, so an assignment of 5 to an item at (1, 2) sends
    // 1, 2, 5.
    args.push_back(std::move(value));
    CallMember(owner, target.Name, statement.IsSet ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT, args);
}

void Interpreter::CallStatement(const Statement& statement, const std::string& folder) {
    const Expr& target = *statement.Target;
    if (!target.Object) {
        // A variable's name cannot stand as a statement, even when the variable holds an object.
        if (FindVariable(target.Name)) throw AutomationError(Err::TypeMismatch);
        if (IsBuiltin(target.Name)) {
            Builtin(target.Name, Arguments(statement.Args, folder, false), folder);
            return;
        }
    }
    ComPtr<IDispatch> holder;
    IDispatch& owner = target.Object ? ObjectOf(*target.Object, folder, holder) : Target();
    std::vector<Variant> args = Arguments(statement.Args, folder, true);
    // Asks for a method alone, unlike an expression, and drops the result.
    CallMember(owner, target.Name, DISPATCH_METHOD, args);
}

void Interpreter::OnEvent(DISPID id, std::span<const Variant> args) {
    const EventInfo* event = library_.Types().EventById(id);
    // An id the type library does not know still gets a name that handlers_ can be searched for,
    // such as Event7 for 7.
    const std::string name = event ? event->Name : "Event" + std::to_string(id);
    // Printed before the handlers run, so the line shows the arguments as they were raised.
    if (printEvents_) out_ << "event " << EventText(name, args) << "\n";
    auto found = handlers_.find(LowerCase(name));
    if (found == handlers_.end() || stopped_) return;
    // The list may change while its handlers run (.on inside a handler).
    const std::vector<Handler> handlers = found->second;
    Frame frame;
    frame.Event = event;
    frame.Args = args;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Arguments beyond the declared parameters are named by position from Arg0, so a handler
        // can still reach them.
        frame.Names.push_back(event && i < event->Params.size() ? event->Params[i].Name
                                                                : "Arg" + std::to_string(i));
        // Handlers work on copies of the values; SyncFrame takes their changes back to
        // by-reference arguments.
        frame.Values.push_back(args[i].Deref());
    }
    // Points to a local, so it has to be popped before this function ends.
    frames_.push_back(&frame);
    for (const Handler& handler : handlers) {
        if (stopped_) break;
        Execute(*handler.Code, *handler.Source);
        // Done after each handler and not once at the end, so that the next one starts from the
        // converted values. The flow returned by Execute is dropped: an Exit does not reach the
        // script outside.
        SyncFrame(frame);
    }
    frames_.pop_back();
}

// What a handler left in a by-reference argument goes back to the raiser, converted to the
// argument's type; the variable then holds what the raiser will see.
void Interpreter::SyncFrame(Frame& frame) {
    for (std::size_t i = 0; i < frame.Args.size(); ++i) {
        const Variant& arg = frame.Args[i];
        // Values passed by value have nowhere to go back to, and unchanged ones are not stored
        // again.
        if (!arg.IsByRef() || frame.Values[i] == arg.Deref()) continue;
        try {
            arg.StoreThrough(frame.Values[i]);
        } catch (const AutomationError& e) {
            // A value that does not convert is reported and the loop goes on with the other
            // arguments; the line below then puts the raiser's value back into the variable.
            Report(e);
        }
        frame.Values[i] = arg.Deref();
    }
}

} // namespace tabrix::tc
