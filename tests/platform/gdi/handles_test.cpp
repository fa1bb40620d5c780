// Handle tables and object lifetimes: stale handles, selection rules, deletion rules, counts,
// bitmap formats and limits.
#include "platform/gdi/gdi_test_support.h"

namespace tabrix {
namespace {

// Checks handle rules by making objects, misusing their handles and comparing the returned values.
// Each test runs in a fixture whose base records the live object counts before the test and
// compares them afterwards, so a test has to delete all it made, and deselect it first where it is
// selected. That makes the clean-up calls at the end of a test part of what is tested. Several
// tests also build their expected counts from that first record.
class Handles : public gdi_test::GdiTest {};

// Keeps the value of a deleted brush handle and tries it again after 128 new objects exist,
// through deletion, selection and filling, which all have to refuse it.
TEST_F(Handles, DeletedHandlesStayDeadWhenTheirSlotIsReused) {
    const HBRUSH first = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_EQ(DeleteObject(first), TRUE);
    // The next objects may take the freed slot; the old handle must not name any of them.
    std::vector<HGDIOBJ> later;
    // Brushes and pens alternate so that a reused slot may hold either kind.
    for (int i = 0; i < 64; ++i) {
        later.push_back(CreateSolidBrush(RGB(4, 5, 6)));
        later.push_back(CreatePen(PS_SOLID, 1, 0));
    }
    EXPECT_EQ(DeleteObject(first), FALSE);
    const HDC dc = CreateCompatibleDC(0);
    EXPECT_EQ(SelectObject(dc, first), 0u);
    RECT r{0, 0, 1, 1};
    EXPECT_EQ(FillRect(dc, &r, first), FALSE);
    for (const HGDIOBJ h : later) {
        // A slot may be taken again, but the handle value must differ from the old one. Deleting
        // each new object with success also shows that the stale calls above did not destroy any
        // of them.
        EXPECT_NE(h, first);
        EXPECT_EQ(DeleteObject(h), TRUE);
    }
    EXPECT_EQ(DeleteDC(dc), TRUE);
    EXPECT_EQ(DeleteDC(dc), FALSE);
}

// Brushes alone use up the table, after which a context, a bitmap and a font are refused too, so
// the kinds share one limit.
TEST_F(Handles, AFullTableRefusesCreationAndRecovers) {
    std::vector<HBRUSH> brushes;
    // Creation reports a full table by returning 0, which ends the loop without storing that
    // value.
    for (HBRUSH b; (b = CreateSolidBrush(0)) != 0;)
        brushes.push_back(b);
    EXPECT_GT(brushes.size(), 16000u);
    EXPECT_EQ(CreateCompatibleDC(0), 0u);
    EXPECT_EQ(CreateCompatibleBitmap(0, 2, 2), 0u);
    EXPECT_EQ(CreateFontA(-11, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "x"), 0u);
    // Starts from the counts taken before the test, so only the brushes may have been added.
    GdiObjectCounts expected = before_;
    expected.brushes += brushes.size();
    EXPECT_EQ(GdiLiveObjects(), expected); // the refused creations left nothing half-made
    for (const HBRUSH b : brushes)
        DeleteObject(b);
    // Room has to be back once the brushes are gone, whatever kind is asked for next.
    const HDC dc = CreateCompatibleDC(0);
    EXPECT_NE(dc, 0u);
    DeleteDC(dc);
}

TEST_F(Handles, EveryCallRefusesUnknownHandles) {
    const HDC stale = CreateCompatibleDC(0);
    DeleteDC(stale);
    // The four values are zero, a handle that was valid until just now, all bits set, and a small
    // number that was never handed out.
    for (const HDC bad : {HDC{0}, stale, HDC{0xFFFFFFFF}, HDC{12}}) {
        RECT r{0, 0, 4, 4};
        SCOPED_TRACE(bad);
        if (bad != 0) { // 0 stands for the screen in these two
            EXPECT_EQ(CreateCompatibleDC(bad), 0u);
            EXPECT_EQ(CreateCompatibleBitmap(bad, 4, 4), 0u);
        }
        // The failure value depends on the call: 0 for selection, modes and text height,
        // CLR_INVALID for colours, FALSE for drawing, and a null pixel pointer for the view.
        EXPECT_EQ(SelectObject(bad, GetStockObject(BLACK_PEN)), 0u);
        EXPECT_EQ(SetTextColor(bad, 0), CLR_INVALID);
        EXPECT_EQ(SetBkColor(bad, 0), CLR_INVALID);
        EXPECT_EQ(SetBkMode(bad, OPAQUE), 0);
        EXPECT_EQ(GetPixel(bad, 0, 0), CLR_INVALID);
        EXPECT_EQ(SetPixel(bad, 0, 0, 0), CLR_INVALID);
        EXPECT_EQ(PatBlt(bad, 0, 0, 1, 1, BLACKNESS), FALSE);
        EXPECT_EQ(DrawEdge(bad, &r, EDGE_RAISED, BF_RECT), FALSE);
        EXPECT_EQ(DrawFrameControl(bad, &r, DFC_BUTTON, 0), FALSE);
        EXPECT_EQ(DrawFocusRect(bad, &r), FALSE);
        EXPECT_EQ(DrawTextA(bad, "x", -1, &r, 0), 0);
        EXPECT_EQ(GetBitmapPixels(bad).pixels, nullptr);
        EXPECT_EQ(DeleteObject(bad), FALSE);
    }
}

TEST_F(Handles, ABitmapLivesInOneContextAndCannotBeDeletedThere) {
    const HDC a = CreateCompatibleDC(0), b = CreateCompatibleDC(0);
    const HBITMAP bitmap = CreateCompatibleBitmap(0, 3, 3);
    // Selecting returns the bitmap the context held before. It is kept because putting it back is
    // the way to release the new one without deleting the context.
    const HGDIOBJ defaultBitmap = SelectObject(a, bitmap);
    ASSERT_NE(defaultBitmap, 0u);
    EXPECT_EQ(SelectObject(b, bitmap), 0u); // already held by a
    EXPECT_EQ(DeleteObject(bitmap), FALSE); // still selected
    EXPECT_EQ(SelectObject(a, defaultBitmap), bitmap);
    EXPECT_NE(SelectObject(b, bitmap), 0u); // free again
    // The bitmap is still selected in b here, so the deletion on the next line succeeds only
    // because deleting the context let go of it.
    EXPECT_EQ(DeleteDC(b), TRUE);           // deselects it
    EXPECT_EQ(DeleteObject(bitmap), TRUE);
    EXPECT_EQ(DeleteDC(a), TRUE);
}

TEST_F(Handles, SelectedBrushesPensAndFontsWaitForDeselection) {
    const HDC dc = CreateCompatibleDC(0);
    const HBRUSH brush = CreateSolidBrush(0);
    const HPEN pen = CreatePen(PS_SOLID, 1, 0);
    const HFONT font = CreateFontA(-11, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
    // The previous handles serve twice: they show the defaults of a fresh context, and they are
    // selected again later to free the new objects.
    const HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen),
                  oldFont = SelectObject(dc, font);
    EXPECT_EQ(oldBrush, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
    EXPECT_EQ(oldFont, GetStockObject(SYSTEM_FONT));
    // A refused deletion must leave the object whole: the selections below still return these
    // handles, and the second round of deletions succeeds.
    for (const HGDIOBJ h : {HGDIOBJ{brush}, HGDIOBJ{pen}, HGDIOBJ{font}})
        EXPECT_EQ(DeleteObject(h), FALSE);
    EXPECT_EQ(SelectObject(dc, oldBrush), brush);
    EXPECT_EQ(SelectObject(dc, oldPen), pen);
    EXPECT_EQ(SelectObject(dc, oldFont), font);
    for (const HGDIOBJ h : {HGDIOBJ{brush}, HGDIOBJ{pen}, HGDIOBJ{font}})
        EXPECT_EQ(DeleteObject(h), TRUE);
    // The white brush is selected in dc at this point, yet the call reports TRUE, unlike for a
    // created brush. The next line shows that it can still be selected.
    EXPECT_EQ(DeleteObject(GetStockObject(WHITE_BRUSH)), TRUE); // stock objects survive
    EXPECT_NE(SelectObject(dc, GetStockObject(WHITE_BRUSH)), 0u);
    EXPECT_EQ(SelectObject(dc, dc), 0u); // a context is not an object to select
    DeleteDC(dc);
}

TEST_F(Handles, LiveCountsFollowEveryKind) {
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP bitmap = CreateCompatibleBitmap(0, 1, 1);
    const HBRUSH brush = CreateSolidBrush(0);
    const HPEN pen = CreatePen(PS_SOLID, 0, 0);
    const HFONT font = CreateFontA(-11, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "x");
    // One object of each kind was made above. The bitmap count rises by one only, so the initial
    // bitmap of the context is not counted.
    GdiObjectCounts expected = before_;
    expected.dcs += 1;
    expected.bitmaps += 1;
    expected.brushes += 1;
    expected.pens += 1;
    expected.fonts += 1;
    EXPECT_EQ(GdiLiveObjects(), expected);
    EXPECT_EQ(GdiLiveObjects().Total(), before_.Total() + 5);
    DeleteObject(bitmap);
    DeleteObject(brush);
    DeleteObject(pen);
    DeleteObject(font);
    DeleteDC(dc);
}

TEST_F(Handles, BitmapFormatsAndGetObject) {
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP colour = CreateCompatibleBitmap(0, 20, 3);
    const HBITMAP monoFromDc = CreateCompatibleBitmap(dc, 20, 3); // dc holds the 1x1 mono bitmap
    // Order matters here: a compatible bitmap takes its format from the bitmap selected at that
    // moment, so monoFromDc is made before this selection and colourFromDc after it.
    const HGDIOBJ old = SelectObject(dc, colour);
    const HBITMAP colourFromDc = CreateCompatibleBitmap(dc, 2, 2);
    const HDC child = CreateCompatibleDC(dc); // starts monochrome whatever it is made from
    const struct {
        HBITMAP bitmap;
        // Rows are padded to 16 bits: 20 monochrome pixels need 20 bits, rounded up to 32, which
        // is 4 bytes, and a single pixel still takes 2. At 32 bits a row of 20 takes 20 * 4 = 80.
        LONG width, widthBytes;
        WORD bits;
    } cases[] = {{colour, 20, 80, 32},
                 {monoFromDc, 20, 4, 1},
                 {colourFromDc, 2, 8, 32},
                 {static_cast<HBITMAP>(old), 1, 2, 1}};
    for (const auto& c : cases) {
        BITMAP info{};
        EXPECT_EQ(GetObjectA(c.bitmap, sizeof(info), &info), static_cast<int>(sizeof(info)));
        EXPECT_EQ(info.bmWidth, c.width);
        EXPECT_EQ(info.bmWidthBytes, c.widthBytes);
        EXPECT_EQ(info.bmBitsPixel, c.bits);
        EXPECT_EQ(info.bmPlanes, 1);
    }
    EXPECT_TRUE(GetBitmapPixels(child).monochrome);
    // A short buffer gets the first bytes only; a null one learns the size.
    BITMAP partial{};
    // Twelve bytes cover the type, width and height fields, so the height arrives while the bit
    // depth further on keeps its zero.
    EXPECT_EQ(GetObjectA(colour, 12, &partial), 12);
    EXPECT_EQ(partial.bmHeight, 3);
    EXPECT_EQ(partial.bmBitsPixel, 0);
    EXPECT_EQ(GetObjectA(colour, 0, nullptr), static_cast<int>(sizeof(BITMAP)));
    // A pen is not described by a BITMAP, so the result is 0 although the buffer is large enough
    // for one.
    EXPECT_EQ(GetObjectA(GetStockObject(BLACK_PEN), sizeof(BITMAP), &partial), 0);

    // The colour bitmap must leave the context first, or its deletion below would be refused and
    // the fixture would find it left behind.
    SelectObject(dc, old);
    for (const HBITMAP b : {colour, monoFromDc, colourFromDc})
        DeleteObject(b);
    DeleteDC(child);
    DeleteDC(dc);
}

TEST_F(Handles, CreateBitmapReadsPaddedRowsAndRefusesBadSizes) {
    // The first row is 10100000 0, where the ninth pixel is the top bit of 0x01. The set bit of
    // that byte lies in the padding and must not show up as a pixel.
    const std::uint8_t bits[] = {0xA0, 0x01, 0xFF, 0xFF}; // 9 wide: one 16-bit word per row
    const HBITMAP mono = CreateBitmap(9, 2, 1, 1, bits);
    const BitmapPixels view = GetBitmapPixels(mono);
    ASSERT_NE(view.pixels, nullptr);
    std::string rows;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 9; ++x)
            rows += view.pixels[y * view.stride + x] ? '1' : '0';
    }
    EXPECT_EQ(rows, "101000000"
                    "111111111");
    DeleteObject(mono);

