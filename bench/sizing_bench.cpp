// Fitting rows and columns to their text, and sizing a column with the mouse.
//
//   sizing_bench --benchmark_repetitions=5
//
// BM_AdjustSizeCol_30000: AdjustSizeCol on a column of 30000 text cells (a font created and
// deleted per cell, then one layout update and repaint), per cell (counter "per_cell"), beside
// BM_Floor_Measure30000: the same texts measured with DrawTextA(DT_CALCRECT) in one font selected
// once, the least the measuring itself costs. BM_AutoSizeRows_3000 / _30000: per row (counter
// "per_row"); equal figures mean the cost is linear in the rows. BM_DragMove_720: one pointer
// move during a column sizing (the ghost line moved and redrawn from the back-buffer) in a
// 1280 x 720 view, beside BM_Floor_LineBlit: one block transfer of the line's rectangle.
#include "control/control_fixture.h"
#include "ratio_reporter.h"
#include "tabrix/platform/gdi.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace tabrix {
namespace {

constexpr short Cells = 30000;

std::string ItemText(int i) {
    return "Item " + std::to_string(i) + (i % 3 == 0 ? " of the long list" : "");
}

void BM_Floor_Measure30000(benchmark::State& state) {
    testing::HostedControl host(400, 300);
    Tabrix& t = host.Control();
    const CellFormat& f = *t.DefaultFormat;
    std::vector<std::string> texts;
    for (int i = 0; i < Cells; ++i)
        texts.push_back(ItemText(i));
    const HDC dc = CreateCompatibleDC(0);
    const HFONT font = CreateFontA(MulDiv(-20, f.FontSize, t.TwipsPerPixelY), 0, 0, 0, FW_NORMAL, 0, 0, 0, 0,
                                   0, 0, 0, 0, f.FontName.Str().c_str());
    const HGDIOBJ previous = SelectObject(dc, font);
    for (auto _ : state) {
        for (const std::string& text : texts) {
            RECT rect{0, 0, 60, 21};
            DrawTextA(dc, text.c_str(), -1, &rect, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
            benchmark::DoNotOptimize(rect);
        }
    }
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
    state.counters["per_cell"] = benchmark::Counter(Cells, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_Floor_Measure30000)->Unit(benchmark::kMillisecond);

// The width goes back to 60 before each call, so that every call measures at the same width;
// WidthOnly keeps the rows as they are.
void BM_AdjustSizeCol_30000(benchmark::State& state) {
    testing::HostedControl host(400, 300);
    Tabrix& t = host.Control();
    t.put_Cols(2);
    t.put_Rows(Cells);
    for (short r = 0; r < Cells; ++r)
        t.CellAt(r, 0).SetText(ItemText(r));
    for (auto _ : state) {
        t.ColRecords[0].ColWidth = 60;
        t.AdjustSizeCol(0, VARIANT_TRUE);
    }
    state.counters["per_cell"] = benchmark::Counter(Cells, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_AdjustSizeCol_30000)->Unit(benchmark::kMillisecond);

void AutoSizeRows(benchmark::State& state, short rows) {
    testing::HostedControl host(400, 300);
    Tabrix& t = host.Control();
    t.put_Rows(rows);
    short lines = 1;
    for (auto _ : state) {
        t.AutoSizeRows(lines);
        lines = lines == 1 ? 2 : 1; // every call changes every row
    }
    state.counters["per_row"] =
        benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_AutoSizeRows_3000(benchmark::State& state) {
    AutoSizeRows(state, 3000);
}
void BM_AutoSizeRows_30000(benchmark::State& state) {
    AutoSizeRows(state, Cells);
}
BENCHMARK(BM_AutoSizeRows_3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoSizeRows_30000)->Unit(benchmark::kMicrosecond);

// A header row of resizable columns full of text; the sizing of column 3 is under way and the
// pointer goes back and forth.
void BM_DragMove_720(benchmark::State& state) {
    testing::HostedControl host(1280, 720);
    Tabrix& t = host.Control();
    t.put_Cols(20);
    t.put_Rows(40);
    t.put_FixedRows(Variant::I2(1));
    t.put_ResizeMode(tbColumn);
    for (short r = -1; r < 40; ++r)
        for (short c = 0; c < 20; ++c)
            t.CellAt(r, c).SetText("R" + std::to_string(r) + "C" + std::to_string(c));
    t.RedrawGrid();
    HeadlessContainer& c = host.Container();
    c.MouseMove(0, 0, 238, 10);
    c.MouseDown(1, 0, 238, 10);
    float x = 300;
    for (auto _ : state) {
        c.MouseMove(1, 0, x, 200);
        x = x == 300 ? 301 : 300;
    }
    c.MouseUp(1, 0, x, 200);
}
BENCHMARK(BM_DragMove_720)->Unit(benchmark::kMicrosecond);

void BM_Floor_LineBlit(benchmark::State& state) {
    testing::HostedControl host(1280, 720);
    Tabrix& t = host.Control();
    t.picSizerV->Move(0, 0, 2, 720);
    const HDC line = t.picSizerV->hDC();
    for (auto _ : state)
        BitBlt(line, 0, 0, 2, 720, host.Container().hDC(), 300, 0, SRCCOPY);
}
BENCHMARK(BM_Floor_LineBlit)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tabrix

int main(int argc, char** argv) {
    return tabrix::bench::RunWithFloor(
        argc, argv, "BM_Floor_Measure30000",
        "BM_AdjustSizeCol_30000 against it; BM_DragMove_720 / BM_Floor_LineBlit and "
        "the per_row counters of BM_AutoSizeRows are the figures for those two");
}
