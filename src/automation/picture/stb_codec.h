// The image library behind the decoder, behind a narrow interface so that its implementation
// (and its internal-linkage functions) lives in one translation unit.
#pragma once

#include "automation/picture/byte_reader.h"

#include <cstdint>
#include <vector>

namespace tabrix::picture {

// Width and height from the headers of a PNG, JPEG, GIF or BMP file, without decoding.
bool StbDimensions(Bytes file, int& width, int& height);

// Decodes the file (the first frame of a GIF) to 0xAARRGGBB pixels, top-down.
bool StbDecode(Bytes file, int& width, int& height, std::vector<std::uint32_t>& pixels);

} // namespace tabrix::picture
