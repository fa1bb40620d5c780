// The combo editor's list, one for every combo cell: items with a text and a 32-bit data value,
// the selected item and the item added last. Each member works directly on the combo box;
// indices outside the list are Subscript out of range, before anything changes.
#include "control/core/tabrix.h"
#include "tabrix/automation/checked16.h"
#include "tabrix/automation/error.h"

namespace tabrix {

namespace {

// Indices travel as 16-bit values, so the list holds at most this many items.
inline constexpr int MaxItems = 32767;

} // namespace

void Tabrix::CheckComboItem(short index) {
    if (index < 0 || index >= cboTmp->ListCount()) Raise(Err::SubscriptOutOfRange);
}

void Tabrix::ComboAddItem(const std::string& item, const Variant& index) {
    const int count = cboTmp->ListCount();
    int at = -1; // appended
    if (!index.IsMissing()) {
        at = index.ToI2();
        if (at < 0 || at > count) Raise(Err::SubscriptOutOfRange);
    }
    if (count >= MaxItems) Raise(Err::Overflow);
    cboTmp->AddItem(item, at);
}

void Tabrix::ComboClear() {
    cboTmp->Clear();
}

void Tabrix::ComboRemoveItem(short index) {
    CheckComboItem(index);
    cboTmp->RemoveItem(index);
}

std::string Tabrix::get_ComboList(short index) {
    CheckComboItem(index);
    return cboTmp->List(index);
}

void Tabrix::put_ComboList(short index, const std::string& newVal) {
    CheckComboItem(index);
    cboTmp->SetList(index, newVal);
    NotifyChanged("ComboList");
}

std::int32_t Tabrix::get_ComboItemData(short index) {
    CheckComboItem(index);
    return cboTmp->ItemData(index);
}

void Tabrix::put_ComboItemData(short index, std::int32_t newVal) {
    CheckComboItem(index);
    cboTmp->SetItemData(index, newVal);
    NotifyChanged("ComboItemData");
}

short Tabrix::get_ComboListCount() {
    return Narrow16(cboTmp->ListCount());
}

short Tabrix::get_ComboListIndex() {
    return Narrow16(cboTmp->ListIndex());
}

// While the combo editor is open this is an item choice, which the cell takes; otherwise it only
// selects, and the next combo editor opened writes the item's text into its cell.
void Tabrix::put_ComboListIndex(short newVal) {
    if (newVal != -1) CheckComboItem(newVal);
    cboTmp->SetListIndex(newVal);
    NotifyChanged("ComboListIndex");
}

short Tabrix::get_ComboNewIndex() {
    return Narrow16(cboTmp->NewIndex());
}

} // namespace tabrix
