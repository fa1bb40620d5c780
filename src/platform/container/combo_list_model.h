// The list of a combo box: items with a text and a 32-bit data value, the selected item, the
// item added last, and whether the list is dropped down below the combo. Indices outside the
// list raise an error and change nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tabrix {

class ComboListModel {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    int ListIndex() const { return listIndex_; }
    int NewIndex() const { return newIndex_; }

    // index -1 appends; 0 .. Count inserts there. Error 5 otherwise.
    void Add(std::string text, int index);
    // Error 5 outside the list. The selection stays on its item, or becomes -1 with it.
    void Remove(int index);
    void Clear();

    // Error 5 outside the list.
    const std::string& Text(int index) const;
    void SetText(int index, std::string text);
    std::int32_t Data(int index) const;
    void SetData(int index, std::int32_t data);

    // -1 .. Count - 1; error 380 otherwise.
    void Select(int index);
    // The first item equal to text without regard to case, -1 when none is.
    int FindExact(const std::string& text) const;

    // The dropped-down list: opened and closed by the user (F4, Alt with an arrow, the
    // combo's button), closed by Escape, Enter, a choice with the pointer and the loss of the
    // focus. Up and down choose the previous and the next item, dropped or not.
    bool Dropped() const { return dropped_; }
    void SetDropped(bool dropped) { dropped_ = dropped; }

private:
    struct Item {
        std::string Text;
        std::int32_t Data = 0;
    };
    void Check(int index) const;

    std::vector<Item> items_;
    int listIndex_ = -1; // selected item, -1 for none
    int newIndex_ = -1;  // item added last, -1 before any
    bool dropped_ = false;
};

} // namespace tabrix
