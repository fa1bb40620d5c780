// Helpers of the drawing-layer tests: small colour canvases, the reference output and its
// colour scheme, and image comparison against the reference's pixel strings.
#pragma once

#include "tabrix/platform/gdi.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tabrix::gdi_test {

// COLORREF from the 0xRRGGBB notation the reference uses.
constexpr COLORREF Hex(std::uint32_t rrggbb) {
    return RGB(static_cast<BYTE>(rrggbb >> 16), static_cast<BYTE>(rrggbb >> 8), static_cast<BYTE>(rrggbb));
}

inline std::uint32_t ParseHex(const std::string& text) {
    return static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
}

// Rows padded to 16 bits, most significant bit first, from 0/0xFFFFFF words.
inline std::vector<std::uint8_t> PackMono(const std::vector<std::uint32_t>& pixels, int width, int height) {
    const int rowBytes = (width + 15) / 16 * 2;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(rowBytes * height), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixels[static_cast<std::size_t>(y * width + x)]) {
                bits[static_cast<std::size_t>(y * rowBytes + x / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    return bits;
}

// A memory context holding a bitmap of its own, filled with one colour (a monochrome one starts
// black) or holding the given pixels (0/0xFFFFFF words for a monochrome one); deletes both.
class Canvas {
public:
    Canvas(int width, int height, std::uint32_t fillRrggbb = 0x4080C0, bool mono = false) {
        std::vector<std::uint32_t> bits(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                        fillRrggbb);
        Select(mono ? CreateBitmap(width, height, 1, 1, nullptr) : CreateBitmap(width, height, 1, 32, bits.data()));
    }
    Canvas(int width, int height, const std::vector<std::uint32_t>& pixels, bool mono) {
        Select(mono ? CreateBitmap(width, height, 1, 1, PackMono(pixels, width, height).data())
                    : CreateBitmap(width, height, 1, 32, pixels.data()));
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    // The pixel at (x, y) as 0xRRGGBB.
    std::uint32_t At(int x, int y) const {
        const BitmapPixels view = GetBitmapPixels(dc_);
        return view.pixels[y * view.stride + x];
    }
    void Set(int x, int y, std::uint32_t rrggbb) const { SetPixel(dc_, x, y, Hex(rrggbb)); }
    std::vector<std::uint32_t> Pixels() const {
        const BitmapPixels view = GetBitmapPixels(dc_);
        return {view.pixels, view.pixels + static_cast<std::ptrdiff_t>(view.height) * view.stride};
    }

private:
    void Select(HBITMAP bitmap) {
        dc_ = CreateCompatibleDC(0);
        bitmap_ = bitmap;
        previous_ = SelectObject(dc_, bitmap_);
    }

    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ previous_ = 0;
};

// results.json of the reference output, read once.
inline const nlohmann::json& Reference() {
    static const nlohmann::json document = [] {
        std::ifstream in(std::string(TABRIX_TEST_DATA) + "/gdi-reference/results.json");
        return nlohmann::json::parse(in);
    }();
    return document;
}

// The record with the given name in a list of image records.
inline const nlohmann::json& Case(const nlohmann::json& list, const std::string& name) {
    for (const auto& record : list) {
        if (record.contains("name") && record.at("name") == name) return record;
    }
    throw std::runtime_error("no reference case " + name);
}

inline std::vector<std::uint32_t> ParseRows(const nlohmann::json& rows) {
    std::vector<std::uint32_t> pixels;
    for (const auto& row : rows) {
        std::istringstream words(row.get<std::string>());
        std::string word;
        while (words >> word)
            pixels.push_back(ParseHex(word));
    }
    return pixels;
}

// Compares the canvas with a reference image record; reports the first differing pixels.
inline ::testing::AssertionResult MatchesImage(const Canvas& canvas, const nlohmann::json& record) {
    const int w = record.at("w").get<int>();
    const std::vector<std::uint32_t> expected = ParseRows(record.at("pixels"));
    const std::vector<std::uint32_t> actual = canvas.Pixels();
    if (expected.size() != actual.size()) return ::testing::AssertionFailure() << "size differs";
    int wrong = 0;
    std::ostringstream detail;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == actual[i]) continue;
        if (++wrong <= 5) {
            detail << " (" << i % static_cast<std::size_t>(w) << "," << i / static_cast<std::size_t>(w)
                   << ") expected " << std::hex << expected[i] << " got " << actual[i] << std::dec << ";";
        }
    }
    if (wrong == 0) return ::testing::AssertionSuccess();
    const auto& label = record.contains("name") ? record.at("name") : record.at("file");
    return ::testing::AssertionFailure()
           << label.get<std::string>() << ": " << wrong << " pixels differ:" << detail.str();
}

// Every drawing test runs inside this fixture: whatever a test creates, it must delete again.
class GdiTest : public ::testing::Test {
protected:
    void SetUp() override { before_ = GdiLiveObjects(); }
    void TearDown() override { EXPECT_EQ(GdiLiveObjects(), before_) << "objects left behind"; }

    GdiObjectCounts before_;
};

// Installs the reference's colour scheme for the life of the fixture.
class ReferenceScheme : public GdiTest {
protected:
    void SetUp() override {
        GdiTest::SetUp();
        std::vector<int> indices;
        std::vector<COLORREF> colors;
        for (const auto& [name, entry] : Reference().at("sys_colors").items()) {
            indices.push_back(entry.at("index").get<int>());
            colors.push_back(Hex(ParseHex(entry.at("rgb").get<std::string>())));
        }
        ASSERT_TRUE(SetSysColors(static_cast<int>(indices.size()), indices.data(), colors.data()));
    }
    void TearDown() override {
        RestoreDefaultSysColors();
        GdiTest::TearDown();
    }
};

inline RECT RectOf(const nlohmann::json& a) {
    return {a.at(0).get<LONG>(), a.at(1).get<LONG>(), a.at(2).get<LONG>(), a.at(3).get<LONG>()};
}

} // namespace tabrix::gdi_test
