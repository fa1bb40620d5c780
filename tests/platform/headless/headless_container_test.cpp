/*
 * Tests the headless container as its users see it: the focus and the pointer, snapshots, the
 * back-buffer and its size, events to observers, and modal dialogs. Most tests create child
 * windows, act on them through the container or plain window calls, and then compare three things:
 * the notifications logged by the attached control, what calls such as GetFocus report, and
 * pixels. Take and the container's Take... calls empty what they return, so each check covers only
 * what happened since the one before.
 */
#include "platform/headless/blit_counter.h"
#include "platform/headless/headless_dialog.h"
#include "recording_control.h"
#include "tabrix/platform/gdi.h"
#include "tabrix/platform/headless_container.h"
#include "tabrix/platform/window.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace tabrix {
namespace {

using Lines = std::vector<std::string>;

// Attaching the control makes the container's notifications land in its log. The 200 by 120 client
// area is the starting size that the resize tests compare against.
class HeadlessContainerTest : public ::testing::Test {
protected:
    HeadlessContainerTest() { container.Attach(&control); }
    HeadlessContainer container{HeadlessOptions{.Width = 200, .Height = 120}};
    testing::RecordingControl control;
};

TEST_F(HeadlessContainerTest, FocusLandsOnTheFocusHolderAndLeavingIsReportedOnce) {
    IPictureBox* pivot = container.CreatePictureBox("CPivot", nullptr);
    IFrame* frame = container.CreateFrame("fraEdit", nullptr);
    ITextBox* text = container.CreateTextBox("txtTmp", frame);
    pivot->SetVisible(true);
    text->SetVisible(true);

    container.Focus();
    EXPECT_EQ(GetFocus(), pivot->Hwnd());
    // The text box has been marked visible already, but its frame is shown only here, before the
    // text box is given the focus.
    frame->SetVisible(true);
    text->SetFocus();
    // Closing the editor hides its frame: the focus goes back to the grid's holder, not nowhere.
    frame->SetVisible(false);
    EXPECT_EQ(GetFocus(), pivot->Hwnd());
    EXPECT_EQ(control.Take(), (Lines{"GotFocus:CPivot", "GotFocus:txtTmp", "GotFocus:CPivot"}));

    // A host's editor window inside the control keeps the focus inside; hiding it with the
    // flags the grid uses brings it back.
    HWND custom = CreateWindowExA(0, "Edit", "custom", WS_VISIBLE, 5, 5, 40, 20, container.Hwnd());
    // The container did not create this window, yet no LostFocus is logged when it takes the
    // focus, because it is a child of the container's window.
    SetFocus(custom);
    SetWindowPos(custom, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_HIDEWINDOW);
    EXPECT_EQ(GetFocus(), pivot->Hwnd());
    // The second Blur finds the focus already gone and must not report it again.
    container.Blur();
    container.Blur();
    EXPECT_EQ(control.Take(), (Lines{"GotFocus:CPivot", "LostFocus"}));
    DestroyWindow(custom);
}

TEST_F(HeadlessContainerTest, ChildPointerPositionsAreRelativeInTheChildsUnits) {
    IPictureBox* bar = container.CreatePictureBox("picSplitCol", nullptr);
    IPictureBox* fond = container.CreatePictureBox("picFond", nullptr);
    bar->Move(50, 0, 5, 100);
    fond->Move(20, 30, 10, 10);
    fond->SetPointerScale(ScaleMode::Pixels);
    fond->SetVisible(true);
    // Positions go in as the container's pixels and arrive relative to the child. With no scale
    // set, bar gets them times 15, the twips in a pixel at 96 per inch: (53 - 50) * 15 = 45 and 10
    // * 15 = 150. For fond, in pixels, 21 - 20 = 1 and 32.5 - 30 = 2.5. The bar was never made
    // visible, but the event still reaches it.
    container.ChildPointer(*bar, PointerEvent::Down, 1, 0, 53.0f, 10.0f);
    container.ChildPointer(*fond, PointerEvent::Down, 2, 0, 21.0f, 32.5f);
    EXPECT_EQ(control.Take(), (Lines{"MouseDown:picSplitCol:1@45.000000,150.000000",
                                     "MouseDown:picFond:2@1.000000,2.500000"}));
    // ChildPointer also moves the cursor, so the window calls agree with the last event sent.
    POINT cursor{};
    GetCursorPos(&cursor);
    POINT client = cursor;
    ScreenToClient(container.Hwnd(), &client);
    EXPECT_EQ(client.x, 21);
    EXPECT_EQ(client.y, 33); // rounded half away from zero
    EXPECT_EQ(WindowFromPoint(cursor), fond->Hwnd());
    // Outside the control the cursor is over the form's window, not over no window at all.
    container.MoveCursorOutside();
    GetCursorPos(&cursor);
    EXPECT_EQ(WindowFromPoint(cursor), container.FormHwnd());
}

// The pointer shown is that of the child pressed on until the release, as a toolkit's capture
// keeps it, else that of the child under the cursor.
TEST_F(HeadlessContainerTest, ThePointersOwnerIsTheCapturingChildElseTheOneUnderTheCursor) {
    IPictureBox* bar = container.CreatePictureBox("picSplitCol", nullptr);
    IPictureBox* line = container.CreatePictureBox("picSplitMove", nullptr);
    bar->Move(50, 0, 5, 100);
    line->Move(80, 0, 2, 100);
    bar->SetVisible(true);
    line->SetVisible(true);
    container.MoveCursor(52, 10);
    EXPECT_EQ(container.PointerOwner(), bar);
    container.ChildPointer(*bar, PointerEvent::Down, 1, 0, 52, 10);
    // At x = 81 the cursor is over line, which covers 80 and 81, but the press on bar still
    // decides the owner.
    container.ChildPointer(*bar, PointerEvent::Move, 1, 0, 81, 10);
    EXPECT_EQ(container.PointerOwner(), bar);
    // The release ends the capture without moving the cursor, so the child beneath it takes over
    // at once.
    container.ChildPointer(*bar, PointerEvent::Up, 1, 0, 81, 10);
    EXPECT_EQ(container.PointerOwner(), line);
    container.MoveCursor(20, 10);
    EXPECT_EQ(container.PointerOwner(), nullptr);
}

// Destroying a focused child lands the focus again; the children destroyed before it are gone
// from the list it walks.
TEST(HeadlessContainerLifeTest, AFocusedChildGoesWithTheContainer) {
    // The container is held by pointer so that the test decides when it is destroyed. No control
    // is attached, so moving the focus during destruction has to work without one.
    auto container = std::make_unique<HeadlessContainer>(HeadlessOptions{.Width = 200, .Height = 120});
    IPictureBox* first = container->CreatePictureBox("first", nullptr);
    IPictureBox* second = container->CreatePictureBox("second", nullptr);
    first->SetVisible(true);
    second->SetVisible(true);
    second->SetFocus();
    container.reset();
    // No handle of a destroyed window may remain as the focus.
    EXPECT_EQ(GetFocus(), HWND{0});
}

TEST_F(HeadlessContainerTest, SnapshotComposesVisibleChildWindowsOverTheBackBuffer) {
    container.SetBackColor(RGB(255, 0, 0));
    // Cls is what paints the new back colour into the back-buffer; the probes outside the children
    // read it.
    container.Cls();
    IPictureBox* shown = container.CreatePictureBox("shown", nullptr);
    IPictureBox* hidden = container.CreatePictureBox("hidden", nullptr);
    IFrame* frame = container.CreateFrame("fraEdit", nullptr);
    ITextBox* text = container.CreateTextBox("txtTmp", frame);
    IScrollBar* bar = container.CreateScrollBar("scrH", false, nullptr);
    shown->Move(10, 10, 20, 20);
    shown->SetBackColor(RGB(0, 0, 255));
    hidden->Move(40, 10, 20, 20);
    hidden->SetBackColor(RGB(0, 255, 0));
    frame->Move(60, 0, 30, 30);
    frame->SetBackColor(RGB(0, 128, 0));
    text->Move(20, 0, 30, 10); // reaches past the frame's right edge
    bar->Move(0, 100, 200, 17);
    bar->SetMax(10);
    bar->SetValue(10);
    // The picture box named hidden is left out on purpose, and the probe at (45, 15) must show the
    // background through it.
    for (IChildWindow* w : std::initializer_list<IChildWindow*>{shown, frame, text, bar})
        w->SetVisible(true);

    const SnapshotImage image = container.Snapshot();
    ASSERT_EQ(image.Width, 200);
    struct Probe {
        const char* what;
        int x, y;
        COLORREF expected;
    };
    // A child's position counts from its parent: the text box starts at 60 + 20 = 80 and would
    // reach 110, but the frame ends at 90. So x = 85 shows the text box and x = 95 the
    // back-buffer. The box shown covers 10 to 29, which makes 29 its last pixel. With the value at
    // Max the thumb lies at the far end, and the track is bare at x = 30.
    const Probe probes[] = {
        {"back-buffer", 5, 5, RGB(255, 0, 0)},
        {"visible picture box", 15, 15, RGB(0, 0, 255)},
        {"its last pixel", 29, 29, RGB(0, 0, 255)},
        {"hidden picture box", 45, 15, RGB(255, 0, 0)},
        {"frame", 65, 20, RGB(0, 128, 0)},
        {"text box in the frame", 85, 5, RGB(255, 255, 255)},
        {"text box clipped by the frame", 95, 5, RGB(255, 0, 0)},
        {"scroll bar track at the start", 30, 108, RGB(0xE3, 0xE3, 0xE3)},
        {"thumb at the end of the track", 174, 108, RGB(0xF0, 0xF0, 0xF0)},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(image.At(p.x, p.y), p.expected);
    }
    // The snapshot leaves the back-buffer as it was.
    EXPECT_EQ(GetPixel(container.hDC(), 15, 15), RGB(255, 0, 0));
}

TEST_F(HeadlessContainerTest, CountsRefreshesAndBlockTransfersIntoTheBackBuffer) {
    container.Refresh();
    container.Refresh();
    EXPECT_EQ(container.TakeRefreshCount(), 2);
    // Taking the count sets it back to zero.
    EXPECT_EQ(container.TakeRefreshCount(), 0);

    // The skip ends the test here, so the refresh checks stand above it and run in either case.
    if (!BlitCounter::Available()) GTEST_SKIP() << "the drawing layer reports no block transfers yet";
    HDC cell = CreateCompatibleDC(container.hDC());
    HBITMAP bitmap = CreateCompatibleBitmap(container.hDC(), 4, 4);
    HGDIOBJ old = SelectObject(cell, bitmap);
    // A transfer counts by its destination: these two write into the container's DC and make up
    // the expected 2.
    BitBlt(container.hDC(), 0, 0, 4, 4, cell, 0, 0, SRCCOPY);
    StretchBlt(container.hDC(), 0, 0, 8, 8, cell, 0, 0, 4, 4, SRCCOPY);
    BitBlt(cell, 0, 0, 4, 4, container.hDC(), 0, 0, SRCCOPY); // from the back-buffer: not counted
    container.Snapshot();                                     // nor the snapshot's copies
    EXPECT_EQ(container.TakeBlitCount(), 2);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(cell, old);
    DeleteObject(bitmap);
    DeleteDC(cell);
}

TEST_F(HeadlessContainerTest, TheBackBufferFollowsTheClientArea) {
    container.Resize(150, 90);
    EXPECT_EQ(control.Take(), (Lines{"Resize"}));
    EXPECT_EQ(container.ScaleWidth(), 150);
    // A client edge, as the grid's inset border sets it: the client area and the back-buffer
    // shrink at the frame change, without a resize notification.
    SetWindowLongA(container.Hwnd(), GWL_EXSTYLE, WS_EX_CLIENTEDGE);
    // The new style takes effect on the client area only with SWP_FRAMECHANGED. The window stays
    // 150 by 90, and the edge takes 2 pixels on each side: 150 - 4 = 146 and 90 - 4 = 86.
    SetWindowPos(container.Hwnd(), 0, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    EXPECT_EQ(container.ScaleWidth(), 146);
    EXPECT_EQ(container.ScaleHeight(), 86);
    // The bitmap behind the DC is measured as well, since the scale size alone would not show a
    // buffer left at the old size.
    const BitmapPixels pixels = GetBitmapPixels(container.hDC());
    EXPECT_EQ(pixels.width, 146);
    EXPECT_EQ(pixels.height, 86);
    EXPECT_TRUE(control.Take().empty());
    // A resize made inside the frame: the buffer made for it fits the client area.
    EXPECT_TRUE(container.Resize(160, 100));
    // Resize takes the outer size, so the same edge comes off again: 156 by 96.
    const BitmapPixels resized = GetBitmapPixels(container.hDC());
    EXPECT_EQ(resized.width, 156);
    EXPECT_EQ(resized.height, 96);
    EXPECT_EQ(control.Take(), (Lines{"Resize"}));
}

TEST_F(HeadlessContainerTest, SizesItCannotHoldAreRefusedWithNothingChanged) {
    // Checks the reported size, the real bitmap and the log together, so that a refusal which
    // changed only one of them is noticed.
    const auto unchanged = [&] {
        EXPECT_EQ(container.ScaleWidth(), 200);
        EXPECT_EQ(container.ScaleHeight(), 120);
        const BitmapPixels pixels = GetBitmapPixels(container.hDC());
        EXPECT_EQ(pixels.width, 200);
        EXPECT_EQ(pixels.height, 120);
        EXPECT_TRUE(control.Take().empty()); // no resize notification
    };
    struct Case {
        int width;
        int height;
    };
    // Negative; one past a side; each side fits but not the pixels in all; beyond the sums of the
    // window's rectangle.
    for (const Case& c :
         {Case{-1, 10}, Case{10, 32768}, Case{8193, 8192}, Case{32767, 32767}, Case{2147483647, 1}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_FALSE(container.Resize(c.width, c.height));
        unchanged();
    }
    // The limit on the area is 8192 * 8192 = 67108864 pixels. 32767 * 2048 = 67106816 stays within
    // it, and 32767 * 2049 = 67139583 does not, though both sides fit.
    EXPECT_TRUE(HeadlessContainer::SurfaceSizeAllowed(32767, 2048));
    EXPECT_FALSE(HeadlessContainer::SurfaceSizeAllowed(32767, 2049));
    EXPECT_TRUE(HeadlessContainer::SurfaceSizeAllowed(8192, 8192));
    // A constructor has no earlier size to keep and no result to return, so it throws where Resize
    // returns false.
    EXPECT_THROW(HeadlessContainer(HeadlessOptions{.Width = 2147483647, .Height = 1}), std::invalid_argument);

    // A size it holds whose back-buffer cannot be made: every drawing object is taken.
    std::vector<HBRUSH> brushes;
    // Creates brushes until the call returns 0, which leaves no drawing object for the new
    // back-buffer.
    for (HBRUSH brush; (brush = CreateSolidBrush(0)) != 0;)
        brushes.push_back(brush);
    // The result is only stored here. The brushes are freed before the checks, so that these and
    // the resize that follows have drawing objects again.
    const bool resized = container.Resize(300, 200);
    for (HBRUSH brush : brushes)
        DeleteObject(brush);
    EXPECT_FALSE(resized);
    unchanged();
    // The failed attempt must not stop a later one, here with the longest side allowed.
    EXPECT_TRUE(container.Resize(32767, 1));
    EXPECT_EQ(GetBitmapPixels(container.hDC()).width, 32767);
}

TEST_F(HeadlessContainerTest, EventsReachObserversWhoWriteByReferenceArguments) {
    short keyCode = 37;
    // StoreThrough writes to the variable that the argument refers to, which is how an observer
    // answers the one who raised the event.
    container.AddEventObserver([](DISPID id, std::span<const Variant> args) {
        if (id == -602) args[0].StoreThrough(Variant::I2(0)); // the host swallows the key
    });
    // Only the key code is passed by reference; the second argument is a plain value.
    const Variant args[] = {Variant::ByRef(&keyCode), Variant::I2(1)};
    container.RaiseEvent(-602, args);
    EXPECT_EQ(keyCode, 0);
    const std::vector<RaisedEvent> events = container.TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    // The recorded argument equals the plain value 0, as it stood after the observer wrote to it,
    // and not the 37 it was raised with.
    EXPECT_EQ(events[0].Args[0], Variant::I2(0));

    container.PropertyChanged("Rows");
    container.PropertyChanged("Cols");
    EXPECT_EQ(container.TakeNotified(), (Lines{"Rows", "Cols"}));
    EXPECT_TRUE(container.TakeNotified().empty());

    // 2540 himetric units of 0.01 mm make one inch, which is 96 pixels here.
    EXPECT_DOUBLE_EQ(container.HimetricToPixelsX(2540), 96.0);
}

// A dialog stays open while the modal loop plays the user; what closes it decides the answer.
TEST(HeadlessDialogTest, ClosesByItsButtonsAndKeys) {
    ModalDialog dialog;
    dialog.Caption = "About";
    dialog.Width = 200;
    dialog.Height = 100;
    DialogPart ok;
    ok.Kind = DialogPartKind::Button;
    ok.Name = "cmdOK";
    ok.Bounds = {120, 60, 190, 84};
    ok.Text = "OK";
    // One button answers both keys, but the results differ: Enter gives Ok and Escape gives
    // Cancel, as the cases below expect.
    ok.Default = ok.Cancel = true;
    DialogPart version;
    version.Name = "lblVersion";
    version.Bounds = {10, 10, 190, 30};
    version.Text = "Version 1.0.0";
    dialog.Parts = {version, ok};

    HeadlessContainer container;
    container.SetModalAnswer(ModalResult::Cancel);
    EXPECT_EQ(container.ShowModal(dialog), ModalResult::Cancel); // no loop: closed at once
    // The dialog can still be looked up after it has closed, with its parts and their texts.
    EXPECT_EQ(container.Dialogs().back().Find("lblVersion")->Text, "Version 1.0.0");

    struct Case {
        const char* name;
        std::function<void(HeadlessDialog&)> user;
        ModalResult answer;
    };
    // The button covers x from 120 to 190 and y from 60 to 84, so the click at (150, 70) hits it
    // and the one at (50, 70) misses. In the last case the loop returns with the dialog still
    // open, and ShowModal then answers Cancel.
    const Case cases[] = {
        {"Enter", [](HeadlessDialog& d) { EXPECT_TRUE(d.Key(13)); }, ModalResult::Ok},
        {"Escape", [](HeadlessDialog& d) { EXPECT_TRUE(d.Key(27)); }, ModalResult::Cancel},
        {"click on OK", [](HeadlessDialog& d) { EXPECT_TRUE(d.Click(150, 70)); }, ModalResult::Ok},
        {"other key and click, then nothing",
         [](HeadlessDialog& d) {
             EXPECT_FALSE(d.Key(65));
             EXPECT_FALSE(d.Click(50, 70));
             EXPECT_TRUE(d.Open());
         },
         ModalResult::Cancel},
    };
    for (const Case& c : cases) {
        bool shown = false;
        // ShowModal runs this function before it returns, so the lambda can use the locals of this
        // pass. OpenDialog names the dialog only during that time and is null again afterwards.
        container.SetModalLoop([&](HeadlessDialog& d) {
            shown = container.OpenDialog() == &d;
            c.user(d);
        });
        EXPECT_EQ(container.ShowModal(dialog), c.answer) << c.name;
        EXPECT_TRUE(shown) << c.name;
        EXPECT_EQ(container.OpenDialog(), nullptr) << c.name;
    }
    // The snapshot: the window with its caption bar, the button's face inside it.
    container.SetModalLoop([](HeadlessDialog& d) {
        // The picture adds a border of 1 pixel on each side, so 200 becomes 202, and the height
        // also gains the caption bar.
        const SnapshotImage image = d.Snapshot();
        EXPECT_EQ(image.Width, 202);
        EXPECT_EQ(image.Height, 100 + HeadlessDialog::CaptionHeight + 2);
        // The probe is the dialog's point (125, 80), shifted by the border and the caption. It
        // lies near the button's lower left corner, on its face and clear of the text.
        EXPECT_EQ(image.At(1 + 125, 1 + HeadlessDialog::CaptionHeight + 80), RGB(0xF0, 0xF0, 0xF0));
        d.Key(13);
    });
    // The checks above are inside the loop function and run only through this call.
    container.ShowModal(dialog);
}

} // namespace
} // namespace tabrix
