// The about box's logo: a small grid drawn in code, so that the library carries no image file.
#pragma once

#include "tabrix/automation/picture.h"

namespace tabrix {

inline constexpr int AboutLogoSize = 48; // pixels a side

// A new picture object (a bitmap) holding the logo.
ComPtr<IPicture> MakeAboutLogo();

} // namespace tabrix
