#include "tolvu/SingleInstanceApplication.h"
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSharedMemory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QtTest>
#include <cstdio>

// The suite starts copies of its own executable as the other processes. Helper modes:
//   --instance KEY   run the protocol once; exit 0 when first, 1 when not
//   --hold KEY       run as first instance, print "first", wait (at most 20 s) to be killed
namespace {

int runHelper(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QString const mode = QString::fromLocal8Bit(argv[1]);
    tolvu::SingleInstanceApplication instance(QString::fromLocal8Bit(argv[2]));
    if (mode == QLatin1String("--instance"))
        return instance.isFirstInstance() ? 0 : 1;
    std::printf("%s\n", instance.isFirstInstance() ? "first" : "not first");
    std::fflush(stdout);
    QTimer::singleShot(20000, &app, &QCoreApplication::quit);
    return app.exec();
}

QString uniqueKey()
{
    return QStringLiteral("VarnelSingleInstanceTest_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void laterInstanceExitsAndIsAnnounced();
    void launchesBetweenTwoTicksGiveOneSignal();
    void killedFirstInstanceDoesNotBlockTheNextStart();
    void aSegmentUnderTheKeyDoesNotBlock();
    void cleanEndLeavesNoLockFile();
    void lockFolderIsTheUsersOwn();

private:
    static int runInstance(QString const& key);
};

int TestSingleInstance::runInstance(QString const& key)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--instance"), key });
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
    QString const key = uniqueKey();
    tolvu::SingleInstanceApplication first(key);
    QVERIFY(first.isFirstInstance());
    QVERIFY(first.isValid());
    QSignalSpy spy(&first, &tolvu::SingleInstanceApplication::anotherInstanceWasLaunched);
    QCOMPARE(runInstance(key), 1);
    QVERIFY(spy.wait(3000));
    QCOMPARE(runInstance(key), 1);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 3000);
}

void TestSingleInstance::launchesBetweenTwoTicksGiveOneSignal()
{
    QString const key = uniqueKey();
    tolvu::SingleInstanceApplication first(key);
    QSignalSpy spy(&first, &tolvu::SingleInstanceApplication::anotherInstanceWasLaunched);
    QCOMPARE(runInstance(key), 1);
    QCOMPARE(runInstance(key), 1);
    QVERIFY(spy.wait(3000));
    QTest::qWait(600); // three more ticks: nothing further to report
    QCOMPARE(spy.count(), 1);
}

void TestSingleInstance::killedFirstInstanceDoesNotBlockTheNextStart()
{
    QString const key = uniqueKey();
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--hold"), key });
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("first"));
    QCOMPARE(runInstance(key), 1);
    holder.kill();
    QVERIFY(holder.waitForFinished(5000));
    tolvu::SingleInstanceApplication next(key);
    QVERIFY(next.isFirstInstance());
    QVERIFY(next.isValid());
    QCOMPARE(runInstance(key), 1);
}

// Another user can create a shared-memory segment under any name; the key must not be one.
void TestSingleInstance::aSegmentUnderTheKeyDoesNotBlock()
{
    QString const key = uniqueKey();
    QSharedMemory segment(key);
    QVERIFY(segment.create(4));
    QCOMPARE(runInstance(key), 0);
}

void TestSingleInstance::cleanEndLeavesNoLockFile()
{
    QString const key = uniqueKey();
    QString const lockPath = QDir(tolvu::SingleInstanceApplication::lockFolder()).filePath(key + ".lock");
    {
        tolvu::SingleInstanceApplication first(key);
        QVERIFY(first.isFirstInstance());
        QVERIFY(QFile::exists(lockPath));
        QCOMPARE(runInstance(key), 1);
    }
    QVERIFY(!QFile::exists(lockPath));
    QVERIFY(QDir(QFileInfo(lockPath).path()).entryList({ key + ".*" }).isEmpty()); // nor a launch mark
    QCOMPARE(runInstance(key), 0);
    QVERIFY(!QFile::exists(lockPath));
}

void TestSingleInstance::lockFolderIsTheUsersOwn()
{
    // The "User" flags say what this process may do with the folder, not its mode.
    QFile::Permissions const ownerOnly
        = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    QString const folder = tolvu::SingleInstanceApplication::lockFolder();
    QCOMPARE(QFile::permissions(folder) & ~ownerOnly, QFile::Permissions());

    // A runtime folder that someone else made, open to all, is not used.
    QTemporaryDir foreign;
    if (QProcess::execute(QStringLiteral("chown"), { QStringLiteral("65534"), foreign.path() }) != 0)
        QSKIP("only the superuser can give a folder to another user");
    QByteArray const previous = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(foreign.path()));
    QString const chosen = tolvu::SingleInstanceApplication::lockFolder();
    if (previous.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", previous);
    QVERIFY(!chosen.isEmpty());
    QVERIFY(QFileInfo(chosen).canonicalFilePath() != QFileInfo(foreign.path()).canonicalFilePath());
    QCOMPARE(QFile::permissions(chosen) & ~ownerOnly, QFile::Permissions());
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
