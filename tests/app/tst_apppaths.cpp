/*
 * Checks every path the program derives from the markers beside its executable. With no marker,
 * data lives in the per-user data folder. Portable.bin moves it to Data beside the executable, and
 * PortableApps.bin moves it to ../../Data/settings; PortableApps.bin wins when both are present. A
 * temporary folder is set as the executable folder through setExeDirForTesting. cleanup deletes
 * both markers and resets that folder, so each row starts with no marker.
 */
#include "data/AppPaths.h"
#include "support/TestSupport.h"
#include "tolvu/Exception.h"
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestAppPaths : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void pathRules_data();
    void pathRules();
    void portableDecisionIsKeptForTheProcess();
    void ensureFolderExists();
    void fixedTexts();

private:
    // Serves as the executable folder for every test. It lasts the whole run, so a marker written
    // in one row stays until cleanup deletes it.
    QTemporaryDir exeDir_;
};

void TestAppPaths::initTestCase()
{
    // Needed before QStandardPaths is asked, because the expected per-user folder must end in the
    // application's identity.
    applyApplicationIdentity();
}

void TestAppPaths::cleanup()
{
    QFile::remove(exeDir_.filePath(QStringLiteral("Portable.bin")));
    QFile::remove(exeDir_.filePath(QStringLiteral("PortableApps.bin")));
    // Setting the folder again makes the next test read the markers afresh, as
    // portableDecisionIsKeptForTheProcess shows.
    setExeDirForTesting(QString());
}

void TestAppPaths::pathRules_data()
{
    QTest::addColumn<bool>("portableMarker");
    QTest::addColumn<bool>("portableAppsMarker");
    QTest::addColumn<bool>("portable");
    QTest::addColumn<QString>("dataDirBelowExe"); // empty: the per-user data folder
    QTest::newRow("no marker") << false << false << false << QString();
    QTest::newRow("Portable.bin") << true << false << true << "Data";
    QTest::newRow("PortableApps.bin") << false << true << true << "../../Data/settings";
    // With both markers, the PortableApps layout decides the data folder.
    QTest::newRow("both markers") << true << true << true << "../../Data/settings";
}

void TestAppPaths::pathRules()
{
    QFETCH(bool, portableMarker);
    QFETCH(bool, portableAppsMarker);
    QFETCH(bool, portable);
    QFETCH(QString, dataDirBelowExe);
    QString const exe = exeDir_.path();
    if (portableMarker)
        QVERIFY(testsupport::writeFile(exeDir_.filePath(QStringLiteral("Portable.bin")), QByteArray()));
    if (portableAppsMarker)
        QVERIFY(testsupport::writeFile(exeDir_.filePath(QStringLiteral("PortableApps.bin")), QByteArray()));
    setExeDirForTesting(exe);

    QCOMPARE(isInPortableMode(), portable);
    // PortableApps mode follows its own marker alone, whether or not Portable.bin is there.
    QCOMPARE(isInPortableAppsMode(), portableAppsMarker);
    QString const dataDir = portable ? exe + QLatin1Char('/') + dataDirBelowExe
                                     : QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Guards the expectation itself, so a wrong base folder cannot make the comparisons below
    // pass.
    QVERIFY(dataDir.endsWith(portable ? dataDirBelowExe : QStringLiteral("Orrinco/Varnel")));
    QCOMPARE(appDataDir(), dataDir);
    QCOMPARE(logFilePath(), dataDir + QStringLiteral("/log.txt"));
    QCOMPARE(userTranslationDir(), dataDir + QStringLiteral("/Translations"));
    QCOMPARE(defaultBackupDir(), dataDir + QStringLiteral("/Backup"));
    QCOMPARE(sensitiveApplicationsFilePath(), dataDir + QStringLiteral("/sensitiveApps.json"));
    QCOMPARE(emojiExcludedApplicationsFilePath(), dataDir + QStringLiteral("/emojiExcludedApps.json"));
    // Translations shipped with the program sit beside the executable in every row, portable or
    // not.
    QCOMPARE(appDirTranslationDir(), exe + QStringLiteral("/Translations"));
    // portableModeDataDir answers even with no marker, naming Data, so its result does not depend
    // on portable mode being on.
    QString const portableDir = exe + QLatin1Char('/') + (portableAppsMarker ? "../../Data/settings" : "Data");
    QCOMPARE(portableModeDataDir(), portableDir);
    QCOMPARE(portableModeSettingsFilePath(), portableDir + QStringLiteral("/Settings.ini"));
    // The real user folders are never the answer inside the test's private home.
    QVERIFY(appDataDir().startsWith(portable ? exe : QDir::homePath()));
}

void TestAppPaths::portableDecisionIsKeptForTheProcess()
{
    setExeDirForTesting(exeDir_.path());
    QVERIFY(!isInPortableMode());
    // A marker written after the decision is ignored until the executable folder is set again.
    QVERIFY(testsupport::writeFile(exeDir_.filePath(QStringLiteral("Portable.bin")), QByteArray()));
    QVERIFY(!isInPortableMode());
    setExeDirForTesting(exeDir_.path());
    QVERIFY(isInPortableMode());
    // Deleting the marker later leaves the decision in place for the rest of the process.
    QVERIFY(QFile::remove(exeDir_.filePath(QStringLiteral("Portable.bin"))));
    QVERIFY(isInPortableMode());
}

void TestAppPaths::ensureFolderExists()
{
    QString const nested = exeDir_.filePath(QStringLiteral("a/b/c"));
    ::ensureFolderExists(nested);
    QVERIFY(QDir(nested).exists());
    ::ensureFolderExists(nested); // already there: nothing to do
    // A regular file named "file" blocks making any folder below it, so creating "file/sub" must
    // fail.
    QString const blocked = exeDir_.filePath(QStringLiteral("file/sub"));
    QVERIFY(testsupport::writeFile(exeDir_.filePath(QStringLiteral("file")), "a file, not a folder"));
    try {
        ::ensureFolderExists(blocked);
        QFAIL("no exception for a folder that cannot be made");
    } catch (tolvu::Exception const& e) {
        // The message shows the path with native separators, so on Windows it carries backslashes.
        QCOMPARE(e.messageText(),
            QStringLiteral("The application data folder '%1' could not be created")
                .arg(QDir::toNativeSeparators(blocked)));
    }
}

void TestAppPaths::fixedTexts()
{
    QCOMPARE(backupFileDialogFilter(), QStringLiteral("Varnel backup files (*.hxbackup);;All files (*.*)"));
    QVERIFY(richTextReleaseUrl().endsWith(QStringLiteral("?page=Varnel/releases/tag/v7.2")));
    QVERIFY(updateInformationUrl().endsWith(QStringLiteral("?page=Varnel/site/latestVersionInfo.json")));
    // Expects text such as "x - y (64bit) - Qt v6.N.N": two parts joined by " - ", a bitness of 64
    // or 32, then a Qt 6 version.
    QVERIFY(QRegularExpression(QStringLiteral("^.+ - .+ \\((64|32)bit\\) - Qt v6\\.\\d+\\.\\d+$"))
                .match(buildInfo())
                .hasMatch());
}

QTEST_GUILESS_MAIN(TestAppPaths)
#include "tst_apppaths.moc"
