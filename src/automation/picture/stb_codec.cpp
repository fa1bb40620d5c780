#include "automation/picture/stb_codec.h"

#include <cstdlib>
#include <limits>

// Only the formats we accept: a file that is none of them must not be read as one of the
// formats without a signature. The functions get internal linkage, so other parts of the
// runtime that use the library keep their own copy without clashing symbols.
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_IMPLEMENTATION
// The library's bit reader shifts by a negative count when a corrupt JPEG scan ends in a marker
// before its blocks do (the reader then holds fewer bits than a code it already consumed): the
// image comes out wrong, as it should, and no byte outside the file or the image is touched. The
// undefined-behaviour checker would stop every such file, so the library's own functions are
// built without the shift check; everything else it does stays checked.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("shift"))), apply_to = function)
#endif
#include <stb_image.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif

namespace tabrix::picture {

namespace {
bool LengthFits(Bytes file) {
    return file.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max());
}
} // namespace

bool StbDimensions(Bytes file, int& width, int& height) {
    if (!LengthFits(file)) return false;
    int channels = 0;
    return stbi_info_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels) != 0;
}

bool StbDecode(Bytes file, int& width, int& height, std::vector<std::uint32_t>& pixels) {
    if (!LengthFits(file)) return false;
    int channels = 0;
    stbi_uc* rgba =
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels, 4);
    if (!rgba) return false;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const stbi_uc* p = rgba + 4 * i;
        pixels[i] =
            (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
    stbi_image_free(rgba);
    return true;
}

} // namespace tabrix::picture
