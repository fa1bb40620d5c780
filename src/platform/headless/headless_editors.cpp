// The text box and the combo box: typing, caret keys, the combo's list and their looks.
#include "platform/container/edit_field_keys.h"
#include "platform/container/paint_helpers.h"
#include "platform/headless/headless_children.h"
#include "tabrix/automation/strings.h"
#include "tabrix/platform/gdi.h"
#include "tabrix/platform/headless_container.h"
#include "tabrix/platform/virtual_keys.h"

#include <algorithm>
#include <cmath>

namespace tabrix {

// The combo box overrides this to bring its list selection in line first, then calls it to report
// the change.
template <class I>
void HeadlessEditField<I>::TextEdited(bool /*byUser*/) {
    if (IControlNotifications* control = this->Control()) control->TextChanged(*this);
}

// True means the key was used, even if the text stayed the same; TextChanged follows only when the
// text changed.
template <class I>
bool HeadlessEditField<I>::EditKey(short keyCode, short shift) {
    const EditKeyResult result = ApplyEditKey(edit_, keyCode, shift);
    if (result == EditKeyResult::Changed) TextEdited(true);
    return result != EditKeyResult::NotMine;
}

template <class I>
void HeadlessEditField<I>::EditCharacter(short keyAscii) {
    if (ApplyEditCharacter(edit_, keyAscii)) TextEdited(true);
}

template <class I>
void HeadlessEditField<I>::PaintText(HDC dc, RECT rect) const {
    // A point is 20 twips, so this is pixels per point: at 15 twips per pixel it is 1.33, and a
    // 9-point font becomes 12 pixels high.
    paint::DrawLabel(dc, edit_.Text(), rect, font_, paint::ToColorRef(foreColor_),
                     20.0 / this->owner_.TwipsPerPixelY());
}

// The member bodies above are visible only in this file, so both versions are instantiated here
// for other files to link with.
template class HeadlessEditField<ITextBox>;
template class HeadlessEditField<IComboBox>;

// --- Text box

HeadlessTextBox::HeadlessTextBox(HeadlessContainer& owner, const std::string& name, HWND parent)
    : HeadlessEditField(owner, ChildKind::TextBox, name, parent, "TextBox") {}

// The control hears of the key before the edit, so its handler still finds the old text.
void HeadlessTextBox::UserKeyDown(short keyCode, short shift) {
    if (IControlNotifications* control = Control()) control->ChildKeyDown(*this, keyCode, shift);
    EditKey(keyCode, shift);
}

void HeadlessTextBox::UserKeyPress(short keyAscii) {
    if (IControlNotifications* control = Control()) control->ChildKeyPress(*this, keyAscii);
    EditCharacter(keyAscii);
}

void HeadlessTextBox::Paint(HDC dc, int width, int height) {
    paint::FillSolid(dc, {0, 0, width, height}, paint::ToColorRef(backColor_));
    PaintText(dc, {2, 0, width - 1, height});
}

// --- Combo box

HeadlessComboBox::HeadlessComboBox(HeadlessContainer& owner, const std::string& name, HWND parent)
    : HeadlessEditField(owner, ChildKind::ComboBox, name, parent, "ComboBox") {}

// Measured from the real font on a memory DC. The negative height asks GDI for a character height
// without internal leading, while tmHeight includes it, so the result can exceed the pixel size.
// Without metrics the pixel size stands in.
int HeadlessComboBox::LineHeight() const {
    const int pixels = static_cast<int>(std::lround(font_.Size * 20.0 / owner_.TwipsPerPixelY()));
    HFONT font = CreateFontA(-pixels, 0, 0, 0, font_.Bold ? 700 : 400, font_.Italic, 0, 0, 0, 0, 0, 0, 0,
                             font_.Name.c_str());
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA metrics{};
    const int lineHeight = GetTextMetricsA(dc, &metrics) ? metrics.tmHeight : pixels;
    // The font must leave the DC before it is deleted, as GDI objects may not be deleted while
    // selected.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return lineHeight;
}

int HeadlessComboBox::NaturalHeight() const {
    // The edit field's line, its margins and the sunken border.
    return LineHeight() + 8;
}

// A dropped list shows up to eight items; a longer one would scroll.
int HeadlessComboBox::ListHeight() const {
    // Two pixels are for the frame: 12 items with 16-pixel lines give 8 * 16 + 2 = 130. PaintList
    // relies on the same limit of eight.
    return std::min(ListCount(), 8) * LineHeight() + 2;
}

void HeadlessComboBox::PaintList(HDC dc, int x, int y) const {
    const int width = ListWidth();
    const int height = ListHeight();
    const int line = LineHeight();
    paint::FillSolid(dc, {x, y, x + width, y + height}, paint::ToColorRef(0x80000005));
    const COLORREF frame = paint::ToColorRef(0x80000006);
    paint::Line(dc, x, y, x + width - 1, y, frame);
    paint::Line(dc, x + width - 1, y, x + width - 1, y + height - 1, frame);
    paint::Line(dc, x + width - 1, y + height - 1, x, y + height - 1, frame);
    paint::Line(dc, x, y + height - 1, x, y, frame);
    // With 20 items and item 10 selected, first is 10 - 8 + 1 = 3, so items 3 to 10 show and the
    // selected one is at the bottom. With no selection the -8 is clamped to 0.
    const int shown = std::min(ListCount(), 8);
    // The selected item's line is in view: the list scrolls to it.
    const int first = std::clamp(ListIndex() - shown + 1, 0, std::max(0, ListCount() - shown));
    for (int i = 0; i < shown; ++i) {
        const int item = first + i;
        const RECT row{x + 1, y + 1 + i * line, x + width - 1, y + 1 + (i + 1) * line};
        const bool selected = item == ListIndex();
        if (selected) paint::FillSolid(dc, row, paint::ToColorRef(0x8000000D));
        paint::DrawLabel(dc, list_.Text(item), {row.left + 2, row.top, row.right, row.bottom}, font_,
                         paint::ToColorRef(selected ? 0x8000000E : 0x80000008),
                         20.0 / owner_.TwipsPerPixelY());
    }
}

// The requested height is ignored, since a combo box takes its height from its font.
void HeadlessComboBox::Move(int left, int top, int width, int /*height*/) {
    HeadlessEditField::Move(left, top, width, NaturalHeight());
}

// The font must be stored first because NaturalHeight measures it; the move then keeps place and
// width and applies the new height.
void HeadlessComboBox::SetFont(const ControlFont& font) {
    font_ = font;
    HeadlessEditField::Move(Left(), Top(), Width(), NaturalHeight());
}

void HeadlessComboBox::Clear() {
    list_.Clear();
    edit_.SetText({});
}

// Writes the text straight to the edit field, past TextEdited, so choosing an item reports
// ItemChosen and not TextChanged. Choosing the current item again reports it again; -1 empties the
// text silently.
void HeadlessComboBox::SetListIndex(int index) {
    list_.Select(index); // error 380 before anything changes
    edit_.SetText(index >= 0 ? list_.Text(index) : std::string());
    if (index < 0) return;
    if (IControlNotifications* control = Control()) control->ItemChosen(*this);
}

// The selection is settled before the report, so a TextChanged handler reads a matching ListIndex.
// Typed text selects nothing even if it equals an item.
void HeadlessComboBox::TextEdited(bool byUser) {
    // Typing leaves no item selected; a text set by the program selects the item it names.
    list_.Select(byUser ? -1 : list_.FindExact(edit_.Text()));
    HeadlessEditField::TextEdited(byUser);
}

// The selection is made before the base class handles the focus, so whatever that sets off finds
// the text already selected.
void HeadlessComboBox::OnSetFocus(HWND window, HWND previous) {
    // The edit field of a combo box selects its whole text when it receives the focus.
    edit_.SetSelStart(0);
    edit_.SetSelLength(edit_.Length());
    HeadlessEditField::OnSetFocus(window, previous);
}

// The list closes first, so an ItemChosen handler finds it closed.
void HeadlessComboBox::UserPick(int index) {
    list_.SetDropped(false);
    SetListIndex(index);
}

void HeadlessComboBox::OnKillFocus(HWND window, HWND next) {
    list_.SetDropped(false);
    HeadlessEditField::OnKillFocus(window, next);
}

// Showing the box again doesn't reopen a list that hiding has closed.
void HeadlessComboBox::OnShow(HWND /*window*/, bool visible) {
    if (!visible) list_.SetDropped(false);
}

// The control is told first, then the combo's own keys get their turn, and only a key they leave
// unused reaches the edit field. The callback lets them open or close the list.
void HeadlessComboBox::UserKeyDown(short keyCode, short shift) {
    if (IControlNotifications* control = Control()) control->ChildKeyDown(*this, keyCode, shift);
    if (!ApplyComboKey(*this, keyCode, shift, list_.Dropped(),
                       [this](bool dropped) { list_.SetDropped(dropped); }))
        EditKey(keyCode, shift);
}

void HeadlessComboBox::UserKeyPress(short keyAscii) {
    if (IControlNotifications* control = Control()) control->ChildKeyPress(*this, keyAscii);
    EditCharacter(keyAscii);
}

void HeadlessComboBox::Paint(HDC dc, int width, int height) {
    paint::FillSolid(dc, {0, 0, width, height}, paint::ToColorRef(backColor_));
    paint::Bevel(dc, {0, 0, width, height}, false);
    // The button is a square inside the two-pixel border: at 100 by 24 it is 20 wide and spans x
    // 78 to 98, with the text ending at 78. The lower bound keeps a very flat box from giving a
    // negative size.
    const int button = std::max(0, height - 4);
    PaintText(dc, {4, 2, width - 2 - button, height - 2});
    const RECT box{width - 2 - button, 2, width - 2, height - 2};
    paint::FillSolid(dc, box, paint::ToColorRef(0x8000000F));
    paint::Bevel(dc, box, true);
    paint::Arrow(dc, box, 3, paint::ToColorRef(0x80000012));
}

} // namespace tabrix
