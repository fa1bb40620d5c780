/*
 * Turns a decoded image into a GDI bitmap or icon. A bitmap has its alpha blended onto white,
 * while an icon keeps its colours and takes its transparency from the image's mask. Either way the
 * caller owns the returned handle.
 */
#include "automation/picture/picture_handles.h"

#include "tabrix/platform/gdi.h"

namespace tabrix::picture {

namespace {

// c * a + 255 * (1 - a) per channel, rounded.
std::uint32_t OntoWhite(std::uint32_t argb) {
    const std::uint32_t alpha = argb >> 24;
    if (alpha == 0xFF) return argb & 0x00FFFFFFu;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t c = (argb >> shift) & 0xFF;
        // Adding 127 makes the division round to nearest: c = 1 at alpha 128 gives (128 + 32385 +
        // 127) / 255 = 128, where plain truncation would give 127.
        out |= ((c * alpha + 255 * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

// Owns a bitmap until the icon that copies it exists.
struct TempBitmap {
    HBITMAP Handle;
    ~TempBitmap() {
        if (Handle) DeleteObject(Handle);
    }
};

} // namespace

HBITMAP CreatePictureBitmap(const DecodedImage& image) {
    std::vector<std::uint32_t> bits(image.Pixels.size());
    for (std::size_t i = 0; i < bits.size(); ++i)
        bits[i] = OntoWhite(image.Pixels[i]);
    return CreateBitmap(image.Width, image.Height, 1, 32, bits.data());
}

// Needs a mask byte for each pixel, as DecodeIcon supplies; DecodeCompressed and DecodeDibPixels
// set no mask.
HICON CreatePictureIcon(const DecodedImage& image) {
    const auto width = static_cast<std::size_t>(image.Width);
    const auto height = static_cast<std::size_t>(image.Height);
    std::vector<std::uint32_t> colour(image.Pixels.size());
    for (std::size_t i = 0; i < colour.size(); ++i)
        colour[i] = image.Pixels[i] & 0x00FFFFFFu;
    // Monochrome rows are padded to 16 bits, most significant bit first.
    const std::size_t rowBytes = (width + 15) / 16 * 2;
    // Starts as all opaque. A width of 17 gives rows of (17 + 15) / 16 * 2 = 4 bytes, and a
    // transparent pixel at x = 9 sets bit 0x40 of byte 1.
    std::vector<std::uint8_t> mask(rowBytes * height, 0);
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < width; ++x)
            if (image.Mask[y * width + x])
                mask[y * rowBytes + x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));

    TempBitmap colourBitmap{CreateBitmap(image.Width, image.Height, 1, 32, colour.data())};
    TempBitmap maskBitmap{CreateBitmap(image.Width, image.Height, 1, 1, mask.data())};
    // If just one of the two bitmaps was created, its TempBitmap deletes it on this return.
    if (!colourBitmap.Handle || !maskBitmap.Handle) return 0;
    ICONINFO info;
    info.fIcon = TRUE;
    info.hbmMask = maskBitmap.Handle;
    info.hbmColor = colourBitmap.Handle;
    return CreateIconIndirect(&info);
}

} // namespace tabrix::picture
