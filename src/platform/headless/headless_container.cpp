// The headless container: windows, back-buffer, life notifications, input routing, focus and
// the host's records. Snapshots are in headless_snapshot.cpp, the ambient font in
// headless_fonts.cpp.
#include "tabrix/platform/headless_container.h"

#include "platform/container/client_size.h"
#include "platform/container/paint_helpers.h"
#include "platform/headless/headless_children.h"
#include "platform/headless/headless_dialog.h"
#include "platform/headless/headless_internals.h"
#include "tabrix/platform/gdi.h"
#include "tabrix/platform/window.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace tabrix {

namespace {
// The control's window stands this far inside the form's client area, so that the form shows
// around it and the cursor can rest outside the control.
inline constexpr int FormMargin = 10;
} // namespace

// The focus is recorded as inside before it is passed on. It is then read afresh, so it lands on a
// child only while it still rests on the control's window itself.
void HeadlessContainer::Internals::ControlWindow::OnSetFocus(HWND /*window*/, HWND /*previous*/) {
    Owner->FocusChanged();
    // The control's window passes the focus on to its focus holder, as a control whose
    // children take the focus does.
    if (GetFocus() == Owner->window_) Owner->LandFocus();
}

// This window losing the focus does not mean that the control lost it, since one of its children
// may be taking it. FocusChanged decides by where the focus is, not by this notification.
void HeadlessContainer::Internals::ControlWindow::OnKillFocus(HWND /*window*/, HWND /*next*/) {
    Owner->FocusChanged();
}

// Reached from the move in Resize as well as from any other size change of the window, so the
// buffer follows the client area in either case.
void HeadlessContainer::Internals::ControlWindow::OnSize(HWND /*window*/, int width, int height) {
    Owner->ResizeBackBuffer(width, height);
}

// The form lies outside the control's window, so the focus arriving here is what makes
// FocusChanged report a loss after Blur.
void HeadlessContainer::Internals::FormWindow::OnSetFocus(HWND /*window*/, HWND /*previous*/) {
    Owner->FocusChanged();
}

// Zero sides are allowed, negative ones are not. Both sides are checked against their limit before
// the product is formed, so huge arguments are turned down without being multiplied.
bool HeadlessContainer::SurfaceSizeAllowed(std::int64_t width, std::int64_t height) {
    return width >= 0 && height >= 0 && width <= MaxSurfaceSide && height <= MaxSurfaceSide &&
           width * height <= MaxSurfacePixels;
}

HeadlessContainer::HeadlessContainer(const HeadlessOptions& options)
    : options_(options), internals_(std::make_unique<Internals>()) {
    const int width = options.Width;
    const int height = options.Height;
    if (!SurfaceSizeAllowed(width, height)) {
        throw std::invalid_argument("the headless container holds no surface of " + std::to_string(width) +
                                    " x " + std::to_string(height) + " pixels");
    }
    // The buffer before the windows: a failure here leaves nothing to tear down.
    paint::MemoryCanvas canvas(width, height);
    if (!canvas.Made()) throw std::runtime_error("the headless container cannot make its back-buffer");
    internals_->Control.Owner = this;
    internals_->Form.Owner = this;
    form_ = CreateWindowExA(0, "Form", "form", WS_VISIBLE, options.ScreenX, options.ScreenY,
                            width + 2 * FormMargin, height + 2 * FormMargin, 0);
    // The form is larger by the margin on both sides: a 300 x 200 control gets a 320 x 220 form
    // and stands at (10, 10) in it.
    window_ = CreateWindowExA(0, "Tabrix", "control", WS_CHILD | WS_VISIBLE, FormMargin, FormMargin, width,
                              height, form_);
    // The listeners are attached only once both handles are stored, because their handlers work
    // with window_ and the back-buffer.
    SetWindowListener(form_, &internals_->Form);
    SetWindowListener(window_, &internals_->Control);
    paint::FillSolid(canvas.Dc(), {0, 0, width, height}, paint::ToColorRef(backColor_));
    // From here on the container owns the context and its bitmap, and the destructor has to free
    // them. The third value is the bitmap to select back before that.
    canvas.Release(backBuffer_, backBitmap_, backOriginal_);
    internals_->Blits.Watch(backBuffer_);
}

