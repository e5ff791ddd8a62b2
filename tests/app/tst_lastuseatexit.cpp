/*
 * Starts the real executable on a private home, stops it the way a logout would, then reads
 * comboLastUse.json back. lastUseElements turns that file into a map from uuid to time for
 * comparison. runAndTerminate clears the log, waits for a given line so start-up has reached a
 * known point, and expects exit code 0. Every test in the class shares the one home_, so each test
 * writes its own combo list and last-use file first.
 */
#include "support/PrivateHome.h"
#include "support/TestSupport.h"
#include "support/VarnelProcesses.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// Starts the real varnel executable twice on one set of private folders and ends it with SIGTERM, as
// a session logout would: the combo last-use times read at start-up are written back at exit, and
// only those: times that were never read stay as they are on disk.
class TestLastUseAtExit : public QObject {
    Q_OBJECT
private slots:
    void combosLastUseSurvivesTerminationAndRestart();
    void lastUseOfAListNotLoadedIsKept_data();
    void lastUseOfAListNotLoadedIsKept();

private:
    // A missing or unparsable file gives an empty map, because the null document yields an empty
    // object.
    QMap<QString, QString> lastUseElements() const;
    void runAndTerminate(QString const& logLine = QStringLiteral("Build info: "));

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

void TestLastUseAtExit::runAndTerminate(QString const& logLine)
{
    // The log is deleted first, so the wait below finds the line from this run and not from an
    // earlier one.
    QFile::remove(home_.logPath());
    QProcess* process = varnel_.start(home_);
    QVERIFY(process->waitForStarted(10000));
    // The default "Build info: " line shows that start-up got far enough for the exit sequence to
    // matter.
    QTRY_VERIFY_WITH_TIMEOUT(home_.log().contains(logLine), 15000);
    testsupport::VarnelProcesses::stop(*process);
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
    QVERIFY(home_.log().contains(QStringLiteral("Application exited with return code 0")));
}

void TestLastUseAtExit::combosLastUseSurvivesTerminationAndRestart()
{
    QString const used = QStringLiteral("{c0000000-0000-4000-8000-000000000001}");
    QString const unused = QStringLiteral("{c0000000-0000-4000-8000-000000000002}");
    // From the expected map, the fixture holds combos 01 and 02 but not ff. So ff's stored time is
    // dropped, and 02, never used, gets an empty time.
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
    // The second run reads the file the first run wrote and must write the same content again.
    runAndTerminate();
    QCOMPARE(lastUseElements(), expected);
}

void TestLastUseAtExit::lastUseOfAListNotLoadedIsKept_data()
{
    QTest::addColumn<QByteArray>("comboList");
    QTest::addColumn<QString>("logLine");
    // Truncated JSON makes the list unreadable, so the wait is for the moved-aside line instead of
    // the build info.
    QTest::newRow("damaged combo list") << QByteArray(R"({"fileFormatVersion": 10, "groups": [)")
                                        << "The unreadable combo list file was moved to ";
    QTest::newRow("no combo list") << QByteArray() << "Build info: ";
}

void TestLastUseAtExit::lastUseOfAListNotLoadedIsKept()
{
    QFETCH(QByteArray, comboList);
    QFETCH(QString, logLine);
    QString const comboListPath = home_.dataFilePath(QStringLiteral("comboList.json"));
    // Deletes a list left by an earlier test, because home_ is shared by every test in this class.
    QFile::remove(comboListPath);
    if (!comboList.isEmpty())
        QVERIFY(testsupport::writeFile(comboListPath, comboList));
    QJsonArray dateTimes;
    for (char const* uuid : { "{c0000000-0000-4000-8000-000000000001}", "{c0000000-0000-4000-8000-000000000002}",
             "{c0000000-0000-4000-8000-000000000003}" })
        dateTimes.append(QJsonObject { { "uuid", uuid }, { "dateTime", "2024-05-06T07:08:09.123" } });
    QByteArray const lastUse
        = QJsonDocument(QJsonObject { { "fileFormatVersion", 1 }, { "dateTimes", dateTimes } }).toJson();
    QVERIFY(testsupport::writeFile(home_.dataFilePath(QStringLiteral("comboLastUse.json")), lastUse));

    runAndTerminate(logLine);
    // A byte-for-byte match shows the file was not rewritten at all, not even with the same
    // content.
    QCOMPARE(testsupport::readFile(home_.dataFilePath(QStringLiteral("comboLastUse.json"))), lastUse);
}

QTEST_GUILESS_MAIN(TestLastUseAtExit)
#include "tst_lastuseatexit.moc"
