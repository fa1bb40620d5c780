#include "platform/container/text_edit_model.h"

#include <algorithm>

namespace tabrix {

namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::size_t TextEditModel::Offset(int position) const {
    int seen = 0;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        if (IsContinuation(text_[i])) continue;
        if (seen == position) return i;
        ++seen;
    }
    return text_.size();
}

bool TextEditModel::SetText(std::string text) {
    const bool changed = text != text_;
    text_ = std::move(text);
    length_ = CodePointCount(text_);
    selStart_ = 0;
    selLength_ = 0;
    return changed;
}

void TextEditModel::SetSelStart(int start) {
    selStart_ = std::clamp(start, 0, length_);
    selLength_ = 0;
}

void TextEditModel::SetSelLength(int length) {
    selLength_ = std::clamp(length, 0, length_ - selStart_);
}

bool TextEditModel::Replace(int start, int count, std::string_view with) {
    const std::size_t from = Offset(start);
    const std::size_t to = Offset(start + count);
    if (count == 0 && with.empty()) return false;
    text_.replace(from, to - from, with);
    length_ = CodePointCount(text_);
    selStart_ = start + CodePointCount(with);
    selLength_ = 0;
    return true;
}

bool TextEditModel::Insert(std::string_view typed) {
    return Replace(selStart_, selLength_, typed);
}

bool TextEditModel::Backspace() {
    if (selLength_ > 0) return Replace(selStart_, selLength_, {});
    if (selStart_ == 0) return false;
    return Replace(selStart_ - 1, 1, {});
}

bool TextEditModel::Delete() {
    if (selLength_ > 0) return Replace(selStart_, selLength_, {});
    if (selStart_ == length_) return false;
    return Replace(selStart_, 1, {});
}

void TextEditModel::Left() {
    SetSelStart(selLength_ > 0 ? selStart_ : selStart_ - 1);
}

void TextEditModel::Right() {
    SetSelStart(selLength_ > 0 ? selStart_ + selLength_ : selStart_ + 1);
}

} // namespace tabrix
