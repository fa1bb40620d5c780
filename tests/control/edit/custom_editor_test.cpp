// The host's own editor window for custom cells: placed where BeforeCustom says, behind CPivot,
// given the focus, hidden again by every way of closing; and handles that name no window the
// control may use, which open the editor frame and move nothing.
#include "control/edit/edit_fixture.h"

namespace tabrix::testing {
namespace {

TEST(CustomEditorTest, TheHostsWindowTakesTheRectangleBeforeCustomLeavesAndTheFocus) {
    EditHost host;
    Tabrix& t = host.Control();
    Grid(host);
    t.put_CellMode(1, 2, tbCustom);
    t.put_TextMarginLeft(1, 2, 3);
    t.put_TextMarginRight(1, 2, 2);
    t.put_CellBackColor(1, 2, 0x123456);
    const HWND window = CreateWindowExA(0, "HostEditor", "", WS_CHILD, 0, 0, 0, 0, host.Container().Hwnd());
    t.put_CustomhWnd(static_cast<std::int32_t>(window));
    host.Watch({"BeforeCustom"});
    host.On("BeforeCustom", [](std::span<const Variant> args) {
        args[4].StoreThrough(Variant::I2(static_cast<short>(args[4].ToI2() + 10)));
    });
    host.Edit(1, 2);
    // The cell spans x 180 .. 240, y 42 .. 63; the window covers it inside the margins.
    EXPECT_EQ(host.TakeLog(), (Log{"BeforeCustom(1, 2, 183, 42, 55, 21)"}));
    RECT placed{};
    GetWindowRect(window, &placed);
    POINT origin{0, 0};
    ClientToScreen(host.Container().Hwnd(), &origin);
    EXPECT_EQ((std::vector<LONG>{placed.left - origin.x, placed.top - origin.y, placed.right - placed.left,
                                 placed.bottom - placed.top}),
              (std::vector<LONG>{183, 42, 65, 21}));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetWindow(t.CPivot->Hwnd(), GW_HWNDNEXT), window); // directly behind CPivot
    EXPECT_EQ(GetFocus(), window);
    const IFrame& frame = *t.fraEdit;
    EXPECT_EQ((std::vector<int>{frame.Left(), frame.Top(), frame.Width(), frame.Height()}),
              (std::vector<int>{183, 42, 54, 20}));
    EXPECT_EQ(frame.BackColor(), 0x123456u);
    EXPECT_FALSE(t.txtTmp->Visible() || t.cboTmp->Visible());
    // A click on the frame gives the window the focus back.
    host.Container().Focus();
    host.Container().ChildClick(*t.fraEdit);
    EXPECT_EQ(GetFocus(), window);

    t.ExitEdit();
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(host.FocusOnGrid());
}

TEST(CustomEditorTest, HandlesThatNameNoWindowForTheEditorOpenTheFrameAndMoveNothing) {
    struct Case {
        const char* handle;
        std::function<HWND(EditHost&)> make;
    } cases[] = {
        {"none", [](EditHost&) { return HWND{0}; }},
        {"unknown", [](EditHost&) { return HWND{0x7FFF1234}; }},
        {"destroyed",
         [](EditHost& h) {
             const HWND w = CreateWindowExA(0, "HostEditor", "", WS_CHILD, 0, 0, 0, 0, h.Container().Hwnd());
             DestroyWindow(w);
             return w;
         }},
        {"the control's window", [](EditHost& h) { return h.Container().Hwnd(); }},
        {"the form around it", [](EditHost& h) { return h.Container().FormHwnd(); }},
        {"CPivot", [](EditHost& h) { return h.Control().CPivot->Hwnd(); }},
        {"the scroll bar", [](EditHost& h) { return h.Control().scrV->Hwnd(); }},
        {"the text box", [](EditHost& h) { return h.Control().txtTmp->Hwnd(); }},
    };
    for (const Case& c : cases) {
        EditHost host(300, 100);
        Tabrix& t = host.Control();
        Grid(host, 20);
        t.put_ColMode(1, tbCustom);
        t.put_ColMode(2, tbTextBox);
        host.Edit(0, 2); // the text box had the focus before
        const HWND handle = c.make(host);
        t.put_CustomhWnd(static_cast<std::int32_t>(handle));
        const bool controlShown = IsWindowVisible(host.Container().Hwnd());
        const bool barShown = t.scrV->Visible();
        host.Watch({"BeforeCustom", "AfterEdit"});
        EXPECT_EQ(ErrorOf([&] { host.ClickAt(EditHost::CellX(1), EditHost::CellY(0)); }), 0) << c.handle;
        EXPECT_EQ(host.TakeLog(), (Log{"AfterEdit(0, 2)", "BeforeCustom(0, 1, 120, 21, 60, 21)"}))
            << c.handle;
        EXPECT_TRUE(host.Editing()) << c.handle;
        EXPECT_EQ(IsWindowVisible(host.Container().Hwnd()), controlShown) << c.handle;
        EXPECT_EQ(t.scrV->Visible(), barShown) << c.handle;
        EXPECT_TRUE(t.CPivot->Visible()) << c.handle;
        // No window to type in: the keys are the grid's, and an arrow closes the editor.
        EXPECT_TRUE(host.FocusOnGrid()) << c.handle;
        host.Key(VK_DOWN);
        EXPECT_EQ(host.TakeLog(), (Log{"AfterEdit(0, 1)"})) << c.handle;
        EXPECT_FALSE(host.Editing()) << c.handle;
        EXPECT_EQ(t.CurrentRow, 1) << c.handle;
        EXPECT_EQ(IsWindowVisible(host.Container().Hwnd()), controlShown) << c.handle;
    }
}

} // namespace
} // namespace tabrix::testing
