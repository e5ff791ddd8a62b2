/*
 * Runs AutoStart::applyAutoStartSetting through a table of cases and checks two results: the login
 * start entries left in the fake platform, and the log lines written. Each case stores
 * AutoStartAtLogin and, if given, AppExePath. It may seed an entry named Varnel, then applies the
 * setting once. init installs a fresh fake platform, deletes the portable marker, sets the
 * executable folder again and clears the stored preferences, so no case sees another's state.
 * Paths in the table are kinds that pathOfKind turns into real paths.
 */
#include "app/AutoStart.h"
#include "data/AppPaths.h"
#include "data/PreferencesManager.h"
#include "support/DebugLogRecorder.h"
#include "support/TestSupport.h"
#include <QtTest>

// The login start list is the fake back end's; the installed executable is a file in a private
// folder, while the running executable (the fallback) is this test.
class TestAutoStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void applySetting_data();
    void applySetting();

private:
    // Written once in initTestCase, so the "installed" kind names a file that exists.
    QString installedPath() const { return dir_.filePath(QStringLiteral("installed/varnel")); }
    QString pathOfKind(QString const& kind) const;

    QTemporaryDir dir_;
    platform::FakePlatform* fake_ = nullptr;
};

void TestAutoStart::initTestCase()
{
    QVERIFY(dir_.isValid());
    applyApplicationIdentity();
    QVERIFY(testsupport::writeFile(installedPath(), "exe"));
}

void TestAutoStart::init()
{
    fake_ = &testsupport::installFakePlatform();
    // Deletes the marker a portable row may have left, before the executable folder is read again.
    QFile::remove(dir_.filePath(QStringLiteral("exe/Portable.bin")));
    setExeDirForTesting(dir_.filePath(QStringLiteral("exe")));
    PreferencesManager::resetForTesting();
    PreferencesManager::openStore()->clear();
}

void TestAutoStart::cleanupTestCase()
{
    PreferencesManager::resetForTesting();
    setExeDirForTesting(QString());
}

// "other case" differs from "installed" only by a capital I, and "missing file" names a folder
// that is never created. "running" is the canonical path of this test binary. Any other kind,
// including "", gives an empty string.
QString TestAutoStart::pathOfKind(QString const& kind) const
{
    if (kind == QLatin1String("installed"))
        return installedPath();
    if (kind == QLatin1String("other case"))
        return dir_.filePath(QStringLiteral("Installed/varnel"));
    if (kind == QLatin1String("missing file"))
        return dir_.filePath(QStringLiteral("gone/varnel"));
    if (kind == QLatin1String("running"))
        return QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    return QString();
}

