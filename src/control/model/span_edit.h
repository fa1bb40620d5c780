// Blocks that a structural edit or a sort cuts. The edit names where each old row (or column)
// lands; a block survives when all its rows (or columns) land next to each other in their order,
// and is dissolved otherwise, before the records move: its parent keeps its content and loses
// its span, its covered cells stand alone. A block of one row travels whole with its row.
#pragma once

#include "control/core/tabrix.h"

namespace tabrix {

// Where an old index lands: a dropped row or column.
inline constexpr int Gone = -1 << 20;

template <class Map>
void Tabrix::DissolveCutBlocks(bool alongRows, Map map) {
    if (!Spans.SpansMade) return;
    for (int r = -FixedRows; r <= Rows - 1; ++r)
        for (int c = -FixedCols; c <= Cols - 1; ++c) {
            const GridCell& cell = CellRecords(r, c);
            if (!cell.HasSpanFields()) continue;
            const short span = alongRows ? cell.RowSpan() : cell.ColSpan();
            if (span < 2) continue;
            const int first = alongRows ? r : c;
            const int last = std::min(first + span - 1, alongRows ? Rows - 1 : Cols - 1);
            const int lands = map(first);
            bool whole = lands != Gone;
            for (int i = first + 1; whole && i <= last; ++i)
                whole = map(i) == lands + (i - first);
            if (!whole) DissolveSpan(r, c);
        }
}

} // namespace tabrix
