// TabrixWidget: creation through the entry points, the surface, life, pointer and keys, focus,
// events, dialogs and the property stores. The child controls are in qt_children.cpp and
// qt_editors.cpp.
#include "hosts/qt/tabrix_widget.h"

#include "control_host.h"
#include "hosts/qt/qt_children.h"
#include "hosts/qt/qt_input.h"
#include "platform/container/paint_helpers.h"
#include "platform/container/stored_image.h"
#include "tabrix/automation/error.h"
#include "tabrix/automation/font.h"
#include "tabrix/platform/gdi.h"
#include "tabrix/platform/headless_container.h"
#include "tabrix/platform/json_property_store.h"
#include "tabrix/tabrix_interface.h"
#include "value_format.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace tabrix::qt {

namespace {

// The ambient font's size, in points: the platform's default dialog font.
constexpr double AmbientFontPoints = 8.25;

// The control's window stands this far inside the form's, so that the table's cursor can rest
// outside the control when the pointer leaves the widget.
inline constexpr int FormMargin = 10;

// One library per path for the process: the controls' code stays loaded while any lives.
const tc::ControlLibrary& LibraryAt(const std::string& path) {
    static std::map<std::string, std::unique_ptr<tc::ControlLibrary>> loaded;
    auto& slot = loaded[path];
    if (!slot) slot = std::make_unique<tc::ControlLibrary>(path);
    return *slot;
}

} // namespace

// The control's window and the form: focus and the back-buffer following the client size.
struct TabrixWidget::WindowListeners {
    struct ControlWindow final : WindowListener {
        TabrixWidget* Owner = nullptr;
        void OnSetFocus(HWND /*window*/, HWND /*previous*/) override {
            Owner->FocusChanged();
            // The control's window passes the focus on to its focus holder.
            if (GetFocus() == Owner->window_) Owner->LandFocus();
        }
        void OnKillFocus(HWND /*window*/, HWND /*next*/) override { Owner->FocusChanged(); }
        void OnSize(HWND /*window*/, int width, int height) override {
            Owner->ResizeBackBuffer(width, height);
        }
    };
    struct FormWindow final : WindowListener {
        TabrixWidget* Owner = nullptr;
        void OnSetFocus(HWND /*window*/, HWND /*previous*/) override { Owner->FocusChanged(); }
    };
    ControlWindow Control;
    FormWindow Form;
    const tc::ControlLibrary* Library = nullptr;
};

TabrixWidget::TabrixWidget(QWidget* parent, const std::string& libraryPath)
    : QWidget(parent), listeners_(std::make_unique<WindowListeners>()) {
    const tc::ControlLibrary& library =
        LibraryAt(libraryPath.empty() ? tc::ControlLibrary::DefaultPath() : libraryPath);
    listeners_->Library = &library;
    listeners_->Control.Owner = this;
    listeners_->Form.Owner = this;
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(400, 300);
    form_ = CreateWindowExA(0, "Form", "form", WS_VISIBLE, 0, 0, width() + 2 * FormMargin,
                            height() + 2 * FormMargin, 0);
    window_ = CreateWindowExA(0, "Tabrix", "control", WS_CHILD | WS_VISIBLE, FormMargin, FormMargin, width(),
                              height(), form_);
    backBuffer_.Resize(width(), height(), backColor_);
    SetWindowListener(form_, &listeners_->Form);
    SetWindowListener(window_, &listeners_->Control);

    try {
        object_ = library.Create();
        contained_ = object_.As<IContainedControl>(IID_IContainedControl);
        if (!contained_ || Failed(contained_->SetContainer(this)))
            throw std::runtime_error("the control cannot be hosted");
    } catch (...) {
        // No destructor runs for a widget whose construction failed.
        Shutdown();
        throw;
    }
    control_ = contained_->Notifications();
    // The focus leaving this widget for another of the application leaves the control.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
        if (form_ && focusInside_ && (!now || !isAncestorOf(now))) ::tabrix::SetFocus(form_);
    });
    // Calls that reach the control by automation move windows with no notification of this
    // host after them: whatever moved is mirrored before the event loop waits.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { SyncWindows(); });
    Deliver([](IControlNotifications& c) { c.Initialize(); });
    Deliver([](IControlNotifications& c) { c.InitProperties(); });
    started_ = true;
    Deliver([](IControlNotifications& c) { c.Resize(); });
    Deliver([](IControlNotifications& c) { c.Show(); });
}

