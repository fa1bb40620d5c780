// The child controls of the Qt host: each is a window of the runtime's table (what the control
// sees) shown by a Qt widget. The table's place, visibility and focus are mirrored onto the
// widget; focus the user gives a widget is mirrored back. Values, carets, list selections and
// ranges live in the shared models, and the widgets show them.
#pragma once

#include "hosts/qt/qt_input.h"
#include "platform/container/combo_list_model.h"
#include "platform/container/edit_field.h"
#include "platform/container/model_scroll_bar.h"
#include "platform/container/persistent_image.h"
#include "platform/container/scroll_bar_model.h"
#include "platform/container/table_window.h"
#include "platform/container/text_edit_model.h"
#include "tabrix/platform/container.h"
#include "tabrix/platform/window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class QEvent;
class QKeyEvent;
class QMouseEvent;

namespace tabrix::qt {

class TabrixWidget;

class QtChildWindow : protected WindowListener {
public:
    QtChildWindow(const QtChildWindow&) = delete;
    QtChildWindow& operator=(const QtChildWindow&) = delete;
    ~QtChildWindow() override;

    HWND Handle() const { return hwnd_; }
    QWidget* Widget() const { return widget_; }
    IChildWindow& Interface() const { return self_; }
    // Whether the window takes the keyboard focus when the control is given it.
    virtual bool TakesFocus() const { return false; }
    // Places and shows the widget as the table has the window.
    void SyncGeometry();

    // Keys the user sends while the window holds the focus. The notifications go to the control
    // first; what its handler leaves non-zero then gets the toolkit's own reaction.
    void UserKeyDown(short keyCode, short shift);
    void UserKeyPress(short keyAscii);
    void UserKeyUp(short keyCode, short shift);
    // The widget's events (its event filter calls these); true when Qt's own handling of the
    // event must not follow.
    bool PointerEvent(QObject& target, QMouseEvent& event);
    void WidgetFocused();
    virtual bool Wheel(int /*notches*/) { return false; }
    // Editors and scroll bars handle the pointer themselves first (caret, list, thumb).
    virtual bool HandlesPointer() const { return false; }
    // Whether the control hears of the pointer over the window; a scroll bar tells it of its
    // value instead.
    virtual bool NotifiesPointer() const { return true; }

protected:
    QtChildWindow(TabrixWidget& owner, IChildWindow& self, HWND parent, const char* className,
                  const std::string& name);
    friend class ChildEventFilter;
    // Takes the widget, filters its events and shows it as the table has the window.
    void Adopt(QWidget* widget);
    IControlNotifications* Control() const;

    // What the toolkit does with the keys the control left non-zero.
    virtual void OwnKeyDown(short /*keyCode*/, short /*shift*/) {}
    virtual void OwnKeyPress(short /*keyAscii*/) {}
    // After the user pressed or dragged in the widget (an edit field reads its caret back).
    virtual void AfterPointer() {}

    void OnSetFocus(HWND window, HWND previous) override;
    void OnKillFocus(HWND window, HWND next) override;
    void OnSize(HWND window, int width, int height) override;
    void OnShow(HWND window, bool visible) override;

    TabrixWidget& owner_;
    IChildWindow& self_; // the child interface the control holds
    HWND hwnd_ = 0;
    QPointer<QWidget> widget_;
    std::unique_ptr<QObject> filter_;
};

template <class I>
class HostedWindow : public TableWindow<I>, public QtChildWindow {
public:
    HWND Hwnd() const override { return hwnd_; }

protected:
    HostedWindow(TabrixWidget& owner, ChildKind kind, const std::string& name, HWND parent,
                 const char* className)
        : TableWindow<I>(kind, name), QtChildWindow(owner, *this, parent, className, name) {}
};

// Shows a device context's bitmap, wrapped without a copy.
class ImageWidget final : public QWidget {
public:
    ImageWidget(QWidget* parent, std::function<HDC()> source) : QWidget(parent), source_(std::move(source)) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<HDC()> source_;
};

class QtPictureBox final : public HostedWindow<IPictureBox> {
public:
    QtPictureBox(TabrixWidget& owner, const std::string& name, HWND parent, QWidget* parentWidget);
    // Out of line, as the constructors are: the window classes' tables are made in one file.
    ~QtPictureBox() override;

    HDC hDC() const override { return image_.Dc(); }
    void Cls() override;
    void Refresh() override;
    OLE_COLOR BackColor() const override { return backColor_; }
    void SetBackColor(OLE_COLOR color) override;
    ComPtr<IPicture> Picture() const override { return picture_; }
    void SetPicture(IPicture* picture) override;
    int MousePointer() const override { return mousePointer_; }
    void SetMousePointer(int pointer) override;
    ComPtr<IPicture> MouseIcon() const override { return mouseIcon_; }
    void SetMouseIcon(IPicture* icon) override;
    ScaleMode PointerScale() const override { return scale_; }
    void SetPointerScale(ScaleMode mode) override { scale_ = mode; }
    bool TakesFocus() const override { return true; }

private:
    void OnSize(HWND window, int width, int height) override;
    void UpdateCursor();

