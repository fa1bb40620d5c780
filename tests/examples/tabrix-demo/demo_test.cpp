/*
 * Checks the CSV reader and writer on strings in memory first, then through the demo's window with
 * files in a temporary folder. Reading doesn't fail on malformed input: it yields a rectangular
 * table plus a list of problems, and the tests compare both. The window test opens a damaged file,
 * reads cells back from the grid, saves, and parses the saved bytes with the same reader.
 */
#include "csv.h"
#include "demo_window.h"
#include "tabrix/platform/gdi.h"
#include "tabrix/platform/window.h"
#include "value_format.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using tabrix::demo::CsvLimits;
using tabrix::demo::CsvTable;
using tabrix::demo::ReadCsv;
using tabrix::demo::WriteCsv;

// Lets QTest carry a whole table as a data column, through addColumn and QFETCH.
Q_DECLARE_METATYPE(CsvTable)

class DemoTest : public QObject {
    Q_OBJECT

private slots:
    void readsWhatItCan_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<CsvTable>("table");
        QTest::addColumn<int>("problems");
        QTest::newRow("quoted separators") << QByteArray("a,\"b,c\"\r\n\"x\"\"y\",\"line\nbreak\"\r\n")
                                           << CsvTable{{"a", "b,c"}, {"x\"y", "line\nbreak"}} << 0;
        // Two records are short here, yet one problem is expected: raggedness is reported once,
        // not per record.
        QTest::newRow("ragged records padded")
            << QByteArray("a,b,c\nd\ne,f\n") << CsvTable{{"a", "b", "c"}, {"d", "", ""}, {"e", "f", ""}} << 1;
        // The open quote swallows the rest of the input, so the line break and the second comma
        // become text of the one record's last field.
        QTest::newRow("quote left open") << QByteArray("a,\"bc\nd,e") << CsvTable{{"a", "bc\nd,e"}} << 1;
        QTest::newRow("Latin-1") << QByteArray("caf\xE9,na\xEFve\n") << CsvTable{{"caf\u00E9", "na\u00EFve"}}
                                 << 1;
        // 0xC3 starts a two-byte sequence that the input cuts off, so the bytes are read as
        // Latin-1, where 0xC3 is U+00C3.
        QTest::newRow("truncated UTF-8 is no UTF-8")
            << QByteArray("ok,\xC3") << CsvTable{{"ok", "\u00C3"}} << 1;
        QTest::newRow("byte-order mark, no final line break")
            << QByteArray("\xEF\xBB\xBFh1,h2\n1,2") << CsvTable{{"h1", "h2"}, {"1", "2"}} << 0;
    }
    void readsWhatItCan() {
        QFETCH(QByteArray, text);
        QFETCH(CsvTable, table);
        QFETCH(int, problems);
        const auto read = ReadCsv(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        QCOMPARE(read.Records, table);
        QCOMPARE(static_cast<int>(read.Problems.size()), problems);
    }

    void dropsWhatTheGridCannotHold() {
        CsvLimits limits;
        limits.MaxRecords = 2;
        limits.MaxFields = 2;
        // Two kept records each lose their third field and the third record goes entirely, but
        // that makes two problems, one for each limit.
        const auto read = ReadCsv("a,b,c\nd,e,f\ng,h,i\n", limits);
        QCOMPARE(read.Records, (CsvTable{{"a", "b"}, {"d", "e"}}));
        QCOMPARE(read.Problems.size(), std::size_t{2}); // records and fields left out
    }

    void writingReadsBackTheSameTable() {
        const CsvTable table{{"plain", "with,comma", "with \"quotes\"", "two\r\nlines", ""},
                             {"", "", "", "", ""}};
        QCOMPARE(ReadCsv(WriteCsv(table)).Records, table);
        // One empty field must not be written so that it reads back as no record at all.
        QCOMPARE(ReadCsv(WriteCsv({{""}})).Records, (CsvTable{{""}}));
    }

    void theWindowOpensABadFileAndSavesEveryCell() {
        QTemporaryDir dir;
        const QString in = dir.filePath("in.csv");
        const QString out = dir.filePath("out.csv");
        QFile file(in);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Item,Qty\nPens,3\nLamp\n\"Glue, strong\",\"1");
        file.close();
        // Taken before the window exists and compared after its block ends, so that its destructor
        // has run.
        const int windows = tabrix::LiveWindowCount();
        const auto objects = tabrix::GdiLiveObjects();
        {
            tabrix::demo::DemoWindow window(TABRIX_LIBRARY);
            window.show();
            // With true, the first record becomes header row -1, so the file's fourth record is
            // row 2.
            const auto problems = window.OpenCsv(in, true);
            QCOMPARE(problems.size(), std::size_t{2}); // a ragged record, a quote left open
            auto text = [&](int r, int c) {
                return tabrix::tc::FormatValue(
                    window.Grid().Get("Text", {tabrix::Variant::I2(static_cast<short>(r)),
                                               tabrix::Variant::I2(static_cast<short>(c))}));
            };
            QCOMPARE(text(-1, 1), std::string("Qty"));
            QCOMPARE(text(2, 0), std::string("Glue, strong"));
            QCOMPARE(text(2, 1), std::string("1"));
            QVERIFY(window.SaveCsv(out));
            QFile saved(out);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            const QByteArray bytes = saved.readAll();
            const auto back =
                ReadCsv(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
            QCOMPARE(back.Records,
                     (CsvTable{{"Item", "Qty"}, {"Pens", "3"}, {"Lamp", ""}, {"Glue, strong", "1"}}));
            QVERIFY(!window.OpenCsv(dir.filePath("missing.csv"), true).empty());
            QCOMPARE(text(0, 0), std::string("Pens")); // a file that cannot be read changes nothing
        }
        QCOMPARE(tabrix::LiveWindowCount(), windows);
        QVERIFY(tabrix::GdiLiveObjects() == objects);
    }
};

QTEST_MAIN(DemoTest)
#include "demo_test.moc"
