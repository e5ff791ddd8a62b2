/*
 * Tests how the combo manager follows changes that other programs make to the combo list file,
 * through its file watcher. init resets the engine, removes files set aside by earlier tests,
 * saves a one-combo list and then starts watching the file, so every test starts with that list on
 * disk and in memory. The tests cover reloading after a rename over the file or a rewrite in
 * place, not reloading the manager's own saves, and setting a broken file aside as "_unreadable_*"
 * with the list in use saved in its place. They also cover waiting for slow writes, a save during
 * such a wait, and holds that put off a reload until they end.
 */
#include "data/DataPaths.h"
#include "engine/ComboManager.h"
#include "engine/InputManager.h"
#include "support/DebugLogRecorder.h"
#include "support/EngineTestSupport.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QSignalSpy>
#include <QtTest>

using testsupport::contentOf;

namespace {

// The manager's own list, by reference: reading it shows what is loaded now, and changes through
// it alter the list in use.
ComboList& applicationList()
{
    return ComboManager::instance().comboListRef();
}

/// Writes the application's list plus `extraKeyword` as another program would: a new file renamed
/// over the old one (sync tools), or the old one rewritten in place.
void writeFromOutside(QString const& extraKeyword, bool inPlace)
{
    // Starts from a copy of the list in use, so the written file holds every combo in it plus the
    // extra one.
    ComboList outside(applicationList());
    SpCombo const combo = Combo::create(extraKeyword, extraKeyword, QStringLiteral("from elsewhere"));
    // The extra combo goes into the first group; the list has at least one, since init added a
    // combo.
    combo->setGroup(outside.groupList()[0]);
    outside.pushBack(combo);
    QString const path = comboListFilePath();
    QString const written = inPlace ? path : path + QStringLiteral(".sync-tmp");
    QVERIFY(outside.save(written, true));
    // The temporary file is renamed to ".new", the original is removed and ".new" takes its name,
    // so the watched path is briefly missing, as it is with tools that replace a file.
    if (!inPlace)
        QVERIFY(QDir().rename(written, path + QStringLiteral(".new")) && QFile::remove(path)
            && QDir().rename(path + QStringLiteral(".new"), path));
}

/// The application's list with `count` more combos, as another program writes it.
QByteArray largerListBytes(int count)
{
    ComboList outside(applicationList());
    for (int i = 0; i < count; ++i) {
        // Each added combo gets a distinct second argument, new0 to new(count-1).
        SpCombo const combo = Combo::create(QStringLiteral("n"), QStringLiteral("new%1").arg(i), QStringLiteral("s"));
        combo->setGroup(outside.groupList()[0]);
        outside.pushBack(combo);
    }
    // Returns the bytes rather than writing them, so tests can write the file in pieces.
    return outside.toJson(true);
}

// Lists only files in the same folder whose name is the path's base name followed by
// "_unreadable_"; for "dir/list.json" that is "list_unreadable_*".
QStringList unreadableFilesBeside(QString const& path)
{
    QFileInfo const info(path);
    return info.dir().entryList({ info.completeBaseName() + QStringLiteral("_unreadable_*") }, QDir::Files);
}

} // namespace

/// The combo list follows changes that other programs make to its file.
class TestComboListReload : public QObject {
    Q_OBJECT
private slots:
    void init();
    void outsideChangeIsLoaded_data();
    void outsideChangeIsLoaded();
    void ownSavesAreNotReloaded();
    void brokenOutsideWriteLosesNothing();
    void slowOutsideWriteIsWaitedFor();
    void saveDuringASlowOutsideWriteKeepsBoth();
    void reloadWaitsForOpenEditors();
    void cleanupTestCase();

private:
    platform::FakePlatform* fake_ = nullptr;
};

