/*
 * Unit tests for the models that hold the state of a scroll bar, a text field and a combo list,
 * and for a clock that runs timers in virtual time. Each test builds its own model, drives it by
 * direct calls and reads the state back, with no window or container involved. Many calls also
 * return whether something changed, and that is checked beside the new state. Time moves on only
 * through AdvanceBy and AdvanceToNextExpiry, which run the due callbacks before they return.
 */
#include "error_of.h"
#include "platform/container/combo_list_model.h"
#include "platform/container/scroll_bar_model.h"
#include "platform/container/text_edit_model.h"
#include "platform/container/virtual_clock.h"
#include "tabrix/automation/error.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tabrix {
namespace {

using testing::ErrorOf;

TEST(ScrollBarModelTest, RefusedValuesChangeNothing) {
    ScrollBarModel bar;
    bar.SetMax(10);
    bar.SetValue(4);
    bar.SetLargeChange(3);
    EXPECT_EQ(ErrorOf([&] { bar.SetValue(11); }), Err::InvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { bar.SetValue(-1); }), Err::InvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { bar.SetLargeChange(0); }), Err::InvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { bar.SetSmallChange(-5); }), Err::InvalidPropertyValue);
    EXPECT_EQ(bar.Value(), 4);
    EXPECT_EQ(bar.LargeChange(), 3);
    // SmallChange was only ever given the refused -5, so this is the value the bar starts with.
    EXPECT_EQ(bar.SmallChange(), 1);
}

TEST(ScrollBarModelTest, ActionsStopAtTheEndsAndFollowTheRange) {
    struct Case {
        const char* what;
        short min, max, value;
        std::function<bool(ScrollBarModel&)> action;
        bool moved;
        short after;
    };
    // A page is the LargeChange of 3 set below: 9 + 3 = 12 is cut to the maximum 10. With Min 10
    // and Max 0 the same step towards Max subtracts, so 5 becomes 2.
    const std::vector<Case> cases = {
        {"line down", 0, 10, 4, [](ScrollBarModel& b) { return b.Line(+1); }, true, 5},
        {"page down stops at max", 0, 10, 9, [](ScrollBarModel& b) { return b.Page(+1); }, true, 10},
        {"line up at min", 0, 10, 0, [](ScrollBarModel& b) { return b.Line(-1); }, false, 0},
        {"reversed bar: towards max counts down", 10, 0, 5, [](ScrollBarModel& b) { return b.Page(+1); },
         true, 2},
        {"thumb dropped past the end", 0, 10, 3, [](ScrollBarModel& b) { return b.MoveTo(99); }, true, 10},
        {"a shrinking range pulls the value in", 0, 10, 8, [](ScrollBarModel& b) { return b.SetMax(5); },
         true, 5},
        {"a range that still holds it", 0, 10, 3, [](ScrollBarModel& b) { return b.SetMin(2); }, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollBarModel bar;
        // The range comes before the value, because SetValue refuses a value outside the range in
        // force.
        bar.SetMin(c.min);
        bar.SetMax(c.max);
        bar.SetValue(c.value);
        bar.SetLargeChange(3);
        // The result tells whether the value moved, not whether the call was accepted: SetMin(2)
        // takes effect but returns false, as 3 still fits.
        EXPECT_EQ(c.action(bar), c.moved);
        EXPECT_EQ(bar.Value(), c.after);
    }
}

TEST(TextEditModelTest, TypingReplacesTheSelectionAndMovesTheCaret) {
    TextEditModel edit;
    EXPECT_TRUE(edit.SetText("abc"));
    // A new text leaves the caret at the start, so the caret has to be set to 3 before "d" can be
    // appended.
    EXPECT_EQ(edit.SelStart(), 0);
    edit.SetSelStart(3);
    EXPECT_TRUE(edit.Insert("d"));
    EXPECT_EQ(edit.Text(), "abcd");
    EXPECT_EQ(edit.SelStart(), 4);

    edit.SetSelStart(1);
    edit.SetSelLength(2); // "bc"
    EXPECT_TRUE(edit.Insert("X"));
    EXPECT_EQ(edit.Text(), "aXd");
    EXPECT_EQ(edit.SelStart(), 2);

    edit.Left();
    edit.Left();
    edit.Left(); // stops at 0
    EXPECT_EQ(edit.SelStart(), 0);
    // With the caret at 0 and nothing selected there is nothing to delete, which is reported as no
    // change.
    EXPECT_FALSE(edit.Backspace());
    edit.End();
    EXPECT_TRUE(edit.Backspace());
    EXPECT_EQ(edit.Text(), "aX");
    edit.Right(); // stops at the end
    EXPECT_EQ(edit.SelStart(), 2);
    EXPECT_FALSE(edit.SetText("aX"));
}

TEST(TextEditModelTest, ShiftMovesTheCaretAndKeepsTheAnchor) {
    TextEditModel edit;
    edit.SetText("abcde");
    edit.SetSelStart(3);
    // The anchor stays at 3 while the caret moves. selStart is the lower of the two and selLength
    // their distance: caret 1 gives start 1 and length 2, caret 5 gives start 3 and length 2.
    struct Step {
        std::function<void()> key;
        int selStart, selLength, caret;
    } steps[] = {
        {[&] { edit.Left(true); }, 2, 1, 2},  {[&] { edit.Left(true); }, 1, 2, 1},
        {[&] { edit.Right(true); }, 2, 1, 2}, {[&] { edit.Right(true); }, 3, 0, 3}, // back at the anchor
        {[&] { edit.Right(true); }, 3, 1, 4}, {[&] { edit.End(true); }, 3, 2, 5},
        {[&] { edit.Home(true); }, 0, 3, 0},  {[&] { edit.Right(); }, 3, 0, 3}, // collapses to the far end
        {[&] { edit.Home(true); }, 0, 3, 0},  {[&] { edit.Left(); }, 0, 0, 0}, // to the near end
    };
    // The steps build on each other, so each expectation holds only after all the steps before it.
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].key();
        EXPECT_EQ(edit.SelStart(), steps[i].selStart) << i;
        EXPECT_EQ(edit.SelLength(), steps[i].selLength) << i;
        EXPECT_EQ(edit.Caret(), steps[i].caret) << i;
    }
    // Typing replaces a selection made backwards as one made forwards.
    edit.End();
    // The caret goes from 5 to 3 and selects "de"; the inserted "X" takes its place, and the caret
    // ends behind it at 4.
    edit.Left(true);
    edit.Left(true);
    EXPECT_TRUE(edit.Insert("X"));
    EXPECT_EQ(edit.Text(), "abcX");
    EXPECT_EQ(edit.Caret(), 4);
}

