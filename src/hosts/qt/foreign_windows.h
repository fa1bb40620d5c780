// Windows in the control's tree that no child control of this host created: a host's own editor
// windows (CustomhWnd). Each is shown as a plain white box with a grey outline, placed, stacked
// and shown as the window table has it, and goes when its window is destroyed.
#pragma once

#include "tabrix/platform/window.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

namespace tabrix::qt {

// Places and shows a widget as the table has its window, inside its parent's widget.
void MirrorWindow(HWND window, QWidget& widget);

class ForeignWindows {
public:
    // `ownWidget` tells a window of this host's own child controls by its widget (which may be
    // null); nothing for any other window.
    using OwnWidget = std::function<std::optional<QWidget*>(HWND)>;
    explicit ForeignWindows(OwnWidget ownWidget) : ownWidget_(std::move(ownWidget)) {}
    ForeignWindows(const ForeignWindows&) = delete;
    ForeignWindows& operator=(const ForeignWindows&) = delete;
    ~ForeignWindows();

    // Takes in the new windows below `root` (whose widget is `rootWidget`), lets the destroyed
    // ones go and mirrors the others.
    void Sync(HWND root, QWidget& rootWidget);
    QWidget* WidgetFor(HWND window) const;

private:
    void Adopt(HWND parent, QWidget& parentWidget);

    OwnWidget ownWidget_;
    std::map<HWND, QPointer<QWidget>> widgets_;
};

} // namespace tabrix::qt
