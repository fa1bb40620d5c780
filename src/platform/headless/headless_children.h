// The child controls of the headless container. Besides their interfaces they offer what the
// user does to them (scroll bar actions, choosing a combo item), which the container's host
// drives.
#pragma once

#include "platform/container/combo_list_model.h"
#include "platform/container/edit_field.h"
#include "platform/container/model_scroll_bar.h"
#include "platform/container/persistent_image.h"
#include "platform/container/scroll_bar_model.h"
#include "platform/container/stored_image.h"
#include "platform/container/text_edit_model.h"
#include "platform/container/virtual_clock.h"
#include "platform/headless/headless_window.h"
#include "tabrix/automation/unknown.h"
#include "tabrix/platform/headless_container.h"

#include <string>

namespace tabrix {

class HeadlessPictureBox final : public HeadlessWindow<IPictureBox> {
public:
    HeadlessPictureBox(HeadlessContainer& owner, const std::string& name, HWND parent);

    HDC hDC() const override { return image_.Dc(); }
    void Cls() override;
    void Refresh() override { ++refreshes_; }
    OLE_COLOR BackColor() const override { return backColor_; }
    void SetBackColor(OLE_COLOR color) override;
    ComPtr<IPicture> Picture() const override { return picture_; }
    void SetPicture(IPicture* picture) override;
    int MousePointer() const override { return mousePointer_; }
    void SetMousePointer(int pointer) override { mousePointer_ = pointer; }
    ComPtr<IPicture> MouseIcon() const override { return mouseIcon_; }
    void SetMouseIcon(IPicture* icon) override { mouseIcon_ = ComPtr<IPicture>(icon); }
    ScaleMode PointerScale() const override { return scale_; }
    void SetPointerScale(ScaleMode mode) override { scale_ = mode; }

    bool TakesFocus() const override { return true; }
    void Paint(HDC dc, int width, int height) override;
    int RefreshCount() const { return refreshes_; }

private:
    void OnSize(HWND window, int width, int height) override;

    PersistentImage image_; // of the box's size
    OLE_COLOR backColor_ = 0x8000000F;
    ComPtr<IPicture> picture_;
    int mousePointer_ = MousePointerDefault;
    ComPtr<IPicture> mouseIcon_;
    ScaleMode scale_ = ScaleMode::Twips;
    int refreshes_ = 0;
};

class HeadlessFrame final : public HeadlessWindow<IFrame> {
public:
    HeadlessFrame(HeadlessContainer& owner, const std::string& name, HWND parent);
    OLE_COLOR BackColor() const override { return backColor_; }
    void SetBackColor(OLE_COLOR color) override { backColor_ = color; }
    void Paint(HDC dc, int width, int height) override;

private:
    OLE_COLOR backColor_ = 0x8000000F;
};

// Text, caret, font and colours shared by the text box and the combo box's edit field.
template <class I>
class HeadlessEditField : public EditField<HeadlessWindow<I>> {
protected:
    using EditField<HeadlessWindow<I>>::EditField;
    using EditField<HeadlessWindow<I>>::edit_;
    using EditField<HeadlessWindow<I>>::font_;
    using EditField<HeadlessWindow<I>>::foreColor_;

    // Snapshots draw the field as it is then, so nothing is shown at once; the control is told.
    void TextEdited(bool byUser) override;
    // Left, right, home, end (with Shift, selecting) and delete; true when the key was one of
    // them.
    bool EditKey(short keyCode, short shift);
    // Backspace and printable characters.
    void EditCharacter(short keyAscii);
    // Text in the field's font and colour, left-aligned and centred vertically in rect.
    void PaintText(HDC dc, RECT rect) const;
};

class HeadlessTextBox final : public HeadlessEditField<ITextBox> {
public:
    HeadlessTextBox(HeadlessContainer& owner, const std::string& name, HWND parent);
    void UserKeyDown(short keyCode, short shift) override;
    void UserKeyPress(short keyAscii) override;
    void Paint(HDC dc, int width, int height) override;
};

class HeadlessComboBox final : public HeadlessEditField<IComboBox> {
public:
    HeadlessComboBox(HeadlessContainer& owner, const std::string& name, HWND parent);

    void Move(int left, int top, int width, int height) override;
    void SetFont(const ControlFont& font) override;
    void AddItem(std::string item, int index) override { list_.Add(std::move(item), index); }
    void RemoveItem(int index) override { list_.Remove(index); }
    void Clear() override;
    int ListCount() const override { return list_.Count(); }
    std::string List(int index) const override { return list_.Text(index); }
    void SetList(int index, std::string text) override { list_.SetText(index, std::move(text)); }
    std::int32_t ItemData(int index) const override { return list_.Data(index); }
    void SetItemData(int index, std::int32_t data) override { list_.SetData(index, data); }
    int ListIndex() const override { return list_.ListIndex(); }
    void SetListIndex(int index) override;
    int NewIndex() const override { return list_.NewIndex(); }

    // The user chooses an item of the dropped list with the pointer; the list closes.
    void UserPick(int index);
    bool Dropped() const { return list_.Dropped(); }
    // The user presses the button at the right end: the list drops down, or closes.
    void UserPressButton() { list_.SetDropped(!list_.Dropped()); }
    void UserKeyDown(short keyCode, short shift) override;
    void UserKeyPress(short keyAscii) override;
    void Paint(HDC dc, int width, int height) override;

    // The height the combo box takes for its font.
    int NaturalHeight() const;
    // The dropped list's size, and its look on dc at (x, y): the items one line each, the
    // selected one highlighted.
    int ListWidth() const { return Width(); }
    int ListHeight() const;
    void PaintList(HDC dc, int x, int y) const;

private:
    void TextEdited(bool byUser) override;
    void OnSetFocus(HWND window, HWND previous) override;
    void OnKillFocus(HWND window, HWND next) override;
    void OnShow(HWND window, bool visible) override;
    int LineHeight() const;

    ComboListModel list_;
};

class HeadlessScrollBar final : public ModelScrollBar<HeadlessWindow<IScrollBar>> {
public:
    HeadlessScrollBar(HeadlessContainer& owner, const std::string& name, bool vertical, HWND parent);

    // Arrows, track and thumb. `position` is used by To and Track. Track moves the thumb with a
    // thumb-move notification; Release drops it with a change notification; the others notify
    // a change when the value moved.
    void UserAction(ScrollAction action, int position);
    void Paint(HDC dc, int width, int height) override;
    bool Vertical() const { return vertical_; }

private:
    // Snapshots draw the bar as it is then: only a moved value is told to the control.
    void Changed(bool valueMoved) override;

    bool vertical_;
};

class HeadlessTimer final : public ITimer {
public:
    HeadlessTimer(HeadlessContainer& owner, VirtualClock& clock, const std::string& name);
    ChildKind Kind() const override { return ChildKind::Timer; }
    const std::string& Name() const override { return name_; }
    std::int32_t Interval() const override { return interval_; }
    void SetInterval(std::int32_t milliseconds) override;
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override;

private:
    HeadlessContainer& owner_;
    VirtualClock& clock_;
    VirtualClock::TimerId id_;
    std::string name_;
    std::int32_t interval_ = 0;
    bool enabled_ = true; // a new timer is enabled with no interval, so it does not tick
};

} // namespace tabrix
