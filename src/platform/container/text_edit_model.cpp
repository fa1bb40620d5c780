/*
 * Edits UTF-8 text while counting positions in code points. Typing and deleting go through
 * Replace, which turns positions into byte offsets with Offset, then recounts the length and puts
 * the collapsed selection after the new text. The arrow moves go through MoveCaret, which clamps.
 */
#include "platform/container/text_edit_model.h"

#include <algorithm>

namespace tabrix {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a code point.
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
    // In the bytes 61 C3 A9 62, position 2 is byte 3, and position 3, the end, falls through to
    // here.
    return text_.size();
}

bool TextEditModel::SetText(std::string text) {
    const bool changed = text != text_;
    text_ = std::move(text);
    length_ = CodePointCount(text_);
    anchor_ = caret_ = 0;
    return changed;
}

void TextEditModel::MoveCaret(int position, bool extend) {
    caret_ = std::clamp(position, 0, length_);
    if (!extend) anchor_ = caret_;
}

void TextEditModel::SetSelStart(int start) {
    MoveCaret(start, false);
}

void TextEditModel::SetSelLength(int length) {
    // Read before anchor_ changes: with anchor 5 and caret 2 the start is 2.
    const int start = SelStart();
    anchor_ = start;
    caret_ = start + std::clamp(length, 0, length_ - start);
}

bool TextEditModel::Replace(int start, int count, std::string_view with) {
    const std::size_t from = Offset(start);
    const std::size_t to = Offset(start + count);
    // Nothing to remove or insert, so the caller reports no change.
    if (count == 0 && with.empty()) return false;
    text_.replace(from, to - from, with);
    length_ = CodePointCount(text_);
    anchor_ = caret_ = start + CodePointCount(with);
    return true;
}

bool TextEditModel::Insert(std::string_view typed) {
    return Replace(SelStart(), SelLength(), typed);
}

bool TextEditModel::Backspace() {
    if (SelLength() > 0) return Replace(SelStart(), SelLength(), {});
    if (caret_ == 0) return false;
    return Replace(caret_ - 1, 1, {});
}

bool TextEditModel::Delete() {
    if (SelLength() > 0) return Replace(SelStart(), SelLength(), {});
    if (caret_ == length_) return false;
    return Replace(caret_, 1, {});
}

void TextEditModel::Left(bool extend) {
    if (extend) {
        MoveCaret(caret_ - 1, true);
    } else {
        // A selection from 2 to 5 collapses to 2 without a further step.
        MoveCaret(SelLength() > 0 ? SelStart() : caret_ - 1, false);
    }
}

void TextEditModel::Right(bool extend) {
    if (extend) {
        MoveCaret(caret_ + 1, true);
    } else {
        MoveCaret(SelLength() > 0 ? SelStart() + SelLength() : caret_ + 1, false);
    }
}

} // namespace tabrix
