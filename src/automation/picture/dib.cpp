#include "automation/picture/dib.h"

#include "tabrix/automation/picture.h"

#include <algorithm>

namespace tabrix::picture {

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t V4HeaderSize = 108;
constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiBitFields = 3;

bool DepthAllowed(int bitCount) {
    switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return true;
    default:
        return false;
    }
}

// Reads the info header at `at` and the bit-field masks after it. For an icon the height in
// the header covers the colour rows and the mask rows. On return PaletteOffset is set and
// `paletteBytes` is the space the header declares for the palette.
DecodeStatus ParseInfoHeader(Bytes data, std::size_t at, bool icon, DibLayout& layout,
                             std::size_t& paletteBytes) {
    if (!Fits(data, at, 4)) return DecodeStatus::Truncated;
    const std::uint32_t headerSize = Le32(data, at);
    if (headerSize != CoreHeaderSize && headerSize != InfoHeaderSize && headerSize != 56 &&
        headerSize != V4HeaderSize && headerSize != 124)
        return DecodeStatus::Unsupported;
    if (!Fits(data, at, headerSize)) return DecodeStatus::Truncated;

    std::int64_t width = 0;
    std::int64_t height = 0;
    unsigned planes = 0;
    std::uint32_t compression = BiRgb;
    std::uint32_t colorsUsed = 0;
    std::size_t maskBytes = 0;
    if (headerSize == CoreHeaderSize) {
        width = Le16(data, at + 4);
        height = Le16(data, at + 6);
        planes = Le16(data, at + 8);
        layout.BitCount = Le16(data, at + 10);
        layout.PaletteEntrySize = 3;
    } else {
        width = LeI32(data, at + 4);
        height = LeI32(data, at + 8);
        planes = Le16(data, at + 12);
        layout.BitCount = Le16(data, at + 14);
        compression = Le32(data, at + 16);
        colorsUsed = Le32(data, at + 32);
        layout.PaletteEntrySize = 4;
    }
    if (planes != 1 || !DepthAllowed(layout.BitCount)) return DecodeStatus::Corrupt;
    if (compression != BiRgb && compression != BiBitFields) return DecodeStatus::Unsupported;

    if (compression == BiBitFields) {
        if (layout.BitCount != 16 && layout.BitCount != 32) return DecodeStatus::Corrupt;
        layout.BitFields = true;
        // A 40-byte header is followed by three masks; longer headers hold them (and alpha).
        const std::size_t masksAt = at + InfoHeaderSize;
        const int count = headerSize == InfoHeaderSize ? 3 : 4;
        if (headerSize == InfoHeaderSize) {
            maskBytes = 12;
            if (!Fits(data, masksAt, maskBytes)) return DecodeStatus::Truncated;
        }
        for (int i = 0; i < count; ++i)
            layout.Masks[i] = Le32(data, masksAt + 4 * static_cast<std::size_t>(i));
    }

    if (icon) {
        // Colour rows and mask rows, always bottom-up.
        if (height <= 0) return DecodeStatus::Corrupt;
        height /= 2;
    } else if (height < 0) {
        layout.TopDown = true;
        height = -height;
    }
    if (width <= 0 || height <= 0) return DecodeStatus::Corrupt;
    if (!SizeAllowed(width, height)) return DecodeStatus::TooLarge;
    layout.Width = static_cast<int>(width);
    layout.Height = static_cast<int>(height);
    layout.RowBytes = static_cast<std::size_t>((width * layout.BitCount + 31) / 32 * 4);

    // A palette may be declared for deeper images too (as a hint to displays); it still
    // takes its space before the pixels but indexes nothing.
    std::uint64_t declared = colorsUsed;
    if (declared == 0 && layout.BitCount <= 8) declared = std::uint64_t{1} << layout.BitCount;
    if (declared > (std::uint64_t{1} << 16)) return DecodeStatus::Corrupt;
    layout.PaletteOffset = at + headerSize + maskBytes;
    layout.PaletteEntries =
        layout.BitCount <= 8
            ? static_cast<std::size_t>(std::min(declared, std::uint64_t{1} << layout.BitCount))
            : 0;
    paletteBytes = static_cast<std::size_t>(declared) * layout.PaletteEntrySize;
    return DecodeStatus::Ok;
}

void PutLe16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The file header and the info header (108 bytes with bit fields) of a BMP file of `layout`'s
// size and depth, rows bottom-up unless TopDown, whose palette of `paletteCount` four-byte
// entries and then its rows follow at once. Every file the runtime writes starts so.
void PutBmpHeaders(std::vector<std::uint8_t>& out, const DibLayout& layout, std::size_t paletteCount) {
    const std::uint32_t headerSize = layout.BitFields ? V4HeaderSize : InfoHeaderSize;
    const std::size_t pixelBytes = layout.RowBytes * static_cast<std::size_t>(layout.Height);
    const auto pixelOffset = static_cast<std::uint32_t>(FileHeaderSize + headerSize + paletteCount * 4);

    out.reserve(out.size() + pixelOffset + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    PutLe32(out, static_cast<std::uint32_t>(pixelOffset + pixelBytes));
    PutLe32(out, 0);
    PutLe32(out, pixelOffset);

    const std::size_t header = out.size();
    PutLe32(out, headerSize);
    PutLe32(out, static_cast<std::uint32_t>(layout.Width));
    PutLe32(out, static_cast<std::uint32_t>(layout.TopDown ? -layout.Height : layout.Height));
    PutLe16(out, 1);
    PutLe16(out, static_cast<unsigned>(layout.BitCount));
    PutLe32(out, layout.BitFields ? BiBitFields : BiRgb);
    PutLe32(out, 0);    // image size: the rows' own
    PutLe32(out, 3780); // 96 dots per inch, across and down
    PutLe32(out, 3780);
    PutLe32(out, static_cast<std::uint32_t>(paletteCount));
    PutLe32(out, 0);
    if (layout.BitFields) {
        for (std::uint32_t mask : layout.Masks)
            PutLe32(out, mask);
        out.resize(header + V4HeaderSize, 0); // colour space: none given
    }
}

} // namespace

