#include "error_of.h"
#include "platform/headless/headless_children.h"
#include "recording_control.h"
#include "tabrix/automation/error.h"
#include "tabrix/platform/headless_container.h"

#include <functional>
#include <gtest/gtest.h>

namespace tabrix {
namespace {

using Lines = std::vector<std::string>;

using testing::ErrorOf;

class HeadlessChildrenTest : public ::testing::Test {
protected:
    HeadlessChildrenTest() { container.Attach(&control); }
    HeadlessContainer container;
    testing::RecordingControl control;
};

TEST_F(HeadlessChildrenTest, EveryChangeOfAScrollBarsValueNotifies) {
    IScrollBar* bar = container.CreateScrollBar("scrV", true, nullptr);
    EXPECT_EQ(bar->Width(), 17);
    bar->SetMax(20);
    bar->SetLargeChange(5);
    EXPECT_TRUE(control.Take().empty()); // nothing moved yet

    bar->SetValue(3);
    bar->SetValue(3); // unchanged: no notification
    container.Scroll(*bar, ScrollAction::LineDown, 0);
    container.Scroll(*bar, ScrollAction::PageDown, 0);
    container.Scroll(*bar, ScrollAction::To, 25);      // past the end: stops at Max
    container.Scroll(*bar, ScrollAction::LineDown, 0); // at the end: nothing
    bar->SetMax(12);                                   // the value follows the range
    container.Scroll(*bar, ScrollAction::Track, 7);
    container.Scroll(*bar, ScrollAction::Track, 8);
    container.Scroll(*bar, ScrollAction::Release, 0);
    EXPECT_EQ(control.Take(), (Lines{"Change:scrV=3", "Change:scrV=4", "Change:scrV=9", "Change:scrV=20",
                                     "Change:scrV=12", "Thumb:scrV=7", "Thumb:scrV=8", "Change:scrV=8"}));

    // Refused values: error 380, no notification, nothing changed.
    EXPECT_EQ(ErrorOf([&] { bar->SetValue(13); }), Err::InvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { bar->SetLargeChange(0); }), Err::InvalidPropertyValue);
    EXPECT_EQ(bar->Value(), 8);
    EXPECT_EQ(bar->LargeChange(), 5);
    EXPECT_TRUE(control.Take().empty());
}

TEST_F(HeadlessChildrenTest, TextBoxTypingEditsAtTheCaretAndNotifies) {
    IFrame* frame = container.CreateFrame("fraEdit", nullptr);
    ITextBox* text = container.CreateTextBox("txtTmp", frame);
    frame->SetVisible(true);
    text->SetVisible(true);
    text->SetText("abc");
    text->SetText("abc"); // unchanged: no notification
    text->SetSelStart(3);
    text->SetFocus();
    EXPECT_EQ(control.Take(), (Lines{"Text:txtTmp=abc", "GotFocus:txtTmp"}));

    container.KeyPress('d');
    container.KeyDown(37, 0); // left, twice
    container.KeyDown(37, 0);
    container.KeyPress(8); // backspace removes the "b"
    EXPECT_EQ(text->Text(), "acd");
    EXPECT_EQ(text->SelStart(), 1);
    text->SetSelLength(2);
    container.KeyPress('Z'); // replaces the selection
    EXPECT_EQ(text->Text(), "aZ");
    EXPECT_EQ(control.Take(),
              (Lines{"KeyPress:txtTmp=100", "Text:txtTmp=abcd", "KeyDown:txtTmp=37", "KeyDown:txtTmp=37",
                     "KeyPress:txtTmp=8", "Text:txtTmp=acd", "KeyPress:txtTmp=90", "Text:txtTmp=aZ"}));

    // A handler that sets the key to 0 keeps the toolkit from acting on it.
    control.OnChildKey = [](short& key) { key = 0; };
    container.KeyPress('q');
    container.KeyDown(37, 0);
    EXPECT_EQ(text->Text(), "aZ");
    EXPECT_EQ(text->SelStart(), 2);
}

TEST_F(HeadlessChildrenTest, ComboChoicesNotifyAndArrowsWalkTheList) {
    IComboBox* combo = container.CreateComboBox("cboTmp", nullptr);
    combo->Move(0, 0, 80, 5);
    EXPECT_GT(combo->Height(), 5); // its font decides
    for (const char* item : {"Banana", "apple", "Apricot"})
        combo->AddItem(item, -1);
    combo->SetItemData(1, 42);
    combo->SetVisible(true);
    combo->SetFocus();
    combo->SetListIndex(1);
    EXPECT_EQ(combo->Text(), "apple");
    container.KeyDown(40, 0); // down: the next item
    container.KeyDown(40, 0); // at the last item: stays
    container.KeyDown(38, 0); // up
    container.Pick(*combo, 0);
    EXPECT_EQ(control.Take(), (Lines{"GotFocus:cboTmp", "Chosen:cboTmp=1:apple", "KeyDown:cboTmp=40",
                                     "Chosen:cboTmp=2:Apricot", "KeyDown:cboTmp=40", "KeyDown:cboTmp=38",
                                     "Chosen:cboTmp=1:apple", "Chosen:cboTmp=0:Banana"}));

    // Typing leaves no item selected; a text set by the program selects the item it names.
    container.KeyPress('s');
    EXPECT_EQ(combo->ListIndex(), -1);
    combo->SetText("APPLE");
    EXPECT_EQ(combo->ListIndex(), 1);
    EXPECT_EQ(combo->ItemData(combo->ListIndex()), 42);

    EXPECT_EQ(ErrorOf([&] { combo->SetListIndex(3); }), Err::InvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { combo->RemoveItem(-1); }), Err::InvalidProcedureCall);
    EXPECT_EQ(combo->ListIndex(), 1);
    EXPECT_EQ(combo->ListCount(), 3);
    control.Take();
    combo->SetListIndex(-1); // selects nothing: no item chosen
    EXPECT_EQ(combo->Text(), "");
    combo->Clear();
    EXPECT_EQ(combo->ListCount(), 0);
    EXPECT_EQ(control.Take(), (Lines{}));
}

