/*
 * Runs the decoder over small images built in memory by the picture_files helpers. DecodeCases
 * pairs each file with its expected size and a few probe pixels, and three tests share that list:
 * one decodes the files whole, one cuts them at every shorter length, and one inverts a single
 * byte at a time. A new case is therefore put through all three. The last test damages chosen
 * header fields and expects a particular status for each.
 */
#include "automation/picture/picture_decoder.h"
#include "automation/picture/picture_files.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace tabrix::picture {
namespace {

using testing::DibSpec;
using testing::FileBytes;

// Colours are 0xAARRGGBB, as in the decoder's output. The palettes below leave out the top byte.
constexpr std::uint32_t Red = 0xFFFF0000;
constexpr std::uint32_t Green = 0xFF00FF00;
constexpr std::uint32_t Blue = 0xFF0000FF;
constexpr std::uint32_t White = 0xFFFFFFFF;

// One pixel to check, with its column and row counted from the top left. A Mask of -1 leaves the
// mask unchecked, as it must for formats other than icons, which have none.
struct Probe {
    int X;
    int Y;
    std::uint32_t Argb;
    int Mask = -1; // icons: 1 transparent, 0 opaque
};

struct DecodeCase {
    std::string Name;
    FileBytes File;
    ImageFormat Format;
    int Width;
    int Height;
    std::vector<Probe> Probes;
    int Tolerance = 0; // per channel, for lossy files
};

// 16 x 16 in four flat 8 x 8 quadrants, so that a lossy coder keeps the colours near exact.
std::vector<std::uint32_t> Quadrants() {
    std::vector<std::uint32_t> p(256);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            p[static_cast<std::size_t>(y * 16 + x)] = y < 8 ? (x < 8 ? Red : Green) : (x < 8 ? Blue : White);
    return p;
}

DibSpec FourBitIcon() {
    // 5 x 3 (rows not a multiple of 32 bits in the mask), red border column, transparent corner.
    DibSpec d{.Width = 5, .Height = 3, .BitCount = 4};
    // Only three colours are given; with no colour count set, the file writer fills the palette up
    // to the 16 entries that four bits can index.
    d.Palette = {0x000000, 0xFF0000, 0x00FF00};
    d.Values = {1, 2, 2, 2, 0, 1, 2, 2, 2, 2, 1, 2, 2, 2, 2};
    d.Mask = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return d;
}

// The size must be at least 2, since the first two pixels are set separately. The AND mask stays
// all zero, meaning opaque, so a transparent corner can only come from the alpha values.
DibSpec AlphaIcon(int size, std::uint32_t colour) {
    DibSpec d{.Width = size, .Height = size, .BitCount = 32};
    d.Values.assign(static_cast<std::size_t>(size * size), colour);
    d.Values[0] = 0x7F123456; // alpha below 128: transparent, whatever the AND mask says
    d.Values[1] = 0x80123456; // 128 and above: opaque
    d.Mask.assign(d.Values.size(), 0);
    return d;
}

std::vector<DecodeCase> DecodeCases() {
    std::vector<DecodeCase> cases;
    // Laid out 3 x 2, so the half-transparent colour is at 0, 1. It tells the formats apart: the
    // PNG and the 32-bit BMP keep its alpha of 0x80, and the 24-bit BMP must return it as
    // 0xFF102030.
    const std::vector<std::uint32_t> six = {Red, Green, Blue, 0x80102030, White, 0xFF000000};
    cases.push_back({"png",
                     testing::PngFile(3, 2, six),
                     ImageFormat::Png,
                     3,
                     2,
                     {{0, 0, Red}, {2, 0, Blue}, {0, 1, 0x80102030}, {2, 1, 0xFF000000}}});
    cases.push_back({"bmp_24",
                     testing::WriterBmpFile(3, 2, six, false),
                     ImageFormat::Bmp,
                     3,
                     2,
                     {{0, 0, Red}, {2, 0, Blue}, {0, 1, 0xFF102030}, {1, 1, White}}});
    cases.push_back({"bmp_32_bitfields",
                     testing::WriterBmpFile(3, 2, six, true),
                     ImageFormat::Bmp,
                     3,
                     2,
                     {{1, 0, Green}, {0, 1, 0x80102030}}});
    {
        // Top-down rows, a palette shorter than the depth allows, an index past its end.
        DibSpec d{.Width = 4, .Height = 2, .BitCount = 8, .TopDown = true, .ColorsUsed = 3};
        // Index 0 is blue, 1 green and 2 red. The last value, 7, has no entry and must come out
        // opaque black.
        d.Palette = {0x0000FF, 0x00FF00, 0xFF0000};
        d.Values = {0, 1, 2, 0, 2, 2, 1, 7};
        cases.push_back({"bmp_8_top_down",
                         testing::BmpFile(d),
                         ImageFormat::Bmp,
                         4,
                         2,
                         {{0, 0, Blue}, {2, 0, Red}, {2, 1, Green}, {3, 1, 0xFF000000}}});
    }
    {
        // Nine pixels at one bit each spill into a second byte, so the probes at x 8 check the
        // step from byte to byte. The core header also means 16-bit sizes and palette entries of
        // three bytes.
        DibSpec d{.Width = 9, .Height = 2, .BitCount = 1, .CoreHeader = true};
        d.Palette = {0x000000, 0xFFFFFF};
        d.Values = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0};
        cases.push_back({"bmp_1_core_header",
                         testing::BmpFile(d),
                         ImageFormat::Bmp,
                         9,
                         2,
                         {{0, 0, White}, {1, 0, 0xFF000000}, {8, 0, White}, {8, 1, 0xFF000000}}});
    }
    // The probes lie inside the flat quadrants, away from the edges where lossy coding mixes
    // colours, and may differ by up to 8 in each channel.
    cases.push_back({"jpeg",
                     testing::JpegFile(16, 16, Quadrants()),
                     ImageFormat::Jpeg,
                     16,
                     16,
                     {{3, 3, Red}, {12, 3, Green}, {3, 12, Blue}, {12, 12, White}},
                     8});
    // Index 0 is red in the palette but is also the transparent index, so its pixels must come out
    // as zero, not as red.
    cases.push_back(
        {"gif_transparent",
         testing::GifFile(4, 3, {0xFF0000, 0x00FF00, 0x0000FF}, {0, 1, 2, 0, 1, 1, 1, 1, 2, 2, 2, 0}, 0),
         ImageFormat::Gif,
         4,
         3,
         {{0, 0, 0x00000000}, {1, 0, Green}, {2, 0, Blue}, {3, 2, 0x00000000}}});
    cases.push_back({"ico_4_bit",
                     testing::IcoFile({testing::IconDib(FourBitIcon())}),
                     ImageFormat::Ico,
                     5,
                     3,
                     {{0, 0, Red, 0}, {1, 0, Green, 0}, {4, 0, 0x00000000, 1}, {4, 2, Green, 0}}});
    // The corner with alpha 0x7F is cleared to zero and masked; its neighbour with 0x80 is made
    // fully opaque and keeps its colour.
    cases.push_back({"ico_32_alpha",
                     testing::IcoFile({testing::IconDib(AlphaIcon(3, Blue))}),
                     ImageFormat::Ico,
                     3,
                     3,
                     {{0, 0, 0x00000000, 1}, {1, 0, 0xFF123456, 0}, {2, 2, Blue, 0}}});
    {
        // Icon transparency is all or nothing for a PNG entry as well: alpha 0x40 falls below 128
        // and becomes transparent, while 0xC0 becomes fully opaque green.
        const std::vector<std::uint32_t> png = {0x00FFFFFF, Red, 0x40FF0000, 0xC000FF00};
        cases.push_back({"ico_png",
                         testing::IcoFile({testing::PngFile(2, 2, png)}),
                         ImageFormat::Ico,
                         2,
                         2,
                         {{0, 0, 0, 1}, {1, 0, Red, 0}, {0, 1, 0, 1}, {1, 1, Green, 0}}});
    }
    {
        // The largest image wins, then the deepest: the 4 x 4 32-bit one, neither first nor last.
        DibSpec small = AlphaIcon(2, Red);
        // The 4-bit image is plain green and the wanted one white at 3, 3, so the probe shows
        // which of the two was picked; the 2 x 2 image would already fail on its size. The
        // directory gives zero for every width, height and depth, so these can only be learnt from
        // the images themselves.
        DibSpec shallow{.Width = 4, .Height = 4, .BitCount = 4};
        shallow.Palette = {0x00FF00};
        shallow.Values.assign(16, 0);
        const FileBytes file = testing::IcoFile(
            {testing::IconDib(small), testing::IconDib(AlphaIcon(4, White)), testing::IconDib(shallow)});
        cases.push_back({"ico_best_entry", file, ImageFormat::Ico, 4, 4, {{3, 3, White, 0}}});
    }
    return cases;
}

