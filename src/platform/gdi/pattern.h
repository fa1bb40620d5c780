// A brush as the pattern of one destination: solid brushes become one pixel value, pattern
// brushes rows of pixels anchored at the context's origin, converted to the destination's format.
#pragma once

#include "platform/gdi/gdi_state.h"

#include <cstdint>
#include <vector>

namespace tabrix::gdi {

class Pattern {
public:
    Pattern(const BrushObject& brush, const DcObject& dc, bool destMono);

    bool Hollow() const { return brush_.hollow; }
    bool Solid() const { return !brush_.pattern; }
    std::uint32_t SolidPixel() const { return solid_; }

    // The pattern's pixels for `count` pixels of row y from column x (both >= 0), written into
    // `scratch`; null for a solid pattern (use SolidPixel).
    const std::uint32_t* Row(std::int64_t x, std::int64_t y, int count,
                             std::vector<std::uint32_t>& scratch) const;

private:
    const BrushObject& brush_;
    bool destMono_;
    std::uint32_t solid_ = 0;
    std::uint32_t zeroPixel_ = 0; // what a monochrome pattern's 0 bits become
    std::uint32_t onePixel_ = 0;  // and its 1 bits
};

inline Pattern::Pattern(const BrushObject& brush, const DcObject& dc, bool destMono)
    : brush_(brush), destMono_(destMono) {
    solid_ = DevicePixel(destMono, brush.color);
    zeroPixel_ = destMono ? 0 : PixelFromColorref(dc.textColor);
    onePixel_ = destMono ? White : PixelFromColorref(dc.bkColor);
}

inline const std::uint32_t* Pattern::Row(std::int64_t x, std::int64_t y, int count,
                                         std::vector<std::uint32_t>& scratch) const {
    if (!brush_.pattern) return nullptr;
    if (scratch.size() < static_cast<std::size_t>(count)) scratch.resize(static_cast<std::size_t>(count));
    const int w = brush_.patternWidth;
    const int h = brush_.patternHeight;
    const std::uint32_t* row = brush_.patternPixels.data() + static_cast<std::ptrdiff_t>(y % h) * w;
    int px = static_cast<int>(x % w);
    for (int i = 0; i < count; ++i) {
        const std::uint32_t p = row[px];
        if (brush_.patternMono) {
            scratch[static_cast<std::size_t>(i)] = p ? onePixel_ : zeroPixel_;
        } else {
            scratch[static_cast<std::size_t>(i)] = destMono_ ? MonoPixel(p) : p;
        }
        if (++px == w) px = 0;
    }
    return scratch.data();
}

} // namespace tabrix::gdi
