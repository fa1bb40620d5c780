// SavePng writes what the bitmap holds.
#include "platform/gdi/gdi_test_support.h"

#include <cstdio>
#include <filesystem>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wshadow"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace tabrix {
namespace {

// Draws small bitmaps, saves them through SavePng into the temporary directory, decodes each file
// with stb_image and compares the result with the expected pixels. The table passes a device
// context for both a colour and a monochrome canvas, and a bare bitmap handle for the colour one.
// Calls that cannot produce a file are expected to return FALSE.
class PngOutput : public gdi_test::GdiTest {};

TEST_F(PngOutput, RoundTripsColourAndMonochromeBitmaps) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    gdi_test::Canvas colour(3, 2, 0x123456);
    colour.Set(2, 1, 0xFF8000);
    gdi_test::Canvas mono(2, 2, 0, true);
    SetPixel(mono.dc(), 1, 0, RGB(255, 255, 255));
    const struct {
        HGDIOBJ object;
        std::vector<std::uint32_t> expected;
    } cases[] = {
        {colour.dc(), colour.Pixels()},
        {colour.bitmap(), colour.Pixels()},
        {mono.dc(), {0, 0xFFFFFF, 0, 0}},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The counter gives each case its own file name, so one case cannot read the picture
        // another one left behind.
        const std::string path = (dir / ("tabrix_gdi_png_" + std::to_string(n++) + ".png")).string();
        ASSERT_EQ(SavePng(c.object, path.c_str()), TRUE);
        int w = 0, h = 0, channels = 0;
        // Asking for 3 channels makes stb_image deliver red, green and blue bytes whatever layout
        // the file has, so the monochrome picture is read by the same loop.
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
        ASSERT_NE(data, nullptr);
        std::vector<std::uint32_t> read;
        for (int i = 0; i < w * h; ++i) {
            // Bytes 0xFF, 0x80, 0x00 become 0xFF8000, the layout of the expected values.
            read.push_back(
                static_cast<std::uint32_t>(data[3 * i] << 16 | data[3 * i + 1] << 8 | data[3 * i + 2]));
        }
        stbi_image_free(data);
        std::filesystem::remove(path);
        EXPECT_EQ(read, c.expected);
    }
    // A null handle fails, and so does a path in a directory that does not exist.
    EXPECT_EQ(SavePng(0, "/tmp/never.png"), FALSE);
    EXPECT_EQ(SavePng(colour.dc(), "/nonexistent-dir/x.png"), FALSE);
}

} // namespace
} // namespace tabrix
