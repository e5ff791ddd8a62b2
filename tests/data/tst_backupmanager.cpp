/*
 * Drives BackupManager through the preferences and ComboListFile, the way the program does. Each
 * init points the combo list folder at a new temporary folder, turns automatic backup on and
 * empties backupDir(), so every test starts with no backups. Helpers write numbered backup files
 * whose names sort in time order, plus a fixed set of stranger files whose names are close to
 * backup names but are not. Tests check that counting, pruning, moving and removing act only on
 * the numbered backups, and compare log lines word for word through DebugLogRecorder.
 */
#include "data/AppPaths.h"
#include "data/BackupManager.h"
#include "data/ComboList.h"
#include "data/ComboListFile.h"
#include "data/DataPaths.h"
#include "data/PreferencesManager.h"
#include "support/DebugLogRecorder.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using testsupport::DebugLogRecorder;
using Info = QStringList;

/// "20240101_000000000_backup.json" plus `index` minutes: names in time order.
QString backupName(int index)
{
    // Index 0 gives 20240101_000000000_backup.json and index 61 gives
    // 20240101_010100000_backup.json. Whole minutes keep the millisecond part at 000.
    QDateTime const stamp = QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addSecs(60 * index);
    return stamp.toString(QStringLiteral("yyyyMMdd_HHmmsszzz")) + QStringLiteral("_backup.json");
}

void makeBackups(QString const& folder, int count)
{
    // Each file holds its own index, so it can be traced back.
    for (int i = 0; i < count; ++i)
        testsupport::writeFile(QDir(folder).filePath(backupName(i)), QByteArray::number(i));
}

// The expected info lines for removing the `count` oldest backups, oldest first, with native
// separators.
QStringList removedLines(QString const& folder, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("Removed backup file %1")
                         .arg(QDir::toNativeSeparators(QDir(folder).filePath(backupName(i)))));
    return lines;
}

// Each name breaks one rule: an extra suffix, no time stamp, a stamp one digit short, a leading
// character, or another extension.
QStringList const strangers { QStringLiteral("20240101_120000000_backup.json.bak"), QStringLiteral("backup.json"),
    QStringLiteral("20240101_12000000_backup.json"), QStringLiteral("x20240101_120000000_backup.json"),
    QStringLiteral("notes.hxbackup") };

void makeStrangers(QString const& folder)
{
    for (QString const& name : strangers)
        testsupport::writeFile(QDir(folder).filePath(name), "mine");
}

// True only when every stranger still holds "mine", so a removed or rewritten file makes it false.
bool strangersAreThere(QString const& folder)
{
    for (QString const& name : strangers)
        if (testsupport::readFile(QDir(folder).filePath(name)) != "mine")
            return false;
    return true;
}

} // namespace

/// Backups of the combo list file: one per save with automatic backup, the newest fifty kept, the
/// folder moved with the preference, and files that are not backups never touched.
class TestBackupManager : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void backupFileNames_data();
    void backupFileNames();
    void retention_data();
    void retention();
    void backupIsACopyOfThePreviousFile();
    void sameNameIsNeverReplaced();
    void filesThatAreNotBackupsAreNeverTouched();
    void movingTheFolder_data();
    void movingTheFolder();
    void folderThatCannotBeCreated();

private:
    // The default backup folder, as backupDir() gave it in init.
    QString folder_;
    // Held by pointer so that init can replace it, which deletes the previous test's folder.
    std::unique_ptr<QTemporaryDir> dataDir_;
};

void TestBackupManager::initTestCase()
{
    applyApplicationIdentity();
}

void TestBackupManager::init()
{
    PreferencesManager::openStore()->clear();
    PreferencesManager::resetForTesting();
    BackupManager::resetForTesting();
    BackupManager::instance(); // follows the preferences from now on, as the combo manager makes it
    dataDir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(PreferencesManager::instance().setComboListFolderPath(dataDir_->path()));
    PreferencesManager::instance().setAutoBackup(true);
    // Read after the folder preference is set, so it points inside the new data folder.
    folder_ = backupDir();
    // Clears any backups already there, so counts start at zero.
    QDir(folder_).removeRecursively();
    QVERIFY(QDir().mkpath(folder_));
}

