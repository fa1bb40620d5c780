// Sorting the scrolling rows by several columns, first column first: each row's keys are taken
// once (the cells' texts or keys, lower-cased; numbers and dates converted), a Shell sort orders
// the rows' entries, and the rows then move into that order in place, each exchanged at most once
// per position, by following a map of where the rows went. Header rows stay.
//
// The Shell sort is not stable: rows with equal keys come out in the order its gaps give, and
// that order is part of the behaviour hosts see, so the gaps and the insertion steps are exactly
// these. The gaps are computed in 32 bits, so grids of 29524 rows and more sort too; below that
// the gaps are the same as in 16 bits.
#include "control/core/tabrix.h"
#include "control/model/span_edit.h"
#include "tabrix/automation/strings.h"

#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

namespace tabrix {

namespace {

// One sort column's keys for every scrolling row, by the row's index before sorting.
struct SortKeys {
    std::int32_t Type = tbAlphaNum; // tbTypeColEnum; any other value compares equal
    bool Descending = false;
    std::vector<std::string> Texts;       // tbAlphaNum: the lower-cased key texts
    std::vector<double> Values;           // tbNumeric, tbDate: the converted keys
    std::vector<unsigned char> Converted; // whether the key converted
};

class RowOrder {
public:
    explicit RowOrder(std::vector<SortKeys> keys) : keys_(std::move(keys)) {}

    // Whether the row a belongs after the row b. A key that does not convert counts as the last
    // key of its kind that converted on its side within this comparison, or 0; taking every
    // key's value in turn as the last one gives exactly that, as keys compared before the
    // deciding one were equal on both sides.
    bool SortsAfter(std::int32_t a, std::int32_t b) const {
        double lastNumber[2] = {0, 0};
        double lastDate[2] = {0, 0};
        for (const SortKeys& k : keys_) {
            const auto ua = static_cast<std::size_t>(a);
            const auto ub = static_cast<std::size_t>(b);
            switch (k.Type) {
            case tbAlphaNum: {
                const std::string_view ka = k.Texts[ua];
                const std::string_view kb = k.Texts[ub];
                if (ka == kb) continue;
                return k.Descending ? ka < kb : ka > kb;
            }
            case tbNumeric:
            case tbDate: {
                double* last = k.Type == tbNumeric ? lastNumber : lastDate;
                const double va = k.Converted[ua] ? k.Values[ua] : last[0];
                const double vb = k.Converted[ub] ? k.Values[ub] : last[1];
                last[0] = va;
                last[1] = vb;
                if (va == vb) continue;
                return k.Descending ? va < vb : va > vb;
            }
            default:
                continue;
            }
        }
        return false;
    }

