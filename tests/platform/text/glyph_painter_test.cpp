// Coverage blending against a plain per-pixel evaluator: the exact rounded blend for every
// coverage and channel value, the remembered blend tables, and clipped glyph boxes of every
// width on seeded random input, with and without a table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/gdi/text/glyph_painter.h"
#include "platform/text/text_fixture.h"

namespace tabrix::text::testing {
namespace {

using detail::BlendCoverage;
using detail::BlendTables;
using detail::PaintTarget;

TEST(CoverageBlend, ExactForEveryCoverageAndChannelValue) {
    // Row v of the canvas holds channel values v, 255 - v and v ^ 0xA5 (and v in the top byte,
    // which must survive zero coverage only); column a is blended at coverage a.
    constexpr int Size = 256;
    std::vector<std::uint8_t> coverage(Size * Size);
    for (int y = 0; y < Size; ++y)
        for (int a = 0; a < Size; ++a) coverage[static_cast<std::size_t>(y * Size + a)] = static_cast<std::uint8_t>(a);
    const auto under = [](std::uint32_t v) { return (v << 24) | (v << 16) | ((255 - v) << 8) | (v ^ 0xA5u); };

    // Each ink gives every channel a different value, so that a mixed-up lane shows.
    for (const std::uint32_t ink : {0x000000u, 0xFFFFFFu, 0x0180FEu, 0x7F3C12u, 0xC3015Au}) {
        std::vector<std::uint32_t> pixels(Size * Size);
        for (std::uint32_t v = 0; v < Size; ++v)
            std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(v * Size), Size, under(v));
        const PaintTarget target{pixels.data(), Size, {0, 0, Size, Size}};
        BlendCoverage(target, coverage.data(), Size, Size, 0, 0, ink);

        int wrong = 0;
        for (std::uint32_t v = 0; v < Size; ++v)
            for (std::uint32_t a = 0; a < Size; ++a) {
                const std::uint32_t actual = pixels[v * Size + a];
                const std::uint32_t expected = ExactBlend(ink, under(v), a);
                if (actual != expected && ++wrong <= 5)
                    ADD_FAILURE() << std::hex << "ink " << ink << " under " << under(v) << " alpha " << a << ": "
                                  << actual << " instead of " << expected;
            }
        EXPECT_EQ(wrong, 0) << "ink " << std::hex << ink;
    }
}

// Tables for more ink and background pairs than are kept, asked for again after others pushed
// them out: every one holds the exact blends of its own pair.
TEST(CoverageBlend, TablesHoldTheExactBlendsOfTheirPair) {
    BlendTables tables;
    for (int pass = 0; pass < 2; ++pass)
        for (std::uint32_t k = 0; k < 12; ++k) {
            const std::uint32_t ink = 0x0180FEu * k & 0x00FFFFFFu;
            const std::uint32_t under = k % 3 == 0 ? 0x00FFFFFFu : 0x01000000u | (0x3C7A15u * (k + 1) & 0x00FFFFFFu);
            const detail::BlendTable& table = tables.For(ink, under);
            ASSERT_EQ(table.ink, ink);
            ASSERT_EQ(table.under, under);
            for (std::uint32_t a = 0; a < 256; ++a)
                ASSERT_EQ(table.colour[a], ExactBlend(ink, under, a)) << "pair " << k << " alpha " << a;
        }
}

// Glyph boxes of widths 1 to 19 (every remainder of a four-pixel step, narrow and wide),
// placed partly outside the clip, on a canvas with a guard margin and varied pixels. With a
// table of the white background, white pixels take the look-up (or the pre-blended pixels,
// where given) and the others the blend; a table of another ink must be ignored.
TEST(CoverageBlend, ClippedBoxesMatchThePlainEvaluator) {
    constexpr int Width = 40;
    constexpr int Height = 24;
    constexpr int Guard = 8;
    constexpr int Stride = Width + 2 * Guard;
    std::mt19937 random(20240611);
    BlendTables tables;
    detail::PreBlended preBlends;
    const auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint32_t> canvas(static_cast<std::size_t>(Stride * (Height + 2 * Guard)));
        for (std::uint32_t& p : canvas)
            p = uniform(0, 3) == 0 ? static_cast<std::uint32_t>(random()) & 0x00FFFFFFu : 0x00FFFFFFu;
        std::vector<std::uint32_t> expected = canvas;

        const int glyphWidth = uniform(1, 19);
        const int glyphHeight = uniform(1, 12);
        std::vector<std::uint8_t> coverage(static_cast<std::size_t>(glyphWidth * glyphHeight));
        // Mostly blank and solid pixels with grey edges, as glyphs are; runs of four blanks
        // take the skipping path.
        for (std::uint8_t& a : coverage) {
            const int kind = uniform(0, 5);
            a = static_cast<std::uint8_t>(kind <= 2 ? 0 : kind == 3 ? 255 : uniform(1, 254));
        }
        const RECT clip{uniform(0, Width / 2), uniform(0, Height / 2), uniform(Width / 2, Width),
                        uniform(Height / 2, Height)};
        const long long x = uniform(-glyphWidth - 2, Width + 2);
        const long long y = uniform(-glyphHeight - 2, Height + 2);
        const std::uint32_t ink = static_cast<std::uint32_t>(random()) & 0x00FFFFFFu;

        const auto at = [&](long long px, long long py) { return static_cast<std::size_t>((py + Guard) * Stride + px + Guard); };
        for (int gy = 0; gy < glyphHeight; ++gy)
            for (int gx = 0; gx < glyphWidth; ++gx) {
                const long long px = x + gx;
                const long long py = y + gy;
                if (px < clip.left || px >= clip.right || py < clip.top || py >= clip.bottom) continue;
                std::uint32_t& p = expected[at(px, py)];
                p = ExactBlend(ink, p, coverage[static_cast<std::size_t>(gy * glyphWidth + gx)]);
            }

        const PaintTarget target{canvas.data() + at(0, 0), Stride, clip};
        const int use = round % 4;
        const detail::BlendTable* table = use == 0 ? nullptr : &tables.For(use == 2 ? ink ^ 0x010101u : ink, 0x00FFFFFFu);
        // Every round's coverage is a glyph of its own (padded rows up to 16 pixels wide).
        const detail::PreBlendedGlyph pre =
            use == 3 ? preBlends.For(&preBlends, 0, static_cast<std::uint32_t>(round), coverage.data(), glyphWidth,
                                     glyphHeight, *table)
                     : detail::PreBlendedGlyph{};
        BlendCoverage(target, coverage.data(), glyphWidth, glyphHeight, x, y, ink, table, &pre);
        ASSERT_EQ(canvas, expected) << "round " << round << " (table " << use << "): " << glyphWidth << " x "
                                    << glyphHeight << " at (" << x << ", " << y << ")";
    }
}

