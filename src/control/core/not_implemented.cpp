// Members whose behaviour is not built yet: they raise E_NOTIMPL ("Not implemented") and change
// nothing. Each goes from this file to its subsystem when it is built.
#include "control/core/tabrix.h"

// clang-format off: one line a member keeps the list readable.

namespace tabrix {

VARIANT_BOOL Tabrix::get_ColResize(short) { RaiseNotImplemented(); }
void Tabrix::put_ColResize(short, VARIANT_BOOL) { RaiseNotImplemented(); }
void Tabrix::put_CustomhWnd(std::int32_t) { RaiseNotImplemented(); }
OLE_COLOR Tabrix::get_MaskColor() { RaiseNotImplemented(); }
void Tabrix::put_MaskColor(OLE_COLOR) { RaiseNotImplemented(); }
ComPtr<IPictureDisp> Tabrix::get_Picture() { RaiseNotImplemented(); }
void Tabrix::putref_Picture(const ComPtr<IPictureDisp>&) { RaiseNotImplemented(); }
tbPictureModeEnum Tabrix::get_PictureMode() { RaiseNotImplemented(); }
void Tabrix::put_PictureMode(tbPictureModeEnum) { RaiseNotImplemented(); }
tbCellsEnum Tabrix::get_ResizeMode() { RaiseNotImplemented(); }
void Tabrix::put_ResizeMode(tbCellsEnum) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::get_RowResize(short) { RaiseNotImplemented(); }
void Tabrix::put_RowResize(short, VARIANT_BOOL) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::get_ShowSplit() { RaiseNotImplemented(); }
void Tabrix::put_ShowSplit(VARIANT_BOOL) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::get_SizingRows() { RaiseNotImplemented(); }
void Tabrix::put_SizingRows(VARIANT_BOOL) { RaiseNotImplemented(); }
short Tabrix::get_SplitCols() { RaiseNotImplemented(); }
void Tabrix::put_SplitCols(short) { RaiseNotImplemented(); }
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
void Tabrix::EnterEdit() { RaiseNotImplemented(); }
void Tabrix::ExitEdit() { RaiseNotImplemented(); }
void Tabrix::GetPositionCell(short, short, short&, short&) { RaiseNotImplemented(); }
void Tabrix::GetPictureCell(short, short, std::int32_t, std::int32_t) { RaiseNotImplemented(); }
void Tabrix::GetPictureGrid(short, short&, short, short&, std::int32_t, std::int32_t) { RaiseNotImplemented(); }
void Tabrix::GetSizeCell(short, short, short&, short&) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::IsEditMode() { RaiseNotImplemented(); }
void Tabrix::ShowAbout() { RaiseNotImplemented(); }
void Tabrix::ComboAddItem(const std::string&, const Variant&) { RaiseNotImplemented(); }
void Tabrix::ComboClear() { RaiseNotImplemented(); }
void Tabrix::ComboRemoveItem(short) { RaiseNotImplemented(); }

void Tabrix::ReadProperties(IPropertyStore&) { RaiseNotImplemented(); }
void Tabrix::WriteProperties(IPropertyStore&) { RaiseNotImplemented(); }

// clang-format on
} // namespace tabrix
