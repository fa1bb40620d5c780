/*
 * Fills a spreadsheet-like grid from built-in orders or a CSV file, writes it back out as CSV and
 * lists the grid's events in a side panel. The constructor builds the widgets and menus, hooks up
 * the event log and loads the sample orders last. Loading and saving reach the grid through
 * members called by name with variant arguments, and share one layout: row -1 holds the column
 * headings, column -1 the row numbers, and data starts at 0. Read problems are gathered as text,
 * so a caller can show them or just inspect them.
 */
#include "demo_window.h"

#include "csv.h"
#include "tabrix/automation/error.h"
#include "value_format.h"

#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>

namespace tabrix::demo {

namespace {

// Narrows an index or count to 16 bits without a check, so callers must stay at or below 32767;
// OpenCsv sets its read limits to guarantee that.
Variant I2(std::size_t v) {
    return Variant::I2(static_cast<short>(v));
}
Variant Str(const std::string& s) {
    return Variant::String(s);
}

// Values for the grid's ColMode property, which FillOrders sets column by column.
constexpr short TextBox = 3;
constexpr short CheckBox = 1;
constexpr short ComboList = 5;

} // namespace

DemoWindow::DemoWindow(const std::string& libraryPath) {
    setWindowTitle("Tabrix demo");
    auto* split = new QSplitter(this);
    grid_ = new qt::TabrixWidget(split, libraryPath);
    log_ = new QPlainTextEdit(split);
    log_->setReadOnly(true);
    log_->setMaximumBlockCount(2000); // a long session keeps the newest lines
    log_->setPlaceholderText("Events appear here");
    split->addWidget(grid_);
    split->addWidget(log_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    setCentralWidget(split);
    resize(900, 420);

    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("&Open CSV...", this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, "Open CSV", {}, "CSV files (*.csv);;All files (*)");
        // A cancelled dialog gives an empty path, and the grid is then left alone.
        if (!path.isEmpty()) OpenCsv(path);
    });
    file->addAction("&Save CSV...", this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, "Save CSV", {}, "CSV files (*.csv)");
        // SaveCsv only returns false, so the message is shown here; OpenCsv reports its own
        // problems.
        if (!path.isEmpty() && !SaveCsv(path))
            QMessageBox::warning(this, "Save CSV", "The file cannot be written.");
    });
    file->addSeparator();
    file->addAction("&Quit", this, &QWidget::close);
    QMenu* help = menuBar()->addMenu("&Help");
    help->addAction("&About Tabrix...", this, [this] { grid_->Call("ShowAbout"); });

    // Mouse moves come many a second; the log shows what the user would look for.
    grid_->AddEventHandler([this](DISPID id, std::span<const Variant> args) {
        const std::string line = grid_->DescribeEvent(id, args);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (line.rfind("MouseMove(", 0) == 0) return;
        log_->appendPlainText(QString::fromStdString(line));
    });
    FillOrders();
}

void DemoWindow::FillOrders() {
    qt::TabrixWidget& g = *grid_;
    const std::vector<std::vector<std::string>> orders = {
        {"Paper clips", "200", "3.40", "True", "Open", "Box of 100"},
        {"Stapler", "2", "12.90", "False", "Shipped", ""},
        {"Ink, blue", "12", "27.00", "True", "Open", "Refill cartridges"},
        {"Notebooks", "40", "58.00", "True", "Cancelled", "A5, ruled"},
        {"Desk lamp", "1", "34.50", "False", "Open", "Warm white bulb"},
        {"Envelopes", "500", "9.95", "True", "Shipped", "C5"},
    };
    const std::vector<std::string> heads = {"Item", "Qty", "Price", "In stock", "Status", "Notes"};
    g.Put("FixedRows", {I2(1)});
    g.Put("FixedCols", {I2(1)});
    g.Put("Cols", {I2(heads.size())});
    g.Put("Rows", {I2(orders.size())});
    g.Put("FocusRect", {Variant::Bool(true)});
    // One width per heading: the loop below indexes both by the same column, so a new column needs
    // an entry in each, and a field in every order.
    const short widths[] = {120, 50, 60, 60, 80, 160};
    for (std::size_t c = 0; c < heads.size(); ++c) {
        g.Put("ColWidth", {I2(c), Variant::I2(widths[c])});
        g.Put("Text", {Variant::I2(-1), I2(c), Str(heads[c])});
    }
    g.Put("ColMode", {I2(0), Variant::I2(TextBox)});
    g.Put("ColMode", {I2(1), Variant::I2(TextBox)});
    g.Put("ColMode", {I2(2), Variant::I2(TextBox)});
    g.Put("ColMode", {I2(3), Variant::I2(CheckBox)});
    g.Put("ColMode", {I2(4), Variant::I2(ComboList)});
    g.Put("ColMode", {I2(5), Variant::I2(TextBox)});
    // The item column stays in view while the others scroll; the split bar beside it moves the
    // border between the two.
    g.Put("ShowSplit", {Variant::Bool(true)});
    g.Put("SplitCols", {I2(1)});
    for (const char* status : {"Open", "Shipped", "Cancelled"})
        g.Call("ComboAddItem", {Str(status)});
    for (std::size_t r = 0; r < orders.size(); ++r) {
        // Row numbers shown to the user count from 1, so row 0 is labelled "1".
        g.Put("Text", {I2(r), Variant::I2(-1), Str(std::to_string(r + 1))});
        for (std::size_t c = 0; c < heads.size(); ++c)
            g.Put("Text", {I2(r), I2(c), Str(orders[r][c])});
    }
}

