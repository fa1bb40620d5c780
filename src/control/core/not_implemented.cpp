// Members whose behaviour is not built yet: they raise E_NOTIMPL ("Not implemented") and change
// nothing. Each goes from this file to its subsystem when it is built.
#include "control/core/tabrix.h"

// clang-format off: one line a member keeps the list readable.

namespace tabrix {

OLE_COLOR Tabrix::get_MaskColor() { RaiseNotImplemented(); }
void Tabrix::put_MaskColor(OLE_COLOR) { RaiseNotImplemented(); }
ComPtr<IPictureDisp> Tabrix::get_Picture() { RaiseNotImplemented(); }
void Tabrix::putref_Picture(const ComPtr<IPictureDisp>&) { RaiseNotImplemented(); }
tbPictureModeEnum Tabrix::get_PictureMode() { RaiseNotImplemented(); }
void Tabrix::put_PictureMode(tbPictureModeEnum) { RaiseNotImplemented(); }
tbMaskModeEnum Tabrix::get_UseMask() { RaiseNotImplemented(); }
void Tabrix::put_UseMask(tbMaskModeEnum) { RaiseNotImplemented(); }
void Tabrix::GetPositionCell(short, short, short&, short&) { RaiseNotImplemented(); }
void Tabrix::GetPictureCell(short, short, std::int32_t, std::int32_t) { RaiseNotImplemented(); }
void Tabrix::GetPictureGrid(short, short&, short, short&, std::int32_t, std::int32_t) { RaiseNotImplemented(); }

// clang-format on
} // namespace tabrix
