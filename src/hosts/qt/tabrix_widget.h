// TabrixWidget: the grid in a Qt window. It loads the control library through its component
// entry points, creates one control with its class factory and is the control's container: the
// control's window (a window of the runtime's table, which the control sees), its back-buffer
// shown with one drawImage per paint, the child controls as Qt widgets, the pointer and keys as
// the platform reports them, timers on Qt's event loop and modal dialogs as QDialogs.
//
// Everything runs on the GUI thread.
#pragma once

#include "hosts/qt/foreign_windows.h"
#include "hosts/qt/qt_input.h"
#include "platform/container/client_size.h"
#include "platform/container/persistent_image.h"
#include "tabrix/automation/connection_point.h"
#include "tabrix/automation/dispatch.h"
#include "tabrix/platform/container.h"
#include "tabrix/platform/window.h"
#include "type_library.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tabrix::qt {

class QtChildWindow;
class QtTimer;

class TabrixWidget final : public QWidget, public IContainer {
public:
    // libtabrix.so as tc::ControlLibrary::DefaultPath finds it unless a path is given. Raises
    // std::runtime_error when the library cannot be loaded or the control cannot be created and hosted. The
    // control is initialised anew and shown at the widget's size.
    explicit TabrixWidget(QWidget* parent = nullptr, const std::string& libraryPath = {});
    ~TabrixWidget() override;

    // The control, late-bound.
    IDispatch& Object() const { return *object_.Get(); }
    const tc::TypeLibrary& Types() const;
    // By name, as a script would: Put("Rows", {Variant(5)}) or Put("Text", {row, col, value}).
    // Raises AutomationError with the control's error.
    Variant Get(std::string_view name, std::vector<Variant> args = {}) const;
    void Put(std::string_view name, std::vector<Variant> args) const;
    Variant Call(std::string_view name, std::vector<Variant> args = {}) const;

    // Connects an event sink to the control's connection point, as any host of the component
    // does; false when the control refuses it. Undone when the control goes.
    bool ConnectSink(IDispatch* sink);
    // Handlers see each event in order and may write through its by-reference arguments.
    using EventHandler = std::function<void(DISPID, std::span<const Variant>)>;
    void AddEventHandler(EventHandler handler);
    // "CellClick(2, 1)", by-reference arguments as they stand.
    std::string DescribeEvent(DISPID id, std::span<const Variant> args) const;

    // Property stores as JSON documents; raise AutomationError as the store and the control do.
    void SaveProperties(const std::string& path);
    void LoadProperties(const std::string& path);

    // What a host or a test observes.
    IChildControl* FindChild(std::string_view name) const;
    QWidget* ChildWidget(std::string_view name) const;
    QtChildWindow* WindowFor(HWND window) const;
    // The widget of one of this host's child windows (null when it has none); nothing for a
    // window this host did not create.
    std::optional<QWidget*> OwnWidget(HWND window) const;
    int PaintCount() const { return paints_; }
    int RefreshCount() const { return refreshes_; }
    // The control's notifications; null before creation and after Terminate.
    IControlNotifications* Control() const { return control_; }
    // Runs a notification of the control with the window table mirrored onto the widgets after
    // it. An automation error it raises is written to the standard error.
    void Deliver(const std::function<void(IControlNotifications&)>& notification);
    // Places, shows and stacks every child widget as the table has its window.
    void SyncWindows();
    // The focus moved in the table; tells the control when it left the control and its children.
    void FocusChanged();
    // A key event of this widget or a child's goes, phase by phase, to the window that holds the
    // table's focus at that moment: key-down, then a key-press per character, or key-up.
    void RouteKey(QKeyEvent& event, bool pressed);
    // The screen cursor of the table follows the pointer: a point of this widget.
    void MoveCursorTo(QPoint widgetPoint);

