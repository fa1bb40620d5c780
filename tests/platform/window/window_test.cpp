/*
 * Drives the window table through calls shaped like the Win32 window API and checks the state they
 * leave: rectangles, z-order, client edges, hit testing, focus and the table's generation counter.
 * A fixture makes one top-level window per test; the tests hang children under it and read the
 * results back through the same API. While that window has no edge its client origin is screen
 * (100, 50), so a child at (10, 10) is expected at screen (110, 60). Focus changes are also seen
 * through a listener, which turns notifications into strings whose order is compared.
 */
#include "tabrix/platform/window.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tabrix {
namespace {

RECT WindowRectOf(HWND w) {
    // Starts as zeros and the call's result is dropped, so a bad handle shows up as an empty
    // rectangle in the comparison that follows.
    RECT r{};
    GetWindowRect(w, &r);
    return r;
}

RECT ClientRectOf(HWND w) {
    RECT r{};
    GetClientRect(w, &r);
    return r;
}

// Children of `parent` from the top of the z-order down.
std::vector<HWND> ZOrder(HWND parent) {
    std::vector<HWND> order;
    // GW_CHILD gives the topmost direct child and GW_HWNDNEXT the sibling just below it.
    // Grandchildren are not listed.
    for (HWND h = GetWindow(parent, GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT))
        order.push_back(h);
    return order;
}

// Records focus notifications as "kill:<name>>next" and "set:<name><previous".
class FocusLog : public WindowListener {
public:
    std::vector<std::string> Entries;
    std::string Name(HWND h) const { return h == 0 ? "none" : GetWindowTextA(h); }
    void OnSetFocus(HWND w, HWND previous) override {
        Entries.push_back("set:" + Name(w) + "<" + Name(previous));
    }
    void OnKillFocus(HWND w, HWND next) override { Entries.push_back("kill:" + Name(w) + ">" + Name(next)); }
};

// A top-level window at screen (100, 50), 200 x 100, and the windows a test adds under it; all
// are destroyed afterwards and nothing may be left behind.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The count is taken before the top window exists, so TearDown can expect exactly this
        // number again. Clearing the focus keeps an earlier test from influencing what the first
        // SetFocus returns.
        baseline_ = LiveWindowCount();
        SetFocus(0);
        top_ = CreateWindowExA(0, "Form", "top", WS_VISIBLE, 100, 50, 200, 100, 0);
        ASSERT_NE(top_, 0u);
    }
    void TearDown() override {
        // Tests leave children behind on purpose: destroying the top window has to take its
        // descendants along, or the count below stays too high.
        DestroyWindow(top_);
        EXPECT_EQ(LiveWindowCount(), baseline_);
    }
    // The position is in the parent's client coordinates, and parent 0 stands for top_. Passing
    // style 0 makes a hidden window.
    HWND Child(int x, int y, int w, int h, DWORD style = WS_VISIBLE, HWND parent = 0) {
        return CreateWindowExA(0, "Child", "", style, x, y, w, h, parent ? parent : top_);
    }

    int baseline_ = 0;
    HWND top_ = 0;
    FocusLog log_; // outlives the windows, which TearDown destroys
};

