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

// A picture whose pixel (x, y) is rgb(x, y) (0x00RRGGBB), from the bytes of a BMP file.
inline ComPtr<IPicture> PictureOf(int width, int height, const std::function<std::uint32_t(int, int)>& rgb) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(rgb(x, y));
    return LoadPictureFromBytes(EncodeBmp(width, height, pixels));
}

inline ComPtr<IPictureDisp> AsCellPicture(const ComPtr<IPicture>& picture) {
    return picture.As<IPictureDisp>(IID_IPictureDisp);
}

} // namespace tabrix::testing
