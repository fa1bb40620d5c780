// The text engine's part of painting one cell: realise the cell's font (as CreateFontA does
// for every cell), draw its 8-character text centred on a 60 x 21 cell, forget the font (the
// realised font stays cached). The floor is filling the cell's pixels, measured in the same
// run; the program prints each benchmark's time as a multiple of it.
#include "platform/gdi/text/text_engine.h"
#include "ratio_reporter.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace tabrix;

constexpr int CellWidth = 60;
constexpr int CellHeight = 21;
constexpr std::uint32_t Window = 0xFFFFFF;

struct Cell {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(CellWidth * CellHeight);
    text::Canvas canvas{pixels.data(), CellWidth, CellHeight, CellWidth, {0, 0, CellWidth, CellHeight}};
    void Fill() { std::fill(pixels.begin(), pixels.end(), Window); }
};

LOGFONTA CellFont(LONG weight = FW_NORMAL) {
    LOGFONTA font{};
    font.lfHeight = -11; // MulDiv(-20, 8, 15): 8 points at 15 twips per pixel
    font.lfWeight = weight;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    return font;
}

void FillFloor(benchmark::State& state) {
    Cell cell;
    for (auto _ : state) {
        cell.Fill();
        benchmark::DoNotOptimize(cell.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FillFloor);

// Fill, realise, draw: what the cell painter asks of the text engine for every cell.
void CellText(benchmark::State& state) {
    Cell cell;
    const LOGFONTA logical = CellFont();
    const text::TextPaint paint{};
    for (auto _ : state) {
        cell.Fill();
        const text::RealizedFont& font = text::Realize(logical);
        RECT rect{4, 2, 56, 19};
        benchmark::DoNotOptimize(text::DrawText(font, "Cell 123", rect,
                                                DT_CENTER | DT_VCENTER | DT_SINGLELINE, paint, &cell.canvas));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CellText);

// The same with word breaking on several lines (a wrapped header cell).
void WrappedCellText(benchmark::State& state) {
    Cell cell;
    const LOGFONTA logical = CellFont(FW_BOLD);
    const text::TextPaint paint{};
    for (auto _ : state) {
        cell.Fill();
        const text::RealizedFont& font = text::Realize(logical);
        RECT rect{4, 2, 56, 19};
        benchmark::DoNotOptimize(
            text::DrawText(font, "Total amount due", rect, DT_WORDBREAK, paint, &cell.canvas));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(WrappedCellText);

// Fitting a column to its content: realise and measure, no drawing.
void MeasureCellText(benchmark::State& state) {
    const LOGFONTA logical = CellFont();
    for (auto _ : state) {
        const text::RealizedFont& font = text::Realize(logical);
        RECT rect{0, 0, 52, 21};
        benchmark::DoNotOptimize(
            text::DrawText(font, "Cell 123", rect, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK, {}, nullptr));
        benchmark::DoNotOptimize(rect);
    }
}
BENCHMARK(MeasureCellText);

} // namespace

int main(int argc, char** argv) {
    return tabrix::bench::RunWithFloor(argc, argv, "FillFloor", "");
}
