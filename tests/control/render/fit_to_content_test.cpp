// Fitting rows and columns to their text: the sizes the fitting arrives at against the extents
// the drawing layer gives, single-line cells, hidden rows and columns, AutoSizeRows, the block
// of a merged cell, and a 16-bit overflow that leaves the grid as it was.
#include "control/input/input_fixture.h"
#include "tabrix/platform/gdi.h"

#include <string>

namespace tabrix::testing {
namespace {

// Three rows and three columns of 60 x 21 under a header row and column.
void Grid(Tabrix& t) {
    t.put_Rows(3);
    t.put_Cols(3);
    t.put_FixedRows(Variant::I2(1));
    t.put_FixedCols(1);
}

// The extent of a text as the drawing layer measures it in the font of cell (row, col):
// what a fitting must arrive at.
RECT Extent(Tabrix& t, short row, short col, const std::string& text, int width, UINT flags = 0) {
    const CellFormat& f = *t.CellAt(row, col).Format;
    const HDC dc = CreateCompatibleDC(0);
    const HFONT font = CreateFontA(MulDiv(-20, f.FontSize, t.TwipsPerPixelY), 0, 0, 0, f.FontBold ? 700 : 400,
                                   f.FontItalic ? 1 : 0, 0, 0, 0, 0, 0, 0, 0, f.FontName.Str().c_str());
    const HGDIOBJ previous = SelectObject(dc, font);
    RECT rect{0, 0, width, 0};
    DrawTextA(dc, text.c_str(), -1, &rect, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK | flags);
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
    return rect;
}

const std::string Wide = "a single line that is wider than its column";
const std::string Words = "three short words";

TEST(FitToContentTest, AdjustSizeColWidensToTheWidestTextPlusItsSpacing) {
    InputHost host;
    Tabrix& t = host.Control();
    Grid(t);
    // Texts that fit: 8 pixels more at each call.
    t.put_Text(0, 0, "ab");
    host.Call("AdjustSizeCol", DISPATCH_METHOD, {Variant::I2(0)});
    EXPECT_EQ(t.get_ColWidth(0), 68);
    t.AdjustSizeCol(0, VARIANT_FALSE);
    EXPECT_EQ(t.get_ColWidth(0), 76);

    // A single-line text wider than the column, with margins.
    t.put_Text(1, 1, Wide);
    t.put_TextAlignment(1, 1, tbSingleLine);
    t.put_TextMarginLeft(1, 1, 3);
    t.put_TextMarginRight(1, 1, 5);
    t.AdjustSizeCol(1, VARIANT_TRUE);
    EXPECT_EQ(t.get_ColWidth(1), Extent(t, 1, 1, Wide, 52, DT_SINGLELINE).right + 3 + 5 + 8);
    EXPECT_EQ(t.get_RowHeight(1), 21); // WidthOnly: the rows keep their heights

    // A text that wraps makes its row as tall as the wrapped lines plus 4; a taller row stays.
    t.put_Text(0, 2, Words);
    t.put_Text(1, 2, Words);
    t.put_RowHeight(1, 200);
    t.AdjustSizeCol(2, VARIANT_FALSE);
    const RECT wrapped = Extent(t, 0, 2, Words, 60);
    ASSERT_GT(wrapped.bottom, Extent(t, 0, 2, "three", 60).bottom);
    EXPECT_EQ(t.get_RowHeight(0), wrapped.bottom + 4);
    EXPECT_EQ(t.get_RowHeight(1), 200);
    EXPECT_EQ(t.get_ColWidth(2), std::max<int>(60, wrapped.right) + 8);
}

TEST(FitToContentTest, ASingleLineCellIsMeasuredOnOneLine) {
    InputHost host;
    Tabrix& t = host.Control();
    Grid(t);
    t.put_Text(0, 0, "one");
    t.put_Text(1, 0, Words);
    t.put_TextAlignment(1, 0, tbSingleLine);
    t.put_Text(2, 0, Words);
    t.put_ColWidth(0, 20); // narrower than any of the words
    t.AdjustSizeRow(0, VARIANT_TRUE);
    t.AdjustSizeRow(1, VARIANT_TRUE);
    t.AdjustSizeRow(2, VARIANT_TRUE);
    EXPECT_EQ(t.get_RowHeight(1), t.get_RowHeight(0));
    EXPECT_GT(t.get_RowHeight(2), t.get_RowHeight(1));
    EXPECT_EQ(t.get_ColWidth(0), 20); // HeightOnly
}

TEST(FitToContentTest, AdjustSizeRowWidensEachColumnToItsTextAndNeverNarrows) {
    InputHost host;
    Tabrix& t = host.Control();
    Grid(t);
    t.put_Text(1, 0, Wide);
    t.put_TextAlignment(1, 0, tbSingleLine);
    t.put_Text(1, 1, "ab");
    t.put_Text(1, 2, Words);
    t.put_ColWidth(2, 40);
    t.AdjustSizeRow(1, VARIANT_FALSE);
    EXPECT_EQ(t.get_ColWidth(0), Extent(t, 1, 0, Wide, 60, DT_SINGLELINE).right + 8);
    EXPECT_EQ(t.get_ColWidth(1), 60);
    // Wrapped at its own width of 40, the widest word decides.
    const RECT wrapped = Extent(t, 1, 2, Words, 40);
    EXPECT_EQ(t.get_ColWidth(2), std::max<int>(40, wrapped.right + 8));
    EXPECT_EQ(t.get_RowHeight(1), std::max<int>(21, wrapped.bottom) + 4);
}

TEST(FitToContentTest, HiddenRowsAndColumnsGetTheirSavedSizeAndStayHidden) {
    InputHost host;
    Tabrix& t = host.Control();
    Grid(t);
    t.put_Text(1, 2, Words);
    const Variant col = Variant::Array(SafeArray(0, {Variant::I2(2)}));
    const Variant row = Variant::Array(SafeArray(0, {Variant::I2(1)}));
    host.Call("HideCol", DISPATCH_METHOD, {col});
    host.Call("HideRow", DISPATCH_METHOD, {row});

    t.AdjustSizeCol(2, VARIANT_FALSE);
    EXPECT_EQ(t.get_ColWidth(2), 0);
    EXPECT_EQ(t.get_ColResize(2), VARIANT_FALSE);
    EXPECT_EQ(t.ColRecords[2].SavedWidth, std::max<int>(60, Extent(t, 1, 2, Words, 60).right) + 8);
    EXPECT_EQ(t.get_RowHeight(1), 0);
    EXPECT_EQ(t.RowRecords[1].SavedHeight, Extent(t, 1, 2, Words, 60).bottom + 4);

    const short width = t.ColRecords[2].SavedWidth;
    host.Call("ShowCol", DISPATCH_METHOD, {col});
    EXPECT_EQ(t.get_ColWidth(2), width);

    // A hidden column with nothing saved is left alone.
    t.ColRecords[0].ColWidth = 0;
    t.ColRecords[0].SavedWidth = 0;
    t.AdjustSizeCol(0, VARIANT_FALSE);
    EXPECT_EQ(t.ColRecords[0].SavedWidth, 0);
}

TEST(FitToContentTest, AutoSizeRowsGivesEveryScrollingRowLinesOfTheControlFont) {
    InputHost host;
    Tabrix& t = host.Control();
    Grid(t);
    const Variant hidden = Variant::Array(SafeArray(0, {Variant::I2(2)}));
    host.Call("HideRow", DISPATCH_METHOD, {hidden});
    // Cell (0, 0) has the control's font, as every new cell.
    const int one = Extent(t, 0, 0, "Aj", 5).bottom;
    const int two = Extent(t, 0, 0, "Aj\rAj", 5).bottom;
    ASSERT_GT(two, one);

    t.AutoSizeRows(1);
    EXPECT_EQ(t.DefaultHeight, one + 4);
    for (short r = 0; r < 3; ++r)
        EXPECT_EQ(t.get_RowHeight(r), one + 4) << r;
    EXPECT_EQ(t.get_RowResize(2), VARIANT_FALSE); // visible again, still not resizable
    EXPECT_EQ(t.get_RowHeight(-1), 21);

    host.Call("AutoSizeRows", DISPATCH_METHOD, {Variant::I2(2)});
    EXPECT_EQ(t.get_RowHeight(1), two + 4);
    t.AutoSizeRows(0);
    EXPECT_EQ(t.get_RowHeight(1), two + 4);
}

TEST(FitToContentTest, GetSizeCellReportsTheWholeBlockOfAMergedCell) {
    InputHost host;
    Tabrix& t = host.Control();
    Grid(t);
    Merge(t, 0, 0, 3, 2);
    t.put_RowHeight(1, 30);
    const Variant hidden = Variant::Array(SafeArray(0, {Variant::I2(2)}));
    host.Call("HideRow", DISPATCH_METHOD, {hidden});
    short width = 0, height = 0;
    host.Call("GetSizeCell", DISPATCH_METHOD,
              {Variant::I2(2), Variant::I2(1), Variant::ByRef(&width), Variant::ByRef(&height)});
    EXPECT_EQ(width, 120);
    EXPECT_EQ(height, 21 + 30); // the hidden row counts 0
    EXPECT_EQ(host.Object().GetSizeCell(1, 2, &width, &height), S_OK); // early-bound
    EXPECT_EQ(width, 60);
    EXPECT_EQ(height, 30);
}

// The sums are 16-bit: past 32767 the call is Overflow and nothing has changed.
TEST(FitToContentTest, ASizePast16BitsIsOverflowAndChangesNothing) {
    InputHost host;
    Tabrix& t = host.Control();
    Grid(t);
    t.put_Text(0, 1, Words);
    t.put_Text(-1, 1, Wide);
    t.put_TextAlignment(-1, 1, tbSingleLine);
    t.ColRecords[2].ColWidth = 32762;
    t.RowRecords[0].RowHeight = 20000;
    t.RowRecords[1].RowHeight = 20000;
    Merge(t, 0, 0, 2, 1);

    short width = 0, height = 0;
    EXPECT_EQ(ErrorOf([&] { t.GetSizeCell(1, 0, width, height); }), 6);
    EXPECT_EQ(host.Object().GetSizeCell(1, 0, &width, &height), static_cast<HRESULT>(0x800A0006));
    EXPECT_EQ(height, 0);
    // w + 8 passes 32767.
    EXPECT_EQ(ErrorOf([&] { t.AdjustSizeCol(2, VARIANT_FALSE); }), 6);
    EXPECT_EQ(t.ColRecords[2].ColWidth, 32762);
    // The header row would grow past 32767 after column 1 was widened: both go back.
    t.RowRecords[-1].RowHeight = 32765;
    EXPECT_EQ(ErrorOf([&] { t.AdjustSizeRow(-1, VARIANT_FALSE); }), 6);
    EXPECT_EQ(t.ColRecords[1].ColWidth, 60);
    EXPECT_EQ(t.RowRecords[-1].RowHeight, 32765);
    EXPECT_EQ(ErrorOf([&] { t.AutoSizeRows(32767); }), 6);
    EXPECT_EQ(t.RowRecords[1].RowHeight, 20000);
    EXPECT_EQ(t.DefaultHeight, 21);
}

} // namespace
} // namespace tabrix::testing
