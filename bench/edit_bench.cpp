// In-cell editing on the hosted control.
//
//   edit_bench --benchmark_repetitions=5
//
// BM_TypeCharacter: one character typed into the open text box of a visible cell (the key press
// through the container: KeyPress, the text box's edit, the cell's Text written, the cell
// repainted behind the editor, TextChange), beside BM_RedrawCell, the repaint of the same cell.
// BM_ComboAddItem10000_TypeAhead: ComboClear, 10,000 ComboAddItem, then one character typed
// into the open list combo whose search ends at the last item, per item (counter "per_item"),
// beside BM_Floor_List10000: the same texts appended to a plain vector and searched with the
// same case-insensitive prefix test, the least the list and the search can do.
#include "control/control_fixture.h"
#include "ratio_reporter.h"
#include "tabrix/automation/strings.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace tabrix {
namespace {

constexpr short Row = 3;
constexpr short Col = 4;

// A 1280 x 720 view of text cells with lines; the edited cell is well inside it.
void FillGrid(Tabrix& t) {
    t.put_Cols(20);
    t.put_Rows(60);
    t.GridLines = tbBoth;
    for (short r = 0; r < 60; ++r)
        for (short c = 0; c < 20; ++c)
            t.CellAt(r, c).SetText("R" + std::to_string(r) + "C" + std::to_string(c));
    t.UpdateLayout();
    t.RedrawGrid();
}

// The grid above with the cell (Row, Col) current and its editor of the given mode open.
void OpenEditor(testing::HostedControl& host, tbCellModeEnum mode) {
    Tabrix& t = host.Control();
    FillGrid(t);
    t.put_CellMode(Row, Col, mode);
    host.Container().Focus();
    t.put_CurrentRow(Row);
    t.put_CurrentCol(Col);
    t.EnterEdit();
}

void BM_RedrawCell(benchmark::State& state) {
    testing::HostedControl host(1280, 720);
    Tabrix& t = host.Control();
    FillGrid(t);
    for (auto _ : state)
        t.RedrawCell(Row, Col, PaintWithoutFocus);
}
BENCHMARK(BM_RedrawCell);

void BM_TypeCharacter(benchmark::State& state) {
    testing::HostedControl host(1280, 720);
    Tabrix& t = host.Control();
    OpenEditor(host, tbTextBox);
    int typed = 0;
    for (auto _ : state) {
        // The text stays short, as in a cell someone types into; the container's record of the
        // events is emptied on the way.
        if (++typed == 8) {
            state.PauseTiming();
            typed = 0;
            t.txtTmp->SetText("R3C4");
            t.txtTmp->SetSelStart(4);
            host.Container().TakeEvents();
            state.ResumeTiming();
        }
        host.Container().KeyPress('x');
    }
}
BENCHMARK(BM_TypeCharacter);

constexpr int Items = 10000;

// Every item but the last begins with "apple"; the last with "banana".
std::vector<std::string> ItemTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < Items - 1; ++i)
        texts.push_back("apple " + std::to_string(i));
    texts.push_back("banana");
    return texts;
}

void PerItem(benchmark::State& state) {
    state.counters["per_item"] = benchmark::Counter(Items, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}

void BM_Floor_List10000(benchmark::State& state) {
    const std::vector<std::string> texts = ItemTexts();
    for (auto _ : state) {
        std::vector<std::string> list;
        for (const std::string& text : texts)
            list.push_back(text);
        std::size_t found = 0;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (StartsWithIgnoreCase(list[i], "B")) {
                found = i;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
    PerItem(state);
}
BENCHMARK(BM_Floor_List10000)->Unit(benchmark::kMicrosecond);

void BM_ComboAddItem10000_TypeAhead(benchmark::State& state) {
    testing::HostedControl host(1280, 720);
    Tabrix& t = host.Control();
    OpenEditor(host, tbComboListBox);
    const std::vector<std::string> texts = ItemTexts();
    for (auto _ : state) {
        t.ComboClear();
        for (const std::string& text : texts)
            t.ComboAddItem(text);
        host.Container().KeyPress('B');
        state.PauseTiming();
        if (t.get_Text(Row, Col) != "banana") state.SkipWithError("the search did not end at the last item");
        host.Container().Wait(600); // the next search starts afresh
        host.Container().TakeEvents();
        state.ResumeTiming();
    }
    PerItem(state);
}
BENCHMARK(BM_ComboAddItem10000_TypeAhead)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tabrix

int main(int argc, char** argv) {
    return tabrix::bench::RunWithFloor(argc, argv, "BM_RedrawCell",
                                       "BM_ComboAddItem10000_TypeAhead / BM_Floor_List10000 is the ratio for "
                                       "the combo list");
}
