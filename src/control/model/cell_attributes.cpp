// One cell's content and format, and the two control-wide defaults that shape cells. Every cell
// member works on the record at exactly (row, col), even a cell covered by a span; a put that
// changes what the cell shows repaints that cell, and a put of the stored value does nothing.
#include "control/core/tabrix.h"

namespace tabrix {

namespace {

// Text-drawing flags the alignment rule reads and adds.
constexpr std::int32_t AlignVCenter = 4;
constexpr std::int32_t AlignBottom = 8;
constexpr std::int32_t AlignSingleLine = 32;
// The text-drawing flag that turns off ampersand prefixes; kept in the stored DefaultTextAlign.
constexpr std::int32_t NoPrefix = 0x800;

// Stores value into one format field and repaints the cell, unless the field already holds it.
template <class T>
void PutFormatField(Tabrix& grid, short row, short col, T CellFormat::*field, T value) {
    GridCell& cell = grid.CellAt(row, col);
    if ((*cell.Format).*field == value) return;
    grid.SetFormatField(cell, field, value);
    grid.RedrawCell(row, col, PaintNormal);
}

} // namespace

std::string Tabrix::get_Text(short row, short col) {
    return std::string(CellAt(row, col).Text());
}

void Tabrix::put_Text(short row, short col, const std::string& newVal) {
    GridCell& cell = CellAt(row, col);
    if (cell.Text() == newVal) return;
    cell.SetText(newVal);
    RedrawCell(row, col, PaintNormal);
}

std::string Tabrix::get_Key(short row, short col) {
    return std::string(CellAt(row, col).Key());
}

// The key is never drawn: no repaint.
void Tabrix::put_Key(short row, short col, const std::string& newVal) {
    GridCell& cell = CellAt(row, col);
    if (cell.Key() == newVal) return;
    cell.SetKey(newVal);
}

OLE_COLOR Tabrix::get_CellBackColor(short row, short col) {
    return CellAt(row, col).Format->BackColor;
}

void Tabrix::put_CellBackColor(short row, short col, OLE_COLOR newVal) {
    PutFormatField(*this, row, col, &CellFormat::BackColor, newVal);
}

OLE_COLOR Tabrix::get_CellForeColor(short row, short col) {
    return CellAt(row, col).Format->ForeColor;
}

void Tabrix::put_CellForeColor(short row, short col, OLE_COLOR newVal) {
    PutFormatField(*this, row, col, &CellFormat::ForeColor, newVal);
}

std::string Tabrix::get_CellFontName(short row, short col) {
    return CellAt(row, col).Format->FontName.Str();
}

void Tabrix::put_CellFontName(short row, short col, const std::string& newVal) {
    GridCell& cell = CellAt(row, col);
    if (cell.Format->FontName == std::string_view(newVal)) return;
    SetFormatField(cell, &CellFormat::FontName, SharedString(newVal));
    RedrawCell(row, col, PaintNormal);
}

VARIANT_BOOL Tabrix::get_CellFontBold(short row, short col) {
    return CellAt(row, col).Format->FontBold;
}

void Tabrix::put_CellFontBold(short row, short col, VARIANT_BOOL& newVal) {
    PutFormatField(*this, row, col, &CellFormat::FontBold, newVal);
}

VARIANT_BOOL Tabrix::get_CellFontItalic(short row, short col) {
    return CellAt(row, col).Format->FontItalic;
}

void Tabrix::put_CellFontItalic(short row, short col, VARIANT_BOOL newVal) {
    PutFormatField(*this, row, col, &CellFormat::FontItalic, newVal);
}

VARIANT_BOOL Tabrix::get_CellFontUnderline(short row, short col) {
    return CellAt(row, col).Format->FontUnderline;
}

void Tabrix::put_CellFontUnderline(short row, short col, VARIANT_BOOL newVal) {
    PutFormatField(*this, row, col, &CellFormat::FontUnderline, newVal);
}

VARIANT_BOOL Tabrix::get_CellFontStrikeThrough(short row, short col) {
    return CellAt(row, col).Format->FontStrikeThrough;
}

void Tabrix::put_CellFontStrikeThrough(short row, short col, VARIANT_BOOL newVal) {
    PutFormatField(*this, row, col, &CellFormat::FontStrikeThrough, newVal);
}

short Tabrix::get_CellFontSize(short row, short col) {
    return CellAt(row, col).Format->FontSize;
}

void Tabrix::put_CellFontSize(short row, short col, short newVal) {
    PutFormatField(*this, row, col, &CellFormat::FontSize, newVal);
}

tbCellModeEnum Tabrix::get_CellMode(short row, short col) {
    return static_cast<tbCellModeEnum>(CellAt(row, col).Format->CellMode);
}

void Tabrix::put_CellMode(short row, short col, tbCellModeEnum newVal) {
    PutFormatField(*this, row, col, &CellFormat::CellMode, std::int32_t{newVal});
}

tbCellStyleEnum Tabrix::get_CellStyle(short row, short col) {
    return static_cast<tbCellStyleEnum>(CellAt(row, col).Format->CellStyle);
}

void Tabrix::put_CellStyle(short row, short col, tbCellStyleEnum newVal) {
    PutFormatField(*this, row, col, &CellFormat::CellStyle, std::int32_t{newVal});
}

tbAlignPictureEnum Tabrix::get_CellPictureAlignment(short row, short col) {
    return static_cast<tbAlignPictureEnum>(CellAt(row, col).Format->PictureAlignment);
}

void Tabrix::put_CellPictureAlignment(short row, short col, tbAlignPictureEnum newVal) {
    PutFormatField(*this, row, col, &CellFormat::PictureAlignment, std::int32_t{newVal});
}

ComPtr<IPictureDisp> Tabrix::get_CellPicture(short row, short col) {
    return CellAt(row, col).Picture();
}

// No comparison: the same picture again repaints again (its bits may have changed).
void Tabrix::putref_CellPicture(short row, short col, const ComPtr<IPictureDisp>& newVal) {
    CellAt(row, col).SetPicture(newVal);
    RedrawCell(row, col, PaintNormal);
}

tbAlignTextEnum Tabrix::get_TextAlignment(short row, short col) {
    return static_cast<tbAlignTextEnum>(CellAt(row, col).Format->TextAlignment);
}

// The text-drawing call places text vertically only on a single line, so bottom or centred
// text becomes single-line. The comparison uses the value as given, before that flag is added:
// putting tbTxtBottom twice therefore repaints twice.
void Tabrix::put_TextAlignment(short row, short col, tbAlignTextEnum newVal) {
    GridCell& cell = CellAt(row, col);
    std::int32_t flags = newVal;
    if (cell.Format->TextAlignment == flags) return;
    if ((flags & (AlignBottom | AlignVCenter)) != 0) flags |= AlignSingleLine;
    SetFormatField(cell, &CellFormat::TextAlignment, flags);
    RedrawCell(row, col, PaintNormal);
}

short Tabrix::get_TextMarginLeft(short row, short col) {
    return CellAt(row, col).Format->MarginLeft;
}

// A negative margin is ignored (after the index is checked).
void Tabrix::put_TextMarginLeft(short row, short col, short newVal) {
    GridCell& cell = CellAt(row, col);
    if (newVal < 0 || cell.Format->MarginLeft == newVal) return;
    SetFormatField(cell, &CellFormat::MarginLeft, newVal);
    RedrawCell(row, col, PaintNormal);
}

short Tabrix::get_TextMarginRight(short row, short col) {
    return CellAt(row, col).Format->MarginRight;
}

// A negative margin is ignored (after the index is checked).
void Tabrix::put_TextMarginRight(short row, short col, short newVal) {
    GridCell& cell = CellAt(row, col);
    if (newVal < 0 || cell.Format->MarginRight == newVal) return;
    SetFormatField(cell, &CellFormat::MarginRight, newVal);
    RedrawCell(row, col, PaintNormal);
}

// The cell stores the negation, so that a new cell (all fields 0) reads enabled.
VARIANT_BOOL Tabrix::get_CheckEnable(short row, short col) {
    return static_cast<VARIANT_BOOL>(~CellAt(row, col).CheckDisabled());
}

void Tabrix::put_CheckEnable(short row, short col, VARIANT_BOOL newVal) {
    GridCell& cell = CellAt(row, col);
    // Equal to the new value means the stored negation differs from the new one.
    if (cell.CheckDisabled() != newVal) return;
    cell.SetCheckDisabled(static_cast<short>(~newVal));
    RedrawCell(row, col, PaintNormal);
}

OLE_COLOR Tabrix::get_DefaultBkColor() {
    return DefaultBkColor;
}

// Only cells created afterwards take the colour: no repaint.
void Tabrix::put_DefaultBkColor(OLE_COLOR newVal) {
    if (newVal == DefaultBkColor) return;
    DefaultBkColor = newVal;
    DefaultFormat = Formats.With(DefaultFormat, &CellFormat::BackColor, newVal);
    NotifyChanged("DefaultBkColor");
}

tbAlignTextEnum Tabrix::get_DefaultTextAlign() {
    return static_cast<tbAlignTextEnum>(DefaultTextAlign & ~NoPrefix);
}

// The stored value carries the no-prefix flag once set, so it never equals a value a host
// passes without it: putting the same value twice reports a change both times.
void Tabrix::put_DefaultTextAlign(tbAlignTextEnum newVal) {
    if (newVal == DefaultTextAlign) return;
    DefaultTextAlign = newVal | NoPrefix;
    NotifyChanged("DefaultTextAlign");
}

} // namespace tabrix
