// The background picture: its tiling in picFond from the scrolling area's corner, the piece each
// mode shows in a cell, picFond growing with the view, pictures that have no bitmap to tile, the
// mask settings, and the members' notifications. Real pictures through the members throughout.
#include "automation/picture/picture_files.h"
#include "control/render/paint_fixture.h"

#include <gtest/gtest.h>

namespace tabrix {
namespace {

using namespace testing;

// A picture whose every pixel tells where in the picture it lies.
std::uint32_t TileRgb(int x, int y) {
    return static_cast<std::uint32_t>(((x * 7) & 0xFF) << 16 | ((y * 7) & 0xFF) << 8 | 0x40);
}
COLORREF TileColor(int x, int y) {
    return static_cast<COLORREF>(0x400000 | ((y * 7) & 0xFF) << 8 | ((x * 7) & 0xFF));
}
ComPtr<IPicture> Tile(int width, int height) {
    return PictureOf(width, height, TileRgb);
}

// A grid of 60 x 21 cells with one header row and column, no grid lines, and a background.
void BackgroundGrid(Tabrix& t, const ComPtr<IPicture>& picture) {
    Shape(t, 20, 8, 1, 1);
    t.GridLines = tbNone;
    t.putref_Picture(AsCellPicture(picture));
}

COLORREF FondPixel(Tabrix& t, int x, int y) {
    return GetPixel(t.picFond->hDC(), x, y);
}

// Where each mode takes the piece of a 32 x 32 tiling that a point of a cell shows, for cells
// of several rows and columns, scrolled and not; 45 pixels into a cell the picture repeats.
TEST(BackgroundPictureTest, EachModeShowsItsPieceInEveryCell) {
    struct Case {
        std::int32_t mode;
        bool fixedX, fixedY; // the piece follows the surface along that axis, else the cell
    };
    const Case cases[] = {{tbDefault, true, true},
                          {tbPicRow, true, false},
                          {tbPicColumn, false, true},
                          {tbPicCell, false, false}};
    const struct { short row, col; } cells[] = {{0, 0}, {1, 2}, {3, 1}, {4, 4}};
    const POINT points[] = {{3, 5}, {45, 17}, {59, 0}};
    for (const Case& k : cases) {
        for (const short firstRow : {short{0}, short{2}}) {
            HostedControl host;
            Tabrix& t = host.Control();
            BackgroundGrid(t, Tile(32, 32));
            t.put_PictureMode(static_cast<tbPictureModeEnum>(k.mode));
            t.put_FirstRow(firstRow);
            const SnapshotImage shot = host.Container().Snapshot();
            for (const auto& cell : cells) {
                if (cell.row < firstRow) continue;
                const int cx = 60 + 60 * cell.col;
                const int cy = 21 + 21 * (cell.row - firstRow);
                for (const POINT& p : points) {
                    const int sx = (k.fixedX ? cx + p.x - 60 : p.x) % 32;
                    const int sy = (k.fixedY ? cy + p.y - 21 : p.y) % 32;
                    EXPECT_EQ(shot.At(cx + p.x, cy + p.y), TileColor(sx, sy))
                        << "mode " << k.mode << " first row " << firstRow << " cell " << cell.row << ","
                        << cell.col << " at " << p.x << "," << p.y;
                }
            }
        }
    }
}

// A mode the painter does not know leaves the cell's fresh bitmap as it was made.
TEST(BackgroundPictureTest, AnUnknownModeDrawsNoBackground) {
    HostedControl host;
    Tabrix& t = host.Control();
    BackgroundGrid(t, Tile(32, 32));
    t.put_PictureMode(static_cast<tbPictureModeEnum>(7));
    EXPECT_EQ(host.Container().Snapshot().At(100, 30), Black);
}

// Every pixel of picFond right of and below the corner against the tiling it must hold; the
// strips before the corner keep the picture box's own look (its picture at the top left on its
// background colour). Pictures smaller than a cell, of odd sizes, and larger than picFond.
TEST(BackgroundPictureTest, TilingStartsAtTheScrollingAreasCorner) {
    struct Case {
        int width, height;
        short fixedRows, fixedCols, headerHeight;
        int left, top; // the corner
    };
    const Case cases[] = {
        {32, 32, 1, 1, 21, 60, 21},   {7, 5, 1, 1, 21, 60, 21},   {1, 1, 0, 0, 21, 0, 0},
        {32, 32, 2, 1, 21, 60, 42},   {32, 32, 1, 1, 30, 60, 30}, // a taller header row
        {900, 650, 1, 1, 21, 60, 21},                             // clipped at picFond's edges
    };
    for (const Case& k : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        Shape(t, 20, 8, k.fixedRows, k.fixedCols);
        t.putref_Picture(AsCellPicture(Tile(k.width, k.height)));
        // Through the members, so that each change of the fixed area tiles anew.
        if (k.headerHeight != 21) t.put_RowHeight(-1, k.headerHeight);
        ASSERT_EQ(t.picFond->Width(), 800);
        ASSERT_EQ(t.picFond->Height(), 600);
        int wrong = 0;
        for (int y = k.top; y < 600; ++y)
            for (int x = k.left; x < 800; ++x)
                wrong += FondPixel(t, x, y) != TileColor((x - k.left) % k.width, (y - k.top) % k.height);
        EXPECT_EQ(wrong, 0) << k.width << "x" << k.height << " corner " << k.left << "," << k.top;
        if (k.left > k.width) EXPECT_EQ(FondPixel(t, k.left - 1, k.top + 1), 0xE0E0E0u);
        EXPECT_EQ(FondPixel(t, 0, 0), TileColor(0, 0)) << "the box's own picture";
    }
}

// picFond takes the view's size when the view grows past it, tiled to its new edges, and keeps
// its size when the view shrinks again.
TEST(BackgroundPictureTest, PicFondGrowsWithTheViewAndNeverShrinks) {
    HostedControl host;
    Tabrix& t = host.Control();
    BackgroundGrid(t, Tile(32, 32));
    ASSERT_TRUE(host.Container().Resize(1200, 900));
    const int width = t.picFond->Width();
    const int height = t.picFond->Height();
    EXPECT_EQ(width, t.Layout.ViewWidth);
    EXPECT_EQ(height, t.Layout.ViewHeight);
    EXPECT_GT(width, 1100);
    EXPECT_GT(height, 800);
    EXPECT_EQ(FondPixel(t, width - 1, height - 1), TileColor((width - 1 - 60) % 32, (height - 1 - 21) % 32));
    ASSERT_TRUE(host.Container().Resize(300, 200));
    EXPECT_EQ(t.picFond->Width(), width);
    EXPECT_EQ(t.picFond->Height(), height);
}

// An icon or an empty picture has no bitmap: nothing is tiled, and the cells show picFond as
// the picture box left it.
TEST(BackgroundPictureTest, APictureWithoutBitmapIsNotTiled) {
    DibSpec dib;
    dib.Width = dib.Height = 2;
    dib.Values = {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000};
    dib.Mask = {0, 0, 0, 0};
    const ComPtr<IPicture> pictures[] = {LoadPictureFromBytes({}),
                                         LoadPictureFromBytes(IcoFile({IconDib(dib)}))};
    for (const ComPtr<IPicture>& picture : pictures) {
        short type = -1;
        picture->get_Type(&type);
        HostedControl host;
        Tabrix& t = host.Control();
        BackgroundGrid(t, picture);
        EXPECT_EQ(FondPixel(t, 100, 100), 0xE0E0E0u) << "type " << type;
        EXPECT_EQ(host.Container().Snapshot().At(100, 30), 0xE0E0E0u) << "type " << type;
    }
}

// A masked cell picture over the background: its transparent pixels show the tiling. A mask
// colour given as a system colour reaches the drawing functions untranslated and so matches no
// pixel, even one of the colour it stands for.
TEST(BackgroundPictureTest, MaskedCellPicturesShowTheBackgroundThrough) {
    struct Case {
        OLE_COLOR maskColor;
        bool leftTransparent, rightTransparent;
    };
    const Case cases[] = {
        {0x0000FF, true, false},    // red, the left half
        {0xF0F0F0, false, true},    // the right half's colour
        {0x8000000F, false, false}, // button face, F0F0F0 once translated
    };
    for (const Case& k : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        BackgroundGrid(t, Tile(32, 32));
        t.put_PictureMode(tbPicCell);
        t.put_UseMask(tbMaskColor);
        t.put_MaskColor(k.maskColor);
        t.putref_CellPicture(
            0, 0, AsCellPicture(PictureOf(10, 10, [](int x, int) { return x < 5 ? 0xFF0000u : 0xF0F0F0u; })));
        const SnapshotImage shot = host.Container().Snapshot();
        // The picture at (4, 4) of the cell at (60, 21).
        EXPECT_EQ(shot.At(64 + 2, 25), k.leftTransparent ? TileColor(6, 4) : Red) << std::hex << k.maskColor;
        EXPECT_EQ(shot.At(64 + 7, 25), k.rightTransparent ? TileColor(11, 4) : 0xF0F0F0u)
            << std::hex << k.maskColor;
        EXPECT_EQ(shot.At(64 + 20, 25), TileColor(24, 4)) << std::hex << k.maskColor;
    }
}

// Late-bound: the values read back, the notification each put sends, whether it repaints, that
// none tiles the picture anew, and a put of the stored value doing nothing. The picture sends no
// notification and repaints.
TEST(BackgroundPictureTest, MembersNotifyAndRepaintAsEachShould) {
    struct Case {
        const char* member;
        Variant value;
        bool repaints;
    };
    const Case cases[] = {
        {"PictureMode", Variant::I4(tbPicColumn), true},
        {"UseMask", Variant::I4(tbTopLeftPixel), false},
        {"MaskColor", Variant::I4(0x8000000F), false},
    };
    for (const Case& k : cases) {
        HostedControl host;
        HeadlessContainer& c = host.Container();
        host.Control().putref_Picture(AsCellPicture(Tile(8, 8)));
        c.TakeRefreshCount();
        // A mark in the tiling shows whether the put tiled anew: none of them does.
        SetPixel(host.Control().picFond->hDC(), 300, 200, Red);
        host.Put(k.member, {k.value});
        EXPECT_EQ(FondPixel(host.Control(), 300, 200), Red) << k.member;
        EXPECT_EQ(host.Get(k.member), k.value) << k.member;
        EXPECT_EQ(c.TakeNotified(), std::vector<std::string>{k.member});
        EXPECT_EQ(c.TakeRefreshCount() > 0, k.repaints) << k.member;
        host.Put(k.member, {k.value});
        EXPECT_TRUE(c.TakeNotified().empty()) << k.member;
        EXPECT_EQ(c.TakeRefreshCount(), 0) << k.member;
    }

    HostedControl host;
    HeadlessContainer& c = host.Container();
    const ComPtr<IDispatch> picture = Tile(8, 8).As<IDispatch>(IID_IPictureDisp);
    host.Call("Picture", DISPATCH_PROPERTYPUTREF, {Variant::Dispatch(picture)});
    EXPECT_EQ(host.Get("Picture").AsUnknown().As<IUnknown>(IID_IUnknown).Get(),
              picture.As<IUnknown>(IID_IUnknown).Get());
    EXPECT_TRUE(c.TakeNotified().empty());
    EXPECT_GT(c.TakeRefreshCount(), 0);
    EXPECT_EQ(host.Control().picFond->Picture().Get(), host.Control().Picture.Get()) << "shared";
    // An object that is no picture changes nothing.
    EXPECT_EQ(
        ErrorOf([&] { host.Call("Picture", DISPATCH_PROPERTYPUTREF, {Variant::Dispatch(&host.Object())}); }),
        Err::TypeMismatch);
    host.Call("Picture", DISPATCH_PROPERTYPUTREF, {Variant::Dispatch(nullptr)});
    EXPECT_FALSE(host.Get("Picture").AsUnknown());

    // Early-bound, the same members.
    _Tabrix& object = host.Object();
    EXPECT_EQ(object.put_UseMask(tbMaskColor), S_OK);
    tbMaskModeEnum mask = tbNoMask;
    EXPECT_EQ(object.get_UseMask(&mask), S_OK);
    EXPECT_EQ(mask, tbMaskColor);
    OLE_COLOR color = 1;
    EXPECT_EQ(object.get_MaskColor(&color), S_OK);
    EXPECT_EQ(color, 0u);
}

} // namespace
} // namespace tabrix
