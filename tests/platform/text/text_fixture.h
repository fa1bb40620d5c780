// Helpers shared by the text tests: logical fonts, a pixel canvas with probes, and the
// reference figures and renders of tests/data/text-reference.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/gdi/text/text_engine.h"

namespace tabrix::text::testing {

inline LOGFONTA MakeFont(const char* face, LONG height, LONG weight = FW_NORMAL, bool italic = false) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic ? 1 : 0;
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// The reference font: DejaVu Sans at -11 (8.25 points at 96 dots per inch).
inline LOGFONTA ReferenceFont(const std::string& style = "regular") {
    return MakeFont("DejaVu Sans", -11, style == "bold" ? FW_BOLD : FW_NORMAL, style == "italic");
}

inline constexpr std::uint32_t White = 0xFFFFFF;

// The pixel blending `ink` onto `under` at coverage `alpha` must give: unchanged under zero
// coverage, otherwise each channel ink * a + under * (255 - a), divided by 255 and rounded to
// nearest (the quotient is never exactly halfway, so adding 127 before dividing rounds it),
// and the top byte cleared.
constexpr std::uint32_t ExactBlend(std::uint32_t ink, std::uint32_t under, std::uint32_t alpha) {
    if (alpha == 0) return under;
    std::uint32_t result = 0;
    for (const int shift : {0, 8, 16}) {
        const std::uint32_t i = (ink >> shift) & 0xFFu;
        const std::uint32_t u = (under >> shift) & 0xFFu;
        result |= ((i * alpha + u * (255 - alpha) + 127) / 255) << shift;
    }
    return result;
}

// A canvas of 0x00RRGGBB pixels with a margin of guard pixels around it: anything written
// outside width x height lands in the guard and is caught by GuardIntact().
class TestCanvas {
public:
    TestCanvas(int width, int height, std::uint32_t fill = White)
        : width_(width), height_(height), storage_(static_cast<std::size_t>((width + 2 * Guard) * (height + 2 * Guard)), fill) {
        canvas_.pixels = &storage_[static_cast<std::size_t>(Guard * Stride() + Guard)];
        canvas_.width = width;
        canvas_.height = height;
        canvas_.stride = Stride();
        canvas_.clip = {0, 0, width, height};
        fill_ = fill;
    }

    Canvas& Get() { return canvas_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t At(int x, int y) const { return canvas_.pixels[y * Stride() + x]; }

    // Grey-level ink of a black-on-white pixel: 0 (white) .. 255 (black).
    int Ink(int x, int y) const { return 255 - static_cast<int>(At(x, y) & 0xFF); }

    // Smallest rectangle holding every pixel that is not the fill colour; empty if none.
    RECT InkBox() const {
        RECT box{width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (At(x, y) != fill_) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box.left < box.right ? box : RECT{};
    }

    bool AnyChangeOutside(const RECT& area) const {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if ((x < area.left || x >= area.right || y < area.top || y >= area.bottom) && At(x, y) != fill_)
                    return true;
        return false;
    }

    bool GuardIntact() const {
        for (int y = -Guard; y < height_ + Guard; ++y)
            for (int x = -Guard; x < width_ + Guard; ++x)
                if ((x < 0 || x >= width_ || y < 0 || y >= height_) && canvas_.pixels[y * Stride() + x] != fill_)
                    return false;
        return true;
    }

private:
    static constexpr int Guard = 8;
    std::ptrdiff_t Stride() const { return width_ + 2 * Guard; }

    int width_;
    int height_;
    std::vector<std::uint32_t> storage_;
    Canvas canvas_{};
    std::uint32_t fill_ = White;
};

inline int DrawBlack(const LOGFONTA& logical, const std::string& text, RECT rect, UINT format, TestCanvas& canvas) {
    return DrawText(Realize(logical), text, rect, format, TextPaint{}, &canvas.Get());
}

// tests/data/text-reference/figures.json.
const nlohmann::json& ReferenceFigures();

// Grey ink (0..255) of a reference render, row-major; empty if the file cannot be read.
std::vector<int> ReferenceInk(const std::string& file, int& width, int& height);

} // namespace tabrix::text::testing
