// The Qt host, and the grid beside Qt's own QTableWidget doing the same work in the same run.
// Everything runs on the offscreen platform.
//
//   qt_host_bench --benchmark_repetitions=5
//
// BM_KeyDown_Key: a Down (then Up) arrow key sent to the widget as a Qt key event and the widget
// repainted at once (the control's repaint plus the drawImage of what it changed), against BM_Floor_Key: the
// same keys handed to the control's notifications directly, the control's repaint alone.
// BM_Tabrix_Paint: a full repaint of a 1280 x 720 view of text cells (a header row and column,
// columns 100 pixels wide, rows 21 pixels, 12-pixel DejaVu Sans, texts of 10 to 15 characters)
// rendered into an image, against BM_Floor_Paint: a QTableWidget of the same view, texts and
// font rendered into an image of the same size. Both are warm: measured after a first paint.
// BM_Tabrix_Fill: 30000 x 10 distinct texts put late-bound, against BM_Floor_Fill: as many
// QTableWidgetItems set. BM_Heap_* and BM_QtHeap_*: heap per default cell and per cell holding
// an 8-character text, the grid's and QTableWidget's.
// BM_Tabrix_Sort: Sort of 29000 rows x 10 columns by a text column of shuffled words, called
// late-bound, against BM_Floor_Sort: QTableWidget::sortItems on the same rows and words. Neither
// paints. The grid compares texts without regard to case, Qt's items by their UTF-16 units.
// BM_Demo_Startup: tabrix-demo started until its first painted frame, against BM_Floor_Startup:
// an application that shows an empty QWidget and quits after its first paint.
#include "hosts/qt/tabrix_widget.h"
#include "ratio_reporter.h"
#include "table_text.h"
#include "tabrix/automation/safearray.h"
#include "tabrix/platform/child_controls.h"
#include "tabrix/platform/virtual_keys.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace {

using tabrix::SafeArray;
using tabrix::Variant;
using tabrix::qt::TabrixWidget;

constexpr int ViewWidth = 1280;
constexpr int ViewHeight = 720;
constexpr short TableRows = 100;
constexpr short TableCols = 20;
constexpr short FillRows = 30000;
constexpr short FillCols = 10;

std::string LibraryPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
            "src/control/libtabrix.so")
        .string();
}

Variant I2(int v) {
    return Variant::I2(static_cast<short>(v));
}

using tabrix::bench::TableText;

std::unique_ptr<TabrixWidget> MakeTable() {
    auto w = std::make_unique<TabrixWidget>(nullptr, LibraryPath());
    w->resize(ViewWidth, ViewHeight);
    w->Put("Cols", {I2(TableCols)});
    w->Put("Rows", {I2(TableRows)});
    w->Put("FixedRows", {I2(1)});
    w->Put("FixedCols", {I2(1)});
    for (int c = -1; c < TableCols; ++c)
        w->Put("ColWidth", {I2(c), I2(100)});
    for (int r = -1; r < TableRows; ++r) {
        for (int c = -1; c < TableCols; ++c) {
            w->Put("CellFontSize", {I2(r), I2(c), Variant::R4(9)});
            w->Put("Text", {I2(r), I2(c), Variant::String(TableText(r, c))});
        }
    }
    w->show();
    w->SetFocus();
    // A current cell for the arrow keys to move.
    w->Put("CurrentRow", {I2(1)});
    w->Put("CurrentCol", {I2(1)});
    QApplication::processEvents();
    return w;
}

std::unique_ptr<QTableWidget> MakeQtTable() {
    auto t = std::make_unique<QTableWidget>(TableRows, TableCols);
    t->resize(ViewWidth, ViewHeight);
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    t->setFont(font);
    t->horizontalHeader()->setFont(font);
    t->verticalHeader()->setFont(font);
    t->horizontalHeader()->setDefaultSectionSize(100);
    t->verticalHeader()->setDefaultSectionSize(21);
    t->verticalHeader()->setMinimumSectionSize(1);
    t->verticalHeader()->setFixedWidth(100);
    t->horizontalHeader()->setFixedHeight(21);
    for (int c = 0; c < TableCols; ++c)
        t->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromStdString(TableText(-1, c))));
    for (int r = 0; r < TableRows; ++r) {
        t->setVerticalHeaderItem(r, new QTableWidgetItem(QString::fromStdString(TableText(r, -1))));
        for (int c = 0; c < TableCols; ++c)
            t->setItem(r, c, new QTableWidgetItem(QString::fromStdString(TableText(r, c))));
    }
    t->show();
    QApplication::processEvents();
    return t;
}

