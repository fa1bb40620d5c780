// Decoded pixels to drawing-layer objects.
#pragma once

#include "automation/picture/picture_decoder.h"
#include "tabrix/platform/gdi_types.h"

namespace tabrix::picture {

// A 32-bit colour bitmap of the image, its alpha composed onto white. 0 when the drawing layer
// cannot create it.
HBITMAP CreatePictureBitmap(const DecodedImage& image);

// An icon of an image with a mask (an icon file): the colour bitmap and a monochrome mask,
// 1 where the icon is transparent. 0 when the drawing layer cannot create it.
HICON CreatePictureIcon(const DecodedImage& image);

} // namespace tabrix::picture