    // Negative sides, a side of 32768, two planes and 24 bits are refused. In the 20000 by 20000
    // entry each side is below 32768, but at 4 bytes a pixel it would need 1.6 GB.
    const struct {
        int width, height;
        UINT planes, bits;
    } refused[] = {{-1, 4, 1, 32},        {4, -1, 1, 32}, {32768, 1, 1, 32}, {1, 32768, 1, 1},
                   {20000, 20000, 1, 32}, {4, 4, 2, 32},  {4, 4, 1, 24}};
    for (const auto& r : refused)
        EXPECT_EQ(CreateBitmap(r.width, r.height, r.planes, r.bits, nullptr), 0u);
    EXPECT_EQ(CreateCompatibleBitmap(0, -5, 5), 0u);

    // An empty bitmap is a real object on which drawing does nothing.
    const HBITMAP empty = CreateCompatibleBitmap(0, 0, 7);
    ASSERT_NE(empty, 0u);
    const HDC dc = CreateCompatibleDC(0);
    const HGDIOBJ old = SelectObject(dc, empty);
    RECT r{-1, -1, 5, 5};
    EXPECT_EQ(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), TRUE);
    EXPECT_EQ(DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_MIDDLE), TRUE);
    EXPECT_EQ(BitBlt(dc, 0, 0, 5, 5, dc, 0, 0, NOTSRCCOPY), TRUE);
    // With a width of 0 even (0, 0) lies outside, so reading fails while the drawing calls above
    // succeed.
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    SelectObject(dc, old);
    DeleteObject(empty);
    DeleteDC(dc);
}

