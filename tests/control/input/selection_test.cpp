// Selecting whole rows and columns by header clicks and through the members: the order of the
// lists, the anchor of a Shift range, one kind at a time, the highlight.
#include "control/input/input_fixture.h"

namespace tabrix::testing {
namespace {

// One header row and column, 12 x 5 scrolling cells of 60 x 21 pixels. Row r's header cell is
// at (30, 31 + 21 r), column c's at (90 + 60 c, 10).
class SelectionTest : public ::testing::Test {
protected:
    SelectionTest() {
        t.put_Rows(12);
        t.put_Cols(5);
        t.put_FixedRows(Variant::I2(1));
        t.put_FixedCols(1);
        t.put_SelectMode(tbBoth);
    }
    void ClickRowHeader(int row, short shift = 0) {
        host.ClickAt(30, static_cast<float>(31 + 21 * row), shift);
    }
    void ClickColHeader(int col, short shift = 0) {
        host.ClickAt(static_cast<float>(90 + 60 * col), 10, shift);
    }
    std::vector<short> Rows() {
        std::vector<short> out;
        for (short i = 1; i <= t.SelectCountRow(); ++i)
            out.push_back(t.SelectItem(i));
        for (short r = 0; r < t.Rows; ++r) // the flags agree with the list
            EXPECT_EQ(t.get_RowSelected(r) != VARIANT_FALSE,
                      std::find(out.begin(), out.end(), r) != out.end())
                << r;
        return out;
    }

    InputHost host;
    Tabrix& t = host.Control();
};

using Order = std::vector<short>;

TEST_F(SelectionTest, PlainShiftAndCtrlClicksOnRowHeaders) {
    ClickRowHeader(2);
    ClickRowHeader(5, 1);
    EXPECT_EQ(Rows(), (Order{2, 3, 4, 5}));
    ClickRowHeader(0, 1); // the anchor stays at 2
    EXPECT_EQ(Rows(), (Order{0, 1, 2}));

    ClickRowHeader(3);
    ClickRowHeader(7, 2);
    ClickRowHeader(3, 2);
    EXPECT_EQ(Rows(), Order{7});
    ClickRowHeader(9, 1); // from the anchor the last Ctrl click set
    EXPECT_EQ(Rows(), (Order{3, 4, 5, 6, 7, 8, 9}));
    ClickRowHeader(8, 3); // Shift+Ctrl is a plain click
    EXPECT_EQ(Rows(), Order{8});
}

TEST_F(SelectionTest, OneKindAtATime) {
    ClickRowHeader(2);
    ClickColHeader(1);
    EXPECT_EQ(t.SelectCountRow(), 0);
    EXPECT_EQ(t.SelectCountCol(), 1);
    EXPECT_EQ(t.SelectItem(1), 1);
    t.put_RowSelected(4, VARIANT_TRUE);
    t.put_RowSelected(4, VARIANT_TRUE);
    EXPECT_EQ(t.SelectCountCol(), 0);
    EXPECT_EQ(Rows(), Order{4});
    host.ClickAt(130, 50); // a scrolling cell clears
    EXPECT_EQ(t.SelectCountRow(), 0);

    t.put_SelectMode(tbColumn); // a row header then selects nothing
    ClickRowHeader(3);
    EXPECT_EQ(t.SelectCountRow(), 0);
    t.put_SelectMode(tbNone);
    ClickColHeader(2);
    EXPECT_EQ(t.SelectCountCol(), 0);
}

// A header cell spanning rows selects all of them; the range walks header cell by header cell.
TEST_F(SelectionTest, HeaderSpansSelectTheirRows) {
    t.CellAt(4, -1).SetRowSpan(3);
    for (short r = 5; r <= 6; ++r) {
        t.CellAt(r, -1).SetParentRowOffset(static_cast<short>(4 - r));
        t.CellAt(r, -1).SetCovered(VARIANT_TRUE);
    }
    ClickRowHeader(5); // the press lands on the block's parent
    EXPECT_EQ(Rows(), (Order{4, 5, 6}));
    ClickRowHeader(8, 1);
    EXPECT_EQ(Rows(), (Order{4, 5, 6, 7, 8}));
}

TEST_F(SelectionTest, SelectItemTurnsEveryFailureIntoNoCell) {
    EXPECT_EQ(t.SelectItem(1), NoCell);
    t.put_RowSelected(6, VARIANT_TRUE);
    t.put_RowSelected(2, VARIANT_TRUE);
    t.put_RowSelected(9, VARIANT_TRUE);
    t.put_RowSelected(2, VARIANT_FALSE);
    t.put_RowSelected(3, VARIANT_TRUE);
    EXPECT_EQ(Rows(), (Order{6, 9, 3}));
    EXPECT_EQ(t.SelectItem(10), 6);
    EXPECT_EQ(t.SelectItem(0), NoCell);
    EXPECT_EQ(t.SelectItem(-3), NoCell);
    t.DeselectAll();
    EXPECT_EQ(Rows(), Order{});
}

// Indices past the grid address no record: an error, and nothing changes.
TEST_F(SelectionTest, IndicesPastTheGridAreRefused) {
    EXPECT_EQ(ErrorOf([&] { t.put_RowSelected(12, VARIANT_TRUE); }), Err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { t.get_ColSelected(5); }), Err::SubscriptOutOfRange);
    t.put_RowSelected(-1, VARIANT_TRUE); // a header row: nothing, as for every index below 0
    EXPECT_EQ(t.get_RowSelected(-1), VARIANT_FALSE);
    EXPECT_EQ(t.SelectCountRow(), 0);

    // Entries left behind by a smaller grid are dropped when the selection is cleared.
    ClickRowHeader(2);
    ClickRowHeader(3, 2);
    t.put_RowSelected(10, VARIANT_TRUE);
    t.put_Rows(3);
    ClickRowHeader(1, 1);
    EXPECT_EQ(Rows(), (Order{1, 2}));
}

TEST_F(SelectionTest, SelectedScrollingCellsShowTheHighlight) {
    ClickRowHeader(1);
    const SnapshotImage shot = host.Container().Snapshot();
    EXPECT_EQ(shot.At(150, 52), Highlight); // row 1, a scrolling cell
    EXPECT_EQ(shot.At(150, 31), White);     // row 0
    EXPECT_EQ(shot.At(40, 52), ButtonFace); // its header keeps the button face
    t.DeselectAll();
    EXPECT_EQ(host.Container().Snapshot().At(150, 52), White);
}

} // namespace
} // namespace tabrix::testing
