// Icons: CreateIconIndirect keeps its own copies, GetIconInfo hands out new ones, DrawIconEx
// honours the mask with each flag and scales to the size asked.
#include "platform/gdi/gdi_test_support.h"

namespace tabrix {
namespace {

using gdi_test::Canvas;

// Builds icons from small bitmaps, draws them on canvases and compares every pixel with a list
// worked out by hand. The tests on a colour icon share one that their fixture creates before and
// destroys after each test, while the test of a monochrome icon makes its own. Both fixtures sit
// on the live object check, so the source bitmaps and the copies handed out have to be deleted as
// well.
class Icons : public gdi_test::GdiTest {};

// A 2x2 icon: colours A B / C D, mask 1 (transparent) at the top right and bottom left.
class IconFixture : public gdi_test::GdiTest {
protected:
    // The base runs first so that its counts are taken before the bitmaps and the icon exist.
    void SetUp() override {
        GdiTest::SetUp();
        const std::uint32_t colours[] = {0xAA0000, 0x00BB00, 0x0000CC, 0xDDDDDD};
        // Each mask row fills 16 bits, of which the top two are pixels and the second byte is
        // padding.
        const std::uint8_t maskBits[] = {0x40, 0, 0x80, 0}; // rows 01 / 10
        ICONINFO info{};
        info.hbmColor = CreateBitmap(2, 2, 1, 32, colours);
        info.hbmMask = CreateBitmap(2, 2, 1, 1, maskBits);
        icon_ = CreateIconIndirect(&info);
        DeleteObject(info.hbmColor); // the icon keeps copies
        DeleteObject(info.hbmMask);
        ASSERT_NE(icon_, 0u);
    }
    // The second call has to fail because the first one ended the handle. The base comes last, so
    // it compares the counts after the icon is gone.
    void TearDown() override {
        EXPECT_EQ(DestroyIcon(icon_), TRUE);
        EXPECT_EQ(DestroyIcon(icon_), FALSE);
        GdiTest::TearDown();
    }

