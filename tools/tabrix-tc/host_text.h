// Texts the test container prints about the host's windows and pixels.
#pragma once

#include "tabrix/platform/gdi_types.h"

#include <string>

namespace tabrix::tc {

// "visible L T W H" or "hidden L T W H": the window's own visibility flag and its rectangle in
// its parent's client coordinates.
std::string WindowStateText(HWND window);
// "#RRGGBB".
std::string ColourText(COLORREF colour);

} // namespace tabrix::tc
