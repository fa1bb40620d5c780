// What every child window of the Qt host shares (the table's window mirrored onto a widget, the
// widget's events read as the platform's), and the picture box, the frame, the scroll bars and
// the timer.
#include "hosts/qt/qt_children.h"

#include "hosts/qt/foreign_windows.h"
#include "hosts/qt/qt_input.h"
#include "hosts/qt/tabrix_widget.h"
#include "platform/container/paint_helpers.h"
#include "tabrix/automation/error.h"
#include "tabrix/platform/gdi.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace tabrix::qt {

// Reads a child widget's events as the platform's and hands them to its window.
class ChildEventFilter final : public QObject {
public:
    explicit ChildEventFilter(QtChildWindow& window) : window_(window) {}

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            // The control and the shared models decide what keys do, never the widget.
            if (event->type() != QEvent::ShortcutOverride)
                window_.owner_.RouteKey(static_cast<QKeyEvent&>(*event), event->type() == QEvent::KeyPress);
            event->accept();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return window_.PointerEvent(*target, static_cast<QMouseEvent&>(*event));
        case QEvent::FocusIn:
            window_.WidgetFocused();
            return false;
        case QEvent::Wheel: {
            const int notches = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
            return window_.Wheel(notches);
        }
        default:
            return false;
        }
    }

private:
    QtChildWindow& window_;
};

QtChildWindow::QtChildWindow(TabrixWidget& owner, IChildWindow& self, HWND parent, const char* className,
                             const std::string& name)
    : owner_(owner), self_(self),
      hwnd_(CreateWindowExA(0, className, name.c_str(), WS_CHILD, 0, 0, 0, 0, parent)) {
    SetWindowListener(hwnd_, this);
}

QtChildWindow::~QtChildWindow() {
    SetWindowListener(hwnd_, nullptr);
    DestroyWindow(hwnd_);
    if (widget_) widget_->removeEventFilter(filter_.get());
    delete widget_.data();
}

void QtChildWindow::Adopt(QWidget* widget) {
    widget_ = widget;
    widget->setObjectName(QString::fromStdString(Interface().Name()));
    filter_ = std::make_unique<ChildEventFilter>(*this);
    widget->installEventFilter(filter_.get());
    SyncGeometry();
}

IControlNotifications* QtChildWindow::Control() const {
    return owner_.Control();
}

void QtChildWindow::SyncGeometry() {
    if (widget_) MirrorWindow(hwnd_, *widget_);
}

void QtChildWindow::UserKeyDown(short keyCode, short shift) {
    owner_.Deliver([&](IControlNotifications& c) { c.ChildKeyDown(Interface(), keyCode, shift); });
    if (keyCode != 0) OwnKeyDown(keyCode, shift);
}

void QtChildWindow::UserKeyPress(short keyAscii) {
    owner_.Deliver([&](IControlNotifications& c) { c.ChildKeyPress(Interface(), keyAscii); });
    if (keyAscii != 0) OwnKeyPress(keyAscii);
}

void QtChildWindow::UserKeyUp(short keyCode, short shift) {
    owner_.Deliver([&](IControlNotifications& c) { c.ChildKeyUp(Interface(), keyCode, shift); });
}

bool QtChildWindow::PointerEvent(QObject& target, QMouseEvent& event) {
    if (!widget_) return false;
    // The event may be the combo's edit field's: positions are the window's.
    auto* source = qobject_cast<QWidget*>(&target);
    const QPointF local = source && source != widget_
                              ? QPointF(source->mapTo(widget_, event.position().toPoint()))
                              : event.position();
    owner_.MoveCursorTo(widget_->mapTo(&owner_, local.toPoint()));
    if (HandlesPointer()) {
        // The widget handles the event first; then what it did to the caret is read back.
        target.event(&event);
        AfterPointer();
    }
    if (!NotifiesPointer() || !widget_) return true;
    float x = static_cast<float>(local.x());
    float y = static_cast<float>(local.y());
    if (Interface().Kind() == ChildKind::PictureBox &&
        static_cast<IPictureBox&>(Interface()).PointerScale() == ScaleMode::Twips) {
        x *= static_cast<float>(owner_.TwipsPerPixelX());
        y *= static_cast<float>(owner_.TwipsPerPixelY());
    }
    const short shift = ShiftBits(event.modifiers());
    IChildWindow& self = Interface();
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const short button = ButtonBits(event.button());
        owner_.Deliver([&](IControlNotifications& c) { c.ChildMouseDown(self, button, shift, x, y); });
        break;
    }
    case QEvent::MouseMove: {
        const short buttons = ButtonBits(event.buttons());
        owner_.Deliver([&](IControlNotifications& c) { c.ChildMouseMove(self, buttons, shift, x, y); });
        break;
    }
    default: {
        const short button = ButtonBits(event.button());
        owner_.Deliver([&](IControlNotifications& c) { c.ChildMouseUp(self, button, shift, x, y); });
        if (widget_ && widget_->rect().contains(local.toPoint()))
            owner_.Deliver([&](IControlNotifications& c) { c.ChildClick(self); });
        break;
    }
    }
    return true;
}

