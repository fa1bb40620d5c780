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

#include <algorithm>
#include <bit>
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
    std::vector<std::string> Texts; // tbAlphaNum: the lower-cased key texts
    // tbNumeric, tbDate: the value each row's key counts as. A key that does not convert counts
    // as the last key of its kind that converted on its side within the comparison, or 0. As
    // every key before the deciding one compared equal, that is the value the row's previous
    // key of the kind counted as, whatever the other row holds: so it is fixed per row, and
    // taken once here.
    std::vector<double> Values;
};

// What the Shell sort moves: a row's index before sorting, with its first key in a form that
// decides most comparisons without looking elsewhere.
struct SortEntry {
    std::uint64_t Lead = 0; // text: the first eight bytes, big-endian, zero-padded; number or
                            // date: the value's bits
    std::int32_t RowIndex = 0;
};

double ValueOf(std::uint64_t bits) {
    return std::bit_cast<double>(bits);
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The key's lower-case form. ASCII text, most keys, only has its capitals mapped.
std::string LowerKey(std::string_view text) {
    if (!IsAscii(text)) return LowerCase(text);
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    return lower;
}

// The first eight bytes as a number that orders like the bytes: where two leads differ, the
// texts differ there too, in the same order; equal leads leave the decision to the texts.
std::uint64_t LeadOf(std::string_view text) {
    std::uint64_t lead = 0;
    for (std::size_t i = 0; i < 8; ++i)
        lead = lead << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    return lead;
}

class RowOrder {
public:
    explicit RowOrder(std::vector<SortKeys> keys) : keys_(std::move(keys)) {}

    SortEntry EntryOf(std::int32_t row) const {
        SortEntry e;
        e.RowIndex = row;
        if (keys_.empty()) return e;
        const SortKeys& first = keys_.front();
        const auto i = static_cast<std::size_t>(row);
        if (first.Type == tbAlphaNum) e.Lead = LeadOf(first.Texts[i]);
        if (first.Type == tbNumeric || first.Type == tbDate)
            e.Lead = std::bit_cast<std::uint64_t>(first.Values[i]);
        return e;
    }

    // Whether the row a belongs after the row b: the first sort column whose keys differ
    // decides; texts compare byte by byte, a proper prefix being smaller.
    bool SortsAfter(const SortEntry& a, const SortEntry& b) const {
        for (std::size_t k = 0; k < keys_.size(); ++k) {
            const SortKeys& keys = keys_[k];
            const auto ia = static_cast<std::size_t>(a.RowIndex);
            const auto ib = static_cast<std::size_t>(b.RowIndex);
            switch (keys.Type) {
            case tbAlphaNum: {
                if (k == 0 && a.Lead != b.Lead) return keys.Descending ? a.Lead < b.Lead : a.Lead > b.Lead;
                const int order = keys.Texts[ia].compare(keys.Texts[ib]);
                if (order == 0) continue;
                return keys.Descending ? order < 0 : order > 0;
            }
            case tbNumeric:
            case tbDate: {
                const double va = k == 0 ? ValueOf(a.Lead) : keys.Values[ia];
                const double vb = k == 0 ? ValueOf(b.Lead) : keys.Values[ib];
                if (va == vb) continue;
                return keys.Descending ? va < vb : va > vb;
            }
            default:
                continue;
            }
        }
        return false;
    }

    // The rows' indices before sorting, in their sorted order.
    std::vector<std::int32_t> Sorted(int rows) const {
        std::vector<SortEntry> entry;
        entry.reserve(static_cast<std::size_t>(rows));
        for (std::int32_t i = 0; i < rows; ++i)
            entry.push_back(EntryOf(i));
        if (rows >= 2) { // fewer have nothing to order, and a gap of 0 would never end the passes
            std::int32_t h = 1;
            while (h <= rows)
                h = 3 * h + 1;
            do {
                h /= 3;
                for (std::int32_t i = h; i < rows; ++i) {
                    const SortEntry v = entry[static_cast<std::size_t>(i)];
                    std::int32_t j = i - h;
                    if (!SortsAfter(entry[static_cast<std::size_t>(j)], v)) continue;
                    do {
                        entry[static_cast<std::size_t>(j + h)] = entry[static_cast<std::size_t>(j)];
                        j -= h;
                    } while (j >= 0 && SortsAfter(entry[static_cast<std::size_t>(j)], v));
                    entry[static_cast<std::size_t>(j + h)] = v;
                }
            } while (h != 1);
        }
        std::vector<std::int32_t> order;
        order.reserve(entry.size());
        for (const SortEntry& e : entry)
            order.push_back(e.RowIndex);
        return order;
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
    // Each row's last converted number and date so far, along the sort columns.
    std::vector<double> lastNumber(rows, 0.0);
    std::vector<double> lastDate(rows, 0.0);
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
        } else {
            continue; // compares equal: no keys needed
        }
        for (std::size_t i = 0; i < rows; ++i) {
            const GridCell& cell = CellRecords(static_cast<int>(i), c);
            const std::string_view text = useKey ? cell.Key() : cell.Text();
            if (out.Type == tbAlphaNum) {
                out.Texts.push_back(LowerKey(text));
            } else {
                // The conversions fold ASCII letters themselves: only other text is lower-cased
                // first, as a letter beyond ASCII may lower-case to one of them.
                std::string lower;
                const std::string_view key = IsAscii(text) ? text : std::string_view(lower = LowerCase(text));
                double& last = (out.Type == tbNumeric ? lastNumber : lastDate)[i];
                double value = 0;
                if (out.Type == tbNumeric ? TextToDouble(key, value) : TextToDate(key, value)) last = value;
                out.Values[i] = last;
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
    constexpr std::int32_t Ahead = 8;
    for (std::int32_t i = 0; i < Rows; ++i) {
        // The rows a few positions on are mostly still where they started: asking for them now
        // hides the wait for memory behind the exchanges between.
        if (i + Ahead < Rows) CellRecords.PrefetchRow(order[static_cast<std::size_t>(i + Ahead)]);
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