    // The rows' indices before sorting, in their sorted order.
    std::vector<std::int32_t> Sorted(int rows) const {
        std::vector<std::int32_t> entry(static_cast<std::size_t>(rows));
        std::iota(entry.begin(), entry.end(), 0);
        if (rows < 2) return entry; // nothing to order; a gap of 0 would never end the passes
        std::int32_t h = 1;
        while (h <= rows)
            h = 3 * h + 1;
        do {
            h /= 3;
            for (std::int32_t i = h; i < rows; ++i) {
                const std::int32_t v = entry[static_cast<std::size_t>(i)];
                std::int32_t j = i - h;
                if (!SortsAfter(entry[static_cast<std::size_t>(j)], v)) continue;
                do {
                    entry[static_cast<std::size_t>(j + h)] = entry[static_cast<std::size_t>(j)];
                    j -= h;
                } while (j >= 0 && SortsAfter(entry[static_cast<std::size_t>(j)], v));
                entry[static_cast<std::size_t>(j + h)] = v;
            }
        } while (h != 1);
        return entry;
    }

private:
    std::vector<SortKeys> keys_;
};

} // namespace

void Tabrix::Sort(SafeArray& cols) {
    // The columns first: one that is not a column of the grid, or more than the work data has
    // room for, changes nothing. An element that does not convert is reported with the
    // selection cleared already, as sorting clears it first.
    if (cols.Count() > static_cast<std::size_t>(Cols) + 1) Raise(Err::SubscriptOutOfRange);
    std::vector<short> sortCols;
    sortCols.reserve(cols.Count());
    for (const Variant& item : cols) {
        short c = 0;
        try {
            c = item.ToI2();
        } catch (const AutomationError&) {
            ClearSelection(true, true);
            throw;
        }
        if (c < -FixedCols || c > Cols - 1) Raise(Err::SubscriptOutOfRange);
        sortCols.push_back(c);
    }

    // The keys, before anything changes.
    std::vector<SortKeys> keys(sortCols.size());
    const auto rows = static_cast<std::size_t>(Rows);
    for (std::size_t k = 0; k < sortCols.size(); ++k) {
        const short c = sortCols[k];
        const GridCol& col = ColRecords[c];
        SortKeys& out = keys[k];
        out.Type = col.SortType;
        out.Descending = col.SortOrder == tbDesc;
        const bool useKey = col.SortUseKey != VARIANT_FALSE;
        if (out.Type == tbAlphaNum) {
            out.Texts.reserve(rows);
        } else if (out.Type == tbNumeric || out.Type == tbDate) {
            out.Values.assign(rows, 0.0);
            out.Converted.assign(rows, 0);
        } else {
            continue; // compares equal: no keys needed
        }
        for (std::size_t i = 0; i < rows; ++i) {
            const GridCell& cell = CellRecords(static_cast<int>(i), c);
            std::string lower = LowerCase(useKey ? cell.Key() : cell.Text());
            if (out.Type == tbAlphaNum) {
                out.Texts.push_back(std::move(lower));
            } else {
                double value = 0;
                const bool converted =
                    out.Type == tbNumeric ? TextToDouble(lower, value) : TextToDate(lower, value);
                out.Values[i] = value;
                out.Converted[i] = converted ? 1 : 0;
            }
        }
    }
    std::vector<std::int32_t> landsAt(rows);
    CellRecords.ReserveScratch(static_cast<std::size_t>(Cols + FixedCols));

    // An open editor would write into whatever row moves under it.
    HideEditorWindows();
    ClearSelection(true, true);
    const std::vector<std::int32_t> order = RowOrder(std::move(keys)).Sorted(Rows);

    // Blocks of several rows whose rows do not land together are dissolved; blocks within a row
    // travel with it.
    for (std::size_t i = 0; i < rows; ++i)
        landsAt[static_cast<std::size_t>(order[i])] = static_cast<std::int32_t>(i);
    DissolveCutBlocks(true, [&](int r) { return r < 0 ? r : landsAt[static_cast<std::size_t>(r)]; });

    // Position i takes the row that belongs there: it lies where the rows exchanged before it
    // sent it, found by following the map from its old position.
    std::vector<std::int32_t>& location = landsAt; // reused: the map starts as the identity
    std::iota(location.begin(), location.end(), 0);
    for (std::int32_t i = 0; i < Rows; ++i) {
        std::int32_t d = order[static_cast<std::size_t>(i)];
        while (location[static_cast<std::size_t>(d)] != d)
            d = location[static_cast<std::size_t>(d)];
        if (d == i) continue;
        std::swap(RowRecords[i], RowRecords[d]);
        CellRecords.SwapRows(i, d);
        location[static_cast<std::size_t>(i)] = d;
    }

    ResolveFocus();
    RedrawGrid();
}

// --- Each column's sort settings, read only by Sort.

tbTypeColEnum Tabrix::get_SortType(short col) {
    return static_cast<tbTypeColEnum>(ColAt(col).SortType);
}

void Tabrix::put_SortType(short col, tbTypeColEnum newVal) {
    ColAt(col).SortType = newVal;
}

tbOrderEnum Tabrix::get_SortOrder(short col) {
    return static_cast<tbOrderEnum>(ColAt(col).SortOrder);
}

void Tabrix::put_SortOrder(short col, tbOrderEnum newVal) {
    ColAt(col).SortOrder = newVal;
}

VARIANT_BOOL Tabrix::get_SortUseKey(short col) {
    return ColAt(col).SortUseKey;
}

void Tabrix::put_SortUseKey(short col, VARIANT_BOOL newVal) {
    ColAt(col).SortUseKey = newVal;
}

short Tabrix::get_ColOrder(short col) {
    return ColAt(col).ColOrder;
}

} // namespace tabrix
