// The headless container: hosts one control in memory, deterministically. It owns the
// control's window (a child of a form window on the screen), the back-buffer, the child
// controls, a virtual clock for the timers, and records what the control asks of its host:
// refreshes, block transfers into the back-buffer, property-changed names, events, dialogs.
//
// A host (the test container, a test) drives it: the life notifications in the container's
// order, the user's pointer, keys, focus and scroll-bar actions, the clock. Snapshots compose the
// back-buffer with the visible child windows in a plain desktop look.
#pragma once

#include "tabrix/platform/container.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tabrix {

struct HeadlessOptions {
    int Width = 400; // the control's window, in pixels
    int Height = 300;
    int ScreenX = 100; // where the form that holds the control stands on the screen
    int ScreenY = 100;
    double TwipsPerPixel = 15; // 96 dots per inch
    std::string AmbientFontName = "DejaVu Sans";
    double AmbientFontSize = 8.25;
};

// What the user does on a scroll bar. To and Track take a position; Track drags the thumb
// (thumb-move notification), Release drops it (change notification); the others notify a change
// when the value moved.
enum class ScrollAction { LineUp, LineDown, PageUp, PageDown, To, Track, Release };

enum class PointerEvent { Down, Move, Up };

// An event as the control raised it, by-reference arguments as they were when the last
// observer returned.
struct RaisedEvent {
    DISPID Id = 0;
    std::vector<Variant> Args;
};

// Pixels of a composed snapshot, 0x00RRGGBB, row-major.
struct SnapshotImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
    // As COLORREF (0x00BBGGRR), CLR_INVALID outside the image.
    std::uint32_t At(int x, int y) const;
};

// The pixels of a device context's bitmap.
SnapshotImage SnapshotOf(HDC dc);
// False when the image is empty or the file cannot be written.
bool SavePngFile(const SnapshotImage& image, const std::string& path);

class HeadlessDialog;

class HeadlessContainer final : public IContainer {
public:
    // The largest surface the container holds. Either side is limited as the drawing layer limits
    // bitmaps; the pixels in all to 2^26, a back-buffer of 256 MiB, since a resize holds the old
    // buffer and the new one at once and a snapshot composes a third. The drawing layer itself
    // would go to 2^28 pixels (1 GiB a buffer).
    static constexpr int MaxSurfaceSide = 32767;
    static constexpr std::int64_t MaxSurfacePixels = std::int64_t{1} << 26;
    static bool SurfaceSizeAllowed(std::int64_t width, std::int64_t height);

    // Raises std::invalid_argument for a size the container does not hold, std::runtime_error
    // when the back-buffer cannot be made.
    explicit HeadlessContainer(const HeadlessOptions& options = {});
    ~HeadlessContainer() override;
    HeadlessContainer(const HeadlessContainer&) = delete;
    HeadlessContainer& operator=(const HeadlessContainer&) = delete;

    // The control that receives the notifications; nullptr detaches it.
    void Attach(IControlNotifications* control) { control_ = control; }
    IControlNotifications* Control() const { return control_; }

    // --- Life, in the container's order. ReadProperties passes on the control's error.
    void Initialize();
    void InitProperties();
    void ReadProperties(IPropertyStore& store);
    void WriteProperties(IPropertyStore& store);
    // Sizes the control's window and sends the resize notification; the client area is the
    // window less the border the control's extended style gives it. False, with nothing changed
    // and no notification, for a negative size, one beyond the limits above, or when the
    // back-buffer for it cannot be made.
    bool Resize(int width, int height);
    void Show();
    void Terminate();

    // --- The user. Pointer positions are client pixels of the control; each also moves the
    // screen cursor there.
    void MouseDown(short button, short shift, float x, float y);
    void MouseMove(short button, short shift, float x, float y);
    void MouseUp(short button, short shift, float x, float y);
    void Click();
    void DblClick();
    // A pointer notification on a child window, given in the control's client pixels and
    // delivered in the child's own coordinates and units.
    void ChildPointer(IChildWindow& child, PointerEvent event, short button, short shift, float x, float y);
    void ChildClick(IChildWindow& child);
    // Keys go to the window that holds the keyboard focus: the control's window, a child
    // (which reacts as its toolkit control does), or nowhere.
    void KeyDown(short keyCode, short shift);
    void KeyPress(short keyAscii);
    void KeyUp(short keyCode, short shift);
    // The control receives the focus (see IContainer::SetFocus); the focus moves to the form,
    // outside the control.
    void Focus() { SetFocus(); }
    void Blur();
    void MoveCursor(int x, int y); // client pixels of the control
    void MoveCursorOutside();      // onto the form, beside the control
    void Scroll(IScrollBar& bar, ScrollAction action, int position);
    void Pick(IComboBox& combo, int index);

    // --- The virtual clock.
    // Advances to the next expiry of an enabled timer; false when none is enabled.
    bool Tick();
    void Wait(std::int64_t milliseconds);
    std::int64_t Now() const;

