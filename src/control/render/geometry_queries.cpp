// Where a cell lies, and copies of what the view shows into a device context of the host's.
// The copies come from the back-buffer as the last repaint left it; nothing is painted for them.
//
// The device context is a handle the host gives: the drawing layer looks it up in its table,
// so a handle it does not know makes the block transfer fail and receives nothing.
#include "control/core/tabrix.h"
#include "tabrix/automation/checked16.h"
#include "tabrix/platform/gdi.h"

namespace tabrix {

namespace {

// What a border adds to a position measured from the control's outer corner, in twips.
short BorderTwips(std::int32_t borderStyle) {
    switch (borderStyle) {
    case tbInset:
        return 30;
    case tbInsetThin:
        return 15;
    default:
        return 0;
    }
}

} // namespace

// A covered cell gets its own position, not its span's; an index scrolled out gets the edge of
// the first scrolling one shown, an index below the grid 0.
void Tabrix::GetCellPosition(short row, short col, short& x, short& y) {
    x = ViewCols().NearEdgeOf(col);
    y = ViewRows().NearEdgeOf(row);
}

// Both products are formed before either is stored, so an overflow changes neither.
void Tabrix::GetPositionCell(short Row, short Col, short& x, short& y) {
    short px = 0;
    short py = 0;
    GetCellPosition(Row, Col, px, py);
    const short border = BorderTwips(BorderStyle);
    const short twipsX = Add16(Mul16(px, TwipsPerPixelX), border);
    const short twipsY = Add16(Mul16(py, TwipsPerPixelY), border);
    x = twipsX;
    y = twipsY;
}

// The whole block of a merged cell, from its parent's corner.
void Tabrix::GetPictureCell(short Row, short Col, std::int32_t PictureHdc, std::int32_t dwRop) {
    const short parentRow = Add16(Row, CellAt(Row, Col).ParentRowOffset());
    const short parentCol = Add16(Col, CellAt(Row, Col).ParentColOffset());
    short x = 0;
    short y = 0;
    GetCellPosition(parentRow, parentCol, x, y);
    short width = 0;
    short height = 0;
    GetSizeCell(Row, Col, width, height);
    BitBlt(static_cast<HDC>(PictureHdc), 0, 0, width, height, container_->hDC(), x, y,
           static_cast<DWORD>(dwRop));
}

// y and Height come by reference and are only read.
void Tabrix::GetPictureGrid(short x, short& y, short Width, short& Height, std::int32_t PictureHdc,
                            std::int32_t dwRop) {
    BitBlt(static_cast<HDC>(PictureHdc), 0, 0, Width, Height, container_->hDC(), x, y,
           static_cast<DWORD>(dwRop));
}

} // namespace tabrix
