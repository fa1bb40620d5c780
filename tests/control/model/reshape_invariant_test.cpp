// Seeded sequences of merges, structural edits, sorts, selections and size changes on small grids:
// after every step each covered cell points to a parent inside the grid whose span covers it, no
// span reaches past the grid, the selection lists agree with the records' flags, and the focus
// cell is the parent of the current cell.
#include "control/render/paint_fixture.h"

#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>

namespace tabrix {
namespace {

using namespace testing;

// What is wrong with the grid, or "" when nothing is.
std::string Fault(Tabrix& t) {
    // Faults are collected rather than returned at the first one, so one broken step can name
    // several cells.
    std::ostringstream out;
    // Header rows and columns have negative indices, so starting at -FixedRows and -FixedCols puts
    // header cells under the same rules.
    for (int r = -t.FixedRows; r <= t.Rows - 1; ++r)
        for (int c = -t.FixedCols; c <= t.Cols - 1; ++c) {
            const GridCell& cell = t.CellRecords(r, c);
            // Rows - r counts the rows left including r itself: with 5 rows, a parent at row 3 may
            // span 2 but not 3. Spans of 0 or below pass, since the setters can store them.
            if (cell.RowSpan() > t.Rows - r || cell.ColSpan() > t.Cols - c)
                out << "span past the grid at " << r << "," << c;
            // A cell outside a block must have both offsets at 0; anything else is a leftover of a
            // block that was dissolved or moved.
            if (!cell.Covered()) {
                if (cell.ParentRowOffset() || cell.ParentColOffset())
                    out << "offsets outside a block at " << r << "," << c;
                continue;
            }
            // Offsets are relative to the cell: one at column 2 whose parent is at column 0 holds
            // -2.
            const int pr = r + cell.ParentRowOffset();
            const int pc = c + cell.ParentColOffset();
            // The parent is the top left cell of its block, so a positive offset is a fault even
            // inside the grid. The continue also keeps the lookup below from reading a record that
            // does not exist.
            if (!t.IsGridCell(pr, pc) || cell.ParentRowOffset() > 0 || cell.ParentColOffset() > 0) {
                out << "parent outside at " << r << "," << c;
                continue;
            }
            const GridCell& parent = t.CellRecords(pr, pc);
            // A stored span of 0 still covers the parent's own row or column, hence the minimum of
            // 1. A parent at row 2 with span 3 covers rows 2 to 4, so a cell at row 5 pointing to
            // it is a fault.
            if (r >= pr + std::max<int>(parent.RowSpan(), 1) || c >= pc + std::max<int>(parent.ColSpan(), 1))
                out << "parent does not cover " << r << "," << c;
        }
    // The range is tested first, so a stale entry is reported instead of being used as an index.
    for (const short i : t.Selection.SelectedRows.Entries())
        if (i < 0 || i >= t.Rows || !t.RowRecords[i].RowSelected) out << "row entry " << i;
    for (const short i : t.Selection.SelectedCols.Entries())
        if (i < 0 || i >= t.Cols || !t.ColRecords[i].ColSelected) out << "column entry " << i;
    // The other direction, from flag to list. The walk includes header rows while the entry check
    // above refuses negative indices, so together they demand that no header row is flagged.
    for (int r = -t.FixedRows; r <= t.Rows - 1; ++r)
        if (t.RowRecords[r].RowSelected && !t.Selection.SelectedRows.Contains(static_cast<short>(r)))
            out << "row flag " << r;
    for (int c = -t.FixedCols; c <= t.Cols - 1; ++c)
        if (t.ColRecords[c].ColSelected && !t.Selection.SelectedCols.Contains(static_cast<short>(c)))
            out << "column flag " << c;
    // The comparison needs a current cell inside the grid and a focus that is set; the order of
    // the tests keeps ParentRowOf from being asked about a cell outside.
    if (t.IsGridCell(t.CurrentRow, t.CurrentCol) && t.Current.FocusRow != NoCell &&
        t.Current.FocusCol != NoCell &&
        (t.Current.FocusRow != t.ParentRowOf(t.CurrentRow, t.CurrentCol) ||
         t.Current.FocusCol != t.ParentColOf(t.CurrentRow, t.CurrentCol)))
        out << "focus not the current cell's parent";
    return out.str();
}

TEST(ReshapeInvariantTest, SpansSelectionAndFocusStayConsistent) {
    // Each seed gets its own control and generator, so a failing seed can be run alone. The same
    // seed repeats the same steps only with the same compiler and standard library, which decide
    // argument evaluation order and how the distribution maps numbers.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        HostedControl host(200, 120);
        Tabrix& t = host.Control();
        std::mt19937 random(seed);
        const auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        // Zero rows or columns are allowed, so empty grids take part too.
        Shape(t, static_cast<short>(pick(0, 7)), static_cast<short>(pick(0, 5)),
              static_cast<short>(pick(0, 2)), static_cast<short>(pick(0, 2)));
        if (t.Cols > 0) t.put_SortType(0, tbNumeric);
        // Records action numbers only; the arguments come back by running the seed again.
        std::string trail;
        for (int step = 0; step < 60; ++step) {
            // Mostly indices of the grid, a few just outside it.
            const auto row = [&] { return static_cast<short>(pick(-t.FixedRows - 1, t.Rows)); };
            const auto col = [&] { return static_cast<short>(pick(-t.FixedCols - 1, t.Cols)); };
            // Includes -1 and 0, so refused and empty edits are mixed in with real ones.
            const auto count = [&] { return static_cast<short>(pick(-1, 3)); };
            // Each span setter has two of the sixteen numbers, so blocks are common; 15 is shared
            // by the size and current cell changes.
            const int action = pick(0, 15);
            trail += std::to_string(action) + " ";
            try {
                switch (action) {
                case 0:
                case 1:
                    t.put_RowSpan(row(), col(), static_cast<short>(pick(-1, 5)));
                    break;
                case 2:
                case 3:
                    t.put_ColSpan(row(), col(), static_cast<short>(pick(-1, 5)));
                    break;
                case 4:
                    t.InsertRows(row(), count());
                    break;
                case 5:
                    t.InsertCols(col(), count());
                    break;
                case 6:
                    t.DeleteRows(row(), count());
                    break;
                case 7:
                    t.DeleteCols(col(), count());
                    break;
                case 8:
                    t.MoveRow(row(), row());
                    break;
                case 9:
                    t.MoveCol(col(), col());
                    break;
                case 10:
                    t.CopyRow(row(), row());
                    break;
                case 11:
                    t.CopyCol(col(), col());
                    break;
                case 12: {
                    // Without the column test, a grid with no columns would ask pick for the range
                    // 0 to -1, which the distribution does not allow. Values 0 to 3 make ties
                    // likely.
                    for (short r = 0; r < t.Rows && t.Cols + t.FixedCols > 0; ++r)
                        t.CellAt(r, static_cast<short>(pick(-t.FixedCols, t.Cols - 1)))
                            .SetText(std::to_string(pick(0, 3)));
                    SafeArray cols(0, {Variant::I2(col()), Variant::I2(col())});
                    t.Sort(cols);
                    break;
                }
                case 13:
                    t.put_RowSelected(row(), VARIANT_TRUE);
                    break;
                case 14:
                    t.put_ColSelected(col(), VARIANT_TRUE);
                    break;
                default:
                    switch (pick(0, 3)) {
                    case 0:
                        t.put_Rows(static_cast<short>(pick(0, 8)));
                        break;
                    case 1:
                        t.put_Cols(static_cast<short>(pick(0, 6)));
                        break;
                    case 2:
                        t.put_FixedRows(Variant::I2(static_cast<short>(pick(0, 2))));
                        break;
                    default:
                        // If the row is refused, the exception skips the column as well.
                        t.put_CurrentRow(row());
                        t.put_CurrentCol(col());
                        break;
                    }
                }
            } catch (const AutomationError&) {
                // Refused arguments leave the grid as it was; the checks below say so.
            }
            const std::string fault = Fault(t);
            // ASSERT leaves the test at the first faulty step, so the trail ends with the action
            // that broke the grid.
            ASSERT_EQ(fault, "") << "seed " << seed << " after " << trail;
        }
    }
}

} // namespace
} // namespace tabrix
