#include "support/TestSupport.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Starts the real varnel executable twice on one set of private folders and ends it with SIGTERM, as
// a session logout would: the combo last-use times read at start-up are written back at exit.
class TestLastUseAtExit : public QObject {
    Q_OBJECT
private slots:
    void combosLastUseSurvivesTerminationAndRestart();

private:
    QString dataDir() const { return home_.filePath(QStringLiteral("data/Orrinco/Varnel")); }
    QString log() const { return QString::fromUtf8(testsupport::readFile(dataDir() + QStringLiteral("/log.txt"))); }
    QMap<QString, QString> lastUseElements() const;
    void runAndTerminate();

    QTemporaryDir home_;
};

QMap<QString, QString> TestLastUseAtExit::lastUseElements() const
{
    QMap<QString, QString> elements;
    QJsonObject const root
        = QJsonDocument::fromJson(testsupport::readFile(dataDir() + QStringLiteral("/comboLastUse.json"))).object();
    for (QJsonValue const element : root.value(QStringLiteral("dateTimes")).toArray())
        elements.insert(element[QStringLiteral("uuid")].toString(), element[QStringLiteral("dateTime")].toString());
    return elements;
}

void TestLastUseAtExit::runAndTerminate()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home_.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home_.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QFile::remove(dataDir() + QStringLiteral("/log.txt"));
    process.start(QStringLiteral(VARNEL_EXECUTABLE), {});
    QVERIFY(process.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(log().contains(QStringLiteral("Build info: ")), 15000);
    process.terminate();
    if (!process.waitForFinished(15000))
        process.kill();
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(log().contains(QStringLiteral("Application exited with return code 0")));
}

void TestLastUseAtExit::combosLastUseSurvivesTerminationAndRestart()
{
    QString const used = QStringLiteral("{c0000000-0000-4000-8000-000000000001}");
    QString const unused = QStringLiteral("{c0000000-0000-4000-8000-000000000002}");
    QString const deleted = QStringLiteral("{c0000000-0000-4000-8000-0000000000ff}");
    QString const usedAt = QStringLiteral("2024-05-06T07:08:09.123");
    QVERIFY(testsupport::writeFile(dataDir() + QStringLiteral("/comboList.json"),
        testsupport::readFile(testsupport::fixturePath(QStringLiteral("combolist/version10.json")))));
    QJsonArray dateTimes;
    dateTimes.append(QJsonObject { { "uuid", used }, { "dateTime", usedAt } });
    dateTimes.append(QJsonObject { { "uuid", deleted }, { "dateTime", usedAt } });
    QVERIFY(testsupport::writeFile(dataDir() + QStringLiteral("/comboLastUse.json"),
        QJsonDocument(QJsonObject { { "fileFormatVersion", 1 }, { "dateTimes", dateTimes } }).toJson()));

    QMap<QString, QString> const expected { { used, usedAt }, { unused, QString() } };
    runAndTerminate();
    QCOMPARE(lastUseElements(), expected);
    runAndTerminate();
    QCOMPARE(lastUseElements(), expected);
}

QTEST_GUILESS_MAIN(TestLastUseAtExit)
#include "tst_lastuseatexit.moc"