void BM_KeyDown_Key(benchmark::State& state) {
    auto w = MakeTable();
    QKeyEvent probe(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &probe);
    if (w->Get("CurrentRow").ToString() != "2") state.SkipWithError("the key moved nothing");
    int i = 0;
    for (auto _ : state) {
        const Qt::Key key = (i++ & 1) ? Qt::Key_Up : Qt::Key_Down;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &press);
        QApplication::sendEvent(w.get(), &release);
        // The update the refresh asked for, painted now: the changed cells onto the window.
        QCoreApplication::sendPostedEvents();
    }
    if (w->PaintCount() < static_cast<int>(state.iterations())) state.SkipWithError("a key painted nothing");
}
BENCHMARK(BM_KeyDown_Key)->Unit(benchmark::kMicrosecond);

void BM_Floor_Key(benchmark::State& state) {
    auto w = MakeTable();
    auto& pivot = dynamic_cast<tabrix::IChildWindow&>(*w->FindChild("CPivot"));
    short probe = tabrix::VK_DOWN;
    short none = 0;
    w->Control()->ChildKeyDown(pivot, probe, none);
    if (w->Get("CurrentRow").ToString() != "2") state.SkipWithError("the key moved nothing");
    int i = 0;
    for (auto _ : state) {
        short code = (i++ & 1) ? tabrix::VK_UP : tabrix::VK_DOWN;
        short up = code;
        short shift = 0;
        w->Control()->ChildKeyDown(pivot, code, shift);
        w->Control()->ChildKeyUp(pivot, up, shift);
    }
}
BENCHMARK(BM_Floor_Key)->Unit(benchmark::kMicrosecond);

void BM_Tabrix_Paint(benchmark::State& state) {
    auto w = MakeTable();
    QImage image(ViewWidth, ViewHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        w->Call("Refresh"); // the control repaints its whole view
        w->render(&image);  // and the widget shows it
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_Tabrix_Paint)->Unit(benchmark::kMicrosecond);

void BM_Floor_Paint(benchmark::State& state) {
    auto t = MakeQtTable();
    QImage image(ViewWidth, ViewHeight, QImage::Format_RGB32);
    for (auto _ : state)
        t->render(&image);
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_Floor_Paint)->Unit(benchmark::kMicrosecond);

void BM_Tabrix_Fill(benchmark::State& state) {
    auto w = std::make_unique<TabrixWidget>(nullptr, LibraryPath());
    w->Put("Cols", {I2(FillCols)});
    w->Put("Rows", {I2(FillRows)});
    w->Put("Redraw", {Variant::Bool(false)});
    std::vector<Variant> texts;
    for (int i = 0; i < FillRows * FillCols; ++i)
        texts.push_back(Variant::String("T" + std::to_string(i)));
    for (auto _ : state) {
        for (int r = 0, i = 0; r < FillRows; ++r)
            for (int c = 0; c < FillCols; ++c, ++i)
                w->Put("Text", {I2(r), I2(c), texts[static_cast<std::size_t>(i)]});
    }
    state.counters["cells"] = FillRows * FillCols;
}
BENCHMARK(BM_Tabrix_Fill)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Floor_Fill(benchmark::State& state) {
    QTableWidget t(FillRows, FillCols);
    std::vector<QString> texts;
    for (int i = 0; i < FillRows * FillCols; ++i)
        texts.push_back(QString("T%1").arg(i));
    for (auto _ : state) {
        for (int r = 0, i = 0; r < FillRows; ++r)
            for (int c = 0; c < FillCols; ++c, ++i)
                t.setItem(r, c, new QTableWidgetItem(texts[static_cast<std::size_t>(i)]));
    }
    state.counters["cells"] = FillRows * FillCols;
}
BENCHMARK(BM_Floor_Fill)->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr short SortRows = 29000;

using tabrix::bench::Word;

// The words of the rows in a new random order, the same sequence for both grids.
std::vector<std::string> ShuffledWords(std::mt19937& random) {
    std::vector<std::string> words;
    for (int i = 0; i < SortRows; ++i)
        words.push_back(Word(i));
    std::shuffle(words.begin(), words.end(), random);
    return words;
}

void BM_Tabrix_Sort(benchmark::State& state) {
    TabrixWidget w(nullptr, LibraryPath());
    w.Put("Cols", {I2(FillCols)});
    w.Put("Rows", {I2(SortRows)});
    w.Put("Redraw", {Variant::Bool(false)});
    for (int r = 0; r < SortRows; ++r)
        for (int c = 1; c < FillCols; ++c)
            w.Put("Text", {I2(r), I2(c), Variant::String("R" + std::to_string(r))});
    std::mt19937 random(7);
    SafeArray cols(0, std::vector<Variant>{I2(0)});
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<std::string> words = ShuffledWords(random);
        for (int r = 0; r < SortRows; ++r)
            w.Put("Text", {I2(r), I2(0), Variant::String(words[static_cast<std::size_t>(r)])});
        state.ResumeTiming();
        w.Call("Sort", {Variant::ByRef(&cols)});
    }
    const auto lower = [&](int row) {
        std::string text = w.Get("Text", {I2(row), I2(0)}).ToString();
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    if (lower(0) > lower(1) || lower(SortRows - 2) > lower(SortRows - 1))
        state.SkipWithError("the rows are not sorted");
}
BENCHMARK(BM_Tabrix_Sort)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Floor_Sort(benchmark::State& state) {
    QTableWidget t(SortRows, FillCols);
    for (int r = 0; r < SortRows; ++r)
        for (int c = 1; c < FillCols; ++c)
            t.setItem(r, c, new QTableWidgetItem(QString("R%1").arg(r)));
    std::mt19937 random(7);
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<std::string> words = ShuffledWords(random);
        for (int r = 0; r < SortRows; ++r)
            t.setItem(r, 0, new QTableWidgetItem(QString::fromStdString(words[static_cast<std::size_t>(r)])));
        state.ResumeTiming();
        t.sortItems(0);
    }
}
BENCHMARK(BM_Floor_Sort)->Unit(benchmark::kMillisecond)->Iterations(5);

