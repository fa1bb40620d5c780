/*
 * Takes the tool from its arguments to an exit status. RunTool reads the options, parses the
 * scripts into Programs, and only then opens the control library, checks the programs' names
 * against its types and runs them in order through one Interpreter. After them comes either the
 * window or, without one, the interactive session and then the snapshot. The session feeds single
 * lines to a BlockBuilder and runs whatever is complete. A syntax error in a script ends the tool
 * before anything runs; in the session it costs that line only.
 */
#include "runner.h"

#include "blocks.h"
#include "control_host.h"
#include "interpreter.h"
#include "tabrix/version.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace tabrix::tc {

namespace {

constexpr const char* Usage = "usage: tabrix-tc [--size WxH] [--snapshot FILE] [--strict] [--library PATH] "
                              "[--window [--screenshot FILE]] [-i] [SCRIPT ...]";

constexpr const char* Help =
    "Hosts a Tabrix grid and runs test scripts against it.\n"
    "\n"
    "  --size WxH          the control's size in pixels (400x300)\n"
    "  --snapshot FILE     a PNG of the grid after the scripts\n"
    "  --strict            stop at the first runtime error\n"
    "  --library PATH      the control library (libtabrix.so beside the program)\n"
    "  --window            run in a Qt window, then leave it to the user\n"
    "  --screenshot FILE   with --window: a PNG of the window after the scripts, then exit\n"
    "  -i                  read statements after the scripts, line by line\n"
    "  --help, --version   this text, the version\n"
    "\n"
    "With no script, statements come from standard input. .help lists the directives.\n"
    "Exit status: 0 done, 1 a runtime error under --strict, 2 a syntax error, bad options or\n"
    "a script or library that cannot be read.\n";

// Lines from a stream, as they come, without prompts.
class StreamLineReader final : public LineReader {
public:
    explicit StreamLineReader(std::istream& in) : in_(in) {}
    // The prompt is dropped. A last line without a line end still counts; false comes once nothing
    // is left to read.
    bool Read(const char*, std::string& line) override { return static_cast<bool>(std::getline(in_, line)); }

private:
    std::istream& in_;
};

struct Options {
    bool Answered = false; // --help or --version: printed, nothing to run
    bool Interactive = false;
    RunOptions Run;
    std::string Snapshot;
    std::string Library;
    bool Window = false;
    std::string Screenshot; // with --window: grab the window after the scripts and exit
    std::vector<std::string> Scripts;
};

// `640x480` gives 640 and 480. The split is at the first x, so `640x480x2` leaves `480x2` and
// fails, as do `640x`, a negative number and one too big for an int; zero passes. After a failure
// width may already be set.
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

// Arguments are taken in order, and the first that settles the matter ends the reading: `--help
// --bad` prints the help, `--bad --help` fails. An empty result means the error is already
// printed.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::ostream& out,
                                    std::ostream& err) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option whose value is missing falls through to the unknown-option branch. The next
        // argument is taken as it stands, so `--snapshot --strict` names a file `--strict`.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            out << Usage << "\n" << Help;
            options.Answered = true;
            return options;
        } else if (arg == "--version") {
            out << "tabrix-tc " << kVersionText << '\n';
            options.Answered = true;
            return options;
        } else if (arg == "-i") {
            options.Interactive = true;
        } else if (arg == "--strict") {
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
            err << "tabrix-tc: unknown option " << arg << " (or its value missing)\n" << Usage << '\n';
            return std::nullopt;
        } else {
            // A lone `-` lands here as well and is opened as a file of that name.
            options.Scripts.push_back(arg);
        }
    }
    // Checked after the loop because the two options may come in either order.
    if (!options.Screenshot.empty() && !options.Window) {
        err << "tabrix-tc: --screenshot needs --window\n";
        return std::nullopt;
    }
    return options;
}

