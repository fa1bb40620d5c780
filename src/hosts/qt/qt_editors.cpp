// The text box (a QLineEdit) and the combo box (an editable QComboBox with its real popup). The
// shared models hold text, caret and list; the widgets show them and never edit on their own.
#include "hosts/qt/qt_children.h"
#include "hosts/qt/qt_input.h"
#include "hosts/qt/tabrix_widget.h"
#include "platform/container/edit_field_keys.h"

#include <QAbstractItemView>
#include <cmath>

namespace tabrix::qt {

namespace {

// UTF-16 units before a code-point position of the text.
int Utf16Offset(const QString& text, int codePoints) {
    int units = 0;
    for (int seen = 0; seen < codePoints && units < text.size(); ++seen)
        units += text.at(units).isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
    return units;
}

// Code points in the first `units` UTF-16 units of the text.
int CodePoints(const QString& text, int units) {
    int points = 0;
    for (int i = 0; i < units && i < text.size(); ++i) {
        if (!text.at(i).isLowSurrogate()) ++points;
    }
    return points;
}

// The combo box whose popup opening and closing the model hears of.
class ListComboBox final : public QComboBox {
public:
    ListComboBox(QWidget* parent, QtComboBox& owner) : QComboBox(parent), owner_(owner) {}
    void showPopup() override {
        QComboBox::showPopup();
        owner_.PopupShown(true);
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        owner_.PopupShown(false);
    }

private:
    QtComboBox& owner_;
};

} // namespace

template <class I>
void QtEditField<I>::TextEdited(bool /*byUser*/) {
    this->owner_.Deliver([this](IControlNotifications& c) { c.TextChanged(*this); });
}

template <class I>
void QtEditField<I>::ShowField() {
    if (!lineEdit_) return;
    const QSignalBlocker blocker(lineEdit_);
    const QString text = QString::fromStdString(edit_.Text());
    if (lineEdit_->text() != text) lineEdit_->setText(text);
    const int start = Utf16Offset(text, edit_.SelStart());
    const int end = Utf16Offset(text, edit_.SelStart() + edit_.SelLength());
    if (start == end) {
        lineEdit_->setCursorPosition(Utf16Offset(text, edit_.Caret()));
    } else if (edit_.Caret() == edit_.SelStart()) {
        lineEdit_->setSelection(end, start - end); // the caret at the selection's start
    } else {
        lineEdit_->setSelection(start, end - start);
    }
}

template <class I>
void QtEditField<I>::OwnKeyDown(short keyCode, short shift) {
    if (ApplyEditKey(edit_, keyCode, shift) == EditKeyResult::Changed) TextEdited(true);
    ShowField();
}

template <class I>
void QtEditField<I>::OwnKeyPress(short keyAscii) {
    if (ApplyEditCharacter(edit_, keyAscii)) TextEdited(true);
    ShowField();
}

template <class I>
void QtEditField<I>::AfterPointer() {
    // The user placed the caret or selected with the pointer: the model takes the widget's
    // selection, in code points.
    if (!lineEdit_) return;
    const QString text = lineEdit_->text();
    if (lineEdit_->hasSelectedText()) {
        const int start = CodePoints(text, lineEdit_->selectionStart());
        const int end = CodePoints(text, lineEdit_->selectionEnd());
        edit_.SetSelStart(start);
        edit_.SetSelLength(end - start);
    } else {
        edit_.SetSelStart(CodePoints(text, lineEdit_->cursorPosition()));
    }
}

template <class I>
void QtEditField<I>::ShowLook() {
    QWidget* widget = this->widget_;
    if (!widget) return;
    QFont font(QString::fromStdString(font_.Name));
    // Points at the control's 96 dots per inch, whatever the screen's.
    font.setPixelSize(
        std::max(1, static_cast<int>(std::lround(font_.Size * 20.0 / this->owner_.TwipsPerPixelY()))));
    font.setBold(font_.Bold);
    font.setItalic(font_.Italic);
    font.setUnderline(font_.Underline);
    font.setStrikeOut(font_.Strikethrough);
    widget->setFont(font);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, ToQColor(backColor_));
    palette.setColor(QPalette::Text, ToQColor(foreColor_));
    widget->setPalette(palette);
}

// --- Text box

QtTextBox::QtTextBox(TabrixWidget& owner, const std::string& name, HWND parent, QWidget* parentWidget)
    : QtEditField(owner, ChildKind::TextBox, name, parent, "TextBox") {
    lineEdit_ = new QLineEdit(parentWidget);
    lineEdit_->setFrame(false);
    lineEdit_->setFocusPolicy(Qt::ClickFocus);
    Adopt(lineEdit_);
    ShowLook();
}

