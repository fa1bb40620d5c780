// The user on the scroll bars: a change of a bar's value (an arrow, the track, the release of
// the thumb, or a value the grid set) moves the first row or column, skipping hidden ones in
// the direction of travel; a thumb drag moves the view live or only tells the host.
//
// A bar keeps its range while it is hidden, and a host may set any value in that range, so
// every value read from a bar is brought into the grid's rows or columns before it is used.
#include "control/core/tabrix.h"

#include <algorithm>

namespace tabrix {

namespace {

bool Tracks(std::int32_t scrollTrack, std::int32_t axis) {
    return scrollTrack == axis || scrollTrack == tbBoth;
}

} // namespace

short Tabrix::ClampFirstRow(int row) const {
    return static_cast<short>(std::max(0, std::min(row, Rows - 1)));
}

short Tabrix::ClampFirstCol(int col) const {
    return static_cast<short>(std::max<int>(SplitCols, std::min(col, Cols - 1)));
}

void Tabrix::ScrollBarChanged(IScrollBar& bar) {
    // Setting the bar's value below raises a change of its own, which this call already handles.
    if (Scrolling.InScrollChange) return;
    const bool vertical = &bar == scrV;
    if (!vertical && &bar != scrH) return;
    short& first = vertical ? FirstRow : FirstCol;
    auto clamp = [&](int v) { return vertical ? ClampFirstRow(v) : ClampFirstCol(v); };

    // A handler of the events raised below may scroll again: that change is applied at once,
    // but its Scroll event waits until the handler has returned, so a handler that scrolls on
    // every Scroll makes a loop here instead of one level of recursion per change.
    const bool nested = Scrolling.RaisingScrollEvents;

    short v = clamp(bar.Value());
    if (v != first) {
        auto size = [&](int i) { return vertical ? RowRecords[i].RowHeight : ColRecords[i].ColWidth; };
        const int upper = vertical ? Rows - 1 : Cols - 1;
        const int lower = vertical ? 0 : SplitCols;
        if (v > first) {
            while (v <= upper && size(v) == 0)
                ++v;
            if (v > bar.Max()) v = bar.Max();
        } else {
            while (v >= lower && size(v) == 0)
                --v;
            if (v < bar.Min()) v = bar.Min();
        }
        v = clamp(v);
        Scrolling.InScrollChange = true;
        try {
            bar.SetValue(v);
        } catch (const AutomationError&) {
        }
        Scrolling.InScrollChange = false;
        first = clamp(bar.Value());
        // The outer change is reporting the end of the edit already.
        if (!nested && fraEdit->Visible()) {
            Scrolling.RaisingScrollEvents = true;
            RaiseAfterEdit(Current.FocusRow, Current.FocusCol);
            Scrolling.RaisingScrollEvents = false;
        }
        // Within a layout update its caller repaints once the layout is complete.
        if (!Scrolling.InLayout) RedrawGrid();
    }

    if (nested) {
        ++Scrolling.PendingScrollEvents;
        return;
    }
    Scrolling.RaisingScrollEvents = true;
    struct Restore {
        ScrollState& state;
        ~Restore() {
            state.RaisingScrollEvents = false;
            state.PendingScrollEvents = 0;
        }
    } restore{Scrolling};
    Scrolling.PendingScrollEvents = 1;
    while (Scrolling.PendingScrollEvents > 0) {
        --Scrolling.PendingScrollEvents;
        RaiseScroll();
    }
}

void Tabrix::ScrollBarThumbMoved(IScrollBar& bar) {
    const bool vertical = &bar == scrV;
    if (!vertical && &bar != scrH) return;
    const short value = bar.Value();
    if (Tracks(ScrollTrack, vertical ? tbRow : tbColumn)) {
        (vertical ? FirstRow : FirstCol) = vertical ? ClampFirstRow(value) : ClampFirstCol(value);
        if (fraEdit->Visible()) RaiseAfterEdit(Current.FocusRow, Current.FocusCol);
        RedrawGrid();
    } else if (vertical) {
        RaiseScrollTrackRow(value);
    } else {
        RaiseScrollTrackCol(value);
    }
}

} // namespace tabrix
