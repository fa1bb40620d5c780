// The command line: exit status, strict mode, scripts that cannot be read, the real program.
#include "tabrix/version.h"
#include "tc_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace tabrix::tc {
namespace {

using testing::RunScript;

// The same three lines run twice. By default the error text goes to the output, the last line
// still prints 2 and the status stays 0. With --strict the run ends right after the error, so the
// 2 is missing and the status is 1.
TEST(ExitStatusTest, RuntimeErrorsStopOnlyUnderStrict) {
    const char* script = "? 1\n? 1 / 0\n? 2\n";
    testing::ToolRun lenient = RunScript(script);
    EXPECT_EQ(lenient.Status, 0);
    EXPECT_EQ(lenient.Out, "1\nError 11: Division by zero\n2\n");
    testing::ToolRun strict = RunScript(script, {"--strict"});
    EXPECT_EQ(strict.Status, 1);
    EXPECT_EQ(strict.Out, "1\nError 11: Division by zero\n");
}

TEST(ExitStatusTest, BadOptionsAndUnreadableScriptsAreStatusTwo) {
    // Each entry is a whole option list, appended after the fixture's own --library pair, so the
    // last case gives --library a second time. 32767x32767 keeps both sides within the limit that
    // .resize reports, yet comes to 1073676289 pixels, far over the 67108864 allowed in all.
    const std::vector<std::vector<std::string>> cases = {
        {"--size", "12"}, {"--size", "2147483647x1"}, {"--size", "32767x32767"},
        {"--bogus"},      {"/no/such/script.tbs"},    {"--library", "/no/such/libtabrix.so"}};
    for (const auto& options : cases) {
        testing::ToolRun run = RunScript("? 1", options);
        EXPECT_EQ(run.Status, 2) << options[0];
        // The empty output shows that "? 1" on standard input never ran; the complaint belongs on
        // the error stream alone.
        EXPECT_EQ(run.Out, "") << options[0];
        EXPECT_NE(run.Err, "") << options[0];
    }
}

TEST(ExitStatusTest, HelpAndVersionAnswerOnStandardOutputAndRunNothing) {
    for (const char* option : {"--help", "-h"}) {
        testing::ToolRun run = RunScript("? 1", {option});
        EXPECT_EQ(run.Status, 0);
        EXPECT_TRUE(run.Out.starts_with("usage: tabrix-tc ")) << run.Out;
        EXPECT_NE(run.Out.find("Exit status: 0"), std::string::npos) << run.Out;
        EXPECT_EQ(run.Err, "");
    }
    // --version still answers when another option comes before it, and the exact match shows that
    // "? 1" printed nothing.
    testing::ToolRun run = RunScript("? 1", {"--strict", "--version"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, std::string("tabrix-tc ") + kVersionText + "\n");
}

// -i: after the scripts, statements line by line; a block runs once its end came, a bad line
// is refused alone, and a block left open at the end is told.
TEST(ExitStatusTest, InteractiveSessionAfterTheScripts) {
    const auto script = std::filesystem::temp_directory_path() / "tabrix_tc_interactive.tbs";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool reads it.
    std::ofstream(script) << "Dim i, n\nn = 2\n";
    testing::ToolRun run =
        RunScript("For i = 1 To n\n? i\n? )\nNext\n? \"after\"\nIf 1 Then\n", {"-i", script.string()});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "1\n2\nafter\n");
    EXPECT_EQ(run.Err, "-:3: syntax error: unexpected ')'\n-:6: syntax error: 'If' without 'End If'\n");
    std::filesystem::remove(script);
}

TEST(ExitStatusTest, SizeAndSnapshotOptions) {
    const std::string png = (std::filesystem::temp_directory_path() / "tabrix_tc_option.png").string();
    // A file left by an earlier run would let the existence check below pass without a snapshot.
    std::filesystem::remove(png);
    testing::ToolRun run =
        RunScript(".new\n.pixel 89 39\n.pixel 90 40", {"--size", "90x40", "--snapshot", png});
    EXPECT_EQ(run.Status, 0);
    // Pixels count from 0, so at 90x40 the last one is (89, 39) and (90, 40) is outside. The .new
    // without a size must keep the size given by the option.
    EXPECT_TRUE(run.Out.ends_with("Error 5: Invalid procedure call or argument\n")) << run.Out;
    EXPECT_TRUE(std::filesystem::exists(png));
    std::filesystem::remove(png);
}

// The installed program: finds the library beside itself, reads script files, reports a
// syntax error with the script's name and runs nothing of any script.
TEST(ExitStatusTest, TheProgramRunsScriptFiles) {
    const auto folder = std::filesystem::temp_directory_path() / "tabrix_tc_program";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "good.tbs") << "? Rows + 1\n.echo done\n";
    std::ofstream(folder / "bad.tbs") << "? 1\n\n? )\n";
    // The shell joins the error stream to the output, so one comparison covers both. The arguments
    // are not quoted, so the paths must hold no spaces.
    auto run = [](const std::string& args, std::string& out) {
        std::FILE* pipe = popen((std::string(TABRIX_TC) + " " + args + " 2>&1").c_str(), "r");
        out.clear();
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        // pclose waits for the program to end and returns a wait status, from which the exit code
        // has to be extracted.
        return WEXITSTATUS(pclose(pipe));
    };
    std::string out;
    EXPECT_EQ(run((folder / "good.tbs").string(), out), 0);
    EXPECT_EQ(out, "2\ndone\n");
    // The good script comes first, yet its "2" and "done" must not appear: every script is parsed
    // before the first one runs.
    EXPECT_EQ(run((folder / "good.tbs").string() + " " + (folder / "bad.tbs").string(), out), 2);
    EXPECT_EQ(out, (folder / "bad.tbs").string() + ":3: syntax error: unexpected ')'\n");
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace tabrix::tc
