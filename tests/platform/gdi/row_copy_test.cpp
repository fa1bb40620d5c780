// Every build of the row copy against a plain loop: each width from none to past the fixed-size
// moves (and so into memcpy), on seeded random strides, start offsets and row counts, with
// guard pixels around both rectangles.
#include "platform/gdi/every_build.h"
#include "platform/gdi/row_copy.h"

#include <random>
#include <vector>

namespace tabrix {
namespace {

using RowCopy = gdi_test::EveryBuild<gdi::CopyRowsFunction>;

TEST_P(RowCopy, CopiesWhatAPlainLoopCopies) {
    constexpr std::ptrdiff_t Guard = 16;
    std::mt19937 random(20240611);
    const auto uniform = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const auto randomPixels = [&](std::size_t n) {
        std::vector<std::uint32_t> pixels(n);
        for (std::uint32_t& p : pixels)
            p = static_cast<std::uint32_t>(random());
        return pixels;
    };

    // 64 pixels (256 bytes) is the widest row of fixed-size moves; 16 bytes the narrowest.
    for (std::ptrdiff_t count = 0; count <= 80; ++count)
        for (int round = 0; round < 16; ++round) {
            const std::ptrdiff_t rows = uniform(0, 9);
            const std::ptrdiff_t toStride = count + uniform(0, 9);
            const std::ptrdiff_t fromStride = count + uniform(0, 9);
            // Starts at any pixel, so that no move can count on an alignment.
            const std::ptrdiff_t toStart = Guard + uniform(0, 7);
            const std::ptrdiff_t fromStart = Guard + uniform(0, 7);
            const auto size = [&](std::ptrdiff_t start, std::ptrdiff_t stride) {
                return static_cast<std::size_t>(start + stride * rows + Guard);
            };
            const std::vector<std::uint32_t> from = randomPixels(size(fromStart, fromStride));
            std::vector<std::uint32_t> to = randomPixels(size(toStart, toStride));

            std::vector<std::uint32_t> expected = to;
            for (std::ptrdiff_t y = 0; y < rows; ++y)
                for (std::ptrdiff_t x = 0; x < count; ++x)
                    expected[static_cast<std::size_t>(toStart + y * toStride + x)] =
                        from[static_cast<std::size_t>(fromStart + y * fromStride + x)];

            GetParam().Run(to.data() + toStart, toStride, from.data() + fromStart, fromStride, count, rows);
            ASSERT_EQ(to, expected) << count << " pixels x " << rows << " rows, strides " << toStride
                                    << " and " << fromStride << ", starts " << toStart << " and "
                                    << fromStart;
        }
}

TEST_P(RowCopy, NothingToCopyTouchesNothing) {
    const std::vector<std::uint32_t> from(64, 0x123456);
    const std::vector<std::uint32_t> fresh(64, 0xABCDEF);
    const std::pair<std::ptrdiff_t, std::ptrdiff_t> empty[] = {{0, 4}, {4, 0}, {-4, 4}, {4, -4}};
    for (const auto& [count, rows] : empty) {
        std::vector<std::uint32_t> to = fresh;
        GetParam().Run(to.data(), 8, from.data(), 8, count, rows);
        EXPECT_EQ(to, fresh) << count << " pixels x " << rows << " rows";
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, RowCopy, ::testing::ValuesIn(gdi::CopyRowsBuilds()), gdi_test::BuildName{});

} // namespace
} // namespace tabrix
