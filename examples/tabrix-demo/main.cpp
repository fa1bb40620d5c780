// tabrix-demo: an order list in the grid, in a window.
//   tabrix-demo [FILE.csv]      opens the file instead of the sample orders
//   tabrix-demo --first-frame   quits once the grid has painted (for timing the start-up)
//   tabrix-demo --screenshot FILE   writes the window to a PNG file once the grid has painted
#include "demo_window.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    try {
        tabrix::demo::DemoWindow window;
        window.show();
        QString screenshot;
        for (qsizetype i = 0; i < args.size(); ++i) {
            if (args[i] == "--screenshot" && i + 1 < args.size()) {
                screenshot = args[++i];
            } else if (!args[i].startsWith("--")) {
                window.OpenCsv(args[i]);
            }
        }
        if (args.contains("--first-frame") || !screenshot.isEmpty()) {
            auto* poll = new QTimer(&window);
            QObject::connect(poll, &QTimer::timeout, &app, [&window, screenshot] {
                if (window.Grid().PaintCount() == 0) return;
                if (!screenshot.isEmpty() && !window.grab().save(screenshot, "PNG"))
                    std::fprintf(stderr, "tabrix-demo: cannot write %s\n", qPrintable(screenshot));
                QApplication::quit();
            });
            poll->start(0);
        }
        return QApplication::exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tabrix-demo: %s\n", e.what());
        return 1;
    }
}
