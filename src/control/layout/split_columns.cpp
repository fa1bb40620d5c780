// The split: the first scrolling columns 0 .. SplitCols-1 frozen beside the header columns. The
// host sets it through SplitCols once ShowSplit is on; the user drags the split bar picSplitCol
// to a column boundary, a ghost line picSplitMove following the pointer. Every full repaint
// places the bar and cancels a split that no longer fits the view (UpdateSplitBar).
//
// The bar reports pointer positions in twips relative to itself; they become pixels of the
// control as the bar's left edge plus the position, rounded, divided by the twips per pixel
// with the remainder dropped.
#include "control/core/tabrix.h"
#include "tabrix/automation/checked16.h"

#include <algorithm>
#include <cmath>

namespace tabrix {

namespace {

inline constexpr short RightButton = 2;

// A position rounded to whole twips, halves to even, within the 16-bit range so that a
// pointer far away cannot overflow the sums below.
long WholeTwips(float position) {
    const float rounded = std::nearbyint(position);
    if (!(rounded >= -32768.0f)) return -32768; // also not a number
    return rounded > 32767.0f ? 32767 : static_cast<long>(rounded);
}

} // namespace

short Tabrix::SplitBarPixel(float x) {
    // A container reporting no twips per pixel is taken as one twip a pixel.
    const long perPixel = std::max<long>(1, TwipsPerPixelX);
    const long pixel = picSplitCol->Left() + WholeTwips(x) / perPixel;
    return static_cast<short>(std::clamp<long>(pixel, -32768, 32767));
}

VARIANT_BOOL Tabrix::get_ShowSplit() {
    return ShowSplit;
}

void Tabrix::put_ShowSplit(VARIANT_BOOL newVal) {
    if (newVal == ShowSplit) return;
    ShowSplit = newVal;
    SplitCols = 0;
    picSplitCol->SetVisible(false);
    Layout.FrozenColsWidth = Layout.FixedColsWidth;
    UpdateLayoutKeepWidths();
    RedrawGrid();
    NotifyChanged("ShowSplit");
}

short Tabrix::get_SplitCols() {
    return SplitCols;
}

// At least two scrolling columns stay beside the split. Raises no event; the repaint closes an
// open editor without AfterEdit.
void Tabrix::put_SplitCols(short newVal) {
    if (!ShowSplit || newVal == SplitCols || newVal >= Cols - 1 || newVal < 0) return;
    const short frozen = SumColWidths(-FixedCols, newVal - 1); // Overflow before anything changes
    SplitCols = newVal;
    Layout.FrozenColsWidth = frozen;
    FirstCol = SplitCols;
    UpdateLayoutKeepWidths();
    RedrawGrid();
    NotifyChanged("SplitCols");
}

void Tabrix::SplitBarPressed(short button, float x) {
    if (button == RightButton) return;
    picSplitMove->Move(SplitBarPixel(x), 0, 2, Layout.ViewHeight);
    // A fresh black line, not what the last drag left in the box's image.
    picSplitMove->Cls();
    picSplitMove->ZOrder(true);
    picSplitMove->SetVisible(true);
}

// Whatever the buttons: the shown ghost line is the drag. It may go left without limit but not
// past the right edge of the painted cells.
void Tabrix::SplitBarMoved(float x) {
    if (!picSplitMove->Visible()) return;
    const long perPixel = std::max<long>(1, TwipsPerPixelX);
    const float limit = static_cast<float>((Paint.PaintedRight - picSplitCol->Left()) * perPixel);
    picSplitMove->Move(SplitBarPixel(std::min(x, limit)), picSplitMove->Top(), picSplitMove->Width(),
                       picSplitMove->Height());
    PaintGhostLine(*picSplitMove);
}

// The column under the drop becomes the last frozen one; a drop on a header column or left of
// the control removes the split. The frozen zone always starts at column 0, so a drop after
// scrolled-out columns freezes those too.
void Tabrix::SplitBarReleased(short button, float x) {
    if (button == RightButton || !picSplitMove->Visible()) return;
    picSplitMove->SetVisible(false);

    short row = NoCell, col = NoCell, edgeRow = NoCell, edgeCol = NoCell;
    short boundary = -1;
    if (HitTest(SplitBarPixel(x), 0, row, col, edgeRow, edgeCol))
        boundary = col;
    else if (x >= 0)
        return; // right of the painted cells
    if (boundary >= Cols - 2) return;

    const short split = boundary < 0 ? short{0} : static_cast<short>(boundary + 1);
    short frozen = 0;
    try {
        frozen = SumColWidths(-FixedCols, split - 1);
    } catch (const AutomationError&) {
        return; // frozen columns wider than 16 bits can count: the drop changes nothing
    }
    SplitCols = split;
    Layout.FrozenColsWidth = frozen;
    FirstCol = SplitCols;
    UpdateLayoutKeepWidths();

    // The repaint cancels a split whose boundary ends up beyond the view (frozen columns that
    // were scrolled out can carry it there), so the host hears the split the repaint leaves.
    if (fraEdit->Visible()) RaiseAfterEdit(Current.FocusRow, Current.FocusCol);
    RedrawGrid();
    RaiseSplitCols(SplitCols);
}

} // namespace tabrix
