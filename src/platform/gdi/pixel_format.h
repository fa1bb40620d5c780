// Pixel words and rectangles shared by the drawing primitives.
#pragma once

#include "tabrix/platform/gdi_types.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>

namespace tabrix::gdi {

inline constexpr std::uint32_t PixelMask = 0x00FFFFFF;
inline constexpr std::uint32_t White = 0x00FFFFFF;

// COLORREF is 0x00BBGGRR, pixels are 0x00RRGGBB: the same swap both ways.
constexpr std::uint32_t PixelFromColorref(COLORREF c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF ColorrefFromPixel(std::uint32_t p) {
    return PixelFromColorref(p);
}

// A colour drawn on a monochrome bitmap becomes white when it is light enough.
constexpr std::uint32_t MonoPixel(std::uint32_t p) {
    const std::uint32_t sum = ((p >> 16) & 0xFFu) + ((p >> 8) & 0xFFu) + (p & 0xFFu);
    return sum >= 384 ? White : 0;
}

// A bitmap's pixels as the primitives see them; stride is the width.
struct Surface {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    bool mono = false;

    std::uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * width; }
};

// Integer rectangle, right and bottom exclusive, in 64 bits so that no sum of a caller's
// coordinates can overflow.
struct Box {
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
    Box Intersect(const Box& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    // The smallest box holding both; an empty box adds nothing.
    Box Union(const Box& o) const {
        if (o.Empty()) return *this;
        if (Empty()) return o;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                std::max(bottom, o.bottom)};
    }
    static Box Of(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
    static Box Of(const Surface& s) { return {0, 0, s.width, s.height}; }
};

// The span fill under every opaque fill. A 32-bit value is no byte pattern for memset, but
// wchar_t is a 32-bit type on this platform and the C library's wmemset is its memset for 32-bit
// words: vectorised for the processor it runs on, about twice as fast as a loop built for the
// baseline instruction set.
static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
inline void FillSpan(std::uint32_t* p, std::ptrdiff_t count, std::uint32_t pixel) {
    if (count <= 0) return;
    std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(pixel), static_cast<std::size_t>(count));
}

// Fills a rectangle with one pixel value, clipped to the surface.
inline void FillBox(const Surface& s, const Box& box, std::uint32_t pixel) {
    const Box b = box.Intersect(Box::Of(s));
    if (b.Empty()) return;
    // Locals, not the surface's fields: a pixel store may alias an int, which would make the
    // compiler reload them on every row.
    const std::ptrdiff_t stride = s.width;
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(b.right - b.left);
    std::ptrdiff_t rows = static_cast<std::ptrdiff_t>(b.bottom - b.top);
    std::uint32_t* p = s.pixels + static_cast<std::ptrdiff_t>(b.top) * stride + b.left;
    if (count == stride) { // whole rows: one span
        FillSpan(p, count * rows, pixel);
        return;
    }
    if (count == 1) { // vertical lines, four rows a turn
        for (; rows >= 4; rows -= 4, p += 4 * stride) {
            p[0] = pixel;
            p[stride] = pixel;
            p[2 * stride] = pixel;
            p[3 * stride] = pixel;
        }
        for (; rows > 0; --rows, p += stride)
            *p = pixel;
        return;
    }
    for (; rows > 0; --rows, p += stride)
        FillSpan(p, count, pixel);
}

inline void PutPixel(const Surface& s, std::int64_t x, std::int64_t y, std::uint32_t pixel) {
    if (x >= 0 && y >= 0 && x < s.width && y < s.height) s.Row(static_cast<int>(y))[x] = pixel;
}

} // namespace tabrix::gdi
