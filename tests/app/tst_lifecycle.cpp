#include "platform/UserIdentity.h"
#include "support/PrivateHome.h"
#include "support/VarnelProcesses.h"
#include <QCryptographicHash>
#include <QSharedMemory>
#include <QtTest>

using testsupport::PrivateHome;

namespace {

QString const kStarted = QStringLiteral("Build info: ");
QString const kSecondLaunchLine
    = QStringLiteral(" - INFO - Varnel is already running on this data folder; this start ends.\n");

/// The single-instance name that earlier versions used: anyone who knows the user's id and home
/// folder can compute it.
QString oldSingleInstanceKey(PrivateHome const& home)
{
    QByteArray const homeDigest
        = QCryptographicHash::hash(home.homePath().toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("HalvexSingleInstanceIdentifier_%1_%2")
        .arg(platform::currentUserIdentity(), QString::fromLatin1(homeDigest));
}

} // namespace

// Starts the real varnel executable with private folders, as a user would, and watches its log.
class TestLifecycle : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void startSecondLaunchAndTermination();
    void differentHomeFoldersDoNotBlockEachOther();
    void oneInstancePerDataFolderWhateverTheRuntimeFolder_data();
    void oneInstancePerDataFolderWhateverTheRuntimeFolder();
    void startThatCannotLockTheDataFolderDoesNotRun();
    void restartRightAfterKill();
    void anotherUserCannotBlockTheStart_data();
    void anotherUserCannotBlockTheStart();
    void hangUpAndInterruptEndTheLoopToo_data();
    void hangUpAndInterruptEndTheLoopToo();

private:
    QProcess* startVarnel(PrivateHome const& home) { return varnel_.start(home); }
    /// Starts a run and waits until it has started; null when it ended or never got that far.
    QProcess* startAndWait(PrivateHome const& home);
    /// Launches a second run, which must end at once and be noticed by the first.
    void secondLaunchReachesTheFirst(PrivateHome const& home);

    testsupport::VarnelProcesses varnel_ { QStringLiteral(VARNEL_EXECUTABLE) };
};

void TestLifecycle::cleanup()
{
    varnel_.stopAll();
}

QProcess* TestLifecycle::startAndWait(PrivateHome const& home)
{
    QFile::remove(home.logPath());
    QProcess* run = startVarnel(home);
    if (!run->waitForStarted(10000))
        return nullptr;
    QDeadlineTimer const deadline(15000);
    while (!home.log().contains(kStarted) && run->state() == QProcess::Running && !deadline.hasExpired())
        QTest::qWait(50);
    return home.log().contains(kStarted) && run->state() == QProcess::Running ? run : nullptr;
}