void TestAutoStart::applySetting_data()
{
    QTest::addColumn<bool>("portable");
    QTest::addColumn<bool>("wanted");
    QTest::addColumn<QString>("appExePath"); // a kind of pathOfKind(), "" for none stored
    QTest::addColumn<QString>("entryBefore"); // "" for no entry
    QTest::addColumn<QString>("entryAfter");
    QTest::addColumn<QStringList>("log"); // "I:", "W:" or "E:" and the message, %I = installed, %R = running

    QString const enabled = QStringLiteral("I:Auto-start is enabled.");
    QString const disabled = QStringLiteral("I:Auto-start is disabled.");
    QString const registered = QStringLiteral("I:Varnel has been registered for auto-start. Application path is '%I'.");
    QTest::newRow("registers the installed executable, not the running copy")
        << false << true << "installed"
        << ""
        << "installed" << QStringList { enabled, registered };
    QTest::newRow("already registered") << false << true << "installed"
                                        << "installed"
                                        << "installed"
                                        << QStringList { enabled,
                                               "I:Varnel is already properly registered in system for auto-start. "
                                               "Path is '%I'." };
    // Paths are compared with letter case, so an entry spelled with a different case counts as
    // invalid and is replaced by the installed path.
    QTest::newRow("an entry differing in letter case is rewritten")
        << false << true << "installed"
        << "other case"
        << "installed"
        << QStringList { enabled,
               "W:The path of the registered instance of Varnel '%O' is invalid and has been modified to '%I'." };
    // With no stored AppExePath, the running executable is both logged as the fallback and
    // registered.
    QTest::newRow("no installed path: the running executable")
        << false << true << ""
        << ""
        << "running"
        << QStringList { enabled,
               "W:The path of the installed application is not available in the registry.  The current executable "
               "path will be considered to be the installed application path : %R",
               "I:Varnel has been registered for auto-start. Application path is '%R'." };
    // A stored path to a missing file also falls back to the running executable. The existing
    // entry, though it points at a real file, is then rewritten to that fallback.
    QTest::newRow("stale installed path: the running executable")
        << false << true << "missing file"
        << "installed"
        << "running"
        << QStringList { enabled,
               "W:The path of the installed application in the registry point to a non existing file.  The current "
               "executable path will be considered to be the installed application path : %R",
               "W:The path of the registered instance of Varnel '%I' is invalid and has been modified to '%R'." };
    QTest::newRow("turned off without entry") << false << false << "installed"
                                              << ""
                                              << "" << QStringList { disabled };
    QTest::newRow("turned off removes the entry")
        << false << false << "installed"
        << "installed"
        << "" << QStringList { disabled, "I:Removing registered app from Windows auto-start '%I'" };
    // With the marker present, nothing is logged and even the mismatched entry is left as it is.
    QTest::newRow("portable mode does nothing") << true << true << "installed"
                                                << "other case"
                                                << "other case" << QStringList();
}

void TestAutoStart::applySetting()
{
    QFETCH(bool, portable);
    QFETCH(bool, wanted);
    QFETCH(QString, appExePath);
    QFETCH(QString, entryBefore);
    QFETCH(QString, entryAfter);
    QFETCH(QStringList, log);
    if (portable)
        QVERIFY(testsupport::writeFile(dir_.filePath(QStringLiteral("exe/Portable.bin")), ""));
    setExeDirForTesting(dir_.filePath(QStringLiteral("exe")));
    {
        // Scoped so that the store object is gone before the setting is applied.
        auto store = PreferencesManager::openStore();
        store->setValue(QStringLiteral("AutoStartAtLogin"), wanted);
        if (!appExePath.isEmpty())
            store->setValue(QStringLiteral("AppExePath"), pathOfKind(appExePath));
    }
    if (!entryBefore.isEmpty())
        fake_->setLoginStartEntry(QStringLiteral("Varnel"), QDir::toNativeSeparators(pathOfKind(entryBefore)));

    // Created just before the call so that it collects the lines this call writes.
    testsupport::DebugLogRecorder const recorder;
    AutoStart::applyAutoStartSetting();

    QMap<QString, QString> expectedEntries;
    if (!entryAfter.isEmpty())
        expectedEntries.insert(QStringLiteral("Varnel"), QDir::toNativeSeparators(pathOfKind(entryAfter)));
    QCOMPARE(fake_->loginStartEntries(), expectedEntries);
    QStringList logged;
    QStringList expected;
    // Each placeholder becomes the real path of its kind, so the expected texts hold exact paths.
    for (QString const& line : log)
        expected << QString(line)
                        .replace(QStringLiteral("%I"), pathOfKind(QStringLiteral("installed")))
                        .replace(QStringLiteral("%O"), pathOfKind(QStringLiteral("other case")))
                        .replace(QStringLiteral("%R"), pathOfKind(QStringLiteral("running")));
    for (QString const& message : recorder.messages(tolvu::DebugLogEntry::Info))
        logged << QStringLiteral("I:") + message;
    for (QString const& message : recorder.warnings())
        logged << QStringLiteral("W:") + message;
    for (QString const& message : recorder.errors())
        logged << QStringLiteral("E:") + message;
    // Both lists are sorted, so only the set of lines, with their count and level prefix, must
    // match, not the order in which they were written.
    std::sort(logged.begin(), logged.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(logged, expected);
}

QTEST_GUILESS_MAIN(TestAutoStart)
#include "tst_autostart.moc"
