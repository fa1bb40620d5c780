// Fitting rows and columns to what they hold: AdjustSizeCol and AdjustSizeRow measure the text
// of every cell of a column or row the way the cell painter draws it, AutoSizeRows gives every
// scrolling row the height of a number of lines in the control's font, GetSizeCell reports the
// size of the block a cell occupies.
//
// Each measured cell gets a font of its own face, size, bold and italic (underline and
// strikethrough do not change the size of text), created and deleted around its measurement;
// the text layer's cache of realised faces makes that cheap. The fitting methods measure every
// cell on its own: spans, check boxes and pictures are not considered.
//
// All sizes are 16-bit. Each new size is stored as it is found and undone when a later one, or
// a header or frozen sum, would pass 32767, so an Overflow leaves the grid as it was.
#include "control/core/tabrix.h"
#include "tabrix/automation/checked16.h"
#include "tabrix/platform/gdi.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tabrix {

namespace {

// Measuring, not drawing: the rectangle grows to the text's extent, prefixes stay as they are,
// and multi-line text wraps at the rectangle's width.
inline constexpr UINT MeasureFlags = DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK;

// A memory context compatible with the screen, for the length of one fitting call.
class MeasuringContext {
public:
    MeasuringContext() : dc_(CreateCompatibleDC(0)) {}
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;
    ~MeasuringContext() { DeleteDC(dc_); }

    // Grows rect from (0, 0) to the text's extent in a font of this face and size (points at
    // twipsPerPixel); returns DrawTextA's result, the height. Both strings end at their first
    // zero character.
    int Measure(const char* face, short points, bool bold, bool italic, short twipsPerPixel, const char* text,
                UINT flags, RECT& rect) {
        const HFONT font =
            CreateFontA(MulDiv(-20, points, twipsPerPixel), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL,
                        italic ? 1u : 0u, 0, 0, 0, 0, 0, 0, 0, face);
        const HGDIOBJ previous = SelectObject(dc_, font);
        const int height = DrawTextA(dc_, text, -1, &rect, flags);
        SelectObject(dc_, previous);
        DeleteObject(font);
        return height;
    }

    // A cell's text as the painter draws it; single-line cells are measured on one line.
    RECT MeasureCell(const GridCell& cell, int width, int height, short twipsPerPixel) {
        const CellFormat& f = *cell.Format;
        RECT rect{0, 0, width, height};
        const UINT flags = MeasureFlags | ((f.TextAlignment & tbSingleLine) ? DT_SINGLELINE : 0u);
        // The stored strings keep a zero after their last character.
        const std::string_view text = cell.Text();
        Measure(f.FontName.Empty() ? "" : f.FontName.View().data(), f.FontSize, f.FontBold != 0,
                f.FontItalic != 0, twipsPerPixel, text.empty() ? "" : text.data(), flags, rect);
        return rect;
    }

private:
    HDC dc_;
};

// The sizes written so far, to be put back when a later one overflows.
class SizeChanges {
public:
    void Set(short& field, short value) {
        if (field == value) return;
        undo_.emplace_back(&field, field);
        field = value;
    }
    void Undo() {
        for (auto it = undo_.rbegin(); it != undo_.rend(); ++it)
            *it->first = it->second;
    }

private:
    std::vector<std::pair<short*, short>> undo_;
};

// The field that holds a row's or column's size: the saved one while it is hidden, so that it
// stays hidden and shows the new size when it is shown again.
short& SizeField(GridRow& row) {
    return IsHidden(row) ? row.SavedHeight : row.RowHeight;
}
short& SizeField(GridCol& col) {
    return IsHidden(col) ? col.SavedWidth : col.ColWidth;
}

short Plus(short a, std::int64_t b) {
    return Narrow16(std::int64_t{a} + b);
}

// Runs a fitting pass, which stores its sizes through `changes`, and the header and frozen sums
// after it; when either overflows, every size goes back and the error goes on to the caller.
// Then the layout, the background and the view follow the new sizes.
template <class Pass>
void FitThenRelayout(Tabrix& t, Pass pass) {
    SizeChanges changes;
    try {
        pass(changes);
        t.ComputeFixedRowsHeight();
        t.ComputeFrozenWidths();
    } catch (...) {
        changes.Undo();
        t.ComputeFixedRowsHeight();
        throw;
    }
    t.UpdateLayoutKeepWidths();
    t.UpdateBackground();
    t.RedrawGrid();
}

} // namespace

