/*
 * Combines a span of destination pixels with a source and a pattern under a ternary raster
 * operation. RopSpan sends common operations to a fill, a copy or a simple loop, and evaluates the
 * rest from their truth table through RopLeaves. ForEach is the loop that both the simple and the
 * general operations share.
 */
#include "platform/gdi/raster_ops.h"

#include "platform/gdi/pixel_format.h"

#include <algorithm>
#include <cstring>

namespace tabrix::gdi {

namespace {

// The operation as four functions of the destination, one per (pattern, source) pair: each is
// 0, d, ~d or ~0, written as (d & andMask) ^ xorMask.
struct RopLeaves {
    std::uint32_t andMask[4];
    std::uint32_t xorMask[4];

    // Each pair of index bits holds the results for d = 0 and d = 1. Index 0xB8 splits, from the
    // low end, into 00, 10, 11, 10, which gives 0, d, ~0 and d for (p, s) = 00, 01, 10, 11.
    explicit RopLeaves(std::uint8_t index) {
        for (unsigned ps = 0; ps < 4; ++ps) {
            const unsigned bits = (static_cast<unsigned>(index) >> (ps * 2)) & 3u;
            const bool whenClear = bits & 1u;
            const bool whenSet = (bits >> 1) & 1u;
            xorMask[ps] = whenClear ? ~0u : 0u;
            andMask[ps] = whenClear != whenSet ? ~0u : 0u;
        }
    }

    // The form a ^ ((a ^ b) & m) takes b where m has a 1 bit and a elsewhere, so source and then
    // pattern choose among the four results for every bit at once, without branches.
    std::uint32_t Apply(std::uint32_t p, std::uint32_t s, std::uint32_t d) const {
        const std::uint32_t l00 = (d & andMask[0]) ^ xorMask[0];
        const std::uint32_t l01 = (d & andMask[1]) ^ xorMask[1];
        const std::uint32_t l10 = (d & andMask[2]) ^ xorMask[2];
        const std::uint32_t l11 = (d & andMask[3]) ^ xorMask[3];
        const std::uint32_t noPattern = l00 ^ ((l00 ^ l01) & s);
        const std::uint32_t withPattern = l10 ^ ((l10 ^ l11) & s);
        return (noPattern ^ ((noPattern ^ withPattern) & p)) & PixelMask;
    }
};

// A null source reads as 0 and a null pattern as `solid`. The mask keeps the top byte clear even
// for operations that invert.
template <typename Op>
void ForEach(std::uint32_t* dst, const std::uint32_t* source, const std::uint32_t* pattern,
             std::uint32_t solid, int count, Op op) {
    if (pattern) {
        for (int i = 0; i < count; ++i)
            dst[i] = op(pattern[i], source ? source[i] : 0, dst[i]) & PixelMask;
    } else {
        for (int i = 0; i < count; ++i)
            dst[i] = op(solid, source ? source[i] : 0, dst[i]) & PixelMask;
    }
}

} // namespace

void RopSpan(std::uint8_t index, std::uint32_t* dst, const std::uint32_t* source,
             const std::uint32_t* pattern, std::uint32_t solidPattern, int count) {
    if (count <= 0) return;
    // The operations the painter and the usual block transfers use, then the general case.
    switch (index) {
    case 0x00: // BLACKNESS
        FillSpan(dst, count, 0u);
        return;
    case 0xFF: // WHITENESS
        FillSpan(dst, count, White);
        return;
    case 0xAA: // the destination unchanged
        return;
    case 0xCC: // SRCCOPY
        // Skipped when source and destination are the same span, which already holds the result.
        if (source != dst) std::memmove(dst, source, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
        return;
    case 0xF0: // PATCOPY
        // Pattern words are copied unmasked, so their top bytes must already be clear; the solid
        // value is masked here.
        if (pattern) {
            std::memcpy(dst, pattern, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
        } else {
            FillSpan(dst, count, solidPattern & PixelMask);
        }
        return;
    case 0x55: // DSTINVERT
        ForEach(dst, nullptr, nullptr, 0, count, [](auto, auto, auto d) { return ~d; });
        return;
    case 0x33: // NOTSRCCOPY
        ForEach(dst, source, nullptr, 0, count, [](auto, auto s, auto) { return ~s; });
        return;
    case 0x88: // SRCAND
        ForEach(dst, source, nullptr, 0, count, [](auto, auto s, auto d) { return s & d; });
        return;
    case 0xEE: // SRCPAINT
        ForEach(dst, source, nullptr, 0, count, [](auto, auto s, auto d) { return s | d; });
        return;
    case 0x66: // SRCINVERT
        ForEach(dst, source, nullptr, 0, count, [](auto, auto s, auto d) { return s ^ d; });
        return;
    case 0x5A: // PATINVERT
        ForEach(dst, nullptr, pattern, solidPattern, count, [](auto p, auto, auto d) { return p ^ d; });
        return;
    default:
        break;
    }
    // The masks are worked out once per span and reused for each pixel.
    const RopLeaves leaves(index);
    ForEach(dst, source, pattern, solidPattern, count,
            [&leaves](std::uint32_t p, std::uint32_t s, std::uint32_t d) { return leaves.Apply(p, s, d); });
}

} // namespace tabrix::gdi