std::vector<std::string> DemoWindow::OpenCsv(const QString& path, bool quiet) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::vector<std::string> problems{"The file cannot be read: " + file.errorString().toStdString()};
        if (!quiet) Report("Open CSV", problems);
        // Returns before the grid is touched, so its present contents survive a file that cannot
        // be opened.
        return problems;
    }
    const QByteArray bytes = file.readAll();
    CsvLimits limits;
    limits.MaxRecords = 32767 + 1; // the header record besides the grid's rows
    limits.MaxFields = 32767;
    CsvRead read =
        ReadCsv(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), limits);
    qt::TabrixWidget& g = *grid_;
    try {
        // The first record supplies the headings: 4 records give 3 rows, and a file without
        // records gives 0 instead of wrapping below zero.
        const std::size_t rows = read.Records.empty() ? 0 : read.Records.size() - 1;
        // Dropping the old rows first means the new column count is never combined with the old
        // row count.
        g.Put("Rows", {I2(0)});
        g.Put("Cols", {I2(read.Width)});
        g.Put("Rows", {I2(rows)});
        for (std::size_t c = 0; c < read.Width; ++c)
            g.Put("Text", {Variant::I2(-1), I2(c), Str(read.Records[0][c])});
        for (std::size_t r = 0; r < rows; ++r) {
            g.Put("Text", {I2(r), Variant::I2(-1), Str(std::to_string(r + 1))});
            // Relies on every record having at least Width fields. Grid row 0 takes record 1,
            // since record 0 went to the headings.
            for (std::size_t c = 0; c < read.Width; ++c)
                g.Put("Text", {I2(r), I2(c), Str(read.Records[r + 1][c])});
        }
    } catch (const AutomationError& e) {
        // What the grid took stays; the user hears why the rest did not.
        read.Problems.push_back("The grid stopped loading: " + e.Description() + ".");
    }
    if (!quiet && !read.Problems.empty()) Report("Open CSV", read.Problems);
    return read.Problems;
}

bool DemoWindow::SaveCsv(const QString& path) {
    qt::TabrixWidget& g = *grid_;
    // The property arrives as a variant, so it goes through text to become a number; stoi throws
    // if that text is not numeric.
    const int rows = std::stoi(tc::FormatValue(g.Get("Rows")));
    const int cols = std::stoi(tc::FormatValue(g.Get("Cols")));
    CsvTable table;
    // The header row, then every row: each cell's text as it stands, so nothing is lost.
    for (int r = -1; r < rows; ++r) {
        // Column -1 is left out, so reopening a saved file does not gain a column of row numbers.
        // The six sample orders give 7 records of 6 fields.
        std::vector<std::string> record;
        for (int c = 0; c < cols; ++c)
            record.push_back(tc::FormatValue(
                g.Get("Text", {Variant::I2(static_cast<short>(r)), Variant::I2(static_cast<short>(c))})));
        table.push_back(std::move(record));
    }
    // The whole text is built before the file is opened, so an error raised by the grid leaves an
    // existing file as it was.
    const std::string text = WriteCsv(table);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // A short write counts as failure, and the flush brings out errors that buffering would
    // otherwise hide until the file closes.
    return file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) &&
           file.flush();
}

void DemoWindow::Report(const QString& title, const std::vector<std::string>& problems) {
    QString text;
    for (const std::string& p : problems)
        text += QString::fromStdString(p) + "\n";
    // Trimming removes the newline left after the last problem.
    QMessageBox::warning(this, title, text.trimmed());
}

} // namespace tabrix::demo
