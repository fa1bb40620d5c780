// Device-independent bitmaps: the pixel block of BMP files and of most icon images. The BMP
// files the runtime writes (NormalisedBmp here, EncodeBmp of tabrix/automation/picture.h) share
// one header writer in dib.cpp.
#pragma once

#include "automation/picture/byte_reader.h"
#include "automation/picture/picture_decoder.h"

#include <cstdint>
#include <vector>

namespace tabrix::picture {

// Where the parts of a DIB lie, all checked to be inside the data it was read from.
struct DibLayout {
    int Width = 0;
    int Height = 0;       // rows of the image (for an icon: without its mask)
    bool TopDown = false; // rows stored top row first (negative height in the header)
    int BitCount = 0;     // 1, 4, 8, 16, 24 or 32
    bool BitFields = false;
    std::uint32_t Masks[4] = {}; // red, green, blue, alpha with BitFields
    std::size_t PaletteOffset = 0;
    std::size_t PaletteEntries = 0;   // entries present in the data
    std::size_t PaletteEntrySize = 4; // 3 in the old 12-byte header
    std::size_t PixelOffset = 0;
    std::size_t RowBytes = 0; // rows are padded to 32 bits
};

// Parses a BMP file: the 14-byte file header, the info header, the palette and the pixels at
// the offset the file header gives.
DecodeStatus ParseBmpFile(Bytes file, DibLayout& layout);

// Parses an icon image: an info header whose height counts the colour rows and the mask rows,
// the palette, the colour rows and then the 1-bit mask rows (`maskOffset`).
DecodeStatus ParseIconDib(Bytes dib, DibLayout& layout, std::size_t& maskOffset);

// A BMP file in the form the image library reads without surprises: a 40-byte header (108
// bytes with bit fields), a palette with every entry the bit depth can index (missing entries
// black) and the pixel rows right after it.
std::vector<std::uint8_t> NormalisedBmp(Bytes source, const DibLayout& layout);

} // namespace tabrix::picture