TEST_F(Handles, PixelsAndContextAttributes) {
    gdi_test::Canvas canvas(2, 1, 0);
    EXPECT_EQ(SetPixel(canvas.dc(), 1, 0, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 0), RGB(1, 2, 3));
    // A COLORREF keeps red in its low byte, so RGB(1, 2, 3) is 0x030201, while the pixel memory
    // has red in the high byte of the three.
    EXPECT_EQ(canvas.At(1, 0), 0x010203u); // stored 0x00RRGGBB
    // Column 2 is the first one past the right edge of a canvas two pixels wide.
    EXPECT_EQ(SetPixel(canvas.dc(), 2, 0, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(canvas.dc(), -1, 0), CLR_INVALID);
    EXPECT_EQ(GetTextColor(canvas.dc()), 0u);
    EXPECT_EQ(GetBkColor(canvas.dc()), 0xFFFFFFu);
    EXPECT_EQ(GetBkMode(canvas.dc()), OPAQUE);
    EXPECT_EQ(SetBkMode(canvas.dc(), TRANSPARENT), OPAQUE);
    // An unknown mode returns 0 and leaves the mode set on the line before in place.
    EXPECT_EQ(SetBkMode(canvas.dc(), 7), 0);
    EXPECT_EQ(GetBkMode(canvas.dc()), TRANSPARENT);
    EXPECT_EQ(SetTextColor(canvas.dc(), RGB(9, 8, 7)), 0u);
    EXPECT_EQ(GetTextColor(canvas.dc()), RGB(9, 8, 7));

    gdi_test::Canvas mono(1, 1, 0, true);
    // A monochrome bitmap stores black or white only, and SetPixel returns the colour stored, not
    // the one asked for.
    EXPECT_EQ(SetPixel(mono.dc(), 0, 0, RGB(200, 200, 200)), RGB(255, 255, 255));
}

} // namespace
} // namespace tabrix
