// The text of an edit field with its caret and selection, and what typing does to them.
// Positions count code points of the UTF-8 text, as a user counts characters. The selection is
// [SelStart, SelStart + SelLength); with no selection SelStart is the caret.
#pragma once

#include "tabrix/automation/strings.h"

#include <string>
#include <string_view>

namespace tabrix {

class TextEditModel {
public:
    const std::string& Text() const { return text_; }
    int Length() const { return length_; }
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }

    // Replaces the text; the caret goes to the start. Returns whether the text changed.
    bool SetText(std::string text);
    // Clamped to the text; the selection becomes empty.
    void SetSelStart(int start);
    // Clamped to what follows SelStart.
    void SetSelLength(int length);

    // Typing: inserts at the caret, replacing the selection; the caret follows the insertion.
    bool Insert(std::string_view typed);
    // Backspace and Delete: remove the selection, else the character before or after the caret.
    bool Backspace();
    bool Delete();
    // Left and Right collapse a selection to its near end or move the caret by one character;
    // Home and End go to either end of the text.
    void Left();
    void Right();
    void Home() { SetSelStart(0); }
    void End() { SetSelStart(length_); }

private:
    // Byte offset of a code point position.
    std::size_t Offset(int position) const;
    bool Replace(int start, int count, std::string_view with);

    std::string text_;
    int length_ = 0; // code points in text_
    int selStart_ = 0;
    int selLength_ = 0;
};

} // namespace tabrix
