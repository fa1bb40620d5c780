// The demo's main window: an order list in the grid, CSV files opened and saved from the File
// menu, and the grid's events logged in a side panel as they come.
#pragma once

#include "hosts/qt/tabrix_widget.h"

#include <QMainWindow>
#include <QPlainTextEdit>
#include <string>

namespace tabrix::demo {

class DemoWindow final : public QMainWindow {
public:
    // libraryPath as TabrixWidget takes it.
    explicit DemoWindow(const std::string& libraryPath = {});

    qt::TabrixWidget& Grid() { return *grid_; }
    QPlainTextEdit& Log() { return *log_; }
    // Loads a CSV file: its first record heads the columns. Returns the problems the file had,
    // which are also shown to the user unless quiet; an unreadable file is one problem.
    std::vector<std::string> OpenCsv(const QString& path, bool quiet = false);
    // Every cell, header row included; false when the file cannot be written.
    bool SaveCsv(const QString& path);

private:
    void FillOrders();
    void Report(const QString& title, const std::vector<std::string>& problems);

    qt::TabrixWidget* grid_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
};

} // namespace tabrix::demo
