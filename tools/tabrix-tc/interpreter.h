// Runs scripts against one hosted control: statements, expressions, late-bound member access
// by name, the built-in functions, the container directives and the event handlers.
//
// Call flow: Run(program) -> Execute(statement) for each statement, which catches a runtime
// error, prints "Error N: DESCRIPTION" (and on the error stream where it happened) and goes on
// (or stops under strict). Blocks run their bodies through Execute again, and Exit travels back
// up as the Flow the bodies return. Expressions go through
// Evaluate; names resolve to the running handler's event arguments, then script variables,
// then built-in functions, then the control's members. Events arrive through the sink at
// OnEvent, which prints them and runs the handlers of .on in a frame of their own.
#pragma once

#include "control_host.h"
#include "platform/headless/headless_dialog.h"
#include "syntax.h"
#include "tabrix/automation/error.h"
#include "tabrix/platform/gdi_types.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace tabrix::tc {

struct RunOptions {
    int Width = 400;
    int Height = 300;
    bool Strict = false; // stop at the first runtime error
};

// A control in a real window (tabrix-tc --window): member statements and events reach it
// instead of the in-memory container's control.
class ScriptWindow {
public:
    virtual IDispatch& Object() = 0;
    // The control's window, under which a script's own windows go.
    virtual HWND Hwnd() = 0;
    // Writes the window's picture as a PNG file; false when it cannot.
    virtual bool SaveSnapshot(const std::string& path) = 0;
    virtual ~ScriptWindow() = default;
};

class Interpreter {
public:
    // Runtime output goes to out; each runtime error is also told on err with its place:
    // "SCRIPT:LINE: [MEMBER: ]Error N: DESCRIPTION" (MEMBER is .name for a directive).
    Interpreter(const ControlLibrary& library, std::ostream& out, std::ostream& err,
                const RunOptions& options);
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // What the parser cannot see: a Dim of a member's name, .on of an unknown event. Raises
    // SyntaxError.
    static void CheckNames(const TypeLibrary& types, const Program& program);
    // Runs every statement; the interpreter keeps the program for its handlers. False when a
    // runtime error stopped it under strict.
    bool Run(Program program);
    // Whether a runtime error happened under strict.
    bool Stopped() const { return stopped_; }

    HostedControl& Host() { return *host_; }
    // From now on statements go to the window's control; null returns them to the in-memory
    // one. Directives that drive the in-memory container are then refused.
    void SetWindow(ScriptWindow* window) { window_ = window; }
    // The sink that prints events and runs the handlers, to connect to a window's control.
    IDispatch& EventSink();
    void SetPrintEvents(bool print) { printEvents_ = print; }
    // Where a modal dialog that is open when the statements run out takes its next ones (the
    // terminal's next line); none closes it as its close box does.
    void SetMoreInput(std::function<std::optional<Program>()> more) { moreInput_ = std::move(more); }
    // The control's events as the sink receives them.
    void OnEvent(DISPID id, std::span<const Variant> args);

private:
    class Sink;
    struct Handler {
        const Statement* Code;
        const Program* Source; // the script that set it
    };
    // Where a statement stands, for the error stream.
    struct Place {
        const Program* Source = nullptr;
        int Line = 0;
    };
    // How a statement ends: on to the next one, or leaving the loop around it.
    enum class Flow { Go, ExitFor, ExitDo };
    // The arguments of the event whose handlers are running, by name.
    struct Frame {
        const EventInfo* Event = nullptr;
        std::vector<std::string> Names;
        std::vector<Variant> Values;
        std::span<const Variant> Args; // the raiser's, by reference where the event says so
    };

    Flow Execute(const Statement& statement, const Program& source);
    Flow ExecuteUnguarded(const Statement& statement, const Program& source);
    Flow ExecuteBody(const std::vector<StatementPtr>& body, const Program& source);
    Flow RunFor(const Statement& statement, const Program& source);
    Flow RunDoWhile(const Statement& statement, const Program& source);
    Flow RunIf(const Statement& statement, const Program& source);
    bool Holds(const Expr& condition, const std::string& folder);
    void Assign(const Statement& statement, const std::string& folder);
    void CallStatement(const Statement& statement, const std::string& folder);
    void RunDirective(const Directive& directive, const std::string& folder);
    // The control the statements reach.
    IDispatch& Target();
    void RunInputDirective(const Directive& directive);
    void RunQueryDirective(const Directive& directive);
    void Report(const AutomationError& error);

    Variant Evaluate(const Expr& expr, const std::string& folder);
    // Arguments in order; bare variable names by reference when byRef.
    std::vector<Variant> Arguments(const std::vector<ExprPtr>& args, const std::string& folder, bool byRef);
    Variant* FindVariable(const std::string& name);
    Variant CallMember(IDispatch& object, const std::string& name, WORD flags, std::span<const Variant> args);
    IDispatch& ObjectOf(const Expr& expr, const std::string& folder, ComPtr<IDispatch>& holder);
    static bool IsBuiltin(const std::string& name);
    Variant CallBuiltin(const std::string& name, std::vector<Variant> args, const std::string& folder);
    // CallBuiltin, naming the function when it fails.
    Variant Builtin(const std::string& name, std::vector<Variant> args, const std::string& folder);
    Variant DefaultValue(const Variant& object);

    // Terminates the current control and starts a fresh one: new, or loaded from store.
    void NewControl(int width, int height, IPropertyStore* store = nullptr);
    // The modal loop of a dialog the control shows: the script's next statements play the user
    // until one closes it.
    void RunModal(HeadlessDialog& dialog);
    void RunModalDirective(HeadlessDialog& dialog, const Directive& directive, const std::string& folder);
    void SyncFrame(Frame& frame);

    const ControlLibrary& library_;
    std::ostream& out_;
    std::ostream& err_;
    RunOptions options_;
    std::unique_ptr<Sink> sink_;
    std::unique_ptr<HostedControl> host_;
    ScriptWindow* window_ = nullptr;
    std::deque<Program> programs_; // kept for the handlers that point into them
    // A body being run (the script's, or a block's), its program and its next statement;
    // innermost last.
    struct Cursor {
        const std::vector<StatementPtr>* Body = nullptr;
        const Program* Source = nullptr;
        std::size_t Next = 0;
    };
    std::vector<Cursor> cursors_;
    std::function<std::optional<Program>()> moreInput_;
    std::map<std::string, Variant> globals_;               // lower-case name; nodes stay put for references
    std::map<std::string, std::vector<Handler>> handlers_; // lower-case event name
    std::vector<Frame*> frames_;
    std::vector<std::pair<HDC, HBITMAP>> memoryDcs_;
    bool printEvents_ = false;
    bool stopped_ = false;
    Place place_;         // of the statement running now
    std::string culprit_; // the member or directive that raised the error being reported
};

} // namespace tabrix::tc
