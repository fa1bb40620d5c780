// The text of an edit field with its caret and selection, and what typing does to them.
// Positions count code points of the UTF-8 text, as a user counts characters. The selection runs
// from an anchor to the caret, in either direction; SelStart is its lower end and SelLength its
// length, so with no selection SelStart is the caret.
#pragma once

#include "tabrix/automation/strings.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tabrix {

class TextEditModel {
public:
    const std::string& Text() const { return text_; }
    int Length() const { return length_; }
    int SelStart() const { return std::min(anchor_, caret_); }
    int SelLength() const { return std::abs(caret_ - anchor_); }
    int Caret() const { return caret_; }

    // Replaces the text; the caret goes to the start. Returns whether the text changed.
    bool SetText(std::string text);
    // Clamped to the text; the selection becomes empty.
    void SetSelStart(int start);
    // Clamped to what follows SelStart; the caret goes to the selection's far end.
    void SetSelLength(int length);

    // Typing: inserts at the caret, replacing the selection; the caret follows the insertion.
    bool Insert(std::string_view typed);
    // Backspace and Delete: remove the selection, else the character before or after the caret.
    bool Backspace();
    bool Delete();
    // Left and Right collapse a selection to its near end or move the caret by one character;
    // Home and End go to either end of the text. Extending (Shift held) moves the caret alone
    // and keeps the anchor, so the selection grows or shrinks.
    void Left(bool extend = false);
    void Right(bool extend = false);
    void Home(bool extend = false) { MoveCaret(0, extend); }
    void End(bool extend = false) { MoveCaret(length_, extend); }

private:
    // Byte offset of a code point position.
    std::size_t Offset(int position) const;
    bool Replace(int start, int count, std::string_view with);
    // The caret to position (clamped), the anchor with it unless extending.
    void MoveCaret(int position, bool extend);

    std::string text_;
    int length_ = 0; // code points in text_
    int anchor_ = 0; // where the selection began
    int caret_ = 0;  // where it ends: the insertion point
};

} // namespace tabrix
