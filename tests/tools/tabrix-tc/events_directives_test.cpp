// Events and their handlers, and the output of the container directives.
#include "blocks.h"
#include "control_host.h"
#include "interpreter.h"
#include "tc_fixture.h"

#include <filesystem>
#include <fstream>

namespace tabrix::tc {
namespace {

using testing::Output;
using testing::RunScript;
using testing::ToolRun;

class EventsTest : public ::testing::Test {
protected:
    EventsTest() : library_(TABRIX_LIBRARY), interpreter_(library_, out_, err_, RunOptions{}) {}

    void Run(const std::string& script) {
        Program program;
        ParseScript(script, program);
        Interpreter::CheckNames(library_.Types(), program);
        interpreter_.Run(std::move(program));
    }
    DISPID EventId(const char* name) const { return library_.Types().EventByName(name)->Id; }
    std::string TakeOut() {
        std::string text = out_.str();
        out_.str("");
        return text;
    }

    ControlLibrary library_;
    std::ostringstream out_, err_;
    Interpreter interpreter_;
};

TEST_F(EventsTest, PrintsEventsWithTheirArgumentsWhileOn) {
    short keyCode = 37, shift = 1;
    const Variant keys[] = {Variant::ByRef(&keyCode), Variant::ByRef(&shift)};
    const Variant mouse[] = {Variant::I2(1), Variant::I2(0), Variant::R4(10.5f), Variant::R4(3)};
    interpreter_.OnEvent(EventId("Scroll"), {});
    Run(".events on");
    interpreter_.OnEvent(EventId("Scroll"), {});
    interpreter_.OnEvent(EventId("KeyDown"), keys);
    interpreter_.OnEvent(EventId("MouseUp"), mouse);
    Run(".events off");
    interpreter_.OnEvent(EventId("Scroll"), {});
    EXPECT_EQ(TakeOut(), "event Scroll()\nevent KeyDown(37, 1)\nevent MouseUp(1, 0, 10.5, 3)\n");
}

TEST_F(EventsTest, HandlersSeeTheArgumentsAndWriteByReferenceOnesBack) {
    Run(".on KeyPress ? \"first\", KeyAscii\n"
        ".on KeyPress KeyAscii = KeyAscii + 1\n"
        ".on keypress ? \"third\", KeyAscii\n"
        ".on CellChange bCancel = True\n"
        ".on CellClick Row = 99\n"
        ".on CellClick ? Row, Col\n");
    short key = 65;
    const Variant press[] = {Variant::ByRef(&key)};
    interpreter_.OnEvent(EventId("KeyPress"), press);
    EXPECT_EQ(key, 66);

    VARIANT_BOOL cancel = VARIANT_FALSE;
    const Variant change[] = {Variant::I2(1), Variant::I2(2), Variant::ByRefBool(&cancel)};
    interpreter_.OnEvent(EventId("CellChange"), change);
    EXPECT_EQ(cancel, VARIANT_TRUE);

    // A by-value argument is the handler's own variable; it even shadows a member's name.
    const Variant click[] = {Variant::I2(3), Variant::I2(4)};
    interpreter_.OnEvent(EventId("CellClick"), click);
    EXPECT_EQ(TakeOut(), "first 65\nthird 66\n99 4\n");

    // A value that does not fit the argument's type is reported and leaves it alone.
    Run(".on KeyPress\n.on KeyPress KeyAscii = \"x\"");
    interpreter_.OnEvent(EventId("KeyPress"), press);
    EXPECT_EQ(key, 66);
    EXPECT_EQ(TakeOut(), "Error 13: Type mismatch\n");

    // Outside the handler the names are gone again.
    Run("? Row");
    EXPECT_EQ(TakeOut(), "Error 500: Variable is undefined\n");
}

TEST_F(EventsTest, TheControlCannotBeReplacedFromItsOwnEvent) {
    Run(".on Scroll .new");
    interpreter_.OnEvent(EventId("Scroll"), {});
    EXPECT_EQ(TakeOut(), "Error 5: Invalid procedure call or argument\n");
}

TEST(DirectivesTest, PrintTheContainersStateInTheirFormats) {
    const char* script = ".blits\n"
                         ".refreshes\n"
                         ".notified\n"
                         ".echo  two  spaces ' kept\n"
                         ".window scrV\n"
                         ".window txtTmp\n"
                         ".window cboTmp\n"
                         ".window Timer1\n"
                         ".editor\n"
                         ".pointer\n"
                         ".focus\n"
                         ".focused\n"
                         ".blur\n"
                         ".focused\n"
                         ".pixel -1 0\n";
    // The counts restart at each directive: the first three report what creating the control
    // did, the next three find nothing since.
    std::string out = Output(".blits\n.refreshes\n.notified\n" + std::string(script));
    for (int line = 0; line < 3; ++line)
        out.erase(0, out.find('\n') + 1);
    EXPECT_EQ(out, "0\n0\n\n"
                   " two  spaces ' kept\n"
                   "scrV hidden 0 0 17 0 min=0 max=32767 value=0 small=1 large=1\n"
                   "txtTmp hidden 0 0 0 0 text=\"\" selstart=0 sellength=0\n"
                   "cboTmp hidden 0 0 0 0 text=\"\" selstart=0 sellength=0 listindex=-1 count=0\n"
                   "Error 5: Invalid procedure call or argument\n"
                   "editor none\n"
                   "default\n"
                   "CPivot\n"
                   "outside\n"
                   "Error 5: Invalid procedure call or argument\n");
}

TEST(DirectivesTest, SizesTheContainerCannotHoldAreRefusedAndChangeNothing) {
    const std::string refused = "Error 5: Invalid procedure call or argument: a surface can be at most 32767 "
                                "pixels wide or high and 67108864 pixels in all\n";
    // Too wide for the window's sums, more pixels than a back-buffer may have, one pixel past a
    // side, negative; .new refuses before the control is replaced.
    const std::string script = ".resize 120 80\n"
                               ".refreshes\n"
                               ".resize 2147483647 1\n"
                               ".resize 32767 32767\n"
                               ".resize 1 32768\n"
                               ".resize -1 5\n"
                               ".new 8193 8192\n"
                               ".refreshes\n"
                               ".pixel 119 79\n"
                               ".pixel 120 0\n";
    std::string out = Output(script);
    out.erase(0, out.find('\n') + 1); // the refreshes of the first resize
    EXPECT_EQ(out, refused + refused + refused + refused + refused +
                       "0\n"
                       "#A0A0A0\n"
                       "Error 5: Invalid procedure call or argument\n");
}

TEST(DirectivesTest, MembersListTheInterfaceInOrderThenTheEvents) {
    std::string out = Output(".members");
    EXPECT_TRUE(out.starts_with("BackColor get 1 () As OLE_COLOR\nBackColor put 1 (OLE_COLOR newVal)\n"
                                "BorderStyle get 2 () As tbBorderStyleEnum\n"))
        << out;
    EXPECT_NE(out.find("\nCellPicture putref 12 (short Row, short Col, IPictureDisp* newVal)\n"),
              std::string::npos);
    EXPECT_NE(out.find("\nShowAbout method -552 ()\n"), std::string::npos);
    EXPECT_NE(
        out.find("\nComboRemoveItem method 119 (short Index)\nAfterEdit event 1 (short Row, short Col)\n"),
        std::string::npos);
    EXPECT_NE(out.find("\nCellChange event 6 (short Row, short Col, VARIANT_BOOL* bCancel)\n"),
              std::string::npos);
    EXPECT_TRUE(out.ends_with("\nTextChange event 23 (short Row, short Col)\n"));
}

TEST(DirectivesTest, HostWindowsMemoryDcsAndSnapshots) {
    const std::string png = (std::filesystem::temp_directory_path() / "tabrix_tc_directives.png").string();
    std::filesystem::remove(png);
    const std::string script = "Dim w, dc\n"
                               "w = HostWindow()\n"
                               "? WindowState(w)\n"
                               "dc = MemDC(3, 2)\n"
                               "? Pixel(dc, 2, 1)\n"
                               "? Pixel(dc, 3, 1)\n"
                               "? WindowState(0)\n"
                               ".new 120 80\n"
                               ".snapshot " +
                               png +
                               "\n"
                               ".snapshot /no/such/folder/x.png\n";
    EXPECT_EQ(Output(script), "hidden 0 0 0 0\n#FFFFFF\nError 5: Invalid procedure call or argument\n"
                              "Error 5: Invalid procedure call or argument\n"
                              "Error 75: Path/File access error\n");
    std::ifstream file(png, std::ios::binary);
    char magic[4] = {};
    file.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove(png);
}

// .pointer names the pointer shown where the cursor is: the split bar's over it and while it is
// dragged, the sizing pointers over a header border and during the sizing, else the default.
TEST(DirectivesTest, ThePointerIsTheSplitBarsOrTheSizingOnes) {
    const std::string script =
        "Cols = 10\nFixedRows = 1\nResizeMode = tbBoth\nShowSplit = True\n"
        ".cursor 2 290\n.pointer\n"
        ".splitbar down 1 2\n.splitbar move 0 100\n.pointer\n.splitbar up 1 100\n"
        ".mousemove 0 0 238 10\n.pointer\n"
        ".mousedown 1 0 238 10\n.mousemove 1 0 260 100\n.pointer\n.mouseup 1 0 260 100\n"
        ".pointer\n? SplitCols, ColWidth(3)\n";
    EXPECT_EQ(Output(script), "split\nsplit\ncolsize\ncolsize\ndefault\n2 80\n");
}

// A dialog the control shows stays open while the next lines play the user: .modal reports it,
// statements for the host are refused, Escape, Enter or a click on OK closes it. One still open
// when the script ends closes as through its close box.
TEST(DirectivesTest, ModalDialogsTakeTheUsersLinesUntilClosed) {
    const std::string script =
        "ShowAbout\n.modal\n? Rows\n.leftclick 10 10\n.key Escape\n.modal\n"
        "ShowAbout\n.key Enter\nShowAbout\n.leftclick 300 225\n? \"closed\"\nShowAbout\n";
    const std::string out = Output(script);
    EXPECT_TRUE(out.starts_with("modal \"About Tabrix\" 380x262\npicture Picture1 12 12 48 48\n"
                                "label lblTitle 72 12 296 30 \"Tabrix grid control\" \"Copyright"))
        << out;
    EXPECT_NE(out.find("\nlabel lblVersion 72 46 296 16 \"Version 1.0.0\"\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nrule 12 196 356 2\n"), std::string::npos);
    EXPECT_TRUE(
        out.ends_with("\nbutton cmdOK 284 216 84 24 default cancel \"OK\"\n"
                      "Error 5: Invalid procedure call or argument: the dialog \"About Tabrix\" is open\n"
                      "modal none\nclosed\n"))
        << out;
}

// At a terminal the dialog takes the lines typed after the one that opened it.
// Inside a block the dialog takes the block's next lines, and the block goes on after them.
TEST(DirectivesTest, ADialogOpenedInALoopTakesTheLoopsNextLines) {
    EXPECT_EQ(Output("Dim i\nFor i = 1 To 2\nShowAbout\n.key Escape\n? i\nNext\n.modal\n"),
              "1\n2\nmodal none\n");
}

TEST(DirectivesTest, ReadLineByLineTheDialogTakesTheNextLines) {
    std::istringstream in("ShowAbout\n? Rows\n.key Escape\n? 7\n");
    std::ostringstream out, err;
    EXPECT_EQ(RunTool({"--library", TABRIX_LIBRARY, "-i"}, in, out, err, nullptr), 0);
    EXPECT_EQ(out.str(),
              "Error 5: Invalid procedure call or argument: the dialog \"About Tabrix\" is open\n7\n");
}

// A load from a file that is no property store reports it and leaves a new control.
TEST(DirectivesTest, ALoadThatFailsLeavesANewControl) {
    const std::string store =
        (std::filesystem::temp_directory_path() / "tabrix_tc_not_a_store.json").string();
    std::ofstream(store) << "[1, 2]";
    EXPECT_EQ(Output("Rows = 5\n.load " + store + "\n? Rows, FocusRect\n"),
              "Error 321: Invalid file format: not a JSON object\n1 False\n");
    std::filesystem::remove(store);
}

TEST(DirectivesTest, HelpListsTheDirectivesOneALine) {
    const std::string out = Output(".help");
    EXPECT_TRUE(out.starts_with(".new [W H] ")) << out;
    EXPECT_NE(out.find("\n.leftclick X Y "), std::string::npos) << out;
    EXPECT_NE(out.find("\n.on EVENT [STATEMENT] "), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with("\n.help                     print this list\n")) << out;
}

} // namespace
} // namespace tabrix::tc
