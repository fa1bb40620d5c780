#include "control/persist/about_logo.h"

#include <cstdint>
#include <vector>

namespace tabrix {

namespace {

// 0x00RRGGBB.
constexpr std::uint32_t Frame = 0x1F4E79;
constexpr std::uint32_t Header = 0xD9DEE6;
constexpr std::uint32_t Cell = 0xFFFFFF;
constexpr std::uint32_t Line = 0x9AA7B8;
constexpr std::uint32_t Current = 0x2E86DE;
constexpr std::uint32_t Clear = 0xF0F0F0; // the dialog's face around the rounded corners

} // namespace

// A sheet of four columns and four rows in a dark frame: a header row and column in grey, the
// cells white, one cell blue as the current one, the corners cut to round the frame.
ComPtr<IPicture> MakeAboutLogo() {
    constexpr int n = AboutLogoSize;
    constexpr int border = 4;
    constexpr int step = (n - 2 * border) / 4; // 10 pixels a cell, its grid line included
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(n) * n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            std::uint32_t colour = Frame;
            const int cx = x - border, cy = y - border;
            const int inner = n - 2 * border;
            if (cx >= 0 && cy >= 0 && cx < inner && cy < inner) {
                const int col = cx / step, row = cy / step;
                const bool line = cx % step == step - 1 || cy % step == step - 1;
                colour = line ? Line : row == 0 || col == 0 ? Header : row == 2 && col == 2 ? Current : Cell;
            }
            // Two pixels off each corner.
            const int ex = x < n / 2 ? x : n - 1 - x;
            const int ey = y < n / 2 ? y : n - 1 - y;
            if (ex + ey < 2) colour = Clear;
            pixels[static_cast<std::size_t>(y * n + x)] = colour;
        }
    }
    return LoadPictureFromBytes(EncodeBmp(n, n, pixels));
}

} // namespace tabrix
