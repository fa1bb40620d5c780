// The grid's storage, driven through the control's members only: the heap a cell holds, and the
// cost of growing and shrinking Rows.
//
//   control_storage_bench --benchmark_repetitions=5
//
// BM_Heap_DefaultCell and BM_Heap_TextCell report the heap a grid of 30000 x 10 cells holds per
// cell, default or each with its own 8-character text: the C library's count of bytes in use
// plus those in blocks it mapped directly (mallinfo2), before and after.
// BM_RowsGrow_Rows puts Rows from 1 to 32000 on 10 columns, BM_RowsShrink_Rows from 32000 back
// to 1, each timing only its own direction. Their floor BM_Floor_Rows allocates and zeroes, once,
// as many bytes as the grid's storage holds for those rows (measured the same way before it).
// Freed memory stays mapped for the whole program (no directly mapped blocks, no trimming):
// otherwise the floor's one block of some 35 MB, above the C library's mapping threshold, would
// be mapped anew and fault in every page on each iteration while the grid reuses its smaller
// blocks, and the multiples would compare page faults instead of work.
#include "control/control_fixture.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <malloc.h>
#include <string>

namespace tabrix {
namespace {

constexpr short Columns = 10;
constexpr short HeapRows = 30000;
constexpr short MaxRows = 32000;

std::size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

double Cells(int rows) {
    return static_cast<double>(rows) * Columns;
}

void ReportHeap(benchmark::State& state, std::size_t before, std::size_t after, double cells) {
    const double bytes = static_cast<double>(after) - static_cast<double>(before);
    state.counters["heap_bytes"] = bytes;
    state.counters["heap_bytes_per_cell"] = bytes / cells;
}

void BM_Heap_DefaultCell(benchmark::State& state) {
    for (auto _ : state) {
        testing::HostedControl host;
        Tabrix& t = host.Control();
        t.put_Cols(Columns);
        const std::size_t before = HeapInUse();
        t.put_Rows(HeapRows);
        ReportHeap(state, before, HeapInUse(), Cells(HeapRows));
    }
}
BENCHMARK(BM_Heap_DefaultCell)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every cell its own text ("a0000000", "a0000001", ...), so that nothing is shared between
// cells. Painting is off: the glyph caches of the visible cells are no storage.
void BM_Heap_TextCell(benchmark::State& state) {
    for (auto _ : state) {
        testing::HostedControl host;
        Tabrix& t = host.Control();
        t.put_Redraw(VARIANT_FALSE);
        t.put_Cols(Columns);
        const std::size_t before = HeapInUse();
        t.put_Rows(HeapRows);
        int n = 0;
        for (short r = 0; r < HeapRows; ++r) {
            for (short c = 0; c < Columns; ++c, ++n) {
                char text[16];
                std::snprintf(text, sizeof text, "a%07d", n);
                t.put_Text(r, c, text);
            }
        }
        ReportHeap(state, before, HeapInUse(), Cells(HeapRows));
    }
}
BENCHMARK(BM_Heap_TextCell)->Iterations(1)->Unit(benchmark::kMillisecond);

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double>(end - start).count();
}

void BM_RowsGrow_Rows(benchmark::State& state) {
    testing::HostedControl host;
    Tabrix& t = host.Control();
    t.put_Cols(Columns);
    for (auto _ : state) {
        const auto start = Clock::now();
        t.put_Rows(MaxRows);
        state.SetIterationTime(Seconds(start, Clock::now()));
        t.put_Rows(1);
    }
    state.counters["cells"] = Cells(MaxRows - 1);
}
BENCHMARK(BM_RowsGrow_Rows)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RowsShrink_Rows(benchmark::State& state) {
    testing::HostedControl host;
    Tabrix& t = host.Control();
    t.put_Cols(Columns);
    for (auto _ : state) {
        t.put_Rows(MaxRows);
        const auto start = Clock::now();
        t.put_Rows(1);
        state.SetIterationTime(Seconds(start, Clock::now()));
    }
    state.counters["cells"] = Cells(MaxRows - 1);
}
BENCHMARK(BM_RowsShrink_Rows)->UseManualTime()->Unit(benchmark::kMillisecond);

// The bytes the grid's storage holds for rows 1 to 32000 beyond those it holds for one row.
std::size_t GrownBytes() {
    testing::HostedControl host;
    Tabrix& t = host.Control();
    t.put_Cols(Columns);
    t.put_Rows(1);
    const std::size_t before = HeapInUse();
    t.put_Rows(MaxRows);
    const std::size_t after = HeapInUse();
    return after > before ? after - before : 0;
}

void BM_Floor_Rows(benchmark::State& state) {
    const std::size_t bytes = GrownBytes();
    for (auto _ : state) {
        const auto start = Clock::now();
        void* block = std::malloc(bytes);
        // Seen by the compiler, malloc and memset would become a calloc that touches nothing.
        benchmark::DoNotOptimize(block);
        if (!block) {
            state.SkipWithError("out of memory");
            break;
        }
        std::memset(block, 0, bytes);
        benchmark::DoNotOptimize(block);
        benchmark::ClobberMemory();
        state.SetIterationTime(Seconds(start, Clock::now()));
        std::free(block);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["cells"] = Cells(MaxRows - 1);
}
BENCHMARK(BM_Floor_Rows)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tabrix

int main(int argc, char** argv) {
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    return tabrix::bench::RunWithFloor(argc, argv, "BM_Floor_Rows");
}
