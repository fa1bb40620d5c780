// The combo editors through the container's input: a drop-down combo takes typed text and
// chosen items, a list combo only its items, found by type-ahead on the virtual clock; the one
// list the host fills and reads, with its bad indices.
#include "control/edit/edit_fixture.h"

namespace tabrix::testing {
namespace {

void Fill(Tabrix& t, std::initializer_list<const char*> items) {
    t.ComboClear();
    for (const char* item : items)
        t.ComboAddItem(item);
}

TEST(ComboEditorTest, ADropDownComboTakesTypedTextAndChosenItemsWithTheirData) {
    EditHost host;
    Tabrix& t = EditingGrid(host, 2, tbComboDropDownBox, 0, "red");
    t.put_TextMarginLeft(0, 2, 4);
    Fill(t, {"red", "green", "blue"});
    for (short i = 0; i < 3; ++i)
        t.put_ComboItemData(i, 10 * (i + 1));
    host.Edit(0, 2);
    // The cell spans x 180 .. 240, y 21 .. 42; the combo keeps the height of its font.
    const IFrame& frame = *t.fraEdit;
    const IComboBox& combo = *t.cboTmp;
    EXPECT_EQ((std::vector<int>{frame.Left(), frame.Top(), frame.Width(), frame.Height()}),
              (std::vector<int>{184, 21, 55, 20}));
    EXPECT_TRUE(combo.Visible() && !t.txtTmp->Visible());
    EXPECT_EQ(combo.Width(), 55);
    EXPECT_EQ(combo.Text(), "red");
    EXPECT_EQ(GetFocus(), combo.Hwnd());

    host.Watch({"TextChange", "KeyDown", "AfterEdit"});
    host.Key(VK_END);
    host.Type("dish");
    EXPECT_EQ(t.get_Text(0, 2), "reddish");
    EXPECT_EQ(host.TakeLog().size(), 1u + 4 * 2); // End; each character: KeyDown, TextChange
    // Up and down choose items and stay in the editor; so does the pointer.
    host.Key(VK_DOWN);
    EXPECT_EQ(t.get_Text(0, 2), "red");
    EXPECT_EQ(t.get_Key(0, 2), "10");
    host.Key(VK_DOWN);
    EXPECT_EQ(t.get_Key(0, 2), "20");
    host.Container().Pick(*t.cboTmp, 2);
    EXPECT_EQ(t.get_Text(0, 2), "blue");
    EXPECT_EQ(t.get_Key(0, 2), "30");
    EXPECT_EQ(host.TakeLog(), (Log{"KeyDown(40, 0)", "TextChange(0, 2)", "KeyDown(40, 0)", "TextChange(0, 2)",
                                   "TextChange(0, 2)"}));
    EXPECT_TRUE(host.Editing());
    // An item chosen while the editor is open is the user's choice too.
    t.put_ComboListIndex(0);
    EXPECT_EQ(t.get_Text(0, 2), "red");
    EXPECT_EQ(host.TakeLog(), (Log{"TextChange(0, 2)"}));
}

TEST(ComboEditorTest, AListComboKeepsOnlyTextsOfItsListExactly) {
    struct Case {
        const char* cell;
        const char* shown; // in the combo and then in the cell
    } cases[] = {
        {"apple", "apple"},
        {"Apple", ""}, // letter case counts
        {"kiwi", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EditHost host;
        Tabrix& t = EditingGrid(host, 1, tbComboListBox);
        Fill(t, {"Banana", "apple", "Apricot"});
        t.put_Text(0, 1, c.cell);
        host.Watch({"TextChange"});
        host.Edit(0, 1);
        EXPECT_EQ(t.cboTmp->Text(), c.shown) << c.cell;
        EXPECT_EQ(t.get_Text(0, 1), c.shown) << c.cell;
        // Opening the editor is no edit: the erased text raises no TextChange.
        EXPECT_EQ(host.TakeLog(), Log{}) << c.cell;
        // Typed characters never go in as they are.
        host.Type("k");
        EXPECT_EQ(t.get_Text(0, 1), c.shown) << c.cell;
    }
}

TEST(ComboEditorTest, BeforeEditPreselectsAnItemAndTheComboTextCarriesToTheNextCell) {
    EditHost host;
    Tabrix& t = EditingGrid(host, 1, tbComboListBox);
    t.put_ColMode(2, tbComboDropDownBox);
    Fill(t, {"one", "two", "three"});
    t.put_Text(0, 1, "one");
    t.put_Text(0, 2, "mine");
    host.On("BeforeEdit", [&](std::span<const Variant>) { t.put_ComboListIndex(2); });
    host.Edit(0, 1);
    host.On("BeforeEdit", nullptr);
    EXPECT_EQ(t.get_Text(0, 1), "three");
    EXPECT_EQ(t.get_ComboListIndex(), 2);
    EXPECT_EQ(host.Container().TakeNotified(), (std::vector<std::string>{"ComboListIndex"}));
    // Without ComboClear the text of the last edit goes into the next combo cell opened.
    host.Edit(0, 2);
    EXPECT_EQ(t.get_Text(0, 2), "three");
    t.ComboClear();
    EXPECT_EQ(t.get_ComboListCount(), 0);
    EXPECT_EQ(t.get_ComboListIndex(), -1);
    EXPECT_EQ(t.cboTmp->Text(), "");
}

TEST(ComboEditorTest, TypeAheadFindsTheFirstItemBeginningWithWhatWasTypedWithinHalfASecond) {
    EditHost host;
    Tabrix& t = EditingGrid(host, 1, tbComboListBox);
    Fill(t, {"Banana", "apple", "Apricot", "Ärger"});
    host.Edit(0, 1);
    struct Step {
        int wait; // milliseconds before the key
        const char* typed;
        const char* text; // the cell's text afterwards
    } steps[] = {
        {0, "a", "apple"},    {100, "p", "apple"},  {499, "r", "Apricot"}, // one search
        {501, "b", "Banana"},                                              // a new one
        {0, "x", "Banana"},                                                // nothing: the text stays
        {600, "ä", "Ärger"},  {600, "B", "Banana"},
    };
    for (const Step& s : steps) {
        host.Container().Wait(s.wait);
        host.Type(s.typed);
        EXPECT_EQ(t.get_Text(0, 1), s.text) << s.typed << " after " << s.wait;
        EXPECT_EQ(t.cboTmp->Text(), s.text) << s.typed;
        // The whole text is selected, so that the combo itself would replace it.
        EXPECT_EQ(t.cboTmp->SelStart(), 0);
        EXPECT_EQ(t.cboTmp->SelLength(), CodePointCount(s.text));
    }
    // A host that cancels the character cancels its search too.
    host.Container().Wait(600);
    host.On("KeyPress", [](std::span<const Variant> args) { args[0].StoreThrough(Variant::I2(0)); });
    host.Type("a");
    EXPECT_EQ(t.get_Text(0, 1), "Banana");
    EXPECT_TRUE(t.Edit.TypeAheadText.empty());
}

TEST(ComboEditorTest, HandlersThatChangeTheListOrTheGridDuringAChoiceLeaveItConsistent) {
    const std::function<void(Tabrix&)> acts[] = {
        [](Tabrix& t) { t.ComboClear(); }, [](Tabrix& t) { t.ComboRemoveItem(0); },
        [](Tabrix& t) { t.put_Rows(1); },  [](Tabrix& t) { t.ExitEdit(); },
        [](Tabrix& t) { t.EnterEdit(); },  [](Tabrix& t) { t.put_CellMode(2, 1, tbTextBox); },
    };
    for (std::size_t i = 0; i < std::size(acts); ++i) {
        EditHost host;
        Tabrix& t = EditingGrid(host, 1, tbComboListBox);
        Fill(t, {"Banana", "apple", "Apricot"});
        host.On("TextChange", [&](std::span<const Variant>) { acts[i](t); });
        host.Edit(2, 1);
        host.Type("ap");
        host.Key(VK_DOWN);
        if (t.get_ComboListCount() > 0) host.Container().Pick(*t.cboTmp, 0);
        host.On("TextChange", nullptr);
        EXPECT_EQ(host.Editing(), t.fraEdit->Visible()) << i;
        if (host.Editing()) {
            EXPECT_TRUE(t.IsGridCell(t.Edit.EditRow, t.Edit.EditCol)) << i;
        }
        t.ExitEdit();
        EXPECT_FALSE(host.Editing()) << i;
        EXPECT_TRUE(host.FocusOnGrid()) << i;
    }
}

TEST(ComboEditorTest, LeftAndRightLeaveTheComboAtTheEndsAndTheNextKeyDownIsSkipped) {
    EditHost host;
    Tabrix& t = EditingGrid(host, 1, tbComboDropDownBox, 1, "ab");
    host.Edit(1, 1);
    host.Watch({"KeyDown", "AfterEdit", "CellChange"});
    host.Key(VK_HOME);  // the whole text was selected on the focus; the caret is at 0 now
    host.Key(VK_RIGHT); // inside the text: the caret moves, the guard is set
    host.Key(VK_RIGHT); // skipped by the grid, the combo moves to the end
    host.Key(VK_RIGHT); // at the end: leaves
    EXPECT_EQ(host.TakeLog(), (Log{"KeyDown(36, 0)", "KeyDown(39, 0)", "KeyDown(39, 0)", "AfterEdit(1, 1)",
                                   "CellChange(1, 2, False)"}));
    EXPECT_FALSE(host.Editing());
    EXPECT_TRUE(host.FocusOnGrid());
    EXPECT_EQ(t.CurrentCol, 2);
}

TEST(ComboListTest, ItemsAreAddedRemovedReadAndChangedInPlace) {
    EditHost host;
    Tabrix& t = host.Control();
    t.ComboAddItem("x");
    EXPECT_EQ(t.get_ComboListCount(), 1);
    EXPECT_EQ(t.get_ComboNewIndex(), 0);
    EXPECT_EQ(t.get_ComboList(0), "x");
    EXPECT_EQ(t.get_ComboItemData(0), 0);
    t.ComboAddItem("y");
    t.ComboAddItem("w", Variant::I2(0)); // first; the others move up
    EXPECT_EQ(t.get_ComboNewIndex(), 0);
    EXPECT_EQ(t.get_ComboList(1), "x");
    EXPECT_EQ(t.get_ComboList(2), "y");
    t.put_ComboItemData(2, -7);
    t.put_ComboList(2, "z");
    EXPECT_EQ(host.Container().TakeNotified(), (std::vector<std::string>{"ComboItemData", "ComboList"}));
    t.ComboRemoveItem(0);
    EXPECT_EQ(t.get_ComboList(1), "z");
    EXPECT_EQ(t.get_ComboItemData(1), -7);
    // Late-bound, the index may be left out or given as any number.
    host.Call("ComboAddItem", DISPATCH_METHOD, {Variant::String("v"), Variant::String("1")});
    host.Call("ComboAddItem", DISPATCH_METHOD, {Variant::String("u")});
    EXPECT_EQ(host.Get("ComboList", {Variant::I2(1)}).ToString(), "v");
    EXPECT_EQ(host.Get("ComboListCount").ToI2(), 4);
    EXPECT_EQ(host.Get("ComboNewIndex").ToI2(), 3);
    // Without an open combo, choosing an item only selects it.
    t.put_ComboListIndex(1);
    EXPECT_EQ(t.cboTmp->Text(), "v");
    t.put_ComboListIndex(-1);
    EXPECT_EQ(t.get_ComboListIndex(), -1);
    EXPECT_EQ(t.cboTmp->Text(), "");
}

TEST(ComboListTest, IndicesOutsideTheListAreSubscriptOutOfRangeAndChangeNothing) {
    EditHost host;
    Tabrix& t = host.Control();
    t.ComboAddItem("a");
    t.ComboAddItem("b");
    t.put_ComboListIndex(1);
    host.Container().TakeNotified();
    const std::function<void()> calls[] = {
        [&] { t.get_ComboList(2); },
        [&] { t.get_ComboList(-1); },
        [&] { t.put_ComboList(2, "c"); },
        [&] { t.get_ComboItemData(-1); },
        [&] { t.put_ComboItemData(5, 1); },
        [&] { t.put_ComboListIndex(2); },
        [&] { t.put_ComboListIndex(-2); },
        [&] { t.ComboAddItem("c", Variant::I2(3)); },
        [&] { t.ComboAddItem("c", Variant::I2(-1)); },
        [&] { t.ComboRemoveItem(2); },
        [&] { t.ComboRemoveItem(-1); },
    };
    for (std::size_t i = 0; i < std::size(calls); ++i) {
        EXPECT_EQ(ErrorOf(calls[i]), Err::SubscriptOutOfRange) << i;
        EXPECT_EQ(t.get_ComboListCount(), 2) << i;
        EXPECT_EQ(t.get_ComboList(0), "a");
        EXPECT_EQ(t.get_ComboList(1), "b");
        EXPECT_EQ(t.get_ComboListIndex(), 1);
    }
    EXPECT_TRUE(host.Container().TakeNotified().empty());
    EXPECT_EQ(ErrorOf([&] { t.ComboAddItem("c", Variant::String("many")); }), Err::TypeMismatch);
    EXPECT_EQ(ErrorOf([&] { t.ComboAddItem("c", Variant::I4(70000)); }), Err::Overflow);
    EXPECT_EQ(t.get_ComboListCount(), 2);
}

} // namespace
} // namespace tabrix::testing
