// Filling the grid through its members, early-bound (_Tabrix) and late-bound (IDispatch::Invoke
// with the dispatch id the host looked up once), in ns per cell.
//
//   control_put_bench --benchmark_repetitions=5
//
// _Text: 30000 x 10 distinct 8-character texts, each iteration the other of two sets, so that
//   every put changes the cell. Floor: copying the same strings into a std::vector<std::string>.
//   BM_HostArgs_Text is the late-bound host's own share: building the three arguments it passes.
// _Number: a colour into every cell (CellBackColor, as a long) and RowHeight read for every row.
//   Floor: storing as many 32-bit values into an array.
// Painting is off during the fills, as a host filling a grid has it: the repaint of the visible
// cells is measured by control_paint_bench.
#include "control/control_fixture.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace tabrix {
namespace {

constexpr short Rows = 30000;
constexpr short Columns = 10;
constexpr std::size_t CellCount = std::size_t{Rows} * Columns;

// Two sets of distinct texts in cell order: "a0000000", "a0000001", ... and "b0000000", ...
const std::vector<std::string>& Texts(int set) {
    static const auto make = [](char lead) {
        std::vector<std::string> texts;
        texts.reserve(CellCount);
        for (std::size_t i = 0; i < CellCount; ++i) {
            char text[16];
            std::snprintf(text, sizeof text, "%c%07zu", lead, i);
            texts.emplace_back(text);
        }
        return texts;
    };
    static const std::vector<std::string> sets[2] = {make('a'), make('b')};
    return sets[set];
}

// A grid of Rows x Columns, painting off.
class Grid {
public:
    Grid() {
        object_.put_Redraw(VARIANT_FALSE);
        object_.put_Cols(Columns);
        object_.put_Rows(Rows);
    }
    _Tabrix& Object() { return object_; }
    DISPID IdOf(const char* name) {
        const std::string names[] = {name};
        DISPID id = DISPID_UNKNOWN;
        object_.GetIDsOfNames(names, std::span<DISPID>(&id, 1));
        return id;
    }

private:
    testing::HostedControl host_;
    _Tabrix& object_ = host_.Object();
};

void Report(benchmark::State& state, std::size_t cells, HRESULT hr) {
    if (hr != S_OK) state.SkipWithError("a put failed");
    state.counters["cells"] = static_cast<double>(cells);
}

void BM_Floor_Text(benchmark::State& state) {
    int set = 0;
    for (auto _ : state) {
        std::vector<std::string> copy;
        copy.reserve(CellCount);
        for (const std::string& text : Texts(set))
            copy.push_back(text);
        benchmark::DoNotOptimize(copy.data());
        set ^= 1;
    }
    state.counters["cells"] = static_cast<double>(CellCount);
}
BENCHMARK(BM_Floor_Text)->Unit(benchmark::kMillisecond);

// The fills stand in functions of their own, so that a profiler can count one of them:
//   valgrind --tool=callgrind --toggle-collect='*PutCellsLate*' control_put_bench
//   --benchmark_filter=FillLate_Text
// Early-bound puts into every cell in row order: put(row, column, i) for cell i.
template <class Put>
[[gnu::noinline]] HRESULT PutCellsEarly(Put put) {
    HRESULT hr = S_OK;
    std::size_t i = 0;
    for (short r = 0; r < Rows; ++r)
        for (short c = 0; c < Columns; ++c)
            hr |= put(r, c, i++);
    return hr;
}

void BM_FillEarly_Text(benchmark::State& state) {
    Grid grid;
    _Tabrix& object = grid.Object();
    HRESULT hr = S_OK;
    int set = 0;
    for (auto _ : state) {
        const std::vector<std::string>& texts = Texts(set);
        hr |= PutCellsEarly([&](short r, short c, std::size_t i) { return object.put_Text(r, c, texts[i]); });
        set ^= 1;
    }
    Report(state, CellCount, hr);
}
BENCHMARK(BM_FillEarly_Text)->Unit(benchmark::kMillisecond);

// Late-bound puts into every cell in row order, cell i taking value(i), with the arguments
// built as a script host builds them for each call: the row, the column, the new value. With
// Send::Nothing only the arguments are built: the host's own share of a late-bound fill.
enum class Send { Invoke, Nothing };

template <Send send, class Value>
[[gnu::noinline]] HRESULT PutCellsLate(_Tabrix* object, DISPID id, Value value) {
    Variant args[3];
    EXCEPINFO info;
    HRESULT hr = S_OK;
    std::size_t i = 0;
    for (short r = 0; r < Rows; ++r) {
        for (short c = 0; c < Columns; ++c) {
            args[0] = Variant::I2(r);
            args[1] = Variant::I2(c);
            args[2] = value(i++);
            if constexpr (send == Send::Invoke)
                hr |= object->Invoke(id, DISPATCH_PROPERTYPUT, DISPPARAMS{args}, nullptr, &info);
            else
                benchmark::DoNotOptimize(args);
        }
    }
    return hr;
}

template <Send send>
void FillTextLate(benchmark::State& state) {
    Grid grid;
    const DISPID text = grid.IdOf("Text");
    HRESULT hr = S_OK;
    int set = 0;
    for (auto _ : state) {
        const std::vector<std::string>& texts = Texts(set);
        hr |= PutCellsLate<send>(&grid.Object(), text,
                                 [&](std::size_t i) { return Variant::String(texts[i]); });
        set ^= 1;
    }
    Report(state, CellCount, hr);
}

void BM_FillLate_Text(benchmark::State& state) {
    FillTextLate<Send::Invoke>(state);
}
void BM_HostArgs_Text(benchmark::State& state) {
    FillTextLate<Send::Nothing>(state);
}
BENCHMARK(BM_FillLate_Text)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostArgs_Text)->Unit(benchmark::kMillisecond);