// Rows are measured from the top, each wrapped at the widest width found so far: a wide
// single-line text lets the texts below it wrap more widely. The column ends 8 pixels wider
// than the larger of its old width and its widest content, so it never narrows.
void Tabrix::AdjustSizeCol(short col, VARIANT_BOOL widthOnly) {
    short& width = SizeField(ColAt(col));
    short w = width;
    if (w < 1) return;

    FitThenRelayout(*this, [&](SizeChanges& changes) {
        MeasuringContext context;
        for (int r = -FixedRows; r <= Rows - 1; ++r) {
            const GridCell& cell = CellRecords(r, col);
            const CellFormat& f = *cell.Format;
            GridRow& row = RowRecords[r];
            const RECT rect = context.MeasureCell(cell, Sub16(Sub16(w, f.MarginLeft), f.MarginRight),
                                                  row.RowHeight, TwipsPerPixelY);
            // A hidden row's height 0 is always below the text's: its saved height takes it.
            const short needed = Plus(4, rect.bottom);
            if (!widthOnly && row.RowHeight < needed) changes.Set(SizeField(row), needed);
            w = std::max(w, Plus(Add16(f.MarginLeft, f.MarginRight), rect.right));
        }
        changes.Set(width, Add16(w, 8));
    });
}

// Each cell wraps at its own column's width; the row ends 4 pixels taller than the larger of
// its old height and its tallest content, and no column narrows.
void Tabrix::AdjustSizeRow(short row, VARIANT_BOOL heightOnly) {
    short& height = SizeField(RowAt(row));
    short h = height;
    if (h < 1) return;

    FitThenRelayout(*this, [&](SizeChanges& changes) {
        MeasuringContext context;
        for (int c = -FixedCols; c <= Cols - 1; ++c) {
            const GridCell& cell = CellRecords(row, c);
            const CellFormat& f = *cell.Format;
            GridCol& col = ColRecords[c];
            const short margins = Add16(f.MarginLeft, f.MarginRight);
            const RECT rect = context.MeasureCell(cell, Sub16(col.ColWidth, margins), h, TwipsPerPixelY);
            const short fitting = Plus(Add16(margins, 8), rect.right);
            if (!heightOnly && fitting > col.ColWidth) changes.Set(SizeField(col), fitting);
            h = std::max(h, Narrow16(std::int64_t{rect.bottom}));
        }
        changes.Set(height, Add16(h, 4));
    });
}

// "Aj" holds a capital's height and a descender; a lone carriage return ends a line, so the
// text is as high as `rows` lines of the control's font. Hidden rows come back at the new
// height, their resize flag unchanged; header rows keep theirs.
void Tabrix::AutoSizeRows(short rows) {
    if (rows <= 0) return;
    std::string text = "Aj";
    text.reserve(static_cast<std::size_t>(rows) * 3);
    for (short i = 1; i < rows; ++i)
        text += "\rAj";

    std::string face;
    CY size{};
    VARIANT_BOOL bold = VARIANT_FALSE;
    VARIANT_BOOL italic = VARIANT_FALSE;
    if (Font) {
        Font->get_Name(&face);
        Font->get_Size(&size);
        Font->get_Bold(&bold);
        Font->get_Italic(&italic);
    }
    RECT rect{0, 0, 5, 5};
    const int measured =
        MeasuringContext().Measure(face.c_str(), Variant::Currency(size).ToI2(), bold != 0, italic != 0,
                                   TwipsPerPixelY, text.c_str(), MeasureFlags, rect);
    if (measured > 0) DefaultHeight = Plus(4, measured);

    for (int r = 0; r <= Rows - 1; ++r)
        RowRecords[r].RowHeight = DefaultHeight;
    UpdateLayout();
    UpdateBackground();
    RedrawGrid();
}

// The whole block of a merged cell, from its parent; hidden rows and columns inside count 0.
void Tabrix::GetSizeCell(short row, short col, short& width, short& height) {
    const short parentRow = Add16(row, CellAt(row, col).ParentRowOffset());
    const short parentCol = Add16(col, CellAt(row, col).ParentColOffset());
    const GridCell& parent = CellAt(parentRow, parentCol);
    const int rowSpan = parent.RowSpan();
    const int colSpan = parent.ColSpan();
    const short h = SumRowHeights(parentRow, parentRow + (rowSpan > 0 ? rowSpan - 1 : 0));
    const short w = SumColWidths(parentCol, parentCol + (colSpan > 0 ? colSpan - 1 : 0));
    width = w;
    height = h;
}

} // namespace tabrix