void QtChildWindow::WidgetFocused() {
    // The user focused the widget (a click into an editor): the table follows.
    if (GetFocus() != hwnd_) ::tabrix::SetFocus(hwnd_);
}

void QtChildWindow::OnSetFocus(HWND /*window*/, HWND /*previous*/) {
    owner_.FocusChanged();
    if (GetFocus() != hwnd_) return; // moved on by the container meanwhile
    if (widget_ && !widget_->hasFocus()) widget_->setFocus(Qt::OtherFocusReason);
    owner_.Deliver([&](IControlNotifications& c) { c.ChildGotFocus(Interface()); });
}

void QtChildWindow::OnKillFocus(HWND /*window*/, HWND /*next*/) {
    owner_.FocusChanged();
}

void QtChildWindow::OnSize(HWND /*window*/, int /*width*/, int /*height*/) {
    SyncGeometry();
}

void QtChildWindow::OnShow(HWND /*window*/, bool /*visible*/) {
    SyncGeometry();
}

// --- Picture box and frame

void ImageWidget::paintEvent(QPaintEvent* /*event*/) {
    const BitmapPixels pixels = GetBitmapPixels(source_());
    if (!pixels.pixels) return;
    QPainter painter(this);
    const QImage image(reinterpret_cast<const uchar*>(pixels.pixels), pixels.width, pixels.height,
                       static_cast<qsizetype>(pixels.stride * 4), QImage::Format_RGB32);
    painter.drawImage(0, 0, image);
}

QtPictureBox::~QtPictureBox() = default;

QtPictureBox::QtPictureBox(TabrixWidget& owner, const std::string& name, HWND parent, QWidget* parentWidget)
    : HostedWindow(owner, ChildKind::PictureBox, name, parent, "PictureBox") {
    auto* widget = new ImageWidget(parentWidget, [this] { return image_.Dc(); });
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    widget->setMouseTracking(true);
    // The focus comes to a picture box from the control, never from a click.
    widget->setFocusPolicy(Qt::NoFocus);
    Adopt(widget);
}

void QtPictureBox::OnSize(HWND window, int width, int height) {
    image_.Resize(width, height, backColor_);
    UpdateCursor();
    QtChildWindow::OnSize(window, width, height);
}

void QtPictureBox::Cls() {
    image_.Clear(Width(), Height(), backColor_, picture_.Get());
    if (widget_) widget_->update();
}

void QtPictureBox::Refresh() {
    if (widget_) widget_->update();
}

void QtPictureBox::SetBackColor(OLE_COLOR color) {
    backColor_ = color;
    Cls();
}

void QtPictureBox::SetPicture(IPicture* picture) {
    picture_ = ComPtr<IPicture>(picture);
    Cls();
}

void QtPictureBox::SetMousePointer(int pointer) {
    mousePointer_ = pointer;
    UpdateCursor();
}

void QtPictureBox::SetMouseIcon(IPicture* icon) {
    mouseIcon_ = ComPtr<IPicture>(icon);
    UpdateCursor();
}

void QtPictureBox::UpdateCursor() {
    // Without an icon the custom pointer's look follows the bar's shape: a wide bar is dragged
    // up and down.
    if (widget_) widget_->setCursor(cursors_.For(mousePointer_, mouseIcon_.Get(), Width() > Height()));
}

QtFrame::~QtFrame() = default;

QtFrame::QtFrame(TabrixWidget& owner, const std::string& name, HWND parent, QWidget* parentWidget)
    : HostedWindow(owner, ChildKind::Frame, name, parent, "Frame") {
    auto* widget = new QWidget(parentWidget);
    widget->setAutoFillBackground(true);
    widget->setFocusPolicy(Qt::NoFocus);
    Adopt(widget);
    SetBackColor(backColor_);
}

void QtFrame::SetBackColor(OLE_COLOR color) {
    backColor_ = color;
    if (!widget_) return;
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    widget_->setPalette(palette);
}

// --- Scroll bars

namespace {
inline constexpr int BarThickness = 17;
}

QtScrollBar::~QtScrollBar() = default;

