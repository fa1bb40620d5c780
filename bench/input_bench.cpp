// The pointer, the keys and the selection of the hosted control.
//
//   input_bench --benchmark_repetitions=5
//
// BM_HitTest_Rows100 / _Rows30000: the hit test at the bottom-right cell of a 1280 x 720 view,
// on a grid of 100 rows and on one of 30000 rows scrolled to its end; their ratio shows whether
// the cost grows with the grid. BM_KeyDown_720: one Down arrow that moves the current cell and
// scrolls the view by a row, beside BM_Floor_720, the full repaint of the same view.
// BM_ShiftClick_Range30000: a Shift click on a row header that selects 30000 rows, then
// DeselectAll, per row (counter "per_row"), beside BM_Floor_Range30000: setting and clearing
// 30000 flags in a plain array, the least the same selection and deselection can do.
#include "control/control_fixture.h"
#include "ratio_reporter.h"
#include "tabrix/platform/virtual_keys.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace tabrix {
namespace {

// A view full of text: 40 columns of 60 x 21 cells with lines.
void FillGrid(Tabrix& t, short rows) {
    t.put_Cols(40);
    t.put_Rows(rows);
    t.GridLines = tbBoth;
    for (short r = 0; r < std::min<short>(rows, 200); ++r)
        for (short c = 0; c < 40; ++c)
            t.CellAt(r, c).SetText("R" + std::to_string(r) + "C" + std::to_string(c));
    t.UpdateLayout();
    t.RedrawGrid();
}

void HitTest(benchmark::State& state, short rows) {
    testing::HostedControl host(1280, 720);
    Tabrix& t = host.Control();
    FillGrid(t, rows);
    t.FirstRow = t.FirstRowEndingAt(static_cast<short>(rows - 1));
    t.RedrawGrid();
    const short x = static_cast<short>(t.Layout.ViewWidth - 2);
    const short y = static_cast<short>(t.Layout.ViewHeight - 2);
    short row = 0, col = 0, edgeRow = 0, edgeCol = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.HitTest(x, y, row, col, edgeRow, edgeCol));
        benchmark::DoNotOptimize(row);
    }
}
void BM_HitTest_Rows100(benchmark::State& state) {
    HitTest(state, 100);
}
void BM_HitTest_Rows30000(benchmark::State& state) {
    HitTest(state, 30000);
}
BENCHMARK(BM_HitTest_Rows100);
BENCHMARK(BM_HitTest_Rows30000);

void BM_Floor_720(benchmark::State& state) {
    testing::HostedControl host(1280, 720);
    Tabrix& t = host.Control();
    FillGrid(t, 30000);
    for (auto _ : state)
        t.RedrawGrid();
}
BENCHMARK(BM_Floor_720)->Unit(benchmark::kMicrosecond);

// The current cell starts on the last row in view, so every Down scrolls by one row.
void BM_KeyDown_720(benchmark::State& state) {
    testing::HostedControl host(1280, 720);
    Tabrix& t = host.Control();
    FillGrid(t, 30000);
    host.Container().Focus();
    const auto start = [&] {
        t.put_CurrentRow(0);
        t.put_CurrentCol(3);
        t.put_CurrentRow(t.LastRow);
    };
    start();
    for (auto _ : state) {
        if (t.CurrentRow >= t.Rows - 1) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
        host.Container().KeyDown(VK_DOWN, 0);
    }
}
BENCHMARK(BM_KeyDown_720)->Unit(benchmark::kMicrosecond);

constexpr short RangeRows = 30000;

void BM_Floor_Range30000(benchmark::State& state) {
    std::vector<short> flags(RangeRows, 0);
    for (auto _ : state) {
        for (short& f : flags)
            f = -1;
        benchmark::ClobberMemory();
        for (short& f : flags)
            f = 0;
        benchmark::ClobberMemory();
    }
    state.counters["per_row"] = benchmark::Counter(RangeRows, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_Floor_Range30000)->Unit(benchmark::kMicrosecond);

// A plain click on row 0's header sets the anchor; the Shift click on the last row's header
// (made through the selection's own entry, as the press would) selects the range.
void BM_ShiftClick_Range30000(benchmark::State& state) {
    testing::HostedControl host(1280, 720);
    Tabrix& t = host.Control();
    t.put_Cols(10);
    t.put_FixedCols(1);
    t.put_Rows(RangeRows);
    t.put_SelectMode(tbBoth);
    t.UpdateLayout();
    t.RedrawGrid();
    for (auto _ : state) {
        t.SelectByMouse(0, -1, 0);
        t.SelectByMouse(RangeRows - 1, -1, 1);
        t.DeselectAll();
    }
    state.counters["per_row"] = benchmark::Counter(RangeRows, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_ShiftClick_Range30000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tabrix

int main(int argc, char** argv) {
    return tabrix::bench::RunWithFloor(argc, argv, "BM_Floor_Range30000",
                                       "BM_HitTest_Rows30000 / BM_HitTest_Rows100 and BM_KeyDown_720 / "
                                       "BM_Floor_720 are the ratios that matter for those two");
}
