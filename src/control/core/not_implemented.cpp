// Members whose behaviour is not built yet: they raise E_NOTIMPL ("Not implemented") and change
// nothing. Each goes from this file to its subsystem when it is built.
#include "control/core/tabrix.h"

// clang-format off: one line a member keeps the list readable.

namespace tabrix {

short Tabrix::get_ColOrder(short) { RaiseNotImplemented(); }
short Tabrix::get_ColSpan(short, short) { RaiseNotImplemented(); }
void Tabrix::put_ColSpan(short, short, short) { RaiseNotImplemented(); }
OLE_COLOR Tabrix::get_MaskColor() { RaiseNotImplemented(); }
void Tabrix::put_MaskColor(OLE_COLOR) { RaiseNotImplemented(); }
short Tabrix::get_ParentCol(short, short) { RaiseNotImplemented(); }
short Tabrix::get_ParentRow(short, short) { RaiseNotImplemented(); }
ComPtr<IPictureDisp> Tabrix::get_Picture() { RaiseNotImplemented(); }
void Tabrix::putref_Picture(const ComPtr<IPictureDisp>&) { RaiseNotImplemented(); }
tbPictureModeEnum Tabrix::get_PictureMode() { RaiseNotImplemented(); }
void Tabrix::put_PictureMode(tbPictureModeEnum) { RaiseNotImplemented(); }
short Tabrix::get_RowSpan(short, short) { RaiseNotImplemented(); }
void Tabrix::put_RowSpan(short, short, short) { RaiseNotImplemented(); }
tbOrderEnum Tabrix::get_SortOrder(short) { RaiseNotImplemented(); }
void Tabrix::put_SortOrder(short, tbOrderEnum) { RaiseNotImplemented(); }
tbTypeColEnum Tabrix::get_SortType(short) { RaiseNotImplemented(); }
void Tabrix::put_SortType(short, tbTypeColEnum) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::get_SortUseKey(short) { RaiseNotImplemented(); }
void Tabrix::put_SortUseKey(short, VARIANT_BOOL) { RaiseNotImplemented(); }
tbMaskModeEnum Tabrix::get_UseMask() { RaiseNotImplemented(); }
void Tabrix::put_UseMask(tbMaskModeEnum) { RaiseNotImplemented(); }
void Tabrix::CopyCol(short, short) { RaiseNotImplemented(); }
void Tabrix::CopyRow(short, short) { RaiseNotImplemented(); }
void Tabrix::DeleteCols(short, short) { RaiseNotImplemented(); }
void Tabrix::DeleteRows(short, short) { RaiseNotImplemented(); }
void Tabrix::GetPositionCell(short, short, short&, short&) { RaiseNotImplemented(); }
void Tabrix::GetPictureCell(short, short, std::int32_t, std::int32_t) { RaiseNotImplemented(); }
void Tabrix::GetPictureGrid(short, short&, short, short&, std::int32_t, std::int32_t) { RaiseNotImplemented(); }
void Tabrix::InsertCols(short, short) { RaiseNotImplemented(); }
void Tabrix::InsertRows(short, short) { RaiseNotImplemented(); }
VARIANT_BOOL Tabrix::IsParent(short, short, short, short) { RaiseNotImplemented(); }
void Tabrix::MoveCol(short, short) { RaiseNotImplemented(); }
void Tabrix::MoveRow(short, short) { RaiseNotImplemented(); }
void Tabrix::ShowAbout() { RaiseNotImplemented(); }
void Tabrix::Sort(SafeArray&) { RaiseNotImplemented(); }

void Tabrix::ReadProperties(IPropertyStore&) { RaiseNotImplemented(); }
void Tabrix::WriteProperties(IPropertyStore&) { RaiseNotImplemented(); }

// clang-format on
} // namespace tabrix
