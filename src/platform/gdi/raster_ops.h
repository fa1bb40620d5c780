// Ternary raster operations on spans of pixel words.
//
// An operation's index (bits 16..23 of the code) is its truth table: bit (p << 2 | s << 1 | d)
// gives the result for pattern bit p, source bit s and destination bit d. Pixels are combined
// bit by bit, so one evaluation serves colour and monochrome words alike.
#pragma once

#include "tabrix/platform/gdi_types.h"

#include <cstdint>

namespace tabrix::gdi {

constexpr std::uint8_t RopIndex(DWORD rop) {
    return static_cast<std::uint8_t>((rop >> 16) & 0xFF);
}
constexpr bool RopUsesSource(std::uint8_t index) {
    return (((index >> 2) ^ index) & 0x33) != 0;
}
constexpr bool RopUsesPattern(std::uint8_t index) {
    return (((index >> 4) ^ index) & 0x0F) != 0;
}
constexpr bool RopUsesDest(std::uint8_t index) {
    return (((index >> 1) ^ index) & 0x55) != 0;
}

// dst[i] = op(pattern[i] or solidPattern, source[i], dst[i]) for i < count. `source` may be
// null when the operation does not use it, `pattern` null for a solid pattern. The source may
// not overlap the destination unless it is the destination itself at the same place.
void RopSpan(std::uint8_t index, std::uint32_t* dst, const std::uint32_t* source,
             const std::uint32_t* pattern, std::uint32_t solidPattern, int count);

} // namespace tabrix::gdi