std::size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void ReportHeap(benchmark::State& state, std::size_t before, std::size_t after) {
    const double cells = double{FillRows} * FillCols;
    state.counters["heap_bytes_per_cell"] = static_cast<double>(after - before) / cells;
    state.counters["heap_bytes"] = static_cast<double>(after - before);
}

void GridHeap(benchmark::State& state, bool texts) {
    for (auto _ : state) {
        TabrixWidget w(nullptr, LibraryPath());
        w.Put("Cols", {I2(FillCols)});
        w.Put("Redraw", {Variant::Bool(false)});
        const std::size_t before = HeapInUse();
        w.Put("Rows", {I2(FillRows)});
        if (texts) {
            for (int r = 0; r < FillRows; ++r)
                for (int c = 0; c < FillCols; ++c)
                    w.Put("Text", {I2(r), I2(c), Variant::String("abcdefgh")});
        }
        ReportHeap(state, before, HeapInUse());
    }
}
void QtHeap(benchmark::State& state, bool texts) {
    for (auto _ : state) {
        QTableWidget t(0, FillCols);
        const std::size_t before = HeapInUse();
        t.setRowCount(FillRows);
        if (texts) {
            for (int r = 0; r < FillRows; ++r)
                for (int c = 0; c < FillCols; ++c)
                    t.setItem(r, c, new QTableWidgetItem(QStringLiteral("abcdefgh")));
        }
        ReportHeap(state, before, HeapInUse());
    }
}
void BM_Heap_DefaultCell(benchmark::State& state) {
    GridHeap(state, false);
}
void BM_Heap_TextCell(benchmark::State& state) {
    GridHeap(state, true);
}
void BM_QtHeap_DefaultCell(benchmark::State& state) {
    QtHeap(state, false);
}
void BM_QtHeap_TextCell(benchmark::State& state) {
    QtHeap(state, true);
}
BENCHMARK(BM_Heap_DefaultCell)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtHeap_DefaultCell)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Heap_TextCell)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtHeap_TextCell)->Iterations(1)->Unit(benchmark::kMillisecond);

// Runs a program to its end.
void Run(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return;
    int status = 0;
    waitpid(pid, &status, 0);
}

void BM_Demo_Startup(benchmark::State& state) {
    const std::string demo = (std::filesystem::path(LibraryPath()).parent_path() / "tabrix-demo").string();
    for (auto _ : state)
        Run(demo, {"--first-frame"});
}
BENCHMARK(BM_Demo_Startup)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_Floor_Startup(benchmark::State& state) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (auto _ : state)
        Run(self, {"--empty-widget"});
}
BENCHMARK(BM_Floor_Startup)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// The start-up floor: an empty widget shown, quit after its first paint.
class FirstPaint final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::white);
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--empty-widget") {
        FirstPaint widget;
        widget.resize(900, 420);
        widget.show();
        return QApplication::exec();
    }
    return tabrix::bench::RunWithFloor(argc, argv, "BM_Floor_Key");
}
