/*
 * Tests the debug log model, its filter proxy and its window. It covers how the entry limit trims
 * the oldest rows and signals the removal, errors for bad arguments, the two columns and their
 * level colours, and the optional log file. It also covers filtering by level bits, the window's
 * check boxes and buttons, and its scrolling. The helpers number messages from 0 upward, so each
 * expected list names exactly which entries survive. Every test builds its own DebugLog except the
 * last, which checks the global accessors.
 */
#include "support/TestSupport.h"
#include "support/TextContrast.h"
#include "tolvu/DebugLog.h"
#include "tolvu/DebugLogFilterProxyModel.h"
#include "tolvu/Exception.h"
#include "tolvu/widgets/DebugLogWindow.h"
#include <QCheckBox>
#include <QGuiApplication>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using tolvu::DebugLog;
using tolvu::DebugLogEntry;

class TestDebugLog : public QObject {
    Q_OBJECT
private slots:
    void trimming_data();
    void trimming();
    void negativeMaxCountThrows();
    void badIndexThrows();
    void modelColumnsAndColours();
    void fileLines();
    void fileIsTruncatedAndSurvivesClear();
    void unopenableFileIsSilent();
    void filterProxy_data();
    void filterProxy();
    void windowFiltersAndClears();
    void windowScrollsOnlyWhileAtTheBottom();
    void accessorsGiveOneObject();

private:
    static void addMessages(DebugLog& log, int count, int from = 0);
    static QStringList messages(DebugLog const& log);
    // One folder for the whole class; the file tests share it under distinct file names.
    QTemporaryDir dir_;
};

// Message i is the number i as text: count 3 from 2 adds "2", "3" and "4".
void TestDebugLog::addMessages(DebugLog& log, int count, int from)
{
    for (int i = from; i < from + count; ++i)
        log.addInfo(QString::number(i));
}

QStringList TestDebugLog::messages(DebugLog const& log)
{
    QStringList result;
    for (int i = 0; i < log.count(); ++i)
        result << log.entry(i)->message();
    return result;
}

void TestDebugLog::trimming_data()
{
    QTest::addColumn<int>("firstMax");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("secondMax");
    QTest::addColumn<int>("addedAfter");
    QTest::addColumn<QStringList>("expected");
    // Limit 3 with messages 0 to 3: the fourth one added drops 0.
    QTest::newRow("one over the limit drops the oldest") << 3 << 4 << 3 << 0 << QStringList { "1", "2", "3" };
    // Limit 0 keeps everything; lowering it to 2 then removes 0 to 2 in one step, leaving 3 and 4.
    QTest::newRow("lowering drops the surplus at once") << 0 << 5 << 2 << 0 << QStringList { "3", "4" };
    // After the drop to 3 and 4, adding 5 pushes out 3.
    QTest::newRow("lowering then adding") << 0 << 5 << 2 << 1 << QStringList { "4", "5" };
    // Limit 2 keeps 2 and 3 of the first four. With limit 0, the next two, numbered from 4, are
    // all kept.
    QTest::newRow("zero stops trimming, restores nothing") << 2 << 4 << 0 << 2 << QStringList { "2", "3", "4", "5" };
    // Raising the limit trims nothing, and adding one more stays within 10.
    QTest::newRow("raising keeps all") << 2 << 2 << 10 << 1 << QStringList { "0", "1", "2" };
}

void TestDebugLog::trimming()
{
    QFETCH(int, firstMax);
    QFETCH(int, added);
    QFETCH(int, secondMax);
    QFETCH(int, addedAfter);
    QFETCH(QStringList, expected);
    DebugLog log;
    log.setMaxEntryCount(firstMax);
    addMessages(log, added);
    int const countBefore = log.count();
    // The spy starts just before the second setMaxEntryCount, so removals caused while adding
    // under the first limit are not counted.
    QSignalSpy removed(&log, &QAbstractItemModel::rowsRemoved);
    log.setMaxEntryCount(secondMax);
    // Only a positive new limit below the current count trims. Example: 5 entries and limit 2 give
    // one rowsRemoved for rows 0 to 5 - 2 - 1 = 2.
    bool const surplus = secondMax > 0 && countBefore > secondMax;
    QCOMPARE(removed.count(), surplus ? 1 : 0);
    if (surplus) {
        QCOMPARE(removed.first().at(1).toInt(), 0);
        QCOMPARE(removed.first().at(2).toInt(), countBefore - secondMax - 1);
    }
    // Numbering continues from `added`, so new messages never repeat old texts.
    addMessages(log, addedAfter, added);
    QCOMPARE(messages(log), expected);
    QCOMPARE(log.rowCount(), expected.size());
}

void TestDebugLog::negativeMaxCountThrows()
{
    DebugLog log;
    // -1 must throw tolvu::Exception; the second call checks that such an exception carries no
    // message text.
    QVERIFY_THROWS_EXCEPTION(tolvu::Exception, log.setMaxEntryCount(-1));
    try {
        log.setMaxEntryCount(-5);
    } catch (tolvu::Exception const& e) {
        QVERIFY(e.messageText().isEmpty());
    }
}

