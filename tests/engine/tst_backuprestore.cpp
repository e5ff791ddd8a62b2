#include "data/AppPaths.h"
#include "data/BackupManager.h"
#include "data/ComboImport.h"
#include "data/DataPaths.h"
#include "data/PreferencesManager.h"
#include "engine/ComboManager.h"
#include "engine/InputManager.h"
#include "support/DebugLogRecorder.h"
#include "support/EngineTestSupport.h"
#include "support/TestSupport.h"
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

using testsupport::contentOf;

namespace {

char const* const workerVariable = "VARNEL_TEST_RESTORE_WORKER";

ComboList& applicationList()
{
    return ComboManager::instance().comboListRef();
}

QStringList contentOfFile(QString const& path, QString* error = nullptr)
{
    ComboList list;
    return list.load(path, nullptr, error) ? contentOf(list) : QStringList { QStringLiteral("<unreadable>") };
}

/// A combo list file of `count` combos "<prefix><i>=<prefix> snippet <i>".
void writeList(QString const& path, QString const& prefix, int count)
{
    ComboList list;
    list.ensureCorrectGrouping();
    for (int i = 0; i < count; ++i) {
        SpCombo const combo = Combo::create(prefix + QString::number(i), prefix + QString::number(i),
            prefix + QStringLiteral(" snippet ") + QString::number(i));
        combo->setGroup(list.groupList()[0]);
        list.append(combo);
    }
    QVERIFY(list.save(path, true));
}

QString workerFolder()
{
    return QDir(appDataDir()).filePath(QStringLiteral("worker"));
}

/// Run in a child process that the test kills at random moments: restores the two backups one after
/// the other, or imports the same file over and over, until killed.
int runWorker(QByteArray const& mode)
{
    testsupport::installFakePlatform();
    ComboManager& manager = ComboManager::instance();
    QString const folder = workerFolder();
    QTextStream out(stdout);
    // Tells the test that the file is about to be written, so that some kills land in the write.
    auto const announceSave = [&out] { out << "saving" << Qt::endl; };
    QObject::connect(&manager, &ComboManager::backupWasRestored, announceSave);
    // Should the test itself die, the worker still ends on its own.
    QElapsedTimer lifetime;
    lifetime.start();
    for (int round = 0; lifetime.elapsed() < 120000; ++round) {
        if (round == 2)
            out << "ready" << Qt::endl;
        if (mode == "restore") {
            manager.restoreBackup(folder + (round % 2 ? QStringLiteral("/b.hxbackup") : QStringLiteral("/a.hxbackup")));
            continue;
        }
        ComboImport import;
        import.analyse(folder + QStringLiteral("/import.json"), manager.comboListRef());
        import.apply(
            manager.comboListRef(), manager.comboListRef().groupList()[0], ComboImport::ConflictRule::Overwrite);
        announceSave();
        manager.saveComboListToFile();
    }
    return 0;
}

} // namespace

/// Restoring the combo list from a backup file: the list in use is kept as a backup first, and a
/// restore that fails leaves the list as it was, in memory and on disk, also when the process is
/// killed in the middle of it.
class TestBackupRestore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void restore();
    void failedRestoreChangesNothing_data();
    void failedRestoreChangesNothing();
    void failedSaveChangesNothing();
    void killedDuringRestoreOrImport_data();
    void killedDuringRestoreOrImport();
    void cleanupTestCase();

private:
    void startWithCurrentList();

    QString backupPath_;
    QStringList current_;
};

void TestBackupRestore::initTestCase()
{
    applyApplicationIdentity();
}

void TestBackupRestore::init()
{
    testsupport::resetEngine();
    QDir(backupDir()).removeRecursively();
    QDir(workerFolder()).removeRecursively();
    QVERIFY(QDir().mkpath(workerFolder()));
    backupPath_ = workerFolder() + QStringLiteral("/a.hxbackup");
    writeList(backupPath_, QStringLiteral("a"), 3);
    startWithCurrentList();
}

void TestBackupRestore::startWithCurrentList()
{
    writeList(comboListFilePath(), QStringLiteral("cur"), 2);
    ComboManager::resetForTesting();
    ComboManager::instance();
    current_ = contentOf(applicationList());
    QCOMPARE(current_.size(), 2);
}

void TestBackupRestore::restore()
{
    QByteArray const before = testsupport::readFile(comboListFilePath());
    QSignalSpy const restored(&ComboManager::instance(), &ComboManager::backupWasRestored);
    testsupport::DebugLogRecorder const log;
    PreferencesManager::instance().setAutoBackup(false); // the list in use is kept all the same
    QVERIFY(ComboManager::instance().restoreBackup(backupPath_));
    QCOMPARE(restored.size(), 1);
    QStringList const expected { "a0=a snippet 0", "a1=a snippet 1", "a2=a snippet 2" };
    QCOMPARE(contentOf(applicationList()), expected);
    QCOMPARE(contentOfFile(comboListFilePath()), expected);
    QStringList const backups = BackupManager::orderedBackupFilePaths(backupDir());
    QCOMPARE(backups.size(), 1);
    QCOMPARE(testsupport::readFile(backups.front()), before);
    QVERIFY(log.messages(tolvu::DebugLogEntry::Info)
                .contains("The combo list in use before the restore was kept as "
                    + QDir::toNativeSeparators(backups.front())));
    for (SpCombo const& combo : applicationList())
        QVERIFY(combo->group()
            && applicationList().groupList().findByUuid(combo->group()->uuid()) != applicationList().groupList().end());
}