QtScrollBar::QtScrollBar(TabrixWidget& owner, const std::string& name, bool vertical, HWND parent,
                         QWidget* parentWidget)
    : ModelScrollBar(owner, vertical ? ChildKind::VScrollBar : ChildKind::HScrollBar, name, parent,
                     "ScrollBar") {
    bar_ = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, parentWidget);
    bar_->setFocusPolicy(Qt::NoFocus);
    Adopt(bar_);
    SetWindowPos(hwnd_, 0, 0, 0, vertical ? BarThickness : 0, vertical ? 0 : BarThickness,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowModel();
    QObject::connect(bar_, &QAbstractSlider::actionTriggered, bar_, [this](int action) { Action(action); });
    QObject::connect(bar_, &QAbstractSlider::sliderReleased, bar_, [this] {
        // Dropping the thumb ends the drag with a change, even where it started.
        owner_.Deliver([this](IControlNotifications& c) { c.ScrollChange(*this); });
        ShowModel();
    });
}

void QtScrollBar::Changed(bool valueMoved) {
    ShowModel();
    if (valueMoved) owner_.Deliver([this](IControlNotifications& c) { c.ScrollChange(*this); });
}

void QtScrollBar::ShowModel() {
    if (!bar_) return;
    // A bar whose Min exceeds its Max counts downwards: Qt's range runs the other way and the
    // bar is drawn inverted, so that Min stays at the top or left end.
    const bool inverted = model_.Min() > model_.Max();
    const QSignalBlocker blocker(bar_);
    // Each setter repaints the bar, some even when nothing changes: only what differs is set.
    if (bar_->invertedAppearance() != inverted) bar_->setInvertedAppearance(inverted);
    const int low = std::min(model_.Min(), model_.Max());
    const int high = std::max(model_.Min(), model_.Max());
    if (bar_->minimum() != low || bar_->maximum() != high) bar_->setRange(low, high);
    if (bar_->singleStep() != model_.SmallChange()) bar_->setSingleStep(model_.SmallChange());
    if (bar_->pageStep() != model_.LargeChange()) bar_->setPageStep(model_.LargeChange());
    if (bar_->value() != model_.Value()) bar_->setValue(model_.Value());
    if (bar_->sliderPosition() != model_.Value()) bar_->setSliderPosition(model_.Value());
}

void QtScrollBar::Action(int action) {
    // Qt's add actions move towards its maximum, which is Max unless the bar counts downwards.
    const int towardsMax = model_.Min() > model_.Max() ? -1 : +1;
    bool changed = false;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        changed = model_.Line(towardsMax);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        changed = model_.Line(-towardsMax);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        changed = model_.Page(towardsMax);
        break;
    case QAbstractSlider::SliderPageStepSub:
        changed = model_.Page(-towardsMax);
        break;
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum:
    case QAbstractSlider::SliderMove:
        model_.MoveTo(bar_->sliderPosition());
        // The value follows the thumb; the change comes when it is dropped.
        if (action == QAbstractSlider::SliderMove && bar_->isSliderDown()) {
            bar_->setSliderPosition(model_.Value());
            owner_.Deliver([this](IControlNotifications& c) { c.ScrollThumbMove(*this); });
            return;
        }
        changed = true;
        break;
    default:
        break;
    }
    // Qt applies what the model decided, not its own step.
    bar_->setSliderPosition(model_.Value());
    if (changed) owner_.Deliver([this](IControlNotifications& c) { c.ScrollChange(*this); });
}

bool QtScrollBar::Wheel(int notches) {
    const int direction = notches > 0 ? -1 : +1;
    for (int n = 0; n < std::abs(notches); ++n) {
        bool moved = false;
        for (int line = 0; line < 3; ++line)
            moved = model_.Line(direction) || moved;
        Changed(moved);
    }
    return true;
}

// --- Timer

QtTimer::QtTimer(TabrixWidget& owner, const std::string& name) : owner_(owner), name_(name) {
    QObject::connect(&timer_, &QTimer::timeout, &timer_,
                     [this] { owner_.Deliver([this](IControlNotifications& c) { c.TimerTick(*this); }); });
}

void QtTimer::SetInterval(std::int32_t milliseconds) {
    if (milliseconds < 0 || milliseconds > 65535) Raise(Err::InvalidPropertyValue);
    interval_ = milliseconds;
    Restart();
}

void QtTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Restart();
}

void QtTimer::Restart() {
    // Setting either property starts the count anew.
    timer_.stop();
    if (enabled_ && interval_ > 0) timer_.start(interval_);
}

} // namespace tabrix::qt
