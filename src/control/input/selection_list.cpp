/*
 * Keeps entries_ and the two place arrays as mirror images: each live entry's place is its
 * position in entries_. Add appends, the removals turn entries into gaps, and Compact renumbers
 * what it moves. count_ counts live entries only, and while it is above zero start_ rests on a
 * live entry, which First reads without a search.
 */
#include "control/input/selection_list.h"

#include <cassert>

namespace tabrix {

// Index 4 is looked up at places_[4], index -3 at negativePlaces_[2]. An index past the array's
// end has no place.
std::int32_t SelectionList::PlaceOf(short index) const {
    const std::vector<std::int32_t>& places = index >= 0 ? places_ : negativePlaces_;
    const std::size_t at =
        index >= 0 ? static_cast<std::size_t>(index) : static_cast<std::size_t>(-1 - index);
    return at < places.size() ? places[at] : NoPlace;
}

void SelectionList::SetPlace(short index, std::int32_t place) {
    std::vector<std::int32_t>& places = index >= 0 ? places_ : negativePlaces_;
    const std::size_t at =
        index >= 0 ? static_cast<std::size_t>(index) : static_cast<std::size_t>(-1 - index);
    if (at >= places.size()) {
        // Past the end already reads as NoPlace, so forgetting a place never allocates.
        if (place == NoPlace) return;
        places.resize(at + 1, NoPlace);
    }
    places[at] = place;
}

void SelectionList::Add(short index) {
    if (Contains(index)) return;
    entries_.push_back(index);
    try {
        SetPlace(index, static_cast<std::int32_t>(entries_.size() - 1));
    } catch (...) {
        entries_.pop_back(); // the list stays as it was
        throw;
    }
    ++count_;
}

void SelectionList::Remove(short index) {
    const std::int32_t place = PlaceOf(index);
    if (place < 0) return;
    entries_[static_cast<std::size_t>(place)] = Gap;
    SetPlace(index, NoPlace);
    --count_;
    // A removal at the front may expose older gaps; skipping them all keeps First on a live entry.
    while (start_ < entries_.size() && entries_[start_] == Gap)
        ++start_;
    // With 200 slots, compaction waits until start_ reaches 101, so at most 99 entries move.
    if (count_ == 0)
        Clear();
    else if (start_ > 64 && start_ > entries_.size() / 2)
        Compact(); // entries taken from the front one by one leave no growing room behind
}

short SelectionList::First() const {
    assert(count_ != 0);
    return static_cast<short>(entries_[start_]);
}

void SelectionList::RemoveFirst() {
    if (count_ != 0) Remove(First());
}

short SelectionList::Item(std::size_t position) {
    assert(position >= 1 && position <= count_);
    // Slots 5, Gap, 7 from start_ on make 3 against a count_ of 2, so position 2 would hit the
    // gap.
    if (entries_.size() - start_ != count_) Compact();
    return static_cast<short>(entries_[start_ + position - 1]);
}

void SelectionList::Clear() {
    entries_.clear();
    places_.clear();
    negativePlaces_.clear();
    start_ = 0;
    count_ = 0;
}

void SelectionList::RemoveFrom(short first) {
    for (std::size_t i = start_; i < entries_.size(); ++i) {
        const std::int32_t index = entries_[i];
        // Gap lies below every short, so it needs its own test only to stay clear of the count.
        if (index == Gap || index < first) continue;
        entries_[i] = Gap;
        SetPlace(static_cast<short>(index), NoPlace);
        --count_;
    }
    while (start_ < entries_.size() && entries_[start_] == Gap)
        ++start_;
    if (count_ == 0) Clear();
}

std::vector<short> SelectionList::Entries() const {
    std::vector<short> out;
    out.reserve(count_);
    for (std::size_t i = start_; i < entries_.size(); ++i)
        if (entries_[i] != Gap) out.push_back(static_cast<short>(entries_[i]));
    return out;
}

// Entries slide down in place: to never passes from, so no unread entry is overwritten.
void SelectionList::Compact() {
    std::size_t to = 0;
    for (std::size_t from = start_; from < entries_.size(); ++from) {
        const std::int32_t index = entries_[from];
        if (index == Gap) continue;
        entries_[to] = index;
        SetPlace(static_cast<short>(index), static_cast<std::int32_t>(to));
        ++to;
    }
    entries_.resize(to);
    start_ = 0;
}

} // namespace tabrix
