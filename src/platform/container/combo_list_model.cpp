/*
 * Keeps the selected index and the last-added index pointing at the same items while the list
 * changes around them. Each insertion or removal edits the vector first and then shifts both
 * markers as needed. Indices are checked before anything is touched, so a raised error leaves the
 * list as it was.
 */
#include "platform/container/combo_list_model.h"

#include "tabrix/automation/error.h"
#include "tabrix/automation/strings.h"

namespace tabrix {

void ComboListModel::Check(int index) const {
    if (index < 0 || index >= Count()) Raise(Err::InvalidProcedureCall);
}

void ComboListModel::Add(std::string text, int index) {
    if (index < -1 || index > Count()) Raise(Err::InvalidProcedureCall);
    const int at = index == -1 ? Count() : index;
    items_.insert(items_.begin() + at, Item{std::move(text), 0});
    // An insertion at or before the selected item pushes it down: with item 1 selected, adding at
    // 1 makes the selection 2. No selection (-1) is below every position and stays -1.
    if (listIndex_ >= at) ++listIndex_;
    newIndex_ = at;
}

void ComboListModel::Remove(int index) {
    Check(index);
    items_.erase(items_.begin() + index);
    if (listIndex_ == index) {
        listIndex_ = -1;
    } else if (listIndex_ > index) {
        --listIndex_;
    }
    if (newIndex_ == index) {
        newIndex_ = -1;
    } else if (newIndex_ > index) {
        --newIndex_;
    }
}

void ComboListModel::Clear() {
    items_.clear();
    listIndex_ = -1;
    newIndex_ = -1;
}

const std::string& ComboListModel::Text(int index) const {
    Check(index);
    return items_[static_cast<std::size_t>(index)].Text;
}

void ComboListModel::SetText(int index, std::string text) {
    Check(index);
    items_[static_cast<std::size_t>(index)].Text = std::move(text);
}

std::int32_t ComboListModel::Data(int index) const {
    Check(index);
    return items_[static_cast<std::size_t>(index)].Data;
}

void ComboListModel::SetData(int index, std::int32_t data) {
    Check(index);
    items_[static_cast<std::size_t>(index)].Data = data;
}

void ComboListModel::Select(int index) {
    // Unlike Check, this accepts -1, which clears the selection.
    if (index < -1 || index >= Count()) Raise(Err::InvalidPropertyValue);
    listIndex_ = index;
}

int ComboListModel::FindExact(const std::string& text) const {
    for (int i = 0; i < Count(); ++i) {
        if (EqualsIgnoreCase(items_[static_cast<std::size_t>(i)].Text, text)) return i;
    }
    return -1;
}

} // namespace tabrix
