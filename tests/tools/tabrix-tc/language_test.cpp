// The script language: statement forms, literals, operators and their precedence, printing of
// every value type, conversions of the built-in functions, syntax errors.
#include "blocks.h"
#include "lexer.h"
#include "tc_fixture.h"

namespace tabrix::tc {
namespace {

using testing::Output;
using testing::RunScript;
using testing::ToolRun;

// One input and the line it must print, without the line end, which the tests add. The expressions
// test puts "? " before the input; the runtime error test takes it as whole statements, possibly
// several lines.
struct Case {
    const char* Expression;
    const char* Printed;
};

TEST(LanguageTest, ExpressionsPrintAsTheDialectComputesThem) {
    // A hexadecimal literal of up to 16 bits is an Integer, so &HFFFF is -1, while &H10000 needs a
    // Long. CInt rounds halves to the even neighbour: 2.5 gives 2, 3.5 gives 4. RGB puts red in
    // the low byte, 1 + 2 * 256 + 3 * 65536 = 197121, and holds a part above 255 at 255, so 300
    // becomes FF. Two strings compare as text, which puts "10" before "9". Len counts characters,
    // not bytes.
    const Case cases[] = {
        // literals and their types
        {"12, &HFF, &HFFFF, &H8000000F, 2.5, \"a\"\"b\"", "12 255 -1 -2147483633 2.5 a\"b"},
        {"TypeName(12), TypeName(40000), TypeName(&H10000), TypeName(2.5), TypeName(3000000000)",
         "Integer Long Long Double Double"},
        {"True, False, Empty, Null, Nothing", "True False  Null Nothing"},
        // precedence: unary minus, * /, \, Mod, + -, &, comparisons, Not, And, Or
        {"1 + 2 * 3, (1 + 2) * 3, -2 * -3, 2 + 7 \\ 2 * 2, 7 Mod 4 \\ 2", "7 9 6 3 1"},
        {"1 + 2 & 3, 1 & 2 + 3", "33 15"},
        {"1 + 1 = 2, Not 1 = 2, True Or False And False, Not True Or True", "True True True True"},
        {"12 And 10, 12 Or 3, Not 0", "8 15 -1"},
        // arithmetic result types
        {"TypeName(32767 + 1), TypeName(6 / 3), 6 / 3, 7 / 2, 1 / 3", "Long Double 2 3.5 0.3333333333333333"},
        {"\"a\" + \"b\", \"2\" + 3, \"10\" < \"9\", 10 < 9", "ab 5 True False"},
        // Single and Double print as the shortest text that reads back the same
        {"CDbl(0.1) + CDbl(0.2), 1E+20, -0.5, 100", "0.30000000000000004 100000000000000000000 -0.5 100"},
        // built-ins
        {"Hex(255), Hex(-1), Hex(0), RGB(1, 2, 3), Hex(RGB(255, 0, 300))", "FF FFFFFFFF 0 197121 FF00FF"},
        {"CStr(2.5) & \"!\", CInt(2.5), CInt(3.5), CLng(\"&HFFFF\"), CBool(\"true\"), Chr(65), "
         "Len(\"héllo\")",
         "2.5! 2 4 -1 True A 5"},
        {"TypeName(Array(1, \"x\")), TypeName(StdFont(\"DejaVu Sans\", 9)), StdFont(\"DejaVu Sans\", 9)",
         "Variant() Font [Font]"},
        {"TypeName(CBool(1)), TypeName(Empty), TypeName(Null), TypeName(Nothing)",
         "Boolean Empty Null Nothing"},
        // the type library's enumeration constants, in any case
        {"tbCheckBox, TBSTRETCH, tbTxtCenter + tbTxtVCenter + tbSingleLine, tbPicTop, TypeName(tbBoth)",
         "1 16 37 0 Long"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Output(std::string("? ") + c.Expression), std::string(c.Printed) + "\n") << c.Expression;
    }
}

// Set stores the font object itself in B. Without Set the variable receives the object's default
// value, the text "Serif"; a font object would print as [Font], as the expressions test shows.
// Assigning to a(1) changes the array in place, 10 + 5 = 15, and the indexes start at 0. The
// refused Call leaves Rows at 4, and the bare "?" prints the empty line at the end.
TEST(LanguageTest, StatementFormsAndCaseInsensitiveNames) {
    const char* script = "' a comment line\n"
                         "REM another one\n"
                         "dim A, b\n"
                         "a = 1 ' trailing comment\n"
                         "Print A + 1\n"
                         "Set B = StdFont(\"DejaVu Sans\", 8)\n"
                         "b.Bold = True\n"
                         "? b.bold, b.Size, b.name\n"
                         "b = StdFont(\"Serif\", 8)\n" // without Set: the object's default value
                         "? b\n"
                         "a = Array(10, 20)\n"
                         "a(1) = a(0) + 5\n"
                         "? a(1)\n"
                         "ROWS = 4\n"
                         "Call Rows\n" // a property is no method
                         "? rows\n"
                         "?\n";
    EXPECT_EQ(Output(script), "2\nTrue 8 DejaVu Sans\nSerif\n15\n"
                              "Error 438: Object doesn't support this property or method\n4\n\n");
}

TEST(LanguageTest, RuntimeErrorsPrintAndTheScriptGoesOn) {
    // An Integer ends at 32767, so CInt(40000) overflows. An array can be stored and indexed but
    // not printed, hence the type mismatch for "? Array(1)".
    const Case cases[] = {
        {"? 1 / 0", "Error 11: Division by zero"},
        {"? CInt(40000)", "Error 6: Overflow"},
        {"? \"a\" * 2", "Error 13: Type mismatch"},
        {"? Undeclared", "Error 500: Variable is undefined"},
        {"? Array(1)", "Error 13: Type mismatch"},
        {"? Hex()", "Error 450: Wrong number of arguments or invalid property assignment"},
        {"NoSuchMember 1", "Error 438: Object doesn't support this property or method"},
        {"Dim f\nSet f = 5", "Error 424: Object required"},
        {"? LoadPicture(\"no-such-file.png\")", "Error 53: File not found"},
        {"Rows = -1", "Error 380: Invalid property value"},
        {"? BackColor(1, 2, 3)", "Error 450: Wrong number of arguments or invalid property assignment"},
        // members that lack the accessor
        {"? ColMode(2)", "Error 394: ColMode cannot be read"},
        {"ColOrder(1) = 2", "Error 383: ColOrder cannot be set"},
    };
    for (const Case& c : cases) {
        // The added line must print "next" in each case, which shows that the error ended only its
        // own statement.
        EXPECT_EQ(Output(std::string(c.Expression) + "\n? \"next\""), std::string(c.Printed) + "\nnext\n")
            << c.Expression;
    }
}

TEST(LanguageTest, PutsConvertTheirArgumentsWithoutChangingVariables) {
    // The put converts the text "3" to a number for Rows. Were that done in the variable itself,
    // TypeName(n) would no longer be String.
    EXPECT_EQ(Output("Dim n\nn = \"3\"\nRows = n\n? TypeName(n), n, Rows"), "String 3 3\n");
}

// 2147483663 is &H8000000F; read as a signed long the same bits are 2147483663 - 4294967296 =
// -2147483633. In the same way 4294967295 comes back as -1.
TEST(LanguageTest, ColourPutsTakeEveryThirtyTwoBitPattern) {
    // A colour may be written as the unsigned number it is or as the long of the same bits; gets
    // give the long. Beyond either range, and for text that is no number, the put fails and
    // nothing changes.
    const char* script = "BackColor = 2147483663\n"
                         "? BackColor, Hex(BackColor)\n"
                         "DefaultBkColor = -2147483633\n"
                         "? Hex(DefaultBkColor)\n"
                         "CellForeColor(0, 0) = \"&H8000000D\"\n"
                         "? CellForeColor(0, 0)\n"
                         "RowBackColor(0) = 4294967295\n"
                         "? CellBackColor(0, 0)\n"
                         "ColLineColor(0) = 2147483663\n"
                         "DefaultBkColor = 4294967296\n"
                         "DefaultBkColor = -2147483649\n"
                         "DefaultBkColor = \"red\"\n"
                         "? Hex(DefaultBkColor)\n";
    // 4294967296 is one above the largest unsigned value and -2147483649 one below the smallest
    // long, so both overflow. The last line still shows the 8000000F put before the three
    // failures.
    EXPECT_EQ(Output(script), "-2147483633 8000000F\n"
                              "8000000F\n"
                              "-2147483635\n"
                              "-1\n"
                              "Error 6: Overflow\n"
                              "Error 6: Overflow\n"
                              "Error 13: Type mismatch\n"
                              "8000000F\n");
}

struct SyntaxCase {
    const char* Script;
    int Line;
    const char* Message;
};

TEST(LanguageTest, SyntaxErrorsNameTheLineAndNothingRuns) {
    // Directive arguments, event names and member names are checked while parsing, so a wrong one
    // is a syntax error and not a runtime error. A block left open is reported at the line that
    // opened it: with two For and one Next, the Next closes the inner loop and the outer one is
    // named. A handler's statement does not count as inside the loop around its .on line, so Exit
    // For is refused there.
    const SyntaxCase cases[] = {
        {"? 1\n? 1 +", 2, "expected an expression"},
        {"? \"open", 1, "unterminated string"},
        {"? 12abc", 1, "malformed number"},
        {"? &H123456789", 1, "hexadecimal number out of range"},
        {"Dim 1", 1, "expected a variable name, found '1'"},
        {"Dim Rows", 1, "a variable may not have a member's name: Rows"},
        {"\n\nSet a", 3, "expected '='"},
        {"? (1", 1, "expected ')'"},
        {"? 1 2", 1, "unexpected '2'"},
        {"a = 1 @", 1, "unexpected character '@'"},
        {".frobnicate", 1, "unknown directive .frobnicate"},
        {".resize 10", 1, ".resize takes 2 arguments"},
        {".resize 10 x", 1, "expected a number, found 'x'"},
        {".keydown 1.5 0", 1, "expected a whole number, found '1.5'"},
        {".key Hyper+Left", 1, "unknown modifier Hyper"},
        {".key Insert", 1, "unknown key Insert"},
        {".scroll D line+", 1, "expected v, h, found 'D'"},
        {".scroll V sideways", 1, "expected line+, line-, page+, page-, release, found 'sideways'"},
        {".events maybe", 1, "expected on, off, found 'maybe'"},
        {".on NoSuchEvent ? 1", 1, "unknown event NoSuchEvent"},
        {".on Click ? (", 1, "expected an expression"},
        {".save", 1, ".save needs a file name"},
        {".click now", 1, ".click takes no arguments"},
        // blocks that do not balance, Exit outside its loop (lines counted after the .echo)
        {"? 1\nNext", 2, "'Next' without 'For'"},
        {"Loop", 1, "'Loop' without 'Do While'"},
        {"Else", 1, "'Else' without 'If'"},
        {"End If", 1, "'End If' without 'If'"},
        {"? 1\nFor i = 1 To 2\nFor j = 1 To 2\nNext\n", 2, "'For' without 'Next'"},
        {"Do While True\nIf 1 Then\nLoop", 3, "expected 'End If' for the If of line 3, found 'Loop'"},
        {"If 1 Then\nElse\nElseIf 2 Then\nEnd If", 3, "'ElseIf' after 'Else'"},
        {"For i = 1 To 2\nNext j", 2, "'Next j' ends the For of line 2, whose counter is i"},
        {"Exit For", 1, "'Exit For' outside a For loop"},
        {"For i = 1 To 2\nDo While 1\nLoop\nExit Do\nNext", 4, "'Exit Do' outside a Do loop"},
        {"For i = 1 To 2\n.on Click Exit For\nNext", 2, "'Exit For' outside a For loop"},
        {"If 1 Then For i = 1 To 2", 1, "'For' needs a line of its own"},
        {"If 1 Then", 1, "'If' without 'End If'"},
        {"If 1 = 1\n? 2", 1, "expected 'Then'"},
        {"For i = 1 2", 1, "expected 'To', found '2'"},
        {"Exit Sub", 1, "expected For or Do after Exit"},
    };
    for (const SyntaxCase& c : cases) {
        // The .echo line is valid and comes first, so an empty output proves that the whole script
        // is parsed before anything runs.
        ToolRun run = RunScript(std::string(".echo ran\n") + c.Script);
        EXPECT_EQ(run.Status, 2) << c.Script;
        EXPECT_EQ(run.Out, "") << c.Script;
        // The whole error stream is compared, so each script may report just one error. The "-"
        // stands for standard input.
        EXPECT_EQ(run.Err, "-:" + std::to_string(c.Line + 1) + ": syntax error: " + c.Message + "\n")
            << c.Script;
    }
}

TEST(LanguageTest, CallFormsTakeTheirArgumentsApart) {
    // "Name (a), b": the parentheses belong to the first argument; "Name(a, b)" is the list.
    Program program;
    // Only the parser runs here, so Foo and Bar need not exist.
    ParseScript("Foo (1) + 2, 3\nCall Foo(1, 2)\nFoo(1).Bar 2\nText(1, 2) = \"x\"", program);
    const auto& out = program.Statements;
    // The checks below index the statements, so a wrong count has to end the test here.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0]->Kind, StatementKind::Call);
    // The arguments are (1) + 2 and 3. Taking "(1)" as the argument list would leave "+ 2, 3"
    // over.
    EXPECT_EQ(out[0]->Args.size(), 2u);
    EXPECT_EQ(out[1]->Args.size(), 2u);
    // The target is the last name of the chain; what stands before the dot hangs below it as
    // Object, with its own argument list.
    EXPECT_EQ(out[2]->Target->Name, "Bar");
    ASSERT_TRUE(out[2]->Target->Object);
    EXPECT_EQ(out[2]->Target->Object->Args.size(), 1u);
    EXPECT_EQ(out[3]->Kind, StatementKind::Assign);
    // The two indexes belong to the target; the assigned value is not among them.
    EXPECT_EQ(out[3]->Target->Args.size(), 2u);
    // After a space the parenthesis opens an expression, and an expression cannot hold a comma.
    EXPECT_THROW(ParseLine("Foo (1, 2) + 3", 5), SyntaxError);
}

} // namespace
} // namespace tabrix::tc
