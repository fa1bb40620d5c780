// tabrix-tc: the test container. Hosts the control late-bound, runs scripts against it and
// shows what it draws, in memory or (--window) in a Qt window.
#include "line_editor.h"
#include "runner.h"
#include "window_host.h"

#include <QApplication>
#include <algorithm>
#include <iostream>
#include <memory>
#include <unistd.h>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Only a window needs the display: without --window nothing of Qt starts.
    std::unique_ptr<QApplication> application;
    tabrix::tc::QtWindowHost windows;
    if (std::find(args.begin(), args.end(), "--window") != args.end())
        application = std::make_unique<QApplication>(argc, argv);
    // Only a terminal gets the line editor; piped input is read as it comes.
    std::unique_ptr<tabrix::tc::LineEditor> editor;
    if (isatty(STDIN_FILENO)) editor = std::make_unique<tabrix::tc::LineEditor>();
    return tabrix::tc::RunTool(args, std::cin, std::cout, std::cerr, editor.get(),
                               application ? &windows : nullptr);
}
