// Sorting and the structural edits of the hosted control.
//
//   reshape_bench --benchmark_repetitions=5
//
// BM_Sort_Text, _Numeric, _Two: Sort of 29000 rows x 10 columns by one text column, by one
// numeric column, and by a text column (100 distinct words) then a numeric one, on shuffled rows;
// the _Sorted variants sort rows already in order. Each is compared with BM_Floor_<same suffix>:
// std::sort of the row indices by the same keys, prepared beforehand (lower-cased texts,
// converted numbers). Sort itself includes taking the keys, the row moves and the repaint of a
// 640 x 360 view.
//
// BM_InsertRows_Rows, BM_DeleteRows_Rows, BM_MoveRow_Rows: InsertRows(0), DeleteRows(0) and
// MoveRow from the first to the last of 30000 rows x 10 columns, beside BM_Floor_Rows: moving
// the cell block and the row records by one row with memmove, what any of them must at least
// touch. BM_InsertCols_Cols, BM_DeleteCols_Cols: InsertCols(0) and DeleteCols(0) on the same
// grid, beside BM_Floor_Cols: copying every row's cells once into a block one column wider.
// The edits are timed alone (manual time); the edit that undoes one is not.
#include "control/control_fixture.h"
#include "ratio_reporter.h"
#include "table_text.h"
#include "tabrix/automation/strings.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace tabrix {
namespace {

constexpr short SortRows = 29000;
constexpr short EditRows = 30000;
constexpr short GridCols = 10;

// Column 0: words, column 1: numbers, the others short texts. Row i holds key i of each column.
using bench::Word;
std::string Number(int i) {
    return std::to_string((i * 7919) % 100000) + "." + std::to_string(i % 100);
}

struct SortGrid {
    testing::HostedControl host{640, 360};
    Tabrix& t = host.Control();
    std::vector<int> order; // the key index each row gets
    int distinctWords;

    explicit SortGrid(int words) : distinctWords(words) {
        t.put_Cols(GridCols);
        t.put_Rows(SortRows);
        t.put_SortType(1, tbNumeric);
        order.resize(SortRows);
        std::iota(order.begin(), order.end(), 0);
        Shuffle();
        for (short r = 0; r < SortRows; ++r)
            for (short c = 2; c < GridCols; ++c)
                t.CellAt(r, c).SetText("R" + std::to_string(r));
    }
    // Rows in a new random order (or in key order).
    void Shuffle(bool sorted = false) {
        static std::mt19937 random(7);
        if (sorted)
            std::sort(order.begin(), order.end());
        else
            std::shuffle(order.begin(), order.end(), random);
        for (short r = 0; r < SortRows; ++r) {
            const int key = order[static_cast<std::size_t>(r)];
            t.CellAt(r, 0).SetText(Word(key % distinctWords));
            t.CellAt(r, 1).SetText(Number(key));
        }
    }
};

void SortBy(benchmark::State& state, std::vector<short> cols, int words, bool sorted) {
    SortGrid grid(words);
    std::vector<Variant> items;
    for (short c : cols)
        items.push_back(Variant::I2(c));
    SafeArray array(0, items);
    if (sorted) grid.t.Sort(array); // in order from the start
    for (auto _ : state) {
        if (!sorted) grid.Shuffle();
        const auto start = std::chrono::steady_clock::now();
        grid.t.Sort(array);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// std::sort of the row indices by the keys Sort would prepare from the same grid.
void FloorSort(benchmark::State& state, bool text, bool number, int words, bool sorted) {
    SortGrid grid(words);
    if (sorted) grid.Shuffle(true);
    std::vector<std::string> texts;
    std::vector<double> numbers;
    for (short r = 0; r < SortRows; ++r) {
        texts.push_back(LowerCase(grid.t.CellAt(r, 0).Text()));
        double v = 0;
        TextToDouble(grid.t.CellAt(r, 1).Text(), v);
        numbers.push_back(v);
    }
    std::vector<int> rows(SortRows);
    for (auto _ : state) {
        std::iota(rows.begin(), rows.end(), 0);
        const auto start = std::chrono::steady_clock::now();
        std::sort(rows.begin(), rows.end(), [&](int a, int b) {
            if (text) {
                const int c = texts[static_cast<std::size_t>(a)].compare(texts[static_cast<std::size_t>(b)]);
                if (c != 0 || !number) return c < 0;
            }
            return numbers[static_cast<std::size_t>(a)] < numbers[static_cast<std::size_t>(b)];
        });
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(rows.data());
    }
}

void BM_Sort_Text(benchmark::State& s) {
    SortBy(s, {0}, 100000, false);
}
void BM_Sort_TextSorted(benchmark::State& s) {
    SortBy(s, {0}, 100000, true);
}
void BM_Sort_Numeric(benchmark::State& s) {
    SortBy(s, {1}, 100000, false);
}
void BM_Sort_NumericSorted(benchmark::State& s) {
    SortBy(s, {1}, 100000, true);
}
void BM_Sort_Two(benchmark::State& s) {
    SortBy(s, {0, 1}, 100, false);
}
void BM_Sort_TwoSorted(benchmark::State& s) {
    SortBy(s, {0, 1}, 100, true);
}
void BM_Floor_Text(benchmark::State& s) {
    FloorSort(s, true, false, 100000, false);
}
void BM_Floor_TextSorted(benchmark::State& s) {
    FloorSort(s, true, false, 100000, true);
}
void BM_Floor_Numeric(benchmark::State& s) {
    FloorSort(s, false, true, 100000, false);
}
void BM_Floor_NumericSorted(benchmark::State& s) {
    FloorSort(s, false, true, 100000, true);
}
void BM_Floor_Two(benchmark::State& s) {
    FloorSort(s, true, true, 100, false);
}
void BM_Floor_TwoSorted(benchmark::State& s) {
    FloorSort(s, true, true, 100, true);
}
BENCHMARK(BM_Floor_Text)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_Text)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_TextSorted)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_TextSorted)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_Numeric)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_Numeric)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_NumericSorted)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_NumericSorted)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_Two)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_Two)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_TwoSorted)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_TwoSorted)->UseManualTime()->Unit(benchmark::kMillisecond);

