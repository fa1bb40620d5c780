// The Qt host with real events: clicks, typing into the real line edit, the real combo's list,
// dragging the real scroll bar, the hover poll on a real timer, the wheel, and closing a window
// with an editor open or a dialog showing.
#include "hosts/qt/tabrix_widget.h"
#include "tabrix/automation/error.h"
#include "tabrix/platform/gdi.h"
#include "tabrix/platform/window.h"
#include "tabrix/version.h"
#include "value_format.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using tabrix::Variant;
using tabrix::qt::TabrixWidget;

namespace {

Variant I2(int v) {
    return Variant::I2(static_cast<short>(v));
}

// The grid of these tests: a header row and column, three data columns of 90 pixels (a text
// column, a drop-down combo and a list combo) and 40 rows of 21 pixels, so that column c starts
// at x = 60 + 90 * c and row r at y = 21 * (r + 1).
struct Grid {
    std::unique_ptr<TabrixWidget> Widget;
    std::vector<std::string> Events; // "CellClick(0, 0)"

    Grid() : Widget(std::make_unique<TabrixWidget>(nullptr, TABRIX_LIBRARY)) {
        TabrixWidget& w = *Widget;
        w.resize(400, 240);
        w.Put("FixedRows", {I2(1)});
        w.Put("FixedCols", {I2(1)});
        w.Put("Rows", {I2(40)});
        w.Put("Cols", {I2(3)});
        for (int c = 0; c < 3; ++c)
            w.Put("ColWidth", {I2(c), I2(90)});
        w.Put("FocusRect", {Variant::Bool(true)});
        w.Put("ColMode", {I2(0), I2(3)}); // text box
        w.Put("ColMode", {I2(1), I2(4)}); // drop-down combo
        w.Put("ColMode", {I2(2), I2(5)}); // list combo
        for (int r = 0; r < 40; ++r)
            w.Put("Text", {I2(r), I2(0), Variant::String("row " + std::to_string(r))});
        w.AddEventHandler([this](tabrix::DISPID id, std::span<const Variant> args) {
            Events.push_back(Widget->DescribeEvent(id, args));
        });
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
    std::string Get(const char* name, std::vector<Variant> args = {}) const {
        return tabrix::tc::FormatValue(Widget->Get(name, std::move(args)));
    }
    bool Saw(const std::string& prefix) const {
        for (const std::string& e : Events) {
            if (e.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }
    template <class T>
    T* Child(const char* name) const {
        return qobject_cast<T*>(Widget->ChildWidget(name));
    }
    void Click(int x, int y) const { QTest::mouseClick(Widget.get(), Qt::LeftButton, {}, QPoint(x, y)); }
};

// Pixels that differ between two grabs inside a rectangle.
int Changed(const QImage& before, const QImage& after, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    return count;
}

// The union of the areas a widget was asked to paint.
class PaintAreas : public QObject {
public:
    QRect Union;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) Union |= static_cast<QPaintEvent*>(event)->rect();
        return false;
    }
};

} // namespace

class TabrixWidgetTest : public QObject {
    Q_OBJECT

private slots:
    // The about box as a real dialog: its parts where the control placed them, OK the default
    // button, Escape closing it.
    void aboutBoxIsAModalDialogThatEscapeCloses() {
        Grid g;
        bool seen = false;
        QTimer::singleShot(0, g.Widget.get(), [&seen] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QString("About Tabrix"));
            QCOMPARE(box->size(), QSize(380, 262));
            auto* version = box->findChild<QLabel*>("lblVersion");
            QVERIFY(version);
            QCOMPARE(version->text(), QString("Version ") + QString(tabrix::kVersionText));
            QCOMPARE(version->geometry(), QRect(72, 46, 296, 16));
            QVERIFY(box->findChild<QLabel*>("lblDescription")->wordWrap());
            QVERIFY(!box->findChild<QLabel*>("Picture1")->pixmap().isNull());
            QVERIFY(box->findChild<QPushButton*>("cmdOK")->isDefault());
            seen = true;
            QTest::keyClick(box, Qt::Key_Escape);
        });
        g.Widget->Call("ShowAbout");
        QVERIFY(seen);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Saved and loaded through the widget; a load that fails names the key and leaves a new grid.
    void propertiesSaveAndLoadThroughTheWidget() {
        Grid g;
        const std::string path = QDir::temp().filePath("tabrix_widget_props.json").toStdString();
        g.Widget->SaveProperties(path);
        g.Widget->Put("Rows", {I2(3)});
        g.Widget->LoadProperties(path);
        QCOMPARE(g.Get("Rows"), std::string("40"));
        {
            std::ofstream(path)
                << R"({"Cols": {"type": "Integer", "value": 7}, "Rows": {"type": "Long", "value": 40000}})";
        }
        try {
            g.Widget->LoadProperties(path);
            QFAIL("the load did not fail");
        } catch (const tabrix::AutomationError& e) {
            QCOMPARE(e.Description(), std::string("Overflow: key \"Rows\""));
        }
        QCOMPARE(g.Get("Cols"), std::string("1"));
        QCOMPARE(g.Get("Rows"), std::string("1"));
        std::remove(path.c_str());
    }

