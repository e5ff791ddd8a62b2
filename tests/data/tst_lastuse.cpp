/*
 * Tests how emoji and combo last-use date-times are read from and written to their JSON files, and
 * what a missing, damaged, newer-format or legacy file does. Each test writes a file with
 * lastUseDocument, then loads and saves through EmojiList (load, then unload or reset) or through
 * loadComboLastUseDateTimes and saveComboLastUseDateTimes. It then checks the rewritten file with
 * writtenElements and any moved-aside copy with movedAsideFiles. init gives each test a fresh exe
 * folder, an emptied data folder and a three-emoji list, and cleanup resets the emoji and
 * preferences singletons so no state carries over. DebugLogRecorder captures the warnings and
 * errors a bad file must report.
 */
#include "data/AppPaths.h"
#include "data/ComboLastUse.h"
#include "data/ComboList.h"
#include "data/LastUseFile.h"
#include "data/PreferencesManager.h"
#include "engine/EmojiLastUse.h"
#include "engine/EmojiList.h"
#include "support/DebugLogRecorder.h"
#include "support/TestSupport.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::DebugLogRecorder;

namespace {

// Parsed with milliseconds from the same text as kUsedText, so a date-time read from the file and
// the one written back can both be compared at millisecond precision.
QDateTime const kUsed = QDateTime::fromString(QStringLiteral("2024-05-06T07:08:09.123"), Qt::ISODateWithMs);
QString const kUsedText = QStringLiteral("2024-05-06T07:08:09.123");

// keyName is "shortcode" for emoji files and "uuid" for combo files; each pair becomes one
// dateTimes element. version defaults to 1, and the tests pass 2 to make a file from a newer
// format.
QByteArray lastUseDocument(QString const& keyName, QList<std::pair<QString, QString>> const& elements, int version = 1)
{
    QJsonArray dateTimes;
    for (auto const& [key, dateTime] : elements)
        dateTimes.append(QJsonObject { { keyName, key }, { QStringLiteral("dateTime"), dateTime } });
    return QJsonDocument(QJsonObject { { "fileFormatVersion", version }, { "dateTimes", dateTimes } }).toJson();
}

/// The file's elements as key -> date-time text.
QMap<QString, QString> writtenElements(QString const& path, QString const& keyName)
{
    // QMap keeps one entry per key, so a later element with the same key replaces an earlier one.
    // A missing or non-array dateTimes yields an empty map.
    QMap<QString, QString> result;
    QJsonObject const root = QJsonDocument::fromJson(testsupport::readFile(path)).object();
    // Indexing a non-object element gives an undefined value, which reads as an empty string key.
    for (QJsonValue const element : root.value(QStringLiteral("dateTimes")).toArray())
        result.insert(element[keyName].toString(), element[QStringLiteral("dateTime")].toString());
    return result;
}

/// The files that a failed read moved aside, beside `path`, as name -> content.
QMap<QString, QByteArray> movedAsideFiles(QString const& path)
{
    QFileInfo const file(path);
    QMap<QString, QByteArray> result;
    // Only copies named after the file's base name with an "_unreadable_" part and a .json suffix
    // are counted, so the file itself is never among them.
    for (QFileInfo const& aside : file.dir().entryInfoList({ file.completeBaseName() + "_unreadable_*.json" }))
        result.insert(aside.fileName(), testsupport::readFile(aside.filePath()));
    return result;
}

} // namespace

/// The last-use files of emojis and combos: what is read, what is written, and what a bad file changes.
class TestLastUse : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void emojiFileReadAndWritten();
    void emojiFileErrors_data();
    void emojiFileErrors();
    void noEmojiFileWhenNeverLoaded();
    void comboFileReadAndWritten();
    void comboFileMissingIsNoError();
    void comboFileUnreadableIsKeptAside();
    void comboFileNotLoadedIsLeftAlone();
    void comboFileFromNewerVersion();
    void comboFileMigration_data();
    void comboFileMigration();

private:
    EmojiList& loadEmojis();

    // Replaced in each init. The previous QTemporaryDir is destroyed on reassignment, and
    // destruction removes its folder.
    std::unique_ptr<QTemporaryDir> exeFolder_;
};

void TestLastUse::initTestCase()
{
    // Redirects QStandardPaths to test locations so the tests never read or write the user's real
    // data.
    QStandardPaths::setTestModeEnabled(true);
    applyApplicationIdentity();
}