TabrixWidget::~TabrixWidget() {
    Shutdown();
}

void TabrixWidget::Shutdown() {
    // The widgets going away move Qt's focus; the table hears nothing of it any more.
    disconnect(focusWatch_);
    if (control_) {
        Deliver([](IControlNotifications& c) { c.Terminate(); });
        control_ = nullptr;
    }
    if (point_) {
        for (DWORD cookie : cookies_)
            point_->Unadvise(cookie);
    }
    cookies_.clear();
    point_ = nullptr;
    if (contained_) contained_->SetContainer(nullptr);
    contained_ = nullptr;
    object_ = nullptr;
    // Tearing the windows down moves the focus; nobody hears of it any more.
    SetWindowListener(window_, nullptr);
    SetWindowListener(form_, nullptr);
    timers_.clear();
    // Editors inside the frame go before the frame.
    while (!windows_.empty())
        windows_.pop_back();
    images_.clear();
    order_.clear();
    if (form_) DestroyWindow(form_);
    form_ = window_ = 0;
}

const tc::TypeLibrary& TabrixWidget::Types() const {
    return listeners_->Library->Types();
}

// --- Late binding

DISPID TabrixWidget::IdOf(std::string_view name) const {
    const std::string names[1] = {std::string(name)};
    DISPID id = DISPID_UNKNOWN;
    if (Failed(object_->GetIDsOfNames(names, std::span<DISPID>(&id, 1)))) Raise(438); // no such member
    return id;
}

namespace {
Variant InvokeChecked(IDispatch& object, DISPID id, WORD flags, const std::vector<Variant>& args) {
    Variant result;
    EXCEPINFO error;
    const HRESULT hr = object.Invoke(id, flags, DISPPARAMS{args}, &result, &error);
    if (hr == DISP_E_EXCEPTION) throw AutomationError(error.Number, error.Description);
    if (Failed(hr)) Raise(5);
    return result;
}
} // namespace

Variant TabrixWidget::Get(std::string_view name, std::vector<Variant> args) const {
    // As a script reads a name: a property's value or a function's result.
    return InvokeChecked(*object_.Get(), IdOf(name), DISPATCH_METHOD | DISPATCH_PROPERTYGET, args);
}

void TabrixWidget::Put(std::string_view name, std::vector<Variant> args) const {
    InvokeChecked(*object_.Get(), IdOf(name), DISPATCH_PROPERTYPUT, args);
}

Variant TabrixWidget::Call(std::string_view name, std::vector<Variant> args) const {
    return Get(name, std::move(args));
}

// --- Events, notifications, dialogs, stores

bool TabrixWidget::ConnectSink(IDispatch* sink) {
    if (!object_ || !sink) return false;
    if (!point_) {
        auto points = object_.As<IConnectionPointContainer>(IID_IConnectionPointContainer);
        IConnectionPoint* point = nullptr;
        if (!points || Failed(points->FindConnectionPoint(DIID___Tabrix, &point)) || !point) return false;
        point_ = ComPtr<IConnectionPoint>::Adopt(point);
    }
    DWORD cookie = 0;
    if (Failed(point_->Advise(sink, &cookie))) return false;
    cookies_.push_back(cookie);
    return true;
}

void TabrixWidget::AddEventHandler(EventHandler handler) {
    handlers_.push_back(std::move(handler));
}

std::string TabrixWidget::DescribeEvent(DISPID id, std::span<const Variant> args) const {
    const tc::EventInfo* event = Types().EventById(id);
    return tc::EventText(event ? event->Name : "Event" + std::to_string(id), args);
}