    // --- What a host observes.
    IChildControl* FindChild(std::string_view name) const;
    // In the order of creation.
    const std::vector<IChildControl*>& Children() const { return order_; }
    // The child window behind a handle, nullptr for the control's window and foreign windows.
    IChildWindow* ChildFromHwnd(HWND window) const;
    // The child whose pointer shows: the one pressed on through ChildPointer until the release
    // (it holds the capture, as a toolkit's window does), else the child under the screen
    // cursor; nullptr over the control's own window or outside it.
    IChildWindow* PointerOwner() const;
    HWND FormHwnd() const { return form_; }
    // Counts since the last Take, or since the container was made.
    int TakeRefreshCount();
    int TakeBlitCount();
    std::vector<std::string> TakeNotified();
    std::vector<RaisedEvent> TakeEvents();
    // Observers see each event in order and may write through its by-reference arguments.
    using EventObserver = std::function<void(DISPID, std::span<const Variant>)>;
    void AddEventObserver(EventObserver observer);
    // A modal dialog shows until the loop, playing the user, closes it (through the dialog it is
    // given); one the loop leaves open closes as through its close box. Without a loop a dialog
    // closes at once with the answer set (Ok unless told otherwise).
    using ModalLoop = std::function<void(HeadlessDialog&)>;
    void SetModalLoop(ModalLoop loop) { modalLoop_ = std::move(loop); }
    void SetModalAnswer(ModalResult answer) { modalAnswer_ = answer; }
    // The dialog showing now, or null.
    HeadlessDialog* OpenDialog() const { return openDialog_; }
    // Every dialog shown, in order.
    const std::vector<ModalDialog>& Dialogs() const { return dialogs_; }
    // The back-buffer with the visible child windows drawn on top.
    SnapshotImage Snapshot() const;
    // The same as a PNG file; false when it cannot be written.
    bool SaveSnapshot(const std::string& path) const;

    // --- IContainer.
    HWND Hwnd() const override { return window_; }
    int ScaleWidth() const override;
    int ScaleHeight() const override;
    HDC hDC() const override { return backBuffer_; }
    void Refresh() override { ++refreshes_; }
    void Cls() override;
    OLE_COLOR BackColor() const override { return backColor_; }
    void SetBackColor(OLE_COLOR color) override { backColor_ = color; }
    int MousePointer() const override { return mousePointer_; }
    void SetMousePointer(int pointer) override { mousePointer_ = pointer; }
    ComPtr<IPicture> MouseIcon() const override { return mouseIcon_; }
    void SetMouseIcon(IPicture* icon) override { mouseIcon_ = ComPtr<IPicture>(icon); }
    double TwipsPerPixelX() const override { return options_.TwipsPerPixel; }
    double TwipsPerPixelY() const override { return options_.TwipsPerPixel; }
    double HimetricToPixelsX(double himetric) const override;
    double HimetricToPixelsY(double himetric) const override;
    ComPtr<IFont> AmbientFont() const override;
    void SetFocus() override;
    void PropertyChanged(std::string_view name) override { notified_.emplace_back(name); }
    void RaiseEvent(DISPID dispid, std::span<const Variant> args) override;
    ModalResult ShowModal(const ModalDialog& dialog) override;
    IPictureBox* CreatePictureBox(std::string_view name, IChildWindow* parent) override;
    IFrame* CreateFrame(std::string_view name, IChildWindow* parent) override;
    ITextBox* CreateTextBox(std::string_view name, IChildWindow* parent) override;
    IComboBox* CreateComboBox(std::string_view name, IChildWindow* parent) override;
    IScrollBar* CreateScrollBar(std::string_view name, bool vertical, IChildWindow* parent) override;
    ITimer* CreateTimer(std::string_view name) override;
    IImage* CreateImage(std::string_view name, IChildWindow* parent) override;

    // For the child windows: the focus moved; raises the control's focus loss when it left the
    // control and all its children.
    void FocusChanged();

    // What the container keeps behind this header (headless_internals.h).
    struct Internals;

private:
    template <class T>
    T* Adopt(std::unique_ptr<T> child);
    HWND ParentHandle(IChildWindow* parent) const;
    // The back-buffer at the client area's new size, with the old content at the top left; the
    // old buffer stays when no new one can be made.
    void ResizeBackBuffer(int width, int height);
    void LandFocus();

    HeadlessOptions options_;
    IControlNotifications* control_ = nullptr;
    std::unique_ptr<Internals> internals_; // window listeners, clock, children
    HWND form_ = 0;                        // top-level window holding the control's window
    HWND window_ = 0;                      // the control's window
    HDC backBuffer_ = 0;
    std::uint32_t backBitmap_ = 0;     // HBITMAP selected into backBuffer_
    std::uint32_t backOriginal_ = 0;   // what backBuffer_ held before
    OLE_COLOR backColor_ = 0x80000010; // button shadow, the surface's initial colour
    IChildWindow* captured_ = nullptr; // pressed on through ChildPointer, not yet released
    int mousePointer_ = MousePointerDefault;
    ComPtr<IPicture> mouseIcon_;
    bool focusInside_ = false; // the focus is on the control's window or a child
    int refreshes_ = 0;
    std::vector<std::string> notified_;
    std::vector<RaisedEvent> events_;
    std::vector<EventObserver> observers_;
    ModalResult modalAnswer_ = ModalResult::Ok;
    ModalLoop modalLoop_;
    HeadlessDialog* openDialog_ = nullptr;
    std::vector<ModalDialog> dialogs_;
    std::vector<IChildControl*> order_;
};

} // namespace tabrix
