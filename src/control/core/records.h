// The grid's records: the format every cell starts with, the cell, the row and the column.
// Records are plain values held in offset arrays whose lower bound is negative (header rows
// and columns); the control's members read and write their fields directly.
#pragma once

#include "control/core/shared_string.h"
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

// The formatting attributes of one cell; also the type of the control's DefaultFormat. Copying
// copies every field (the font name shares its characters, which never change).
struct CellFormat {
    std::int32_t CellMode = 0;  // tbCellModeEnum
    std::int32_t CellStyle = 0; // tbCellStyleEnum
    OLE_COLOR BackColor = 0;
    OLE_COLOR ForeColor = 0;
    std::int32_t TextAlignment = 0;    // tbAlignTextEnum flags
    std::int32_t PictureAlignment = 0; // tbAlignPictureEnum flags
    short MarginLeft = 0;              // pixels, never negative
    short MarginRight = 0;
    SharedString FontName;
    VARIANT_BOOL FontBold = VARIANT_FALSE;
    VARIANT_BOOL FontItalic = VARIANT_FALSE;
    VARIANT_BOOL FontUnderline = VARIANT_FALSE;
    VARIANT_BOOL FontStrikeThrough = VARIANT_FALSE;
    short FontSize = 0; // whole points
};

// New cells in a header row or column look like buttons.
inline void ApplyHeaderLook(CellFormat& format) {
    format.BackColor = SysButtonFace;
    format.ForeColor = SysButtonText;
    format.CellStyle = 2; // tbCellRaised
}

struct GridCell {
    CellFormat Format;
    short CheckDisabled = 0; // bitwise NOT of the public CheckEnable: 0 means enabled
    SharedString Text;       // for a check-box cell also the check state as text
    SharedString Key;        // the host's string; never drawn
    ComPtr<IPictureDisp> Picture;
    short RowSpan = 0;                    // in a span's parent cell: rows covered (0 or 1: none)
    short ColSpan = 0;                    // in a span's parent cell: columns covered (0: none)
    short ParentRowOffset = 0;            // in a covered cell: row offset to the parent, <= 0
    short ParentColOffset = 0;            // in a covered cell: column offset to the parent, <= 0
    VARIANT_BOOL Covered = VARIANT_FALSE; // lies inside another cell's span
};

struct GridRow {
    OffsetArray<GridCell> Cells; // -FixedCols .. Cols-1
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

} // namespace tabrix
