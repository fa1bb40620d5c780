// The view: the area left for cells once the scroll bars have taken their room, whether each
// bar is needed, the bars' ranges and places, the corner square, the first and last row and
// column in view, and the control's resize.
//
// The need tests and the walks back from a last row or column stop at the first size that
// carries the running sum past the view, so a layout costs what fits on the screen, not what
// the grid holds.
#include "control/core/tabrix.h"
#include "tabrix/automation/checked16.h"

#include <algorithm>

namespace tabrix {

namespace {

// CPivot fills the corner between the two bars at this size.
inline constexpr int CornerSize = 17;

// A bar refuses values outside its range; the view keeps what it has then.
void TrySetValue(IScrollBar& bar, short value) {
    try {
        bar.SetValue(value);
    } catch (const AutomationError&) {
    }
}

} // namespace

void Tabrix::ComputeViewArea() {
    ApplyBorderStyle();
    Layout.ViewWidth = static_cast<short>(std::max(0, container_->ScaleWidth() - Layout.VertBarWidth));
    Layout.ViewHeight = static_cast<short>(std::max(0, container_->ScaleHeight() - Layout.HorzBarHeight));
}

void Tabrix::UpdateLayout() {
    // A bar value moved by the layout runs the bar's change handling, which then leaves the
    // repaint to the layout's caller.
    const bool outerLayout = !Scrolling.InLayout;
    Scrolling.InLayout = true;
    struct Restore {
        bool& flag;
        bool outer;
        ~Restore() {
            if (outer) flag = false;
        }
    } restore{Scrolling.InLayout, outerLayout};

    Layout.VertBarWidth = 0;
    Layout.HorzBarHeight = 0;
    ComputeViewArea();

    // Vertical need, with the whole client height.
    short running = Sub16(Layout.FixedRowsHeight, Layout.ViewHeight);
    short rowSum = 0;
    for (int r = 0; r <= Rows - 1; ++r) {
        const short height = RowRecords[r].RowHeight;
        running = Add16(running, height);
        rowSum = Add16(rowSum, height);
        if (running > 0) {
            Layout.VertBarWidth = static_cast<short>(scrV->Width());
            break;
        }
    }

    if (Layout.HasPercentWidths) {
        ComputeViewArea();
        ResolvePercentWidths();
    }

    // Horizontal need, beside the vertical bar only when percent widths recomputed the view.
    running = Sub16(Layout.FrozenColsWidth, Layout.ViewWidth);
    short colSum = 0;
    for (int c = std::max<int>(SplitCols, ColRecords.Lower()); c <= Cols - 1; ++c) {
        const short width = ColRecords[c].ColWidth;
        running = Add16(running, width);
        colSum = Add16(colSum, width);
        if (running > 0) {
            Layout.HorzBarHeight = static_cast<short>(scrH->Height());
            break;
        }
    }

    ComputeViewArea();

    // Second pass: each bar may take the room the other one needed.
    bool again = false;
    if (int{Layout.FrozenColsWidth} + colSum > Layout.ViewWidth) {
        Layout.HorzBarHeight = static_cast<short>(scrH->Height());
        again = true;
    }
    if (int{Layout.FixedRowsHeight} + rowSum > Layout.ViewHeight) {
        Layout.VertBarWidth = static_cast<short>(scrV->Width());
        again = true;
    }
    if (again) ComputeViewArea();

    if (Layout.HorzBarHeight != 0) {
        scrH->Move(0, Layout.ViewHeight, Layout.ViewWidth, Layout.HorzBarHeight);
        scrH->ZOrder(true);
        const short low = ScrollColMin();
        scrH->SetMin(low);
        if (FirstCol < low) FirstCol = low;
        const short high = ScrollColMax();
        scrH->SetMax(high);
        if (FirstCol > high) FirstCol = high;
        // Without any column the range ends below SplitCols.
        FirstCol = ClampFirstCol(FirstCol);
        scrH->SetVisible(true);
        TrySetValue(*scrH, FirstCol);
    } else {
        scrH->SetVisible(false);
        // Also a FirstCol below SplitCols, which the walks of the view never accept.
        FirstCol = SplitCols;
    }

    if (Layout.VertBarWidth != 0) {
        scrV->Move(Layout.ViewWidth, 0, Layout.VertBarWidth, Layout.ViewHeight);
        scrV->ZOrder(true);
        const short low = ScrollRowMin();
        scrV->SetMin(low);
        if (FirstRow < low) FirstRow = low;
        const short high = ScrollRowMax();
        scrV->SetMax(high);
        if (FirstRow > high) FirstRow = high;
        // Header rows alone can need the bar while there is no scrolling row: the range is 0 .. -1.
        FirstRow = ClampFirstRow(FirstRow);
        scrV->SetVisible(true);
        TrySetValue(*scrV, FirstRow);
    } else {
        scrV->SetVisible(false);
        FirstRow = 0;
    }

    if (Layout.HorzBarHeight != 0 && Layout.VertBarWidth != 0)
        CPivot->Move(Layout.ViewWidth, Layout.ViewHeight, CornerSize, CornerSize);
    else
        CPivot->Move(-1, 0, 1, 0);
}

void Tabrix::UpdateLayoutKeepWidths() {
    const VARIANT_BOOL saved = Layout.HasPercentWidths;
    Layout.HasPercentWidths = VARIANT_FALSE;
    struct Restore {
        VARIANT_BOOL& flag;
        VARIANT_BOOL value;
        ~Restore() { flag = value; }
    } restore{Layout.HasPercentWidths, saved};
    UpdateLayout();
}

short Tabrix::ScrollRowMin() {
    for (int r = 0; r <= Rows - 1; ++r)
        if (RowRecords[r].RowHeight != 0) return static_cast<short>(r);
    return 0;
}

short Tabrix::ScrollRowMax() {
    for (int r = Rows - 1; r >= 0; --r)
        if (RowRecords[r].RowHeight != 0) return static_cast<short>(r);
    return static_cast<short>(Rows - 1);
}

short Tabrix::ScrollColMin() {
    for (int c = std::max<int>(SplitCols, 0); c <= Cols - 1; ++c)
        if (ColRecords[c].ColWidth != 0) return static_cast<short>(c);
    return SplitCols;
}

short Tabrix::ScrollColMax() {
    for (int c = Cols - 1; c >= std::max<int>(SplitCols, 0); --c)
        if (ColRecords[c].ColWidth != 0) return static_cast<short>(c);
    return static_cast<short>(Cols - 1);
}

short Tabrix::FirstRowEndingAt(short last) {
    return FirstEndingAt(RowAxis(), RowHeights{&RowRecords}, last, Layout.ViewHeight);
}

short Tabrix::FirstColEndingAt(short last) {
    return FirstEndingAt(ColAxis(), ColWidths{&ColRecords}, last, Layout.ViewWidth);
}

void Tabrix::Resize() {
    if (fraEdit->Visible()) RaiseAfterEdit(Current.FocusRow, Current.FocusCol);
    UpdateLayout();
    UpdateBackground();
    RedrawGrid();
}

// --- Members ----------------------------------------------------------------------------------

short Tabrix::get_FirstRow() {
    return FirstRow;
}

void Tabrix::put_FirstRow(short newVal) {
    if (newVal == FirstRow) return;
    // The position walks need a first row of 0 or more, also while the bar is hidden.
    FirstRow = ClampFirstRow(newVal);
    UpdateLayoutKeepWidths();
    RedrawGrid();
    NotifyChanged("FirstRow");
}

short Tabrix::get_FirstCol() {
    return FirstCol;
}

void Tabrix::put_FirstCol(short newVal) {
    if (newVal == FirstCol) return;
    FirstCol = ClampFirstCol(newVal);
    UpdateLayoutKeepWidths();
    RedrawGrid();
    NotifyChanged("FirstCol");
}

short Tabrix::get_LastRow() {
    return LastRow;
}

void Tabrix::put_LastRow(short newVal) {
    if (newVal == LastRow && newVal != Rows - 1) return;
    LastRow = std::max<short>(0, std::min<short>(newVal, static_cast<short>(Rows - 1)));
    FirstRow = std::max<short>(0, FirstRowEndingAt(LastRow));
    Paint.PaintLimitRow = Add16(LastRow, 1);
    UpdateLayoutKeepWidths();
    RedrawGrid();
    NotifyChanged("LastRow");
}

short Tabrix::get_LastCol() {
    return LastCol;
}

void Tabrix::put_LastCol(short newVal) {
    if (newVal == LastCol && newVal != Cols - 1) return;
    LastCol = std::max<short>(0, std::min<short>(newVal, static_cast<short>(Cols - 1)));
    FirstCol = std::max(SplitCols, FirstColEndingAt(LastCol));
    Paint.PaintLimitCol = Add16(LastCol, 1);
    UpdateLayoutKeepWidths();
    RedrawGrid();
    NotifyChanged("LastCol");
}

tbCellsEnum Tabrix::get_ScrollTrack() {
    return static_cast<tbCellsEnum>(ScrollTrack);
}

void Tabrix::put_ScrollTrack(tbCellsEnum newVal) {
    if (newVal == ScrollTrack) return;
    ScrollTrack = newVal;
    NotifyChanged("ScrollTrack");
}

} // namespace tabrix