void TestComboListReload::init()
{
    fake_ = &testsupport::resetEngine();
    // Removes files set aside by an earlier test, so the tests that count them start from none.
    for (QString const& name : unreadableFilesBeside(comboListFilePath()))
        QFile::remove(QFileInfo(comboListFilePath()).dir().filePath(name));
    testsupport::addCombo(QStringLiteral("kw"), QStringLiteral("Hello"));
    // The list is saved before the watch starts, so that save is not taken as a change.
    QVERIFY(ComboManager::instance().saveComboListToFile());
    ComboManager::instance().fileWatcher().watch(comboListFilePath());
}

void TestComboListReload::outsideChangeIsLoaded_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("renamed over the file") << false;
    QTest::newRow("rewritten in place") << true;
}

void TestComboListReload::outsideChangeIsLoaded()
{
    QFETCH(bool, inPlace);
    testsupport::typeKeys(*fake_, QStringLiteral("kw ")); // the keyword index is built for the old list
    fake_->target().setText(QString());
    // A last use set only in memory; the reload must keep it for a combo that is still in the
    // file.
    QDateTime const used = QDateTime::currentDateTime().addDays(-1);
    applicationList()[0]->setLastUseDateTime(used);
    testsupport::DebugLogRecorder recorder;
    QSignalSpy reloaded(&ComboManager::instance(), &ComboManager::comboListWasReloaded);
    writeFromOutside(QStringLiteral("newkw"), inPlace);
    // Waits for the reload, up to 3 s.
    QVERIFY(reloaded.wait(3000));
    QCOMPARE(applicationList().size(), 2);
    QCOMPARE((*applicationList().findByKeyword(QStringLiteral("kw")))->lastUseDateTime(), used);
    // Exactly one info message reports the reload.
    QCOMPARE(recorder.messages(tolvu::DebugLogEntry::Info)
                 .filter(QStringLiteral("changed outside Varnel and has been loaded again"))
                 .size(),
        1);

    // The new keyword expands, so the keyword index was rebuilt for the reloaded list.
    testsupport::typeKeys(*fake_, QStringLiteral("newkw"));
    QCOMPARE(fake_->target().text(), QStringLiteral("from elsewhere"));
}

void TestComboListReload::ownSavesAreNotReloaded()
{
    QSignalSpy reloaded(&ComboManager::instance(), &ComboManager::comboListWasReloaded);
    testsupport::addCombo(QStringLiteral("other"), QStringLiteral("Other"));
    QVERIFY(ComboManager::instance().saveComboListToFile());
    // Three settle intervals pass without a reload after the manager's own save.
    QVERIFY(!reloaded.wait(ComboListFileWatcher::kSettleMs * 3));
}

void TestComboListReload::brokenOutsideWriteLosesNothing()
{
    QStringList const before = contentOf(applicationList());
    // Truncated JSON that never becomes readable.
    QByteArray const broken = "{\"combos\": [ {\"keyword\": ";
    QSignalSpy saved(&ComboManager::instance(), &ComboManager::comboListWasSaved);
    QVERIFY(testsupport::writeFile(comboListFilePath(), broken));
    // The manager waits out the settle interval and the wait for an incomplete change, then saves
    // the list in use over the broken file; comboListWasSaved signals that.
    QVERIFY(saved.wait(ComboListFileWatcher::kSettleMs + ComboManager::kIncompleteChangeWaitMs + 3000));
    QCOMPARE(contentOf(applicationList()), before);
    // The broken bytes are kept in one file beside the list, unchanged.
    QStringList const aside = unreadableFilesBeside(comboListFilePath());
    QCOMPARE(aside.size(), 1);
    QCOMPARE(testsupport::readFile(QFileInfo(comboListFilePath()).dir().filePath(aside.first())), broken);
    ComboList onDisk;
    // The file on disk loads again and holds the list as it was before the broken write.
    QVERIFY(onDisk.load(comboListFilePath(), nullptr, nullptr));
    QCOMPARE(contentOf(onDisk), before);
}

