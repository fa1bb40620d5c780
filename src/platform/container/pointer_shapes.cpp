// The pointer images, drawn as 32-bit icons with alpha: black strokes with a white outline, the
// rest transparent, in the file form the picture object loads (an icon directory of one image
// whose bitmap is twice as high as the icon, the colour rows bottom-up, then an all-zero mask).
#include "tabrix/platform/pointer_shapes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace tabrix {

namespace {

inline constexpr int Side = 32;

// Black where the shape is stroked: a border bar across the middle with a shaft and an arrow
// head on either side, along x (the rows' shape is the same turned by a quarter).
bool Stroked(PointerShape shape, int along, int across) {
    const int mid = Side / 2;
    const int d = std::abs(across - mid);
    const bool bar =
        shape == PointerShape::SplitBar
            ? (along == mid - 3 || along == mid - 2 || along == mid + 1 || along == mid + 2) && d <= 8
            : (along == mid - 1 || along == mid) && d <= 8;
    const bool shaft = d <= 0 && along >= 4 && along <= Side - 5;
    // Heads 4 pixels long, growing by a pixel either way each step from the tip.
    const int fromTip = std::min(along - 3, Side - 4 - along);
    const bool head = fromTip >= 0 && fromTip < 4 && d <= fromTip;
    return bar || shaft || head;
}

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, unsigned v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

std::vector<std::uint8_t> IconFile(PointerShape shape) {
    // 0 transparent, 1 black, 2 white outline.
    std::array<int, Side * Side> ink{};
    const auto cell = [&](int x, int y) -> int& { return ink[static_cast<std::size_t>(y * Side + x)]; };
    const bool rows = shape == PointerShape::SizeRow;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            if (Stroked(shape, rows ? y : x, rows ? x : y)) cell(x, y) = 1;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            if (cell(x, y) != 0) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < Side && ny < Side && cell(nx, ny) == 1) cell(x, y) = 2;
                }
        }

    const unsigned pixelBytes = Side * Side * 4;
    const unsigned maskBytes = Side * (Side / 8);
    const unsigned imageBytes = 40 + pixelBytes + maskBytes;
    std::vector<std::uint8_t> out;
    out.reserve(6 + 16 + imageBytes);
    Put16(out, 0); // icon directory: reserved, type 1 (icon), one image
    Put16(out, 1);
    Put16(out, 1);
    out.push_back(Side); // the entry: width, height, no palette, reserved, planes, bits, size, offset
    out.push_back(Side);
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, imageBytes);
    Put32(out, 6 + 16);
    Put32(out, 40); // the bitmap header: twice as high for the mask that follows the colours
    Put32(out, Side);
    Put32(out, 2 * Side);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    Put32(out, pixelBytes + maskBytes);
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    for (int y = Side - 1; y >= 0; --y)
        for (int x = 0; x < Side; ++x) {
            const int v = cell(x, y);
            const std::uint8_t grey = v == 2 ? 0xFF : 0x00;
            out.push_back(grey); // blue, green, red, alpha
            out.push_back(grey);
            out.push_back(grey);
            out.push_back(v == 0 ? 0x00 : 0xFF);
        }
    out.insert(out.end(), maskBytes, 0);
    return out;
}

} // namespace

ComPtr<IPicture> PointerPicture(PointerShape shape) {
    return LoadPictureFromBytes(IconFile(shape));
}

} // namespace tabrix
