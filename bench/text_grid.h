// The repaint benchmarks' grid: more rows and columns than the view shows, a short text in
// every cell, grid lines on, laid out and painted once.
#pragma once

#include "control/core/tabrix.h"

#include <string>

namespace tabrix::bench {

inline void FillGrid(Tabrix& t, short rows, short cols) {
    t.put_Cols(cols);
    t.put_Rows(rows);
    t.GridLines = tbBoth;
    for (short r = 0; r < rows; ++r)
        for (short c = 0; c < cols; ++c)
            t.put_Text(r, c, "R" + std::to_string(r) + "C" + std::to_string(c));
    t.UpdateLayout();
    t.RedrawGrid();
}

} // namespace tabrix::bench
