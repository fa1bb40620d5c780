// New bitmaps and reused pool entries: a new bitmap is black whatever its entry held before, a
// whole fill of a new bitmap reaches every reader, a host's pixel pointer follows later drawing,
// text on a new bitmap just filled comes out as on any other, and a context's selected objects
// survive the pools growing.
#include "platform/gdi/gdi_test_support.h"

#include <algorithm>

namespace tabrix {
namespace {

using gdi_test::Canvas;
using gdi_test::Hex;

class FreshBitmaps : public gdi_test::GdiTest {};

// A context drawing on a new bitmap of its own: colour, or monochrome when asked.
class Cell {
public:
    Cell(int width, int height, bool mono = false) {
        dc_ = CreateCompatibleDC(0);
        bitmap_ = mono ? CreateBitmap(width, height, 1, 1, nullptr)
                       : CreateCompatibleBitmap(colour_.dc(), width, height);
        previous_ = SelectObject(dc_, bitmap_);
    }
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;
    ~Cell() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    void Fill(const RECT& rect, COLORREF color) const {
        const HBRUSH brush = CreateSolidBrush(color);
        FillRect(dc_, &rect, brush);
        DeleteObject(brush);
    }
    std::vector<std::uint32_t> Pixels() const {
        const BitmapPixels view = GetBitmapPixels(dc_);
        return {view.pixels, view.pixels + static_cast<std::ptrdiff_t>(view.height) * view.stride};
    }

private:
    Canvas colour_{1, 1}; // makes the cell's bitmap a colour one
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ previous_ = 0;
};

TEST_F(FreshBitmaps, AReusedEntryNeverShowsItsPreviousPixels) {
    // The painter's cycle: a bitmap painted, deleted, and the next one made at once; the pool
    // hands out the same entry with its buffer.
    const struct {
        const char* name;
        int width, height;
    } cases[] = {{"same size", 6, 4}, {"smaller", 3, 2}, {"larger", 9, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            Cell painted(6, 4);
            painted.Fill({0, 0, 6, 4}, Hex(0xFF0000));
            ASSERT_EQ(painted.Pixels(), std::vector<std::uint32_t>(24, 0xFF0000));
        }
        Cell next(c.width, c.height);
        EXPECT_EQ(GetPixel(next.dc(), c.width - 1, c.height - 1), Hex(0));
        EXPECT_EQ(next.Pixels(), std::vector<std::uint32_t>(static_cast<std::size_t>(c.width * c.height), 0));
        // Read as a source, too.
        Canvas target(c.width, c.height, 0x4080C0);
        BitBlt(target.dc(), 0, 0, c.width, c.height, next.dc(), 0, 0, SRCCOPY);
        EXPECT_EQ(target.Pixels(),
                  std::vector<std::uint32_t>(static_cast<std::size_t>(c.width * c.height), 0));
    }
}

TEST_F(FreshBitmaps, FillsOfANewBitmapReachEveryReader) {
    const struct {
        const char* name;
        bool mono;
        RECT rect;
        HBRUSH brush;                        // 0: a solid brush of 0xC08040 made for the case
        std::vector<std::uint32_t> expected; // 3x2
    } cases[] = {
        {"whole", false, {0, 0, 3, 2}, 0, std::vector<std::uint32_t>(6, 0xC08040)},
        {"past every edge", false, {-4, -4, 9, 9}, 0, std::vector<std::uint32_t>(6, 0xC08040)},
        {"system colour",
         false,
         {0, 0, 3, 2},
         static_cast<HBRUSH>(COLOR_HIGHLIGHT + 1),
         std::vector<std::uint32_t>(6, 0x0078D7)},
        {"part: the rest stays black", false, {1, 0, 3, 1}, 0, {0, 0xC08040, 0xC08040, 0, 0, 0}},
        {"monochrome", true, {0, 0, 3, 2}, 0, std::vector<std::uint32_t>(6, 0xFFFFFF)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HBRUSH brush = c.brush ? c.brush : CreateSolidBrush(Hex(0xC08040));
        Cell cell(3, 2, c.mono);
        ASSERT_EQ(FillRect(cell.dc(), &c.rect, brush), TRUE);

        if (!c.mono) { // each reader first in turn, on a bitmap of its own
            const HBRUSH pattern = CreatePatternBrush(cell.bitmap());
            Canvas patterned(3, 2, 0x4080C0);
            const RECT all{0, 0, 3, 2};
            FillRect(patterned.dc(), &all, pattern);
            DeleteObject(pattern);
            EXPECT_EQ(patterned.Pixels(), c.expected);

            Cell second(3, 2);
            FillRect(second.dc(), &c.rect, brush);
            Canvas copy(3, 2, 0x4080C0);
            BitBlt(copy.dc(), 0, 0, 3, 2, second.dc(), 0, 0, SRCCOPY);
            EXPECT_EQ(copy.Pixels(), c.expected);
        }
        EXPECT_EQ(GetPixel(cell.dc(), 2, 0), Hex(c.expected[2]));
        // Drawing on top keeps the fill around it.
        const HPEN pen = CreatePen(PS_SOLID, 1, Hex(0x000000));
        const HGDIOBJ previous = SelectObject(cell.dc(), pen);
        MoveToEx(cell.dc(), 0, 1, nullptr);
        LineTo(cell.dc(), 1, 1);
        SelectObject(cell.dc(), previous);
        DeleteObject(pen);
        std::vector<std::uint32_t> expected = c.expected;
        expected[3] = 0;
        EXPECT_EQ(cell.Pixels(), expected);
        if (!c.brush) DeleteObject(brush);
    }
}

// A copy that covers a new bitmap whole skips writing its fill first; one that leaves any pixel
// uncovered must leave the fill there.
TEST_F(FreshBitmaps, ACopyOntoANewBitmapKeepsTheFillWhereItDoesNotLand) {
    constexpr std::uint32_t F = 0xC08040; // the fill
    const struct {
        const char* name;
        RECT to;                             // left, top, width, height of the copy
        int sourceWidth;                     // of a source 2 high: pixel (x, y) is 0x10 * (x + 1) + y
        std::vector<std::uint32_t> expected; // 3x2
    } cases[] = {
        {"whole", {0, 0, 3, 2}, 3, {0x10, 0x20, 0x30, 0x11, 0x21, 0x31}},
        {"past every edge", {-1, -1, 5, 4}, 4, {0x10, 0x20, 0x30, 0x11, 0x21, 0x31}},
        {"part", {1, 0, 2, 2}, 3, {F, 0x20, 0x30, F, 0x21, 0x31}},
        {"a smaller source", {0, 0, 3, 2}, 2, {0x10, 0x20, F, 0x11, 0x21, F}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < c.sourceWidth; ++x)
                pixels.push_back(static_cast<std::uint32_t>(0x10 * (x + 1) + y));
        Canvas source(c.sourceWidth, 2, pixels, false);
        Cell cell(3, 2);
        cell.Fill({0, 0, 3, 2}, Hex(F));
        BitBlt(cell.dc(), c.to.left, c.to.top, c.to.right, c.to.bottom, source.dc(), c.to.left, c.to.top,
               SRCCOPY);
        EXPECT_EQ(cell.Pixels(), c.expected);
    }
}

TEST_F(FreshBitmaps, LaterFillsOverwriteEarlierOnes) {
    Cell cell(4, 1);
    cell.Fill({0, 0, 4, 1}, Hex(0x111111));
    cell.Fill({0, 0, 4, 1}, Hex(0x222222)); // the later whole fill wins
    cell.Fill({1, 0, 3, 1}, Hex(0x333333));
    EXPECT_EQ(cell.Pixels(), (std::vector<std::uint32_t>{0x222222, 0x333333, 0x333333, 0x222222}));
}

TEST_F(FreshBitmaps, AHostsPixelPointerFollowsLaterDrawing) {
    // Valid until the bitmap is deleted: taken from a new bitmap, it must see fills made after.
    Cell cell(3, 3);
    const std::uint32_t* pixels = GetBitmapPixels(cell.bitmap()).pixels;
    EXPECT_EQ(pixels[4], 0u);
    cell.Fill({0, 0, 3, 3}, Hex(0x00FF00));
    EXPECT_EQ(GetBitmapPixels(cell.bitmap()).pixels, pixels);
    EXPECT_EQ(pixels[0], 0x00FF00u);
    EXPECT_EQ(pixels[8], 0x00FF00u);
}

TEST_F(FreshBitmaps, IconsTakeTheFilledPixelsOfNewBitmaps) {
    Cell mask(2, 2, true);
    Cell colour(2, 2);
    mask.Fill({0, 0, 2, 1}, Hex(0xFFFFFF)); // top row transparent
    colour.Fill({0, 0, 2, 2}, Hex(0x123456));
    ICONINFO info{TRUE, 0, 0, mask.bitmap(), colour.bitmap()};
    const HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(icon, 0u);
    ICONINFO copy{};
    ASSERT_EQ(GetIconInfo(icon, &copy), TRUE);
    EXPECT_EQ(GetBitmapPixels(copy.hbmMask).pixels[0], 0xFFFFFFu);
    EXPECT_EQ(GetBitmapPixels(copy.hbmMask).pixels[2], 0u);
    EXPECT_EQ(GetBitmapPixels(copy.hbmColor).pixels[3], 0x123456u);
    DeleteObject(copy.hbmMask);
    DeleteObject(copy.hbmColor);
    DestroyIcon(icon);
}

// Text drawn on a new bitmap right after its fill takes a shortcut (nothing under the glyphs
// needs reading); it must give the very pixels the same text gives on a bitmap already written.
TEST_F(FreshBitmaps, TextOnAJustFilledBitmapIsTheSameAsOnAWrittenOne) {
    const struct {
        const char* name;
        const char* text;
        int height;
        int weight;
        BYTE italic;
        UINT format;
        RECT rect;
        bool opaque;
        std::uint32_t background; // of the opaque mode
    } cases[] = {
        {"cell text", "Cell 123", -11, FW_NORMAL, 0, DT_CENTER | DT_VCENTER | DT_SINGLELINE, {4, 2, 56, 19}, false, 0},
        {"overlapping italic glyphs", "ffff AVAVA jjy", -13, FW_NORMAL, 1, DT_SINGLELINE, {0, 0, 90, 21}, false, 0},
        {"prefix underlines", "&File &&E&dit &x", -11, FW_NORMAL, 0, DT_SINGLELINE, {2, 2, 90, 19}, false, 0},
        {"wrapped lines", "one two three four five six", -11, FW_NORMAL, 0, DT_WORDBREAK, {3, 0, 40, 60}, false, 0},
        {"clipped at the right", "clipped right edge text", -11, FW_NORMAL, 0, DT_SINGLELINE, {0, 2, 61, 19}, false, 0},
        {"clipped at the top", "Top", -11, FW_NORMAL, 0, DT_SINGLELINE | DT_BOTTOM, {0, -4, 60, 6}, false, 0},
        {"starting left of the bitmap", "left of it", -11, FW_NORMAL, 0, DT_SINGLELINE | DT_NOCLIP, {-9, 3, 60, 19},
         false, 0},
        {"wide bold glyphs", "WMW@", -30, FW_BOLD, 0, DT_SINGLELINE, {0, 0, 90, 60}, false, 0},
        {"ellipsis", "an ellipsis at the end", -11, FW_NORMAL, 0, DT_SINGLELINE | DT_END_ELLIPSIS, {0, 0, 70, 20},
         false, 0},
        {"opaque, the fill's colour", "Opaque", -11, FW_NORMAL, 0, DT_SINGLELINE, {5, 3, 90, 19}, true, 0xF0E0D0},
        {"opaque, another colour", "Opaque", -11, FW_NORMAL, 0, DT_SINGLELINE, {5, 3, 90, 19}, true, 0x203040},
    };
    constexpr int Width = 90;
    constexpr int Height = 60;
    constexpr std::uint32_t Fill = 0xF0E0D0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HFONT font = CreateFontA(c.height, 0, 0, 0, c.weight, c.italic, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
        std::vector<std::uint32_t> drawn[2];
        for (int written = 0; written < 2; ++written) {
            Cell cell(Width, Height);
            cell.Fill({0, 0, Width, Height}, Hex(Fill));
            if (written) {
                // Reading writes the pending fill; the second fill then writes every pixel.
                GetPixel(cell.dc(), 0, 0);
                cell.Fill({0, 0, Width, Height}, Hex(Fill));
            }
            const HGDIOBJ oldFont = SelectObject(cell.dc(), font);
            SetTextColor(cell.dc(), Hex(0x102080));
            SetBkMode(cell.dc(), c.opaque ? OPAQUE : TRANSPARENT);
            SetBkColor(cell.dc(), Hex(c.background));
            RECT rect = c.rect;
            DrawTextA(cell.dc(), c.text, -1, &rect, c.format);
            drawn[written] = cell.Pixels();
            SelectObject(cell.dc(), oldFont);
        }
        EXPECT_EQ(DeleteObject(font), TRUE);
        EXPECT_NE(std::count(drawn[1].begin(), drawn[1].end(), Fill), Width * Height) << "nothing drawn";
        EXPECT_EQ(drawn[0], drawn[1]);
    }
}

TEST_F(FreshBitmaps, SelectedObjectsSurviveThePoolsGrowing) {
    Cell cell(4, 4);
    const HPEN pen = CreatePen(PS_SOLID, 1, Hex(0xABCDEF));
    const HBRUSH brush = CreateSolidBrush(Hex(0x0000FF));
    const HGDIOBJ oldPen = SelectObject(cell.dc(), pen);
    const HGDIOBJ oldBrush = SelectObject(cell.dc(), brush);
    // Far more live objects of every kind than one block of a pool holds.
    std::vector<HGDIOBJ> others;
    std::vector<HDC> contexts;
    for (int i = 0; i < 300; ++i) {
        others.push_back(CreatePen(PS_SOLID, 1, 0));
        others.push_back(CreateSolidBrush(0));
        others.push_back(CreateCompatibleBitmap(0, 1, 1));
        contexts.push_back(CreateCompatibleDC(0));
    }
    MoveToEx(cell.dc(), 0, 0, nullptr);
    LineTo(cell.dc(), 4, 0);
    PatBlt(cell.dc(), 0, 1, 4, 1, PATCOPY);
    EXPECT_EQ(GetPixel(cell.dc(), 3, 0), Hex(0xABCDEF));
    EXPECT_EQ(GetPixel(cell.dc(), 3, 1), Hex(0x0000FF));
    for (const HGDIOBJ h : others)
        EXPECT_EQ(DeleteObject(h), TRUE);
    for (const HDC dc : contexts)
        EXPECT_EQ(DeleteDC(dc), TRUE);
    SelectObject(cell.dc(), oldPen);
    SelectObject(cell.dc(), oldBrush);
    EXPECT_EQ(DeleteObject(pen), TRUE);
    EXPECT_EQ(DeleteObject(brush), TRUE);
}

} // namespace
} // namespace tabrix
