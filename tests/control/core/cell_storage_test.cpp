// Shared formats and one-word contents are invisible from outside: every cell behaves as if it
// held its own copy of everything, whatever was shared or copied into it.
#include "control/control_fixture.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>

namespace tabrix {
namespace {

using testing::HostedControl;

// The background colours of rows -1 .. 2 and columns -1 .. 2, row by row.
std::vector<OLE_COLOR> Backs(Tabrix& t) {
    std::vector<OLE_COLOR> backs;
    // Cell (r, c) lands at index (r + 1) * 4 + (c + 1), so (1, 1) is entry 10. The bounds are
    // fixed, so the grid needs at least three rows and three columns.
    for (short r = -1; r <= 2; ++r)
        for (short c = -1; c <= 2; ++c)
            backs.push_back(t.get_CellBackColor(r, c));
    return backs;
}

TEST(CellStorageTest, APutReachesExactlyTheCellsItNames) {
    // H is the look of header cells, W that of the others, and X a colour neither has. Being
    // constexpr, X can be used in the lambdas without a capture, which they must not have to
    // convert to plain function pointers.
    constexpr OLE_COLOR H = SysButtonFace, W = SysWindow, X = 0x123456;
    // backs lists four rows of four in the order Backs returns them, starting with the corner cell
    // (-1, -1).
    struct Case {
        const char* name;
        void (*put)(Tabrix&);
        std::vector<OLE_COLOR> backs;
    } cases[] = {
        {"one cell",
         [](Tabrix& t) { t.put_CellBackColor(1, 1, X); },
         {H, H, H, H, H, W, W, W, H, W, X, W, H, W, W, W}},
        {"one header cell",
         [](Tabrix& t) { t.put_CellBackColor(-1, 0, X); },
         {H, X, H, H, H, W, W, W, H, W, W, W, H, W, W, W}},
        {"one row",
         [](Tabrix& t) { t.put_RowBackColor(2, X); },
         {H, H, H, H, H, W, W, W, H, W, W, W, H, X, X, X}},
        {"one column",
         [](Tabrix& t) { t.put_ColBackColor(0, X); },
         {H, H, H, H, H, X, W, W, H, X, W, W, H, X, W, W}},
        {"the header column",
         [](Tabrix& t) { t.put_ColBackColor(-1, X); },
         {X, H, H, H, X, W, W, W, X, W, W, W, X, W, W, W}},
        {"the default, then a new column",
         [](Tabrix& t) {
             // A new default does not recolour existing cells. The column that is dropped and
             // added again copies its neighbour's format, so it also comes back as W and not X.
             t.put_DefaultBkColor(X);
             t.put_Cols(2);
             t.put_Cols(3);
         },
         {H, H, H, H, H, W, W, W, H, W, W, W, H, W, W, W}},
        {"the default, then new storage",
         [](Tabrix& t) {
             t.put_DefaultBkColor(X);
             // Rebuilding the storage is what makes cells take the new default; the header cells
             // keep their own look.
             t.ResetGridStorage();
         },
         {H, H, H, H, H, X, X, X, H, X, X, X, H, X, X, X}},
    };
    // Each case gets a new control, so no put carries over into the next.
    for (const Case& c : cases) {
        HostedControl host;
        Tabrix& t = host.Control();
        t.put_Rows(3);
        t.put_Cols(3);
        // Row 0 and column 0 become fixed, yet the lists expect W there: only row -1 and column -1
        // have the header look.
        t.put_FixedRows(Variant::I2(1));
        t.put_FixedCols(1);
        c.put(t);
        EXPECT_EQ(Backs(t), c.backs) << c.name;
    }
}

TEST(CellStorageTest, CopiedFormatsAndTextsStayIndependent) {
    HostedControl host;
    Tabrix& t = host.Control();
    t.put_Cols(2);
    t.put_Rows(1);
    t.put_CellForeColor(0, 1, 0xAA);
    t.put_Text(0, 1, "old");
    t.put_Rows(3); // rows 1 and 2 copy row 0's formats
    t.put_Cols(3); // column 2 copies column 1's
    // The colour arrives in two copies: from (0, 1) down to (2, 1) when rows are added, then
    // across to (2, 2) with the new column. The text does not come along.
    EXPECT_EQ(t.get_CellForeColor(2, 2), 0xAAu);
    EXPECT_EQ(t.get_Text(2, 2), "");
    // These writes go to cells whose formats were copied from one another. (2, 1) and (1, 2) are
    // not recoloured and must still read 0xAA below, which fails if a write changes a shared
    // format in place.
    t.put_CellForeColor(1, 1, 0xBB);
    t.put_CellForeColor(0, 2, 0xCC);
    t.put_Text(1, 2, "new");
    EXPECT_EQ(t.get_CellForeColor(0, 1), 0xAAu);
    EXPECT_EQ(t.get_CellForeColor(1, 1), 0xBBu);
    EXPECT_EQ(t.get_CellForeColor(2, 1), 0xAAu);
    EXPECT_EQ(t.get_CellForeColor(0, 2), 0xCCu);
    EXPECT_EQ(t.get_CellForeColor(1, 2), 0xAAu);
    EXPECT_EQ(t.get_Text(0, 1), "old");
    EXPECT_EQ(t.get_Text(1, 2), "new");
    // A text cell that gains a key and loses it again keeps its text; a key alone leaves the
    // text empty.
    t.put_Key(0, 1, "k");
    // An empty key removes the key.
    t.put_Key(0, 1, "");
    t.put_Key(2, 0, "only");
    EXPECT_EQ(t.get_Text(0, 1), "old");
    EXPECT_EQ(t.get_Text(2, 0), "");
    EXPECT_EQ(t.get_Key(2, 0), "only");
}

// A per-cell model of the same operations, with the rules for new rows and columns and for the
// row and column setters; after every step the grid must read exactly as the model.
struct ModelCell {
    OLE_COLOR Back = 0;
    OLE_COLOR Fore = 0;
    VARIANT_BOOL Bold = VARIANT_FALSE;
    std::int32_t Mode = 0;
    std::int32_t Style = 0;
    std::string Text;
    std::string Key;
    VARIANT_BOOL CheckEnable = VARIANT_TRUE;
    // These five fields are what cells may share as one format. Text, Key and CheckEnable belong
    // to the single cell and stay out of the count of distinct formats.
    auto Format() const { return std::tuple(Back, Fore, Bold, Mode, Style); }
};

class Model {
public:
    // The model starts from what the control reports, so the test checks how cells change and not
    // what they first hold.
    explicit Model(Tabrix& t) {
        rows_ = t.Rows;
        cols_ = t.Cols;
        for (int r = -1; r < rows_; ++r)
            for (int c = -1; c < cols_; ++c)
                cells_[{r, c}] = Read(t, r, c);
    }
    static ModelCell Read(Tabrix& t, int r, int c) {
        const auto row = static_cast<short>(r), col = static_cast<short>(c);
        // The values fill ModelCell by position, so their order must follow its fields.
        return {t.get_CellBackColor(row, col), t.get_CellForeColor(row, col), t.get_CellFontBold(row, col),
                t.get_CellMode(row, col),      t.get_CellStyle(row, col),     t.get_Text(row, col),
                t.get_Key(row, col),           t.get_CheckEnable(row, col)};
    }
    // at throws for a cell outside the grid, where the index operator would quietly add a blank
    // one.
    ModelCell& At(int r, int c) { return cells_.at({r, c}); }
    // At most one of the two loops does anything. Going from 4 rows to 6, row 4 copies row 3 and
    // row 5 then copies the new row 4, so the order must be upward. rows_ changes last because
    // both loops measure against the old count.
    void Rows(int rows) {
        for (int r = rows_; r < rows; ++r)
            for (int c = -1; c < cols_; ++c)
                cells_[{r, c}] = Fresh(At(r - 1, c));
        for (int r = rows; r < rows_; ++r)
            for (int c = -1; c < cols_; ++c)
                cells_.erase({r, c});
        rows_ = rows;
    }
    // Works as Rows does, sideways: each new column copies the one to its left, header row
    // included.
    void Cols(int cols) {
        for (int c = cols_; c < cols; ++c)
            for (int r = -1; r < rows_; ++r)
                cells_[{r, c}] = Fresh(At(r, c - 1));
        for (int c = cols; c < cols_; ++c)
            for (int r = -1; r < rows_; ++r)
                cells_.erase({r, c});
        cols_ = cols;
    }
    int RowCount() const { return rows_; }
    int ColCount() const { return cols_; }
    std::size_t DistinctFormats() const {
        std::set<std::tuple<OLE_COLOR, OLE_COLOR, VARIANT_BOOL, std::int32_t, std::int32_t>> formats;
        for (const auto& [at, cell] : cells_)
            formats.insert(cell.Format());
        return formats.size();
    }
    // Compares every cell and not just the one touched, so a write that leaks into another cell
    // through shared storage is caught at the step where it happens.
    void ExpectMatches(Tabrix& t, int step) {
        for (const auto& [at, cell] : cells_) {
            const ModelCell got = Read(t, at.first, at.second);
            ASSERT_EQ(got.Format(), cell.Format())
                << "step " << step << " cell " << at.first << "," << at.second;
            ASSERT_EQ(got.Text, cell.Text) << "step " << step;
            ASSERT_EQ(got.Key, cell.Key) << "step " << step;
            ASSERT_EQ(got.CheckEnable, cell.CheckEnable) << "step " << step;
        }
    }

private:
    // What a new row or column takes from its neighbour: the format is kept, while text and key
    // start empty and the check is enabled again.
    static ModelCell Fresh(const ModelCell& from) {
        ModelCell cell = from;
        cell.Text.clear();
        cell.Key.clear();
        cell.CheckEnable = VARIANT_TRUE;
        return cell;
    }
    int rows_ = 0;
    int cols_ = 0;
    std::map<std::pair<int, int>, ModelCell> cells_;
};

TEST(CellStorageTest, RandomPutsAndDimensionChangesReadAsAPerCellModel) {
    HostedControl host(200, 120);
    Tabrix& t = host.Control();
    t.put_Rows(4);
    t.put_Cols(4);
    t.put_FixedRows(Variant::I2(1));
    t.put_FixedCols(1);
    Model model(t);
    // The fixed seed repeats the same sequence on each run, so a reported step can be reached
    // again.
    std::mt19937 random(20261224);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // With just three colours, cells often arrive at equal formats by different routes, which is
    // what puts the sharing to work.
    const OLE_COLOR colours[] = {0x10, 0x20, 0x30};
    for (int step = 0; step < 1500; ++step) {
        // Both picks start at -1, so header cells are drawn too; the upper bounds follow the
        // model's current size.
        const int r = pick(-1, model.RowCount() - 1), c = pick(-1, model.ColCount() - 1);
        const auto row = static_cast<short>(r), col = static_cast<short>(c);
        const OLE_COLOR colour = colours[pick(0, 2)];
        switch (pick(0, 10)) {
        case 0:
            t.put_CellBackColor(row, col, colour), model.At(r, c).Back = colour;
            break;
        case 1:
            t.put_CellForeColor(row, col, colour), model.At(r, c).Fore = colour;
            break;
        case 2: {
            VARIANT_BOOL bold = pick(0, 1) ? VARIANT_TRUE : VARIANT_FALSE;
            t.put_CellFontBold(row, col, bold);
            model.At(r, c).Bold = bold;
            break;
        }
        case 3: {
            // Three times in four the text is new and unique to the step; otherwise the cell is
            // cleared.
            std::string text = pick(0, 3) ? "t" + std::to_string(step) : "";
            t.put_Text(row, col, text);
            model.At(r, c).Text = text;
            break;
        }
        case 4: {
            std::string key = pick(0, 1) ? "k" + std::to_string(step % 7) : "";
            t.put_Key(row, col, key);
            model.At(r, c).Key = key;
            break;
        }
        case 5: {
            VARIANT_BOOL enable = pick(0, 1) ? VARIANT_TRUE : VARIANT_FALSE;
            t.put_CheckEnable(row, col, enable);
            model.At(r, c).CheckEnable = enable;
            break;
        }
        case 6: // a header row's colour reaches its header cells too
            t.put_RowBackColor(row, colour);
            // An ordinary row starts at column 0 and leaves its header cell alone; row -1 starts
            // at the corner.
            for (int k = r < 0 ? -1 : 0; k < model.ColCount(); ++k)
                model.At(r, k).Back = colour;
            break;
        case 7: {
            const auto style = static_cast<tbCellStyleEnum>(pick(0, 3));
            t.put_ColStyle(col, style);
            // The same rule turned sideways: only column -1 includes the corner, and other columns
            // leave row -1 as it is.
            for (int k = c < 0 ? -1 : 0; k < model.RowCount(); ++k)
                model.At(k, c).Style = style;
            break;
        }
        case 8: { // modes never reach header cells
            const auto mode = static_cast<tbCellModeEnum>(pick(0, 3));
            t.put_RowMode(row, mode);
            // k starts at 0 for each row, so column -1 keeps its mode; with r at -1, the cells
            // from (-1, 0) on do take it.
            for (int k = 0; k < model.ColCount(); ++k)
                model.At(r, k).Mode = mode;
            break;
        }
        case 9: {
            // The range lies on both sides of the starting 4, so the grid grows and shrinks. It
            // never drops below 1, so there is always an ordinary row to copy from.
            const int rows = pick(1, 7);
            t.put_Rows(static_cast<short>(rows));
            model.Rows(rows);
            break;
        }
        default: {
            const int cols = pick(1, 7);
            t.put_Cols(static_cast<short>(cols));
            model.Cols(cols);
            break;
        }
        }
        model.ExpectMatches(t, step);
        // A failed ASSERT leaves only ExpectMatches, not this loop. Without this check, the
        // remaining steps would run on against a grid that already differs.
        if (::testing::Test::HasFatalFailure()) return;
        // Held once: no more formats than the cells have distinct ones, beside the default and
        // the header look that new storage starts from.
        ASSERT_LE(t.Formats.Size(), model.DistinctFormats() + 2) << "step " << step;
    }
}

} // namespace
} // namespace tabrix