    void clickMakesTheCellCurrent() {
        Grid g;
        const QImage before = g.Widget->grab().toImage();
        g.Events.clear();
        g.Click(200, 51); // row 1, column 1
        QCOMPARE(g.Get("CurrentRow"), std::string("1"));
        QCOMPARE(g.Get("CurrentCol"), std::string("1"));
        QVERIFY(g.Saw("CellChange("));
        QVERIFY(g.Saw("CellClick("));
        QTest::qWait(1);
        const QImage after = g.Widget->grab().toImage();
        // The focus rectangle is drawn inside the cell's edges.
        QVERIFY(Changed(before, after, QRect(151, 43, 88, 1)) > 0);
    }

    void typingGoesIntoTheCellAndAnArrowLeavesTheEditor() {
        Grid g;
        g.Click(100, 30);
        g.Click(100, 30); // a click on the current text cell opens its editor
        auto* edit = g.Child<QLineEdit>("txtTmp");
        QVERIFY(edit && edit->isVisible());
        QCOMPARE(g.Get("IsEditMode"), std::string("True"));
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_X);
        QCOMPARE(g.Get("Text", {I2(0), I2(0)}), std::string("row 0x"));
        QTest::keyClick(edit, Qt::Key_Y);
        QCOMPARE(g.Get("Text", {I2(0), I2(0)}), std::string("row 0xy"));
        QCOMPARE(edit->text(), QString("row 0xy"));
        QTest::keyClick(edit, Qt::Key_Left);
        QCOMPARE(edit->cursorPosition(), 6);