void TestLastUse::init()
{
    exeFolder_ = std::make_unique<QTemporaryDir>();
    // Set before the data folder is touched, so everything below works inside this test's
    // temporary exe folder.
    setExeDirForTesting(exeFolder_->path());
    // Emptied and recreated so no last-use file from an earlier test is read.
    QDir(appDataDir()).removeRecursively();
    QVERIFY(QDir().mkpath(appDataDir()));
    // Reset before anything in this test loads.
    LastUseFile::resetForTesting();
    // Exactly three emojis, a, b and c. The tests rely on this count and these shortcodes.
    QVERIFY(testsupport::writeFile(exeFolder_->filePath(QStringLiteral("emojis/emojis.json")),
        R"({"a": {"char": "A"}, "b": {"char": "B"}, "c": {"char": "C"}})"));
    // An empty excluded-applications list, so the emoji load finds that file too.
    QVERIFY(testsupport::writeFile(emojiExcludedApplicationsFilePath(), "[]"));
}

void TestLastUse::cleanup()
{
    // Resetting the emoji list also saves its last-use file when it was loaded, as
    // emojiFileReadAndWritten relies on.
    EmojiList::resetForTesting();
    PreferencesManager::resetForTesting();
}

EmojiList& TestLastUse::loadEmojis()
{
    // load reads emojis.json from the exe folder together with the last-use file.
    EmojiList& list = EmojiList::instance();
    list.load();
    return list;
}

void TestLastUse::emojiFileReadAndWritten()
{
    // Four elements: a with a time, b with empty text, gone which is not a known emoji, and an
    // empty shortcode.
    QVERIFY(testsupport::writeFile(emojiLastUseFilePath(),
        lastUseDocument("shortcode", { { "a", kUsedText }, { "b", "" }, { "gone", kUsedText }, { "", kUsedText } })));
    DebugLogRecorder const log;
    EmojiList& list = loadEmojis();
    // Neither the unknown shortcode nor the empty one produces a warning.
    QCOMPARE(log.warnings(), QStringList());
    QCOMPARE(list.find("a")->lastUseDateTime(), kUsed);
    QVERIFY(list.find("b")->lastUseDateTime().isNull());
    // One day after kUsed, so c must be written as the same time of day on the next day.
    list.find("c")->setLastUseDateTime(kUsed.addDays(1));

    // The reset writes the file. gone and the empty shortcode are dropped, b keeps its empty text,
    // and c gets its new time.
    EmojiList::resetForTesting();
    QMap<QString, QString> const expected { { "a", kUsedText }, { "b", "" }, { "c", "2024-05-07T07:08:09.123" } };
    QCOMPARE(writtenElements(emojiLastUseFilePath(), "shortcode"), expected);
    QCOMPARE(log.errors(), QStringList());
}

void TestLastUse::emojiFileErrors_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("keptOnSave");
    // Version 2 is refused on reading, and the file is left as it is when saving.
    QTest::newRow("newer version") << lastUseDocument("shortcode", { { "a", kUsedText } }, 2)
                                   << "The emoji last use file format has been created with a newer version of the "
                                      "application."
                                   << true;
    // A lone brace fails the JSON parse.
    QTest::newRow("not JSON") << QByteArray("{") << "The emoji last use date/time file is not a valid JSON document"
                              << false;
    // dateTimes is an object rather than an array.
    QTest::newRow("dateTimes not an array")
        << QByteArray(R"({"fileFormatVersion": 1, "dateTimes": {}})") << "The emoji last use file is invalid." << false;
    // The number 3 sits between two valid elements, so reading stops at it and b after it is never
    // read.
    QTest::newRow("element not an object")
        << QByteArray(R"({"fileFormatVersion": 1, "dateTimes": [{"shortcode": "a", "dateTime": ")"
               + kUsedText.toLatin1() + R"("}, 3, {"shortcode": "b", "dateTime": ")" + kUsedText.toLatin1() + "\"}]}")
        << "The emoji last use file is invalid." << false;
}