TEST(TextEditModelTest, PositionsCountCharactersNotBytes) {
    TextEditModel edit;
    edit.SetText("h\xC3\xA9llo"); // "héllo": 5 characters, 6 bytes
    EXPECT_EQ(edit.Length(), 5);
    edit.SetSelStart(2);
    // One backspace removes both bytes of the accented character, so no half of it stays behind.
    EXPECT_TRUE(edit.Backspace());
    EXPECT_EQ(edit.Text(), "hllo");
    // Positions past the end are cut to fit and raise no error: 99 becomes 4, and from position 1
    // only 3 characters are left to select.
    edit.SetSelStart(99);
    EXPECT_EQ(edit.SelStart(), 4);
    edit.SetSelStart(1);
    edit.SetSelLength(99);
    EXPECT_EQ(edit.SelLength(), 3);
}

TEST(ComboListModelTest, ItemsKeepTheirPlacesAndBadIndicesChangeNothing) {
    ComboListModel list;
    list.Add("x", -1);
    EXPECT_EQ(list.NewIndex(), 0);
    list.Add("y", -1);
    list.Select(1);
    // Inserting at 0 moves "y" from 1 to 2, and ListIndex has to move with it. The earlier adds at
    // -1 appended.
    list.Add("first", 0);
    EXPECT_EQ(list.Text(0), "first");
    EXPECT_EQ(list.Text(2), "y");
    EXPECT_EQ(list.ListIndex(), 2); // the selection stays on "y"
    EXPECT_EQ(list.NewIndex(), 0);
    EXPECT_EQ(list.Data(1), 0);

    EXPECT_EQ(ErrorOf([&] { list.Add("z", 4); }), Err::InvalidProcedureCall);
    EXPECT_EQ(ErrorOf([&] { list.Remove(3); }), Err::InvalidProcedureCall);
    EXPECT_EQ(ErrorOf([&] { list.SetData(-1, 5); }), Err::InvalidProcedureCall);
    // Select reports a bad index with another error than Add, Remove and SetData do.
    EXPECT_EQ(ErrorOf([&] { list.Select(3); }), Err::InvalidPropertyValue);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ListIndex(), 2);

    // Removing the selected item leaves nothing selected; the selection does not pass to a
    // neighbour.
    list.Remove(2);
    EXPECT_EQ(list.ListIndex(), -1);
    // The search ignores case but returns the item's place, now 1 behind "first".
    EXPECT_EQ(list.FindExact("X"), 1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST(VirtualClockTest, ExpiriesFireInTimeOrderThenCreationOrder) {
    VirtualClock clock;
    std::vector<std::string> log;
    const auto note = [&](const char* name) {
        log.push_back(std::string(name) + "@" + std::to_string(clock.Now()));
    };
    auto a = clock.AddTimer([&] { note("a"); });
    auto b = clock.AddTimer([&] { note("b"); });
    auto c = clock.AddTimer([&] { note("c"); });
    clock.Configure(a, 100, true);
    clock.Configure(b, 250, true);
    clock.Configure(c, 100, false); // disabled: never fires

    // Both timers are due at 500, where a, created first, goes first. Now() inside a callback is
    // the expiry's own time, not the end of the advance.
    clock.AdvanceBy(500);
    EXPECT_EQ(log, (std::vector<std::string>{"a@100", "a@200", "b@250", "a@300", "a@400", "a@500", "b@500"}));
    EXPECT_EQ(clock.Now(), 500);

    log.clear();
    // The next expiries are a at 600 and b at 750, so only a fires.
    EXPECT_TRUE(clock.AdvanceToNextExpiry());
    EXPECT_EQ(log, (std::vector<std::string>{"a@600"}));
    clock.Configure(a, 0, true); // no interval: stopped
    clock.Configure(b, 0, false);
    EXPECT_FALSE(clock.AdvanceToNextExpiry());
    // With no timer running the clock stays where it was.
    EXPECT_EQ(clock.Now(), 600);
}

TEST(VirtualClockTest, ATickThatRestartsItsTimerCountsFromThen) {
    VirtualClock clock;
    std::vector<std::int64_t> ticks;
    // The callback captures t by reference, so t must exist before AddTimer returns the id that
    // fills it.
    VirtualClock::TimerId t = 0;
    t = clock.AddTimer([&] {
        ticks.push_back(clock.Now());
        // The restart at 100 puts the next tick at 100 + 500 = 600 instead of 200. The one after
        // that would be at 1100, past the end of the advance.
        if (ticks.size() == 1) clock.Configure(t, 500, true); // as a type-ahead restarts its timer
    });
    clock.Configure(t, 100, true);
    clock.AdvanceBy(1000);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 600}));
}

} // namespace
} // namespace tabrix