void TabrixWidget::RaiseEvent(DISPID dispid, std::span<const Variant> args) {
    // Handlers may add handlers; index rather than iterate.
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        EventHandler handler = handlers_[i];
        handler(dispid, args);
    }
}

void TabrixWidget::PropertyChanged(std::string_view name) {
    notified_.emplace_back(name);
}

// The picture at its own size over the dialog's face.
QPixmap TabrixWidget::PicturePixmap(IPicture* picture) const {
    if (!picture) return {};
    OLE_XSIZE_HIMETRIC w = 0;
    OLE_YSIZE_HIMETRIC h = 0;
    picture->get_Width(&w);
    picture->get_Height(&h);
    const int pw = static_cast<int>(std::lround(HimetricToPixelsX(w)));
    const int ph = static_cast<int>(std::lround(HimetricToPixelsY(h)));
    paint::MemoryCanvas canvas(pw, ph);
    if (!canvas.Made() || pw <= 0 || ph <= 0) return {};
    paint::FillSolid(canvas.Dc(), {0, 0, pw, ph}, paint::ToColorRef(0x8000000F));
    paint::DrawPicture(canvas.Dc(), picture, 0, 0);
    const BitmapPixels pixels = GetBitmapPixels(canvas.Dc());
    const QImage image(reinterpret_cast<const uchar*>(pixels.pixels), pixels.width, pixels.height,
                       static_cast<qsizetype>(pixels.stride * 4), QImage::Format_RGB32);
    return QPixmap::fromImage(image); // copies before the canvas goes
}

