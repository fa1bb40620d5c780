// Painting and layout of the hosted control.
//
//   control_paint_bench --benchmark_repetitions=5
//
// BM_RedrawGrid_<size> repaints a view full of 60 x 21 text cells with grid lines; beside each
// stands BM_Floor_<size>: one fill of the whole back-buffer and one block transfer of its full
// size, the least any repaint of that view does. The multiples are printed against
// BM_Floor_720; divide BM_RedrawGrid_1080's by BM_Floor_1080's for its own ratio.
// BM_TextInView / BM_TextOutOfView put a cell's text (one RedrawCell, or none). BM_UpdateLayout
// runs the layout update on grids of 100 and 30000 rows in the same view.
#include "control/control_fixture.h"
#include "ratio_reporter.h"
#include "tabrix/platform/gdi.h"

#include <benchmark/benchmark.h>
#include <string>

namespace tabrix {
namespace {

// A grid with more rows and columns than the view shows, text in every cell, lines on.
void FillGrid(Tabrix& t, short rows, short cols) {
    t.put_Cols(cols);
    t.put_Rows(rows);
    t.GridLines = tbBoth;
    for (short r = 0; r < rows; ++r)
        for (short c = 0; c < cols; ++c)
            t.CellAt(r, c).SetText("R" + std::to_string(r) + "C" + std::to_string(c));
    t.UpdateLayout();
    t.RedrawGrid();
}

void Floor(benchmark::State& state, int width, int height) {
    testing::HostedControl host(width, height);
    const HDC surface = host.Container().hDC();
    const HDC source = CreateCompatibleDC(surface);
    const HBITMAP bitmap = CreateCompatibleBitmap(surface, width, height);
    const HGDIOBJ previous = SelectObject(source, bitmap);
    const RECT all{0, 0, width, height};
    for (auto _ : state) {
        const HBRUSH brush = CreateSolidBrush(0xFFFFFF);
        FillRect(surface, &all, brush);
        DeleteObject(brush);
        BitBlt(surface, 0, 0, width, height, source, 0, 0, SRCCOPY);
    }
    SelectObject(source, previous);
    DeleteObject(bitmap);
    DeleteDC(source);
}

void RedrawGrid(benchmark::State& state, int width, int height) {
    testing::HostedControl host(width, height);
    Tabrix& t = host.Control();
    FillGrid(t, 100, 40);
    for (auto _ : state)
        t.RedrawGrid();
    state.counters["cells"] = (t.LastRow + 2) * (t.LastCol + 2);
}

void BM_Floor_720(benchmark::State& state) {
    Floor(state, 1280, 720);
}
void BM_Floor_1080(benchmark::State& state) {
    Floor(state, 1920, 1080);
}
void BM_RedrawGrid_720(benchmark::State& state) {
    RedrawGrid(state, 1280, 720);
}
void BM_RedrawGrid_1080(benchmark::State& state) {
    RedrawGrid(state, 1920, 1080);
}
BENCHMARK(BM_Floor_720)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawGrid_720)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawGrid_1080)->Unit(benchmark::kMicrosecond);

// Two texts in turn, so every put is a change.
void PutText(benchmark::State& state, short row) {
    testing::HostedControl host(1280, 720);
    Tabrix& t = host.Control();
    FillGrid(t, 100, 40);
    const std::string texts[] = {"first text", "second text"};
    int i = 0;
    for (auto _ : state) {
        t.put_Text(row, 3, texts[i]);
        i ^= 1;
    }
}
void BM_TextInView(benchmark::State& state) {
    PutText(state, 5);
}
void BM_TextOutOfView(benchmark::State& state) {
    PutText(state, 90);
}
BENCHMARK(BM_TextInView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextOutOfView)->Unit(benchmark::kMicrosecond);

void BM_UpdateLayout(benchmark::State& state) {
    testing::HostedControl host(1280, 720);
    Tabrix& t = host.Control();
    t.put_Cols(10);
    t.put_Rows(static_cast<short>(state.range(0)));
    for (auto _ : state)
        t.UpdateLayout();
}
BENCHMARK(BM_UpdateLayout)->Arg(100)->Arg(30000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tabrix

int main(int argc, char** argv) {
    return tabrix::bench::RunWithFloor(argc, argv, "BM_Floor_720",
                                       "BM_RedrawGrid_1080 against its own floor: divide by BM_Floor_1080");
}
