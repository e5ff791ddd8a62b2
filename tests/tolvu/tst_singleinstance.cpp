#include "tolvu/SingleInstanceApplication.h"
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSharedMemory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdio>

// The suite starts copies of its own executable as the other processes. Helper modes:
//   --instance FOLDER   run the protocol once; exit 0 when first, 1 when not, 2 when the lock failed
//   --hold FOLDER       run as first instance, print "first", wait (at most 20 s) to be killed
namespace {

int runHelper(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QString const mode = QString::fromLocal8Bit(argv[1]);
    tolvu::SingleInstanceApplication instance(QString::fromLocal8Bit(argv[2]));
    if (mode == QLatin1String("--instance"))
        return instance.lockFailed() ? 2 : instance.isFirstInstance() ? 0 : 1;
    std::printf("%s\n", instance.isFirstInstance() ? "first" : "not first");
    std::fflush(stdout);
    QTimer::singleShot(20000, &app, &QCoreApplication::quit);
    return app.exec();
}

QString lockPathIn(QTemporaryDir const& folder)
{
    return tolvu::SingleInstanceApplication::lockFilePath(folder.path());
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void laterInstanceExitsAndIsAnnounced();
    void launchesBetweenTwoTicksGiveOneSignal();
    void killedFirstInstanceDoesNotBlockTheNextStart();
    void aSegmentUnderTheFolderNameDoesNotBlock();
    void cleanEndLeavesNoLockFile();
    void eachFolderHasItsOwnInstance();
    void lockFileThatCannotBeOpenedFailsSafe_data();
    void lockFileThatCannotBeOpenedFailsSafe();

private:
    static int runInstance(QString const& folder);
};

int TestSingleInstance::runInstance(QString const& folder)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--instance"), folder });
    // Blocking on purpose: the event loop (and so the poll timer) does not run meanwhile.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(2000);
        return -1;
    }
    return process.exitCode();
}

void TestSingleInstance::laterInstanceExitsAndIsAnnounced()
{
    QTemporaryDir folder;
    QString const folderPath = folder.path();
    tolvu::SingleInstanceApplication first(folderPath);
    QVERIFY(first.isFirstInstance());
    QVERIFY(first.isValid());
    QSignalSpy spy(&first, &tolvu::SingleInstanceApplication::anotherInstanceWasLaunched);
    QCOMPARE(runInstance(folderPath), 1);
    QVERIFY(spy.wait(3000));
    QCOMPARE(runInstance(folderPath), 1);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 3000);
}

void TestSingleInstance::launchesBetweenTwoTicksGiveOneSignal()
{
    QTemporaryDir folder;
    QString const folderPath = folder.path();
    tolvu::SingleInstanceApplication first(folderPath);
    QSignalSpy spy(&first, &tolvu::SingleInstanceApplication::anotherInstanceWasLaunched);
    QCOMPARE(runInstance(folderPath), 1);
    QCOMPARE(runInstance(folderPath), 1);
    QVERIFY(spy.wait(3000));
    QTest::qWait(600); // three more ticks: nothing further to report
    QCOMPARE(spy.count(), 1);
}

void TestSingleInstance::killedFirstInstanceDoesNotBlockTheNextStart()
{
    QTemporaryDir folder;
    QString const folderPath = folder.path();
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--hold"), folderPath });
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("first"));
    QCOMPARE(runInstance(folderPath), 1);
    holder.kill();
    QVERIFY(holder.waitForFinished(5000));
    tolvu::SingleInstanceApplication next(folderPath);
    QVERIFY(next.isFirstInstance());
    QVERIFY(next.isValid());
    QCOMPARE(runInstance(folderPath), 1);
}

// Another user can create a shared-memory segment under any name; the folder's must not be one.
void TestSingleInstance::aSegmentUnderTheFolderNameDoesNotBlock()
{
    QTemporaryDir folder;
    QSharedMemory segment(folder.path());
    QVERIFY(segment.create(4));
    QCOMPARE(runInstance(folder.path()), 0);
}

void TestSingleInstance::cleanEndLeavesNoLockFile()
{
    QTemporaryDir folder;
    QString const lockPath = lockPathIn(folder);
    {
        tolvu::SingleInstanceApplication first(folder.path());
        QVERIFY(first.isFirstInstance());
        QVERIFY(QFile::exists(lockPath));
        QCOMPARE(runInstance(folder.path()), 1);
    }
    QVERIFY(!QFile::exists(lockPath));
    QVERIFY(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    QCOMPARE(runInstance(folder.path()), 0);
    QVERIFY(!QFile::exists(lockPath));
}

void TestSingleInstance::eachFolderHasItsOwnInstance()
{
    QTemporaryDir folderA;
    QTemporaryDir folderB;
    tolvu::SingleInstanceApplication first(folderA.path());
    QVERIFY(first.isFirstInstance());
    QSignalSpy spy(&first, &tolvu::SingleInstanceApplication::anotherInstanceWasLaunched);
    QCOMPARE(runInstance(folderB.path()), 0);
    QTest::qWait(600); // three ticks: a start on another folder is no launch on this one
    QCOMPARE(spy.count(), 0);
}

// A lock file that exists but cannot be opened leaves it unknown whether an instance runs: no start
// may then take itself for the first, and what is in the way stays as it is.
void TestSingleInstance::lockFileThatCannotBeOpenedFailsSafe_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("link to a file") << "link";
    QTest::newRow("dangling link") << "dangling link";
    QTest::newRow("folder") << "folder";
    QTest::newRow("file without permissions") << "no permissions";
}

void TestSingleInstance::lockFileThatCannotBeOpenedFailsSafe()
{
    QFETCH(QString, obstacle);
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    QString const lockPath = lockPathIn(folder);
    QString const target = elsewhere.filePath(QStringLiteral("target"));
    if (obstacle == QLatin1String("link")) {
        QFile targetFile(target);
        QVERIFY(targetFile.open(QIODevice::WriteOnly));
        QVERIFY(QFile::link(target, lockPath));
    } else if (obstacle == QLatin1String("dangling link")) {
        QVERIFY(QFile::link(target, lockPath));
    } else if (obstacle == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(lockPath));
    } else {
        QFile lockFile(lockPath);
        QVERIFY(lockFile.open(QIODevice::WriteOnly));
        QVERIFY(lockFile.setPermissions(QFileDevice::Permissions()));
        if (QFileInfo(lockPath).isWritable())
            QSKIP("the superuser opens any file");
    }

    {
        tolvu::SingleInstanceApplication instance(folder.path());
        QVERIFY(instance.lockFailed());
        QVERIFY(!instance.isFirstInstance());
        QVERIFY(!instance.isValid());
        QVERIFY(instance.problem().contains(lockPath));
        QCOMPARE(runInstance(folder.path()), 2);
    }
    QVERIFY(QFileInfo(lockPath).isSymLink() || QFileInfo::exists(lockPath));
    QCOMPARE(QFileInfo::exists(target), obstacle == QLatin1String("link"));
}

int main(int argc, char* argv[])
{
    if (argc == 3 && (qstrcmp(argv[1], "--instance") == 0 || qstrcmp(argv[1], "--hold") == 0))
        return runHelper(argc, argv);
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