struct EditGrid {
    testing::HostedControl host{640, 360};
    Tabrix& t = host.Control();
    EditGrid() {
        t.put_Cols(GridCols);
        t.put_Rows(EditRows);
        for (short r = 0; r < EditRows; ++r)
            t.CellAt(r, 0).SetText("R" + std::to_string(r));
    }
};

template <class Edit, class Undo>
void TimeEdit(benchmark::State& state, Edit edit, Undo undo) {
    EditGrid grid;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        edit(grid.t);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        undo(grid.t);
    }
}

void BM_InsertRows_Rows(benchmark::State& s) {
    TimeEdit(
        s, [](Tabrix& t) { t.InsertRows(0); }, [](Tabrix& t) { t.DeleteRows(0); });
}
void BM_DeleteRows_Rows(benchmark::State& s) {
    TimeEdit(
        s, [](Tabrix& t) { t.DeleteRows(0); }, [](Tabrix& t) { t.InsertRows(0); });
}
void BM_MoveRow_Rows(benchmark::State& s) {
    TimeEdit(
        s, [](Tabrix& t) { t.MoveRow(0, EditRows - 1); }, [](Tabrix&) {});
}
void BM_InsertCols_Cols(benchmark::State& s) {
    TimeEdit(
        s, [](Tabrix& t) { t.InsertCols(0); }, [](Tabrix& t) { t.DeleteCols(0); });
}
void BM_DeleteCols_Cols(benchmark::State& s) {
    TimeEdit(
        s, [](Tabrix& t) { t.DeleteCols(0); }, [](Tabrix& t) { t.InsertCols(0); });
}

// The least an edit of row 0 moves: every cell and row record by one row.
void BM_Floor_Rows(benchmark::State& state) {
    const std::size_t cells = static_cast<std::size_t>(EditRows + 1) * GridCols;
    std::vector<unsigned char> block(cells * 16, 1),
        rows(static_cast<std::size_t>(EditRows + 1) * sizeof(GridRow), 1);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::memmove(block.data() + GridCols * 16, block.data(), block.size() - GridCols * 16);
        std::memmove(rows.data() + sizeof(GridRow), rows.data(), rows.size() - sizeof(GridRow));
        benchmark::ClobberMemory();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
// The least an edit of column 0 moves: every row's cells once, into a block one column wider.
void BM_Floor_Cols(benchmark::State& state) {
    const std::size_t row = GridCols * 16;
    std::vector<unsigned char> from(EditRows * row, 1), to(EditRows * (row + 16), 0);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t r = 0; r < EditRows; ++r)
            std::memcpy(to.data() + r * (row + 16) + 16, from.data() + r * row, row);
        benchmark::ClobberMemory();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_Floor_Rows)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertRows_Rows)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteRows_Rows)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveRow_Rows)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_Cols)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertCols_Cols)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteCols_Cols)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tabrix

int main(int argc, char** argv) {
    return tabrix::bench::RunWithFloor(argc, argv, "BM_Floor_Rows");
}
