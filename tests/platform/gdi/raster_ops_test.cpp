// BitBlt, PatBlt and StretchBlt: every raster operation against a per-bit reference evaluator on
// seeded random pictures, the reference images, the monochrome/colour rules, clipping, overlap.
#include "platform/gdi/gdi_test_support.h"

#include <random>

namespace tabrix {
namespace {

using gdi_test::Canvas;
using gdi_test::Hex;
using gdi_test::PackMono;
using gdi_test::ParseHex;
using gdi_test::Reference;

// Runs block transfers on small canvases and compares the destination with values worked out in
// plain loops, written out by hand or read from reference images. Random pictures come from
// generators with fixed seeds, so a failure repeats on the next run. Most checks look at the whole
// destination, so a write outside the rectangle fails as surely as a wrong pixel inside it.
// Brushes and bitmaps are selected into a context, used, and swapped back out before they are
// deleted.
class BlockTransfer : public gdi_test::GdiTest {};
class RasterOps : public gdi_test::GdiTest {};
class Stretching : public gdi_test::GdiTest {};

// The truth table read one bit at a time: bit (p << 2 | s << 1 | d) of the index.
std::uint32_t ReferenceRop(unsigned index, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t result = 0;
    for (unsigned bit = 0; bit < 24; ++bit) {
        // The three bits pick one of eight rows. With index 0xCC (binary 11001100), p=1, s=0, d=1
        // gives row 5, whose bit is 0, while p=1, s=1, d=0 gives row 6, whose bit is 1: the result
        // follows s, a plain copy.
        const unsigned row = (((p >> bit) & 1u) << 2) | (((s >> bit) & 1u) << 1) | ((d >> bit) & 1u);
        result |= ((index >> row) & 1u) << bit;
    }
    return result;
}

// Each pixel takes one draw from the generator, so adding or reordering calls changes all later
// pictures of a test. Monochrome pixels are only 0 or 0xFFFFFF; colour pixels keep the top byte
// clear.
std::vector<std::uint32_t> RandomPixels(std::mt19937& random, std::size_t count, bool mono) {
    std::vector<std::uint32_t> pixels(count);
    for (auto& p : pixels)
        p = mono ? ((random() & 1u) ? 0xFFFFFFu : 0u) : (random() & 0xFFFFFFu);
    return pixels;
}

struct BrushCase {
    const char* name;
    bool mono;        // destination and source monochrome
    // The height must be nonzero whenever the width is, because the expected pattern pixel is
    // found with a remainder by both.
    int patternWidth; // 0: solid brush
    int patternHeight;
    bool patternMono;
};

TEST_F(RasterOps, EveryOperationMatchesThePerBitEvaluator) {
    const BrushCase cases[] = {
        {"colour, solid brush", false, 0, 0, false},
        {"colour, colour pattern", false, 3, 2, false},
        {"colour, mono pattern", false, 8, 8, true},
        {"mono, mono pattern", true, 5, 3, true},
    };
    constexpr int W = 9, H = 6;
    // The destination covers columns 1 to 7 and rows 2 to 4, which leaves a border on every side
    // to show stray writes. The source covers columns 2 to 8 and rows 0 to 2, ending exactly at
    // the right edge of the 9-pixel bitmap. The two offsets differ, so mixing them up shows.
    constexpr int X = 1, Y = 2, CX = 7, CY = 3, SX = 2, SY = 0; // a transfer inside both bitmaps
    const COLORREF text = Hex(0x13579B), background = Hex(0xFDB975);
    std::mt19937 random(20240611);
    for (const BrushCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (unsigned index = 0; index < 256; ++index) {
            const auto dstPixels = RandomPixels(random, W * H, c.mono);
            const auto srcPixels = RandomPixels(random, W * H, c.mono);
            const std::size_t patternCount = static_cast<std::size_t>(c.patternWidth * c.patternHeight);
            const auto patPixels = RandomPixels(random, patternCount, c.patternMono);
            const std::uint32_t solid = random() & 0xFFFFFFu;

            Canvas dst(W, H, dstPixels, c.mono);
            Canvas src(W, H, srcPixels, c.mono);
            HBRUSH brush = 0;
            HBITMAP patternBitmap = 0;
            if (c.patternWidth == 0) {
                brush = CreateSolidBrush(Hex(solid));
            } else {
                // The packed bits are used only by a monochrome pattern; a colour pattern passes
                // its 32-bit pixels directly.
                const auto bits = PackMono(patPixels, c.patternWidth, c.patternHeight);
                patternBitmap = c.patternMono
                                    ? CreateBitmap(c.patternWidth, c.patternHeight, 1, 1, bits.data())
                                    : CreateBitmap(c.patternWidth, c.patternHeight, 1, 32, patPixels.data());
                brush = CreatePatternBrush(patternBitmap);
                DeleteObject(patternBitmap); // the brush keeps its own copy
            }
            // These colours matter when a monochrome pattern is painted on a colour destination;
            // they are set to values other than black and white so that the conversion is visible.
            SetTextColor(dst.dc(), text);
            SetBkColor(dst.dc(), background);
            const HGDIOBJ oldBrush = SelectObject(dst.dc(), brush);
            // The operation's index sits in bits 16 to 23 of the code, so 0xCC is passed as
            // 0x00CC0000. The low word stays zero, unlike in SRCCOPY (0x00CC0020), so the result
            // has to depend on the index alone.
            ASSERT_EQ(BitBlt(dst.dc(), X, Y, CX, CY, src.dc(), SX, SY, index << 16), TRUE);
            SelectObject(dst.dc(), oldBrush);
            DeleteObject(brush);

            const auto actual = dst.Pixels();
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    const std::size_t i = static_cast<std::size_t>(y * W + x);
                    // Pixels outside the transfer must keep their old value.
                    std::uint32_t expected = dstPixels[i];
                    if (x >= X && x < X + CX && y >= Y && y < Y + CY) {
                        std::uint32_t p = solid;
                        if (c.patternWidth != 0) {
                            // The pattern is anchored at the bitmap's origin, not at the
                            // transfer's corner. With the 3x2 pattern, the first transferred pixel
                            // (1,2) uses column 1 of row 0, not column 0.
                            p = patPixels[static_cast<std::size_t>((y % c.patternHeight) * c.patternWidth +
                                                                   x % c.patternWidth)];
                            if (c.patternMono && !c.mono) p = p ? 0xFDB975u : 0x13579Bu; // 1: bk, 0: text
                        } else if (c.mono) {
                            const std::uint32_t sum = (solid >> 16) + ((solid >> 8) & 0xFF) + (solid & 0xFF);
                            p = sum >= 384 ? 0xFFFFFFu : 0u;
                        }
                        // The destination pixel is moved back to the transfer's corner and then to
                        // the source's: (1,2) reads source pixel (2,0).
                        const std::uint32_t s =
                            srcPixels[static_cast<std::size_t>((y - Y + SY) * W + x - X + SX)];
                        expected = ReferenceRop(index, p, s, dstPixels[i]);
                    }
                    ASSERT_EQ(actual[i], expected)
                        << "rop " << std::hex << index << std::dec << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(RasterOps, PatBltAgreesWithBitBltAndRefusesSourceOperations) {
    std::mt19937 random(7);
    const auto pixels = RandomPixels(random, 36, false);
    // None of these operations depends on the source. In 0xA0 the set bits are 5 and 7, the rows
    // where p and d are both 1, whatever s is.
    for (const DWORD rop : {PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS, DWORD{0x00A00000}}) {
        Canvas a(6, 6, pixels, false), b(6, 6, pixels, false);
        const HBRUSH brush = CreateSolidBrush(Hex(0x336699));
        const HGDIOBJ oldA = SelectObject(a.dc(), brush), oldB = SelectObject(b.dc(), brush);
        // The rectangle hangs over the left and bottom edges: of columns -1 to 2 and rows 2 to 10,
        // only columns 0 to 2 and rows 2 to 5 exist in the 6x6 bitmap.
        EXPECT_EQ(PatBlt(a.dc(), -1, 2, 4, 9, rop), TRUE);
        EXPECT_EQ(BitBlt(b.dc(), -1, 2, 4, 9, 0, 0, 0, rop), TRUE); // no source needed, none given
        EXPECT_EQ(a.Pixels(), b.Pixels()) << std::hex << rop;
        // One brush is selected into both contexts, so both must let go of it before it is
        // deleted.
        SelectObject(a.dc(), oldA);
        SelectObject(b.dc(), oldB);
        DeleteObject(brush);
    }
    Canvas a(2, 2, {1, 2, 3, 4}, false);
    EXPECT_EQ(PatBlt(a.dc(), 0, 0, 2, 2, SRCCOPY), FALSE);
    EXPECT_EQ(BitBlt(a.dc(), 0, 0, 2, 2, 0, 0, 0, SRCCOPY), FALSE); // a source operation without source
}

// Fixture for the tests that take their pictures, colours and expected results from the "blt"
// section of the reference data.
class BltReference : public gdi_test::ReferenceScheme {};

TEST_F(BltReference, RasterOperationsMatchTheReferenceImages) {
    const auto& blt = Reference().at("blt");
    const auto srcPixels = gdi_test::ParseRows(blt.at("src_4x4"));
    const auto dstPixels = gdi_test::ParseRows(blt.at("dst_4x4"));
    for (const auto& record : blt.at("bitblt_rops")) {
        SCOPED_TRACE(record.at("name").get<std::string>());
        Canvas src(4, 4, srcPixels, false);
        Canvas dst(4, 4);
        // The rows are stored one after another, so entry 6 lands at column 2 of row 1.
        for (int i = 0; i < 16; ++i)
            dst.Set(i % 4, i / 4, dstPixels[static_cast<std::size_t>(i)]);
        const HBRUSH brush = CreateSolidBrush(Hex(ParseHex(blt.at("brush_solid"))));
        const HGDIOBJ old = SelectObject(dst.dc(), brush);
        // The record holds the complete operation code, so it is passed on without a shift.
        EXPECT_EQ(
            BitBlt(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, static_cast<DWORD>(ParseHex(record.at("rop")))),
            TRUE);
        SelectObject(dst.dc(), old);
        DeleteObject(brush);
        EXPECT_TRUE(gdi_test::MatchesImage(dst, record));
    }
}

TEST_F(BltReference, ColourToMonoKeepsOnlyTheSourceBackground) {
    const auto& blt = Reference().at("blt");
    const auto srcPixels = gdi_test::ParseRows(blt.at("src_4x4"));
    for (const auto& record : blt.at("colour_to_mono")) {
        SCOPED_TRACE(record.at("src_bk_colour").get<std::string>());
        Canvas src(4, 4, srcPixels, false);
        Canvas mono(4, 4, 0, true);
        // The colour is set on the source context: a source pixel equal to it turns white in the
        // monochrome bitmap, and every other colour turns black.
        SetBkColor(src.dc(), Hex(ParseHex(record.at("src_bk_colour"))));
        EXPECT_EQ(BitBlt(mono.dc(), 0, 0, 4, 4, src.dc(), 0, 0, SRCCOPY), TRUE);
        // The picture is flattened to text such as 1000/0100/1100/0011/, so a mismatch prints both
        // pictures in readable form.
        std::string rows;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x)
                rows += mono.At(x, y) == 0xFFFFFF ? '1' : '0';
            rows += '/';
        }
        std::string expected;
        for (const auto& row : record.at("mono_rows"))
            expected += row.get<std::string>() + '/';
        EXPECT_EQ(rows, expected);
    }
}

TEST_F(BltReference, MonoToColourTakesTheDestinationTextAndBackground) {
    const auto& record = gdi_test::Case(Reference().at("blt").at("mono_to_colour"), "blt_mono_to_colour");
    // Each row takes two bytes, as CreateBitmap expects rows padded to 16 bits, and the leftmost
    // pixel is the highest bit: 0x40 sets only the second pixel.
    const std::uint8_t bits[] = {0x80, 0, 0x40, 0, 0xC0, 0, 0x30, 0}; // rows 1000/0100/1100/0011
    const HBITMAP monoBitmap = CreateBitmap(4, 4, 1, 1, bits);
    const HDC monoDc = CreateCompatibleDC(0);
    const HGDIOBJ old = SelectObject(monoDc, monoBitmap);
    Canvas dst(4, 4);
    // Here the destination's colours decide: clear bits become its text colour and set bits its
    // background colour.
    SetTextColor(dst.dc(), Hex(ParseHex(record.at("dst_text_colour"))));
    SetBkColor(dst.dc(), Hex(ParseHex(record.at("dst_bk_colour"))));
    EXPECT_EQ(BitBlt(dst.dc(), 0, 0, 4, 4, monoDc, 0, 0, SRCCOPY), TRUE);
    EXPECT_TRUE(gdi_test::MatchesImage(dst, record));
    SelectObject(monoDc, old);
    DeleteObject(monoBitmap);
    DeleteDC(monoDc);
}

TEST_F(BltReference, StretchMatchesTheReferenceInBothModes) {
    const auto& blt = Reference().at("blt");
    Canvas src(2, 2, gdi_test::ParseRows(blt.at("stretch_src_2x2")), false);
    for (const auto& record : blt.at("stretch_blt")) {
        SCOPED_TRACE(record.at("name").get<std::string>());
        // A new canvas for each record means the mode set by one record cannot reach the next, and
        // the default can be checked each time.
        Canvas dst(5, 3);
        EXPECT_EQ(GetStretchBltMode(dst.dc()), BLACKONWHITE);
        SetStretchBltMode(dst.dc(), record.at("mode_used"));
        EXPECT_EQ(StretchBlt(dst.dc(), 0, 0, 5, 3, src.dc(), 0, 0, 2, 2, SRCCOPY), TRUE);
        EXPECT_TRUE(gdi_test::MatchesImage(dst, record));
    }
}

// A negative extent runs backwards from its coordinate, which is itself left out: x 3 with width
// -3 covers columns 2, 1 and 0.
struct StretchCase {
    const char* name;
    int x, y, width, height;               // destination on a 4x3 bitmap filled with 0
    int sx, sy, sourceWidth, sourceHeight; // source on the 3x2 picture below
    std::vector<std::uint32_t> expected;   // 4x3
};

TEST_F(Stretching, MirrorsShrinksAndClips) {
    // Source picture 3x2: 1 2 3 / 4 5 6.
    const StretchCase cases[] = {
        {"mirrored horizontally", 3, 0, -3, 2, 0, 0, 3, 2, {3, 2, 1, 0, 6, 5, 4, 0, 0, 0, 0, 0}},
        {"mirrored through the source", 0, 0, 3, 2, 3, 0, -3, 2, {3, 2, 1, 0, 6, 5, 4, 0, 0, 0, 0, 0}},
        {"flipped vertically", 0, 3, 3, -2, 0, 0, 3, 2, {0, 0, 0, 0, 4, 5, 6, 0, 1, 2, 3, 0}},
        {"shrunk", 0, 0, 2, 1, 0, 0, 3, 2, {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"doubled and clipped left", -2, 0, 6, 2, 0, 0, 3, 2, {2, 2, 3, 3, 5, 5, 6, 6, 0, 0, 0, 0}},
        {"source partly outside", 0, 0, 4, 2, 1, 0, 4, 2, {2, 3, 0, 0, 5, 6, 0, 0, 0, 0, 0, 0}},
    };
    // No source pixel is 0, so a 0 in the result marks a place nothing was written to. In the case
    // clipped on the left, each source column is doubled to 1 1 2 2 3 3 and the first two fall
    // outside, leaving 2 2 3 3. In the shrunk case three columns go into two and pixels are
    // dropped, not blended, giving 1 2.
    const std::vector<std::uint32_t> source{1, 2, 3, 4, 5, 6};
    for (const StretchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas src(3, 2, source, false);
        Canvas dst(4, 3, std::vector<std::uint32_t>(12, 0), false);
        EXPECT_EQ(StretchBlt(dst.dc(), c.x, c.y, c.width, c.height, src.dc(), c.sx, c.sy, c.sourceWidth,
                             c.sourceHeight, SRCCOPY),
                  TRUE);
        EXPECT_EQ(dst.Pixels(), c.expected);
    }
}

TEST_F(BlockTransfer, ClipsToBothBitmapsAtAnyCoordinates) {
    const std::vector<std::uint32_t> source{1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Clipping one side must shift the other. With the destination at (-1,-1), pixel (0,0) reads
    // source (1,1), which is 5; with the source at (-2,1), the first pixel written is column 2,
    // which reads 4. The last two cases sit at the limits of int: one ends exactly at column 0,
    // and the other has edges past the largest int, so adding position and extent as int would
    // overflow.
    struct ClipCase {
        int x, y, width, height, sx, sy;
        std::vector<std::uint32_t> expected; // 3x3 destination filled with 0
    } cases[] = {
        {-1, -1, 3, 3, 0, 0, {5, 6, 0, 8, 9, 0, 0, 0, 0}},
        {1, 1, 5, 5, 0, 0, {0, 0, 0, 0, 1, 2, 0, 4, 5}},
        {0, 0, 3, 3, -2, 1, {0, 0, 4, 0, 0, 7, 0, 0, 0}},
        {0, 0, 3, 3, 5, 5, std::vector<std::uint32_t>(9, 0)},
        {-2147483647, 0, 2147483647, 3, 0, 0, std::vector<std::uint32_t>(9, 0)},
        {2147483600, 2147483600, 100, 100, 0, 0, std::vector<std::uint32_t>(9, 0)},
    };
    for (const ClipCase& c : cases) {
        Canvas src(3, 3, source, false);
        Canvas dst(3, 3, std::vector<std::uint32_t>(9, 0), false);
        // A transfer that is clipped away completely still succeeds.
        EXPECT_EQ(BitBlt(dst.dc(), c.x, c.y, c.width, c.height, src.dc(), c.sx, c.sy, SRCCOPY), TRUE);
        EXPECT_EQ(dst.Pixels(), c.expected) << c.x << "," << c.y << " from " << c.sx << "," << c.sy;
    }
}

TEST_F(BlockTransfer, CopiesRowsOfEveryWidthExactly) {
    // Narrow rows are copied in overlapping halves of fixed-size moves, wide ones whole: every
    // width from 1 to past the widest narrow row, at an odd place in a wider destination,
    // copies exactly its rectangle and nothing beside it.
    constexpr int Height = 3, Width = 80, Left = 3;
    std::mt19937 random(5);
    for (int width = 1; width <= 72; ++width) {
        SCOPED_TRACE(width);
        const auto source = RandomPixels(random, static_cast<std::size_t>(width) * Height, false);
        const auto before = RandomPixels(random, static_cast<std::size_t>(Width) * (Height + 2), false);
        Canvas src(width, Height, source, false);
        Canvas dst(Width, Height + 2, before, false);
        EXPECT_EQ(BitBlt(dst.dc(), Left, 1, width, Height, src.dc(), 0, 0, SRCCOPY), TRUE);
        // Starting from the old destination leaves rows 0 and 4 and the columns beside the
        // rectangle as guards. Source pixel (0,0) goes to index 83: one row of 80 plus 3.
        auto expected = before;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < width; ++x)
                expected[static_cast<std::size_t>((y + 1) * Width + Left + x)] =
                    source[static_cast<std::size_t>(y * width + x)];
        EXPECT_EQ(dst.Pixels(), expected);
    }
}

TEST_F(BlockTransfer, OverlappingTransferWithinOneBitmapReadsTheOriginal) {
    // The pressed-button look: the content moves one pixel right and down within the same context.
    std::mt19937 random(3);
    const auto pixels = RandomPixels(random, 30, false);
    // The moves go both ways along rows and columns, so no single fixed copying order works for
    // all of them. Copying top to bottom would overwrite rows still to be read when moving down,
    // and bottom to top would do so when moving up.
    for (const auto& [dx, dy] : {std::pair{1, 1}, std::pair{-1, -1}, std::pair{2, 0}, std::pair{0, -2}}) {
        Canvas p(6, 5, pixels, false);
        EXPECT_EQ(BitBlt(p.dc(), dx, dy, 6, 5, p.dc(), 0, 0, SRCCOPY), TRUE);
        const auto after = p.Pixels();
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 6; ++x) {
                const int sx = x - dx, sy = y - dy;
                // A pixel whose source lies outside the bitmap keeps its old value: after a move
                // by (1,1), row 0 and column 0 are unchanged.
                const bool moved = sx >= 0 && sy >= 0 && sx < 6 && sy < 5;
                EXPECT_EQ(after[static_cast<std::size_t>(y * 6 + x)],
                          moved ? pixels[static_cast<std::size_t>(sy * 6 + sx)]
                                : pixels[static_cast<std::size_t>(y * 6 + x)]);
            }
        }
    }
}

// The cell painter's masked picture: a monochrome mask made from the transparent colour, then
// SRCAND, DSTINVERT, SRCAND and SRCPAINT across colour and monochrome bitmaps; in a selected
// cell a checkerboard pattern brush dims it.
TEST_F(BlockTransfer, MaskedPictureSequenceKeepsTheTransparentColour) {
    // Key is the transparent colour. F is what the first pixel of dest must still hold at the end,
    // as dest is created without a colour of its own.
    constexpr std::uint32_t Key = 0x00FF00, F = 0x4080C0;
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "plain");
        Canvas src(3, 1, {Key, 0xFF0000, 0x0000FF}, false);
        Canvas dest(3, 1);
        const HDC work = CreateCompatibleDC(src.dc());
        const HBITMAP workBitmap = CreateCompatibleBitmap(src.dc(), 3, 1);
        const HGDIOBJ oldWork = SelectObject(work, workBitmap);
        const HDC mask = CreateCompatibleDC(0);
        const HBITMAP maskBitmap = CreateCompatibleBitmap(mask, 3, 1); // monochrome like the context
        const HGDIOBJ oldMask = SelectObject(mask, maskBitmap);

