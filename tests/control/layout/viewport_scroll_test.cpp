// The user on the scroll bars: hidden rows and columns skipped in the direction of travel, the
// Scroll event and one repaint per move, live or reported thumb tracking, and the end of an
// edit when the view moves.
#include "control/render/paint_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace tabrix {
namespace {

using namespace testing;

// Reduces the events to their ids in the order raised, so one comparison checks kind, count and
// order together. Arguments are checked apart where they matter.
std::vector<DISPID> Ids(const std::vector<RaisedEvent>& events) {
    std::vector<DISPID> ids;
    for (const RaisedEvent& e : events)
        ids.push_back(e.Id);
    return ids;
}

// 30 rows and 12 columns in 400 x 300: both bars.
Tabrix& Scrollable(HostedControl& host) {
    Tabrix& t = host.Control();
    Shape(t, 30, 12);
    // With tracking off for both axes, a test that wants live scrolling has to switch it on
    // itself.
    t.put_ScrollTrack(tbNone);
    // The setup's own events and repaints are discarded, so the counts in a test start at zero.
    host.Container().TakeEvents();
    host.Container().TakeRefreshCount();
    return t;
}

TEST(ViewportScrollTest, ArrowsSkipHiddenRowsAndColumnsBothWays) {
    // From 4 downwards, 5 and 6 have no size, so the view stops at 7; upwards from 7 it stops at
    // 4. The step from 2 to 3 meets nothing hidden. The page from 0 to 13 counts the hidden rows 5
    // and 6 in its distance.
    struct Case {
        bool vertical;
        ScrollAction action;
        short from, to;
    };
    // Rows 5 and 6 and columns 5 and 6 are hidden.
    const Case cases[] = {{true, ScrollAction::LineDown, 4, 7}, {true, ScrollAction::LineUp, 7, 4},
                          {true, ScrollAction::LineDown, 2, 3}, {false, ScrollAction::LineDown, 4, 7},
                          {false, ScrollAction::LineUp, 7, 4},  {true, ScrollAction::PageDown, 0, 13}};
    for (const Case& k : cases) {
        HostedControl host;
        Tabrix& t = Scrollable(host);
        HeadlessContainer& c = host.Container();
        for (const int i : {5, 6}) {
            t.RowAt(i).RowHeight = 0;
            t.ColAt(i).ColWidth = 0;
        }
        if (k.vertical)
            t.put_FirstRow(k.from);
        else
            t.put_FirstCol(k.from);
        // Putting the first row or column raises Scroll and repaints too, so both are emptied
        // again before the move under test.
        c.TakeEvents();
        c.TakeRefreshCount();
        IScrollBar& bar = k.vertical ? *t.scrV : *t.scrH;
        c.Scroll(bar, k.action, 0);
        EXPECT_EQ(k.vertical ? t.FirstRow : t.FirstCol, k.to) << k.vertical << " from " << k.from;
        // The bar has to end on the index the view settled on, not on a hidden one, and correcting
        // it must add no second Scroll or repaint.
        EXPECT_EQ(bar.Value(), k.to);
        EXPECT_EQ(Ids(c.TakeEvents()), std::vector<DISPID>{TabrixEventId::Scroll});
        EXPECT_EQ(c.TakeRefreshCount(), 1);
    }
}

TEST(ViewportScrollTest, ThumbTracksLiveOnlyForTheAxesScrollTrackNames) {
    struct Case {
        tbCellsEnum track;
        bool vertical;
        bool live;
    };
    const Case cases[] = {{tbNone, true, false}, {tbRow, true, true},     {tbColumn, true, false},
                          {tbBoth, true, true},  {tbColumn, false, true}, {tbRow, false, false}};
    for (const Case& k : cases) {
        HostedControl host;
        Tabrix& t = Scrollable(host);
        HeadlessContainer& c = host.Container();
        t.RowAt(5).RowHeight = 0;
        t.ColAt(5).ColWidth = 0;
        t.put_ScrollTrack(k.track);
        c.TakeEvents();
        IScrollBar& bar = k.vertical ? *t.scrV : *t.scrH;
        // Both operands are members of the same type, so this refers to the member itself and
        // shows its new value after each scroll below.
        const short& first = k.vertical ? t.FirstRow : t.FirstCol;

        c.Scroll(bar, ScrollAction::Track, 5);
        std::vector<RaisedEvent> events = c.TakeEvents();
        if (k.live) {
            EXPECT_EQ(first, 5) << k.track << k.vertical; // even a hidden one
            EXPECT_TRUE(events.empty());
        } else {
            EXPECT_EQ(first, 0) << k.track << k.vertical;
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].Id,
                      k.vertical ? TabrixEventId::ScrollTrackRow : TabrixEventId::ScrollTrackCol);
            // The event carries the thumb's position, 5, while the view is still at 0.
            EXPECT_EQ(events[0].Args.at(0).ToI2(), 5);
        }

        // The drop raises Scroll in both cases; if tracking did not move the view, the drop
        // does, as a change that skips the hidden row.
        c.Scroll(bar, ScrollAction::Release, 0);
        // The 0 passed with Release is not taken as a position. Without live tracking the view
        // goes from 0 towards the tracked 5, finds it hidden and stops at 6; with it the view is
        // already at 5 and stays.
        EXPECT_EQ(first, k.live ? 5 : 6) << k.track << k.vertical;
        EXPECT_EQ(Ids(c.TakeEvents()), std::vector<DISPID>{TabrixEventId::Scroll});
    }
}

TEST(ViewportScrollTest, ScrollingDuringAnEditEndsIt) {
    HostedControl host;
    Tabrix& t = Scrollable(host);
    HeadlessContainer& c = host.Container();
    t.Current.FocusRow = t.CurrentRow = 1;
    t.Current.FocusCol = t.CurrentCol = 2;
    t.fraEdit->SetVisible(true);
    c.Scroll(*t.scrV, ScrollAction::LineDown, 0);
    const std::vector<RaisedEvent> events = c.TakeEvents();
    // AfterEdit comes first, so the host hears of the ended edit, with its row and column, before
    // it hears of the scroll.
    EXPECT_EQ(Ids(events), (std::vector<DISPID>{TabrixEventId::AfterEdit, TabrixEventId::Scroll}));
    EXPECT_EQ(events[0].Args.at(0).ToI2(), 1);
    EXPECT_EQ(events[0].Args.at(1).ToI2(), 2);
    EXPECT_FALSE(t.fraEdit->Visible());
    // Ending the edit does not use up the scroll: the view still moves one row.
    EXPECT_EQ(t.FirstRow, 1);
}

TEST(ViewportScrollTest, AValueTheGridSetsRaisesScrollWithoutMovingTwice) {
    HostedControl host;
    Tabrix& t = Scrollable(host);
    HeadlessContainer& c = host.Container();
    t.put_FirstRow(3);
    // The put also moves the bar, and that change must not come back as a second scroll: one
    // event, one repaint.
    EXPECT_EQ(Ids(c.TakeEvents()), std::vector<DISPID>{TabrixEventId::Scroll});
    EXPECT_EQ(c.TakeRefreshCount(), 1);
    EXPECT_EQ(c.TakeNotified(), std::vector<std::string>{"FirstRow"});
}

} // namespace
} // namespace tabrix