void TestBackupManager::backupFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isBackup");
    QTest::newRow("backup") << "20240131_235959123_backup.json" << true;
    for (QString const& name : strangers)
        QTest::newRow(qPrintable(name)) << name << false;
    // The suffix is matched case-sensitively.
    QTest::newRow("upper-case suffix") << "20240131_235959123_backup.JSON" << false;
}

void TestBackupManager::backupFileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, isBackup);
    QCOMPARE(BackupManager::isBackupFileName(name), isBackup);
}

void TestBackupManager::retention_data()
{
    QTest::addColumn<int>("existing");
    QTest::addColumn<bool>("save"); // else a start-up
    QTest::addColumn<int>("removed");
    // At start-up, backups are pruned down to maxBackupCount: 53 leaves 50, so three are removed.
    // A save first adds one, so 50 + 1 removes one and 60 + 1 removes eleven.
    QTest::newRow("53 at start-up") << 53 << false << 3;
    QTest::newRow("50 at start-up") << 50 << false << 0;
    QTest::newRow("50 and a save") << 50 << true << 1;
    QTest::newRow("49 and a save") << 49 << true << 0;
    QTest::newRow("60 and a save") << 60 << true << 11;
}

void TestBackupManager::retention()
{
    QFETCH(int, existing);
    QFETCH(bool, save);
    QFETCH(int, removed);
    makeBackups(folder_, existing);
    ComboList list;
    list.append(Combo::create("n", "kw", "s"));
    // The starting file. The expected count below adds one only for the save branch, so this save
    // must not add a backup.
    QVERIFY(list.save(comboListFilePath(), true));
    DebugLogRecorder const log;
    if (save) {
        QVERIFY(ComboListFile::save(list, comboListFilePath()));
    } else {
        ComboList loaded;
        // Loading at start-up prunes without making a backup.
        QCOMPARE(ComboListFile::loadAtStartUp(loaded, comboListFilePath(), nullptr).outcome,
            ComboListFile::StartUpOutcome::Loaded);
    }
    QStringList const remaining = BackupManager::orderedBackupFilePaths(folder_);
    QCOMPARE(remaining.size(), std::min(existing + (save ? 1 : 0), BackupManager::maxBackupCount));
    QCOMPARE(BackupManager::instance().backupFileCount(), remaining.size());
    QStringList const infos = log.messages(tolvu::DebugLogEntry::Info).filter(QStringLiteral("Removed backup"));
    QCOMPARE(infos, removedLines(folder_, removed));
    // The oldest survivor is the first one not removed: index 3 with 53 existing, index 11 with 60
    // and a save.
    if (existing > removed)
        QCOMPARE(QFileInfo(remaining.front()).fileName(), backupName(removed));
}