TEST_F(HeadlessChildrenTest, AComboDropsItsListDownAndClosesItOnAChoiceOrTheFocusLeaving) {
    IComboBox* combo = container.CreateComboBox("cboTmp", nullptr);
    combo->Move(10, 10, 80, 0);
    for (const char* item : {"one", "two", "three"})
        combo->AddItem(item, -1);
    combo->SetVisible(true);
    combo->SetFocus();
    auto& headless = static_cast<HeadlessComboBox&>(*combo);
    struct Step {
        short key, shift;
        bool dropped;
    } steps[] = {
        {115, 0, true}, {115, 0, false}, // F4 opens and closes
        {40, 4, true},  {38, 4, false},  // so do Alt+Down and Alt+Up
        {115, 0, true}, {27, 0, false},  // Escape closes
        {115, 0, true}, {40, 0, true},   // down chooses the next item in the open list
        {13, 0, false},                  // Enter closes
    };
    for (const Step& s : steps) {
        container.KeyDown(s.key, s.shift);
        EXPECT_EQ(headless.Dropped(), s.dropped) << s.key;
    }
    EXPECT_EQ(combo->Text(), "one");
    // The open list lies below the combo in the snapshot, the selected item highlighted.
    const COLORREF window = 0xFFFFFF;
    const int below = 10 + combo->Height() + 4;
    EXPECT_NE(container.Snapshot().At(60, below), window);
    container.KeyDown(115, 0);
    const SnapshotImage open = container.Snapshot();
    EXPECT_EQ(open.At(60, below), 0xD77800u); // the highlight of "one"
    EXPECT_EQ(open.At(88, below + headless.ListHeight() / 2), window);
    // A choice with the pointer closes it; so does the focus leaving the combo.
    container.Pick(*combo, 2);
    EXPECT_FALSE(headless.Dropped());
    EXPECT_EQ(combo->Text(), "three");
    container.KeyDown(115, 0);
    container.Blur();
    EXPECT_FALSE(headless.Dropped());
    // The button at the right end drops it down and closes it; the edit field does neither.
    const float y = static_cast<float>(10 + combo->Height() / 2);
    container.ChildPointer(*combo, PointerEvent::Down, 1, 0, 30, y);
    EXPECT_FALSE(headless.Dropped());
    container.ChildPointer(*combo, PointerEvent::Down, 1, 0, 85, y);
    EXPECT_TRUE(headless.Dropped());
    container.ChildPointer(*combo, PointerEvent::Down, 1, 0, 85, y);
    EXPECT_FALSE(headless.Dropped());
}

TEST_F(HeadlessChildrenTest, TimersTickOnTheVirtualClock) {
    ITimer* poll = container.CreateTimer("Timer1");
    ITimer* other = container.CreateTimer("Timer2");
    EXPECT_FALSE(container.Tick()); // enabled, but no interval: nothing runs
    poll->SetInterval(100);
    other->SetInterval(250);
    container.Wait(300);
    EXPECT_EQ(control.Take(), (Lines{"Tick:Timer1", "Tick:Timer1", "Tick:Timer2", "Tick:Timer1"}));

    other->SetEnabled(false);
    EXPECT_TRUE(container.Tick());
    EXPECT_EQ(container.Now(), 400);
    EXPECT_EQ(ErrorOf([&] { poll->SetInterval(65536); }), Err::InvalidPropertyValue);
    EXPECT_EQ(poll->Interval(), 100);
    poll->SetEnabled(false);
    poll->SetInterval(0);
    EXPECT_FALSE(container.Tick());
    EXPECT_EQ(control.Take(), (Lines{"Tick:Timer1"}));
}

} // namespace
} // namespace tabrix