void TestLastUse::emojiFileErrors()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    QFETCH(bool, keptOnSave);
    QVERIFY(testsupport::writeFile(emojiLastUseFilePath(), file));
    DebugLogRecorder const log;
    EmojiList& list = loadEmojis();
    QCOMPARE(log.errors(), QStringList { reason });
    QCOMPARE(list.size(), 3); // the emojis stay usable
    QVERIFY(list.find("b")->lastUseDateTime().isNull()); // elements after a failure are not read
    // Taken right after the load, because a failed read has already moved the damaged file aside
    // by then.
    QMap<QString, QByteArray> const aside = movedAsideFiles(emojiLastUseFilePath());

    // unload saves. The error list is checked again to show that saving adds no new error.
    list.unload();
    QCOMPARE(log.errors(), QStringList { reason });
    if (keptOnSave) {
        // A newer version's file stays in place for that version, and is not saved over.
        QCOMPARE(log.warnings(), QStringList());
        // Byte for byte the file written before the load.
        QCOMPARE(testsupport::readFile(emojiLastUseFilePath()), file);
        QVERIFY(aside.isEmpty());
    } else {
        // The damaged file is kept whole beside the new one.
        QCOMPARE(aside.size(), 1);
        QCOMPARE(aside.first(), file);
        // The warning gives the moved copy's full path with native separators.
        QCOMPARE(log.warnings(),
            QStringList { "The unreadable emoji last use date/time file was moved to "
                + QDir::toNativeSeparators(QFileInfo(emojiLastUseFilePath()).dir().filePath(aside.firstKey())) });
        // All three emojis are written, whatever failed on reading.
        QCOMPARE(writtenElements(emojiLastUseFilePath(), "shortcode").size(), 3);
    }
}

void TestLastUse::noEmojiFileWhenNeverLoaded()
{
    // Creating the instance without loading and then resetting must not write a last-use file.
    EmojiList::instance();
    EmojiList::resetForTesting();
    QVERIFY(!QFile::exists(emojiLastUseFilePath()));

    // With emojis.json removed, the load has no emoji file to read, and the reset still writes no
    // last-use file.
    QVERIFY(QFile::remove(exeFolder_->filePath(QStringLiteral("emojis/emojis.json"))));
    loadEmojis();
    EmojiList::resetForTesting();
    QVERIFY(!QFile::exists(emojiLastUseFilePath()));
}

namespace {

SpCombo addCombo(ComboList& list, QString const& keyword)
{
    SpCombo const combo = Combo::create(keyword, keyword, keyword.toUpper());
    list.append(combo);
    return combo;
}

QString uuidText(SpCombo const& combo)
{
    // Brace form is used both for keys written into test files and for keys compared in the saved
    // file, so saved uuids must be in brace form too.
    return combo->uuid().toString(QUuid::WithBraces);
}

} // namespace

void TestLastUse::comboFileReadAndWritten()
{
    ComboList list;
    SpCombo const used = addCombo(list, "used");
    SpCombo const emptyDate = addCombo(list, "empty");
    SpCombo const deleted = addCombo(list, "deleted");
    // Elements for used, emptyDate with empty text, a fresh uuid that matches no combo, and an
    // empty key.
    QVERIFY(testsupport::writeFile(comboLastUseFilePath(),
        lastUseDocument("uuid",
            { { uuidText(used), kUsedText }, { uuidText(emptyDate), "" },
                { QUuid::createUuid().toString(QUuid::WithBraces), kUsedText }, { "", kUsedText } })));
    DebugLogRecorder const log;
    loadComboLastUseDateTimes(list);
    QCOMPARE(log.errors(), QStringList());
    QCOMPARE(used->lastUseDateTime(), kUsed);
    QVERIFY(emptyDate->lastUseDateTime().isNull());
    QVERIFY(deleted->lastUseDateTime().isNull());

    // Index 2 is the combo "deleted", the third one appended.
    list.erase(2);
    saveComboLastUseDateTimes(list);
    // Only combos still in the list are written. The unknown uuid and the empty key are dropped,
    // and emptyDate keeps its empty text.
    QMap<QString, QString> const expected { { uuidText(used), kUsedText }, { uuidText(emptyDate), "" } };
    QCOMPARE(writtenElements(comboLastUseFilePath(), "uuid"), expected);
    QCOMPARE(log.errors(), QStringList());
}

void TestLastUse::comboFileMissingIsNoError()
{
    ComboList list;
    SpCombo const combo = addCombo(list, "kw");
    DebugLogRecorder const log;
    // No file at all: nothing is reported and the combo keeps a null time.
    loadComboLastUseDateTimes(list);
    QCOMPARE(log.errors(), QStringList());
    QCOMPARE(log.warnings(), QStringList());
    QVERIFY(combo->lastUseDateTime().isNull());
}