// One glyph pre-blended through tables that are rebuilt in place as more pairs push them out,
// then with its font's glyphs replaced: the pixels always come from the current table and
// coverage, never from an earlier one.
TEST(CoverageBlend, PreBlendedPixelsFollowTheTableAndTheGlyphs) {
    BlendTables tables;
    detail::PreBlended preBlends;
    std::vector<std::uint8_t> coverage = {0, 1, 100, 254, 255, 37};
    const int font = 0;
    for (std::uint64_t epoch = 0; epoch < 2; ++epoch) {
        for (int pass = 0; pass < 2; ++pass)
            for (std::uint32_t k = 0; k < 12; ++k) {
                const std::uint32_t ink = 0x0180FEu * k & 0x00FFFFFFu;
                const std::uint32_t under = 0x3C7A15u * (k + 1) & 0x00FFFFFFu;
                const detail::BlendTable& table = tables.For(ink, under);
                const detail::PreBlendedGlyph pre = preBlends.For(&font, epoch, 7, coverage.data(), 3, 2, table);
                ASSERT_NE(pre.pixels, nullptr);
                for (std::size_t i = 0; i < coverage.size(); ++i)
                    ASSERT_EQ(pre.pixels[static_cast<std::ptrdiff_t>(i / 3) * pre.stride + static_cast<std::ptrdiff_t>(i % 3)],
                              ExactBlend(ink, under, coverage[i]))
                        << "epoch " << epoch << " pair " << k << " pixel " << i;
            }
        std::reverse(coverage.begin(), coverage.end());
    }
    EXPECT_EQ(preBlends.For(&font, 0, 8, coverage.data(), 0, 2, tables.For(0, 0)).pixels, nullptr);

    // Rows padded with the background to a whole number of quads; wider glyphs unpadded.
    const detail::BlendTable& table = tables.For(0x102030, 0xF0E0D0);
    const detail::PreBlendedGlyph padded = preBlends.For(&font, 0, 9, coverage.data(), 3, 2, table);
    ASSERT_EQ(padded.paddedWidth, 4);
    ASSERT_EQ(padded.stride, 4);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column) {
            const std::uint8_t alpha = column < 3 ? coverage[static_cast<std::size_t>(row * 3 + column)] : 0;
            EXPECT_EQ(padded.pixels[row * 4 + column], ExactBlend(0x102030, 0xF0E0D0, alpha)) << row << ", " << column;
        }
    const std::vector<std::uint8_t> wide(17, 255);
    const detail::PreBlendedGlyph unpadded = preBlends.For(&font, 0, 10, wide.data(), 17, 1, table);
    EXPECT_EQ(unpadded.paddedWidth, 0);
    EXPECT_EQ(unpadded.stride, 17);
}

} // namespace
} // namespace tabrix::text::testing