/// A sync tool writes half the file, pauses and writes the rest: the half is not taken as damaged.
void TestComboListReload::slowOutsideWriteIsWaitedFor()
{
    // 200 more combos make the file large enough that its first half is not valid JSON.
    QByteArray const bytes = largerListBytes(200);
    QSignalSpy reloaded(&ComboManager::instance(), &ComboManager::comboListWasReloaded);
    QSignalSpy saved(&ComboManager::instance(), &ComboManager::comboListWasSaved);
    QFile file(comboListFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(bytes.left(bytes.size() / 2)) > 0 && file.flush());
    // A pause while the file holds only half of the list.
    QTest::qWait(1200);
    QVERIFY(file.write(bytes.mid(bytes.size() / 2)) > 0);
    file.close();
    QVERIFY(reloaded.wait(ComboManager::kIncompleteChangeWaitMs + 3000));
    // The reload holds the original combo plus the 200 new ones, nothing was set aside, and the
    // list in use was never saved over the file.
    QCOMPARE(applicationList().size(), 201);
    QVERIFY(unreadableFilesBeside(comboListFilePath()).isEmpty());
    QCOMPARE(saved.size(), 0);
}

/// A save while a slow outside write is waited for keeps both versions: the other program's goes
/// aside (its writes go on into it), the list in use takes the file's place.
void TestComboListReload::saveDuringASlowOutsideWriteKeepsBoth()
{
    QByteArray const bytes = largerListBytes(200);
    testsupport::DebugLogRecorder const log;
    QFile file(comboListFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(bytes.left(bytes.size() / 2)) > 0 && file.flush());
    // Waits until the manager logs that the file cannot be read yet, that is, while it waits for
    // the rest of the write.
    QTRY_VERIFY_WITH_TIMEOUT(!log.messages(tolvu::DebugLogEntry::Info).filter("cannot be read yet").isEmpty(), 3000);
    testsupport::addCombo(QStringLiteral("mine"), QStringLiteral("Mine"));
    // This save falls inside that wait.
    QVERIFY(ComboManager::instance().saveComboListToFile());
    // The other program keeps writing through its open handle; the test expects those bytes in the
    // file set aside.
    QVERIFY(file.write(bytes.mid(bytes.size() / 2)) > 0);
    file.close();

    QStringList const aside = unreadableFilesBeside(comboListFilePath());
    QCOMPARE(aside.size(), 1);
    QString const asidePath = QFileInfo(comboListFilePath()).dir().filePath(aside.first());
    // The set-aside file holds the other program's whole version.
    QCOMPARE(testsupport::readFile(asidePath), bytes);
    ComboList onDisk;
    QVERIFY(onDisk.load(comboListFilePath(), nullptr, nullptr));
    // The file at the path holds the list in use: "kw" plus "mine", two combos.
    QCOMPARE(contentOf(onDisk), contentOf(applicationList()));
    QCOMPARE(applicationList().size(), 2);
    // One warning names the set-aside file, in native separators.
    QStringList const told = log.warnings().filter(QDir::toNativeSeparators(asidePath));
    QCOMPARE(told.size(), 1);
    QVERIFY(told.front().contains(QStringLiteral("the other program's version is kept as")));
}

void TestComboListReload::reloadWaitsForOpenEditors()
{
    QSignalSpy reloaded(&ComboManager::instance(), &ComboManager::comboListWasReloaded);
    {
        // While this Hold lives, changes to the file are not reloaded.
        ComboListFileWatcher::Hold const editorOpen(&ComboManager::instance().fileWatcher());
        writeFromOutside(QStringLiteral("newkw"), false);
        QVERIFY(!reloaded.wait(ComboListFileWatcher::kSettleMs * 3));
        QCOMPARE(applicationList().size(), 1);
    }
    // Leaving the scope ends the hold, and the waiting reload happens once, before the next line
    // runs.
    QCOMPARE(reloaded.size(), 1);
    QCOMPARE(applicationList().size(), 2);
}

// Drops the manager singletons after the last test.
void TestComboListReload::cleanupTestCase()
{
    ComboManager::resetForTesting();
    InputManager::resetForTesting();
}

QTEST_MAIN(TestComboListReload)
#include "tst_combolistreload.moc"