// The largest difference over the four 8-bit channels, alpha included. Comparing 0xFFFF0000 with
// 0xFFFA0300 gives 5. The channels are made signed before the subtraction, which would otherwise
// wrap for a smaller first value. A tolerance of 0 thus asks for an exact match.
int ChannelDistance(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(
            worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

TEST(PictureDecoder, DecodesEachFormatToItsSizeAndColours) {
    for (const DecodeCase& c : DecodeCases()) {
        SCOPED_TRACE(c.Name);
        DecodedImage image;
        ASSERT_EQ(DecodePicture(c.File, image), DecodeStatus::Ok);
        EXPECT_EQ(image.Format, c.Format);
        ASSERT_EQ(image.Width, c.Width);
        ASSERT_EQ(image.Height, c.Height);
        // The sizes are asserted, not merely expected, because the probes below index the pixels
        // and the mask.
        ASSERT_EQ(image.Pixels.size(), static_cast<std::size_t>(c.Width * c.Height));
        EXPECT_EQ(image.Mask.size(), c.Format == ImageFormat::Ico ? image.Pixels.size() : 0u);
        for (const Probe& p : c.Probes) {
            const auto at = static_cast<std::size_t>(p.Y * c.Width + p.X);
            EXPECT_LE(ChannelDistance(image.Pixels[at], p.Argb), c.Tolerance)
                << "at " << p.X << "," << p.Y << ": " << std::hex << image.Pixels[at];
            if (p.Mask >= 0) {
                EXPECT_EQ(image.Mask[at], p.Mask) << "mask at " << p.X << "," << p.Y;
            }
        }
    }
}

// Prefixes of a valid file, as a download or a copy cut short leaves them, fail; or, where
// only bytes after the image are lost (a GIF's trailer), give the whole image.
TEST(PictureDecoder, TruncatedFilesFailOrGiveTheWholeImage) {
    for (const DecodeCase& c : DecodeCases()) {
        SCOPED_TRACE(c.Name);
        DecodedImage whole;
        ASSERT_EQ(DecodePicture(c.File, whole), DecodeStatus::Ok);
        // Starts with no bytes at all and stops one short of the full file. The image is new for
        // each length, so a width other than 0 after a failure must have been written by that
        // call.
        for (std::size_t length = 0; length < c.File.size(); ++length) {
            DecodedImage image;
            const FileBytes cut(c.File.begin(), c.File.begin() + static_cast<std::ptrdiff_t>(length));
            if (DecodePicture(cut, image) == DecodeStatus::Ok) {
                ASSERT_EQ(image.Pixels, whole.Pixels) << "length " << length;
            } else {
                ASSERT_EQ(image.Width, 0) << "output written on failure, length " << length;
            }
        }
    }
}

// Each byte of each file inverted in turn: whatever the result, the decoder reads and writes
// only inside its buffers (the sanitizer build checks), and a success is a whole image.
TEST(PictureDecoder, CorruptedBytesNeverBreakTheDecoder) {
    for (const DecodeCase& c : DecodeCases()) {
        SCOPED_TRACE(c.Name);
        for (std::size_t i = 0; i < c.File.size(); ++i) {
            // A fresh copy each time, so exactly one byte differs from the valid file.
            FileBytes bad = c.File;
            bad[i] ^= 0xFF;
            DecodedImage image;
            if (DecodePicture(bad, image) == DecodeStatus::Ok) {
                ASSERT_TRUE(SizeAllowed(image.Width, image.Height));
                ASSERT_EQ(image.Pixels.size(),
                          static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height));
            }
        }
    }
}

// Takes the file by value and returns the changed copy, so calls can be nested to patch two fields
// and the original serves for other cases. The four bytes from the given offset must lie within
// the file.
FileBytes WithLe32(FileBytes file, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    return file;
}
// The same for PNG, which stores numbers with the high byte first. The checksum of the patched
// chunk is left as it was, so the size limit must be reported in spite of the mismatch.
FileBytes WithBe32(FileBytes file, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    return file;
}

// A Huffman table whose code counts add up to more than the 256 symbols a table holds; the
// image library would write past its tables.
FileBytes WithOverfullHuffmanTable(FileBytes jpeg) {
    // After the marker FF C4 come two length bytes and one table id, then sixteen counts at i + 5
    // to i + 20, which is why 21 bytes past i must exist. Sixteen counts of 0x20 make 512 symbols.
    // Only the first table is changed.
    for (std::size_t i = 0; i + 21 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC4) {
            for (std::size_t k = 0; k < 16; ++k)
                jpeg[i + 5 + k] = 0x20;
            break;
        }
    }
    return jpeg;
}

