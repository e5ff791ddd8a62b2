#include "support/PrivateHome.h"
#include "support/TestSupport.h"
#include "support/VarnelProcesses.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// Starts the real varnel executable twice on one set of private folders and ends it with SIGTERM, as
// a session logout would: the combo last-use times read at start-up are written back at exit.
class TestLastUseAtExit : public QObject {
    Q_OBJECT
private slots:
    void combosLastUseSurvivesTerminationAndRestart();

private:
    QMap<QString, QString> lastUseElements() const;
    void runAndTerminate();

    testsupport::PrivateHome home_;
    testsupport::VarnelProcesses varnel_ { QStringLiteral(VARNEL_EXECUTABLE) };
};

QMap<QString, QString> TestLastUseAtExit::lastUseElements() const
{
    QMap<QString, QString> elements;
    QJsonObject const root
        = QJsonDocument::fromJson(testsupport::readFile(home_.dataFilePath(QStringLiteral("comboLastUse.json"))))
              .object();
    for (QJsonValue const element : root.value(QStringLiteral("dateTimes")).toArray())
        elements.insert(element[QStringLiteral("uuid")].toString(), element[QStringLiteral("dateTime")].toString());
    return elements;
}

void TestLastUseAtExit::runAndTerminate()
{
    QFile::remove(home_.logPath());
    QProcess* process = varnel_.start(home_);
    QVERIFY(process->waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(home_.log().contains(QStringLiteral("Build info: ")), 15000);
    testsupport::VarnelProcesses::stop(*process);
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
    QVERIFY(home_.log().contains(QStringLiteral("Application exited with return code 0")));
}

void TestLastUseAtExit::combosLastUseSurvivesTerminationAndRestart()
{
    QString const used = QStringLiteral("{c0000000-0000-4000-8000-000000000001}");
    QString const unused = QStringLiteral("{c0000000-0000-4000-8000-000000000002}");
    QString const deleted = QStringLiteral("{c0000000-0000-4000-8000-0000000000ff}");
    QString const usedAt = QStringLiteral("2024-05-06T07:08:09.123");
    QVERIFY(testsupport::writeFile(home_.dataFilePath(QStringLiteral("comboList.json")),
        testsupport::readFile(testsupport::fixturePath(QStringLiteral("combolist/version10.json")))));
    QJsonArray dateTimes;
    dateTimes.append(QJsonObject { { "uuid", used }, { "dateTime", usedAt } });
    dateTimes.append(QJsonObject { { "uuid", deleted }, { "dateTime", usedAt } });
    QVERIFY(testsupport::writeFile(home_.dataFilePath(QStringLiteral("comboLastUse.json")),
        QJsonDocument(QJsonObject { { "fileFormatVersion", 1 }, { "dateTimes", dateTimes } }).toJson()));

    QMap<QString, QString> const expected { { used, usedAt }, { unused, QString() } };
    runAndTerminate();
    QCOMPARE(lastUseElements(), expected);
    runAndTerminate();
    QCOMPARE(lastUseElements(), expected);
}

QTEST_GUILESS_MAIN(TestLastUseAtExit)
#include "tst_lastuseatexit.moc"
