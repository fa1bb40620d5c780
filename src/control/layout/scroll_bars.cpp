// The user on the scroll bars: a change of a bar's value (an arrow, the track, the release of
// the thumb, or a value the grid set) moves the first row or column, skipping hidden ones in
// the direction of travel; a thumb drag moves the view live or only tells the host.
#include "control/core/tabrix.h"

namespace tabrix {

namespace {

bool Tracks(std::int32_t scrollTrack, std::int32_t axis) {
    return scrollTrack == axis || scrollTrack == tbBoth;
}

} // namespace

void Tabrix::ScrollBarChanged(IScrollBar& bar) {
    // Setting the bar's value below raises a change of its own, which this call already handles.
    if (Scrolling.InScrollChange) return;
    const bool vertical = &bar == scrV;
    if (!vertical && &bar != scrH) return;
    short& first = vertical ? FirstRow : FirstCol;

    short v = bar.Value();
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
        Scrolling.InScrollChange = true;
        try {
            bar.SetValue(v);
        } catch (const AutomationError&) {
        }
        Scrolling.InScrollChange = false;
        first = bar.Value();
        if (fraEdit->Visible()) RaiseAfterEdit(Current.FocusRow, Current.FocusCol);
        // Within a layout update its caller repaints once the layout is complete.
        if (!Scrolling.InLayout) RedrawGrid();
    }
    RaiseScroll();
}

void Tabrix::ScrollBarThumbMoved(IScrollBar& bar) {
    const bool vertical = &bar == scrV;
    if (!vertical && &bar != scrH) return;
    const short value = bar.Value();
    if (Tracks(ScrollTrack, vertical ? tbRow : tbColumn)) {
        (vertical ? FirstRow : FirstCol) = value;
        if (fraEdit->Visible()) RaiseAfterEdit(Current.FocusRow, Current.FocusCol);
        RedrawGrid();
    } else if (vertical) {
        RaiseScrollTrackRow(value);
    } else {
        RaiseScrollTrackCol(value);
    }
}

} // namespace tabrix
