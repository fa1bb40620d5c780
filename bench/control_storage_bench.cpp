// The grid's storage: memory per default cell and the cost of growing and shrinking Rows.
//
//   control_storage_bench --benchmark_counters_tabular=true
//
// BM_DefaultCellMemory reports the heap bytes a grid of 30000 x 10 default cells holds per cell
// (the allocator's own count, before and after). BM_RowsGrowAndShrink grows Rows from 1 to N
// and back; its ns_per_cell counter stays flat when growth is linear in the new cells, and
// BM_Floor_CopyCells (copying as many cell records in a plain vector) is the floor beside it.
#include "control/control_fixture.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <vector>

namespace tabrix {
namespace {

constexpr int Columns = 10;

void BM_DefaultCellMemory(benchmark::State& state) {
    for (auto _ : state) {
        testing::HostedControl host;
        Tabrix& t = host.Control();
        t.put_Cols(Columns);
        std::size_t before = mallinfo2().uordblks;
        t.put_Rows(30000);
        std::size_t after = mallinfo2().uordblks;
        double cells = 30000.0 * (Columns + 0);
        state.counters["bytes_per_cell"] = static_cast<double>(after - before) / cells;
        state.counters["sizeof_GridCell"] = sizeof(GridCell);
        state.counters["sizeof_GridRow"] = sizeof(GridRow);
    }
}
BENCHMARK(BM_DefaultCellMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RowsGrowAndShrink(benchmark::State& state) {
    testing::HostedControl host;
    Tabrix& t = host.Control();
    t.put_Cols(Columns);
    auto rows = static_cast<short>(state.range(0));
    for (auto _ : state) {
        t.put_Rows(rows);
        t.put_Rows(1);
    }
    state.counters["ns_per_cell"] =
        benchmark::Counter(static_cast<double>(rows) * Columns,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RowsGrowAndShrink)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

// The floor: building and destroying the same number of default cell records in one vector.
void BM_Floor_CopyCells(benchmark::State& state) {
    auto cells = static_cast<std::size_t>(state.range(0)) * Columns;
    const GridCell prototype;
    for (auto _ : state) {
        std::vector<GridCell> v(cells, prototype);
        benchmark::DoNotOptimize(v.data());
    }
    state.counters["ns_per_cell"] =
        benchmark::Counter(static_cast<double>(cells),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Floor_CopyCells)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tabrix
