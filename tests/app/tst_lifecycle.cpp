#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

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
    struct Home {
        QTemporaryDir dir;
        QString logPath() const { return dir.filePath(QStringLiteral("data/Orrinco/Varnel/log.txt")); }
        QString log() const;
    };
    QProcess* startVarnel(Home const& home);
    static void stop(QProcess& process);

    std::vector<std::unique_ptr<QProcess>> processes_;
};

QString TestLifecycle::Home::log() const
{
    QFile file(logPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

QProcess* TestLifecycle::startVarnel(Home const& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString const root = home.dir.path();
    env.insert(QStringLiteral("HOME"), root);
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(VARNEL_EXECUTABLE), {});
    processes_.push_back(std::move(process));
    return processes_.back().get();
}

void TestLifecycle::stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // Politely first: a killed instance leaves its shared-memory segment behind.
    process.terminate();
    if (process.waitForFinished(10000))
        return;
    process.kill();
    process.waitForFinished(5000);
}

void TestLifecycle::cleanup()
{
    for (auto const& process : processes_)
        stop(*process);
    processes_.clear();
}

void TestLifecycle::startSecondLaunchAndTermination()
{
    Home home;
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
    Home homeA;
    Home homeB;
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
    Home home;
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
