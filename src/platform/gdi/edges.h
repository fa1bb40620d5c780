// The one-pixel rings shared by DrawEdge and DrawFrameControl.
#pragma once

#include "platform/gdi/pixel_format.h"

namespace tabrix::gdi {

// Draws the sides of `box` named by `sides` (BF_LEFT .. BF_BOTTOM): top and left in `topLeft`,
// then bottom and right in `bottomRight`, each the full length of its side, so the bottom and
// right lines own the top-right and bottom-left corners. Clipped to the surface.
void DrawRing(const Surface& s, const Box& box, UINT sides, std::uint32_t topLeft, std::uint32_t bottomRight);

// Shrinks `box` by one pixel on each side named by `sides`.
void Deflate(Box& box, UINT sides);

} // namespace tabrix::gdi
