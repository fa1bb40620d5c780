// Merged cells: a parent cell's RowSpan and ColSpan name its block, every other cell of the block
// is covered and points back to it. Putting a span clears the old block's marks and marks the new
// block, taking over any cell of it that another block had marked.
//
// A block never reaches past the grid: a put is cut back to the last row or column, and a grid
// that loses rows or columns cuts its blocks back too (RepairSpans). So every covered cell points
// to a parent inside the grid whose span covers it, which painting, hit testing and the keys rely
// on.
#include "control/core/tabrix.h"

#include <algorithm>

namespace tabrix {

namespace {

// The rows or columns a span value covers: 0, 1 and negative values mean one.
int Extent(short span) {
    return span > 1 ? span : 1;
}

} // namespace

short Tabrix::get_RowSpan(short row, short col) {
    return CellAt(row, col).RowSpan();
}

void Tabrix::put_RowSpan(short row, short col, short newVal) {
    PutSpan(true, row, col, newVal);
}

short Tabrix::get_ColSpan(short row, short col) {
    return CellAt(row, col).ColSpan();
}

// A column span of one is kept as 0, unlike RowSpan, which keeps the 1.
void Tabrix::put_ColSpan(short row, short col, short newVal) {
    PutSpan(false, row, col, newVal == 1 ? short{0} : newVal);
}

void Tabrix::PutSpan(bool alongRows, short row, short col, short value) {
    GridCell& cell = CellAt(row, col);
    // Cut back at the grid's edge; what is left of a column span of one is kept as 0 again.
    const int room = alongRows ? Rows - row : Cols - col;
    if (value > room) value = static_cast<short>(room);
    if (!alongRows && value == 1) value = 0;
    if (value == (alongRows ? cell.RowSpan() : cell.ColSpan())) return;

    // Every cell of the new block gets its record for the span fields first: running out of
    // memory here leaves the grid as it was.
    const int rows = Extent(alongRows ? value : cell.RowSpan());
    const int cols = Extent(alongRows ? cell.ColSpan() : value);
    cell.HoldExtra();
    if (value >= 0)
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
                CellRecords(row + i, col + j).HoldExtra();

    MarkSpan(row, col, false); // the old block, with the spans still stored
    if (alongRows)
        cell.SetRowSpan(value);
    else
        cell.SetColSpan(value);
    MarkSpan(row, col, true);
    cell.SetCovered(VARIANT_FALSE);
    cell.SetParentRowOffset(0);
    cell.SetParentColOffset(0);
    if (value > 1) Spans.SpansMade = true;
    // The current cell stays; the focus follows it into or out of the block, so the rectangle
    // is drawn on the block that holds it.
    ResolveFocus();
    RedrawGrid();
}

// The block includes the parent itself: the caller resets it afterwards. Only cells of the grid
// are written, whatever the stored spans say.
void Tabrix::MarkSpan(short row, short col, bool on) {
    const GridCell& parent = CellRecords(row, col);
    const short rs = parent.RowSpan();
    const short cs = parent.ColSpan();
    if (rs < 2 && cs < 2) return;
    const int lastRow = std::min(row + (rs == 0 ? 1 : rs) - 1, Rows - 1);
    const int lastCol = std::min(col + (cs == 0 ? 1 : cs) - 1, Cols - 1);
    for (int i = row; i <= lastRow; ++i)
        for (int j = col; j <= lastCol; ++j) {
            GridCell& cell = CellRecords(i, j);
            cell.SetCovered(on ? VARIANT_TRUE : VARIANT_FALSE);
            cell.SetParentColOffset(on ? static_cast<short>(col - j) : short{0});
            cell.SetParentRowOffset(on ? static_cast<short>(row - i) : short{0});
        }
}

// The parent keeps its content; the cells that pointed to it stand alone. Clearing fields makes
// no record, so this cannot fail.
void Tabrix::DissolveSpan(int row, int col) {
    GridCell& parent = CellRecords(row, col);
    const int lastRow = std::min(row + Extent(parent.RowSpan()) - 1, Rows - 1);
    const int lastCol = std::min(col + Extent(parent.ColSpan()) - 1, Cols - 1);
    for (int i = row; i <= lastRow; ++i)
        for (int j = col; j <= lastCol; ++j) {
            GridCell& cell = CellRecords(i, j);
            if (!cell.Covered() || i + cell.ParentRowOffset() != row || j + cell.ParentColOffset() != col)
                continue;
            cell.SetCovered(VARIANT_FALSE);
            cell.SetParentRowOffset(0);
            cell.SetParentColOffset(0);
        }
    parent.SetRowSpan(0);
    parent.SetColSpan(0);
}

void Tabrix::RepairSpans() {
    if (!Spans.SpansMade) return;
    for (int r = -FixedRows; r <= Rows - 1; ++r)
        for (int c = -FixedCols; c <= Cols - 1; ++c) {
            GridCell& cell = CellRecords(r, c);
            if (!cell.HasSpanFields()) continue;
            if (cell.RowSpan() > Rows - r) cell.SetRowSpan(static_cast<short>(Rows - r));
            if (cell.ColSpan() > Cols - c) cell.SetColSpan(static_cast<short>(Cols - c == 1 ? 0 : Cols - c));
            if (!cell.Covered()) continue;
            const int pr = r + cell.ParentRowOffset();
            const int pc = c + cell.ParentColOffset();
            bool covers = IsGridCell(pr, pc) && cell.ParentRowOffset() <= 0 && cell.ParentColOffset() <= 0;
            if (covers) {
                const GridCell& parent = CellRecords(pr, pc);
                covers = r < pr + Extent(parent.RowSpan()) && c < pc + Extent(parent.ColSpan());
            }
            if (covers) continue;
            cell.SetCovered(VARIANT_FALSE);
            cell.SetParentRowOffset(0);
            cell.SetParentColOffset(0);
        }
}

short Tabrix::get_ParentRow(short row, short col) {
    return static_cast<short>(row + CellAt(row, col).ParentRowOffset());
}

short Tabrix::get_ParentCol(short row, short col) {
    return static_cast<short>(col + CellAt(row, col).ParentColOffset());
}

VARIANT_BOOL Tabrix::IsParent(short row, short col, short parentRow, short parentCol) {
    if (!IsGridCell(row, col)) return VARIANT_FALSE;
    const GridCell& cell = CellRecords(row, col);
    return ToVariantBool(row + cell.ParentRowOffset() == parentRow &&
                         col + cell.ParentColOffset() == parentCol);
}

} // namespace tabrix
