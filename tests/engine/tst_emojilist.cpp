/*
 * Qt Test cases for the EmojiList singleton: loading emoji JSON from an emojis folder beside the
 * executable directory, exact lookup, the model roles the picker reads, keeping last-use times
 * across reload and unload, and the excluded-application pattern list with its JSON file and
 * editor dialog. Before each test, init points the executable directory at a fresh temporary
 * folder and empties the app data directory. After each test, cleanup resets the singleton. Each
 * test writes its files first, then calls instance() and load() or queries the exclusion list, so
 * the singleton reads what the test just wrote.
 */
#include "data/AppPaths.h"
#include "engine/EmojiLastUse.h"
#include "engine/EmojiList.h"
#include "support/DebugLogRecorder.h"
#include "support/TestSupport.h"
#include "tolvu/StringListFile.h"
#include "tolvu/widgets/StringListEditorDialog.h"
#include "ui/ApplicationPatternListEditor.h"
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::DebugLogRecorder;

class TestEmojiList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void load_data();
    void load();
    void findIsCaseSensitiveAndRolesMarkEmojis();
    void reloadKeepsLastUseTimes();
    void installedDataLoadsCompletely();
    void excludedApplications_data();
    void excludedApplications();
    void excludedApplicationsFileErrors();
    void editExcludedApplications();

private:
    void installEmojiFile(QByteArray const& content);

    // Replaced in init before each test; the old QTemporaryDir deletes its folder, and any emoji
    // file in it, when the unique_ptr releases it.
    std::unique_ptr<QTemporaryDir> exeFolder_;
};

void TestEmojiList::initTestCase()
{
    // Test mode sends QStandardPaths to test-only locations, so wiping appDataDir() in init cannot
    // touch a user's real data.
    QStandardPaths::setTestModeEnabled(true);
    applyApplicationIdentity();
}

void TestEmojiList::init()
{
    exeFolder_ = std::make_unique<QTemporaryDir>();
    setExeDirForTesting(exeFolder_->path());
    // Removing the data folder drops any exclusion file a previous test saved.
    QDir(appDataDir()).removeRecursively();
    QVERIFY(QDir().mkpath(appDataDir()));
}

void TestEmojiList::cleanup()
{
    // The next test then starts from a reset singleton rather than the previous test's loaded
    // emojis and patterns.
    EmojiList::resetForTesting();
}

void TestEmojiList::installEmojiFile(QByteArray const& content)
{
    // QVERIFY returns only from this helper, so a failed write is recorded but the calling test
    // still runs on.
    QVERIFY(testsupport::writeFile(exeFolder_->filePath(QStringLiteral("emojis/emojis.json")), content));
}

void TestEmojiList::load_data()
{
    QTest::addColumn<QByteArray>("file"); // null: no emoji file at all
    QTest::addColumn<QStringList>("shortcodes");
    QTest::addColumn<QString>("warning"); // the start of the one warning expected, or empty for none
    QTest::newRow("one entry") << QByteArray(R"({"grinning": {"char": "😀", "category": "people"}})")
                               << QStringList { "grinning" } << QString();
    // "b" comes first in the text but loads second, because QJsonObject keeps its keys sorted.
    QTest::newRow("keys in order, extra members ignored")
        << QByteArray(R"({"b": {"char": "B", "keywords": ["x"]}, "a": {"char": "A"}})") << QStringList { "a", "b" }
        << QString();
    // Sorted order is a, b, c: "a" loads, the empty char of "b" stops parsing, and "c" is never
    // reached.
    QTest::newRow("empty char stops, earlier keys kept")
        << QByteArray(R"({"c": {"char": "C"}, "a": {"char": "A"}, "b": {"char": ""}})") << QStringList { "a" }
        << "Error parsing emoji list file.";
    QTest::newRow("char not a string") << QByteArray(R"({"a": {"char": 5}})") << QStringList()
                                       << "Error parsing emoji list file.";
    // "a" is kept, then the plain string for "b" stops parsing with a warning.
    QTest::newRow("entry not an object") << QByteArray(R"({"a": {"char": "A"}, "b": "B"})") << QStringList { "a" }
                                         << "Error parsing emoji list file.";
    QTest::newRow("not an object") << QByteArray("[]") << QStringList()
                                   << "Error parsing emoji list file (The emoji list file is invalid.).";
    // The text `{"a": ` is six characters, so the parser fails at offset 6, where the input ends.
    QTest::newRow("broken JSON") << QByteArray(R"({"a": )") << QStringList()
                                 << "Error parsing emoji list file (Invalid emoji file at index 6: ";
    QTest::newRow("no file") << QByteArray() << QStringList() << "Could not find the emoji list file.";
}

