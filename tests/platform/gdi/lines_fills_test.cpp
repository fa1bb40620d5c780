// Pens and fills: MoveToEx/LineTo at every reference width and style, FillRect with solid and
// pattern brushes, against the reference images and at the edges the reference does not show.
#include "platform/gdi/gdi_test_support.h"

namespace tabrix {
namespace {

using gdi_test::Canvas;
using gdi_test::Hex;
using gdi_test::Reference;

// Draws lines and filled rectangles on small canvases and checks the resulting pixels. The
// reference fixtures install the reference colour scheme and compare whole images with recorded
// ones, looked up by name for pens and walked in order for fills. The other tests use expectations
// written out by hand for end points, dash phase, clipping, brush kinds and refused input. Pens
// are selected into the context and must be deselected before deletion, whereas brushes are passed
// straight to the fill call.
class Fills : public gdi_test::GdiTest {};
class Lines : public gdi_test::GdiTest {};

// A line from the first point towards the second; the second point itself is not drawn.
struct Segment {
    int x0, y0, x1, y1;
};

// One reference image to reproduce: the name is the key of its record, and the lines are drawn in
// order with one pen on one canvas.
struct PenCase {
    const char* name;
    int style;
    int width;
    int bkMode;
    std::vector<Segment> lines;
};

class PenReference : public gdi_test::ReferenceScheme {};

TEST_F(PenReference, LinesMatchEveryReferenceCase) {
    // The inner variants start three pixels in, so that the starting end of a wide pen is not cut
    // off by the canvas edge.
    const Segment horz{0, 10, 20, 10}, vert{10, 0, 10, 15}, horzInner{3, 10, 20, 10},
        vertInner{10, 3, 10, 15};
    // The second row starts at x = 1 instead of 0, which shows whether the dots are counted from
    // the start of the line or from the canvas edge.
    const std::vector<Segment> twoRows{{0, 10, 20, 10}, {1, 13, 20, 13}};
    const PenCase cases[] = {
        {"pen_solid_w0_horz", PS_SOLID, 0, OPAQUE, {horz}},
        {"pen_solid_w0_vert", PS_SOLID, 0, OPAQUE, {vert}},
        {"pen_solid_w1_horz", PS_SOLID, 1, OPAQUE, {horz}},
        {"pen_solid_w1_vert", PS_SOLID, 1, OPAQUE, {vert}},
        {"pen_solid_w2_horz", PS_SOLID, 2, OPAQUE, {horz}},
        {"pen_solid_w2_vert", PS_SOLID, 2, OPAQUE, {vert}},
        {"pen_solid_w3_horz", PS_SOLID, 3, OPAQUE, {horz}},
        {"pen_solid_w3_vert", PS_SOLID, 3, OPAQUE, {vert}},
        {"pen_solid_w2_horz_inner", PS_SOLID, 2, OPAQUE, {horzInner}},
        {"pen_solid_w2_vert_inner", PS_SOLID, 2, OPAQUE, {vertInner}},
        {"pen_solid_w3_horz_inner", PS_SOLID, 3, OPAQUE, {horzInner}},
        {"pen_solid_w3_vert_inner", PS_SOLID, 3, OPAQUE, {vertInner}},
        {"pen_dot_w1_opaque", PS_DOT, 1, OPAQUE, twoRows},
        {"pen_dot_w1_transparent", PS_DOT, 1, TRANSPARENT, twoRows},
        {"pen_alternate_transparent", PS_ALTERNATE, 1, TRANSPARENT, twoRows},
    };
    for (const PenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& record = gdi_test::Case(Reference().at("pens"), c.name);
        Canvas canvas(record.at("w"), record.at("h"));
        const HPEN pen = CreatePen(c.style, c.width, Hex(0xFF0000));
        const HGDIOBJ old = SelectObject(canvas.dc(), pen);
        // The mode decides whether the gaps of a dotted pen are filled with the background colour
        // or left as they are.
        SetBkMode(canvas.dc(), c.bkMode);
        for (const Segment& s : c.lines) {
            MoveToEx(canvas.dc(), s.x0, s.y0, nullptr);
            EXPECT_EQ(LineTo(canvas.dc(), s.x1, s.y1), TRUE);
        }
        // The old pen goes back first, since a selected pen cannot be deleted.
        SelectObject(canvas.dc(), old);
        DeleteObject(pen);
        EXPECT_TRUE(gdi_test::MatchesImage(canvas, record));
    }
}

TEST_F(Lines, EndPointExcludedInEveryDirection) {
    // From the centre of a 9x9 canvas to points around it: the last pixel drawn is one step short.
    const struct {
        int x, y;
        // For the sloped line to (8, 6), x = 7 gives y = 4 + 3 * 2 / 4 = 5.5, and the expected
        // pixel takes the upper value, 6.
        int lastX, lastY;
    } cases[] = {{8, 4, 7, 4}, {0, 4, 1, 4}, {4, 0, 4, 1}, {4, 8, 4, 7},
                 {8, 8, 7, 7}, {0, 0, 1, 1}, {8, 6, 7, 6}};
    for (const auto& c : cases) {
        Canvas canvas(9, 9, 0);
        // This first pass uses the default black pen on a black canvas, so every pixel has to stay
        // 0. The white pen below then makes the same line visible.
        MoveToEx(canvas.dc(), 4, 4, nullptr);
        LineTo(canvas.dc(), c.x, c.y);
        EXPECT_EQ(canvas.At(4, 4), 0u) << "start drawn, default black pen... on black";
        EXPECT_EQ(canvas.At(c.x, c.y), 0u);
        const HPEN pen = CreatePen(PS_SOLID, 1, Hex(0xFFFFFF));
        const HGDIOBJ old = SelectObject(canvas.dc(), pen);
        MoveToEx(canvas.dc(), 4, 4, nullptr);
        LineTo(canvas.dc(), c.x, c.y);
        EXPECT_EQ(canvas.At(4, 4), 0xFFFFFFu);
        EXPECT_EQ(canvas.At(c.lastX, c.lastY), 0xFFFFFFu) << c.x << "," << c.y;
        EXPECT_EQ(canvas.At(c.x, c.y), 0u) << c.x << "," << c.y;
        SelectObject(canvas.dc(), old);
        DeleteObject(pen);
    }
}

TEST_F(Lines, DashesContinueAcrossLineToAndRestartAtMoveTo) {
    Canvas canvas(12, 2, 0);
    // The pattern is three pixels on and three off, and width 0 still draws a line one pixel
    // thick.
    const HPEN pen = CreatePen(PS_DOT, 0, Hex(0xFFFFFF));
    const HGDIOBJ old = SelectObject(canvas.dc(), pen);
    // In opaque mode the gaps would take the default white background and read as '#' too.
    SetBkMode(canvas.dc(), TRANSPARENT);
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 4, 0);  // on on on off
    LineTo(canvas.dc(), 12, 0); // off off on on on off off off
    // Row 1 begins at x = 2 with a fresh pattern: on for 2 to 4, off for 5 to 7, on for 8 to 10,
    // off at 11.
    MoveToEx(canvas.dc(), 2, 1, nullptr);
    LineTo(canvas.dc(), 12, 1);
    std::string row0, row1;
    for (int x = 0; x < 12; ++x) {
        row0 += canvas.At(x, 0) ? '#' : '.';
        row1 += canvas.At(x, 1) ? '#' : '.';
    }
    EXPECT_EQ(row0, "###...###...");
    EXPECT_EQ(row1, "..###...###.");
    SelectObject(canvas.dc(), old);
    DeleteObject(pen);
}

TEST_F(Lines, FarEndsClipWithoutWalkingThem) {
    // Lines from and to the ends of the coordinate range draw only their visible pixels, fast.
    Canvas canvas(8, 8, 0);
    const HPEN thin = CreatePen(PS_SOLID, 1, Hex(0xFFFFFF));
    const HPEN wide = CreatePen(PS_SOLID, 3, Hex(0x00FF00));
    const HGDIOBJ old = SelectObject(canvas.dc(), thin);
    // The distance between the two ends is 4294967294, more than a signed 32-bit integer holds, so
    // the clipping arithmetic needs a wider type.
    MoveToEx(canvas.dc(), -2147483647, 3, nullptr);
    LineTo(canvas.dc(), 2147483647, 3);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(canvas.At(x, 3), 0xFFFFFFu);
    // Both differences are equal, so the line passes exactly through the points where x equals y.
    MoveToEx(canvas.dc(), -2147483647, -2147483647, nullptr);
    LineTo(canvas.dc(), 2147483647, 2147483647);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(canvas.At(i, i), 0xFFFFFFu);
    SelectObject(canvas.dc(), wide);
    MoveToEx(canvas.dc(), 6, -2147483647, nullptr);
    LineTo(canvas.dc(), 6, 2147483647);
    // The pen is three pixels wide and centred on column 6, so column 5 belongs to the line. Two
    // of its pixels were white from the thin lines and have to turn green.
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(canvas.At(5, y), 0x00FF00u);
    SelectObject(canvas.dc(), old);
    DeleteObject(thin);
    DeleteObject(wide);
}

TEST_F(Lines, NullPenMovesWithoutDrawingAndBadContextFails) {
    Canvas canvas(4, 4, 0);
    const HGDIOBJ old = SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    // The null pen paints nothing, but the call succeeds and still moves the current position,
    // which the next MoveToEx reports as (3, 3).
    EXPECT_EQ(LineTo(canvas.dc(), 3, 3), TRUE);
    POINT previous{};
    MoveToEx(canvas.dc(), 1, 1, &previous);
    EXPECT_EQ(previous.x, 3);
    EXPECT_EQ(previous.y, 3);
    EXPECT_EQ(canvas.Pixels(), std::vector<std::uint32_t>(16, 0u));
    SelectObject(canvas.dc(), old);
    EXPECT_EQ(LineTo(0, 1, 1), FALSE);
    EXPECT_EQ(MoveToEx(999999, 1, 1, nullptr), FALSE);
    // A negative width or an unknown style gives no pen, so nothing has to be deleted here.
    EXPECT_EQ(CreatePen(PS_SOLID, -1, 0), 0u);
    EXPECT_EQ(CreatePen(77, 1, 0), 0u);
}

class FillReference : public gdi_test::ReferenceScheme {};

TEST_F(FillReference, SolidAndPatternFillsMatchTheReference) {
    // 8x8 monochrome pattern, 1 (white) where x + y is even.
    std::uint8_t bits[16];
    // 0xAA is 10101010, with x = 0 set for even rows, and 0x55 is 01010101 for odd ones. The
    // second byte pads the row to 16 bits.
    for (int y = 0; y < 8; ++y) {
        bits[2 * y] = (y % 2 == 0) ? 0xAA : 0x55;
        bits[2 * y + 1] = 0;
    }
    const HBITMAP patternBitmap = CreateBitmap(8, 8, 1, 1, bits);
    for (const auto& record : Reference().at("fill_rect")) {
        const std::string name = record.at("name");
        SCOPED_TRACE(name);
        Canvas canvas(record.at("w"), record.at("h"));
        // Every record except the one named fill_solid uses the pattern brush.
        const bool pattern = name != "fill_solid";
        const HBRUSH brush =
            pattern ? CreatePatternBrush(patternBitmap) : CreateSolidBrush(RGB(0x12, 0x34, 0x56));
        if (pattern) {
            // A monochrome pattern has no colours of its own: its 0 bits take the text colour, red
            // here, and its 1 bits the background colour, green.
            SetTextColor(canvas.dc(), Hex(0xFF0000));
            SetBkColor(canvas.dc(), Hex(0x00FF00));
        }
        const RECT rect = gdi_test::RectOf(record.at("rect"));
        EXPECT_EQ(FillRect(canvas.dc(), &rect, brush), TRUE);
        DeleteObject(brush);
        EXPECT_TRUE(gdi_test::MatchesImage(canvas, record));
    }
    // The bitmap has to last through the loop, because each pattern record builds a new brush from
    // it.
    DeleteObject(patternBitmap);
}

TEST_F(Fills, BrushKindsAndBadInput) {
    const std::uint32_t quad[] = {0x111111, 0x222222, 0x333333, 0x444444};
    const HBITMAP colourPattern = CreateBitmap(2, 2, 1, 32, quad);
    const HBRUSH patternBrush = CreatePatternBrush(colourPattern);
    // The bitmap goes before the brush is used, so the first case below passes only if the brush
    // keeps its own copy of the pattern.
    DeleteObject(colourPattern);
    const HBRUSH deleted = CreateSolidBrush(0);
    DeleteObject(deleted);
    struct {
        const char* name;
        HBRUSH brush;
        // Right and bottom are exclusive: {-5, -5, 2, 1} clipped to the canvas covers only pixels
        // (0, 0) and (1, 0).
        RECT rect;
        // Painting nothing is still a success: the hollow brush, the inverted rectangle and the
        // one outside the canvas return TRUE, and only the deleted brush fails.
        BOOL result;
        // For the colour pattern the rectangle starts at x = 1 and shows pattern column 1 there,
        // 0x222222. Anchored at the rectangle it would start with 0x111111.
        std::vector<std::uint32_t> expected; // 3x2, 0x4080C0 before the fill
    } const cases[] = {
        {"colour pattern anchored at the origin",
         patternBrush,
         {1, 0, 3, 2},
         TRUE,
         {0x4080C0, 0x222222, 0x111111, 0x4080C0, 0x444444, 0x333333}},
        {"system colour index + 1",
         static_cast<HBRUSH>(COLOR_WINDOW + 1),
         {-5, -5, 2, 1},
         TRUE,
         {0xFFFFFF, 0xFFFFFF, 0x4080C0, 0x4080C0, 0x4080C0, 0x4080C0}},
        {"hollow brush",
         static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)),
         {0, 0, 3, 2},
         TRUE,
         std::vector<std::uint32_t>(6, 0x4080C0)},
        {"deleted brush", deleted, {0, 0, 3, 2}, FALSE, std::vector<std::uint32_t>(6, 0x4080C0)},
        {"inverted rectangle",
         static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)),
         {3, 2, 0, 0},
         TRUE,
         std::vector<std::uint32_t>(6, 0x4080C0)},
        {"far outside",
         static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)),
         {-2147483647, 5, 2147483647, 2147483647},
         TRUE,
         std::vector<std::uint32_t>(6, 0x4080C0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(3, 2);
        EXPECT_EQ(FillRect(canvas.dc(), &c.rect, c.brush), c.result);
        EXPECT_EQ(canvas.Pixels(), c.expected);
    }
    // Deleted only after the loop, as the first case fills with it.
    DeleteObject(patternBrush);
    Canvas canvas(1, 1);
    EXPECT_EQ(FillRect(canvas.dc(), nullptr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), FALSE);
}

TEST_F(Fills, MonochromeTargetsTakeBlackOrWhite) {
    Canvas mono(4, 1, 0, true);
    // The light grey becomes white and the pure red black, although its red channel is at full
    // strength.
    const HBRUSH light = CreateSolidBrush(RGB(200, 200, 200)), dark = CreateSolidBrush(RGB(255, 0, 0));
    // The two rectangles share x = 2 without overlapping, since the right edge is exclusive:
    // columns 0 and 1, then 2 and 3.
    const RECT left{0, 0, 2, 1}, right{2, 0, 4, 1};
    FillRect(mono.dc(), &left, light);
    FillRect(mono.dc(), &right, dark);
    EXPECT_EQ(mono.Pixels(), (std::vector<std::uint32_t>{0xFFFFFF, 0xFFFFFF, 0, 0}));
    DeleteObject(light);
    DeleteObject(dark);
}

} // namespace
} // namespace tabrix
