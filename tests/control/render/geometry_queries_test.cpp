// Where a cell lies in twips, and copies of cells and areas of the view into a device context of
// the host's: merged cells, cells partly out of view, raster operations, handles that are no
// device context.
#include "control/render/paint_fixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace tabrix {
namespace {

using namespace testing;

inline constexpr COLORREF Sentinel = 0x123456;

// A host's memory device context with a colour bitmap, filled with the sentinel.
class HostDc {
public:
    HostDc(int width, int height)
        : dc_(CreateCompatibleDC(0)), bitmap_(CreateBitmap(width, height, 1, 32, nullptr)),
          previous_(SelectObject(dc_, bitmap_)) {
        const RECT all{0, 0, width, height};
        const HBRUSH brush = CreateSolidBrush(Sentinel);
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    ~HostDc() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    std::int32_t Handle() const { return static_cast<std::int32_t>(dc_); }
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

// One header row 21 high and one header column 60 wide; scrolling cells 60 x 21.
TEST(GeometryQueriesTest, PositionCellAnswersInTwipsWithTheBorder) {
    struct Case {
        std::int32_t border;
        short firstRow, row, col;
        short x, y;
    };
    const Case cases[] =
        {
            {tbNoBorder, 0, 0, 0, 900, 315},  {tbInset, 0, 0, 0, 930, 345},
            {tbInsetThin, 0, 0, 0, 915, 330}, {tbNoBorder, 0, -1, 3, 3600, 0},
            {tbNoBorder, 5, 2, 0, 900, 315}, // scrolled out: where the first scrolling row starts
            {tbNoBorder, 5, 6, 1, 1800, 630}, {tbInset, 0, -4, -4, 30, 30}, // below the grid
        };
    for (const Case& k : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        Shape(t, 30, 10, 1, 1);
        t.put_BorderStyle(static_cast<tbBorderStyleEnum>(k.border));
        t.put_FirstRow(k.firstRow);
        ASSERT_EQ(t.FirstRow, k.firstRow);
        short x = -1;
        short y = -1;
        EXPECT_EQ(host.Object().GetPositionCell(k.row, k.col, &x, &y), S_OK);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(k.x, k.y))
            << "border " << k.border << " first row " << k.firstRow << " cell " << k.row << "," << k.col;
    }
}

// 3060 pixels are 45900 twips: Overflow, and neither answer is written.
TEST(GeometryQueriesTest, PositionCellBeyondSixteenBitsOfTwipsOverflows) {
    HostedControl host;
    Tabrix& t = host.Control();
    Shape(t, 3, 3, 1, 1);
    t.put_ColWidth(0, 3000);
    short x = -1;
    short y = -1;
    EXPECT_EQ(host.Object().GetPositionCell(0, 1, &x, &y), RuntimeErrorResult(Err::Overflow));
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

// Blue block: the merged cell (1, 1) over two rows and columns at (120, 42) of the surface;
// green: the cell (0, 5) at (360, 21), of which the 400 pixels wide surface holds 40.
TEST(GeometryQueriesTest, PictureCellCopiesTheBlockFromTheBackBuffer) {
    struct Probe {
        int x, y;
        COLORREF color;
    };
    struct Case {
        const char* name;
        short row, col;
        std::optional<std::int32_t> rop; // none: left out
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"covered cell",
         2,
         2,
         std::nullopt,
         {{0, 0, Blue}, {119, 41, Blue}, {120, 10, Sentinel}, {10, 42, Sentinel}}},
        {"parent", 1, 1, SRCCOPY, {{0, 0, Blue}, {119, 41, Blue}, {120, 10, Sentinel}}},
        {"inverted", 1, 1, NOTSRCCOPY, {{0, 0, 0x00FFFF}, {119, 41, 0x00FFFF}, {120, 10, Sentinel}}},
        {"partly out of view",
         0,
         5,
         SRCCOPY,
         {{0, 0, Green}, {39, 20, Green}, {40, 0, Sentinel}, {59, 20, Sentinel}}},
    };
    for (const Case& k : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        Shape(t, 10, 10, 1, 1);
        t.GridLines = tbNone;
        t.put_CellBackColor(1, 1, 0xFF0000);
        t.put_ColSpan(1, 1, 2);
        t.put_RowSpan(1, 1, 2);
        t.put_CellBackColor(0, 5, 0x00FF00);
        HostDc dc(200, 100);
        std::vector<Variant> args = {Variant::I2(k.row), Variant::I2(k.col), Variant::I4(dc.Handle())};
        if (k.rop) args.push_back(Variant::I4(*k.rop));
        host.Call("GetPictureCell", DISPATCH_METHOD, args);
        for (const Probe& p : k.probes)
            EXPECT_EQ(dc.At(p.x, p.y), p.color) << k.name << " at " << p.x << "," << p.y;
    }
}

// The area is what the back-buffer holds there, header cells included; y and Height come by
// reference and stay as they were.
TEST(GeometryQueriesTest, PictureGridCopiesTheAreaAsTheSurfaceShowsIt) {
    HostedControl host;
    Tabrix& t = host.Control();
    Shape(t, 10, 10, 1, 1);
    t.put_Text(0, 0, "text");
    t.put_CellBackColor(1, 2, 0xFF0000);
    const HDC surface = host.Container().hDC();
    for (const RECT area : {RECT{0, 0, 400, 300}, RECT{30, 10, 230, 110}}) {
        HostDc dc(400, 300);
        Variant y = Variant::I2(static_cast<short>(area.top));
        Variant height = Variant::I2(static_cast<short>(area.bottom - area.top));
        host.Call("GetPictureGrid", DISPATCH_METHOD,
                  {Variant::I2(static_cast<short>(area.left)), Variant::ByRef(&y),
                   Variant::I2(static_cast<short>(area.right - area.left)), Variant::ByRef(&height),
                   Variant::I4(dc.Handle())});
        EXPECT_EQ(y.ToI2(), area.top);
        EXPECT_EQ(height.ToI2(), area.bottom - area.top);
        int wrong = 0;
        for (int py = 0; py < 300; ++py)
            for (int px = 0; px < 400; ++px) {
                const bool inside = px < area.right - area.left && py < area.bottom - area.top;
                wrong +=
                    dc.At(px, py) != (inside ? GetPixel(surface, area.left + px, area.top + py) : Sentinel);
            }
        EXPECT_EQ(wrong, 0) << area.left << "," << area.top;
    }
}

// A handle the drawing layer does not know as a device context receives nothing and raises
// nothing: no handle, a number that is no handle, a pointer's value, a bitmap's handle.
TEST(GeometryQueriesTest, AHandleThatIsNoDeviceContextReceivesNothing) {
    HostedControl host;
    Tabrix& t = host.Control();
    Shape(t, 5, 5, 1, 1);
    const HBITMAP bitmap = CreateBitmap(10, 10, 1, 32, nullptr);
    int local = 0;
    const std::int32_t handles[] = {0, 0x7FFFFFF0,
                                    static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(&local)),
                                    static_cast<std::int32_t>(bitmap)};
    for (const std::int32_t handle : handles) {
        EXPECT_EQ(host.Object().GetPictureCell(0, 0, handle, SRCCOPY), S_OK);
        short y = 0;
        short height = 100;
        EXPECT_EQ(host.Object().GetPictureGrid(0, &y, 100, &height, handle, SRCCOPY), S_OK);
    }
    const HDC dc = CreateCompatibleDC(0);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 5, 5), Black) << "the bitmap was drawn into";
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

} // namespace
} // namespace tabrix