void TestDebugLog::badIndexThrows()
{
    DebugLog log;
    log.addInfo(QStringLiteral("x"));
    // The indexes on both sides of the one valid index, 0.
    for (int index : { -1, 1 }) {
        try {
            log.entry(index);
            QFAIL("no exception");
        } catch (tolvu::Exception const& e) {
            QCOMPARE(e.messageText(), QStringLiteral("Index out of range"));
            // what() gives the same text as messageText().
            QCOMPARE(QByteArray(e.what()), QByteArray("Index out of range"));
        }
    }
}

void TestDebugLog::modelColumnsAndColours()
{
    DebugLog log;
    log.addInfo(QStringLiteral("i"));
    log.addWarning(QStringLiteral("w"));
    // A type value outside info, warning and error.
    log.addEntry(DebugLogEntry::EType(8), QStringLiteral("odd"));
    QCOMPARE(log.columnCount(), 2);
    QCOMPARE(log.data(log.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("w"));
    QCOMPARE(log.data(log.index(1, 1), Qt::ToolTipRole).toString(), QStringLiteral("w"));
    // Column 0 shows the date and time down to milliseconds.
    QVERIFY(log.data(log.index(0, 0), Qt::DisplayRole)
                .toString()
                .contains(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"))));
    // Each level has a colour of its own, readable (4.5:1) on the lists' background of the palette.
    QPalette const before = QGuiApplication::palette();
    // Checked on a light and on a dark base, because each level's colour is judged against the
    // palette's Base; the application palette is restored afterwards.
    for (QColor const& base : { QColor(Qt::white), QColor(0x21, 0x21, 0x21) }) {
        QPalette palette = before;
        palette.setColor(QPalette::Base, base);
        QGuiApplication::setPalette(palette);
        QSet<QRgb> colours;
        for (int row = 0; row < 3; ++row) {
            // The three rows are info, warning and the odd type.
            QColor const colour = log.data(log.index(row, 1), Qt::ForegroundRole).value<QBrush>().color();
            QVERIFY2(testsupport::contrastRatio(colour, base) >= 4.5, qPrintable(colour.name() + " on " + base.name()));
            colours.insert(colour.rgb());
        }
        // Three distinct colours for three rows, so the odd type is told apart from info and
        // warning.
        QCOMPARE(colours.size(), 3);
    }
    QGuiApplication::setPalette(before);
    // Roles other than display, tooltip and foreground give nothing.
    QVERIFY(!log.data(log.index(0, 0), Qt::EditRole).isValid());
    QCOMPARE(log.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Date/Time"));
    QCOMPARE(log.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Message"));
    // There is no third column, so there is no header text for it.
    QVERIFY(!log.headerData(2, Qt::Horizontal, Qt::DisplayRole).isValid());
}

void TestDebugLog::fileLines()
{
    QString const path = dir_.filePath(QStringLiteral("lines.txt"));
    DebugLog log;
    log.addInfo(QStringLiteral("before the file"));
    log.enableLogFile(path);
    QVERIFY(log.isLogFileEnabled());
    log.addInfo(QStringLiteral("first"));
    log.addWarning(QStringLiteral("two\nlines"));
    log.addError(QStringLiteral("100% %1 sure"));
    log.addEntry(DebugLogEntry::EType(8), QStringLiteral("odd type"));
    // Flushed after each entry: readable while the log still holds the file open.
    QStringList const lines = QString::fromLocal8Bit(testsupport::readFile(path)).split(QLatin1Char('\n'));
    QString const stamp = QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}");
    // The entry from before enableLogFile is absent. A message's line break continues on a bare
    // line, %1 is written as it is, and the odd type is written as ERROR. The file ends with a
    // line break, hence the final empty string.
    QStringList const expected { stamp + " - INFO - first", stamp + " - WARNING - two", "lines",
        stamp + " - ERROR - 100% %1 sure", stamp + " - ERROR - odd type", QString() };
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(QRegularExpression(QLatin1Char('^') + expected[i] + QLatin1Char('$')).match(lines[i]).hasMatch(),
            qPrintable(lines[i]));
}

void TestDebugLog::fileIsTruncatedAndSurvivesClear()
{
    QString const path = dir_.filePath(QStringLiteral("truncated.txt"));
    // Stale content, so the test can show that enabling the file truncates it.
    QVERIFY(testsupport::writeFile(path, "left from the last run\n"));
    DebugLog log;
    log.enableLogFile(path);
    log.addInfo(QStringLiteral("new run"));
    // clear() empties the model, but the file keeps what was already written.
    log.clear();
    QCOMPARE(log.rowCount(), 0);
    QByteArray const content = testsupport::readFile(path);
    QVERIFY(!content.contains("left from the last run"));
    QVERIFY(content.contains("new run"));
    log.disableLogFile();
    QVERIFY(!log.isLogFileEnabled());
    log.addInfo(QStringLiteral("after"));
    QVERIFY(!testsupport::readFile(path).contains("after"));
}

void TestDebugLog::unopenableFileIsSilent()
{
    DebugLog log;
    // The folder does not exist, so the file cannot open; the log goes on in memory with no file
    // and no error.
    log.enableLogFile(dir_.filePath(QStringLiteral("missing/folder/log.txt")));
    QVERIFY(!log.isLogFileEnabled());
    log.addInfo(QStringLiteral("still kept in memory"));
    QCOMPARE(log.count(), 1);
}

void TestDebugLog::filterProxy_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QStringList>("shown");
    // Mask bits: 1 is info, 2 warning and 4 error, so 7 is all three; bit 8 shows only the odd
    // type.
    QTest::newRow("all") << 7 << QStringList { "i", "w", "e" };
    QTest::newRow("infos") << 1 << QStringList { "i" };
    QTest::newRow("warnings and errors") << 6 << QStringList { "w", "e" };
    QTest::newRow("none") << 0 << QStringList();
    QTest::newRow("odd type bit") << 8 << QStringList { "odd" };
}

void TestDebugLog::filterProxy()
{
    QFETCH(int, mask);
    QFETCH(QStringList, shown);
    DebugLog log;
    log.addInfo(QStringLiteral("i"));
    log.addWarning(QStringLiteral("w"));
    log.addError(QStringLiteral("e"));
    log.addEntry(DebugLogEntry::EType(8), QStringLiteral("odd"));
    tolvu::DebugLogFilterProxyModel proxy;
    // The default filter is 7, so an entry of the odd type stays hidden until bit 8 is set.
    QCOMPARE(proxy.filter(), 7);
    proxy.setSourceModel(&log);
    proxy.setFilter(mask);
    QStringList visible;
    for (int row = 0; row < proxy.rowCount(); ++row)
        visible << proxy.index(row, 1).data().toString();
    QCOMPARE(visible, shown);
    QCOMPARE(proxy.columnCount(), 2);
}

void TestDebugLog::windowFiltersAndClears()
{
    auto log = std::make_shared<DebugLog>();
    log->addInfo(QStringLiteral("i"));
    log->addError(QStringLiteral("e"));
    tolvu::DebugLogWindow window(log);
    auto* table = window.findChild<QTableView*>(QStringLiteral("tableView"));
    QVERIFY(table);
    QCOMPARE(table->model()->rowCount(), 2);
    // Unticking the three level boxes hides both rows.
    for (char const* name : { "checkboxInfoFilter", "checkboxWarningFilter", "checkboxErrorFilter" })
        QTest::mouseClick(window.findChild<QCheckBox*>(QString::fromLatin1(name)), Qt::LeftButton);
    QCOMPARE(table->model()->rowCount(), 0);
    // Filtering hides rows without removing them from the log.
    QCOMPARE(log->count(), 2);
    QTest::mouseClick(window.findChild<QCheckBox*>(QStringLiteral("checkboxErrorFilter")), Qt::LeftButton);
    // Ticking errors again shows only "e".
    QCOMPARE(table->model()->rowCount(), 1);
    // Clearing through the window empties the shared log itself.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("buttonClearLog")), Qt::LeftButton);
    QCOMPARE(log->count(), 0);
    window.show();
    QVERIFY(window.isVisible());
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("buttonClose")), Qt::LeftButton);
    QVERIFY(!window.isVisible());
}

void TestDebugLog::windowScrollsOnlyWhileAtTheBottom()
{
    auto log = std::make_shared<DebugLog>();
    tolvu::DebugLogWindow window(log);
    window.show();
    // The scroll bar gets its range only once the window is laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* table = window.findChild<QTableView*>(QStringLiteral("tableView"));
    QScrollBar* bar = table->verticalScrollBar();
    addMessages(*log, 200);
    // 200 rows overflow the view, and the view followed the new rows to the bottom.
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    // Scrolled to the top, the user is no longer at the bottom, so 50 more rows must leave the
    // view where it is.
    bar->setValue(0);
    addMessages(*log, 50, 200);
    QCOMPARE(bar->value(), 0);
}

void TestDebugLog::accessorsGiveOneObject()
{
    // debugLog() and debugLogPointer() give the same object, and repeated debugLogWindow() calls
    // give one window.
    QCOMPARE(&debugLog(), debugLogPointer().get());
    QCOMPARE(&debugLogWindow(), &debugLogWindow());
    QCOMPARE(debugLogWindow().objectName(), QStringLiteral("DebugLogWindow"));
    QVERIFY(debugLogWindow().isWindow());
}

// A full application, since the window tests create and show widgets.
QTEST_MAIN(TestDebugLog)
#include "tst_debuglog.moc"
