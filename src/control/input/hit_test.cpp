// The cell under a point of the client area, and the row and column borders near it.
#include "control/core/tabrix.h"

namespace tabrix {

namespace {

// The first 5 pixels of an index report the border before it, its last 4 its own; an index
// narrower than 10 pixels reports its own where the two zones meet.
template <class Walk>
void NoteBorder(const Walk& walk, int point, int far, short& edge) {
    if (point < walk.Near() + 5) edge = static_cast<short>(walk.Index() - 1);
    if (point > far - 5) edge = static_cast<short>(walk.Index());
}

// Walks one axis of the view to the index under point. The far edge is taken in full width:
// the point lies below 32768, so the walk stops at the index that reaches past it before any
// 16-bit sum could overflow. Returns the index, or NoCell with edge set when point lies exactly
// on the far edge of the last index shown.
template <class Walk>
short IndexAt(Walk walk, int point, int highest, short& edge) {
    for (; !walk.Done(); walk.Next()) {
        const int far = walk.Near() + walk.Size();
        if (point < far) {
            NoteBorder(walk, point, far, edge);
            return static_cast<short>(walk.Index());
        }
    }
    if (point == walk.Near()) edge = static_cast<short>(highest);
    return NoCell;
}

} // namespace

bool Tabrix::HitTest(short x, short y, short& row, short& col, short& edgeRow, short& edgeCol) {
    // A point on the far edge of the view is still tested.
    if (x < 0 || y < 0 || x > Layout.ViewWidth || y > Layout.ViewHeight) return false;
    row = col = NoCell;
    col = IndexAt(ViewCols(), x, Cols - 1, edgeCol);
    if (col == NoCell) return false;
    row = IndexAt(ViewRows(), y, Rows - 1, edgeRow);
    return row != NoCell;
}

void Tabrix::GetCellAtPos(short x, short y, short& row, short& col) {
    short edgeRow = NoCell;
    short edgeCol = NoCell;
    if (!HitTest(x, y, row, col, edgeRow, edgeCol)) row = col = NoCell;
}

} // namespace tabrix
