/*
 * Builds complete PNG, JPEG, BMP, ICO and GIF files in memory for the picture tests. PNG, JPEG and
 * plain BMP files come from stb_image_write, which hands its output to Collect. The variants that
 * need exact control over headers, palettes and masks are put together byte by byte: BmpFile and
 * IconDib share the header, palette and pixel writers, and IcoFile wraps finished images in a
 * directory. Pixels and indices are given in rows from the top, whatever order the file stores
 * them in.
 */
#include "automation/picture/picture_files.h"

#include <algorithm>

#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace tabrix::testing {

namespace {

// Keeps the low eight bits only, so callers may pass wider values.
void Put8(FileBytes& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
}
void Put16(FileBytes& out, unsigned v) {
    Put8(out, v & 0xFF);
    Put8(out, (v >> 8) & 0xFF);
}
// Low byte first, as BMP, ICO and GIF store numbers: 0x12345678 is written as 78 56 34 12.
void Put32(FileBytes& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Turns 0xAARRGGBB values into bytes in the order red, green, blue, alpha, which stb_image_write
// expects.
std::vector<std::uint8_t> Rgba(const std::vector<std::uint32_t>& pixels) {
    std::vector<std::uint8_t> rgba;
    for (std::uint32_t p : pixels) {
        rgba.push_back(static_cast<std::uint8_t>(p >> 16));
        rgba.push_back(static_cast<std::uint8_t>(p >> 8));
        rgba.push_back(static_cast<std::uint8_t>(p));
        rgba.push_back(static_cast<std::uint8_t>(p >> 24));
    }
    return rgba;
}

// The callback may be called several times for one file, so each piece is appended to the
// FileBytes that was passed as the context.
void Collect(void* context, void* data, int size) {
    auto* out = static_cast<FileBytes*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Rows are padded to whole 32-bit units. Five pixels of 4 bits are 20 bits: (20 + 31) / 32 is 1,
// so 4 bytes. The division must come before the multiplication, as it does the rounding.
std::size_t RowBytes(int width, int bitCount) {
    return static_cast<std::size_t>((width * bitCount + 31) / 32 * 4);
}

// The height is a parameter of its own because an icon states twice the height of its image.
void PutInfoHeader(FileBytes& out, const DibSpec& dib, int height) {
    if (dib.CoreHeader) {
        // The 12-byte core header has only 16-bit sizes, planes and depth, so TopDown, Compression
        // and ColorsUsed do not reach the file.
        Put32(out, 12);
        Put16(out, static_cast<unsigned>(dib.Width));
        Put16(out, static_cast<unsigned>(height));
        Put16(out, 1);
        Put16(out, static_cast<unsigned>(dib.BitCount));
        return;
    }
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(dib.Width));
    // A negative height is how a DIB says that its first stored row is the top one.
    Put32(out, static_cast<std::uint32_t>(dib.TopDown ? -height : height));
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(dib.BitCount));
    Put32(out, dib.Compression);
    Put32(out, 0);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, dib.ColorsUsed);
    Put32(out, 0);
}

// Without a colour count the palette has every entry the depth can index.
void PutPalette(FileBytes& out, const DibSpec& dib) {
    std::vector<std::uint32_t> palette = dib.Palette;
    // Eight bits give 256 entries and one bit gives 2, the missing ones being black. When
    // ColorsUsed is set, the palette is written as it is, so its length must agree with that
    // count.
    if (dib.ColorsUsed == 0 && dib.BitCount <= 8) palette.resize(std::size_t{1} << dib.BitCount, 0);
    for (std::uint32_t c : palette) {
        // Entries are stored blue, green, red; the fourth byte exists only with the longer header.
        Put8(out, c & 0xFF);
        Put8(out, (c >> 8) & 0xFF);
        Put8(out, (c >> 16) & 0xFF);
        if (!dib.CoreHeader) Put8(out, 0);
    }
}