void TestEmojiList::load()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, shortcodes);
    QFETCH(QString, warning);
    // A null array means no file at all, which is a different case from an empty file.
    if (!file.isNull())
        installEmojiFile(file);
    // The recorder is created before load() so it captures the warnings load emits.
    DebugLogRecorder const log;
    EmojiList& list = EmojiList::instance();
    list.load();
    QStringList loaded;
    for (SpEmoji const& emoji : list)
        loaded.append(emoji->shortcode());
    QCOMPARE(loaded, shortcodes);
    QCOMPARE(log.warnings().size(), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty())
        QVERIFY2(log.warnings().first().startsWith(warning), qPrintable(log.warnings().first()));
}

void TestEmojiList::findIsCaseSensitiveAndRolesMarkEmojis()
{
    installEmojiFile(R"({"grinning": {"char": "😀", "category": "people"}})");
    EmojiList& list = EmojiList::instance();
    list.load();
    SpEmoji const emoji = list.find(QStringLiteral("grinning"));
    QVERIFY(emoji);
    QCOMPARE(emoji->value(), QStringLiteral("😀"));
    QCOMPARE(emoji->category(), QStringLiteral("people"));
    QVERIFY(emoji->lastUseDateTime().isNull());
    // find matches the whole shortcode exactly: a different case or a prefix finds nothing.
    QVERIFY(!list.find(QStringLiteral("Grinning")));
    QVERIFY(!list.find(QStringLiteral("grin")));

    // The picker mixes emojis and combos by these roles; the list itself shows no rows.
    QCOMPARE(list.rowCount(), 0);
    // createSourceIndex is protected in QAbstractProxyModel, so this subclass exposes it to build
    // indexes on the list, whose index() yields none while rowCount() is 0.
    struct IndexMaker : QIdentityProxyModel {
        QModelIndex sourceRow(int row) const { return createSourceIndex(row, 0, nullptr); }
    } maker;
    maker.setSourceModel(&list);
    QCOMPARE(list.data(maker.sourceRow(0), Qt::DisplayRole).toString(), QStringLiteral("😀"));
    // The picker tells rows apart by Qt::UserRole, which is 1 here, and takes the emoji object
    // from UserRole + 1.
    QCOMPARE(list.data(maker.sourceRow(0), Qt::UserRole).toInt(), 1);
    QCOMPARE(list.data(maker.sourceRow(0), Qt::UserRole + 1).value<SpEmoji>(), emoji);
    // Row 1 is past the single loaded emoji, so it gives an invalid QVariant.
    QVERIFY(!list.data(maker.sourceRow(1), Qt::DisplayRole).isValid());
    QVERIFY(!list.data(maker.sourceRow(0), Qt::ToolTipRole).isValid());
}

void TestEmojiList::reloadKeepsLastUseTimes()
{
    installEmojiFile(R"({"a": {"char": "A"}, "b": {"char": "B"}})");
    EmojiList& list = EmojiList::instance();
    list.load();
    // Milliseconds are included, so the exact comparisons below also check they survive.
    QDateTime const used = QDateTime::fromString(QStringLiteral("2024-05-06T07:08:09.123"), Qt::ISODateWithMs);
    list.find(QStringLiteral("b"))->setLastUseDateTime(used);
    list.load();
    QCOMPARE(list.find(QStringLiteral("b"))->lastUseDateTime(), used);
    QVERIFY(list.find(QStringLiteral("a"))->lastUseDateTime().isNull());
    // After unload the list is empty, yet the next load restores the time for "b".
    list.unload();
    QVERIFY(list.isEmpty());
    list.load();
    QCOMPARE(list.find(QStringLiteral("b"))->lastUseDateTime(), used);
}

void TestEmojiList::installedDataLoadsCompletely()
{
    // The build supplies this directory as a macro.
    QString const installedFolder = QStringLiteral(VARNEL_INSTALLED_EMOJI_DIR);
    QString const installedFile = installedFolder + QStringLiteral("/emojis.json");
    QVERIFY2(QFile::exists(installedFile),
        "The emoji data is not installed beside the executable: run scripts/setup.sh, then build again.");
    QVERIFY(QFile::exists(installedFolder + QStringLiteral("/LICENSE")));
    // load() reads emojis/emojis.json under the executable directory, so the directory is set to
    // the installed folder's parent.
    setExeDirForTesting(QFileInfo(installedFolder).absolutePath());
    QJsonObject const expected = QJsonDocument::fromJson(testsupport::readFile(installedFile)).object();
    // More than a thousand entries rules out a stub or truncated file.
    QVERIFY(expected.size() > 1000);

    DebugLogRecorder const log;
    EmojiList& list = EmojiList::instance();
    list.load();
    QCOMPARE(log.warnings(), QStringList());
    // An equal count plus a successful find for every key shows that no entry was dropped or
    // replaced.
    QCOMPARE(list.size(), expected.size());
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        SpEmoji const emoji = list.find(it.key());
        QVERIFY2(emoji, qPrintable(it.key()));
        QCOMPARE(emoji->value(), it.value()[QStringLiteral("char")].toString());
    }
}