void TestLastUse::comboFileUnreadableIsKeptAside()
{
    ComboList list;
    SpCombo const combo = addCombo(list, "kw");
    // The first 40 bytes of a valid document, cut short so it is no longer valid JSON.
    QByteArray const damaged = lastUseDocument("uuid", { { uuidText(combo), kUsedText } }).left(40);
    QVERIFY(testsupport::writeFile(comboLastUseFilePath(), damaged));
    DebugLogRecorder const log;
    loadComboLastUseDateTimes(list);
    QCOMPARE(log.errors(), QStringList { "The combo last use date/time file is not a valid JSON document" });
    QMap<QString, QByteArray> const aside = movedAsideFiles(comboLastUseFilePath());
    QCOMPARE(aside.size(), 1);
    QCOMPARE(aside.first(), damaged);
    QCOMPARE(log.warnings().size(), 1);
    QVERIFY(log.warnings().first().startsWith("The unreadable combo last use date/time file was moved to "));

    combo->setLastUseDateTime(kUsed);
    // Saving writes a fresh file with the new time and leaves the moved-aside copy untouched.
    saveComboLastUseDateTimes(list);
    QCOMPARE(
        writtenElements(comboLastUseFilePath(), "uuid"), (QMap<QString, QString> { { uuidText(combo), kUsedText } }));
    QCOMPARE(movedAsideFiles(comboLastUseFilePath()), aside);
}

void TestLastUse::comboFileNotLoadedIsLeftAlone()
{
    // The combo list failed to load or was absent: its last-use times were never read.
    QByteArray const times = lastUseDocument("uuid",
        { { QUuid::createUuid().toString(QUuid::WithBraces), kUsedText },
            { QUuid::createUuid().toString(QUuid::WithBraces), kUsedText },
            { QUuid::createUuid().toString(QUuid::WithBraces), "" } });
    QVERIFY(testsupport::writeFile(comboLastUseFilePath(), times));
    ComboList list;
    // A combo with a time that must not reach the file, because no load ran.
    addCombo(list, "new")->setLastUseDateTime(kUsed);
    DebugLogRecorder const log;
    saveComboLastUseDateTimes(list);
    // Since no load ran, the save leaves the existing file byte for byte unchanged.
    QCOMPARE(testsupport::readFile(comboLastUseFilePath()), times);
    QCOMPARE(log.errors(), QStringList());
}

void TestLastUse::comboFileFromNewerVersion()
{
    ComboList list;
    SpCombo const combo = addCombo(list, "kw");
    QByteArray const newer = lastUseDocument("uuid", { { uuidText(combo), kUsedText } }, 2);
    QVERIFY(testsupport::writeFile(comboLastUseFilePath(), newer));
    DebugLogRecorder const log;
    loadComboLastUseDateTimes(list);
    // Nothing is read from a newer-format file, and the following save leaves it unchanged.
    QVERIFY(combo->lastUseDateTime().isNull());
    QString const refused = "The combo last use file format has been created with a newer version of the application.";
    QCOMPARE(log.errors(), QStringList { refused });
    saveComboLastUseDateTimes(list);
    QCOMPARE(testsupport::readFile(comboLastUseFilePath()), newer);
}

void TestLastUse::comboFileMigration_data()
{
    QTest::addColumn<bool>("newFileExists");
    QTest::newRow("only the old file") << false;
    QTest::newRow("both files") << true;
}

void TestLastUse::comboFileMigration()
{
    QFETCH(bool, newFileExists);
    QTemporaryDir const comboListFolder;
    // The folder is set through the preferences, which is where the old lastUse.json is looked
    // for.
    QVERIFY(PreferencesManager::instance().setComboListFolderPath(comboListFolder.path()));
    ComboList list;
    SpCombo const combo = addCombo(list, "kw");
    QString const oldPath = comboListFolder.filePath("lastUse.json");
    QVERIFY(testsupport::writeFile(oldPath, lastUseDocument("uuid", { { uuidText(combo), kUsedText } })));
    // One year after kUsed, so the two files hold distinguishable times.
    QDateTime const newer = kUsed.addYears(1);
    if (newFileExists)
        QVERIFY(testsupport::writeFile(comboLastUseFilePath(),
            lastUseDocument("uuid", { { uuidText(combo), newer.toString(Qt::ISODateWithMs) } })));

    DebugLogRecorder const log;
    loadComboLastUseDateTimes(list);
    QCOMPARE(log.errors(), QStringList());
    QCOMPARE(log.warnings(), QStringList());
    // After the load the old file is gone and the new one exists. When both existed the new file's
    // time wins; otherwise the old file's time is carried over.
    QVERIFY(!QFile::exists(oldPath));
    QVERIFY(QFile::exists(comboLastUseFilePath()));
    QCOMPARE(combo->lastUseDateTime(), newFileExists ? newer : kUsed);
}

QTEST_GUILESS_MAIN(TestLastUse)
#include "tst_lastuse.moc"
