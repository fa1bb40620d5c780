// The ordered list of selected rows or columns: row or column indices in the order they were
// selected, each at most once. The design keys each entry by its index's decimal text; as the
// text and the index determine each other, the list keys by the index itself.
//
// Selecting a range of thirty thousand rows appends thirty thousand entries, and clearing takes
// them from the front, so both must cost a few steps per entry with no allocation each: the
// entries stand in one array, removing from the front moves its start, removing from the middle
// leaves a gap that the next read by position closes, and a second array gives each index's
// place for the removal by index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tabrix {

class SelectionList {
public:
    std::size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    bool Contains(short index) const { return PlaceOf(index) >= 0; }

    // Appends index; an index already present stays where it is.
    void Add(short index);
    // Removes index if present.
    void Remove(short index);
    // The first entry; the list must not be empty.
    short First() const;
    void RemoveFirst();
    // The entry at 1-based position (1 .. Count()); closes the gaps first, which changes no
    // entry and no order.
    short Item(std::size_t position);
    void Clear();
    // Removes every entry of first or above, the others keeping their order; allocates nothing.
    void RemoveFrom(short first);

    // In order.
    std::vector<short> Entries() const;

private:
    static constexpr std::int32_t Gap = INT32_MIN; // an entry removed from the middle
    static constexpr std::int32_t NoPlace = -1;
    std::int32_t PlaceOf(short index) const;
    void SetPlace(short index, std::int32_t place);
    void Compact(); // closes the gaps and the room before start_; places change

    std::vector<std::int32_t> entries_; // the entries from start_ on, with gaps
    std::size_t start_ = 0;
    std::size_t count_ = 0;
    // The place in entries_ of each index from 0 up (NoPlace for none), and of the negative
    // ones, which the grid never selects but the list accepts, from -1 down.
    std::vector<std::int32_t> places_;
    std::vector<std::int32_t> negativePlaces_;
};

} // namespace tabrix
