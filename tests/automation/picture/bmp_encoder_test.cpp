// The runtime's BMP writer, read back by the picture decoder: colour and monochrome images of
// widths on both sides of every row-padding step, seeded random pixels, and the sizes it
// refuses.
#include "automation/picture/picture_decoder.h"
#include "tabrix/automation/picture.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace tabrix::picture {
namespace {

struct EncodeCase {
    int Width;
    int Height;
    bool Monochrome;
};

TEST(BmpEncoder, FilesDecodeToTheirPixels) {
    // One-bit rows are padded to 32 pixels; 32-bit rows need none.
    const EncodeCase cases[] = {{1, 1, false}, {3, 2, false}, {17, 5, false}, {1, 1, true},  {7, 3, true},
                                {8, 2, true},  {9, 4, true},  {31, 2, true},  {32, 3, true}, {33, 5, true}};
    std::mt19937 random(20240611);
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.Width << " x " << c.Height << (c.Monochrome ? " monochrome" : " colour"));
        // Random top bytes, which the writer must drop; for monochrome images mostly black and
        // white, with other colours that must come out white.
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.Width * c.Height));
        for (std::uint32_t& p : pixels) {
            p = static_cast<std::uint32_t>(random());
            if (c.Monochrome && random() % 3 != 0)
                p = (random() % 2 == 0 ? 0x000000u : 0xFFFFFFu) | (p & 0xFF000000u);
        }

        const std::vector<std::uint8_t> file = EncodeBmp(c.Width, c.Height, pixels, c.Monochrome);
        const std::size_t rowBytes = c.Monochrome ? static_cast<std::size_t>((c.Width + 31) / 32 * 4)
                                                  : static_cast<std::size_t>(c.Width) * 4;
        EXPECT_EQ(file.size(),
                  14 + 40 + (c.Monochrome ? 8 : 0) + rowBytes * static_cast<std::size_t>(c.Height));

        DecodedImage image;
        ASSERT_EQ(DecodePicture(file, image), DecodeStatus::Ok);
        EXPECT_EQ(image.Format, ImageFormat::Bmp);
        ASSERT_EQ(image.Width, c.Width);
        ASSERT_EQ(image.Height, c.Height);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const std::uint32_t colour = pixels[i] & 0xFFFFFFu;
            const std::uint32_t expected = 0xFF000000u | (c.Monochrome && colour != 0 ? 0xFFFFFFu : colour);
            ASSERT_EQ(image.Pixels[i], expected) << "pixel " << i % static_cast<std::size_t>(c.Width) << ", "
                                                 << i / static_cast<std::size_t>(c.Width);
        }
    }
}

TEST(BmpEncoder, RefusesSizesThePixelsDoNotFill) {
    const std::vector<std::uint32_t> six(6, 0xFFFFFF);
    const EncodeCase refused[] = {{0, 1, false}, {1, 0, true}, {-2, -3, false}, {4, 2, false}, {3, 3, true}};
    for (const EncodeCase& c : refused)
        EXPECT_TRUE(EncodeBmp(c.Width, c.Height, six, c.Monochrome).empty()) << c.Width << " x " << c.Height;
    EXPECT_FALSE(EncodeBmp(3, 2, six).empty());
}

} // namespace
} // namespace tabrix::picture
