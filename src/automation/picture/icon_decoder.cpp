// Icon files: a directory of images of several sizes and depths, each a PNG file or a DIB
// whose colour rows are followed by a 1-bit transparency mask.
#include "automation/picture/decoders.h"

#include <algorithm>

namespace tabrix::picture {

namespace {

constexpr std::size_t DirectoryHeader = 6;
constexpr std::size_t DirectoryEntry = 16;

bool IsPng(Bytes image) {
    static constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return image.size() >= 8 && std::equal(std::begin(Signature), std::end(Signature), image.begin());
}

// What an entry holds, read from the image itself: directory fields are often left at 0.
struct Candidate {
    Bytes Image;
    std::int64_t Pixels = 0;
    int Depth = 0;
};

// Sides beyond the limit all count as one size past it, so that their product cannot overflow.
std::int64_t Side(std::int64_t v) {
    return std::clamp<std::int64_t>(v, 0, MaxDimension + 1);
}

bool Describe(Bytes image, Candidate& c) {
    c.Image = image;
    if (IsPng(image)) {
        if (!Fits(image, 16, 10)) return false; // IHDR: width, height, depth, colour type
        const int samples[] = {1, 0, 3, 1, 2, 0, 4};
        const std::uint8_t colourType = image[25];
        const int perPixel = colourType < 7 ? samples[colourType] : 0;
        c.Pixels = Side(Be32(image, 16)) * Side(Be32(image, 20));
        c.Depth = image[24] * perPixel;
        return true;
    }
    if (!Fits(image, 0, 16)) return false;
    c.Pixels = Side(LeI32(image, 4)) * Side(LeI32(image, 8) / 2);
    c.Depth = Le16(image, 14);
    return true;
}

// PNG images carry their transparency as alpha.
void MaskFromAlpha(DecodedImage& image) {
    image.Mask.resize(image.Pixels.size());
    for (std::size_t i = 0; i < image.Pixels.size(); ++i) {
        const bool transparent = (image.Pixels[i] >> 24) < 128;
        image.Mask[i] = transparent ? 1 : 0;
        image.Pixels[i] = transparent ? 0 : (image.Pixels[i] | 0xFF000000u);
    }
}

// DIB images: alpha decides when the image has any (a 32-bit image whose alpha is all 0 or
// all 255 has none); otherwise the 1-bit mask, whose transparent pixels keep their colour
// so that "AND mask, XOR colour" inverts the destination where the icon asks for it.
void ApplyIconMask(Bytes dib, const DibLayout& layout, std::size_t maskOffset, DecodedImage& image) {
    const bool hasAlpha =
        layout.BitCount == 32 && std::any_of(image.Pixels.begin(), image.Pixels.end(),
                                             [](std::uint32_t p) { return (p >> 24) != 0xFF; });
    if (hasAlpha) return MaskFromAlpha(image);
    const std::size_t width = static_cast<std::size_t>(image.Width);
    const std::size_t rowBytes = (width + 31) / 32 * 4;
    image.Mask.resize(image.Pixels.size());
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.Height); ++y) {
        const std::size_t row = maskOffset + (static_cast<std::size_t>(image.Height) - 1 - y) * rowBytes;
        for (std::size_t x = 0; x < width; ++x) {
            const bool transparent = (dib[row + x / 8] >> (7 - x % 8)) & 1;
            std::uint32_t& p = image.Pixels[y * width + x];
            image.Mask[y * width + x] = transparent ? 1 : 0;
            p = transparent ? (p & 0x00FFFFFFu) : (p | 0xFF000000u);
        }
    }
}

} // namespace

DecodeStatus DecodeIcon(Bytes file, DecodedImage& out) {
    if (!Fits(file, 0, DirectoryHeader)) return DecodeStatus::Truncated;
    const std::size_t count = Le16(file, 4);
    if (count == 0) return DecodeStatus::Corrupt;
    if (!Fits(file, DirectoryHeader, count * DirectoryEntry)) return DecodeStatus::Truncated;

    // The largest image, then the deepest; the first of equals.
    Candidate best;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = DirectoryHeader + i * DirectoryEntry;
        const std::uint32_t size = Le32(file, entry + 8);
        const std::uint32_t offset = Le32(file, entry + 12);
        if (!Fits(file, offset, size)) return DecodeStatus::Truncated;
        Candidate c;
        if (!Describe(file.subspan(offset, size), c)) return DecodeStatus::Truncated;
        if (i == 0 || c.Pixels > best.Pixels || (c.Pixels == best.Pixels && c.Depth > best.Depth)) best = c;
    }

    DecodedImage image;
    if (IsPng(best.Image)) {
        if (DecodeStatus s = DecodeCompressed(best.Image, ImageFormat::Png, image); s != DecodeStatus::Ok)
            return s;
        MaskFromAlpha(image);
    } else {
        DibLayout layout;
        std::size_t maskOffset = 0;
        if (DecodeStatus s = ParseIconDib(best.Image, layout, maskOffset); s != DecodeStatus::Ok) return s;
        if (DecodeStatus s = DecodeDibPixels(best.Image, layout, image); s != DecodeStatus::Ok) return s;
        ApplyIconMask(best.Image, layout, maskOffset, image);
    }
    image.Format = ImageFormat::Ico;
    out = std::move(image);
    return DecodeStatus::Ok;
}

} // namespace tabrix::picture
