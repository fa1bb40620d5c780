// Picture files to pixels. The decoder is a trust boundary: its input comes from files and
// property stores that anyone may have written, so every length and offset is checked before
// it is used, and a file that is truncated, too large or malformed gives a status, never a
// partial image.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tabrix::picture {

enum class ImageFormat { Bmp, Png, Jpeg, Gif, Ico };

// What a decoded file holds. Pixels are 0xAARRGGBB words, row-major, top-down.
struct DecodedImage {
    ImageFormat Format = ImageFormat::Bmp;
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
    // Icons only, one byte per pixel: 1 where the icon is transparent. The colour of a
    // transparent pixel is 0 (black) unless the icon itself says otherwise, so that drawing
    // "destination AND mask, then XOR colour" leaves the destination there.
    std::vector<std::uint8_t> Mask;
};

enum class DecodeStatus {
    Ok,
    UnknownFormat, // none of the supported signatures
    Truncated,     // the file ends before the data its headers describe
    TooLarge,      // beyond the limits below
    Corrupt,       // headers or data the decoders reject
    Unsupported,   // a valid file in a variant we do not decode (compressed BMP, cursors)
};

// Limits on what a file may ask for. A picture fills cells and tiles a background; a side of
// 16384 pixels or 16 million pixels in all (64 MB of 32-bit pixels) is far beyond that and
// keeps a hostile header from asking for gigabytes.
inline constexpr int MaxDimension = 16384;
inline constexpr std::int64_t MaxPixels = std::int64_t{1} << 24;
inline constexpr std::size_t MaxFileBytes = std::size_t{1} << 27;

// Decodes a BMP, PNG, JPEG, GIF (its first frame) or ICO file (the largest, then deepest of its
// images). `out` is written only on success.
DecodeStatus DecodePicture(std::span<const std::uint8_t> bytes, DecodedImage& out);

// Whether a width and height are within the limits above (both at least 1).
bool SizeAllowed(std::int64_t width, std::int64_t height);

} // namespace tabrix::picture