void TestBackupManager::backupIsACopyOfThePreviousFile()
{
    ComboList list;
    list.append(Combo::create("n", "kw", "first"));
    {
        DebugLogRecorder const log;
        QVERIFY(ComboListFile::save(list, comboListFilePath())); // no file yet: nothing to keep
        QCOMPARE(log.warnings(), QStringList());
    }
    // Still zero after the first save, since there was no earlier file.
    QCOMPARE(BackupManager::instance().backupFileCount(), 0);
    QByteArray const first = testsupport::readFile(comboListFilePath());
    list[0]->setSnippet("second");
    QVERIFY(ComboListFile::save(list, comboListFilePath()));
    QStringList const backups = BackupManager::orderedBackupFilePaths(folder_);
    QCOMPARE(backups.size(), 1);
    // The backup holds the bytes from before the second save.
    QCOMPARE(testsupport::readFile(backups.front()), first);
    // Backups are readable by neither group nor others.
    QCOMPARE(QFile::permissions(backups.front()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
        QFileDevice::Permissions());
}

void TestBackupManager::sameNameIsNeverReplaced()
{
    // Two saves in one millisecond give one name: the earlier backup stays, the later one is not made.
    QString const path = comboListFilePath();
    QMap<QString, QByteArray> kept;
    int refused = 0;
    DebugLogRecorder const log;
    for (int i = 0; i < 40; ++i) {
        QByteArray const content = QByteArray::number(i);
        testsupport::writeFile(path, content);
        // An empty result means the backup was refused, since its name was already taken.
        QString const backup = BackupManager::instance().backup(path);
        if (backup.isEmpty()) {
            ++refused;
            continue;
        }
        // A name is handed out at most once.
        QVERIFY(!kept.contains(backup));
        kept.insert(backup, content);
    }
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        QCOMPARE(testsupport::readFile(it.key()), it.value());
    // Each refusal logs exactly one warning.
    QCOMPARE(log.warnings().filter(QStringLiteral("Could not archive file ")).size(), refused);
}

void TestBackupManager::filesThatAreNotBackupsAreNeverTouched()
{
    makeBackups(folder_, 55);
    makeStrangers(folder_);
    BackupManager& manager = BackupManager::instance();
    // The count ignores the five strangers.
    QCOMPARE(manager.backupFileCount(), 55);
    manager.removeOldestBackups();
    QCOMPARE(manager.backupFileCount(), 50);
    QString const other = dataDir_->filePath(QStringLiteral("elsewhere"));
    PreferencesManager::instance().setCustomBackupLocation(other);
    // Turning the custom location on moves all 50 backups, and only them; the strangers stay
    // behind.
    PreferencesManager::instance().setUseCustomBackupLocation(true);
    QCOMPARE(BackupManager::orderedBackupFilePaths(other).size(), 50);
    QVERIFY(BackupManager::orderedBackupFilePaths(folder_).isEmpty());
    QVERIFY(strangersAreThere(folder_));
    makeStrangers(other);
    // Removes the backups in the current folder, leaving the strangers in both folders.
    manager.removeAllBackups();
    QCOMPARE(manager.backupFileCount(), 0);
    QVERIFY(strangersAreThere(other));
    QVERIFY(strangersAreThere(folder_));
}

void TestBackupManager::movingTheFolder_data()
{
    QTest::addColumn<QString>("customFolder"); // relative to the data folder; empty: none given
    QTest::addColumn<bool>("moved");
    QTest::newRow("custom location") << "custom" << true;
    // Missing parent folders are created.
    QTest::newRow("custom location with missing parents") << "a/b/c" << true;
    // An empty custom location keeps the default folder, and nothing moves.
    QTest::newRow("empty custom location") << "" << false;
}

void TestBackupManager::movingTheFolder()
{
    QFETCH(QString, customFolder);
    QFETCH(bool, moved);
    makeBackups(folder_, 3);
    QString const custom = customFolder.isEmpty() ? QString() : dataDir_->filePath(customFolder);
    PreferencesManager& preferences = PreferencesManager::instance();
    preferences.setCustomBackupLocation(custom);
    DebugLogRecorder const log;
    preferences.setUseCustomBackupLocation(true);
    QCOMPARE(backupDir(), moved ? custom : folder_);
    QCOMPARE(BackupManager::orderedBackupFilePaths(folder_).size(), moved ? 0 : 3);
    // The count stays at 3 whether or not the folder moved.
    QCOMPARE(BackupManager::instance().backupFileCount(), 3);
    QVERIFY(log.errors().isEmpty());
    if (!moved)
        return;
    preferences.setUseCustomBackupLocation(false); // and back
    QCOMPARE(BackupManager::orderedBackupFilePaths(folder_).size(), 3);
    QVERIFY(BackupManager::orderedBackupFilePaths(custom).isEmpty());
}

void TestBackupManager::folderThatCannotBeCreated()
{
    QString const blocker = dataDir_->filePath(QStringLiteral("file"));
    testsupport::writeFile(blocker, "a file where the folder should be");
    PreferencesManager& preferences = PreferencesManager::instance();
    DebugLogRecorder const log;
    // No folder can be made below a regular file, so the move fails.
    preferences.setCustomBackupLocation(blocker + QStringLiteral("/backups"));
    preferences.setUseCustomBackupLocation(true);
    QCOMPARE(log.errors(),
        QStringList { "An error occurred while moving the backup folder: The backup folder could not be created" });
    ComboList list;
    list.append(Combo::create("n", "kw", "s"));
    QVERIFY(list.save(comboListFilePath(), true));
    list[0]->setSnippet("changed");
    QVERIFY(ComboListFile::save(list, comboListFilePath())); // the save goes on
    QVERIFY(testsupport::readFile(comboListFilePath()).contains("changed"));
    // The save then logs an internal error as the last error, after the earlier move error.
    QCOMPARE(log.errors().last(),
        QStringLiteral("Internal error: ensureBackupFolderExists(): could not create backup folder."));
}

// The GUI-less main is enough, since no widget is shown.
QTEST_GUILESS_MAIN(TestBackupManager)
#include "tst_backupmanager.moc"