void BM_Floor_Number(benchmark::State& state) {
    std::vector<OLE_COLOR> colors(CellCount);
    OLE_COLOR color = 255;
    for (auto _ : state) {
        for (OLE_COLOR& c : colors)
            c = color;
        benchmark::DoNotOptimize(colors.data());
        benchmark::ClobberMemory();
        color ^= 1;
    }
    state.counters["cells"] = static_cast<double>(CellCount);
}
BENCHMARK(BM_Floor_Number)->Unit(benchmark::kMillisecond);

// 255 and 254 in turn, so that every put is a change.
void BM_PutEarlyColor_Number(benchmark::State& state) {
    Grid grid;
    _Tabrix& object = grid.Object();
    HRESULT hr = S_OK;
    OLE_COLOR color = 255;
    for (auto _ : state) {
        hr |= PutCellsEarly(
            [&](short r, short c, std::size_t) { return object.put_CellBackColor(r, c, color); });
        color ^= 1;
    }
    Report(state, CellCount, hr);
}
BENCHMARK(BM_PutEarlyColor_Number)->Unit(benchmark::kMillisecond);

void BM_PutLateColor_Number(benchmark::State& state) {
    Grid grid;
    const DISPID backColor = grid.IdOf("CellBackColor");
    HRESULT hr = S_OK;
    std::int32_t color = 255;
    for (auto _ : state) {
        hr |= PutCellsLate<Send::Invoke>(&grid.Object(), backColor,
                                         [&](std::size_t) { return Variant::I4(color); });
        color ^= 1;
    }
    Report(state, CellCount, hr);
}
BENCHMARK(BM_PutLateColor_Number)->Unit(benchmark::kMillisecond);

[[gnu::noinline]] HRESULT ReadRowHeightsEarly(_Tabrix& object, int& sum) {
    HRESULT hr = S_OK;
    for (short r = 0; r < Rows; ++r) {
        short height = 0;
        hr |= object.get_RowHeight(r, &height);
        sum += height;
    }
    return hr;
}

void BM_GetEarlyRowHeight_Number(benchmark::State& state) {
    Grid grid;
    HRESULT hr = S_OK;
    int sum = 0;
    for (auto _ : state)
        hr |= ReadRowHeightsEarly(grid.Object(), sum);
    benchmark::DoNotOptimize(sum);
    Report(state, Rows, hr);
}
BENCHMARK(BM_GetEarlyRowHeight_Number)->Unit(benchmark::kMicrosecond);

[[gnu::noinline]] HRESULT ReadRowHeightsLate(_Tabrix& object, DISPID rowHeight, int& sum) {
    Variant args[1];
    Variant result;
    EXCEPINFO info;
    HRESULT hr = S_OK;
    for (short r = 0; r < Rows; ++r) {
        args[0] = Variant::I2(r);
        hr |= object.Invoke(rowHeight, DISPATCH_PROPERTYGET, DISPPARAMS{args}, &result, &info);
        sum += result.AsI2();
    }
    return hr;
}

void BM_GetLateRowHeight_Number(benchmark::State& state) {
    Grid grid;
    const DISPID rowHeight = grid.IdOf("RowHeight");
    HRESULT hr = S_OK;
    int sum = 0;
    for (auto _ : state)
        hr |= ReadRowHeightsLate(grid.Object(), rowHeight, sum);
    benchmark::DoNotOptimize(sum);
    Report(state, Rows, hr);
}
BENCHMARK(BM_GetLateRowHeight_Number)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tabrix

int main(int argc, char** argv) {
    return tabrix::bench::RunWithFloor(argc, argv, "BM_Floor_Text");
}
