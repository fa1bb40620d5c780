#include "runner.h"

#include "control_host.h"
#include "interpreter.h"
#include "parser.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace tabrix::tc {

namespace {

constexpr const char* Usage = "usage: tabrix-tc [--size WxH] [--snapshot FILE] [--strict] [--library PATH] "
                              "[--window [--screenshot FILE]] [SCRIPT ...]";

struct Options {
    RunOptions Run;
    std::string Snapshot;
    std::string Library;
    bool Window = false;
    std::string Screenshot; // with --window: grab the window after the scripts and exit
    std::vector<std::string> Scripts;
};

bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    auto number = [](std::string_view s, int& value) {
        auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
        return error == std::errc() && end == s.data() + s.size() && value >= 0;
    };
    return number(std::string_view(text).substr(0, x), width) &&
           number(std::string_view(text).substr(x + 1), height);
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::ostream& err) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--strict") {
            options.Run.Strict = true;
        } else if (arg == "--size" && hasValue) {
            if (!ParseSize(args[++i], options.Run.Width, options.Run.Height)) {
                err << "tabrix-tc: --size takes WxH, not " << args[i] << '\n';
                return std::nullopt;
            }
            if (!HeadlessContainer::SurfaceSizeAllowed(options.Run.Width, options.Run.Height)) {
                err << "tabrix-tc: --size " << args[i] << " is too large: " << SurfaceLimits() << '\n';
                return std::nullopt;
            }
        } else if (arg == "--snapshot" && hasValue) {
            options.Snapshot = args[++i];
        } else if (arg == "--window") {
            options.Window = true;
        } else if (arg == "--screenshot" && hasValue) {
            options.Screenshot = args[++i];
        } else if (arg == "--library" && hasValue) {
            options.Library = args[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            err << Usage << '\n';
            return std::nullopt;
        } else {
            options.Scripts.push_back(arg);
        }
    }
    if (!options.Screenshot.empty() && !options.Window) {
        err << "tabrix-tc: --screenshot needs --window\n";
        return std::nullopt;
    }
    return options;
}

// Reads and parses a script; prints the failure and returns false.
bool Load(const std::string& name, std::istream& text, Program& program, std::ostream& err) {
    std::stringstream content;
    content << text.rdbuf();
    program.Name = name;
    try {
        ParseScript(content.str(), program);
    } catch (const SyntaxError& e) {
        err << name << ':' << e.Line() << ": syntax error: " << e.what() << '\n';
        return false;
    }
    return true;
}

// Line by line from a terminal: a syntax error refuses that line only. A dialog that the
// control shows takes its lines from here too, while it is open.
bool RunInteractive(Interpreter& interpreter, const TypeLibrary& types, std::istream& in, std::ostream& out,
                    std::ostream& err) {
    int number = 0;
    const auto nextLine = [&]() -> std::optional<Program> {
        std::string line;
        for (;;) {
            out << "> " << std::flush;
            if (!std::getline(in, line)) return std::nullopt;
            ++number;
            Program program;
            program.Name = "-";
            try {
                ParseLine(line, number, program.Statements);
                Interpreter::CheckNames(types, program);
                return program;
            } catch (const SyntaxError& e) {
                err << "-:" << e.Line() << ": syntax error: " << e.what() << '\n';
            }
        }
    };
    interpreter.SetMoreInput(nextLine);
    while (std::optional<Program> program = nextLine()) {
        if (!interpreter.Run(std::move(*program))) return false;
        out << std::flush;
    }
    interpreter.SetMoreInput(nullptr);
    out << '\n';
    return true;
}

} // namespace

int RunTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
            bool terminal, WindowHost* windows) {
    std::optional<Options> options = ParseOptions(args, err);
    if (!options) return ExitSyntaxError;
    if (options->Window && !windows) {
        err << "tabrix-tc: this build opens no windows\n";
        return ExitSyntaxError;
    }

    // Every script is read and parsed before anything runs.
    std::vector<Program> programs;
    for (const std::string& script : options->Scripts) {
        std::ifstream file(script);
        if (!file || std::filesystem::is_directory(script)) {
            err << script << ": cannot read the script\n";
            return ExitSyntaxError;
        }
        Program program;
        if (!Load(script, file, program, err)) return ExitSyntaxError;
        program.Folder = std::filesystem::path(script).parent_path().string();
        programs.push_back(std::move(program));
    }
    const bool interactive = options->Scripts.empty() && terminal;
    if (options->Scripts.empty() && !terminal) {
        Program program;
        if (!Load("-", in, program, err)) return ExitSyntaxError;
        programs.push_back(std::move(program));
    }

    try {
        ControlLibrary library(options->Library.empty() ? ControlLibrary::DefaultPath() : options->Library);
        for (const Program& program : programs) {
            try {
                Interpreter::CheckNames(library.Types(), program);
            } catch (const SyntaxError& e) {
                err << program.Name << ':' << e.Line() << ": syntax error: " << e.what() << '\n';
                return ExitSyntaxError;
            }
        }
        Interpreter interpreter(library, out, options->Run);
        std::unique_ptr<ScriptWindow> window;
        if (options->Window) {
            window = windows->Open(library, options->Run.Width, options->Run.Height, interpreter.EventSink());
            interpreter.SetWindow(window.get());
        }
        for (Program& program : programs) {
            if (!interpreter.Run(std::move(program))) return ExitRuntimeError;
        }
        if (window) {
            out << std::flush;
            if (!options->Screenshot.empty()) {
                if (!windows->Screenshot(*window, options->Screenshot)) {
                    out << "Error 75: Path/File access error\n";
                    return options->Run.Strict ? ExitRuntimeError : ExitOk;
                }
                return ExitOk;
            }
            // The user takes over; what the grid raises is printed as it comes.
            interpreter.SetPrintEvents(true);
            windows->Exec(*window);
            interpreter.SetWindow(nullptr);
            return ExitOk;
        }
        if (interactive && !RunInteractive(interpreter, library.Types(), in, out, err))
            return ExitRuntimeError;
        if (!options->Snapshot.empty() && !interpreter.Host().Container().SaveSnapshot(options->Snapshot)) {
            out << "Error 75: Path/File access error\n";
            if (options->Run.Strict) return ExitRuntimeError;
        }
    } catch (const std::runtime_error& e) {
        err << "tabrix-tc: " << e.what() << '\n';
        return ExitSyntaxError;
    }
    return ExitOk;
}

} // namespace tabrix::tc
