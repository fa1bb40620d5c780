// The one walk of the view in layout order, along either axis: first the header indices and
// the frozen ones (the split columns), from the lowest index up, then the scrolling ones from
// the first shown (FirstRow, FirstCol); the scrolled-out indices between are left out. Each
// index takes exactly its size in pixels, zero sizes included, and the running edge is a 16-bit
// sum: a step that would carry it past 32767 is Overflow, as every size sum of the grid.
//
// The repaint, cell positions, hit testing, sizing and scrolling a cell into view all walk the
// view through this, so they cannot disagree on where a row or column lies.
#pragma once

#include "control/core/records.h"
#include "tabrix/automation/checked16.h"

#include <algorithm>

namespace tabrix {

// The shape of one axis of the view.
struct LayoutAxis {
    int Lowest;    // -FixedRows or -FixedCols
    int FrozenEnd; // the first index that scrolls: 0 for rows, SplitCols for columns
    int First;     // the first scrolling index shown: FirstRow or FirstCol
    int Highest;   // Rows - 1 or Cols - 1

    bool ScrolledOut(int index) const { return index >= FrozenEnd && index < First; }
    // Laid out in the view: inside the grid and not scrolled out.
    bool Shown(int index) const { return index >= Lowest && index <= Highest && !ScrolledOut(index); }
    int Start() const { return ScrolledOut(Lowest) ? First : Lowest; }
    // The index laid out after index (Highest + 1 after the last).
    int After(int index) const { return ScrolledOut(index + 1) ? First : index + 1; }
};

// The heights of the rows, the widths of the columns.
struct RowHeights {
    const RowArray* Rows;
    short operator()(int row) const { return (*Rows)[row].RowHeight; }
};
struct ColWidths {
    const ColArray* Cols;
    short operator()(int col) const { return (*Cols)[col].ColWidth; }
};

// The sizes of first .. last in index order, whether laid out or not; 0 for an empty range.
template <class Sizes>
short SumOfSizes(Sizes sizes, int first, int last) {
    short sum = 0;
    for (int i = first; i <= last; ++i)
        sum = Add16(sum, sizes(i));
    return sum;
}

// A cursor over one axis in layout order. Near() is where the current index starts: the
// origin plus the sizes laid out before it; Far() where it ends. Positions walk from 0; the
// repaint walks from minus the view's size, so that above 0 an index reaches past the edge.
template <class Sizes>
class ViewWalk {
public:
    ViewWalk(const LayoutAxis& axis, Sizes sizes, short origin = 0)
        : axis_(axis), sizes_(sizes), index_(axis.Start()), near_(origin) {}

    bool Done() const { return index_ > axis_.Highest; }
    int Index() const { return index_; }
    short Size() const { return sizes_(index_); }
    short Near() const { return near_; }
    short Far() const { return Add16(near_, Size()); }
    void Next() {
        near_ = Far();
        index_ = axis_.After(index_);
    }

    // The near edge of index: the sizes of the shown indices below it. An index scrolled out
    // gets the edge of the first scrolling one shown, an index below the axis the origin, an
    // index beyond it the edge after the last.
    short NearEdgeOf(int index) {
        while (!Done() && index_ < index)
            Next();
        return near_;
    }

private:
    LayoutAxis axis_;
    Sizes sizes_;
    int index_;
    short near_;
};

// The near edge of index, knowing that of another index (the cell painted last): the same
// index keeps it, the index laid out right after it adds that one's size, any other walks from
// the start. All three give the same 16-bit sum; the first two spare a repaint going left to
// right and top to bottom a walk per cell.
template <class Sizes>
short NearEdgeOf(const LayoutAxis& axis, Sizes sizes, int index, int known, short knownEdge) {
    if (index == known) return knownEdge;
    if (axis.Shown(known) && axis.After(known) == index) return Add16(knownEdge, sizes(known));
    return ViewWalk<Sizes>(axis, sizes).NearEdgeOf(index);
}

using RowWalk = ViewWalk<RowHeights>;
using ColWalk = ViewWalk<ColWidths>;

// The first scrolling index from which the indices up to last fit beside the header and
// frozen ones within limit pixels: the walk goes back from last while the sum, started afresh
// over the header and frozen sizes, stays within the limit. An index too large to fit even
// alone gives last itself.
template <class Sizes>
short FirstEndingAt(const LayoutAxis& axis, Sizes sizes, short last, short limit) {
    short sum = 0;
    for (int i = axis.Lowest; i <= std::min(axis.FrozenEnd, axis.Highest + 1) - 1; ++i)
        sum = Add16(sum, sizes(i));
    short first = last;
    for (int i = std::min<int>(last, axis.Highest); i >= axis.FrozenEnd; --i) {
        sum = Add16(sum, sizes(i));
        if (sum > limit) break;
        first = static_cast<short>(i);
    }
    return first;
}

} // namespace tabrix