// Reads and parses a script; prints the failure and returns false.
bool Load(const std::string& name, std::istream& text, Program& program, std::ostream& err) {
    std::stringstream content;
    // An empty input sets content's failbit here, which does no harm: str() then gives an empty
    // script.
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

// Line by line: a syntax error refuses that line only; a block runs once its end came. A dialog
// that the control shows takes its lines from here too, while it is open.
bool RunInteractive(Interpreter& interpreter, const TypeLibrary& types, LineReader& reader, std::ostream& out,
                    std::ostream& err) {
    BlockBuilder blocks;
    int number = 0;
    auto refuse = [&](const SyntaxError& e) {
        // Flushed first, so that output and messages keep their order where both go to one
        // terminal.
        out << std::flush;
        err << "-:" << e.Line() << ": syntax error: " << e.what() << std::endl;
    };
    // The next statement or block complete; nothing at the end of the input.
    const auto nextProgram = [&]() -> std::optional<Program> {
        // Reads on until something is ready to run: Statements is still empty after a blank line
        // and while a block is open. Refused lines are counted too, so the numbers in messages
        // match the input.
        std::string line;
        for (;;) {
            out << std::flush;
            if (!reader.Read(blocks.Open() ? "... " : "> ", line)) return std::nullopt;
            ++number;
            Program program;
            program.Name = "-";
            try {
                blocks.Add(line, number, program.Statements);
                Interpreter::CheckNames(types, program);
            } catch (const SyntaxError& e) {
                refuse(e);
                continue;
            }
            if (!program.Statements.empty()) return program;
        }
    };
    // Lets a running statement draw more lines from the same reader, block builder and count. The
    // function refers to locals of this call, so it has to be taken back before they go.
    interpreter.SetMoreInput(nextProgram);
    bool done = true;
    while (std::optional<Program> program = nextProgram()) {
        if (!interpreter.Run(std::move(*program))) {
            done = false;
            break;
        }
    }
    interpreter.SetMoreInput(nullptr);
    if (!done) return false;
    try {
        // Input that ends inside a block is reported here, but the session still counts as done,
        // so the exit status doesn't change.
        blocks.Finish();
    } catch (const SyntaxError& e) {
        refuse(e);
    }
    return true;
}

} // namespace

int RunTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
            LineReader* terminal, WindowHost* windows) {
    std::optional<Options> options = ParseOptions(args, out, err);
    if (!options) return ExitSyntaxError;
    if (options->Answered) return ExitOk;
    if (options->Window && !windows) {
        err << "tabrix-tc: this build opens no windows\n";
        return ExitSyntaxError;
    }

    // Every script is read and parsed before anything runs.
    std::vector<Program> programs;
    for (const std::string& script : options->Scripts) {
        std::ifstream file(script);
        // On Linux a directory can be opened as a stream, hence the second test.
        if (!file || std::filesystem::is_directory(script)) {
            err << script << ": cannot read the script\n";
            return ExitSyntaxError;
        }
        Program program;
        if (!Load(script, file, program, err)) return ExitSyntaxError;
        program.Folder = std::filesystem::path(script).parent_path().string();
        programs.push_back(std::move(program));
    }
    const bool interactive = options->Interactive || (options->Scripts.empty() && terminal);
    if (!interactive && options->Scripts.empty()) {
        // All of the input becomes one script, so a syntax error in its last line keeps the first
        // from running.
        Program program;
        if (!Load("-", in, program, err)) return ExitSyntaxError;
        programs.push_back(std::move(program));
    }

    try {
        ControlLibrary library(options->Library.empty() ? ControlLibrary::DefaultPath() : options->Library);
        // A loop of its own ahead of the runs, so a name refused in the last script keeps the
        // first one from running too.
        for (const Program& program : programs) {
            try {
                Interpreter::CheckNames(library.Types(), program);
            } catch (const SyntaxError& e) {
                err << program.Name << ':' << e.Line() << ": syntax error: " << e.what() << '\n';
                return ExitSyntaxError;
            }
        }
        Interpreter interpreter(library, out, err, options->Run);
        // Declared after library and interpreter, so it is destroyed before them; the window is
        // given the interpreter's event sink.
        std::unique_ptr<ScriptWindow> window;
        if (options->Window) {
            window = windows->Open(library, options->Run.Width, options->Run.Height, interpreter.EventSink(),
                                   !options->Screenshot.empty());
            interpreter.SetWindow(window.get());
        }
        for (Program& program : programs) {
            if (!interpreter.Run(std::move(program))) return ExitRuntimeError;
        }
        if (window) {
            // Each way through this block returns, so with --window neither -i nor --snapshot
            // takes effect.
            out << std::flush;
            if (!options->Screenshot.empty()) {
                if (!windows->Screenshot(*window, options->Screenshot)) {
                    // Printed like a runtime error and weighed like one: status 1 under --strict,
                    // else 0.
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
        if (interactive) {
            StreamLineReader plain(in);
            if (!RunInteractive(interpreter, library.Types(), terminal ? *terminal : plain, out, err))
                return ExitRuntimeError;
        }
        // Comes after the interactive session, so the picture shows its effects too; a run stopped
        // by an error has returned before this.
        if (!options->Snapshot.empty() && !interpreter.Host().Container().SaveSnapshot(options->Snapshot)) {
            out << "Error 75: Path/File access error\n";
            if (options->Run.Strict) return ExitRuntimeError;
        }
    } catch (const std::runtime_error& e) {
        // A std::runtime_error from opening the library onwards ends here with status 2, even
        // without --strict.
        err << "tabrix-tc: " << e.what() << '\n';
        return ExitSyntaxError;
    }
    return ExitOk;
}

} // namespace tabrix::tc
