/*
 * Keeps a map from window handles to boxes in step with a window tree. A sync first drops entries
 * whose window or widget is gone, then walks the tree to box new windows, then mirrors place and
 * visibility; dropping first lets the last pass dereference each widget.
 */
#include "hosts/qt/foreign_windows.h"

#include <QPaintEvent>
#include <QPainter>

namespace tabrix::qt {

namespace {

class ForeignWidget final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        // A one-pixel pen draws a rectangle one pixel wider and taller than given, so a 10 by 10
        // box needs 9 by 9.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

void MirrorWindow(HWND window, QWidget& widget) {
    RECT place{};
    GetWindowRect(window, &place);
    RECT parent{};
    GetWindowRect(GetParent(window), &parent);
    // Both rectangles share one origin: left 150 in a parent at 100 gives x 50.
    const QRect geometry(place.left - parent.left, place.top - parent.top, place.right - place.left,
                         place.bottom - place.top);
    if (widget.geometry() != geometry) widget.setGeometry(geometry);
    const bool visible = (GetWindowLongA(window, GWL_STYLE) & static_cast<LONG>(WS_VISIBLE)) != 0;
    // Asked relative to the parent, so a hidden ancestor doesn't count as a difference.
    if (widget.isVisibleTo(widget.parentWidget()) != visible) widget.setVisible(visible);
}

ForeignWindows::~ForeignWindows() {
    // Deleting a box also deletes those nested in it; their QPointers turn null, and deleting null
    // does nothing.
    for (auto& [window, widget] : widgets_)
        delete widget.data();
}

void ForeignWindows::Sync(HWND root, QWidget& rootWidget) {
    for (auto it = widgets_.begin(); it != widgets_.end();) {
        if (IsWindow(it->first) && it->second) {
            ++it;
            continue;
        }
        delete it->second.data();
        it = widgets_.erase(it);
    }
    Adopt(root, rootWidget);
    for (auto& [window, widget] : widgets_)
        MirrorWindow(window, *widget);
}

QWidget* ForeignWindows::WidgetFor(HWND window) const {
    const auto it = widgets_.find(window);
    return it == widgets_.end() ? nullptr : it->second.data();
}

void ForeignWindows::Adopt(HWND parent, QWidget& parentWidget) {
    for (HWND child = GetWindow(parent, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
        QWidget* widget = nullptr;
        if (const std::optional<QWidget*> own = ownWidget_(child)) {
            widget = *own;
            // Without a widget there is nothing to parent boxes to, so the whole subtree is passed
            // over.
            if (!widget) continue;
        } else if (!(widget = WidgetFor(child))) {
            widget = new ForeignWidget(&parentWidget);
            widget->setObjectName(QString::fromStdString(GetClassNameA(child)));
            widgets_[child] = widget;
        }
        Adopt(child, *widget);
    }
}

} // namespace tabrix::qt
