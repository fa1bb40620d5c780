// The test container's command line: options, scripts, the interactive session, exit status.
//   tabrix-tc [--size WxH] [--snapshot FILE] [--strict] [--library PATH]
//             [--window [--screenshot FILE]] [-i] [SCRIPT ...]
//   tabrix-tc --help | --version
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace tabrix {
class IDispatch;
}

namespace tabrix::tc {

inline constexpr int ExitOk = 0;
inline constexpr int ExitRuntimeError = 1; // under --strict
inline constexpr int ExitSyntaxError = 2;  // also bad options, a script or library that cannot be read

class ControlLibrary;
class ScriptWindow;

// Opens the control in a real window for --window; the program that has a windowing toolkit
// provides it.
class WindowHost {
public:
    // A window of the given size with a control of its own, whose events go to sink.
    // Unattended (a screenshot, then exit): a dialog the control shows closes at once, as its
    // close box would, instead of waiting for a user.
    virtual std::unique_ptr<ScriptWindow> Open(const ControlLibrary& library, int width, int height,
                                               IDispatch& sink, bool unattended) = 0;
    // After the scripts: the window's picture to a PNG file, false when it cannot be written.
    virtual bool Screenshot(ScriptWindow& window, const std::string& path) = 0;
    // After the scripts: runs until the user closes the window.
    virtual void Exec(ScriptWindow& window) = 0;

protected:
    ~WindowHost() = default;
};

// Where the lines of an interactive session come from.
class LineReader {
public:
    // The next line, without its end; false at the end of the input. prompt says whether a
    // block waits for its end ("... ") or not ("> ").
    virtual bool Read(const char* prompt, std::string& line) = 0;

protected:
    ~LineReader() = default;
};

// args without the program's name. Statements come from the scripts, then with -i line by line
// from the terminal's reader or, without one, from `in`; with no script, from the terminal's
// reader when there is one, else all of `in` as one script. Runtime output goes to out; syntax
// errors, failures to start and where runtime errors happened to err.
// --window needs a window host.
int RunTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
            LineReader* terminal, WindowHost* windows = nullptr);

} // namespace tabrix::tc
