// The ghost lines that follow the pointer while the split bar is dragged or a row or column is
// sized. A line shows the inverted colours of the cells beneath it: its image is filled white
// and the back-buffer's strip under it is laid over with XOR, which leaves white XOR colour.
#include "control/core/tabrix.h"
#include "tabrix/platform/gdi.h"

namespace tabrix {

void Tabrix::PaintGhostLine(IPictureBox& line) {
    const HDC dc = line.hDC();
    const int width = line.Width();
    const int height = line.Height();
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    BitBlt(dc, 0, 0, width, height, container_->hDC(), line.Left(), line.Top(), SRCINVERT);
    line.Refresh();
}

} // namespace tabrix
