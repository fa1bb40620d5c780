// Formatting and clearing a whole row or column in one call. Each walk writes one cell and paints
// it into the back-buffer before going on to the next, in increasing index order, and the host
// is refreshed once after the walk. None of these puts compares with the old values.
//
// Header cells: a colour or style set on a scrolling column reaches only its scrolling rows,
// set on a header column it reaches every row (rows likewise); modes never reach header cells.
#include "control/core/tabrix.h"

namespace tabrix {

namespace {

constexpr std::int32_t ModeCheckBox = 1; // tbCheckBox

// The first row a column's colour and style reach, and the first column a row's.
int FirstRowFor(const Tabrix& grid, short col) {
    return col < 0 ? -grid.FixedRows : 0;
}
int FirstColFor(const Tabrix& grid, short row) {
    return row < 0 ? -grid.FixedCols : 0;
}

// Writes one format field in rows first .. Rows-1 of column col, painting each cell. The records
// are looked up again for every cell rather than held across the painting.
template <class T>
void SetColumnFormat(Tabrix& grid, short col, int first, T CellFormat::*field, T value) {
    grid.ColAt(col); // Subscript out of range before anything changes, also with no rows
    FieldChange change(grid.Formats, field, value);
    for (int r = first; r <= grid.Rows - 1; ++r) {
        GridCell& cell = grid.CellRecords(r, col);
        cell.Format = change(cell.Format);
        grid.PaintCellIfVisible(static_cast<short>(r), col);
    }
    grid.Container().Refresh();
}

template <class T>
void SetRowFormat(Tabrix& grid, short row, int first, T CellFormat::*field, T value) {
    grid.RowAt(row);
    FieldChange change(grid.Formats, field, value);
    for (int c = first; c <= grid.Cols - 1; ++c) {
        GridCell& cell = grid.CellRecords(row, c);
        cell.Format = change(cell.Format);
        grid.PaintCellIfVisible(row, static_cast<short>(c));
    }
    grid.Container().Refresh();
}

void ClearCell(Tabrix& grid, short row, short col) {
    GridCell& cell = grid.CellRecords(row, col);
    cell.SetText({});
    cell.SetKey({});
    grid.PaintCellIfVisible(row, col);
}

} // namespace

// Paints into the back-buffer only: no focus rectangle, no refresh; the caller refreshes once
// after its loop.
void Tabrix::PaintCellIfVisible(short row, short col) {
    if (!IsCellInView(row, col)) return;
    Paint.PaintRow = row;
    Paint.PaintCol = col;
    Paint.PaintState = PaintNormal;
    DrawCell();
}

void Tabrix::put_ColBackColor(short col, OLE_COLOR newVal) {
    SetColumnFormat(*this, col, FirstRowFor(*this, col), &CellFormat::BackColor, newVal);
}

void Tabrix::put_ColForeColor(short col, OLE_COLOR newVal) {
    SetColumnFormat(*this, col, FirstRowFor(*this, col), &CellFormat::ForeColor, newVal);
}

void Tabrix::put_ColStyle(short col, tbCellStyleEnum newVal) {
    SetColumnFormat(*this, col, FirstRowFor(*this, col), &CellFormat::CellStyle, std::int32_t{newVal});
}

void Tabrix::put_ColLineColor(short col, OLE_COLOR newVal) {
    ColAt(col).LineColor = newVal;
    for (int r = 0; r <= Rows - 1; ++r)
        PaintCellIfVisible(static_cast<short>(r), col);
    Container().Refresh();
}

// Only a check box looks different at once; other modes show when the cell is next painted.
void Tabrix::put_ColMode(short col, tbCellModeEnum newVal) {
    ColAt(col);
    FieldChange change(Formats, &CellFormat::CellMode, std::int32_t{newVal});
    for (int r = 0; r <= Rows - 1; ++r) {
        GridCell& cell = CellRecords(r, col);
        cell.Format = change(cell.Format);
        if (newVal == ModeCheckBox) PaintCellIfVisible(static_cast<short>(r), col);
    }
    Container().Refresh();
}

void Tabrix::put_RowBackColor(short row, OLE_COLOR newVal) {
    SetRowFormat(*this, row, FirstColFor(*this, row), &CellFormat::BackColor, newVal);
}

void Tabrix::put_RowForeColor(short row, OLE_COLOR newVal) {
    SetRowFormat(*this, row, FirstColFor(*this, row), &CellFormat::ForeColor, newVal);
}

void Tabrix::put_RowStyle(short row, tbCellStyleEnum newVal) {
    SetRowFormat(*this, row, FirstColFor(*this, row), &CellFormat::CellStyle, std::int32_t{newVal});
}

void Tabrix::put_RowLineColor(short row, OLE_COLOR newVal) {
    RowAt(row).LineColor = newVal;
    for (int c = 0; c <= Cols - 1; ++c)
        PaintCellIfVisible(row, static_cast<short>(c));
    Container().Refresh();
}

void Tabrix::put_RowMode(short row, tbCellModeEnum newVal) {
    RowAt(row);
    FieldChange change(Formats, &CellFormat::CellMode, std::int32_t{newVal});
    for (int c = 0; c <= Cols - 1; ++c) {
        GridCell& cell = CellRecords(row, c);
        cell.Format = change(cell.Format);
        if (newVal == ModeCheckBox) PaintCellIfVisible(row, static_cast<short>(c));
    }
    Container().Refresh();
}

// Texts and keys only: formats, pictures, spans and check states stay. The header rows come
// after the scrolling ones.
void Tabrix::ClearCol(short col, std::optional<VARIANT_BOOL> alsoFixedCells) {
    ColAt(col);
    for (int r = 0; r <= Rows - 1; ++r)
        ClearCell(*this, static_cast<short>(r), col);
    if (alsoFixedCells.value_or(VARIANT_FALSE) != VARIANT_FALSE) {
        for (int r = -FixedRows; r <= -1; ++r)
            ClearCell(*this, static_cast<short>(r), col);
    }
    Container().Refresh();
}

void Tabrix::ClearRow(short row, std::optional<VARIANT_BOOL> alsoFixedCells) {
    RowAt(row);
    for (int c = 0; c <= Cols - 1; ++c)
        ClearCell(*this, row, static_cast<short>(c));
    if (alsoFixedCells.value_or(VARIANT_FALSE) != VARIANT_FALSE) {
        for (int c = -FixedCols; c <= -1; ++c)
            ClearCell(*this, row, static_cast<short>(c));
    }
    Container().Refresh();
}

} // namespace tabrix
