#include "platform/UnixSignalWatcher.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>
#include <csignal>

namespace {

char const* const exitWorkerVariable = "VARNEL_TEST_EXIT_WORKER";
int const deadlineSeconds = 1;
int const slowExitMilliseconds = 2500;

/// A program with the exit deadline that gets a termination signal and then works, without its event
/// loop, for longer than the deadline: as a stuck main thread, as a slow exit sequence that began
/// when the main thread took the signal, with a second signal arriving while it runs, or as a long
/// task that takes pending signals between its steps and stops when one came.
int runExitWorker(QByteArray const& kind)
{
    platform::UnixSignalWatcher watcher;
    watcher.setExitDeadline(deadlineSeconds);
    QSignalSpy spy(&watcher, &platform::UnixSignalWatcher::terminationRequested);
    std::raise(SIGTERM);
    if (kind == "busy") {
        QElapsedTimer working;
        working.start();
        while (spy.isEmpty() && working.elapsed() < slowExitMilliseconds) {
            QTest::qSleep(10);
            platform::UnixSignalWatcher::takePendingSignals();
        }
        // Taken once, the signal leaves the rest of the work to run as long as it needs.
        QTest::qSleep(slowExitMilliseconds);
        return spy.count() == 1 ? 0 : 3;
    }
    if (kind == "slow exit") {
        if (!spy.wait(5000))
            return 2;
        std::raise(SIGHUP); // e.g. the terminal closing while the exit sequence runs
    }
    QTest::qSleep(slowExitMilliseconds);
    return 0;
}

} // namespace

class TestSignalWatcher : public QObject {
    Q_OBJECT
private slots:
    void signalsArriveOnTheEventLoop_data();
    void signalsArriveOnTheEventLoop();
    void exitDeadline_data();
    void exitDeadline();
};

void TestSignalWatcher::signalsArriveOnTheEventLoop_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestSignalWatcher::signalsArriveOnTheEventLoop()
{
    QFETCH(int, signalNumber);
    platform::UnixSignalWatcher watcher;
    QSignalSpy spy(&watcher, &platform::UnixSignalWatcher::terminationRequested);
    // Without the watcher this would end the test process.
    std::raise(signalNumber);
    QVERIFY(spy.wait(5000));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toInt(), signalNumber);
}

void TestSignalWatcher::exitDeadline_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<bool>("endedByDeadline");
    QTest::newRow("main thread never takes the signal") << QByteArray("stuck") << true;
    QTest::newRow("slow exit after the main thread took it") << QByteArray("slow exit") << false;
    QTest::newRow("busy main thread takes it between steps") << QByteArray("busy") << false;
}

void TestSignalWatcher::exitDeadline()
{
    QFETCH(QByteArray, kind);
    QFETCH(bool, endedByDeadline);
    QProcess worker;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(exitWorkerVariable), QString::fromLatin1(kind));
    worker.setProcessEnvironment(environment);
    worker.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(worker.waitForFinished(20000));
    if (endedByDeadline) {
        QCOMPARE(worker.exitStatus(), QProcess::CrashExit);
        QCOMPARE(worker.exitCode(), int(SIGALRM));
    } else {
        QCOMPARE(worker.exitStatus(), QProcess::NormalExit);
        QCOMPARE(worker.exitCode(), 0);
    }
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QByteArray const workerKind = qgetenv(exitWorkerVariable);
    if (!workerKind.isEmpty())
        return runExitWorker(workerKind);
    TestSignalWatcher test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_signalwatcher.moc"
