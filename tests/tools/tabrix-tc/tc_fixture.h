// Runs the test container in-process on a script given as text, as if it came from standard
// input, against the library the build made.
#pragma once

#include "runner.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace tabrix::tc::testing {

struct ToolRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

inline ToolRun RunScript(const std::string& script, std::vector<std::string> options = {}) {
    std::vector<std::string> args = {"--library", TABRIX_LIBRARY};
    args.insert(args.end(), options.begin(), options.end());
    std::istringstream in(script);
    std::ostringstream out, err;
    ToolRun run;
    run.Status = RunTool(args, in, out, err, nullptr);
    run.Out = out.str();
    run.Err = err.str();
    return run;
}

// The output of a script that must parse and run to its end; runtime errors it prints are
// part of the output (and told on the error stream too).
inline std::string Output(const std::string& script) {
    ToolRun run = RunScript(script);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err.find("syntax error"), std::string::npos) << run.Err;
    return run.Out;
}

} // namespace tabrix::tc::testing