DecodeStatus ParseBmpFile(Bytes file, DibLayout& layout) {
    if (!Fits(file, 0, FileHeaderSize)) return DecodeStatus::Truncated;
    std::size_t paletteBytes = 0;
    if (DecodeStatus s = ParseInfoHeader(file, FileHeaderSize, false, layout, paletteBytes);
        s != DecodeStatus::Ok)
        return s;
    const std::uint32_t pixelOffset = Le32(file, 10);
    if (pixelOffset < layout.PaletteOffset) return DecodeStatus::Corrupt;
    // Writers disagree on how many entries they store; believe the offset of the pixels.
    const std::size_t room = (pixelOffset - layout.PaletteOffset) / layout.PaletteEntrySize;
    layout.PaletteEntries = std::min(layout.PaletteEntries, room);
    layout.PixelOffset = pixelOffset;
    if (!Fits(file, layout.PixelOffset,
              std::uint64_t{layout.RowBytes} * static_cast<std::uint64_t>(layout.Height)))
        return DecodeStatus::Truncated;
    return DecodeStatus::Ok;
}

DecodeStatus ParseIconDib(Bytes dib, DibLayout& layout, std::size_t& maskOffset) {
    std::size_t paletteBytes = 0;
    if (DecodeStatus s = ParseInfoHeader(dib, 0, true, layout, paletteBytes); s != DecodeStatus::Ok) return s;
    if (!Fits(dib, layout.PaletteOffset, paletteBytes)) return DecodeStatus::Truncated;
    layout.PixelOffset = layout.PaletteOffset + paletteBytes;
    const auto rows = static_cast<std::uint64_t>(layout.Height);
    const std::uint64_t colourBytes = std::uint64_t{layout.RowBytes} * rows;
    const std::uint64_t maskRowBytes = (static_cast<std::uint64_t>(layout.Width) + 31) / 32 * 4;
    if (!Fits(dib, layout.PixelOffset, colourBytes)) return DecodeStatus::Truncated;
    maskOffset = layout.PixelOffset + static_cast<std::size_t>(colourBytes);
    if (!Fits(dib, maskOffset, maskRowBytes * rows)) return DecodeStatus::Truncated;
    return DecodeStatus::Ok;
}

std::vector<std::uint8_t> NormalisedBmp(Bytes source, const DibLayout& layout) {
    const std::size_t paletteCount = layout.BitCount <= 8 ? std::size_t{1} << layout.BitCount : 0;
    const std::size_t pixelBytes = layout.RowBytes * static_cast<std::size_t>(layout.Height);
    std::vector<std::uint8_t> out;
    PutBmpHeaders(out, layout, paletteCount);
    for (std::size_t i = 0; i < paletteCount; ++i) {
        if (i < layout.PaletteEntries) {
            const std::size_t at = layout.PaletteOffset + i * layout.PaletteEntrySize;
            out.insert(out.end(), source.begin() + static_cast<std::ptrdiff_t>(at),
                       source.begin() + static_cast<std::ptrdiff_t>(at + 3));
            out.push_back(0);
        } else {
            out.insert(out.end(), 4, 0);
        }
    }
    const auto pixels = source.subspan(layout.PixelOffset, pixelBytes);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

} // namespace tabrix::picture

namespace tabrix {

std::vector<std::uint8_t> EncodeBmp(int width, int height, std::span<const std::uint32_t> pixels, bool monochrome) {
    using namespace picture;
    if (width <= 0 || height <= 0) return {};
    const auto columns = static_cast<std::size_t>(width);
    const auto rows = static_cast<std::size_t>(height);
    if (pixels.size() / columns < rows) return {};
    DibLayout layout;
    layout.Width = width;
    layout.Height = height;
    layout.BitCount = monochrome ? 1 : 32;
    layout.RowBytes = (columns * static_cast<std::size_t>(layout.BitCount) + 31) / 32 * 4;
    const std::size_t paletteCount = monochrome ? 2 : 0;
    // The file's size is a 32-bit field.
    if (layout.RowBytes > (std::size_t{0xFFFFFFFF} - 256) / rows) return {};

    std::vector<std::uint8_t> out;
    PutBmpHeaders(out, layout, paletteCount);
    if (monochrome) {
        PutLe32(out, 0x000000); // index 0 black
        PutLe32(out, 0xFFFFFF); // index 1 white
    }
    for (std::size_t r = rows; r-- > 0;) {
        const std::span<const std::uint32_t> row = pixels.subspan(r * columns, columns);
        if (monochrome) {
            const std::size_t start = out.size();
            out.resize(start + layout.RowBytes, 0);
            for (std::size_t x = 0; x < columns; ++x)
                if ((row[x] & 0xFFFFFFu) != 0) out[start + x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
        } else {
            // 0x00RRGGBB stored little-endian is the file's blue, green, red, unused.
            for (const std::uint32_t pixel : row)
                PutLe32(out, pixel & 0xFFFFFFu);
        }
    }
    return out;
}

} // namespace tabrix