    // --- IContainer.
    HWND Hwnd() const override { return window_; }
    int ScaleWidth() const override { return ClientWidth(window_); }
    int ScaleHeight() const override { return ClientHeight(window_); }
    HDC hDC() const override { return backBuffer_.Dc(); }
    void Refresh() override;
    void Cls() override;
    OLE_COLOR BackColor() const override { return backColor_; }
    void SetBackColor(OLE_COLOR color) override { backColor_ = color; }
    int MousePointer() const override { return mousePointer_; }
    void SetMousePointer(int pointer) override;
    ComPtr<IPicture> MouseIcon() const override { return mouseIcon_; }
    void SetMouseIcon(IPicture* icon) override;
    double TwipsPerPixelX() const override { return 15; }
    double TwipsPerPixelY() const override { return 15; }
    double HimetricToPixelsX(double himetric) const override { return himetric * 96.0 / 2540.0; }
    double HimetricToPixelsY(double himetric) const override { return himetric * 96.0 / 2540.0; }
    ComPtr<IFont> AmbientFont() const override;
    void SetFocus() override;
    void PropertyChanged(std::string_view name) override;
    void RaiseEvent(DISPID dispid, std::span<const Variant> args) override;
    ModalResult ShowModal(const ModalDialog& dialog) override;
    IPictureBox* CreatePictureBox(std::string_view name, IChildWindow* parent) override;
    IFrame* CreateFrame(std::string_view name, IChildWindow* parent) override;
    ITextBox* CreateTextBox(std::string_view name, IChildWindow* parent) override;
    IComboBox* CreateComboBox(std::string_view name, IChildWindow* parent) override;
    IScrollBar* CreateScrollBar(std::string_view name, bool vertical, IChildWindow* parent) override;
    ITimer* CreateTimer(std::string_view name) override;
    IImage* CreateImage(std::string_view name, IChildWindow* parent) override;

    // Called with each modal dialog of the control as it opens, before it waits for the user: a
    // host that runs without one (a test, a script) can close it there.
    void SetDialogHook(std::function<void(QDialog&)> hook) { dialogHook_ = std::move(hook); }
    // Property names the control reported changed since the last call.
    std::vector<std::string> TakeNotified() { return std::exchange(notified_, {}); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPixmap PicturePixmap(IPicture* picture) const;
    struct WindowListeners;
    template <class T>
    T* Adopt(std::unique_ptr<T> child);
    HWND ParentHandle(IChildWindow* parent) const;
    QWidget* ParentWidget(IChildWindow* parent) const;
    int FrameWidth() const;
    QPointF ClientPoint(QPointF widgetPoint) const;
    void LandFocus();
    void PointerArrives(QMouseEvent& event);
    void ResizeBackBuffer(int width, int height);
    void Shutdown();
    DISPID IdOf(std::string_view name) const;

    std::unique_ptr<WindowListeners> listeners_;
    HWND form_ = 0;   // the top-level window around the control's: where the pointer rests outside
    HWND window_ = 0; // the control's window
    PersistentImage backBuffer_;
    OLE_COLOR backColor_ = 0x80000010; // button shadow, the surface's initial colour
    int mousePointer_ = MousePointerDefault;
    ComPtr<IPicture> mouseIcon_;
    CursorCache cursors_;
    bool focusInside_ = false;      // the table's focus is on the control's window or a child
    bool afterDoubleClick_ = false; // the release that ends a double click is no click
    QPointF lastMove_{-1, -1};      // where the control last heard the pointer move
    int wheelRemainder_ = 0;        // eighths of a degree short of a notch
    int paints_ = 0;
    int refreshes_ = 0;
    std::uint64_t syncedGeneration_ = ~std::uint64_t{0}; // the window table as last mirrored
    bool started_ = false;
    QPointer<QDialog> dialog_; // the modal dialog showing, if any
    std::function<void(QDialog&)> dialogHook_;
    bool closePending_ = false;          // a close waits for the dialog to return
    QMetaObject::Connection focusWatch_; // Qt's focus leaving this widget
    std::vector<std::string> notified_;
    std::vector<EventHandler> handlers_;
    ComPtr<IDispatch> object_;
    ComPtr<IContainedControl> contained_;
    ComPtr<IConnectionPoint> point_; // where ConnectSink advised
    std::vector<DWORD> cookies_;
    IControlNotifications* control_ = nullptr;
    std::vector<std::unique_ptr<QtChildWindow>> windows_; // in creation order
    std::vector<std::unique_ptr<QtTimer>> timers_;
    std::vector<std::unique_ptr<IImage>> images_;
    std::vector<IChildControl*> order_;
    std::map<HWND, std::vector<HWND>> stacking_; // z-order last applied to each parent's widgets
    // A host's own windows in the control's tree; declared last, so its widgets go first.
    ForeignWindows foreign_{[this](HWND window) { return OwnWidget(window); }};
};

} // namespace tabrix::qt