    PersistentImage image_;
    OLE_COLOR backColor_ = 0x8000000F;
    ComPtr<IPicture> picture_;
    int mousePointer_ = MousePointerDefault;
    ComPtr<IPicture> mouseIcon_;
    CursorCache cursors_;
    ScaleMode scale_ = ScaleMode::Twips;
};

class QtFrame final : public HostedWindow<IFrame> {
public:
    QtFrame(TabrixWidget& owner, const std::string& name, HWND parent, QWidget* parentWidget);
    ~QtFrame() override;
    OLE_COLOR BackColor() const override { return backColor_; }
    void SetBackColor(OLE_COLOR color) override;

private:
    OLE_COLOR backColor_ = 0x8000000F;
};

// Text, caret, font and colours of the text box and of the combo box's edit field. The model
// holds them; the line edit shows them.
template <class I>
class QtEditField : public EditField<HostedWindow<I>> {
public:
    bool HandlesPointer() const override { return true; }
    // The wheel never changes an editor's text or item.
    bool Wheel(int /*notches*/) override { return true; }

protected:
    using EditField<HostedWindow<I>>::EditField;
    using EditField<HostedWindow<I>>::edit_;
    using EditField<HostedWindow<I>>::font_;
    using EditField<HostedWindow<I>>::foreColor_;
    using EditField<HostedWindow<I>>::backColor_;

    void TextEdited(bool byUser) override;
    // The line edit shows the model's text and selection.
    void ShowField() override;
    // ... and its font and colours.
    void ShowLook() override;
    void OwnKeyDown(short keyCode, short shift) override;
    void OwnKeyPress(short keyAscii) override;
    void AfterPointer() override;

    QLineEdit* lineEdit_ = nullptr;
};

class QtTextBox final : public QtEditField<ITextBox> {
public:
    QtTextBox(TabrixWidget& owner, const std::string& name, HWND parent, QWidget* parentWidget);
};

class QtComboBox final : public QtEditField<IComboBox> {
public:
    QtComboBox(TabrixWidget& owner, const std::string& name, HWND parent, QWidget* parentWidget);

    void Move(int left, int top, int width, int height) override;
    void SetFont(const ControlFont& font) override;
    void AddItem(std::string item, int index) override;
    void RemoveItem(int index) override;
    void Clear() override;
    int ListCount() const override { return list_.Count(); }
    std::string List(int index) const override { return list_.Text(index); }
    void SetList(int index, std::string text) override;
    std::int32_t ItemData(int index) const override { return list_.Data(index); }
    void SetItemData(int index, std::int32_t data) override { list_.SetData(index, data); }
    int ListIndex() const override { return list_.ListIndex(); }
    void SetListIndex(int index) override;
    int NewIndex() const override { return list_.NewIndex(); }

    QComboBox* Combo() const;
    bool Dropped() const { return list_.Dropped(); }
    // The popup opened or closed, by the user or by the host.
    void PopupShown(bool shown) { list_.SetDropped(shown); }
    // The user chose an item in the popup.
    void UserPick(int index);

private:
    void TextEdited(bool byUser) override;
    void OwnKeyDown(short keyCode, short shift) override;
    void OnSetFocus(HWND window, HWND previous) override;
    void OnKillFocus(HWND window, HWND next) override;
    void OnShow(HWND window, bool visible) override;
    void SetDropped(bool dropped);
    int NaturalHeight() const;

    ComboListModel list_;
};

class QtScrollBar final : public ModelScrollBar<HostedWindow<IScrollBar>> {
public:
    QtScrollBar(TabrixWidget& owner, const std::string& name, bool vertical, HWND parent,
                QWidget* parentWidget);
    ~QtScrollBar() override;

    // Three lines per notch towards Max for negative notches (the wheel turned towards the user),
    // with one change notification per notch that moved the value.
    bool Wheel(int notches) override;
    bool HandlesPointer() const override { return true; }
    bool NotifiesPointer() const override { return false; }

private:
    void Changed(bool valueMoved) override;
    void ShowModel();
    void Action(int action);

    QScrollBar* bar_ = nullptr;
};

class QtTimer final : public ITimer {
public:
    QtTimer(TabrixWidget& owner, const std::string& name);
    ChildKind Kind() const override { return ChildKind::Timer; }
    const std::string& Name() const override { return name_; }
    std::int32_t Interval() const override { return interval_; }
    void SetInterval(std::int32_t milliseconds) override;
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override;
    bool Running() const { return timer_.isActive(); }

private:
    void Restart();

    TabrixWidget& owner_;
    std::string name_;
    QTimer timer_;
    std::int32_t interval_ = 0;
    bool enabled_ = true; // a new timer is enabled with no interval, so it does not tick
};

} // namespace tabrix::qt
