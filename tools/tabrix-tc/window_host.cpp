/*
 * Shows the control in a Qt widget and hands it to the script runner through the ScriptWindow
 * interface. Open creates the window, Screenshot saves it and Exec runs Qt's event loop. A
 * QApplication must exist before Open, as for any QWidget.
 */
#include "window_host.h"

#include "control_host.h"
#include "hosts/qt/tabrix_widget.h"
#include "interpreter.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace tabrix::tc {

namespace {

class WidgetWindow final : public ScriptWindow {
public:
    WidgetWindow(const ControlLibrary& library, int width, int height, IDispatch& sink)
        : widget_(nullptr, library.Path()) {
        widget_.setWindowTitle("tabrix-tc");
        widget_.resize(width, height);
        // Connected before show, so that events raised while the window appears can reach the
        // sink.
        widget_.ConnectSink(&sink);
        widget_.show();
    }
    IDispatch& Object() override { return widget_.Object(); }
    HWND Hwnd() override { return widget_.Hwnd(); }
    bool SaveSnapshot(const std::string& path) override {
        widget_.SyncWindows();
        // Lets pending paints run before the grab; other queued events are delivered here as well.
        QApplication::processEvents();
        return widget_.grab().save(QString::fromStdString(path), "PNG");
    }
    qt::TabrixWidget& Widget() { return widget_; }

private:
    qt::TabrixWidget widget_;
};

} // namespace

std::unique_ptr<ScriptWindow> QtWindowHost::Open(const ControlLibrary& library, int width, int height,
                                                 IDispatch& sink, bool unattended) {
    auto window = std::make_unique<WidgetWindow>(library, width, height, sink);
    if (unattended) {
        // Rejecting through a zero timer waits for the event loop instead of closing the dialog
        // inside the hook.
        window->Widget().SetDialogHook(
            [](QDialog& dialog) { QTimer::singleShot(0, &dialog, &QDialog::reject); });
    }
    return window;
}

bool QtWindowHost::Screenshot(ScriptWindow& window, const std::string& path) {
    return window.SaveSnapshot(path);
}

void QtWindowHost::Exec(ScriptWindow& window) {
    // The cast is unchecked: window must come from Open.
    static_cast<WidgetWindow&>(window).Widget().show();
    QApplication::exec();
}

} // namespace tabrix::tc
