// What a host copies again after drawing: every pixel a drawing call changes lies inside the area
// TakeBitmapChanges reports, and a small drawing reports a small area.
#include "platform/gdi/gdi_test_support.h"

#include <functional>

namespace tabrix {
namespace {

using gdi_test::Canvas;
using gdi_test::Hex;

// The clipped BitBlt case below depends on these sizes: a 20 x 20 copy to (50, 30) is expected to
// report {50, 30, 60, 40}, so changing either size means changing that rectangle too.
constexpr int Width = 60;
constexpr int Height = 40;

class BitmapChanges : public gdi_test::GdiTest {};

// The right and bottom edges are excluded, so an empty rectangle contains no pixel and a changed
// pixel set against an empty report fails the test.
bool Inside(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

struct Drawing {
    const char* name;
    std::function<void(HDC target, HDC source)> draw;
    RECT expected; // exact where the call names its area; {} to check containment only
};

TEST_F(BitmapChanges, EveryChangedPixelIsReported) {
    // The old pen goes back into the context before DeleteObject, since a pen must not be deleted
    // while a context still has it selected. The line cases capture this helper by reference,
    // which holds because they run before this test returns.
    const auto withPen = [](HDC dc, int width, auto line) {
        const HPEN pen = CreatePen(PS_SOLID, width, Hex(0xFF0000));
        const HGDIOBJ old = SelectObject(dc, pen);
        line(dc);
        SelectObject(dc, old);
        DeleteObject(pen);
    };
    const std::vector<Drawing> drawings = {
        {"FillRect",
         [](HDC dc, HDC) {
             const RECT r{2, 3, 10, 8};
             FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
         },
         {2, 3, 10, 8}},
        {"FillRect clipped",
         [](HDC dc, HDC) {
             // Starts five pixels outside the bitmap; the report must be cut to the bitmap,
             // leaving the 4 x 4 corner.
             const RECT r{-5, -5, 4, 4};
             FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
         },
         {0, 0, 4, 4}},
        {"BitBlt clipped",
         [](HDC dc, HDC src) { BitBlt(dc, 50, 30, 20, 20, src, 0, 0, SRCCOPY); },
         {50, 30, 60, 40}},
        {"BitBlt inverting",
         [](HDC dc, HDC src) { BitBlt(dc, 5, 6, 7, 8, src, 1, 1, SRCINVERT); },
         {5, 6, 12, 14}},
        {"PatBlt", [](HDC dc, HDC) { PatBlt(dc, 5, 5, 3, 3, DSTINVERT); }, {5, 5, 8, 8}},
        {"StretchBlt",
         [](HDC dc, HDC src) { StretchBlt(dc, 10, 10, 20, 10, src, 0, 0, 5, 5, SRCCOPY); },
         {10, 10, 30, 20}},
        {"SetPixel", [](HDC dc, HDC) { SetPixel(dc, 7, 9, Hex(0xFFFFFF)); }, {7, 9, 8, 10}},
        {"DrawFocusRect",
         [](HDC dc, HDC) {
             // Only the outline is inverted, but the outline touches all four sides, so its
             // bounding area is the full rectangle.
             const RECT r{4, 4, 20, 12};
             DrawFocusRect(dc, &r);
         },
         {4, 4, 20, 12}},
        {"DrawEdge",
         [](HDC dc, HDC) {
             RECT r{30, 2, 50, 20};
             DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
         },
         {30, 2, 50, 20}},
        {"DrawFrameControl",
         [](HDC dc, HDC) {
             RECT r{10, 20, 23, 33};
             DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
         },
         {10, 20, 23, 33}},
        {"DrawTextA clipped",
         [](HDC dc, HDC) {
             // The text is held to a 22 x 17 rectangle. The expected area is that rectangle
             // itself, not a fit around the glyphs.
             RECT r{3, 3, 25, 20};
             DrawTextA(dc, "Wide text beyond", -1, &r, DT_LEFT);
         },
         {3, 3, 25, 20}},
        {"DrawTextA unclipped",
         [](HDC dc, HDC) {
             // DT_NOCLIP lets the text run past x = 25 by an amount that depends on the font, so
             // no exact area is given and only containment is checked.
             RECT r{3, 3, 25, 20};
             DrawTextA(dc, "Wide text beyond", -1, &r, DT_LEFT | DT_NOCLIP);
         },
         {}},
        {"LineTo diagonal",
         [&](HDC dc, HDC) {
             withPen(dc, 1, [](HDC d) {
                 MoveToEx(d, 5, 30, nullptr);
                 LineTo(d, 40, 2);
             });
         },
         {}},
        {"LineTo wide",
         [&](HDC dc, HDC) {
             // A pen 5 wide also colours rows above and below y = 10, so a report built from the
             // two end points alone would miss changed pixels.
             withPen(dc, 5, [](HDC d) {
                 MoveToEx(d, 10, 10, nullptr);
                 LineTo(d, 30, 10);
             });
         },
         {}},
    };
    // Both canvases are made anew for each drawing, so no case sees the pixels or the pending
    // changes of the one before.
    for (const Drawing& d : drawings) {
        SCOPED_TRACE(d.name);
        Canvas target(Width, Height, 0x4080C0);
        Canvas source(20, 20, 0x00FF00);
        source.Set(0, 0, 0xFF00FF);
        // Drops the changes recorded while the canvas was set up. Left in, they would cover the
        // whole new bitmap, and the containment check below would pass whatever the drawing
        // reported.
        TakeBitmapChanges(target.dc());
        const std::vector<std::uint32_t> before = target.Pixels();
        d.draw(target.dc(), source.dc());
        const RECT changed = TakeBitmapChanges(target.dc());
        const std::vector<std::uint32_t> after = target.Pixels();
        int count = 0;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                // Pixels are stored row by row: (7, 9) is at 9 * 60 + 7 = 547. The check runs one
                // way only: a changed pixel must be reported, but a reported pixel may have kept
                // its colour.
                if (before[static_cast<std::size_t>(y * Width + x)] ==
                    after[static_cast<std::size_t>(y * Width + x)])
                    continue;
                ++count;
                EXPECT_TRUE(Inside(changed, x, y)) << "pixel " << x << "," << y;
            }
        }
        // A drawing that changed nothing would pass the loop above without a single check.
        EXPECT_GT(count, 0);
        // An expected area of {} has right equal to left, which skips the exact comparison.
        if (d.expected.right > d.expected.left) {
            EXPECT_EQ(changed.left, d.expected.left);
            EXPECT_EQ(changed.top, d.expected.top);
            EXPECT_EQ(changed.right, d.expected.right);
            EXPECT_EQ(changed.bottom, d.expected.bottom);
        }
        // Taken once: nothing is left to report.
        const RECT again = TakeBitmapChanges(target.dc());
        EXPECT_TRUE(again.right <= again.left);
    }
}

TEST_F(BitmapChanges, ANewBitmapIsChangedEverywhereAndUnionsGrow) {
    Canvas canvas(Width, Height);
    // Taken through the bitmap handle here and through the context further down; both must reach
    // the same record.
    const RECT first = TakeBitmapChanges(canvas.bitmap());
    EXPECT_EQ(first.right - first.left, Width);
    EXPECT_EQ(first.bottom - first.top, Height);
    // Two separate pixels must come back as one rectangle around both. Its far edges are
    // exclusive, hence 20 + 1 = 21 and 30 + 1 = 31.
    canvas.Set(2, 3, 0xFFFFFF);
    canvas.Set(20, 30, 0xFFFFFF);
    const RECT both = TakeBitmapChanges(canvas.dc());
    EXPECT_EQ(both.left, 2);
    EXPECT_EQ(both.top, 3);
    EXPECT_EQ(both.right, 21);
    EXPECT_EQ(both.bottom, 31);
    // Drawing wholly outside changes nothing; a bad handle reports nothing.
    const RECT outside{100, 100, 120, 120};
    FillRect(canvas.dc(), &outside, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const RECT none = TakeBitmapChanges(canvas.dc());
    EXPECT_TRUE(none.right <= none.left);
    const RECT bad = TakeBitmapChanges(static_cast<HGDIOBJ>(0x7FFF0001));
    EXPECT_TRUE(bad.right <= bad.left);
}

} // namespace
} // namespace tabrix
