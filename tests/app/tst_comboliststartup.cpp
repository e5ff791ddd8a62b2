#include "support/PrivateHome.h"
#include "support/TestSupport.h"
#include "support/VarnelProcesses.h"
#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using testsupport::PrivateHome;

namespace {

int const kStartUpMs = 15000;
QString const upgradeLine
    = QStringLiteral(" - INFO - The combo list file was upgraded to the latest format version.\n");
QString const movedAsideLine = QStringLiteral("The unreadable combo list file was moved to ");

} // namespace

// Starts the real executable on the combo list file a user already has: an old format is upgraded
// on disk, and an unreadable file is kept out of the way of every later save. The start-up shows
// an error box for the unreadable file; a termination signal must still end the run through the
// exit sequence.
class TestComboListStartUp : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void versionTwoFileIsUpgradedOnDisk();
    void unreadableFileIsKeptAsideFromLaterSaves_data();
    void unreadableFileIsKeptAsideFromLaterSaves();
    void filesWrittenAreForTheOwnerOnly();

private:
    /// Starts a run, waits for `logLine`, then ends it with SIGTERM and expects a clean exit.
    void runUntilLogged(PrivateHome const& home, QString const& logLine);
    static QString comboListPath(PrivateHome const& home)
    {
        return home.dataFilePath(QStringLiteral("comboList.json"));
    }
    static QStringList movedAsideFiles(PrivateHome const& home);

    testsupport::VarnelProcesses varnel_ { QStringLiteral(VARNEL_EXECUTABLE) };
};

void TestComboListStartUp::cleanup()
{
    varnel_.stopAll();
}

void TestComboListStartUp::runUntilLogged(PrivateHome const& home, QString const& logLine)
{
    QProcess* run = varnel_.start(home);
    QVERIFY(run->waitForStarted(kStartUpMs));
    QTRY_VERIFY_WITH_TIMEOUT(home.log().contains(logLine), kStartUpMs);
    run->terminate();
    QVERIFY2(run->waitForFinished(kStartUpMs), "the run did not end on SIGTERM");
    QCOMPARE(run->exitStatus(), QProcess::NormalExit);
    QCOMPARE(run->exitCode(), 0);
    QVERIFY(home.log().contains(QStringLiteral(" - INFO - Application exited with return code 0")));
}

QStringList TestComboListStartUp::movedAsideFiles(PrivateHome const& home)
{
    QDir const folder(QFileInfo(comboListPath(home)).dir());
    return folder.entryList({ QStringLiteral("comboList_unreadable_*.json") }, QDir::Files, QDir::Name);
}

void TestComboListStartUp::versionTwoFileIsUpgradedOnDisk()
{
    PrivateHome home;
    QVERIFY(testsupport::writeFile(comboListPath(home),
        testsupport::readFile(testsupport::fixturePath(QStringLiteral("combolist/version2.json")))));
    runUntilLogged(home, upgradeLine);
    if (QTest::currentTestFailed())
        return;
    QJsonObject const file = QJsonDocument::fromJson(testsupport::readFile(comboListPath(home))).object();
    QCOMPARE(file.value(QStringLiteral("fileFormatVersion")).toInt(), 10);
    QCOMPARE(file.value(QStringLiteral("combos")).toArray().size(), 2);
    QVERIFY(movedAsideFiles(home).isEmpty());
}

void TestComboListStartUp::unreadableFileIsKeptAsideFromLaterSaves_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("truncated") << "combolist/truncated.json";
    QTest::newRow("not JSON") << "combolist/notJson.json";
    QTest::newRow("newer version") << "combolist/version11.json";
}

void TestComboListStartUp::unreadableFileIsKeptAsideFromLaterSaves()
{
    QFETCH(QString, fixture);
    QByteArray const damaged = testsupport::readFile(testsupport::fixturePath(fixture));
    PrivateHome home;
    QVERIFY(testsupport::writeFile(comboListPath(home), damaged));
    // The error box is up while this run waits for its signal.
    runUntilLogged(home, movedAsideLine);
    if (QTest::currentTestFailed())
        return;
    QStringList const movedAside = movedAsideFiles(home);
    QCOMPARE(movedAside.size(), 1);
    QString const movedAsidePath = QFileInfo(comboListPath(home)).dir().filePath(movedAside.first());
    QVERIFY(home.log().contains(movedAsideLine + QDir::toNativeSeparators(movedAsidePath)));
    QCOMPARE(testsupport::readFile(movedAsidePath), damaged);

    // The next run has a good file in an old format, which it saves at once.
    QVERIFY(testsupport::writeFile(comboListPath(home),
        testsupport::readFile(testsupport::fixturePath(QStringLiteral("combolist/version2.json")))));
    runUntilLogged(home, upgradeLine);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(movedAsideFiles(home), movedAside);
    QCOMPARE(testsupport::readFile(movedAsidePath), damaged);
    QJsonObject const file = QJsonDocument::fromJson(testsupport::readFile(comboListPath(home))).object();
    QCOMPARE(file.value(QStringLiteral("fileFormatVersion")).toInt(), 10);
}

void TestComboListStartUp::filesWrittenAreForTheOwnerOnly()
{
    // The "User" flags say what this process may do with a file; they are left out of the comparisons.
    QFile::Permissions const user = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    QFile::Permissions const ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QFile::Permissions const readableByAll = QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    PrivateHome home;
    QString const dataFolder = QFileInfo(comboListPath(home)).absolutePath();
    QVERIFY(QDir().mkpath(dataFolder));
    QVERIFY(QFile::setPermissions(dataFolder, ownerOnly | readableByAll));
    QVERIFY(testsupport::writeFile(comboListPath(home),
        testsupport::readFile(testsupport::fixturePath(QStringLiteral("combolist/version2.json")))));
    QVERIFY(QFile::setPermissions(
        comboListPath(home), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    runUntilLogged(home, upgradeLine);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(QFile::permissions(dataFolder) & ~user, ownerOnly);
    QStringList written { home.settingsFilePath() };
    QDirIterator files(dataFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        written.append(files.next());
    for (char const* name : { "log.txt", "comboLastUse.json", "comboList.json" })
        QVERIFY2(written.contains(home.dataFilePath(QString::fromLatin1(name))), name);
    QVERIFY2(written.size() > 4, "a backup of the combo list was expected");
    for (QString const& path : written)
        QVERIFY2((QFile::permissions(path) & ~(ownerOnly | user)) == 0, qPrintable(path));
}

QTEST_GUILESS_MAIN(TestComboListStartUp)
#include "tst_comboliststartup.moc"