        QTest::keyClick(edit, Qt::Key_Down);
        QCOMPARE(g.Get("IsEditMode"), std::string("False"));
        QCOMPARE(g.Get("CurrentRow"), std::string("1"));
        QVERIFY(!edit->isVisible());
        QWidget* pivot = g.Widget->ChildWidget("CPivot");
        auto* pivotWindow = dynamic_cast<tabrix::IChildWindow*>(g.Widget->FindChild("CPivot"));
        QCOMPARE(tabrix::GetFocus(), pivotWindow->Hwnd());
        QTRY_VERIFY(pivot->hasFocus());
    }

    void choosingInTheComboListWritesTheCell() {
        Grid g;
        g.Widget->Call("ComboAddItem", {Variant::String("red")});
        g.Widget->Call("ComboAddItem", {Variant::String("green")});
        g.Widget->Call("ComboAddItem", {Variant::String("blue")});
        g.Click(200, 30);
        g.Click(200, 30);
        auto* combo = g.Child<QComboBox>("cboTmp");
        QVERIFY(combo && combo->isVisible());
        QCOMPARE(combo->count(), 3);
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        QTRY_VERIFY(view->isVisible());
        const QRect item = view->visualRect(combo->model()->index(1, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        QCOMPARE(g.Get("Text", {I2(0), I2(1)}), std::string("green"));
        QVERIFY(!view->isVisible());
    }

    void draggingTheScrollBarMovesFirstRowAndRepaints() {
        Grid g;
        auto* bar = g.Child<QScrollBar>("scrV");
        QVERIFY(bar && bar->isVisible());
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        const QRect thumb =
            bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
        const QImage before = g.Widget->grab().toImage();
        const int paints = g.Widget->PaintCount();
        QTest::mousePress(bar, Qt::LeftButton, {}, thumb.center());
        QTest::mouseMove(bar, thumb.center() + QPoint(0, 60));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb.center() + QPoint(0, 60));
        QVERIFY(std::stoi(g.Get("FirstRow")) > 0);
        QCOMPARE(g.Get("FirstRow"), std::to_string(bar->value()));
        QTRY_VERIFY(g.Widget->PaintCount() > paints);
        const QImage after = g.Widget->grab().toImage();
        QVERIFY(Changed(before, after, QRect(61, 22, 88, 19)) > 0); // another row's text
    }

    // A key that moves the current cell repaints the window where the two cells changed, and only there.
    void aMovedCellRepaintsOnlyWhatChanged() {
        Grid g;
        g.Click(100, 51); // row 1, column 0
        QTest::qWait(1);
        PaintAreas areas;
        g.Widget->installEventFilter(&areas);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // the cell's open text box
        QCOMPARE(g.Get("CurrentRow"), std::string("2"));
        QTRY_VERIFY(!areas.Union.isEmpty());
        QVERIFY(areas.Union.contains(QRect(60, 42, 90, 42))); // rows 1 and 2 of column 0
        QVERIFY(areas.Union.width() * areas.Union.height() < g.Widget->width() * g.Widget->height() / 4);
        g.Widget->removeEventFilter(&areas);
    }

    // A host's own editor window shows where the control placed it, and goes with its window.
    void aHostsCustomEditorWindowIsShown() {
        Grid g;
        const tabrix::HWND custom =
            tabrix::CreateWindowExA(0, "HostEditor", "", tabrix::WS_CHILD, 0, 0, 0, 0, g.Widget->Hwnd());
        g.Widget->Put("CellMode", {I2(2), I2(0), I2(6)}); // a custom cell
        g.Widget->Put("CustomhWnd", {Variant::I4(static_cast<std::int32_t>(custom))});
        g.Click(100, 72); // row 2, column 0
        g.Click(100, 72);
        QWidget* shown = g.Widget->findChild<QWidget*>("HostEditor");
        QVERIFY(shown);
        QTRY_VERIFY(shown->isVisible());
        const QRect place =
            shown->geometry().translated(shown->parentWidget()->mapTo(g.Widget.get(), QPoint()));
        QVERIFY(place.intersects(QRect(60, 63, 90, 21)));
        g.Widget->Call("ExitEdit", {});
        QTRY_VERIFY(!shown->isVisible());
        const QPointer<QWidget> watch(shown);
        tabrix::DestroyWindow(custom);
        g.Widget->Put("Text", {I2(0), I2(0), Variant::String("any call")}); // the host syncs after a call
        QTRY_VERIFY(watch.isNull());
    }

    void theWheelScrollsThreeRowsPerNotch() {
        Grid g;
        QWheelEvent wheel(QPointF(200, 100), g.Widget->mapToGlobal(QPointF(200, 100)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(g.Widget.get(), &wheel);
        QCOMPARE(g.Get("FirstRow"), std::string("3"));
        QApplication::sendEvent(g.Widget.get(), &wheel);
        QCOMPARE(g.Get("FirstRow"), std::string("6"));
    }

    void theHoverPollReportsCellOutWhenThePointerLeaves() {
        Grid g;
        QTest::mouseMove(g.Widget.get(), QPoint(100, 30));
        QVERIFY(g.Saw("CellOver("));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(g.Widget.get(), &leave);
        QTRY_VERIFY_WITH_TIMEOUT(g.Saw("CellOut("), 2000);
    }

    // The shared models decide; the widgets show what they decided.
    void theWidgetsShowThePlatformsBehaviour() {
        Grid g;
        auto& bar = dynamic_cast<tabrix::IScrollBar&>(*g.Widget->FindChild("scrH"));
        auto* qbar = g.Child<QScrollBar>("scrH");
        bar.SetMax(0);
        bar.SetMin(10); // counts downwards
        QVERIFY(qbar->invertedAppearance());
        QCOMPARE(qbar->minimum(), 0);
        QCOMPARE(qbar->maximum(), 10);
        const short before = bar.Value();
        QVERIFY_THROWS_EXCEPTION(tabrix::AutomationError, bar.SetValue(11)); // 380, not clamped
        QCOMPARE(bar.Value(), before);
        QCOMPARE(qbar->value(), int{before});

        auto& text = dynamic_cast<tabrix::ITextBox&>(*g.Widget->FindChild("txtTmp"));
        auto* edit = g.Child<QLineEdit>("txtTmp");
        text.SetText("a\u00E9\U0001D11Eb"); // the clef takes two UTF-16 units, one position
        text.SetSelStart(3);
        QCOMPARE(edit->cursorPosition(), 4);
        text.SetSelStart(1);
        text.SetSelLength(2);
        QCOMPARE(edit->selectionStart(), 1);
        QCOMPARE(edit->selectedText(), QString::fromUtf8("\u00E9\U0001D11E"));
    }

    void theControlSeesKeysFirstAndMayCancelThem() {
        Grid g;
        g.Click(100, 30);
        g.Click(100, 30);
        auto* edit = g.Child<QLineEdit>("txtTmp");
        QVERIFY(edit && edit->isVisible());
        // A host that cancels every key the editor would type.
        g.Widget->AddEventHandler([](tabrix::DISPID, std::span<const Variant> args) {
            for (const Variant& arg : args) {
                if (arg.IsByRef() && arg.Deref().ToString() == "122") arg.StoreThrough(Variant::I2(0)); // 'z'
            }
        });
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Z);
        QTest::keyClick(edit, Qt::Key_Y);
        QCOMPARE(g.Get("Text", {I2(0), I2(0)}), std::string("row 0y"));
        QCOMPARE(edit->text(), QString("row 0y"));
    }

    void customPointersAreTheirIcons() {
        Grid g;
        const QCursor split = g.Widget->ChildWidget("picSplitCol")->cursor();
        QCOMPARE(split.shape(), Qt::BitmapCursor);
        const QImage image = split.pixmap().toImage();
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0); // the corner is transparent
        QCOMPARE(split.hotSpot(), QPoint(image.width() / 2, image.height() / 2));
        int black = 0; // the strokes
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                black += image.pixel(x, y) == qRgba(0, 0, 0, 255) ? 1 : 0;
        QVERIFY(black > 0);
        // Over a column border the grid's own pointer becomes the sizing one.
        g.Widget->Put("ColResize", {I2(0), Variant::Bool(true)});
        QTest::mouseMove(g.Widget.get(), QPoint(150, 10));
        QCOMPARE(g.Widget->cursor().shape(), Qt::BitmapCursor);
        QTest::mouseMove(g.Widget.get(), QPoint(100, 30));
        QCOMPARE(g.Widget->cursor().shape(), Qt::ArrowCursor);
    }

    void aLibraryThatCannotBeLoadedIsRefused() {
        const int windows = tabrix::LiveWindowCount();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, TabrixWidget(nullptr, "/nonexistent/libtabrix.so"));
        QCOMPARE(tabrix::LiveWindowCount(), windows);
    }

    void closingReleasesEverything() {
        const int windows = tabrix::LiveWindowCount();
        const auto objects = tabrix::GdiLiveObjects();
        {
            // An editor open and the hover poll pending.
            Grid g;
            QTest::mouseMove(g.Widget.get(), QPoint(100, 30));
            g.Click(100, 30);
            g.Click(100, 30);
            QVERIFY(g.Child<QLineEdit>("txtTmp")->isVisible());
            g.Widget->close();
        }
        QCOMPARE(tabrix::LiveWindowCount(), windows);
        QVERIFY(tabrix::GdiLiveObjects() == objects);
        {
            // A modal dialog showing, as the control shows its about box: the close dismisses it
            // and waits for the control's call to return.
            Grid g;
            QTimer::singleShot(50, g.Widget.get(), [&g] { g.Widget->close(); });
            tabrix::ModalDialog about;
            about.Caption = "About";
            about.Width = 200;
            about.Height = 100;
            tabrix::DialogPart version;
            version.Name = "lblVersion";
            version.Bounds = {10, 10, 190, 30};
            version.Text = "1.0";
            about.Parts.push_back(version);
            QCOMPARE(g.Widget->ShowModal(about), tabrix::ModalResult::Cancel);
            QVERIFY(g.Widget->Control());
            QTRY_VERIFY(!g.Widget->Control());
        }
        QCOMPARE(tabrix::LiveWindowCount(), windows);
        QVERIFY(tabrix::GdiLiveObjects() == objects);
    }
};

QTEST_MAIN(TabrixWidgetTest)
#include "tabrix_widget_test.moc"
