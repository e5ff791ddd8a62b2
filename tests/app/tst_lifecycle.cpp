#include "support/PrivateHome.h"
#include "support/VarnelProcesses.h"
#include <QtTest>

using testsupport::PrivateHome;

// Starts the real varnel executable with private folders, as a user would, and watches its log.
class TestLifecycle : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void startSecondLaunchAndTermination();
    void differentHomeFoldersDoNotBlockEachOther();
    void hangUpAndInterruptEndTheLoopToo_data();
    void hangUpAndInterruptEndTheLoopToo();

private:
    QProcess* startVarnel(PrivateHome const& home) { return varnel_.start(home); }

    testsupport::VarnelProcesses varnel_ { QStringLiteral(VARNEL_EXECUTABLE) };
};

void TestLifecycle::cleanup()
{
    varnel_.stopAll();
}

void TestLifecycle::startSecondLaunchAndTermination()
{
    PrivateHome home;
    QProcess* first = startVarnel(home);
    QVERIFY(first->waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(home.log().contains(QStringLiteral("Build info: ")), 15000);
    QVERIFY(home.log().contains(QStringLiteral(" - INFO - Varnel started.\n")));

    QProcess* second = startVarnel(home);
    QVERIFY(second->waitForFinished(15000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(
        home.log().contains(QStringLiteral("Another instance of the application was launched.")), 5000);
    // The second launch left the first one's log alone.
    QVERIFY(home.log().contains(QStringLiteral("Varnel started.")));
    QCOMPARE(first->state(), QProcess::Running);

    first->terminate();
    QVERIFY(first->waitForFinished(15000));
    QCOMPARE(first->exitStatus(), QProcess::NormalExit);
    QCOMPARE(first->exitCode(), 0);
    QVERIFY(home.log().contains(QStringLiteral(" - INFO - Application exited with return code 0")));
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

QTEST_GUILESS_MAIN(TestLifecycle)
#include "tst_lifecycle.moc"
