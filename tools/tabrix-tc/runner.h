// The test container's command line: options, scripts, exit status.
//   tabrix-tc [--size WxH] [--snapshot FILE] [--strict] [--library PATH]
//             [--window [--screenshot FILE]] [SCRIPT ...]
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
inline constexpr int ExitSyntaxError = 2;  // also a script or library that cannot be read

class ControlLibrary;
class ScriptWindow;

// Opens the control in a real window for --window; the program that has a windowing toolkit
// provides it.
class WindowHost {
public:
    // A window of the given size with a control of its own, whose events go to sink.
    virtual std::unique_ptr<ScriptWindow> Open(const ControlLibrary& library, int width, int height,
                                               IDispatch& sink) = 0;
    // After the scripts: the window's picture to a PNG file, false when it cannot be written.
    virtual bool Screenshot(ScriptWindow& window, const std::string& path) = 0;
    // After the scripts: runs until the user closes the window.
    virtual void Exec(ScriptWindow& window) = 0;

protected:
    ~WindowHost() = default;
};

// args without the program's name. Statements come from the scripts, or from `in` when there
// are none (line by line with a prompt when terminal is true). Runtime output goes to out,
// syntax errors and failures to start to err.
// --window needs a window host.
int RunTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
            bool terminal, WindowHost* windows = nullptr);

} // namespace tabrix::tc