void TestBackupRestore::failedRestoreChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::newRow("newer format version")
        << testsupport::readFile(testsupport::fixturePath(QStringLiteral("combolist/version11.json")));
    QTest::newRow("not JSON") << QByteArray("kw,snippet,name");
    QTest::newRow("truncated") << testsupport::readFile(
        testsupport::fixturePath(QStringLiteral("combolist/truncated.json")));
    QTest::newRow("missing file") << QByteArray();
}

void TestBackupRestore::failedRestoreChangesNothing()
{
    QFETCH(QByteArray, content);
    QString const path = workerFolder() + QStringLiteral("/bad.json");
    if (!content.isEmpty())
        testsupport::writeFile(path, content);
    QByteArray const before = testsupport::readFile(comboListFilePath());
    QSignalSpy const restored(&ComboManager::instance(), &ComboManager::backupWasRestored);
    QString error;
    QVERIFY(!ComboManager::instance().restoreBackup(path, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(contentOf(applicationList()), current_);
    QCOMPARE(testsupport::readFile(comboListFilePath()), before);
    QCOMPARE(restored.size(), 0);
}

void TestBackupRestore::failedSaveChangesNothing()
{
    QString const folder = comboListFolderPath();
    QByteArray const before = testsupport::readFile(comboListFilePath());
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    bool const restored = ComboManager::instance().restoreBackup(backupPath_);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (restored)
        QSKIP("The folder stays writable (running with privileges that ignore permissions)");
    QCOMPARE(contentOf(applicationList()), current_);
    QCOMPARE(testsupport::readFile(comboListFilePath()), before);
}

void TestBackupRestore::killedDuringRestoreOrImport_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::newRow("restore") << QByteArray("restore");
    QTest::newRow("import") << QByteArray("import");
}

void TestBackupRestore::killedDuringRestoreOrImport()
{
    QFETCH(QByteArray, mode);
    // Large lists, so that a kill often lands in the middle of writing one.
    writeList(workerFolder() + QStringLiteral("/a.hxbackup"), QStringLiteral("a"), 3000);
    writeList(workerFolder() + QStringLiteral("/b.hxbackup"), QStringLiteral("b"), 2000);
    writeList(workerFolder() + QStringLiteral("/import.json"), QStringLiteral("imp"), 2000);
    QStringList const a = contentOfFile(workerFolder() + QStringLiteral("/a.hxbackup"));
    QStringList const b = contentOfFile(workerFolder() + QStringLiteral("/b.hxbackup"));
    ComboManager::resetForTesting(); // the worker owns the file now
    int const kills = 30;
    for (int i = 0; i < kills; ++i) {
        QStringList const listBefore = contentOfFile(comboListFilePath());
        QProcess worker;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(workerVariable), QString::fromLatin1(mode));
        worker.setProcessEnvironment(environment);
        worker.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(worker.waitForStarted(10000));
        QVERIFY2(testsupport::waitForOutput(worker, "ready"), "the worker did not get going");
        // Every other kill right after the worker says it writes the file; the others anywhere.
        if (i % 2 == 0)
            QVERIFY(testsupport::waitForOutput(worker, "saving"));
        QTest::qSleep(int(QRandomGenerator::global()->bounded(i % 2 == 0 ? 15 : 400)));
        worker.kill();
        QVERIFY(worker.waitForFinished(10000));

        QString error;
        QStringList const after = contentOfFile(comboListFilePath(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        if (mode == "restore") {
            QVERIFY2(after == a || after == b, qPrintable(QStringLiteral("kill %1: neither backup").arg(i)));
        } else {
            // Nothing that was there before is lost: the combos that were not imported keep their
            // snippets, and the list never shrinks.
            QVERIFY(after.size() >= listBefore.size());
            for (QString const& entry : listBefore)
                if (!entry.startsWith(QStringLiteral("imp")))
                    QVERIFY2(after.contains(entry), qPrintable(entry));
        }
    }
}

void TestBackupRestore::cleanupTestCase()
{
    QDir(workerFolder()).removeRecursively();
    ComboManager::resetForTesting();
    InputManager::resetForTesting();
}

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QByteArray const mode = qgetenv(workerVariable);
    if (!mode.isEmpty()) {
        applyApplicationIdentity();
        return runWorker(mode);
    }
    TestBackupRestore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_backuprestore.moc"
