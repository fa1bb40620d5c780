// Painting and layout of the hosted control.
//
//   control_paint_bench --benchmark_repetitions=5
//
// BM_RedrawGrid_<size> repaints a view full of 60 x 21 text cells with grid lines.
// BM_RedrawTable_<size> repaints a view as a desktop table shows one: a header row and a header
// column, texts of 10 to 15 characters 12 pixels high (9 points at 15 twips per pixel) in
// columns 100 pixels wide. Each is measured against BM_Floor_<size> of its view size: one fill
// of the whole back-buffer and one block transfer of its full size, the least any repaint of
// that view does. BM_TextInView_Cell puts a cell's text and repaints it, against BM_Floor_Cell
// (filling one cell and copying it to the view); BM_TextOutOfView_Text puts one that is not
// shown, against BM_Floor_Text (storing the text in a string).
// BM_UpdateLayout runs the layout update on grids of 100 and 30000 rows in the same view.
#include "control/control_fixture.h"
#include "ratio_reporter.h"
#include "table_text.h"
#include "tabrix/platform/gdi.h"
#include "text_grid.h"

#include <benchmark/benchmark.h>
#include <string>

namespace tabrix {
namespace {

using bench::FillGrid;
using bench::TableText;

// A header row and a header column over a grid larger than the view.
void FillTable(Tabrix& t, short rows, short cols) {
    t.put_Cols(cols);
    t.put_Rows(rows);
    t.put_FixedRows(Variant::I2(1));
    t.put_FixedCols(1);
    t.GridLines = tbBoth;
    for (short c = -1; c < cols; ++c)
        t.put_ColWidth(c, 100);
    for (short r = -1; r < rows; ++r) {
        for (short c = -1; c < cols; ++c) {
            t.put_CellFontSize(r, c, 9);
            t.put_Text(r, c, TableText(r, c));
        }
    }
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

// Repaints the whole view of a grid that fill made.
void Redraw(benchmark::State& state, int width, int height, void (*fill)(Tabrix&, short, short)) {
    testing::HostedControl host(width, height);
    Tabrix& t = host.Control();
    fill(t, 100, 40);
    for (auto _ : state)
        t.RedrawGrid();
    // The header cells, the scrolling cells shown completely and one partly shown beyond them.
    state.counters["cells"] = (t.FixedRows + t.LastRow + 2) * (t.FixedCols + t.LastCol + 2);
}

void BM_Floor_720(benchmark::State& state) {
    Floor(state, 1280, 720);
}
void BM_Floor_1080(benchmark::State& state) {
    Floor(state, 1920, 1080);
}
void BM_RedrawGrid_720(benchmark::State& state) {
    Redraw(state, 1280, 720, FillGrid);
}
void BM_RedrawGrid_1080(benchmark::State& state) {
    Redraw(state, 1920, 1080, FillGrid);
}
void BM_RedrawTable_720(benchmark::State& state) {
    Redraw(state, 1280, 720, FillTable);
}
void BM_RedrawTable_1080(benchmark::State& state) {
    Redraw(state, 1920, 1080, FillTable);
}
BENCHMARK(BM_Floor_720)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawGrid_720)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawTable_720)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawGrid_1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawTable_1080)->Unit(benchmark::kMicrosecond);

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
void BM_TextInView_Cell(benchmark::State& state) {
    PutText(state, 5);
}
void BM_TextOutOfView_Text(benchmark::State& state) {
    PutText(state, 90);
}
BENCHMARK(BM_TextInView_Cell)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_TextOutOfView_Text)->Unit(benchmark::kNanosecond);

// The floor of a cell's repaint: filling a 60 x 21 cell off-screen and copying it to the view.
void BM_Floor_Cell(benchmark::State& state) {
    testing::HostedControl host(1280, 720);
    const HDC surface = host.Container().hDC();
    const HDC cell = CreateCompatibleDC(surface);
    const HBITMAP bitmap = CreateCompatibleBitmap(surface, 60, 21);
    const HGDIOBJ previous = SelectObject(cell, bitmap);
    const RECT all{0, 0, 60, 21};
    for (auto _ : state) {
        const HBRUSH brush = CreateSolidBrush(0xFFFFFF);
        FillRect(cell, &all, brush);
        DeleteObject(brush);
        BitBlt(surface, 120, 105, 60, 21, cell, 0, 0, SRCCOPY);
    }
    SelectObject(cell, previous);
    DeleteObject(bitmap);
    DeleteDC(cell);
}
BENCHMARK(BM_Floor_Cell)->Unit(benchmark::kNanosecond);

// The floor of a put that repaints nothing: storing the same two texts in turn in a string.
void BM_Floor_Text(benchmark::State& state) {
    const std::string texts[] = {"first text", "second text"};
    std::string stored;
    int i = 0;
    for (auto _ : state) {
        stored = texts[i];
        benchmark::DoNotOptimize(stored.data());
        i ^= 1;
    }
}
BENCHMARK(BM_Floor_Text)->Unit(benchmark::kNanosecond);

void BM_UpdateLayout(benchmark::State& state) {
    testing::HostedControl host(1280, 720);
    Tabrix& t = host.Control();
    t.put_Cols(10);
    t.put_Rows(static_cast<short>(state.range(0)));
    for (auto _ : state)
        t.UpdateLayout();
}
BENCHMARK(BM_UpdateLayout)->Arg(100)->Arg(30000)->Unit(benchmark::kNanosecond);

} // namespace
} // namespace tabrix

int main(int argc, char** argv) {
    return tabrix::bench::RunWithFloor(argc, argv, "BM_Floor_720");
}
