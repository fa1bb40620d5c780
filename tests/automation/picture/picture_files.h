// Small picture files made in memory for the tests: PNG and JPEG through the image writer, BMP,
// GIF and ICO written byte by byte, so that every field a decoder reads is under the test's
// control.
#pragma once

#include <cstdint>
#include <vector>

namespace tabrix::testing {

using FileBytes = std::vector<std::uint8_t>;

// Pixels are 0xAARRGGBB words, top-down.
FileBytes PngFile(int width, int height, const std::vector<std::uint32_t>& pixels);
FileBytes JpegFile(int width, int height, const std::vector<std::uint32_t>& pixels);
// 24-bit without alpha, or 32-bit with bit fields and alpha, as the image writer makes them.
FileBytes WriterBmpFile(int width, int height, const std::vector<std::uint32_t>& pixels, bool withAlpha);

struct DibSpec {
    int Width = 0;
    int Height = 0;
    int BitCount = 32;
    std::vector<std::uint32_t> Palette{}; // 0x00RRGGBB entries, for depths up to 8
    std::vector<std::uint32_t> Values{};  // per pixel, top-down: palette index or 0xAARRGGBB
    std::vector<std::uint8_t> Mask{};     // per pixel, 1 = transparent (icons)
    bool TopDown = false;
    bool CoreHeader = false; // the old 12-byte header with 3-byte palette entries
    std::uint32_t ColorsUsed = 0;
    std::uint32_t Compression = 0;
};
FileBytes BmpFile(const DibSpec& dib);
// An icon image: header with the doubled height, palette, colour rows, mask rows.
FileBytes IconDib(const DibSpec& dib);
// An icon file holding the images in order (each an IconDib or a PNG file).
FileBytes IcoFile(const std::vector<FileBytes>& images);

// A GIF with a global colour table; `transparent` >= 0 adds a graphic control extension.
FileBytes GifFile(int width, int height, const std::vector<std::uint32_t>& palette,
                  const std::vector<std::uint8_t>& indices, int transparent = -1);

} // namespace tabrix::testing
