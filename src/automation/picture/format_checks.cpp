#include "automation/picture/decoders.h"

#include <cstring>

namespace tabrix::picture {

DecodeStatus CheckPngStructure(Bytes file) {
    constexpr std::uint32_t Iend = 0x49454E44; // "IEND"
    std::size_t pos = 8;                       // past the signature
    for (;;) {
        if (!Fits(file, pos, 8)) return DecodeStatus::Truncated;
        const std::uint32_t length = Be32(file, pos);
        const std::uint32_t type = Be32(file, pos + 4);
        if (length > 0x7FFFFFFFu) return DecodeStatus::Corrupt;
        if (!Fits(file, pos + 8, std::uint64_t{length} + 4)) return DecodeStatus::Truncated; // data and CRC
        if (type == Iend) return DecodeStatus::Ok;
        pos += 12 + std::size_t{length};
    }
}

namespace {

// A Huffman table segment: tables of a class (0 or 1), an id (0 to 3), 16 code counts and
// as many symbols as the counts add up to, at most 256. The image library trusts the sum, so
// a larger one would overrun its tables.
bool HuffmanTablesValid(Bytes segment) {
    std::size_t pos = 0;
    while (pos < segment.size()) {
        if (!Fits(segment, pos, 17)) return false;
        const std::uint8_t classAndId = segment[pos];
        if ((classAndId >> 4) > 1 || (classAndId & 15) > 3) return false;
        std::size_t symbols = 0;
        for (std::size_t i = 1; i <= 16; ++i)
            symbols += segment[pos + i];
        if (symbols > 256 || !Fits(segment, pos + 17, symbols)) return false;
        pos += 17 + symbols;
    }
    return true;
}

} // namespace

DecodeStatus CheckJpegStructure(Bytes file) {
    std::size_t pos = 2; // past SOI
    const std::size_t size = file.size();
    for (;;) {
        if (!Fits(file, pos, 2)) return DecodeStatus::Truncated;
        if (file[pos] != 0xFF) return DecodeStatus::Corrupt;
        while (pos < size && file[pos] == 0xFF)
            ++pos; // fill bytes before a marker
        if (pos >= size) return DecodeStatus::Truncated;
        const std::uint8_t marker = file[pos++];
        if (marker == 0xD9) return DecodeStatus::Ok;                        // EOI
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue; // no length
        if (marker == 0x00 || marker == 0xD8) return DecodeStatus::Corrupt;
        if (!Fits(file, pos, 2)) return DecodeStatus::Truncated;
        const std::uint16_t length = Be16(file, pos);
        if (length < 2) return DecodeStatus::Corrupt;
        if (!Fits(file, pos, length)) return DecodeStatus::Truncated;
        if (marker == 0xC4 && !HuffmanTablesValid(file.subspan(pos + 2, length - 2u)))
            return DecodeStatus::Corrupt;
        pos += length;
        if (marker != 0xDA) continue;
        // Entropy-coded data after a scan header runs to the next marker that is neither a
        // stuffed zero nor a restart.
        for (;;) {
            const void* ff = pos < size ? std::memchr(file.data() + pos, 0xFF, size - pos) : nullptr;
            if (!ff) return DecodeStatus::Truncated;
            pos = static_cast<std::size_t>(static_cast<const std::uint8_t*>(ff) - file.data());
            if (pos + 1 >= size) return DecodeStatus::Truncated;
            const std::uint8_t next = file[pos + 1];
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
                pos += 2;
            } else if (next == 0xFF) {
                pos += 1;
            } else {
                break;
            }
        }
    }
}

DecodeStatus CheckGifStructure(Bytes file) {
    constexpr std::size_t ScreenDescriptorEnd = 13; // signature 6, logical screen 7
    if (!Fits(file, 0, ScreenDescriptorEnd)) return DecodeStatus::Truncated;
    std::size_t pos = ScreenDescriptorEnd;
    auto skipColourTable = [&](std::uint8_t flags) {
        if (!(flags & 0x80)) return true;
        const std::size_t bytes = std::size_t{3} << ((flags & 7) + 1);
        if (!Fits(file, pos, bytes)) return false;
        pos += bytes;
        return true;
    };
    auto skipSubBlocks = [&] {
        for (;;) {
            if (!Fits(file, pos, 1)) return false;
            const std::size_t length = file[pos++];
            if (length == 0) return true;
            if (!Fits(file, pos, length)) return false;
            pos += length;
        }
    };
    if (!skipColourTable(file[10])) return DecodeStatus::Truncated;
    for (;;) {
        if (!Fits(file, pos, 1)) return DecodeStatus::Truncated;
        switch (file[pos++]) {
        case 0x21: // extension: label, then data sub-blocks
            if (!Fits(file, pos, 1)) return DecodeStatus::Truncated;
            ++pos;
            if (!skipSubBlocks()) return DecodeStatus::Truncated;
            break;
        case 0x2C: { // image descriptor, local colour table, code size, data sub-blocks
            if (!Fits(file, pos, 9)) return DecodeStatus::Truncated;
            const std::uint8_t flags = file[pos + 8];
            pos += 9;
            if (!skipColourTable(flags) || !Fits(file, pos, 1)) return DecodeStatus::Truncated;
            ++pos;
            return skipSubBlocks() ? DecodeStatus::Ok : DecodeStatus::Truncated;
        }
        default:
            return DecodeStatus::Corrupt; // the trailer before any image, or garbage
        }
    }
}

} // namespace tabrix::picture