        // This has to come before the mask is made, because the copy to monochrome turns exactly
        // the pixels of this colour white. The mask becomes 1 0 0.
        SetBkColor(src.dc(), Hex(Key));
        BitBlt(mask, 0, 0, 3, 1, src.dc(), 0, 0, SRCCOPY);
        // With the default black text and white background, set mask bits keep the destination and
        // clear bits blacken it, leaving F 0 0.
        BitBlt(dest.dc(), 0, 0, 3, 1, mask, 0, 0, SRCAND);
        // The mask becomes 0 1 1 and now marks the opaque pixels. The operation does not read its
        // source, so naming the mask as both sides is harmless.
        BitBlt(mask, 0, 0, 3, 1, mask, 0, 0, DSTINVERT);
        if (selected) {
            std::vector<std::uint32_t> checker(64);
            // The squares alternate from white at (0,0), so the first three pixels of the top row
            // are white, black, white.
            for (int i = 0; i < 64; ++i)
                checker[static_cast<std::size_t>(i)] = (i % 8 + i / 8) % 2 == 0 ? 0xFFFFFF : 0;
            const HBITMAP patternBitmap = CreateBitmap(8, 8, 1, 32, checker.data());
            const HBRUSH pattern = CreatePatternBrush(patternBitmap);
            const RECT all{0, 0, 3, 1};
            FillRect(work, &all, pattern);
            DeleteObject(pattern);
            DeleteObject(patternBitmap);
            // White squares of work count as set, since white is its default background colour.
            // The mask goes from 0 1 1 to 0 0 1, which drops the middle pixel. This must happen
            // before work is overwritten with the picture.
            BitBlt(mask, 0, 0, 3, 1, work, 0, 0, SRCAND);
        }
        BitBlt(work, 0, 0, 3, 1, src.dc(), 0, 0, SRCCOPY);
        // Transparent and dimmed pixels turn black here, so the final OR leaves the destination
        // unchanged at those places.
        BitBlt(work, 0, 0, 3, 1, mask, 0, 0, SRCAND);
        BitBlt(dest.dc(), 0, 0, 3, 1, work, 0, 0, SRCPAINT);

