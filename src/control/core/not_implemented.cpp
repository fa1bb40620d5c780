// Members whose behaviour is not built yet: they raise E_NOTIMPL ("Not implemented") and change
// nothing. Each goes from this file to its subsystem when it is built.
#include "control/core/tabrix.h"

// clang-format off: one line a member keeps the list readable.

namespace tabrix {

OLE_COLOR Tabrix::get_BackColor() { RaiseNotImplemented(); }
void Tabrix::put_BackColor(OLE_COLOR) { RaiseNotImplemented(); }
tbBorderStyleEnum Tabrix::get_BorderStyle() { RaiseNotImplemented(); }
void Tabrix::put_BorderStyle(tbBorderStyleEnum) { RaiseNotImplemented(); }
OLE_COLOR Tabrix::get_CellBackColor(short, short) { RaiseNotImplemented(); }
void Tabrix::put_CellBackColor(short, short, OLE_COLOR) { RaiseNotImplemented(); }
OLE_COLOR Tabrix::get_CellForeColor(short, short) { RaiseNotImplemented(); }
void Tabrix::put_CellForeColor(short, short, OLE_COLOR) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::get_CellFontBold(short, short) { RaiseNotImplemented(); }
void Tabrix::put_CellFontBold(short, short, VARIANT_BOOL&) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::get_CellFontItalic(short, short) { RaiseNotImplemented(); }
void Tabrix::put_CellFontItalic(short, short, VARIANT_BOOL) { RaiseNotImplemented(); }
std::string Tabrix::get_CellFontName(short, short) { RaiseNotImplemented(); }
void Tabrix::put_CellFontName(short, short, const std::string&) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::get_CellFontUnderline(short, short) { RaiseNotImplemented(); }
void Tabrix::put_CellFontUnderline(short, short, VARIANT_BOOL) { RaiseNotImplemented(); }
short Tabrix::get_CellFontSize(short, short) { RaiseNotImplemented(); }
void Tabrix::put_CellFontSize(short, short, short) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::get_CellFontStrikeThrough(short, short) { RaiseNotImplemented(); }
void Tabrix::put_CellFontStrikeThrough(short, short, VARIANT_BOOL) { RaiseNotImplemented(); }
tbCellModeEnum Tabrix::get_CellMode(short, short) { RaiseNotImplemented(); }
void Tabrix::put_CellMode(short, short, tbCellModeEnum) { RaiseNotImplemented(); }
ComPtr<IPictureDisp> Tabrix::get_CellPicture(short, short) { RaiseNotImplemented(); }
void Tabrix::putref_CellPicture(short, short, const ComPtr<IPictureDisp>&) { RaiseNotImplemented(); }
tbAlignPictureEnum Tabrix::get_CellPictureAlignment(short, short) { RaiseNotImplemented(); }
void Tabrix::put_CellPictureAlignment(short, short, tbAlignPictureEnum) { RaiseNotImplemented(); }
tbCellStyleEnum Tabrix::get_CellStyle(short, short) { RaiseNotImplemented(); }
void Tabrix::put_CellStyle(short, short, tbCellStyleEnum) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::get_CheckEnable(short, short) { RaiseNotImplemented(); }
void Tabrix::put_CheckEnable(short, short, VARIANT_BOOL) { RaiseNotImplemented(); }
void Tabrix::put_ColBackColor(short, OLE_COLOR) { RaiseNotImplemented(); }
void Tabrix::put_ColForeColor(short, OLE_COLOR) { RaiseNotImplemented(); }
void Tabrix::put_ColLineColor(short, OLE_COLOR) { RaiseNotImplemented(); }
void Tabrix::put_ColMode(short, tbCellModeEnum) { RaiseNotImplemented(); }
short Tabrix::get_ColOrder(short) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::get_ColResize(short) { RaiseNotImplemented(); }
void Tabrix::put_ColResize(short, VARIANT_BOOL) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::get_ColSelected(short) { RaiseNotImplemented(); }
void Tabrix::put_ColSelected(short, VARIANT_BOOL) { RaiseNotImplemented(); }
short Tabrix::get_ColSpan(short, short) { RaiseNotImplemented(); }
void Tabrix::put_ColSpan(short, short, short) { RaiseNotImplemented(); }
void Tabrix::put_ColStyle(short, tbCellStyleEnum) { RaiseNotImplemented(); }
short Tabrix::get_ColWidth(short) { RaiseNotImplemented(); }
void Tabrix::put_ColWidth(short, short) { RaiseNotImplemented(); }
std::uint8_t Tabrix::get_ColWidthPercent(short) { RaiseNotImplemented(); }
void Tabrix::put_ColWidthPercent(short, std::uint8_t) { RaiseNotImplemented(); }
short Tabrix::get_CurrentCol() { RaiseNotImplemented(); }
void Tabrix::put_CurrentCol(short) { RaiseNotImplemented(); }
short Tabrix::get_CurrentRow() { RaiseNotImplemented(); }
void Tabrix::put_CurrentRow(short) { RaiseNotImplemented(); }
void Tabrix::put_CustomhWnd(std::int32_t) { RaiseNotImplemented(); }
OLE_COLOR Tabrix::get_DefaultBkColor() { RaiseNotImplemented(); }
void Tabrix::put_DefaultBkColor(OLE_COLOR) { RaiseNotImplemented(); }
short Tabrix::get_DefaultHeight() { RaiseNotImplemented(); }
void Tabrix::put_DefaultHeight(short) { RaiseNotImplemented(); }
tbAlignTextEnum Tabrix::get_DefaultTextAlign() { RaiseNotImplemented(); }
void Tabrix::put_DefaultTextAlign(tbAlignTextEnum) { RaiseNotImplemented(); }
short Tabrix::get_DefaultWidth() { RaiseNotImplemented(); }
void Tabrix::put_DefaultWidth(short) { RaiseNotImplemented(); }
short Tabrix::get_FirstCol() { RaiseNotImplemented(); }
void Tabrix::put_FirstCol(short) { RaiseNotImplemented(); }
short Tabrix::get_FirstRow() { RaiseNotImplemented(); }
void Tabrix::put_FirstRow(short) { RaiseNotImplemented(); }
short Tabrix::get_FixedCols() { RaiseNotImplemented(); }
void Tabrix::put_FixedCols(short) { RaiseNotImplemented(); }
Variant Tabrix::get_FixedRows() { RaiseNotImplemented(); }
void Tabrix::put_FixedRows(const Variant&) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::get_FocusRect() { RaiseNotImplemented(); }
void Tabrix::put_FocusRect(VARIANT_BOOL) { RaiseNotImplemented(); }
ComPtr<IFontDisp> Tabrix::get_Font() { RaiseNotImplemented(); }
void Tabrix::putref_Font(ComPtr<IFontDisp>&) { RaiseNotImplemented(); }
tbCellsEnum Tabrix::get_GridLines() { RaiseNotImplemented(); }
void Tabrix::put_GridLines(tbCellsEnum) { RaiseNotImplemented(); }
short Tabrix::get_GridLineWidth() { RaiseNotImplemented(); }
void Tabrix::put_GridLineWidth(short) { RaiseNotImplemented(); }
std::string Tabrix::get_Key(short, short) { RaiseNotImplemented(); }
void Tabrix::put_Key(short, short, const std::string&) { RaiseNotImplemented(); }
short Tabrix::get_LastCol() { RaiseNotImplemented(); }
void Tabrix::put_LastCol(short) { RaiseNotImplemented(); }
short Tabrix::get_LastRow() { RaiseNotImplemented(); }
void Tabrix::put_LastRow(short) { RaiseNotImplemented(); }
OLE_COLOR Tabrix::get_MaskColor() { RaiseNotImplemented(); }
void Tabrix::put_MaskColor(OLE_COLOR) { RaiseNotImplemented(); }
short Tabrix::get_ParentCol(short, short) { RaiseNotImplemented(); }
short Tabrix::get_ParentRow(short, short) { RaiseNotImplemented(); }
ComPtr<IPictureDisp> Tabrix::get_Picture() { RaiseNotImplemented(); }
void Tabrix::putref_Picture(const ComPtr<IPictureDisp>&) { RaiseNotImplemented(); }
tbPictureModeEnum Tabrix::get_PictureMode() { RaiseNotImplemented(); }
void Tabrix::put_PictureMode(tbPictureModeEnum) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::get_Redraw() { RaiseNotImplemented(); }
void Tabrix::put_Redraw(VARIANT_BOOL) { RaiseNotImplemented(); }
tbCellsEnum Tabrix::get_ResizeMode() { RaiseNotImplemented(); }
void Tabrix::put_ResizeMode(tbCellsEnum) { RaiseNotImplemented(); }
void Tabrix::put_RowBackColor(short, OLE_COLOR) { RaiseNotImplemented(); }
void Tabrix::put_RowForeColor(short, OLE_COLOR) { RaiseNotImplemented(); }
short Tabrix::get_RowHeight(short) { RaiseNotImplemented(); }
void Tabrix::put_RowHeight(short, short) { RaiseNotImplemented(); }
void Tabrix::put_RowLineColor(short, OLE_COLOR) { RaiseNotImplemented(); }
void Tabrix::put_RowMode(short, tbCellModeEnum) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::get_RowResize(short) { RaiseNotImplemented(); }
void Tabrix::put_RowResize(short, VARIANT_BOOL) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::get_RowSelected(short) { RaiseNotImplemented(); }
void Tabrix::put_RowSelected(short, VARIANT_BOOL) { RaiseNotImplemented(); }
short Tabrix::get_RowSpan(short, short) { RaiseNotImplemented(); }
void Tabrix::put_RowSpan(short, short, short) { RaiseNotImplemented(); }
void Tabrix::put_RowStyle(short, tbCellStyleEnum) { RaiseNotImplemented(); }
tbCellsEnum Tabrix::get_ScrollTrack() { RaiseNotImplemented(); }
void Tabrix::put_ScrollTrack(tbCellsEnum) { RaiseNotImplemented(); }
tbCellsEnum Tabrix::get_SelectMode() { RaiseNotImplemented(); }
void Tabrix::put_SelectMode(tbCellsEnum) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::get_ShowSplit() { RaiseNotImplemented(); }
void Tabrix::put_ShowSplit(VARIANT_BOOL) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::get_SizingRows() { RaiseNotImplemented(); }
void Tabrix::put_SizingRows(VARIANT_BOOL) { RaiseNotImplemented(); }
tbOrderEnum Tabrix::get_SortOrder(short) { RaiseNotImplemented(); }
void Tabrix::put_SortOrder(short, tbOrderEnum) { RaiseNotImplemented(); }
tbTypeColEnum Tabrix::get_SortType(short) { RaiseNotImplemented(); }
void Tabrix::put_SortType(short, tbTypeColEnum) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::get_SortUseKey(short) { RaiseNotImplemented(); }
void Tabrix::put_SortUseKey(short, VARIANT_BOOL) { RaiseNotImplemented(); }
short Tabrix::get_SplitCols() { RaiseNotImplemented(); }
void Tabrix::put_SplitCols(short) { RaiseNotImplemented(); }
std::string Tabrix::get_Text(short, short) { RaiseNotImplemented(); }
void Tabrix::put_Text(short, short, const std::string&) { RaiseNotImplemented(); }
tbAlignTextEnum Tabrix::get_TextAlignment(short, short) { RaiseNotImplemented(); }
void Tabrix::put_TextAlignment(short, short, tbAlignTextEnum) { RaiseNotImplemented(); }
short Tabrix::get_TextMarginLeft(short, short) { RaiseNotImplemented(); }
void Tabrix::put_TextMarginLeft(short, short, short) { RaiseNotImplemented(); }
short Tabrix::get_TextMarginRight(short, short) { RaiseNotImplemented(); }
void Tabrix::put_TextMarginRight(short, short, short) { RaiseNotImplemented(); }
tbMaskModeEnum Tabrix::get_UseMask() { RaiseNotImplemented(); }
void Tabrix::put_UseMask(tbMaskModeEnum) { RaiseNotImplemented(); }
std::int32_t Tabrix::get_ComboItemData(short) { RaiseNotImplemented(); }
void Tabrix::put_ComboItemData(short, std::int32_t) { RaiseNotImplemented(); }
std::string Tabrix::get_ComboList(short) { RaiseNotImplemented(); }
void Tabrix::put_ComboList(short, const std::string&) { RaiseNotImplemented(); }
short Tabrix::get_ComboListCount() { RaiseNotImplemented(); }
short Tabrix::get_ComboListIndex() { RaiseNotImplemented(); }
void Tabrix::put_ComboListIndex(short) { RaiseNotImplemented(); }
short Tabrix::get_ComboNewIndex() { RaiseNotImplemented(); }
void Tabrix::AdjustSizeCol(short, VARIANT_BOOL) { RaiseNotImplemented(); }
void Tabrix::AdjustSizeRow(short, VARIANT_BOOL) { RaiseNotImplemented(); }
void Tabrix::AutoSizeRows(short) { RaiseNotImplemented(); }
void Tabrix::CopyCol(short, short) { RaiseNotImplemented(); }
void Tabrix::CopyRow(short, short) { RaiseNotImplemented(); }
void Tabrix::ClearCol(short, std::optional<VARIANT_BOOL>) { RaiseNotImplemented(); }
void Tabrix::ClearRow(short, std::optional<VARIANT_BOOL>) { RaiseNotImplemented(); }
void Tabrix::DeleteCols(short, short) { RaiseNotImplemented(); }
void Tabrix::DeleteRows(short, short) { RaiseNotImplemented(); }
void Tabrix::DeselectAll() { RaiseNotImplemented(); }
void Tabrix::EnterEdit() { RaiseNotImplemented(); }
void Tabrix::ExitEdit() { RaiseNotImplemented(); }
void Tabrix::GetCellAtPos(short, short, short&, short&) { RaiseNotImplemented(); }
void Tabrix::GetPositionCell(short, short, short&, short&) { RaiseNotImplemented(); }
void Tabrix::GetPictureCell(short, short, std::int32_t, std::int32_t) { RaiseNotImplemented(); }
void Tabrix::GetPictureGrid(short, short&, short, short&, std::int32_t, std::int32_t) { RaiseNotImplemented(); }
void Tabrix::GetSizeCell(short, short, short&, short&) { RaiseNotImplemented(); }
void Tabrix::HideCol(SafeArray&) { RaiseNotImplemented(); }
void Tabrix::HideRow(SafeArray&) { RaiseNotImplemented(); }
void Tabrix::InsertCols(short, short) { RaiseNotImplemented(); }
void Tabrix::InsertRows(short, short) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::IsCurrent(short, short) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::IsParent(short, short, short, short) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::IsEditMode() { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::IsVisibleCol(short) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::IsVisibleRow(short) { RaiseNotImplemented(); }
void Tabrix::MoveCol(short, short) { RaiseNotImplemented(); }
void Tabrix::MoveRow(short, short) { RaiseNotImplemented(); }
void Tabrix::Refresh() { RaiseNotImplemented(); }
short Tabrix::SelectCountCol() { RaiseNotImplemented(); }
short Tabrix::SelectCountRow() { RaiseNotImplemented(); }
short Tabrix::SelectItem(short) { RaiseNotImplemented(); }
void Tabrix::ShowCol(SafeArray&) { RaiseNotImplemented(); }
void Tabrix::ShowRow(SafeArray&) { RaiseNotImplemented(); }
void Tabrix::ShowAbout() { RaiseNotImplemented(); }
void Tabrix::Sort(SafeArray&) { RaiseNotImplemented(); }
void Tabrix::ComboAddItem(const std::string&, const Variant&) { RaiseNotImplemented(); }
void Tabrix::ComboClear() { RaiseNotImplemented(); }
void Tabrix::ComboRemoveItem(short) { RaiseNotImplemented(); }

void Tabrix::ReadProperties(IPropertyStore&) { RaiseNotImplemented(); }
void Tabrix::WriteProperties(IPropertyStore&) { RaiseNotImplemented(); }

// clang-format on
} // namespace tabrix
