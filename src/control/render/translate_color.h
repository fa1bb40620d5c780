// Colours as the drawing functions take them: OLE_COLOR values with system colours resolved.
#pragma once

#include "tabrix/platform/gdi.h"

namespace tabrix {

// An unknown system colour leaves black, as a failed translation leaves its output untouched.
inline COLORREF TranslateColor(OLE_COLOR color) {
    COLORREF rgb = 0;
    OleTranslateColor(color, 0, &rgb);
    return rgb;
}

} // namespace tabrix