        const std::vector<std::uint32_t> expected = selected
                                                        ? std::vector<std::uint32_t>{F, 0x000000, 0x0000FF}
                                                        : std::vector<std::uint32_t>{F, 0xFF0000, 0x0000FF};
        EXPECT_EQ(dest.Pixels(), expected);
        SelectObject(work, oldWork);
        SelectObject(mask, oldMask);
        DeleteObject(workBitmap);
        DeleteObject(maskBitmap);
        DeleteDC(work);
        DeleteDC(mask);
    }
}

TEST_F(BlockTransfer, ExtentsAndBadContexts) {
    Canvas src(2, 2, {1, 2, 3, 4}, false);
    Canvas dst(2, 2, {0, 0, 0, 0}, false);
    // An empty width succeeds and draws nothing, whereas BitBlt refuses a negative one; mirroring
    // is left to StretchBlt.
    EXPECT_EQ(BitBlt(dst.dc(), 0, 0, 0, 2, src.dc(), 0, 0, SRCCOPY), TRUE);
    EXPECT_EQ(BitBlt(dst.dc(), 0, 0, -1, 2, src.dc(), 0, 0, SRCCOPY), FALSE);
    // 12345 stands for a handle that no create call returned; it is refused on either side of the
    // transfer.
    EXPECT_EQ(BitBlt(dst.dc(), 0, 0, 2, 2, 12345, 0, 0, SRCCOPY), FALSE);
    EXPECT_EQ(BitBlt(12345, 0, 0, 2, 2, src.dc(), 0, 0, SRCCOPY), FALSE);
    EXPECT_EQ(StretchBlt(dst.dc(), 0, 0, 2, 2, 0, 0, 0, 1, 1, SRCCOPY), FALSE);
    // Neither the empty transfer nor the refused ones may have written a pixel.
    EXPECT_EQ(dst.Pixels(), (std::vector<std::uint32_t>{0, 0, 0, 0}));
}

} // namespace
} // namespace tabrix
