// For, If and Do While blocks: what they run, how they nest and are left, and where an error
// inside a block is told. Blocks that do not balance are among the syntax errors of
// language_test.cpp.
#include "tc_fixture.h"

#include <utility>

namespace tabrix::tc {
namespace {

TEST(BlocksTest, LoopsAndConditionsRunWhatTheyShould) {
    // the script after a Dim of i, j and n; what it prints
    const std::pair<const char*, const char*> cases[] = {
        // Step down, by fractions, and loops that run no time, the counter left at its start
        {"For i = 3 To 1 Step -1\n? i\nNext\n? \"after\", i", "3\n2\n1\nafter 0\n"},
        {"For i = 1 To 2 Step 0.5\n? i\nNext i", "1\n1.5\n2\n"},
        {"For i = 1 To 0\n? \"never\"\nNext\nFor i = 1 To 3 Step -1\n? \"never\"\nNext\n? i", "1\n"},
        {"Do While False\n? \"never\"\nLoop\n? \"done\"", "done\n"},
        // the limit is taken once; the body sees the counter and may move it
        {"n = 2\nFor i = 1 To n\nn = 9\n? i\nNext", "1\n2\n"},
        {"For i = 1 To 10\n? i\ni = i * 4\nNext", "1\n5\n"},
        {"n = 0\nDo While n < 7\nn = n + 3\nLoop\n? n", "9\n"},
        // nested loops; Exit leaves the innermost loop of its kind and every block inside it
        {"For i = 1 To 2\nFor j = 1 To 3\nIf j = 2 Then Exit For\n? i, j\nNext\nNext", "1 1\n2 1\n"},
        {"For i = 1 To 3\nDo While True\nIf i = 2 Then\nExit For\nEnd If\n? i\nExit Do\nLoop\nNext\n? "
         "\"out\", i",
         "1\nout 2\n"},
        {"n = 0\nDo While True\nn = n + 1\nFor i = 1 To 5\nIf n = 3 Then Exit Do\nNext\nLoop\n? n, i",
         "3 1\n"},
        // an If chain, its one-line form with a statement or a directive, Null as no truth
        {"For i = 1 To 4\nIf i = 1 Then\n? \"one\"\nElseIf i = 2 Or i = 3 Then\n? \"two or three\", "
         "i\nElse\n? "
         "\"else\", i\nEnd If\nNext",
         "one\ntwo or three 2\ntwo or three 3\nelse 4\n"},
        {"If 1 < 2 And Not 3 <= 2 Then ? \"yes\" Else ? \"no\"\nIf 2 >= 3 Then ? \"yes\" Else ? \"no\"",
         "yes\nno\n"},
        {"If Rows <> 5 Then .echo rows Else .echo five\nIf Null Then ? 1 Else If 1 = 1 Then ? \"inner\"",
         "rows\ninner\n"},
        {"If 1 = 2 Then\n? 1\nEnd If\nIf 1 = 1 Then\nElse\n? 2\nEnd If\n? \"none\"", "none\n"},
    };
    for (const auto& [script, printed] : cases) {
        EXPECT_EQ(testing::Output(std::string("Dim i, j, n\n") + script), printed) << script;
    }
}

// Standard output keeps the error as scripts compare it; the error stream tells the line inside
// the block and the member, function or directive that failed.
TEST(BlocksTest, ErrorsInsideBlocksTellTheirLine) {
    const char* script = "Dim i\n"
                         "For i = 1 To 2\n"
                         "  Text(i, 99) = \"x\"\n"
                         "  ? 10 / (i - 1)\n"
                         "Next\n"
                         "If False Then\n"
                         "ElseIf Hex() Then\n"
                         "End If\n"
                         "Do While True\n"
                         "  .pixel 99999 0\n"
                         "  Exit Do\n"
                         "Loop\n"
                         "For k = 1 To 2\n"
                         "Next\n";
    testing::ToolRun run = testing::RunScript(script);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "Error 9: Subscript out of range\n"
                       "Error 11: Division by zero\n"
                       "Error 9: Subscript out of range\n"
                       "10\n"
                       "Error 450: Wrong number of arguments or invalid property assignment\n"
                       "Error 5: Invalid procedure call or argument\n"
                       "Error 500: Variable is undefined\n");
    EXPECT_EQ(run.Err, "-:3: Text: Error 9: Subscript out of range\n"
                       "-:4: Error 11: Division by zero\n"
                       "-:3: Text: Error 9: Subscript out of range\n"
                       "-:7: Hex: Error 450: Wrong number of arguments or invalid property assignment\n"
                       "-:10: .pixel: Error 5: Invalid procedure call or argument\n"
                       "-:13: k: Error 500: Variable is undefined\n");
    // Under --strict the first error ends the loop and the run.
    testing::ToolRun strict = testing::RunScript(script, {"--strict"});
    EXPECT_EQ(strict.Status, 1);
    EXPECT_EQ(strict.Out, "Error 9: Subscript out of range\n");
}

} // namespace
} // namespace tabrix::tc