// --- Combo box

QtComboBox::QtComboBox(TabrixWidget& owner, const std::string& name, HWND parent, QWidget* parentWidget)
    : QtEditField(owner, ChildKind::ComboBox, name, parent, "ComboBox") {
    auto* combo = new ListComboBox(parentWidget, *this);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setFocusPolicy(Qt::ClickFocus);
    combo->setMaxVisibleItems(8);
    lineEdit_ = combo->lineEdit();
    Adopt(combo);
    // The edit field's keys and clicks are the combo window's.
    lineEdit_->installEventFilter(filter_.get());
    ShowLook();
    QObject::connect(combo, &QComboBox::activated, combo, [this](int index) { UserPick(index); });
}

QComboBox* QtComboBox::Combo() const {
    return static_cast<QComboBox*>(widget_.data());
}

int QtComboBox::NaturalHeight() const {
    return Combo() ? Combo()->sizeHint().height() : 0;
}

void QtComboBox::Move(int left, int top, int width, int /*height*/) {
    QtEditField::Move(left, top, width, NaturalHeight());
}

void QtComboBox::SetFont(const ControlFont& font) {
    QtEditField::SetFont(font);
    QtEditField::Move(Left(), Top(), Width(), NaturalHeight());
}

void QtComboBox::AddItem(std::string item, int index) {
    const QString text = QString::fromStdString(item);
    list_.Add(std::move(item), index); // error 5 before anything changes
    if (QComboBox* combo = Combo()) {
        const QSignalBlocker blocker(combo);
        combo->insertItem(index < 0 ? combo->count() : index, text);
    }
    ShowField();
}

void QtComboBox::RemoveItem(int index) {
    list_.Remove(index);
    if (QComboBox* combo = Combo()) {
        const QSignalBlocker blocker(combo);
        combo->removeItem(index);
    }
    ShowField();
}

void QtComboBox::Clear() {
    list_.Clear();
    edit_.SetText({});
    if (QComboBox* combo = Combo()) {
        const QSignalBlocker blocker(combo);
        combo->clear();
    }
    ShowField();
}

void QtComboBox::SetList(int index, std::string text) {
    const QString shown = QString::fromStdString(text);
    list_.SetText(index, std::move(text));
    if (QComboBox* combo = Combo()) combo->setItemText(index, shown);
}

void QtComboBox::SetListIndex(int index) {
    list_.Select(index); // error 380 before anything changes
    edit_.SetText(index >= 0 ? list_.Text(index) : std::string());
    ShowField();
    if (index < 0) return;
    owner_.Deliver([this](IControlNotifications& c) { c.ItemChosen(*this); });
}

void QtComboBox::UserPick(int index) {
    SetDropped(false);
    if (index >= 0 && index < list_.Count()) SetListIndex(index);
}

void QtComboBox::TextEdited(bool byUser) {
    // Typing leaves no item selected; a text set by the program selects the item it names.
    list_.Select(byUser ? -1 : list_.FindExact(edit_.Text()));
    QtEditField::TextEdited(byUser);
}

void QtComboBox::SetDropped(bool dropped) {
    QComboBox* combo = Combo();
    if (!combo) return;
    if (dropped && !list_.Dropped()) {
        combo->showPopup();
        // The list shows the chosen item.
        if (list_.ListIndex() >= 0)
            combo->view()->setCurrentIndex(combo->model()->index(list_.ListIndex(), 0));
    } else if (!dropped && list_.Dropped()) {
        combo->hidePopup();
    }
    list_.SetDropped(dropped);
}

void QtComboBox::OwnKeyDown(short keyCode, short shift) {
    if (!ApplyComboKey(*this, keyCode, shift, list_.Dropped(), [this](bool dropped) { SetDropped(dropped); }))
        QtEditField::OwnKeyDown(keyCode, shift);
}

void QtComboBox::OnSetFocus(HWND window, HWND previous) {
    // The edit field of a combo box selects its whole text when it receives the focus.
    edit_.SetSelStart(0);
    edit_.SetSelLength(edit_.Length());
    ShowField();
    QtEditField::OnSetFocus(window, previous);
}

void QtComboBox::OnKillFocus(HWND window, HWND next) {
    SetDropped(false);
    QtEditField::OnKillFocus(window, next);
}

void QtComboBox::OnShow(HWND window, bool visible) {
    if (!visible) SetDropped(false);
    QtEditField::OnShow(window, visible);
}

} // namespace tabrix::qt