void PutPixels(FileBytes& out, const DibSpec& dib) {
    const std::size_t rowBytes = RowBytes(dib.Width, dib.BitCount);
    for (int r = 0; r < dib.Height; ++r) {
        // Stored bottom row first unless TopDown: with a height of 3, the first row written is y =
        // 2.
        const int y = dib.TopDown ? r : dib.Height - 1 - r;
        std::vector<std::uint8_t> row(rowBytes, 0);
        for (int x = 0; x < dib.Width; ++x) {
            const std::uint32_t v = dib.Values[static_cast<std::size_t>(y * dib.Width + x)];
            const auto bx = static_cast<std::size_t>(x);
            switch (dib.BitCount) {
            case 1:
            case 4:
            case 8: {
                const std::size_t bit = bx * static_cast<std::size_t>(dib.BitCount);
                // The leftmost pixel takes the highest bits. At 4 bits, x = 0 is shifted by 4 and
                // x = 1 by 0, sharing one byte. A value too large for the depth would run into its
                // neighbour's bits.
                const int shift = 8 - dib.BitCount - static_cast<int>(bit % 8);
                row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | (v << shift));
                break;
            }
            case 24:
                row[bx * 3] = static_cast<std::uint8_t>(v);
                row[bx * 3 + 1] = static_cast<std::uint8_t>(v >> 8);
                row[bx * 3 + 2] = static_cast<std::uint8_t>(v >> 16);
                break;
            default:
                // Low byte first puts blue, green, red and then alpha in the file.
                for (std::size_t i = 0; i < 4; ++i)
                    row[bx * 4 + i] = static_cast<std::uint8_t>(v >> (8 * i));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

} // namespace

FileBytes PngFile(int width, int height, const std::vector<std::uint32_t>& pixels) {
    FileBytes out;
    stbi_write_png_to_func(Collect, &out, width, height, 4, Rgba(pixels).data(), width * 4);
    return out;
}

FileBytes JpegFile(int width, int height, const std::vector<std::uint32_t>& pixels) {
    FileBytes out;
    // Quality 100 keeps the loss within the small tolerance that the tests allow.
    stbi_write_jpg_to_func(Collect, &out, width, height, 4, Rgba(pixels).data(), 100);
    return out;
}

FileBytes WriterBmpFile(int width, int height, const std::vector<std::uint32_t>& pixels, bool withAlpha) {
    FileBytes out;
    std::vector<std::uint8_t> rgba = Rgba(pixels);
    if (!withAlpha) {
        // Drops every fourth byte, the alpha, because the three-channel writer expects the pixels
        // packed without it.
        std::vector<std::uint8_t> rgb;
        for (std::size_t i = 0; i < rgba.size(); ++i)
            if (i % 4 != 3) rgb.push_back(rgba[i]);
        stbi_write_bmp_to_func(Collect, &out, width, height, 3, rgb.data());
    } else {
        stbi_write_bmp_to_func(Collect, &out, width, height, 4, rgba.data());
    }
    return out;
}

FileBytes BmpFile(const DibSpec& dib) {
    FileBytes body;
    PutInfoHeader(body, dib, dib.Height);
    PutPalette(body, dib);
    // Must be taken before the pixels are appended. The 14 bytes are the file header, which is
    // written last, when the total size is known; with a 40-byte header and three palette entries
    // the pixels start at 66.
    const std::size_t pixelOffset = 14 + body.size();
    PutPixels(body, dib);
    FileBytes out = {'B', 'M'};
    Put32(out, static_cast<std::uint32_t>(14 + body.size()));
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(pixelOffset));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

FileBytes IconDib(const DibSpec& dib) {
    FileBytes out;
    // The stated height covers both the colour rows and the mask rows that follow them. An image
    // inside an icon has no BMP file header.
    PutInfoHeader(out, dib, dib.Height * 2);
    PutPalette(out, dib);
    PutPixels(out, dib);
    const std::size_t rowBytes = RowBytes(dib.Width, 1);
    for (int r = 0; r < dib.Height; ++r) {
        // Mask rows are stored from the bottom here, so the DIB should not be TopDown, or colours
        // and mask would run in opposite directions. Without a mask the rows are all zero, meaning
        // opaque.
        const int y = dib.Height - 1 - r;
        std::vector<std::uint8_t> row(rowBytes, 0);
        for (int x = 0; x < dib.Width; ++x)
            if (!dib.Mask.empty() && dib.Mask[static_cast<std::size_t>(y * dib.Width + x)])
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

FileBytes IcoFile(const std::vector<FileBytes>& images) {
    FileBytes out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(images.size()));
    // The images follow the 6-byte header and one 16-byte entry each, so with three images the
    // first starts at 54. The second loop must write them in the order in which their offsets were
    // handed out.
    std::size_t offset = 6 + 16 * images.size();
    for (const FileBytes& image : images) {
        Put32(out, 0); // width, height, colours, reserved: 0, as many writers leave them
        Put16(out, 1);
        Put16(out, 0);
        Put32(out, static_cast<std::uint32_t>(image.size()));
        Put32(out, static_cast<std::uint32_t>(offset));
        offset += image.size();
    }
    for (const FileBytes& image : images)
        out.insert(out.end(), image.begin(), image.end());
    return out;
}

FileBytes GifFile(int width, int height, const std::vector<std::uint32_t>& palette,
                  const std::vector<std::uint8_t>& indices, int transparent) {
    // Three colours need a table of 4, so tableBits becomes 2; the header stores it less one.
    // Unused entries are filled with black.
    int tableBits = 1; // the table holds 2^tableBits entries
    while ((std::size_t{1} << tableBits) < palette.size())
        ++tableBits;
    FileBytes out = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(out, static_cast<unsigned>(width));
    Put16(out, static_cast<unsigned>(height));
    Put8(out, 0x80u | static_cast<unsigned>(tableBits - 1));
    Put16(out, 0); // background index, aspect
    for (std::size_t i = 0; i < (std::size_t{1} << tableBits); ++i) {
        const std::uint32_t c = i < palette.size() ? palette[i] : 0;
        Put8(out, (c >> 16) & 0xFF);
        Put8(out, (c >> 8) & 0xFF);
        Put8(out, c & 0xFF);
    }
    if (transparent >= 0) {
        // A graphic control block whose flag byte 1 says that the given index is transparent. A
        // negative index leaves the block out.
        const FileBytes control = {0x21, 0xF9, 4, 1, 0, 0, static_cast<std::uint8_t>(transparent), 0};
        out.insert(out.end(), control.begin(), control.end());
    }
    Put8(out, 0x2C);
    Put32(out, 0);
    Put16(out, static_cast<unsigned>(width));
    Put16(out, static_cast<unsigned>(height));
    Put8(out, 0);

    // Uncompressed LZW: every pixel is a literal code, and a clear code comes before the code
    // table would grow past the code width, so every code keeps the same width.
    const int minCodeSize = std::max(2, tableBits);
    const unsigned clear = 1u << minCodeSize;
    const unsigned width0 = static_cast<unsigned>(minCodeSize) + 1;
    // With a code size of 2, codes are 3 bits wide and a clear code comes before every 2 pixels.
    const std::size_t perSegment = (std::size_t{1} << minCodeSize) - 2;
    FileBytes data;
    std::uint32_t bits = 0;
    unsigned count = 0;
    auto emit = [&](unsigned code) {
        // Codes are packed from the lowest bit up. Fewer than 8 bits remain between calls, so
        // adding one code cannot overflow the 32 bits.
        bits |= code << count;
        count += width0;
        while (count >= 8) {
            data.push_back(static_cast<std::uint8_t>(bits));
            bits >>= 8;
            count -= 8;
        }
    };
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i % perSegment == 0) emit(clear);
        emit(indices[i]);
    }
    // The end code is the one after the clear code; the bits still waiting are then flushed as a
    // last, partly filled byte.
    emit(clear + 1);
    if (count > 0) data.push_back(static_cast<std::uint8_t>(bits));
    Put8(out, static_cast<unsigned>(minCodeSize));
    // The data goes out in blocks of at most 255 bytes, each led by its length, and a zero length
    // ends them. The final 0x3B is the trailer, which a decoder can lose without losing pixels.
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - i);
        Put8(out, static_cast<unsigned>(n));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(i),
                   data.begin() + static_cast<std::ptrdiff_t>(i + n));
    }
    Put8(out, 0);
    Put8(out, 0x3B);
    return out;
}

} // namespace tabrix::testing
