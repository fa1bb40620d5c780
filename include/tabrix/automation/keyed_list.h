// An ordered list of values with unique string keys: the selection lists of the grid, whose
// entries are row or column indices keyed by their decimal text, in order of selection.
//
// Entries live in a linked list with an index from key to entry, so that adding, removing by
// key and removing the first entry take constant time however long the list is. Reading by
// position walks from the nearest known place: the last position read is remembered, so
// reading the items one after another costs one step each.
#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "tabrix/automation/error.h"

namespace tabrix {

template <class T>
class KeyedList {
public:
    struct Entry {
        std::string Key;
        T Value;
    };
    using const_iterator = typename std::list<Entry>::const_iterator;

    KeyedList() = default;
    // The index points into the entries, so a copy rebuilds it and a move forgets the cursor.
    KeyedList(const KeyedList& other) : entries_(other.entries_) { Reindex(); }
    KeyedList(KeyedList&& other) noexcept : entries_(std::move(other.entries_)), index_(std::move(other.index_)) {
        other.Clear();
    }
    KeyedList& operator=(const KeyedList& other) {
        if (this != &other) KeyedList(other).Swap(*this);
        return *this;
    }
    KeyedList& operator=(KeyedList&& other) noexcept {
        if (this != &other) {
            entries_ = std::move(other.entries_);
            index_ = std::move(other.index_);
            ForgetCursor();
            other.Clear();
        }
        return *this;
    }
    void Swap(KeyedList& other) noexcept {
        entries_.swap(other.entries_);
        index_.swap(other.index_);
        ForgetCursor();
        other.ForgetCursor();
    }

    // Appends. Error 457 when the key is already present; nothing changes then.
    void Add(std::string key, T value) {
        if (index_.count(key) != 0) throw AutomationError(Err::KeyAlreadyAssociated);
        entries_.push_back(Entry{key, std::move(value)});
        auto last = std::prev(entries_.end());
        try {
            index_.emplace(std::move(key), last);
        } catch (...) {
            entries_.pop_back();
            throw;
        }
    }

    // Error 5 when the key is not present.
    void Remove(std::string_view key) {
        auto it = index_.find(std::string(key));
        if (it == index_.end()) throw AutomationError(Err::InvalidProcedureCall);
        Erase(it->second, it);
    }

    // Error 5 when the list is empty.
    void RemoveFirst() {
        if (entries_.empty()) throw AutomationError(Err::InvalidProcedureCall);
        Erase(entries_.begin(), index_.find(entries_.front().Key));
    }

    void Clear() {
        entries_.clear();
        index_.clear();
        ForgetCursor();
    }

    bool Contains(std::string_view key) const { return index_.count(std::string(key)) != 0; }

    // The value stored under key, or null.
    const T* Find(std::string_view key) const {
        auto it = index_.find(std::string(key));
        return it == index_.end() ? nullptr : &it->second->Value;
    }

    // 1-based position; error 5 below 1 or past the end.
    const T& Item(std::size_t position) const { return EntryAt(position).Value; }
    const std::string& KeyAt(std::size_t position) const { return EntryAt(position).Key; }

    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    using Iterator = typename std::list<Entry>::iterator;
    using IndexIterator = typename std::unordered_map<std::string, Iterator>::iterator;

    void Erase(Iterator entry, IndexIterator indexed) {
        index_.erase(indexed);
        entries_.erase(entry);
        ForgetCursor();
    }

    void Reindex() {
        index_.clear();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(it->Key, it);
        ForgetCursor();
    }

    void ForgetCursor() const {
        cursorPos_ = 0;
        cursor_ = entries_.end();
    }

    const Entry& EntryAt(std::size_t position) const {
        if (position < 1 || position > entries_.size()) throw AutomationError(Err::InvalidProcedureCall);
        // Start from whichever known place is nearest: the front, the back or the cursor.
        std::size_t fromFront = position - 1;
        std::size_t fromBack = entries_.size() - position;
        const_iterator it;
        if (cursorPos_ != 0) {
            std::size_t fromCursor = position > cursorPos_ ? position - cursorPos_ : cursorPos_ - position;
            if (fromCursor <= fromFront && fromCursor <= fromBack) {
                it = cursor_;
                if (position > cursorPos_) {
                    std::advance(it, static_cast<std::ptrdiff_t>(fromCursor));
                } else {
                    std::advance(it, -static_cast<std::ptrdiff_t>(fromCursor));
                }
                return Remember(it, position);
            }
        }
        if (fromFront <= fromBack) {
            it = entries_.begin();
            std::advance(it, static_cast<std::ptrdiff_t>(fromFront));
        } else {
            it = std::prev(entries_.end());
            std::advance(it, -static_cast<std::ptrdiff_t>(fromBack));
        }
        return Remember(it, position);
    }

    const Entry& Remember(const_iterator it, std::size_t position) const {
        cursor_ = it;
        cursorPos_ = position;
        return *it;
    }

    std::list<Entry> entries_;
    std::unordered_map<std::string, Iterator> index_;
    // The entry last read by position (1-based; 0 when none is remembered).
    mutable const_iterator cursor_ = entries_.end();
    mutable std::size_t cursorPos_ = 0;
};

} // namespace tabrix
