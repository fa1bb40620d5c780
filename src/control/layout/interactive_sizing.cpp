// Sizing rows and columns with the mouse. Column borders are grabbed in the band of the header
// rows, row borders in the band of the header columns; a border that may be dragged shows a
// sizing pointer, a press with the left button starts the sizing, a 2-pixel ghost line follows
// the pointer, and the release stores the new size and tells the host (ResizeCol, ResizeRow).
//
// The pointer paths call SizingMove at every move, SizingPress at a press of the left button
// alone and SizingRelease at a release while a ghost line is shown. The control's pointer says
// which sizing a press starts: custom with picSizerV's image for a column, with picSizerH's for
// a row.
//
// A host may change the grid from the events raised on the way (CellOut at the press, AfterEdit
// and the resize events at the release): the indices kept across them are checked against the
// grid before they address a record.
#include "control/core/tabrix.h"
#include "tabrix/automation/checked16.h"

#include <algorithm>
#include <cmath>

namespace tabrix {

namespace {

// A press position in whole pixels, halves to even, within what a window position can hold.
int WholePixels(float position) {
    const float rounded = std::nearbyint(position);
    if (!(rounded >= -32768.0f)) return -32768; // also not a number
    return rounded > 32767.0f ? 32767 : static_cast<int>(rounded);
}

// The size a ghost line gives: from the sized row's or column's near edge to the line.
short SizeUpTo(int line, short nearEdge) {
    return static_cast<short>(std::clamp(line - nearEdge, 0, 32767));
}

} // namespace

// --- Members ----------------------------------------------------------------------------------

tbCellsEnum Tabrix::get_ResizeMode() {
    return static_cast<tbCellsEnum>(ResizeMode);
}

void Tabrix::put_ResizeMode(tbCellsEnum newVal) {
    if (newVal == ResizeMode) return;
    ResizeMode = newVal;
    ApplyResizeMode();
    NotifyChanged("ResizeMode");
}

// Hidden rows and columns stay hidden (their flag stays false) and header ones keep theirs. A
// value outside the enumeration leaves the defaults as they were, and they are applied again.
void Tabrix::ApplyResizeMode() {
    switch (ResizeMode) {
    case tbNone:
        Sizing.RowResizeDefault = VARIANT_FALSE;
        Sizing.ColResizeDefault = VARIANT_FALSE;
        break;
    case tbRow:
        Sizing.RowResizeDefault = VARIANT_TRUE;
        Sizing.ColResizeDefault = VARIANT_FALSE;
        break;
    case tbColumn:
        Sizing.RowResizeDefault = VARIANT_FALSE;
        Sizing.ColResizeDefault = VARIANT_TRUE;
        break;
    case tbBoth:
        Sizing.RowResizeDefault = VARIANT_TRUE;
        Sizing.ColResizeDefault = VARIANT_TRUE;
        break;
    default:
        break;
    }
    for (int r = 0; r <= Rows - 1; ++r) {
        GridRow& row = RowRecords[r];
        if (!IsHidden(row)) row.RowResize = Sizing.RowResizeDefault;
    }
    for (int c = 0; c <= Cols - 1; ++c) {
        GridCol& col = ColRecords[c];
        if (!IsHidden(col)) col.ColResize = Sizing.ColResizeDefault;
    }
}

VARIANT_BOOL Tabrix::get_ColResize(short col) {
    if (col < 0) return VARIANT_FALSE;
    return ColAt(col).ColResize;
}

// Stored directly: the flag matters only to the next pointer move, so nothing is repainted.
void Tabrix::put_ColResize(short col, VARIANT_BOOL newVal) {
    if (col < 0) return;
    GridCol& record = ColAt(col);
    if (record.ColResize == newVal) return;
    record.ColResize = newVal;
    NotifyChanged("ColResize");
}

VARIANT_BOOL Tabrix::get_RowResize(short row) {
    if (row < 0) return VARIANT_FALSE;
    return RowAt(row).RowResize;
}

void Tabrix::put_RowResize(short row, VARIANT_BOOL newVal) {
    if (row < 0) return;
    GridRow& record = RowAt(row);
    if (record.RowResize == newVal) return;
    record.RowResize = newVal;
    NotifyChanged("RowResize");
}

VARIANT_BOOL Tabrix::get_SizingRows() {
    return SizingRows;
}

void Tabrix::put_SizingRows(VARIANT_BOOL newVal) {
    if (newVal == SizingRows) return;
    SizingRows = newVal;
    NotifyChanged("SizingRows");
}

// --- The pointer ------------------------------------------------------------------------------

void Tabrix::SizingMove(short x, short y, short button) {
    IContainer& c = *container_;
    const PointerState& p = Pointer;
    c.SetMousePointer(MousePointerDefault);
    const auto show = [&](IPictureBox* line) {
        c.SetMousePointer(MousePointerCustom);
        c.SetMouseIcon(line->MouseIcon().Get());
    };

    // A border inside a merged block cannot be dragged: the column must end the block that holds
    // the cell of the last row the pointer found. When that row is gone (the grid shrank since),
    // there is no block to ask and the border counts as a block's end.
    const auto endsColBlock = [&](short col) {
        if (!IsGridCell(p.LastHitRow, col)) return true;
        const short parentRow = ParentRowOf(p.LastHitRow, col);
        const short parentCol = ParentColOf(p.LastHitRow, col);
        if (!IsGridCell(parentRow, parentCol)) return true;
        const short span = CellRecords(parentRow, parentCol).ColSpan();
        return col == parentCol + (span > 0 ? span - 1 : 0);
    };
    const auto endsRowBlock = [&](short row) {
        if (!IsGridCell(row, p.LastHitCol)) return true;
        const short parentRow = ParentRowOf(row, p.LastHitCol);
        const short parentCol = ParentColOf(row, p.LastHitCol);
        if (!IsGridCell(parentRow, parentCol)) return true;
        const short span = CellRecords(parentRow, parentCol).RowSpan();
        return row == parentRow + (span > 0 ? span - 1 : 0);
    };

    // Fixed and split columns are never sized (nor NoCell, below every index); a column of
    // non-zero width scrolled out to the left does not qualify.
    const short edgeCol = p.EdgeCol;
    if (y <= Layout.FixedRowsHeight && edgeCol >= SplitCols && edgeCol <= Cols - 1 &&
        (edgeCol >= FirstCol || ColRecords[edgeCol].ColWidth == 0) && endsColBlock(edgeCol) &&
        ColRecords[edgeCol].ColResize && (button == 0 || Sizing.ColSizing))
        show(picSizerV);

    // Set second, the row pointer wins where both hold.
    const short edgeRow = p.EdgeRow;
    if (x <= Layout.FixedColsWidth && edgeRow >= 0 && edgeRow <= Rows - 1 && p.HitCol <= 0 &&
        (edgeRow >= FirstRow || RowRecords[edgeRow].RowHeight == 0) && endsRowBlock(edgeRow) &&
        RowRecords[edgeRow].RowResize && (button == 0 || Sizing.RowSizing))
        show(picSizerH);

    // The line stops at the sized column's left edge and at the view's right edge.
    if (Sizing.ColSizing) {
        show(picSizerV);
        const short at = x < Sizing.SizedColLeft ? Sizing.SizedColLeft : std::min(x, Layout.ViewWidth);
        picSizerV->Move(at, picSizerV->Top(), picSizerV->Width(), picSizerV->Height());
        picSizerV->SetVisible(true);
        PaintGhostLine(*picSizerV);
    }
    if (Sizing.RowSizing) {
        show(picSizerH);
        const short at = y < Sizing.SizedRowTop ? Sizing.SizedRowTop : std::min(y, Layout.ViewHeight);
        picSizerH->Move(0, at, picSizerH->Width(), picSizerH->Height());
        picSizerH->SetVisible(true);
        PaintGhostLine(*picSizerH);
    }
}

// The line starts at the press, not at the border: a press and release without a move sets the
// size to the press position minus the near edge, up to 4 pixels either way.
void Tabrix::SizingPress(float x, float y) {
    IContainer& c = *container_;
    if (c.MousePointer() != MousePointerCustom) return;
    const ComPtr<IPicture> icon = c.MouseIcon();
    PointerState& p = Pointer;
    if (icon && icon == picSizerV->MouseIcon()) {
        if (p.EdgeCol < 0 || p.EdgeCol > Cols - 1) return; // the grid shrank since the move
        // A column scrolled out (of width 0) is sized from the first scrolling column's edge.
        Sizing.SizedColLeft = ViewCols().NearEdgeOf(std::max(p.EdgeCol, FirstCol));
        Sizing.SizedCol = p.EdgeCol;
        picSizerV->Move(WholePixels(x), 0, 2, Layout.ViewHeight);
        picSizerV->Cls();
        picSizerV->ZOrder(true);
        picSizerV->SetVisible(true);
        Sizing.ColSizing = VARIANT_TRUE;
    } else if (icon && icon == picSizerH->MouseIcon()) {
        if (p.EdgeRow < 0 || p.EdgeRow > Rows - 1) return;
        Sizing.SizedRowTop = ViewRows().NearEdgeOf(std::max(p.EdgeRow, FirstRow));
        Sizing.SizedRow = p.EdgeRow;
        picSizerH->Move(0, WholePixels(y), Layout.ViewWidth, 2);
        picSizerH->Cls();
        picSizerH->ZOrder(true);
        picSizerH->SetVisible(true);
        Sizing.RowSizing = VARIANT_TRUE;
    } else {
        return;
    }

    // The hover polling pauses while the sizing lasts.
    if (p.HoverRow != NoCell && p.HoverCol != NoCell) {
        RaiseCellOut(p.HoverRow, p.HoverCol);
        p.HoverRow = p.HoverCol = NoCell;
    }
    Timer1->SetEnabled(false);
    Timer1->SetInterval(0);
}

// The size is stored directly: no property-changed notification, and a column with a
// percentage gets it back at the next full layout update. Only scrolling rows and columns
// right of the split are sized, so the header and frozen sums stand. The sizing ends before
// the host hears of it, so that input arriving during its handlers finds no sizing to resume
// and leaves no ghost line behind.
void Tabrix::SizingRelease() {
    container_->SetMousePointer(MousePointerDefault);

    if (picSizerV->Visible()) {
        picSizerV->SetVisible(false);
        if (Sizing.ColSizing) {
            Sizing.ColSizing = VARIANT_FALSE;
            const short col = Sizing.SizedCol;
            // A host that shrank the grid past the column since the press leaves nothing to size.
            if (col >= 0 && col <= Cols - 1) {
                ColRecords[col].ColWidth = SizeUpTo(picSizerV->Left(), Sizing.SizedColLeft);
                if (col < FirstCol) FirstCol = col;
                UpdateLayoutKeepWidths();
                if (fraEdit->Visible()) RaiseAfterEdit(Current.FocusRow, Current.FocusCol);
                RaiseResizeCol(col);
                RedrawGrid();
            }
        }
        Pointer.HoverRow = Pointer.HoverCol = NoCell;
    }

    if (picSizerH->Visible()) {
        picSizerH->SetVisible(false);
        if (Sizing.RowSizing) {
            Sizing.RowSizing = VARIANT_FALSE;
            const short row = Sizing.SizedRow;
            if (row >= 0 && row <= Rows - 1) {
                const short height = SizeUpTo(picSizerH->Top(), Sizing.SizedRowTop);
                RowRecords[row].RowHeight = height;
                if (SizingRows) ApplyDefaultHeight(height);
                if (row < FirstRow) FirstRow = row;
                UpdateLayoutKeepWidths();
                if (fraEdit->Visible()) RaiseAfterEdit(Current.FocusRow, Current.FocusCol);
                RaiseResizeRow(row);
                RedrawGrid();
            }
        }
        Pointer.HoverRow = Pointer.HoverCol = NoCell;
    }
}

} // namespace tabrix