void TestEmojiList::excludedApplications_data()
{
    QTest::addColumn<QStringList>("patterns");
    QTest::addColumn<QString>("exeName");
    QTest::addColumn<bool>("excluded");
    QTest::newRow("case ignored") << QStringList { "WINWORD.EXE" } << "winword.exe" << true;
    QTest::newRow("whole name only") << QStringList { "word.exe" } << "winword.exe" << false;
    QTest::newRow("star") << QStringList { "gedit", "note*" } << "Notepad.exe" << true;
    // "?" needs exactly one character, so "xterm?" does not match "xterm".
    QTest::newRow("question mark") << QStringList { "xterm?" } << "xterm" << false;
    QTest::newRow("no pattern") << QStringList() << "xterm" << false;
}

void TestEmojiList::excludedApplications()
{
    QFETCH(QStringList, patterns);
    QFETCH(QString, exeName);
    QFETCH(bool, excluded);
    // The file is written before the first query after cleanup's reset, so excludedApplications()
    // reads these patterns.
    QVERIFY(tolvu::saveStringListToJsonFile(patterns, emojiExcludedApplicationsFilePath()));
    QCOMPARE(EmojiList::instance().excludedApplications(), patterns);
    QCOMPARE(EmojiList::instance().isExcludedApplication(exeName), excluded);
}

void TestEmojiList::excludedApplicationsFileErrors()
{
    QString const path = emojiExcludedApplicationsFilePath();
    // The number 3 makes the array fail the string-array check.
    QByteArray const damaged(R"(["gedit", 3])");
    QVERIFY(testsupport::writeFile(path, damaged));
    DebugLogRecorder const log;
    QVERIFY(EmojiList::instance().excludedApplications().isEmpty());
    // The logged error includes the loader's function name.
    QCOMPARE(log.errors(),
        QStringList { "`anonymous-namespace'::loadExcludedApplicationFromFile(): The JSON document does not contain a "
                      "valid string array" });
    // The user's entries are kept aside, not lost.
    QCOMPARE(testsupport::readFile(path + QStringLiteral(".broken")), damaged);

    // After the reset, the next query reads the file again, which is now missing.
    EmojiList::resetForTesting();
    QVERIFY(QFile::remove(path));
    QVERIFY(EmojiList::instance().excludedApplications().isEmpty());
    QStringList reloaded { "kept" };
    // With the file missing, the list is empty, and loading the path afterwards succeeds but
    // leaves the caller's list unchanged.
    QVERIFY(tolvu::loadStringListFromJsonFile(path, reloaded));
    QCOMPARE(reloaded, QStringList { "kept" });
}

void TestEmojiList::editExcludedApplications()
{
    QVERIFY(tolvu::saveStringListToJsonFile({ "a.exe", "b.exe" }, emojiExcludedApplicationsFilePath()));
    EmojiList& list = EmojiList::instance();
    // A zero-delay timer runs the action once editApplicationPatternList has opened its modal
    // dialog, so withEditor must be called before that blocking call.
    auto withEditor = [](std::function<void(tolvu::StringListEditorDialog&)> action) {
        QTimer::singleShot(0, [action]() {
            auto* dialog = qobject_cast<tolvu::StringListEditorDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            action(*dialog);
        });
    };

    withEditor([](tolvu::StringListEditorDialog& dialog) {
        dialog.setStringList({ "edited.exe" });
        dialog.reject();
    });
    // A rejected dialog returns false and keeps the stored patterns, even though the dialog's list
    // was changed.
    QVERIFY(!editApplicationPatternList(list.excludedApplicationList(), nullptr));
    QCOMPARE(list.excludedApplications(), QStringList({ "a.exe", "b.exe" }));

    withEditor([](tolvu::StringListEditorDialog& dialog) {
        // Reset opens a confirmation box, so a nested timer answers Yes from inside that box's own
        // modal loop.
        QTimer::singleShot(0, []() {
            auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(question);
            QCOMPARE(question->windowTitle(), QStringLiteral("Reset List"));
            question->button(QMessageBox::Yes)->click();
        });
        dialog.findChild<QPushButton*>(QStringLiteral("buttonReset"))->click();
        QVERIFY(dialog.stringList().isEmpty());
        dialog.setStringList({ "Edited*" });
        dialog.accept();
    });
    // Accepting returns true, and the new pattern "Edited*" matches "edited.exe"
    // case-insensitively, then is saved to the file.
    QVERIFY(editApplicationPatternList(list.excludedApplicationList(), nullptr));
    QVERIFY(list.isExcludedApplication(QStringLiteral("edited.exe")));
    QStringList saved;
    QVERIFY(tolvu::loadStringListFromJsonFile(emojiExcludedApplicationsFilePath(), saved));
    QCOMPARE(saved, QStringList { "Edited*" });
}

// QTEST_MAIN creates the QApplication that the dialogs and message boxes need.
QTEST_MAIN(TestEmojiList)
#include "tst_emojilist.moc"
