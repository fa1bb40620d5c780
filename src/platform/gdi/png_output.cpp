// SavePng: a bitmap's pixels as an 8-bit RGB PNG file through stb_image_write.
#include "platform/gdi/gdi_state.h"

#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace tabrix {

BOOL SavePng(HGDIOBJ dcOrBitmap, const char* path) {
    const BitmapPixels view = GetBitmapPixels(dcOrBitmap);
    // The size needs its own test, because GetBitmapPixels gives an empty bitmap a non-null
    // pointer.
    if (!view.pixels || !path || view.width == 0 || view.height == 0) return FALSE;
    std::vector<unsigned char> rgb;
    try {
        // Widened before multiplying: 30000 by 30000 pixels need 2,700,000,000 bytes, more than an
        // int holds.
        rgb.resize(static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height) * 3);
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported like any other failure, not thrown to the caller.
        return FALSE;
    }
    std::size_t o = 0;
    for (int y = 0; y < view.height; ++y) {
        const std::uint32_t* row = view.pixels + y * view.stride;
        for (int x = 0; x < view.width; ++x) {
            // Red is in bits 16 to 23 and the casts keep the low byte, so 0x00123456 is written as
            // 0x12, 0x34, 0x56.
            rgb[o++] = static_cast<unsigned char>(row[x] >> 16);
            rgb[o++] = static_cast<unsigned char>(row[x] >> 8);
            rgb[o++] = static_cast<unsigned char>(row[x]);
        }
    }
    // The last argument is the row length in bytes; rows are packed without padding. The writer
    // returns 0 on failure.
    return stbi_write_png(path, view.width, view.height, 3, rgb.data(), view.width * 3) != 0 ? TRUE : FALSE;
}

} // namespace tabrix
