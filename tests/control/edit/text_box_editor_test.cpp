// The text box editor through the container's input: where it opens, the text going into the
// cell keystroke by keystroke, the arrows that leave it, every way of closing it with the focus
// back on the grid, EnterEdit, and hosts whose handlers change the grid under the editor.
#include "control/edit/edit_fixture.h"

namespace tabrix::testing {
namespace {

TEST(TextBoxEditorTest, OpensInsideTheMarginsAndTypingGoesIntoTheCellAtOnce) {
    EditHost host;
    Tabrix& t = EditingGrid(host, 1, tbTextBox, 0, "abc");
    t.put_TextMarginLeft(0, 1, 5);
    t.put_TextMarginRight(0, 1, 3);
    t.put_CellFontName(0, 1, "DejaVu Serif");
    t.put_CellFontSize(0, 1, 12);
    VARIANT_BOOL bold = VARIANT_TRUE;
    t.put_CellFontBold(0, 1, bold);
    t.put_CellFontUnderline(0, 1, VARIANT_TRUE);
    t.put_CellForeColor(0, 1, 0x0000FF);
    t.put_CellBackColor(0, 1, 0x00FFFF);
    t.put_GridLines(tbBoth);
    host.Watch({"BeforeEdit", "TextChange"});
    host.Edit(0, 1);
    EXPECT_EQ(host.TakeLog(), (Log{"BeforeEdit(0, 1)"}));

    // The cell spans x 120 .. 180, y 21 .. 42: the painter's text area inside the margins.
    const IFrame& frame = *t.fraEdit;
    const ITextBox& box = *t.txtTmp;
    EXPECT_TRUE(frame.Visible() && box.Visible() && !t.cboTmp->Visible());
    EXPECT_EQ((std::vector<int>{frame.Left(), frame.Top(), frame.Width(), frame.Height()}),
              (std::vector<int>{120 + 5 + 4, 23, 60 - 8 - 5 - 3, 17}));
    EXPECT_EQ((std::vector<int>{box.Left(), box.Top(), box.Width(), box.Height()}),
              (std::vector<int>{0, 0, 44, 17}));
    EXPECT_EQ(box.Text(), "abc");
    EXPECT_EQ(box.SelStart(), 3);
    EXPECT_EQ(box.SelLength(), 0);
    ControlFont font;
    font.Name = "DejaVu Serif";
    font.Size = 12;
    font.Bold = true; // underline stays off
    EXPECT_EQ(box.Font(), font);
    EXPECT_EQ(box.ForeColor(), 0x0000FFu);
    EXPECT_EQ(box.BackColor(), 0x00FFFFu);
    EXPECT_EQ(frame.BackColor(), 0x00FFFFu);
    EXPECT_EQ(GetFocus(), box.Hwnd());
    // On the screen the editor covers the text area only: the cell's grid lines stay in view.
    const SnapshotImage shot = host.Container().Snapshot();
    EXPECT_EQ(shot.At(179, 30), ButtonFace); // the cell's right line
    EXPECT_EQ(shot.At(150, 41), ButtonFace); // its bottom line
    EXPECT_EQ(shot.At(172, 39), Yellow);     // the editor's last pixel

    // Each character is in the cell when its key is done; text of any script goes in whole.
    host.Type("d");
    EXPECT_EQ(t.get_Text(0, 1), "abcd");
    EXPECT_EQ(host.TakeLog(), (Log{"TextChange(0, 1)"}));
    host.Type("é€\b");
    EXPECT_EQ(t.get_Text(0, 1), "abcdé");
    EXPECT_EQ(host.TakeLog(), (Log{"TextChange(0, 1)", "TextChange(0, 1)", "TextChange(0, 1)"}));
    // A second click on the open editor places and fills it again, without BeforeEdit.
    host.Key(VK_HOME);
    host.ClickAt(150, 30);
    EXPECT_EQ(host.TakeLog(), Log{});
    EXPECT_EQ(box.SelStart(), 5);
}

TEST(TextBoxEditorTest, TextOfAnyLengthAndBytesThatAreNoUtf8ReachTheCellWhole) {
    EditHost host;
    Tabrix& t = EditingGrid(host, 0, tbTextBox);
    const std::string texts[] = {std::string(100000, 'x'), "a\xE2\x82", "\x80\xFF", std::string("n\0l", 3)};
    for (const std::string& text : texts) {
        t.put_Text(0, 0, text);
        host.Edit(0, 0);
        EXPECT_EQ(t.txtTmp->Text(), text);
        host.Type("z");
        EXPECT_EQ(t.get_Text(0, 0), text + "z") << text.size();
        t.ExitEdit();
    }
}

TEST(TextBoxEditorTest, LeftAndRightMoveTheCaretUntilTheEndUpAndDownAlwaysLeave) {
    struct Case {
        int homeThenRights; // the caret: Home, then this many right arrows; -1 leaves it at the end
        short key;
        bool leaves;
        short row, col; // the current cell afterwards
    } cases[] = {
        {-1, VK_LEFT, false, 1, 1}, {-1, VK_RIGHT, true, 1, 2}, {0, VK_LEFT, true, 1, 0},
        {0, VK_RIGHT, false, 1, 1}, {1, VK_LEFT, false, 1, 1},  {1, VK_UP, true, 0, 1},
        {0, VK_DOWN, true, 2, 1},   {-1, VK_DOWN, true, 2, 1},
    };
    for (const Case& c : cases) {
        EditHost host;
        Tabrix& t = EditingGrid(host, 1, tbTextBox, 1, "abc");
        host.Edit(1, 1);
        if (c.homeThenRights >= 0) {
            host.Key(VK_HOME);
            for (int i = 0; i < c.homeThenRights; ++i)
                host.Key(VK_RIGHT);
        }
        const int caret = t.txtTmp->SelStart();
        host.Watch({"AfterEdit", "CellChange", "KeyDown"});
        host.Key(c.key);
        const std::string key = std::to_string(c.key);
        const std::string at = " key " + key + " caret " + std::to_string(caret);
        if (c.leaves) {
            EXPECT_EQ(host.TakeLog(), (Log{"KeyDown(" + key + ", 0)", "AfterEdit(1, 1)",
                                           "CellChange(" + std::to_string(c.row) + ", " +
                                               std::to_string(c.col) + ", False)"}))
                << at;
            EXPECT_TRUE(host.FocusOnGrid()) << at;
        } else {
            EXPECT_EQ(host.TakeLog(), (Log{"KeyDown(" + key + ", 0)"})) << at;
            EXPECT_NE(t.txtTmp->SelStart(), caret) << at;
        }
        EXPECT_EQ(host.Editing(), !c.leaves) << at;
        EXPECT_EQ(t.CurrentRow, c.row) << at;
        EXPECT_EQ(t.CurrentCol, c.col) << at;
    }
}

TEST(TextBoxEditorTest, EveryWayOfClosingLeavesTheFocusOnTheGrid) {
    struct Case {
        const char* way;
        std::function<void(EditHost&)> close;
        bool afterEdit;
    } cases[] = {
        {"ExitEdit", [](EditHost& h) { h.Control().ExitEdit(); }, false},
        {"down arrow", [](EditHost& h) { h.Key(VK_DOWN); }, true},
        {"click elsewhere", [](EditHost& h) { h.ClickAt(EditHost::CellX(3), EditHost::CellY(0)); }, true},
        {"scroll", [](EditHost& h) { h.Container().Scroll(*h.Control().scrV, ScrollAction::LineDown, 0); },
         true},
        {"resize", [](EditHost& h) { h.Container().Resize(380, 180); }, true},
        {"Refresh", [](EditHost& h) { h.Control().Refresh(); }, false},
    };
    for (const Case& c : cases) {
        EditHost host(400, 200);
        Tabrix& t = host.Control();
        Grid(host, 30);
        t.put_ColMode(1, tbTextBox);
        host.Edit(1, 1);
        host.Type("q");
        host.Watch({"AfterEdit"});
        c.close(host);
        EXPECT_EQ(host.TakeLog(), c.afterEdit ? Log{"AfterEdit(1, 1)"} : Log{}) << c.way;
        EXPECT_FALSE(host.Editing()) << c.way;
        EXPECT_FALSE(t.txtTmp->Visible() && IsWindowVisible(t.txtTmp->Hwnd())) << c.way;
        EXPECT_TRUE(host.FocusOnGrid()) << c.way;
        EXPECT_EQ(t.get_Text(1, 1), "q") << c.way; // nothing is taken back
        // The next key is the grid's: a current cell moves.
        if (t.CurrentRow != NoCell) {
            const short row = t.CurrentRow;
            host.Key(VK_DOWN);
            EXPECT_EQ(t.CurrentRow, row + 1) << c.way;
        }
    }
}

TEST(TextBoxEditorTest, EnterEditOpensWithoutBeforeEditOrTakesTheFocusForACellWithoutEditor) {
    EditHost host(400, 120);
    Tabrix& t = host.Control();
    Grid(host, 20);
    t.put_FocusRect(VARIANT_TRUE);
    host.Watch({"BeforeEdit"});
    t.EnterEdit(); // no current cell: nothing
    EXPECT_FALSE(host.Editing());

    t.put_CurrentRow(0);
    t.put_CurrentCol(0);
    host.Container().Blur();
    t.EnterEdit(); // a mode-0 cell: the focus rectangle, and the focus for the grid's keys
    EXPECT_FALSE(host.Editing());
    EXPECT_TRUE(host.FocusOnGrid());
    EXPECT_NE(host.Container().Snapshot().At(70, 21), White); // the dotted rectangle's top edge

    // A text cell scrolled out of view comes into view with its editor open.
    t.put_CellMode(15, 2, tbTextBox);
    t.put_Text(15, 2, "far");
    t.put_CurrentRow(15);
    t.put_CurrentCol(2);
    t.put_FirstRow(0);
    t.EnterEdit();
    EXPECT_TRUE(host.Editing());
    EXPECT_GT(t.FirstRow, 0);
    EXPECT_EQ(t.txtTmp->Text(), "far");
    EXPECT_EQ(t.Edit.EditRow, 15);
    EXPECT_EQ(host.TakeLog(), Log{});
    host.Type("!");
    EXPECT_EQ(t.get_Text(15, 2), "far!");
}

TEST(TextBoxEditorTest, ACellTooNarrowForItsEditorGetsNone) {
    EditHost host;
    Tabrix& t = EditingGrid(host, 0, tbTextBox);
    t.put_TextMarginLeft(0, 0, 30);
    t.put_TextMarginRight(0, 0, 22); // 60 - 8 - 52 = 0 pixels of text area
    host.Watch({"BeforeEdit"});
    host.Edit(0, 0); // the click that makes it current, and one on the current cell
    EXPECT_EQ(host.TakeLog(), (Log{"BeforeEdit(0, 0)", "BeforeEdit(0, 0)"}));
    EXPECT_FALSE(host.Editing());

    // An open combo that no longer fits is hidden when it is placed again; its keys go to the
    // grid, whose arrows close the frame left behind.
    t.put_CellMode(0, 1, tbComboDropDownBox);
    host.Edit(0, 1);
    ASSERT_EQ(GetFocus(), t.cboTmp->Hwnd());
    t.put_TextMarginLeft(0, 1, 60);
    t.EnterEdit();
    EXPECT_FALSE(t.cboTmp->Visible());
    EXPECT_TRUE(host.FocusOnGrid());
    host.Watch({"AfterEdit"});
    host.Key(VK_DOWN);
    EXPECT_EQ(host.TakeLog(), (Log{"AfterEdit(0, 1)"}));
    EXPECT_FALSE(host.Editing());
}

TEST(TextBoxEditorTest, HandlersThatChangeTheGridUnderTheEditorLeaveItConsistent) {
    struct Case {
        const char* event;
        std::function<void(Tabrix&)> act;
    } cases[] = {
        {"BeforeEdit", [](Tabrix& t) { t.put_Rows(1); }},
        {"BeforeEdit", [](Tabrix& t) { t.put_CellMode(2, 1, tbCellFixed); }},
        {"BeforeEdit", [](Tabrix& t) { t.EnterEdit(); }},
        {"BeforeEdit", [](Tabrix& t) { t.ExitEdit(); }},
        {"TextChange", [](Tabrix& t) { t.put_Rows(1); }},
        {"TextChange",
         [](Tabrix& t) {
             t.put_Redraw(VARIANT_FALSE);
             t.put_Rows(1);
         }},
        {"TextChange", [](Tabrix& t) { t.ExitEdit(); }},
        {"TextChange", [](Tabrix& t) { t.EnterEdit(); }},
        {"TextChange", [](Tabrix& t) { t.put_CellMode(2, 1, tbComboListBox); }},
        {"AfterEdit", [](Tabrix& t) { t.put_Rows(1); }},
        {"AfterEdit", [](Tabrix& t) { t.EnterEdit(); }},
    };
    for (const Case& c : cases) {
        EditHost host;
        Tabrix& t = EditingGrid(host, 1, tbTextBox);
        host.On(c.event, [&](std::span<const Variant>) { c.act(t); });
        host.Edit(2, 1);
        host.Type("xy");
        host.Key(VK_UP);
        host.Type("z");
        host.ClickAt(EditHost::CellX(1), EditHost::CellY(0));
        host.Type("w");
        host.On(c.event, nullptr);
        // Whatever is open edits a cell of the grid, and the flag and the frame agree.
        EXPECT_EQ(host.Editing(), t.fraEdit->Visible()) << c.event;
        if (host.Editing()) {
            EXPECT_TRUE(t.IsGridCell(t.Edit.EditRow, t.Edit.EditCol)) << c.event;
        }
        t.ExitEdit();
        EXPECT_FALSE(host.Editing()) << c.event;
    }
}

} // namespace
} // namespace tabrix::testing
