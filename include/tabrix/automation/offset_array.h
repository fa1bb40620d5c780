// A dynamic array whose lower bound is part of the array and may be negative, as the grid's
// rows, columns and cells are indexed (-FixedRows .. Rows-1). Resizing keeps the elements
// whose indices survive; elements are held by value and moved, never copied, when the
// storage changes.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "tabrix/automation/error.h"

namespace tabrix {

template <class T>
class OffsetArray {
public:
    OffsetArray() = default;
    // Indices lower .. upper, default-constructed.
    OffsetArray(int lower, int upper) { Resize(lower, upper); }
    OffsetArray(int lower, int upper, const T& fill) { Resize(lower, upper, fill); }

    int Lower() const { return lower_; }
    // Inclusive; Lower() - 1 when empty.
    int Upper() const { return lower_ + static_cast<int>(items_.size()) - 1; }
    std::size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    bool Contains(int index) const {
        return index >= lower_ && static_cast<std::int64_t>(index) - lower_ < static_cast<std::int64_t>(items_.size());
    }

    // New range lower .. upper (upper = lower - 1 for an empty array). Elements whose index is
    // in both ranges keep their values; the others are new, default-constructed or copies of
    // fill. An upper bound below lower - 1 is Subscript out of range and changes nothing.
    void Resize(int lower, int upper) { ResizeWith(lower, upper); }
    void Resize(int lower, int upper, const T& fill) { ResizeWith(lower, upper, fill); }

    // Checked: Subscript out of range (error 9) outside Lower() .. Upper().
    T& At(int index) {
        if (!Contains(index)) Raise(Err::SubscriptOutOfRange);
        return items_[Offset(index)];
    }
    const T& At(int index) const {
        if (!Contains(index)) Raise(Err::SubscriptOutOfRange);
        return items_[Offset(index)];
    }

    // Unchecked, for indices the caller has already validated.
    T& operator[](int index) {
        assert(Contains(index));
        return items_[Offset(index)];
    }
    const T& operator[](int index) const {
        assert(Contains(index));
        return items_[Offset(index)];
    }

    // From Lower() to Upper().
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    friend bool operator==(const OffsetArray&, const OffsetArray&) = default;

private:
    std::size_t Offset(int index) const { return static_cast<std::size_t>(static_cast<std::int64_t>(index) - lower_); }

    // Builds the new storage completely before touching the old one, so a failure (out of
    // memory) leaves the array as it was.
    template <class... Fill>
    void ResizeWith(int lower, int upper, const Fill&... fill) {
        if (static_cast<std::int64_t>(upper) < static_cast<std::int64_t>(lower) - 1) Raise(Err::SubscriptOutOfRange);
        auto count = static_cast<std::size_t>(static_cast<std::int64_t>(upper) - lower + 1);
        if (lower == lower_ || items_.empty()) {
            // Same start: the vector grows or shrinks at its end.
            items_.resize(count, fill...);
            lower_ = lower;
            return;
        }
        std::vector<T> fresh(count, fill...);
        int first = lower > lower_ ? lower : lower_;
        int last = upper < Upper() ? upper : Upper();
        for (int i = first; i <= last; ++i) {
            fresh[static_cast<std::size_t>(static_cast<std::int64_t>(i) - lower)] = std::move(items_[Offset(i)]);
        }
        items_ = std::move(fresh);
        lower_ = lower;
    }

    int lower_ = 0;
    std::vector<T> items_;
};

} // namespace tabrix
