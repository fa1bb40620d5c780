#include "platform/gdi/text/glyph_painter.h"

#include <algorithm>

namespace tabrix::text::detail {

bool IsEmpty(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

RECT Intersect(const RECT& a, const RECT& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

void FillBox(const PaintTarget& target, long long left, long long top, long long right, long long bottom,
             std::uint32_t pixel) {
    left = std::max<long long>(left, target.clip.left);
    top = std::max<long long>(top, target.clip.top);
    right = std::min<long long>(right, target.clip.right);
    bottom = std::min<long long>(bottom, target.clip.bottom);
    for (long long y = top; y < bottom && left < right; ++y) {
        std::uint32_t* row = target.pixels + y * target.stride;
        std::fill(row + left, row + right, pixel);
    }
}

void BlendCoverage(const PaintTarget& target, const std::uint8_t* coverage, int width, int height, long long x, long long y,
                   std::uint32_t pixel) {
    // 64-bit positions: a glyph far outside the canvas must not overflow the box arithmetic.
    const long long right = x + width;
    const long long bottom = y + height;
    const long long left = std::max<long long>(x, target.clip.left);
    const long long top = std::max<long long>(y, target.clip.top);
    const long long clipRight = std::min<long long>(right, target.clip.right);
    const long long clipBottom = std::min<long long>(bottom, target.clip.bottom);
    if (left >= clipRight || top >= clipBottom) return;

    // Red and blue blend together in two 16-bit lanes of one word, green on its own. Each
    // lane is c * a + d * (255 - a) <= 65025, divided by 255 with exact rounding as
    // (t + (t >> 8)) >> 8, t = v + 128, which never carries into the next lane. So black at
    // alpha a on white gives exactly 255 - a.
    constexpr std::uint32_t Lanes = 0x00FF00FFu;
    const std::uint32_t inkRedBlue = pixel & Lanes;
    const std::uint32_t inkGreen = (pixel >> 8) & 0xFFu;
    for (long long py = top; py < clipBottom; ++py) {
        const std::uint8_t* in = coverage + (py - y) * width + (left - x);
        std::uint32_t* out = target.pixels + py * target.stride + left;
        for (long long px = left; px < clipRight; ++px, ++in, ++out) {
            const std::uint32_t alpha = *in;
            if (alpha == 0) continue;
            if (alpha == 255) {
                *out = pixel;
                continue;
            }
            const std::uint32_t keep = 255 - alpha;
            const std::uint32_t under = *out;
            std::uint32_t redBlue = inkRedBlue * alpha + (under & Lanes) * keep + 0x00800080u;
            redBlue = ((redBlue + ((redBlue >> 8) & Lanes)) >> 8) & Lanes;
            std::uint32_t green = inkGreen * alpha + ((under >> 8) & 0xFFu) * keep + 0x80u;
            green = (green + (green >> 8)) >> 8;
            *out = redBlue | (green << 8);
        }
    }
}

} // namespace tabrix::text::detail
