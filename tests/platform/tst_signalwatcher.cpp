#include "platform/UnixSignalWatcher.h"
#include <QSignalSpy>
#include <QtTest>
#include <csignal>

class TestSignalWatcher : public QObject {
    Q_OBJECT
private slots:
    void signalsArriveOnTheEventLoop_data();
    void signalsArriveOnTheEventLoop();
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

QTEST_GUILESS_MAIN(TestSignalWatcher)
#include "tst_signalwatcher.moc"