HeadlessContainer::~HeadlessContainer() {
    // Tearing the windows down moves the focus; the control hears nothing of it any more.
    control_ = nullptr;
    // The counter stops watching while the context still exists, so it never compares against a
    // handle that has been deleted.
    internals_->Blits.Watch(0);
    // A destroyed child that held the focus passes it to the control's window, whose listener
    // would land it on a child being destroyed: the windows stop listening first. Children go
    // before the control's windows they live in, and the list is emptied before any goes:
    // destroying the focused one lands the focus again, which walks the list.
    SetWindowListener(window_, nullptr);
    SetWindowListener(form_, nullptr);
    // The children move to a local list, so anything that walks Windows while they are destroyed
    // finds it empty. The clear() makes that certain whatever the move left behind.
    auto windows = std::move(internals_->Windows);
    internals_->Windows.clear();
    windows.clear();
    // The control's window is a child of the form and goes with it, so it needs no call of its
    // own.
    DestroyWindow(form_);
    // A bitmap cannot be deleted while it is selected into a context, so the original one goes
    // back in first.
    SelectObject(backBuffer_, backOriginal_);
    DeleteDC(backBuffer_);
    DeleteObject(backBitmap_);
}

// Uses the buffer that Resize prepared when its size fits, and otherwise makes one here. If that
// fails, the old buffer stays in use, still valid and still watched.
void HeadlessContainer::ResizeBackBuffer(int width, int height) {
    std::unique_ptr<paint::MemoryCanvas> canvas = std::move(internals_->NextBackBuffer);
    if (!canvas || canvas->Width() != width || canvas->Height() != height)
        canvas = std::make_unique<paint::MemoryCanvas>(width, height);
    // Drawing clipped to the old buffer shows more of the control than a 1 x 1 surface would.
    if (!canvas->Made()) return;
    // The fill comes before the copy so that area gained by growing shows the background colour.
    // Growing from 100 to 120 pixels wide leaves the 20 new columns filled, while shrinking crops
    // the old picture.
    paint::FillSolid(canvas->Dc(), {0, 0, width, height}, paint::ToColorRef(backColor_));
    // The destination is the new context, which is not watched yet, so this copy does not show up
    // in TakeBlitCount.
    BitBlt(canvas->Dc(), 0, 0, width, height, backBuffer_, 0, 0, SRCCOPY);
    SelectObject(backBuffer_, backOriginal_);
    DeleteDC(backBuffer_);
    DeleteObject(backBitmap_);
    canvas->Release(backBuffer_, backBitmap_, backOriginal_);
    // The context's handle has changed, so the counter must be pointed at the new one. Copies
    // counted so far are kept.
    internals_->Blits.Watch(backBuffer_);
}

// --- Life

void HeadlessContainer::Initialize() {
    // Without a control the notification goes nowhere; the other calls that pass things on to
    // control_ make the same check.
    if (control_) control_->Initialize();
}

void HeadlessContainer::InitProperties() {
    if (control_) control_->InitProperties();
}

void HeadlessContainer::ReadProperties(IPropertyStore& store) {
    if (control_) control_->ReadProperties(store);
}

void HeadlessContainer::WriteProperties(IPropertyStore& store) {
    if (control_) control_->WriteProperties(store);
}