ModalResult TabrixWidget::ShowModal(const ModalDialog& dialog) {
    // A fixed dialog with each part where the control placed it.
    QDialog box(this, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    box.setWindowTitle(QString::fromStdString(dialog.Caption));
    box.setFixedSize(dialog.Width, dialog.Height);
    // The control laid the dialog out for the ambient font at its 96 dots per inch: the texts
    // must not come out larger than the places it gave them.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(std::lround(AmbientFontPoints * 96.0 / 72.0)));
    box.setFont(font);
    const auto place = [](QWidget* widget, const DialogPart& part) {
        widget->setObjectName(QString::fromStdString(part.Name));
        widget->setGeometry(part.Bounds.left, part.Bounds.top, part.Bounds.right - part.Bounds.left,
                            part.Bounds.bottom - part.Bounds.top);
    };
    const auto text = [](const std::string& lines) {
        return QString::fromStdString(lines).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    for (const DialogPart& part : dialog.Parts) {
        switch (part.Kind) {
        case DialogPartKind::Picture: {
            auto* logo = new QLabel(&box);
            place(logo, part);
            logo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            logo->setPixmap(PicturePixmap(part.Picture.Get()));
            break;
        }
        case DialogPartKind::Label: {
            auto* label = new QLabel(text(part.Text), &box);
            place(label, part);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(part.WordWrap);
            if (part.Border) {
                label->setFrameStyle(QFrame::Box | QFrame::Plain);
                label->setMargin(2);
            }
            break;
        }
        case DialogPartKind::Rule: {
            auto* rule = new QFrame(&box);
            place(rule, part);
            rule->setFrameStyle(QFrame::HLine | QFrame::Sunken); // the etched look: dark over light
            break;
        }
        case DialogPartKind::Button: {
            auto* button = new QPushButton(text(part.Text), &box);
            place(button, part);
            button->setDefault(part.Default);
            button->setAutoDefault(part.Default);
            // Escape rejects a dialog of its own; a button that is not a cancel one must not.
            const bool cancelOnly = part.Cancel && !part.Default;
            connect(button, &QPushButton::clicked, &box, cancelOnly ? &QDialog::reject : &QDialog::accept);
            break;
        }
        }
    }
    dialog_ = &box;
    if (dialogHook_) dialogHook_(box);
    const int answer = box.exec();
    dialog_ = nullptr;
    SyncWindows();
    // The control is inside this call: the window it lives in closes once the call returned.
    if (std::exchange(closePending_, false)) QTimer::singleShot(0, this, [this] { close(); });
    return answer == QDialog::Accepted ? ModalResult::Ok : ModalResult::Cancel;
}

void TabrixWidget::SaveProperties(const std::string& path) {
    JsonPropertyStore store;
    if (control_) control_->WriteProperties(store);
    store.SaveFile(path);
}

void TabrixWidget::LoadProperties(const std::string& path) {
    JsonPropertyStore store = JsonPropertyStore::FromFile(path);
    if (!control_) return;
    // A load that fails leaves a new control, which is laid out and shown like a loaded one.
    std::exception_ptr loadError;
    try {
        control_->ReadProperties(store);
    } catch (...) {
        loadError = std::current_exception();
    }
    control_->Resize();
    SyncWindows();
    update();
    if (loadError) std::rethrow_exception(loadError);
}

void TabrixWidget::Deliver(const std::function<void(IControlNotifications&)>& notification) {
    if (!control_) return;
    try {
        notification(*control_);
    } catch (const AutomationError& e) {
        std::fprintf(stderr, "tabrix: Error %d: %s\n", e.Number(), e.Description().c_str());
    }
    SyncWindows();
}

// --- Surface

int TabrixWidget::FrameWidth() const {
    RECT window{};
    GetWindowRect(window_, &window);
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    return origin.x - window.left;
}

void TabrixWidget::ResizeBackBuffer(int width, int height) {
    // Drawing clipped to the old buffer shows more of the control than no buffer would.
    backBuffer_.Resize(width, height, backColor_);
}

void TabrixWidget::Refresh() {
    ++refreshes_;
    SyncWindows();
    // Only what the control drew since the last refresh: a key that moves the current cell
    // redraws two cells, and copying the whole view for them would cost a hundred times more.
    const RECT changed = TakeBitmapChanges(backBuffer_.Dc());
    if (changed.right <= changed.left || changed.bottom <= changed.top) return;
    const int frame = FrameWidth();
    update(QRect(changed.left + frame, changed.top + frame, changed.right - changed.left,
                 changed.bottom - changed.top));
}

void TabrixWidget::Cls() {
    paint::FillSolid(backBuffer_.Dc(), {0, 0, ScaleWidth(), ScaleHeight()}, paint::ToColorRef(backColor_));
}

void TabrixWidget::SetMousePointer(int pointer) {
    mousePointer_ = pointer;
    setCursor(cursors_.For(mousePointer_, mouseIcon_.Get(), false));
}

void TabrixWidget::SetMouseIcon(IPicture* icon) {
    mouseIcon_ = ComPtr<IPicture>(icon);
    setCursor(cursors_.For(mousePointer_, mouseIcon_.Get(), false));
}

ComPtr<IFont> TabrixWidget::AmbientFont() const {
    // The platform's default dialog font, at the size the control's geometry was made for.
    FontDesc desc;
    desc.Name = "DejaVu Sans";
    desc.Size = CY{static_cast<std::int64_t>(AmbientFontPoints * 10000)};
    return CreateStdFont(desc);
}

void TabrixWidget::paintEvent(QPaintEvent* event) {
    ++paints_;
    QPainter painter(this);
    const int frame = FrameWidth();
    const QRect inner(frame, frame, width() - 2 * frame, height() - 2 * frame);
    if (frame > 0 && !inner.contains(event->rect())) {
        // The sunken edge of a bordered control.
        painter.fillRect(rect(), QColor(0xA0, 0xA0, 0xA0));
        painter.setPen(QColor(0xFF, 0xFF, 0xFF));
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
        painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
    const BitmapPixels pixels = GetBitmapPixels(backBuffer_.Dc());
    if (!pixels.pixels) return;
    // The back-buffer's own pixels: 0x00RRGGBB words, which Qt reads as opaque RGB32.
    const QImage image(reinterpret_cast<const uchar*>(pixels.pixels), pixels.width, pixels.height,
                       static_cast<qsizetype>(pixels.stride * 4), QImage::Format_RGB32);
    // The part asked for, straight from the back-buffer.
    const QRect area = event->rect().intersected(inner);
    if (!area.isEmpty()) painter.drawImage(area, image, area.translated(-frame, -frame));
}

void TabrixWidget::resizeEvent(QResizeEvent* /*event*/) {
    if (!window_ || !HeadlessContainer::SurfaceSizeAllowed(width(), height())) return;
    SetWindowPos(form_, 0, 0, 0, width() + 2 * FormMargin, height() + 2 * FormMargin,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(window_, 0, 0, 0, width(), height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (started_) Deliver([](IControlNotifications& c) { c.Resize(); });
}

void TabrixWidget::closeEvent(QCloseEvent* event) {
    if (dialog_) {
        // The control waits inside ShowModal: dismiss the dialog and close when it returned.
        closePending_ = true;
        dialog_->reject();
        event->ignore();
        return;
    }
    // A closing window ends what is open in it: the editors, the list and the timers' polls
    // go with the control.
    Shutdown();
    event->accept();
}

// --- Focus

void TabrixWidget::LandFocus() {
    for (const auto& child : windows_) {
        if (child->TakesFocus() && IsWindowVisible(child->Handle())) {
            ::tabrix::SetFocus(child->Handle());
            return;
        }
    }
    ::tabrix::SetFocus(window_);
    if (hasFocus() == false) QWidget::setFocus(Qt::OtherFocusReason);
}

void TabrixWidget::SetFocus() {
    LandFocus();
}

void TabrixWidget::FocusChanged() {
    const HWND focus = GetFocus();
    const bool inside = focus != 0 && (focus == window_ || IsChild(window_, focus));
    if (inside) {
        focusInside_ = true;
    } else if (focusInside_) {
        focusInside_ = false;
        Deliver([](IControlNotifications& c) { c.LostFocus(); });
    }
}

void TabrixWidget::focusInEvent(QFocusEvent* /*event*/) {
    const HWND focus = GetFocus();
    if (focus != window_ && !IsChild(window_, focus)) LandFocus();
}

// The control draws its own focus: Qt's default would repaint the whole widget at every change.
void TabrixWidget::focusOutEvent(QFocusEvent* /*event*/) {}

// --- Pointer and keys

QPointF TabrixWidget::ClientPoint(QPointF widgetPoint) const {
    const int frame = FrameWidth();
    return widgetPoint - QPointF(frame, frame);
}

void TabrixWidget::MoveCursorTo(QPoint widgetPoint) {
    RECT window{};
    GetWindowRect(window_, &window);
    SetCursorPos(window.left + widgetPoint.x(), window.top + widgetPoint.y());
}

void TabrixWidget::PointerArrives(QMouseEvent& event) {
    // The control learns where the pointer is from its moves; a press where no move was seen
    // (a window raised under a resting pointer, synthesised input) gets its move first, as the
    // platform moves the pointer there before it presses.
    if (lastMove_ == event.position()) return;
    const QPointF p = ClientPoint(event.position());
    const short buttons = ButtonBits(event.buttons() & ~event.button());
    const short shift = ShiftBits(event.modifiers());
    lastMove_ = event.position();
    Deliver([&](IControlNotifications& c) {
        c.MouseMove(buttons, shift, static_cast<float>(p.x()), static_cast<float>(p.y()));
    });
}

void TabrixWidget::mousePressEvent(QMouseEvent* event) {
    MoveCursorTo(event->position().toPoint());
    PointerArrives(*event);
    // A press gives the control the focus, as activating a control does.
    if (!focusInside_) LandFocus();
    const QPointF p = ClientPoint(event->position());
    const short button = ButtonBits(event->button());
    const short shift = ShiftBits(event->modifiers());
    afterDoubleClick_ = false;
    Deliver([&](IControlNotifications& c) {
        c.MouseDown(button, shift, static_cast<float>(p.x()), static_cast<float>(p.y()));
    });
}

void TabrixWidget::mouseMoveEvent(QMouseEvent* event) {
    MoveCursorTo(event->position().toPoint());
    lastMove_ = event->position();
    const QPointF p = ClientPoint(event->position());
    const short buttons = ButtonBits(event->buttons());
    const short shift = ShiftBits(event->modifiers());
    Deliver([&](IControlNotifications& c) {
        c.MouseMove(buttons, shift, static_cast<float>(p.x()), static_cast<float>(p.y()));
    });
}

void TabrixWidget::mouseReleaseEvent(QMouseEvent* event) {
    MoveCursorTo(event->position().toPoint());
    const QPointF p = ClientPoint(event->position());
    const short button = ButtonBits(event->button());
    const short shift = ShiftBits(event->modifiers());
    Deliver([&](IControlNotifications& c) {
        c.MouseUp(button, shift, static_cast<float>(p.x()), static_cast<float>(p.y()));
    });
    // The platform's order: down, up, click; the second press of a double click is the double
    // click itself, and its release no click.
    if (!std::exchange(afterDoubleClick_, false) && rect().contains(event->position().toPoint()))
        Deliver([](IControlNotifications& c) { c.Click(); });
}

void TabrixWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    MoveCursorTo(event->position().toPoint());
    PointerArrives(*event);
    afterDoubleClick_ = true;
    Deliver([](IControlNotifications& c) { c.DblClick(); });
}

void TabrixWidget::wheelEvent(QWheelEvent* event) {
    wheelRemainder_ += event->angleDelta().y();
    const int notches = wheelRemainder_ / 120;
    wheelRemainder_ -= notches * 120;
    event->accept();
    if (notches == 0) return;
    if (auto* bar = dynamic_cast<IScrollBar*>(FindChild("scrV")); bar && bar->Visible()) {
        if (QtChildWindow* window = WindowFor(bar->Hwnd())) window->Wheel(notches);
    }
}

void TabrixWidget::leaveEvent(QEvent* /*event*/) {
    lastMove_ = QPointF(-1, -1);
    // The pointer rests on the form beside the control.
    POINT p{FormMargin / 2, FormMargin / 2};
    ClientToScreen(form_, &p);
    SetCursorPos(p.x, p.y);
}

void TabrixWidget::RouteKey(QKeyEvent& event, bool pressed) {
    short keyCode = VirtualKey(event);
    short shift = ShiftBits(event.modifiers());
    if (!pressed) {
        if (event.isAutoRepeat() || keyCode == 0) return;
        if (QtChildWindow* child = WindowFor(GetFocus())) {
            child->UserKeyUp(keyCode, shift);
        } else if (GetFocus() == window_) {
            Deliver([&](IControlNotifications& c) { c.KeyUp(keyCode, shift); });
        }
        return;
    }
    if (keyCode != 0) {
        if (QtChildWindow* child = WindowFor(GetFocus())) {
            child->UserKeyDown(keyCode, shift);
        } else if (GetFocus() == window_) {
            Deliver([&](IControlNotifications& c) { c.KeyDown(keyCode, shift); });
        }
    }
    // The characters a key types, one key-press each; Qt gives Enter, Escape, Tab and
    // Backspace their control characters as the platform does.
    for (const QChar ch : event.text()) {
        if (ch.isSurrogate()) continue; // key-press codes stop below 65536
        short keyAscii = static_cast<short>(ch.unicode());
        if (QtChildWindow* child = WindowFor(GetFocus())) {
            child->UserKeyPress(keyAscii);
        } else if (GetFocus() == window_) {
            Deliver([&](IControlNotifications& c) { c.KeyPress(keyAscii); });
        }
    }
}

void TabrixWidget::keyPressEvent(QKeyEvent* event) {
    RouteKey(*event, true);
}

void TabrixWidget::keyReleaseEvent(QKeyEvent* event) {
    RouteKey(*event, false);
}

// --- Children

IChildControl* TabrixWidget::FindChild(std::string_view name) const {
    for (IChildControl* child : order_) {
        if (child->Name() == name) return child;
    }
    return nullptr;
}

QWidget* TabrixWidget::ChildWidget(std::string_view name) const {
    auto* child = dynamic_cast<IChildWindow*>(FindChild(name));
    QtChildWindow* window = child ? WindowFor(child->Hwnd()) : nullptr;
    return window ? window->Widget() : nullptr;
}

QtChildWindow* TabrixWidget::WindowFor(HWND window) const {
    for (const auto& child : windows_) {
        if (child->Handle() == window) return child.get();
    }
    return nullptr;
}

std::optional<QWidget*> TabrixWidget::OwnWidget(HWND window) const {
    if (QtChildWindow* child = WindowFor(window)) return child->Widget();
    return std::nullopt;
}

void TabrixWidget::SyncWindows() {
    // Every notification ends here, and most move no window.
    const std::uint64_t generation = WindowTableGeneration();
    if (generation == syncedGeneration_) return;
    syncedGeneration_ = generation;
    for (const auto& child : windows_)
        child->SyncGeometry();
    foreign_.Sync(window_, *this);
    // Stack each parent's widgets as the table orders its windows, only where that changed.
    std::vector<HWND> parents{window_};
    for (const auto& child : windows_) {
        if (child->Interface().Kind() == ChildKind::Frame) parents.push_back(child->Handle());
    }
    for (HWND parent : parents) {
        std::vector<HWND> order;
        for (HWND h = GetWindow(parent, GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT))
            order.push_back(h);
        std::vector<HWND>& applied = stacking_[parent];
        if (order == applied) continue;
        for (auto h = order.rbegin(); h != order.rend(); ++h) {
            QtChildWindow* child = WindowFor(*h);
            if (QWidget* widget = child ? child->Widget() : foreign_.WidgetFor(*h)) widget->raise();
        }
        applied = std::move(order);
    }
}

HWND TabrixWidget::ParentHandle(IChildWindow* parent) const {
    return parent && WindowFor(parent->Hwnd()) ? parent->Hwnd() : window_;
}

QWidget* TabrixWidget::ParentWidget(IChildWindow* parent) const {
    QtChildWindow* window = parent ? WindowFor(parent->Hwnd()) : nullptr;
    return window && window->Widget() ? window->Widget() : const_cast<TabrixWidget*>(this);
}

template <class T>
T* TabrixWidget::Adopt(std::unique_ptr<T> child) {
    T* raw = child.get();
    order_.push_back(raw);
    if constexpr (std::is_base_of_v<QtChildWindow, T>) {
        windows_.push_back(std::move(child));
    } else if constexpr (std::is_same_v<T, QtTimer>) {
        timers_.push_back(std::move(child));
    } else {
        images_.push_back(std::move(child));
    }
    return raw;
}

IPictureBox* TabrixWidget::CreatePictureBox(std::string_view name, IChildWindow* parent) {
    return Adopt(
        std::make_unique<QtPictureBox>(*this, std::string(name), ParentHandle(parent), ParentWidget(parent)));
}

IFrame* TabrixWidget::CreateFrame(std::string_view name, IChildWindow* parent) {
    return Adopt(
        std::make_unique<QtFrame>(*this, std::string(name), ParentHandle(parent), ParentWidget(parent)));
}

ITextBox* TabrixWidget::CreateTextBox(std::string_view name, IChildWindow* parent) {
    return Adopt(
        std::make_unique<QtTextBox>(*this, std::string(name), ParentHandle(parent), ParentWidget(parent)));
}

IComboBox* TabrixWidget::CreateComboBox(std::string_view name, IChildWindow* parent) {
    return Adopt(
        std::make_unique<QtComboBox>(*this, std::string(name), ParentHandle(parent), ParentWidget(parent)));
}

IScrollBar* TabrixWidget::CreateScrollBar(std::string_view name, bool vertical, IChildWindow* parent) {
    return Adopt(std::make_unique<QtScrollBar>(*this, std::string(name), vertical, ParentHandle(parent),
                                               ParentWidget(parent)));
}

ITimer* TabrixWidget::CreateTimer(std::string_view name) {
    return Adopt(std::make_unique<QtTimer>(*this, std::string(name)));
}

IImage* TabrixWidget::CreateImage(std::string_view name, IChildWindow* /*parent*/) {
    return Adopt(std::make_unique<StoredImage>(std::string(name)));
}

} // namespace tabrix::qt
