// What the painting and viewport tests share: grids shaped through the records (so they do not
// depend on the size members), pictures made from a pixel function, and colour constants in the
// form the snapshot reports them (COLORREF, 0x00BBGGRR).
#pragma once

#include "control/control_fixture.h"
#include "tabrix/platform/gdi.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tabrix::testing {

inline constexpr COLORREF White = 0xFFFFFF;
inline constexpr COLORREF Black = 0x000000;
inline constexpr COLORREF Red = 0x0000FF;
inline constexpr COLORREF Green = 0x00FF00;
inline constexpr COLORREF Blue = 0xFF0000;
inline constexpr COLORREF Yellow = 0x00FFFF;
inline constexpr COLORREF Highlight = 0xD77800;   // system highlight 0078D7
inline constexpr COLORREF ButtonFace = 0xF0F0F0;  // system button face
inline constexpr COLORREF ButtonShadow = 0xA0A0A0;

// Rebuilds the storage with these dimensions and default sizes (21 x 60), lays out and paints.
inline void Shape(Tabrix& t, short rows, short cols, short fixedRows = 0, short fixedCols = 0) {
    t.Rows = rows;
    t.Cols = cols;
    t.FixedRows = fixedRows;
    t.FixedCols = fixedCols;
    t.FirstRow = 0;
    t.FirstCol = 0;
    t.ResetGridStorage();
    t.UpdateLayout();
    t.RedrawGrid();
}

// Lays out and repaints after the records were changed directly.
inline void Relayout(Tabrix& t) {
    t.UpdateLayout();
    t.RedrawGrid();
}

// A picture whose pixel (x, y) is rgb(x, y) (0x00RRGGBB), from the bytes of a 24-bit BMP file.
inline ComPtr<IPicture> PictureOf(int width, int height, const std::function<std::uint32_t(int, int)>& rgb) {
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const int pixelBytes = rowBytes * height;
    std::vector<std::uint8_t> bmp;
    auto put16 = [&](std::uint32_t v) {
        bmp.push_back(static_cast<std::uint8_t>(v));
        bmp.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto put32 = [&](std::uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    bmp.push_back('B');
    bmp.push_back('M');
    put32(static_cast<std::uint32_t>(54 + pixelBytes));
    put32(0);
    put32(54);
    put32(40);
    put32(static_cast<std::uint32_t>(width));
    put32(static_cast<std::uint32_t>(height));
    put16(1);
    put16(24);
    put32(0);
    put32(static_cast<std::uint32_t>(pixelBytes));
    put32(3780);
    put32(3780);
    put32(0);
    put32(0);
    for (int y = height - 1; y >= 0; --y) {
        int written = 0;
        for (int x = 0; x < width; ++x, written += 3) {
            const std::uint32_t p = rgb(x, y);
            bmp.push_back(static_cast<std::uint8_t>(p));       // blue
            bmp.push_back(static_cast<std::uint8_t>(p >> 8));  // green
            bmp.push_back(static_cast<std::uint8_t>(p >> 16)); // red
        }
        for (; written < rowBytes; ++written)
            bmp.push_back(0);
    }
    return LoadPictureFromBytes(bmp);
}

inline ComPtr<IPictureDisp> AsCellPicture(const ComPtr<IPicture>& picture) {
    return picture.As<IPictureDisp>(IID_IPictureDisp);
}

} // namespace tabrix::testing