// On false nothing has changed and the control has not been told. On true the control has received
// Resize, even if the size is the same as before.
bool HeadlessContainer::Resize(int width, int height) {
    if (!SurfaceSizeAllowed(width, height)) return false;
    // The move gives the client area the window's size less the frame of its extended style, and
    // the back-buffer follows the client area. The buffer is made before anything moves, so that
    // a size whose buffer cannot be had leaves the windows, the buffer and the control as they
    // were.
    RECT frame{0, 0, 0, 0};
    // Adjusting an empty rectangle leaves just the frame's thickness: left -2 and right 2 mean 4
    // pixels, so a width of 100 gives a client width of 96.
    AdjustWindowRectEx(&frame, 0, FALSE, static_cast<DWORD>(GetWindowLongA(window_, GWL_EXSTYLE)));
    // A window smaller than its own frame has an empty client area, not a negative one.
    const int clientWidth = std::max(0, width - (frame.right - frame.left));
    const int clientHeight = std::max(0, height - (frame.bottom - frame.top));
    if (clientWidth != ScaleWidth() || clientHeight != ScaleHeight()) {
        auto next = std::make_unique<paint::MemoryCanvas>(clientWidth, clientHeight);
        if (!next->Made()) return false;
        internals_->NextBackBuffer = std::move(next);
    }
    SetWindowPos(form_, 0, 0, 0, width + 2 * FormMargin, height + 2 * FormMargin,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // This move makes the control's window report its new size, and ResizeBackBuffer then picks up
    // the buffer prepared above.
    SetWindowPos(window_, 0, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // If the move did not use the prepared buffer, it is dropped here and cannot linger until some
    // later size change.
    internals_->NextBackBuffer.reset();
    // The control hears of the new size last, so whatever it draws in response goes into the new
    // buffer.
    if (control_) control_->Resize();
    return true;
}

void HeadlessContainer::Show() {
    if (control_) control_->Show();
}

void HeadlessContainer::Terminate() {
    if (control_) control_->Terminate();
}

// --- Surface

int HeadlessContainer::ScaleWidth() const {
    return ClientWidth(window_);
}

int HeadlessContainer::ScaleHeight() const {
    return ClientHeight(window_);
}

void HeadlessContainer::Cls() {
    paint::FillSolid(backBuffer_, {0, 0, ScaleWidth(), ScaleHeight()}, paint::ToColorRef(backColor_));
}

// An inch is 2540 HIMETRIC units or 1440 twips. At 15 twips per pixel there are 96 pixels to the
// inch, so 2540 units give 96.0; the result is not rounded.
double HeadlessContainer::HimetricToPixelsX(double himetric) const {
    return himetric * (1440.0 / options_.TwipsPerPixel) / 2540.0;
}

double HeadlessContainer::HimetricToPixelsY(double himetric) const {
    return himetric * (1440.0 / options_.TwipsPerPixel) / 2540.0;
}

// --- Focus

void HeadlessContainer::LandFocus() {
    // Children are tried in the order they were created, and the first visible one that takes the
    // focus gets it. The walk ends right after SetFocus, so handlers that run during that call
    // cannot disturb it. With no such child, the control's window holds the focus itself.
    for (const auto& child : internals_->Windows) {
        if (child->TakesFocus() && IsWindowVisible(child->Handle())) {
            ::tabrix::SetFocus(child->Handle());
            return;
        }
    }
    ::tabrix::SetFocus(window_);
}

void HeadlessContainer::SetFocus() {
    LandFocus();
}

void HeadlessContainer::Blur() {
    ::tabrix::SetFocus(form_);
}

// Reports only the step from inside to outside. Moving between two children keeps focusInside_ set
// and tells the control nothing, and a second call with the focus still outside finds the flag
// cleared.
void HeadlessContainer::FocusChanged() {
    const HWND focus = GetFocus();
    const bool inside = focus != 0 && (focus == window_ || IsChild(window_, focus));
    if (inside) {
        focusInside_ = true;
    } else if (focusInside_) {
        // Cleared before the call, so that a focus change made by the control while it handles
        // LostFocus is not reported as a second loss.
        focusInside_ = false;
        if (control_) control_->LostFocus();
    }
}

// --- Pointer and keys

void HeadlessContainer::MoveCursor(int x, int y) {
    POINT p{x, y};
    ClientToScreen(window_, &p);
    SetCursorPos(p.x, p.y);
}

void HeadlessContainer::MoveCursorOutside() {
    // Half the margin gives (5, 5) on the form, while the control only begins at (10, 10).
    POINT p{FormMargin / 2, FormMargin / 2};
    ClientToScreen(form_, &p);
    SetCursorPos(p.x, p.y);
}

void HeadlessContainer::MouseDown(short button, short shift, float x, float y) {
    // The cursor moves first, so a control that asks for its position during the notification sees
    // the new one. Only the cursor is rounded to whole pixels, 10.5 becoming 11; the control gets
    // the coordinates as passed.
    MoveCursor(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    if (control_) control_->MouseDown(button, shift, x, y);
}

void HeadlessContainer::MouseMove(short button, short shift, float x, float y) {
    MoveCursor(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    if (control_) control_->MouseMove(button, shift, x, y);
}

void HeadlessContainer::MouseUp(short button, short shift, float x, float y) {
    MoveCursor(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    if (control_) control_->MouseUp(button, shift, x, y);
}

// MouseDown and MouseUp do not produce a click, so the host has to send it as well.
void HeadlessContainer::Click() {
    if (control_) control_->Click();
}

void HeadlessContainer::DblClick() {
    if (control_) control_->DblClick();
}

// Takes x and y in pixels of the control's client area and hands them on relative to the child.
// With the child at (40, 20), the point (50, 25) becomes (10, 5), or (150, 75) for a picture box
// measuring in twips at 15 per pixel.
void HeadlessContainer::ChildPointer(IChildWindow& child, PointerEvent event, short button, short shift,
                                     float x, float y) {
    MoveCursor(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    POINT origin{0, 0};
    POINT controlOrigin{0, 0};
    // Going through screen coordinates gives the right offset for a child nested in a frame too,
    // whose own position is relative to that frame.
    ClientToScreen(child.Hwnd(), &origin);
    ClientToScreen(window_, &controlOrigin);
    float localX = x - static_cast<float>(origin.x - controlOrigin.x);
    float localY = y - static_cast<float>(origin.y - controlOrigin.y);
    if (child.Kind() == ChildKind::PictureBox &&
        static_cast<IPictureBox&>(child).PointerScale() == ScaleMode::Twips) {
        localX *= static_cast<float>(options_.TwipsPerPixel);
        localY *= static_cast<float>(options_.TwipsPerPixel);
    }
    // From a press until the next release PointerOwner names this child, wherever the cursor is by
    // then.
    if (event == PointerEvent::Down) captured_ = &child;
    if (event == PointerEvent::Up) captured_ = nullptr;
    // A press on a combo box's button drops its list down or closes it, as the toolkit does
    // before anyone hears of the press.
    if (event == PointerEvent::Down && child.Kind() == ChildKind::ComboBox && localX >= 0 &&
        localX >= static_cast<float>(child.Width() - child.Height()) &&
        localX < static_cast<float>(child.Width())) {
        // The button is as wide as the box is high: in a box 120 wide and 21 high it covers x from
        // 99 up to, but not including, 120. The cast relies on the Kind check above.
        if (HeadlessChildWindow* own = internals_->WindowFor(child.Hwnd()))
            static_cast<HeadlessComboBox*>(own)->UserPressButton();
    }
    // The capture and the combo box's list are already up to date here, so they work without a
    // control as well.
    if (!control_) return;
    switch (event) {
    case PointerEvent::Down:
        control_->ChildMouseDown(child, button, shift, localX, localY);
        break;
    case PointerEvent::Move:
        control_->ChildMouseMove(child, button, shift, localX, localY);
        break;
    case PointerEvent::Up:
        control_->ChildMouseUp(child, button, shift, localX, localY);
        break;
    }
}

void HeadlessContainer::ChildClick(IChildWindow& child) {
    if (control_) control_->ChildClick(child);
}

// The focus alone decides who gets the key: the control when its own window has it, otherwise the
// child that does. With the focus on the form the key is dropped.
void HeadlessContainer::KeyDown(short keyCode, short shift) {
    const HWND focus = GetFocus();
    if (focus == window_) {
        if (control_) control_->KeyDown(keyCode, shift);
    } else if (HeadlessChildWindow* child = internals_->WindowFor(focus)) {
        child->UserKeyDown(keyCode, shift);
    }
}

// The container derives no character from KeyDown, so typing a letter takes both calls.
void HeadlessContainer::KeyPress(short keyAscii) {
    const HWND focus = GetFocus();
    if (focus == window_) {
        if (control_) control_->KeyPress(keyAscii);
    } else if (HeadlessChildWindow* child = internals_->WindowFor(focus)) {
        child->UserKeyPress(keyAscii);
    }
}

void HeadlessContainer::KeyUp(short keyCode, short shift) {
    const HWND focus = GetFocus();
    if (focus == window_) {
        if (control_) control_->KeyUp(keyCode, shift);
    } else if (HeadlessChildWindow* child = internals_->WindowFor(focus)) {
        child->UserKeyUp(keyCode, shift);
    }
}

void HeadlessContainer::Scroll(IScrollBar& bar, ScrollAction action, int position) {
    // The lookup by handle leaves out bars that are not among this container's windows. The cast
    // holds because CreateScrollBar makes no other kind of bar.
    if (HeadlessChildWindow* child = internals_->WindowFor(bar.Hwnd())) {
        static_cast<HeadlessScrollBar*>(child)->UserAction(action, position);
    }
}

void HeadlessContainer::Pick(IComboBox& combo, int index) {
    if (HeadlessChildWindow* child = internals_->WindowFor(combo.Hwnd())) {
        static_cast<HeadlessComboBox*>(child)->UserPick(index);
    }
}

// --- Clock

bool HeadlessContainer::Tick() {
    // The clock is virtual and is the one handed to each timer in CreateTimer, so timers run
    // without real time passing.
    return internals_->Clock.AdvanceToNextExpiry();
}

void HeadlessContainer::Wait(std::int64_t milliseconds) {
    internals_->Clock.AdvanceBy(milliseconds);
}

std::int64_t HeadlessContainer::Now() const {
    return internals_->Clock.Now();
}

// --- Host records

int HeadlessContainer::TakeRefreshCount() {
    // Reading a record also resets it, here and in the other Take methods, so each call returns
    // what was gathered since the last one.
    return std::exchange(refreshes_, 0);
}

int HeadlessContainer::TakeBlitCount() {
    return internals_->Blits.Take();
}

std::vector<std::string> HeadlessContainer::TakeNotified() {
    return std::exchange(notified_, {});
}

std::vector<RaisedEvent> HeadlessContainer::TakeEvents() {
    return std::exchange(events_, {});
}

void HeadlessContainer::AddEventObserver(EventObserver observer) {
    observers_.push_back(std::move(observer));
}

void HeadlessContainer::RaiseEvent(DISPID dispid, std::span<const Variant> args) {
    // Observers may add observers; index rather than iterate.
    for (std::size_t i = 0; i < observers_.size(); ++i) {
        // The observer is copied because one that adds another may make the vector reallocate,
        // which would destroy the function while it runs. An observer added this way still
        // receives the current event, as the size is read again each round.
        EventObserver observer = observers_[i];
        observer(dispid, args);
    }
    // The record is made after the observers return. An event raised by an observer is therefore
    // recorded ahead of the one that caused it.
    RaisedEvent record{dispid, {}};
    for (const Variant& arg : args)
        record.Args.push_back(arg.Deref());
    events_.push_back(std::move(record));
}

// Each dialog is recorded, whether or not it is run. Without a modal loop the preset answer is
// returned at once.
ModalResult HeadlessContainer::ShowModal(const ModalDialog& dialog) {
    dialogs_.push_back(dialog);
    if (!modalLoop_) return modalAnswer_;
    ControlFont font;
    font.Name = options_.AmbientFontName;
    font.Size = options_.AmbientFontSize;
    // A point is 20 twips, so at 15 twips per pixel the scale is about 1.33 pixels per point.
    HeadlessDialog shown(dialog, font, 20.0 / options_.TwipsPerPixel);
    // A loop may open a further dialog, so the outer one is remembered and put back afterwards.
    HeadlessDialog* outer = std::exchange(openDialog_, &shown);
    try {
        ModalLoop loop = modalLoop_; // the loop may set another
        loop(shown);
    } catch (...) {
        // The dialog lives on this stack frame, so openDialog_ must stop pointing at it on the way
        // out of an exception too.
        openDialog_ = outer;
        throw;
    }
    openDialog_ = outer;
    // A loop may return without having closed its dialog; that counts as cancelling it.
    shown.Close(ModalResult::Cancel);
    return shown.Result();
}

// --- Children

IChildControl* HeadlessContainer::FindChild(std::string_view name) const {
    // Searches every kind of child, timers and images included. Names must match exactly, and of
    // two equal names the child created first is found.
    for (IChildControl* child : order_) {
        if (child->Name() == name) return child;
    }
    return nullptr;
}

IChildWindow* HeadlessContainer::PointerOwner() const {
    if (captured_) return captured_;
    POINT cursor{};
    GetCursorPos(&cursor);
    return ChildFromHwnd(WindowFromPoint(cursor));
}

// Gives null for a window that is not one of the children, such as the form or the control's own
// window.
IChildWindow* HeadlessContainer::ChildFromHwnd(HWND window) const {
    HeadlessChildWindow* child = internals_->WindowFor(window);
    return child ? &child->Interface() : nullptr;
}

HWND HeadlessContainer::ParentHandle(IChildWindow* parent) const {
    return parent ? parent->Hwnd() : window_;
}

// Takes ownership of a child and returns a plain pointer to it. The type picks the list that owns
// it, at compile time, while order_ only refers to the child and keeps the order of creation
// across all kinds.
template <class T>
T* HeadlessContainer::Adopt(std::unique_ptr<T> child) {
    T* raw = child.get();
    order_.push_back(raw);
    if constexpr (std::is_base_of_v<HeadlessChildWindow, T>) {
        internals_->Windows.push_back(std::move(child));
    } else if constexpr (std::is_same_v<T, HeadlessTimer>) {
        internals_->Timers.push_back(std::move(child));
    } else {
        internals_->Images.push_back(std::move(child));
    }
    return raw;
}

// The container keeps ownership, so callers must not delete the result. Without a parent the box
// stands directly in the control's window.
IPictureBox* HeadlessContainer::CreatePictureBox(std::string_view name, IChildWindow* parent) {
    return Adopt(std::make_unique<HeadlessPictureBox>(*this, std::string(name), ParentHandle(parent)));
}

IFrame* HeadlessContainer::CreateFrame(std::string_view name, IChildWindow* parent) {
    return Adopt(std::make_unique<HeadlessFrame>(*this, std::string(name), ParentHandle(parent)));
}

ITextBox* HeadlessContainer::CreateTextBox(std::string_view name, IChildWindow* parent) {
    return Adopt(std::make_unique<HeadlessTextBox>(*this, std::string(name), ParentHandle(parent)));
}

IComboBox* HeadlessContainer::CreateComboBox(std::string_view name, IChildWindow* parent) {
    return Adopt(std::make_unique<HeadlessComboBox>(*this, std::string(name), ParentHandle(parent)));
}

IScrollBar* HeadlessContainer::CreateScrollBar(std::string_view name, bool vertical, IChildWindow* parent) {
    return Adopt(
        std::make_unique<HeadlessScrollBar>(*this, std::string(name), vertical, ParentHandle(parent)));
}

ITimer* HeadlessContainer::CreateTimer(std::string_view name) {
    return Adopt(std::make_unique<HeadlessTimer>(*this, internals_->Clock, std::string(name)));
}

// An image has no window, so there is nothing to attach to a parent, and a lookup by window handle
// does not find it.
IImage* HeadlessContainer::CreateImage(std::string_view name, IChildWindow* /*parent*/) {
    return Adopt(std::make_unique<StoredImage>(std::string(name)));
}

} // namespace tabrix
