// The grid's records: the cell, the row and the column. Rows and columns are plain values held
// in offset arrays whose lower bound is negative (header rows and columns); the cells stand in
// one block indexed the same way, each referring to a held format (format_pool.h) and holding
// its content in one word (cell_content.h).
#pragma once

#include "control/core/cell_content.h"
#include "control/core/cell_store.h"
#include "control/core/format_pool.h"
#include "tabrix/automation/offset_array.h"
#include "tabrix/automation/picture.h"
#include "tabrix/automation/types.h"

#include <cstdint>

namespace tabrix {

// No row or no column in state fields such as CurrentRow (not -32768).
inline constexpr short NoCell = -32767;

// System colours the records start with.
inline constexpr OLE_COLOR SysButtonFace = 0x8000000F;
inline constexpr OLE_COLOR SysButtonText = 0x80000012;
inline constexpr OLE_COLOR SysWindowText = 0x80000008;
inline constexpr OLE_COLOR SysWindow = 0x80000005;
inline constexpr OLE_COLOR SysButtonShadow = 0x80000010;

// New cells in a header row or column look like buttons.
inline void ApplyHeaderLook(CellFormat& format) {
    format.BackColor = SysButtonFace;
    format.ForeColor = SysButtonText;
    format.CellStyle = 2; // tbCellRaised
}

// One cell: a reference to its held format and, in one word, its content (text, key, picture,
// check state, span fields). Sixteen bytes; from outside it behaves as if it held a copy of all.
struct GridCell : CellContent {
    GridCell() = default;
    explicit GridCell(FormatRef format) : Format(std::move(format)) {}
    FormatRef Format;
};

// A row's own fields; its cells stand in the control's CellRecords.
struct GridRow {
    VARIANT_BOOL RowSelected = VARIANT_FALSE;
    VARIANT_BOOL RowResize = VARIANT_FALSE;
    OLE_COLOR LineColor = 0;
    short RowHeight = 0;   // pixels; 0 for a hidden row
    short SavedHeight = 0; // restored when a hidden row is shown
};

struct GridCol {
    VARIANT_BOOL ColSelected = VARIANT_FALSE;
    VARIANT_BOOL ColResize = VARIANT_FALSE;
    OLE_COLOR LineColor = 0;
    short ColWidth = 0;               // pixels; 0 for a hidden column
    short SavedWidth = 0;             // restored when a hidden column is shown
    std::uint8_t ColWidthPercent = 0; // of the free width; 0: fixed pixel width
    short ColOrder = 0;
    std::int32_t SortType = 0;  // tbTypeColEnum
    std::int32_t SortOrder = 0; // tbOrderEnum
    VARIANT_BOOL SortUseKey = VARIANT_FALSE;
};

// Hidden, as HideRow and HideCol leave a row or column: no size and not resizable. A zero
// size that may be resized is an empty row or column, not a hidden one.
inline bool IsHidden(const GridRow& row) {
    return row.RowHeight == 0 && row.RowResize == VARIANT_FALSE;
}
inline bool IsHidden(const GridCol& col) {
    return col.ColWidth == 0 && col.ColResize == VARIANT_FALSE;
}

using RowArray = OffsetArray<GridRow>;
using ColArray = OffsetArray<GridCol>;
using CellArray = CellStore<GridCell>;

} // namespace tabrix
