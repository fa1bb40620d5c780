// UTF-8 decoding for text that reaches DrawTextA (this platform's ANSI code page is UTF-8).
#pragma once

#include <cstddef>
#include <string_view>

namespace tabrix::text::detail {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// Decodes the code point at text[i] and moves i past it. A malformed, overlong, truncated or
// surrogate sequence gives U+FFFD and consumes one byte, so decoding always advances and a
// stray byte costs one replacement glyph, not the rest of the string.
inline char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        minimum = 0x10000;
    } else {
        ++i;
        return ReplacementCharacter;
    }
    if (text.size() - i < length) {
        ++i;
        return ReplacementCharacter;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0u) != 0x80u) {
            ++i;
            return ReplacementCharacter;
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return ReplacementCharacter;
    }
    i += length;
    return value;
}

} // namespace tabrix::text::detail