TEST_F(WindowTest, SetWindowPosAppliesOnlyTheFlaggedChanges) {
    struct Case {
        const char* what;
        UINT flags;
        RECT rect;    // window rectangle afterwards, in the parent's client coordinates
        bool visible; // starting visible
    };
    // Each window starts at {10, 20, 60, 46}, which is 50 x 26, and each call asks for place (5,
    // 6) and size 30 x 40. With "move only" the old size stays, giving 5 + 50 = 55 and 6 + 26 =
    // 32; with "size only" the old place stays, giving 10 + 30 = 40 and 20 + 40 = 60.
    const Case cases[] = {
        {"move and size", 0, {5, 6, 35, 46}, true},
        {"size only", SWP_NOMOVE, {10, 20, 40, 60}, true},
        {"move only", SWP_NOSIZE, {5, 6, 55, 32}, true},
        {"neither", SWP_NOMOVE | SWP_NOSIZE, {10, 20, 60, 46}, true},
        {"hide, as an editor is closed (0x83)",
         SWP_NOSIZE | SWP_NOMOVE | SWP_HIDEWINDOW,
         {10, 20, 60, 46},
         false},
        {"show with the new place (0x40)", SWP_SHOWWINDOW, {5, 6, 35, 46}, true},
        {"frame change only (0x37)",
         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED,
         {10, 20, 60, 46},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case that shows the window has to start hidden, otherwise its visibility check would
        // pass without the flag doing anything.
        const bool startVisible = (c.flags & SWP_SHOWWINDOW) == 0;
        HWND w = Child(10, 20, 50, 26, startVisible ? WS_VISIBLE : 0);
        ASSERT_TRUE(SetWindowPos(w, HWND_TOP, 5, 6, 30, 40, c.flags));
        RECT r = WindowRectOf(w);
        // Subtracting the screen position of top_ gives parent client coordinates, which holds
        // here because top_ has no edge.
        EXPECT_EQ((RECT{r.left - 100, r.top - 50, r.right - 100, r.bottom - 50}), c.rect);
        EXPECT_EQ(IsWindowVisible(w) != 0, c.visible);
        DestroyWindow(w);
    }
}

TEST_F(WindowTest, ZOrderFollowsInsertAfter) {
    HWND a = Child(0, 0, 10, 10);
    HWND b = Child(0, 0, 10, 10);
    HWND c = Child(0, 0, 10, 10);
    ASSERT_EQ(ZOrder(top_), (std::vector<HWND>{c, b, a})); // a new window goes on top

    ASSERT_TRUE(SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(ZOrder(top_), (std::vector<HWND>{a, c, b}));
    // The second argument names the window to stand directly behind, so a leaves the top and lands
    // below b.
    ASSERT_TRUE(SetWindowPos(a, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(ZOrder(top_), (std::vector<HWND>{c, b, a}));
    ASSERT_TRUE(SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(ZOrder(top_), (std::vector<HWND>{b, a, c}));
    // SWP_NOZORDER overrides the HWND_TOP passed beside it, so the order from the step before must
    // remain.
    ASSERT_TRUE(SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER));
    EXPECT_EQ(ZOrder(top_), (std::vector<HWND>{b, a, c}));

    // Behind a window that is no sibling: refused, nothing moves or changes size.
    HWND nephew = Child(0, 0, 5, 5, WS_VISIBLE, a);
    // The nephew is a child of a, while c is a child of top_. No flag holds back the move or the
    // size here, so a call that was carried out in part would leave c at 1 x 1 and fail the size
    // check below.
    EXPECT_FALSE(SetWindowPos(c, nephew, 1, 1, 1, 1, 0));
    EXPECT_EQ(ZOrder(top_), (std::vector<HWND>{b, a, c}));
    EXPECT_EQ(ClientRectOf(c), (RECT{0, 0, 10, 10}));
}

TEST_F(WindowTest, ExtendedStyleEdgesShrinkTheClientAreaAtTheFrameChange) {
    struct Case {
        LONG exStyle;
        int edge;
    };
    // The edge is the thickness in pixels on one side, so the client area loses twice that in each
    // direction: a 2 pixel edge turns 100 x 60 into 96 x 56.
    for (const Case& c : {Case{WS_EX_CLIENTEDGE, 2}, Case{WS_EX_STATICEDGE, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.exStyle);
        HWND w = Child(10, 10, 100, 60);
        HWND inner = Child(0, 0, 5, 5, WS_VISIBLE, w);
        // The result is the previous style, which is 0 for a window created without one.
        EXPECT_EQ(SetWindowLongA(w, GWL_EXSTYLE, c.exStyle), 0);
        EXPECT_EQ(GetWindowLongA(w, GWL_EXSTYLE), c.exStyle);
        // Not before the frame is recomputed.
        EXPECT_EQ(ClientRectOf(w), (RECT{0, 0, 100, 60}));
        SetWindowPos(w, 0, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        EXPECT_EQ(ClientRectOf(w), (RECT{0, 0, 100 - 2 * c.edge, 60 - 2 * c.edge}));
        EXPECT_EQ(WindowRectOf(w), (RECT{110, 60, 210, 120})); // the window itself keeps its place
        POINT p{0, 0};
        ClientToScreen(w, &p);
        EXPECT_EQ(p.x, 110 + c.edge);
        EXPECT_EQ(p.y, 60 + c.edge);
        // The inner window sits at client (0, 0) and is not moved by a call of its own, so its
        // screen position must follow the parent's shifted client origin.
        EXPECT_EQ(WindowRectOf(inner).left, 110 + c.edge); // children live in the client area
        // The opposite direction: growing the client rectangle by the edge must give back the
        // window's size. For edge 2, {0, 0, 96, 56} becomes {-2, -2, 98, 58}, again 100 x 60.
        RECT adjusted{0, 0, 100 - 2 * c.edge, 60 - 2 * c.edge};
        EXPECT_TRUE(AdjustWindowRectEx(&adjusted, 0, FALSE, static_cast<DWORD>(c.exStyle)));
        EXPECT_EQ(adjusted, (RECT{-c.edge, -c.edge, 100 - c.edge, 60 - c.edge}));
        DestroyWindow(w);
    }
}

TEST_F(WindowTest, WindowFromPointFindsTheTopmostVisibleWindow) {
    SetWindowLongA(top_, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
    SetWindowPos(top_, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    // Client origin of top_ is screen (102, 52).
    HWND a = Child(10, 10, 50, 50);
    HWND b = Child(30, 30, 50, 50); // above a where they overlap
    // Created after a and b, so it lies above both and covers the whole area. If visibility were
    // ignored, it would win at points where a or b is expected.
    HWND hidden = Child(0, 0, 200, 100, 0);
    HWND grandchild = Child(40, 40, 5, 5, WS_VISIBLE, a);
    (void)hidden;

    struct Case {
        const char* what;
        POINT screen;
        HWND expected;
    };
    const auto check = [](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(WindowFromPoint(c.screen), c.expected);
        }
    };
    // In client coordinates a covers 10 to 59 and b covers 30 to 79 both ways, right and bottom
    // edges being exclusive, so x = 60 already misses a. The grandchild starts at 10 + 40 = 50 and
    // therefore holds (52, 52), but b is above its parent and is found first.
    check({
        {"a alone", {102 + 15, 52 + 15}, a},
        {"overlap: b is above", {102 + 35, 52 + 35}, b},
        {"a's child under b still loses to b", {102 + 52, 52 + 52}, b},
        {"past a's last pixel", {102 + 60, 52 + 20}, top_},
        {"the frame of top_", {101, 51}, top_},
        {"a hidden window is passed over", {102 + 150, 52 + 5}, top_},
        {"outside every window", {10, 10}, 0u},
    });
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    check({{"a raised above b", {102 + 35, 52 + 35}, a}, {"a's child", {102 + 52, 52 + 52}, grandchild}});
    ShowWindow(a, SW_HIDE);
    // The grandchild still has its own visible style; the hidden parent alone takes it out of the
    // search, and b is next at that point.
    check({{"children of a hidden window", {102 + 52, 52 + 52}, b}});

    // The cursor is the point a host asks about.
    SetCursorPos(102 + 5, 52 + 5);
    POINT cursor{};
    ASSERT_TRUE(GetCursorPos(&cursor));
    EXPECT_EQ(WindowFromPoint(cursor), top_);
}

TEST_F(WindowTest, FocusMovesWithNotificationsAndLeavesHiddenWindows) {
    FocusLog& log = log_;
    SetWindowTextA(top_, "top");
    HWND frame = Child(0, 0, 50, 50);
    HWND edit = Child(0, 0, 50, 20, WS_VISIBLE, frame);
    HWND other = Child(60, 0, 20, 20);
    SetWindowTextA(frame, "frame");
    SetWindowTextA(edit, "edit");
    SetWindowTextA(other, "other");
    for (HWND h : {top_, frame, edit, other})
        SetWindowListener(h, &log);

    // SetFocus returns the window that had the focus before, so 0 here depends on the clearing
    // done in SetUp.
    EXPECT_EQ(SetFocus(edit), 0u);
    EXPECT_EQ(SetFocus(other), edit);
    EXPECT_EQ(SetFocus(other), other);   // no change, no notification
    EXPECT_EQ(SetFocus(0x7FFFFFF0), 0u); // bad handle: the focus stays
    EXPECT_EQ(GetFocus(), other);
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"set:edit<none", "kill:edit>other", "set:other<edit"}));

    // Hiding the frame of the focused editor hands the focus to the frame's visible parent.
    log.Entries.clear();
    SetFocus(edit);
    // The focus is on the child, not on the window being hidden, so the hide has to notice a
    // focused descendant. The frame itself is skipped as the new holder because it is hidden too.
    SetWindowPos(frame, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_HIDEWINDOW);
    EXPECT_EQ(GetFocus(), top_);
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"kill:other>edit", "set:edit<other", "kill:edit>top",
                                                     "set:top<edit"}));

    // Destroying the focused window does the same; SetFocus(0) takes it from everybody.
    SetFocus(other);
    DestroyWindow(other);
    EXPECT_EQ(GetFocus(), top_);
    EXPECT_EQ(SetFocus(0), top_);
    EXPECT_EQ(GetFocus(), 0u);
}

TEST_F(WindowTest, BadHandlesFailAndChangeNothing) {
    HWND gone = Child(0, 0, 10, 10);
    DestroyWindow(gone);
    // Recognisable values, compared again at the end: a failing call must leave the caller's
    // rectangle and point untouched.
    RECT r{1, 2, 3, 4};
    POINT p{7, 8};
    EXPECT_FALSE(IsWindow(gone));
    EXPECT_FALSE(SetWindowPos(gone, HWND_TOP, 0, 0, 5, 5, SWP_SHOWWINDOW));
    EXPECT_FALSE(ShowWindow(gone, SW_SHOW));
    EXPECT_FALSE(IsWindowVisible(gone));
    EXPECT_EQ(SetWindowLongA(gone, GWL_EXSTYLE, WS_EX_CLIENTEDGE), 0);
    EXPECT_FALSE(GetWindowRect(gone, &r));
    EXPECT_FALSE(GetClientRect(0, &r));
    EXPECT_FALSE(ClientToScreen(gone, &p));
    EXPECT_FALSE(DestroyWindow(gone));
    // A destroyed parent must make the creation fail with 0, not produce a top-level window.
    EXPECT_EQ(CreateWindowExA(0, "Child", "", 0, 0, 0, 1, 1, gone), 0u);
    EXPECT_EQ(r, (RECT{1, 2, 3, 4}));
    EXPECT_EQ(p.x, 7);
}

// A host mirrors the table only when the generation moved: every change that a mirror shows
// moves it, and a call that changes nothing leaves it.
TEST_F(WindowTest, TheGenerationMovesWithEveryVisibleChangeOnly) {
    const HWND a = Child(0, 0, 10, 10);
    const HWND b = Child(20, 0, 10, 10);
    struct Step {
        const char* name;
        std::function<void()> call;
        bool moves;
    };
    // The steps share two windows and build on each other, so their order matters. "Same place"
    // repeats the (5, 5) of the move and the initial 10 x 10 size; b starts above a because it was
    // created later, so sending it to the bottom is a change once and not the second time. The
    // last step uses the handle destroyed just before it.
    const std::vector<Step> steps = {
        {"move", [&] { SetWindowPos(a, 0, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }, true},
        {"same place", [&] { SetWindowPos(a, 0, 5, 5, 10, 10, SWP_NOZORDER); }, false},
        {"size", [&] { MoveWindow(a, 5, 5, 12, 10, TRUE); }, true},
        {"to the bottom", [&] { SetWindowPos(b, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }, true},
        {"already at the bottom", [&] { SetWindowPos(b, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); },
         false},
        {"hide", [&] { ShowWindow(b, SW_HIDE); }, true},
        {"hidden again", [&] { ShowWindow(b, SW_HIDE); }, false},
        {"create", [&] { Child(0, 20, 5, 5); }, true},
        {"destroy", [&] { DestroyWindow(b); }, true},
        {"bad handle", [&] { SetWindowPos(b, 0, 1, 1, 1, 1, SWP_NOZORDER); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::uint64_t before = WindowTableGeneration();
        step.call();
        // Compares for a difference only: one call may advance the generation by more than one.
        EXPECT_EQ(WindowTableGeneration() != before, step.moves);
    }
}

} // namespace
} // namespace tabrix
