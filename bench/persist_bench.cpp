// Saving the design-time properties and loading them back into the same control, against the
// rebuild a load cannot avoid: the grid storage built anew for the loaded counts, laid out and
// repainted.
//
//   persist_bench --benchmark_repetitions=5
//
// BM_SaveLoad_Grid: WriteProperties into a fresh property store, then ReadProperties from it, on
// a grid of 30000 x 10 cells. Its floor BM_Floor_Grid runs the same control's rebuild alone
// (ResetGridStorage, the resize flags, UpdateLayout, UpdateBackground, RedrawGrid). The same
// pair on a grid of 1 x 10 (BM_SaveLoad_Small, BM_Floor_Small) shows what the keys themselves
// cost: a multiple near 1 on the large grid means nothing in the save and the load grows with
// the cells beyond the rebuild. BM_RowsReset_Grid (Rows put to 1 and back to 30000) is another
// way of rebuilding the storage, for comparison.
#include "control/control_fixture.h"
#include "ratio_reporter.h"
#include "tabrix/platform/json_property_store.h"

#include <benchmark/benchmark.h>

namespace tabrix {
namespace {

constexpr short Columns = 10;

void Configure(Tabrix& t, short rows) {
    t.put_Cols(Columns);
    t.put_Rows(rows);
    t.put_FixedRows(Variant::I2(1));
    t.put_FixedCols(1);
    t.put_FocusRect(VARIANT_TRUE);
}

void SaveLoad(benchmark::State& state, short rows) {
    testing::HostedControl host;
    Tabrix& t = host.Control();
    Configure(t, rows);
    for (auto _ : state) {
        JsonPropertyStore store;
        host.Container().WriteProperties(store);
        host.Container().ReadProperties(store);
    }
    state.counters["cells"] = static_cast<double>(rows + 1) * (Columns + 1);
}

void Rebuild(benchmark::State& state, short rows) {
    testing::HostedControl host;
    Tabrix& t = host.Control();
    Configure(t, rows);
    for (auto _ : state)
        t.RebuildAfterLoad();
    state.counters["cells"] = static_cast<double>(rows + 1) * (Columns + 1);
}

void BM_SaveLoad_Grid(benchmark::State& state) {
    SaveLoad(state, 30000);
}
BENCHMARK(BM_SaveLoad_Grid)->Unit(benchmark::kMillisecond);

void BM_Floor_Grid(benchmark::State& state) {
    Rebuild(state, 30000);
}
BENCHMARK(BM_Floor_Grid)->Unit(benchmark::kMillisecond);

void BM_RowsReset_Grid(benchmark::State& state) {
    testing::HostedControl host;
    Tabrix& t = host.Control();
    Configure(t, 30000);
    for (auto _ : state) {
        t.put_Rows(1);
        t.put_Rows(30000);
    }
    state.counters["cells"] = 30001.0 * (Columns + 1);
}
BENCHMARK(BM_RowsReset_Grid)->Unit(benchmark::kMillisecond);

void BM_SaveLoad_Small(benchmark::State& state) {
    SaveLoad(state, 1);
}
BENCHMARK(BM_SaveLoad_Small)->Unit(benchmark::kMicrosecond);

void BM_Floor_Small(benchmark::State& state) {
    Rebuild(state, 1);
}
BENCHMARK(BM_Floor_Small)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tabrix

int main(int argc, char** argv) {
    return tabrix::bench::RunWithFloor(argc, argv, "BM_Floor_Grid");
}
