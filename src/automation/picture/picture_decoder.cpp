/*
 * Picks a decoder by a file's leading bytes and turns the file into top-down pixels. DecodePicture
 * sends PNG, JPEG and GIF data through DecodeCompressed, BMP files through DecodeBmp and icons
 * through DecodeIcon, which in turn relies on DecodeCompressed or DecodeDibPixels for the image it
 * selects. Each path fills a local image and moves it into `out` as its last step, so a failed
 * decode leaves the caller's image as it was.
 */
#include "automation/picture/picture_decoder.h"

#include "automation/picture/decoders.h"
#include "automation/picture/stb_codec.h"

#include <algorithm>
#include <array>

namespace tabrix::picture {

namespace {

bool StartsWith(Bytes bytes, std::initializer_list<std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

DecodeStatus DecodeBmp(Bytes file, DecodedImage& out) {
    DibLayout layout;
    if (DecodeStatus s = ParseBmpFile(file, layout); s != DecodeStatus::Ok) return s;
    return DecodeDibPixels(file, layout, out);
}

} // namespace

bool SizeAllowed(std::int64_t width, std::int64_t height) {
    // The side limits are tested first, which bounds the product at 16384 * 16384 = 2^28. A 16384
    // x 1024 image has exactly 2^24 pixels and passes; one more row fails.
    return width >= 1 && height >= 1 && width <= MaxDimension && height <= MaxDimension &&
           width * height <= MaxPixels;
}

DecodeStatus DecodeCompressed(Bytes file, ImageFormat format, DecodedImage& out) {
    // A format other than Png or Jpeg gets the GIF check, so callers must pass one of these three.
    DecodeStatus structure = format == ImageFormat::Png    ? CheckPngStructure(file)
                             : format == ImageFormat::Jpeg ? CheckJpegStructure(file)
                                                           : CheckGifStructure(file);
    if (structure != DecodeStatus::Ok) return structure;
    int width = 0;
    int height = 0;
    // The size comes from the headers and is checked before StbDecode, which allocates memory for
    // the whole image.
    if (!StbDimensions(file, width, height)) return DecodeStatus::Corrupt;
    if (!SizeAllowed(width, height)) return DecodeStatus::TooLarge;
    DecodedImage image;
    if (!StbDecode(file, image.Width, image.Height, image.Pixels)) return DecodeStatus::Corrupt;
    image.Format = format;
    out = std::move(image);
    return DecodeStatus::Ok;
}

DecodeStatus DecodeDibPixels(Bytes source, const DibLayout& layout, DecodedImage& out) {
    const std::vector<std::uint8_t> bmp = NormalisedBmp(source, layout);
    DecodedImage image;
    if (!StbDecode(bmp, image.Width, image.Height, image.Pixels)) return DecodeStatus::Corrupt;
    // ApplyIconMask walks the mask by the decoded size, while the mask's offset was found along
    // with the layout, so the two sizes must agree.
    if (image.Width != layout.Width || image.Height != layout.Height) return DecodeStatus::Corrupt;
    image.Format = ImageFormat::Bmp;
    out = std::move(image);
    return DecodeStatus::Ok;
}

DecodeStatus DecodePicture(Bytes bytes, DecodedImage& out) {
    if (bytes.size() > MaxFileBytes) return DecodeStatus::TooLarge;
    if (StartsWith(bytes, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}))
        return DecodeCompressed(bytes, ImageFormat::Png, out);
    if (StartsWith(bytes, {0xFF, 0xD8, 0xFF})) return DecodeCompressed(bytes, ImageFormat::Jpeg, out);
    if (StartsWith(bytes, {'G', 'I', 'F', '8', '7', 'a'}) ||
        StartsWith(bytes, {'G', 'I', 'F', '8', '9', 'a'}))
        return DecodeCompressed(bytes, ImageFormat::Gif, out);
    if (StartsWith(bytes, {'B', 'M'})) return DecodeBmp(bytes, out);
    // Icons and cursors share one layout; a cursor's hot spot does not matter for a picture.
    if (StartsWith(bytes, {0, 0, 1, 0}) || StartsWith(bytes, {0, 0, 2, 0})) return DecodeIcon(bytes, out);
    return DecodeStatus::UnknownFormat;
}

} // namespace tabrix::picture