void TestLifecycle::secondLaunchReachesTheFirst(PrivateHome const& home)
{
    QProcess* second = startVarnel(home);
    QVERIFY(second->waitForFinished(15000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(
        home.log().contains(QStringLiteral("Another instance of the application was launched.")), 5000);
    // The second launch added its line to the first one's log and left the rest alone.
    QVERIFY(home.log().contains(QStringLiteral(" - INFO - Varnel started.\n")));
    QVERIFY(home.log().contains(kSecondLaunchLine));
}

void TestLifecycle::startSecondLaunchAndTermination()
{
    PrivateHome home;
    QProcess* first = startVarnel(home);
    QVERIFY(first->waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(home.log().contains(kStarted), 15000);
    QVERIFY(home.log().contains(QStringLiteral(" - INFO - Varnel started.\n")));

    secondLaunchReachesTheFirst(home);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(first->state(), QProcess::Running);

    first->terminate();
    QVERIFY(first->waitForFinished(15000));
    QCOMPARE(first->exitStatus(), QProcess::NormalExit);
    QCOMPARE(first->exitCode(), 0);
    QVERIFY(home.log().contains(QStringLiteral(" - INFO - Application exited with return code 0")));
    // Lines the first instance wrote after the second launch come after that launch's line.
    QString const log = home.log();
    QVERIFY(log.indexOf(kSecondLaunchLine) < log.indexOf(QStringLiteral("Application exited with return code 0")));
}

void TestLifecycle::differentHomeFoldersDoNotBlockEachOther()
{
    PrivateHome homeA;
    PrivateHome homeB;
    QProcess* a = startVarnel(homeA);
    QTRY_VERIFY_WITH_TIMEOUT(homeA.log().contains(QStringLiteral("Varnel started.")), 15000);
    QProcess* b = startVarnel(homeB);
    QTRY_VERIFY_WITH_TIMEOUT(homeB.log().contains(QStringLiteral("Varnel started.")), 15000);
    QCOMPARE(a->state(), QProcess::Running);
    QCOMPARE(b->state(), QProcess::Running);
}

void TestLifecycle::oneInstancePerDataFolderWhateverTheRuntimeFolder_data()
{
    QTest::addColumn<bool>("secondHasRuntimeFolder");
    QTest::newRow("another runtime folder") << true;
    QTest::newRow("no runtime folder") << false;
}

// Another terminal, `sudo -E` or `ssh -X` start Varnel on the same data folder with another runtime
// folder or none.
void TestLifecycle::oneInstancePerDataFolderWhateverTheRuntimeFolder()
{
    QFETCH(bool, secondHasRuntimeFolder);
    PrivateHome home;
    QTemporaryDir firstRuntime;
    QTemporaryDir secondRuntime;
    home.setEnvironmentVariable(QStringLiteral("XDG_RUNTIME_DIR"), firstRuntime.path());
    QProcess* first = startAndWait(home);
    QVERIFY(first);
    home.setEnvironmentVariable(
        QStringLiteral("XDG_RUNTIME_DIR"), secondHasRuntimeFolder ? secondRuntime.path() : QString());
    secondLaunchReachesTheFirst(home);
    QCOMPARE(first->state(), QProcess::Running);
}

// A lock file in the way (here a link, which is never followed) leaves it unknown whether Varnel runs
// already: the start ends before it reads or writes anything but its log, and says why (in the log,
// and in a box that the run is left showing).
void TestLifecycle::startThatCannotLockTheDataFolderDoesNotRun()
{
    PrivateHome home;
    QString const lockPath = home.dataFilePath(QStringLiteral("instance.lock"));
    QTemporaryDir elsewhere;
    QVERIFY(QDir().mkpath(QFileInfo(lockPath).path()));
    QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("target")), lockPath));
    QProcess* run = startVarnel(home);
    QVERIFY(run->waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(home.log().contains(QStringLiteral(
                                 " - ERROR - Whether another instance runs on this data folder could not be checked, "
                                 "so this start ends: ")),
        15000);
    QVERIFY(home.log().contains(lockPath));
    QVERIFY(!home.log().contains(QStringLiteral("Varnel started.")));
    QVERIFY(!QFile::exists(home.settingsFilePath()));
    QVERIFY(!QFile::exists(elsewhere.filePath(QStringLiteral("target"))));
}

void TestLifecycle::hangUpAndInterruptEndTheLoopToo_data()
{
    QTest::addColumn<QString>("signalName");
    QTest::newRow("SIGHUP") << "HUP";
    QTest::newRow("SIGINT") << "INT";
}

void TestLifecycle::hangUpAndInterruptEndTheLoopToo()
{
    QFETCH(QString, signalName);
    PrivateHome home;
    QProcess* varnel = startVarnel(home);
    QTRY_VERIFY_WITH_TIMEOUT(home.log().contains(QStringLiteral("Build info: ")), 15000);
    QCOMPARE(QProcess::execute(
                 QStringLiteral("kill"), { QStringLiteral("-s"), signalName, QString::number(varnel->processId()) }),
        0);
    QVERIFY(varnel->waitForFinished(15000));
    QCOMPARE(varnel->exitStatus(), QProcess::NormalExit);
    QCOMPARE(varnel->exitCode(), 0);
    QVERIFY(home.log().contains(QStringLiteral("Application exited with return code 0")));
}

void TestLifecycle::restartRightAfterKill()
{
    PrivateHome home;
    // The temporary folder is renewed between runs, as a cleaner or a reboot of /tmp does it.
    QTemporaryDir temporaryFolder;
    home.setEnvironmentVariable(QStringLiteral("TMPDIR"), temporaryFolder.path());
    for (int run = 1; run <= 5; ++run) {
        QProcess* varnel = startAndWait(home);
        QVERIFY2(varnel, qPrintable(QStringLiteral("run %1 did not start").arg(run)));
        varnel->kill(); // SIGKILL: no exit sequence
        QVERIFY(varnel->waitForFinished(5000));
        QDir const temporary(temporaryFolder.path());
        for (QFileInfo const& entry : temporary.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            entry.isDir() ? QDir(entry.filePath()).removeRecursively() : QFile::remove(entry.filePath());
    }
    QVERIFY(startAndWait(home));
    secondLaunchReachesTheFirst(home);
}

void TestLifecycle::anotherUserCannotBlockTheStart_data()
{
    QTest::addColumn<bool>("oldSegment");
    QTest::addColumn<bool>("foreignRuntimeFolder");
    QTest::newRow("segment under the old name") << true << false;
    QTest::newRow("runtime folder of another user") << false << true;
}

void TestLifecycle::anotherUserCannotBlockTheStart()
{
    QFETCH(bool, oldSegment);
    QFETCH(bool, foreignRuntimeFolder);
    PrivateHome home;
    QSharedMemory segment(oldSingleInstanceKey(home));
    if (oldSegment)
        QVERIFY(segment.create(4));
    QTemporaryDir foreign;
    if (foreignRuntimeFolder) {
        // Made by someone else under the name this user's runtime folder was given, open to all.
        if (QProcess::execute(QStringLiteral("chown"), { QStringLiteral("65534"), foreign.path() }) != 0)
            QSKIP("only the superuser can give a folder to another user");
        QFile::Permissions const everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(foreign.path(), everyone));
        home.setEnvironmentVariable(QStringLiteral("XDG_RUNTIME_DIR"), foreign.path());
    }
    QVERIFY(startAndWait(home));
    secondLaunchReachesTheFirst(home);
    QVERIFY(QDir(foreign.path()).entryList(QDir::Files).isEmpty());
}

QTEST_GUILESS_MAIN(TestLifecycle)
#include "tst_lifecycle.moc"