    HICON icon_ = 0;
};

TEST_F(IconFixture, FlagsDecideWhatReachesTheDestination) {
    constexpr std::uint32_t F = 0x4080C0;
    // The icon covers columns 1 and 2. The mask flag alone blackens the pixels whose mask bit is 0
    // and keeps the rest, the image flag alone writes all four colours regardless of the mask, and
    // both together show only A and D.
    const struct {
        UINT flags;
        std::vector<std::uint32_t> expected; // 3x2 canvas, icon at (1, 0)
    } cases[] = {
        {DI_NORMAL, {F, 0xAA0000, F, F, F, 0xDDDDDD}},
        {DI_MASK, {F, 0x000000, F, F, F, 0x000000}},
        {DI_IMAGE, {F, 0xAA0000, 0x00BB00, F, 0x0000CC, 0xDDDDDD}},
    };
    for (const auto& c : cases) {
        Canvas canvas(3, 2);
        // A width and height of 0 mean the icon's own size, here 2x2.
        EXPECT_EQ(DrawIconEx(canvas.dc(), 1, 0, icon_, 0, 0, 0, 0, c.flags), TRUE);
        EXPECT_EQ(canvas.Pixels(), c.expected) << c.flags;
    }
    Canvas canvas(3, 2);
    // Without a flag there is nothing to draw, and a handle one higher names no icon; neither call
    // may touch the canvas.
    EXPECT_EQ(DrawIconEx(canvas.dc(), 1, 0, icon_, 0, 0, 0, 0, 0), FALSE);
    EXPECT_EQ(DrawIconEx(canvas.dc(), 1, 0, icon_ + 1, 0, 0, 0, 0, DI_NORMAL), FALSE);
    EXPECT_EQ(canvas.Pixels(), std::vector<std::uint32_t>(6, F));
}

TEST_F(IconFixture, StretchesClipsAndFillsWithTheFlickerFreeBrush) {
    constexpr std::uint32_t F = 0x4080C0;
    Canvas canvas(4, 4);
    // Each icon pixel becomes a 2x2 block. Starting at x = -1, the left blocks span columns -1 and
    // 0 and the right ones columns 1 and 2, so one column is cut off and column 3 stays untouched.
    EXPECT_EQ(DrawIconEx(canvas.dc(), -1, 0, icon_, 4, 4, 0, 0, DI_NORMAL), TRUE);
    EXPECT_EQ(canvas.Pixels(), (std::vector<std::uint32_t>{0xAA0000, F, F, F, 0xAA0000, F, F, F, F, 0xDDDDDD,
                                                           0xDDDDDD, F, F, 0xDDDDDD, 0xDDDDDD, F}));
    Canvas filled(2, 2);
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    // With a brush given, the transparent pixels show the brush colour instead of what the canvas
    // held.
    EXPECT_EQ(DrawIconEx(filled.dc(), 0, 0, icon_, 2, 2, 0, brush, DI_NORMAL), TRUE);
    EXPECT_EQ(filled.Pixels(), (std::vector<std::uint32_t>{0xAA0000, 0x010203, 0x010203, 0xDDDDDD}));
    DeleteObject(brush);
}

TEST_F(IconFixture, GetIconInfoHandsOutCopiesTheCallerDeletes) {
    ICONINFO info{};
    ASSERT_EQ(GetIconInfo(icon_, &info), TRUE);
    BITMAP mask{}, colour{};
    ASSERT_EQ(GetObjectA(info.hbmMask, sizeof(mask), &mask), static_cast<int>(sizeof(mask)));
    ASSERT_EQ(GetObjectA(info.hbmColor, sizeof(colour), &colour), static_cast<int>(sizeof(colour)));
    EXPECT_EQ(mask.bmBitsPixel, 1);
    EXPECT_EQ(colour.bmBitsPixel, 32);
    // Index 1 is the top right pixel, transparent and therefore a set mask bit; index 3 in the
    // colour bitmap is the bottom right one.
    EXPECT_EQ(GetBitmapPixels(info.hbmMask).pixels[1], 0xFFFFFFu);
    EXPECT_EQ(GetBitmapPixels(info.hbmColor).pixels[3], 0xDDDDDDu);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
}

TEST_F(Icons, MonochromeIconAndBadInfo) {
    // AND mask above XOR mask: 1/0 keeps, 0/1 whitens, 0/0 blackens, 1/1 inverts.
    const std::uint8_t bits[] = {0x80, 0, 0x40, 0, 0x00, 0, 0xC0, 0}; // AND rows 10 / 01, XOR rows 00 / 11
    ICONINFO info{};
    // Without a colour bitmap the mask holds both halves, so four rows make an icon two pixels
    // high.
    info.hbmMask = CreateBitmap(2, 4, 1, 1, bits);
    const HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(icon, 0u);
    Canvas canvas(2, 2, 0x123456);
    EXPECT_EQ(DrawIconEx(canvas.dc(), 0, 0, icon, 0, 0, 0, 0, DI_NORMAL), TRUE);
    // The last pixel has both bits set and is inverted: 0x123456 xor 0xFFFFFF gives 0xEDCBA9.
    EXPECT_EQ(canvas.Pixels(), (std::vector<std::uint32_t>{0x123456, 0x000000, 0xFFFFFF, 0xEDCBA9}));
    DestroyIcon(icon);

    const HBITMAP odd = CreateBitmap(2, 3, 1, 1, nullptr);
    const HBITMAP wrongSize = CreateBitmap(3, 3, 1, 32, nullptr);
    ICONINFO bad{};
    bad.hbmMask = odd; // a monochrome icon needs an even height
    EXPECT_EQ(CreateIconIndirect(&bad), 0u);
    // The mask is still the 2x3 one, against a colour bitmap 3 pixels wide.
    bad.hbmColor = wrongSize; // colour and mask differ in size
    EXPECT_EQ(CreateIconIndirect(&bad), 0u);
    EXPECT_EQ(CreateIconIndirect(nullptr), 0u);
    DeleteObject(odd);
    DeleteObject(info.hbmMask);
    DeleteObject(wrongSize);
    EXPECT_EQ(DeleteObject(icon), FALSE);
}

} // namespace
} // namespace tabrix