TEST(PictureDecoder, RejectsWhatItCannotOrMustNotDecode) {
    const FileBytes png = testing::PngFile(2, 2, {Red, Red, Red, Red});
    const FileBytes bmp = testing::WriterBmpFile(2, 2, {Red, Red, Red, Red}, false);
    // The header announces run-length coding, though the pixels are written plainly; the refusal
    // is expected on the header's word.
    DibSpec rle{.Width = 2, .Height = 2, .BitCount = 8, .Compression = 1};
    rle.Palette = {0};
    rle.Values.assign(4, 0);
    const FileBytes jpeg = testing::JpegFile(16, 16, Quadrants());
    const FileBytes icon = testing::IcoFile({testing::IconDib(FourBitIcon())});

    // The offsets are those of the file formats. In a PNG the width is at 16 and the height at 20;
    // in a BMP the pixel offset is at 10, the width at 18 and the height at 22; in an ICO the
    // count is at 4 and the first entry's image offset at 6 + 12. Written as a signed number,
    // 0xFFFFFFFE is a width of -2, and a pixel offset of 20 falls inside the 54 bytes of headers.
    struct {
        const char* Name;
        FileBytes File;
        DecodeStatus Expected;
    } cases[] = {
        {"empty", {}, DecodeStatus::UnknownFormat},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, DecodeStatus::UnknownFormat},
        {"png_wider_than_the_limit", WithBe32(png, 16, MaxDimension + 1), DecodeStatus::TooLarge},
        {"png_more_pixels_than_the_limit", WithBe32(WithBe32(png, 16, 8192), 20, 8192),
         DecodeStatus::TooLarge},
        {"bmp_more_pixels_than_the_limit", WithLe32(WithLe32(bmp, 18, 5000), 22, 5000),
         DecodeStatus::TooLarge},
        {"bmp_negative_width", WithLe32(bmp, 18, 0xFFFFFFFE), DecodeStatus::Corrupt},
        {"bmp_pixels_before_header_end", WithLe32(bmp, 10, 20), DecodeStatus::Corrupt},
        {"bmp_run_length", testing::BmpFile(rle), DecodeStatus::Unsupported},
        {"jpeg_overfull_huffman_table", WithOverfullHuffmanTable(jpeg), DecodeStatus::Corrupt},
        {"jpeg_without_end_marker", FileBytes(jpeg.begin(), jpeg.end() - 2), DecodeStatus::Truncated},
        {"ico_entry_past_the_end", WithLe32(icon, 6 + 12, 100000), DecodeStatus::Truncated},
        {"ico_no_entries", WithLe32(icon, 4, 0), DecodeStatus::Corrupt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        DecodedImage image;
        EXPECT_EQ(DecodePicture(c.File, image), c.Expected);
    }
}

} // namespace
} // namespace tabrix::picture
