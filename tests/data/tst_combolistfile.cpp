/*
 * Tests how the combo list file is loaded at start-up and saved by the application. Before each
 * slot, init resets the preferences, turns backup off, empties the backup folder and makes a new
 * temporary data folder the combo list folder, so comboListFilePath() points into it.
 * loadAtStartUp receives the list, the path and a save callback. Depending on the file it then
 * upgrades or repairs and saves, leaves the file alone, reports no file or a cancellation, or
 * moves an unreadable file aside. Other slots check the names given to moved-aside files, the
 * backup copy made by save, and loads racing an outside writer.
 */
#include "data/AppPaths.h"
#include "data/ComboList.h"
#include "data/ComboListFile.h"
#include "data/DataPaths.h"
#include "data/PreferencesManager.h"
#include "support/DebugLogRecorder.h"
#include "support/TestSupport.h"
#include "tolvu/DebugLog.h"
#include "tolvu/LongWork.h"
#include "tolvu/TaskProgress.h"
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Outcome = ComboListFile::StartUpOutcome;

QByteArray fixtureBytes(QString const& name)
{
    // Gives the raw fixture bytes, so slots can write them into the data folder and later compare
    // them exactly.
    return testsupport::readFile(testsupport::fixturePath(QStringLiteral("combolist/") + name));
}

/// Files of `folder` whose name says they could not be read.
QStringList unreadableFiles(QString const& folder)
{
    // Sorted by name; slots use it to count moved-aside files.
    return QDir(folder).entryList({ QStringLiteral("comboList_unreadable_*.json") }, QDir::Files, QDir::Name);
}

} // namespace

/// The combo list file as the application uses it: the start-up load with its upgrade, repair and
/// protection of an unreadable file, and the save with its automatic backup.
class TestComboListFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void startUpLoad_data();
    void startUpLoad();
    void startUpWithoutFile();
    void failedSaveAfterLoadIsLogged();
    void cancelledStartUpLoadChangesNoFile();
    void unreadableFileIsMovedAside_data();
    void unreadableFileIsMovedAside();
    void movingAsideNeverReplacesAFile();
    void automaticBackup();
    void loadWhileAnotherProgramRewritesTheFile();

private:
    // Calls loadAtStartUp with a save callback that writes the same list back to path_.
    ComboListFile::StartUpResult loadAtStartUp(ComboList& list);

    // Replaced in init, so each slot starts with an empty folder; destroying the old object
    // removes its folder.
    std::unique_ptr<QTemporaryDir> dataDir_;
    QString path_;
};

void TestComboListFile::initTestCase()
{
    applyApplicationIdentity();
}

void TestComboListFile::init()
{
    PreferencesManager::resetForTesting();
    PreferencesManager::instance().setAutoBackup(false);
    // Emptied so automaticBackup counts only the backups made by its own saves.
    QDir(backupDir()).removeRecursively();
    dataDir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dataDir_->isValid());
    QVERIFY(PreferencesManager::instance().setComboListFolderPath(dataDir_->path()));
    path_ = comboListFilePath();
    // The file path must follow the folder just set, so every slot reads and writes inside the
    // temporary folder.
    QCOMPARE(path_, dataDir_->filePath("comboList.json"));
}

ComboListFile::StartUpResult TestComboListFile::loadAtStartUp(ComboList& list)
{
    return ComboListFile::loadAtStartUp(
        list, path_, [&list, this](QString* error) { return ComboListFile::save(list, path_, error); });
}

void TestComboListFile::startUpLoad_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("infoLine"); // null: the file is not written
    QTest::newRow("version 2 is upgraded") << "version2.json"
                                           << "The combo list file was upgraded to the latest format version.";
    QTest::newRow("unknown group is repaired")
        << "unknownGroup.json"
        << "The combo list file was successfully saved after fixing the the grouping of combos.";
    // A sound file must be neither rewritten nor reported.
    QTest::newRow("sound version 10 is left alone") << "version10.json" << QString();
}

void TestComboListFile::startUpLoad()
{
    QFETCH(QString, fixture);
    QFETCH(QString, infoLine);
    QByteArray const original = fixtureBytes(fixture);
    QVERIFY(testsupport::writeFile(path_, original));
    // Recorded so the sound-file case can prove the file was not touched, not even rewritten with
    // the same bytes.
    QDateTime const written = QFileInfo(path_).lastModified();
    QString const logFile = dataDir_->filePath("log.txt");
    // Also logs to a file, so the info line can be checked in its written form " - INFO -
    // message".
    debugLog().enableLogFile(logFile);
    testsupport::DebugLogRecorder const log;
    ComboList list;
    ComboListFile::StartUpResult const result = loadAtStartUp(list);
    QCOMPARE(result.outcome, Outcome::Loaded);
    QVERIFY(result.errorMessage.isEmpty());
    QVERIFY(result.movedAsidePath.isEmpty());
    QStringList const infos = log.messages(tolvu::DebugLogEntry::Info);
    if (infoLine.isNull()) {
        QCOMPARE(testsupport::readFile(path_), original);
        QCOMPARE(QFileInfo(path_).lastModified(), written);
        QVERIFY(infos.isEmpty());
        // Turned off before returning, so later slots do not write to this folder's log file.
        debugLog().disableLogFile();
        return;
    }
    QCOMPARE(infos, QStringList { infoLine });
    QVERIFY(testsupport::readFile(logFile).contains(" - INFO - " + infoLine.toUtf8() + "\n"));
    QJsonObject const saved = QJsonDocument::fromJson(testsupport::readFile(path_)).object();
    QCOMPARE(saved["fileFormatVersion"].toInt(), 10);
    QCOMPARE(saved["combos"].toArray().size(), list.size());
    for (QJsonValue const& combo : saved["combos"].toArray())
        QCOMPARE(combo["group"].toString(), list.groupList()[0]->uuid().toString());
    debugLog().disableLogFile();
}

void TestComboListFile::startUpWithoutFile()
{
    ComboList list;
    ComboListFile::StartUpResult const result = loadAtStartUp(list);
    // With no file, a single "Default Group" is created in memory and nothing is written.
    QCOMPARE(result.outcome, Outcome::NoFile);
    QCOMPARE(list.groupList().size(), 1);
    QCOMPARE(list.groupList()[0]->name(), QStringLiteral("Default Group"));
    QVERIFY(!QFile::exists(path_));
}

// A cancelled load leaves an empty list that is not the user's: nothing may be saved, moved or
// backed up, even for a file that would be upgraded.
void TestComboListFile::cancelledStartUpLoadChangesNoFile()
{
    PreferencesManager::instance().setAutoBackup(true);
    QByteArray const original = fixtureBytes("version2.json");
    QVERIFY(testsupport::writeFile(path_, original));
    QString shownLabel;
    // The fake runner records the label, cancels the progress before running the work and returns
    // false, as if the user had cancelled.
    tolvu::LongWork::setRunner([&shownLabel](QString const&, QString const& label, tolvu::LongWork::Work const& work) {
        shownLabel = label;
        tolvu::TaskProgress progress;
        progress.cancel();
        work(progress);
        return false;
    });
    ComboList list;
    bool saved = false;
    // The callback only records whether it was called.
    auto const result = ComboListFile::loadAtStartUp(list, path_, [&saved](QString*) { return saved = true; });
    // Restored before any check, so a failing comparison cannot leave the fake runner installed
    // for later slots.
    tolvu::LongWork::setRunner(nullptr);
    QCOMPARE(result.outcome, Outcome::Cancelled);
    QVERIFY(shownLabel.contains(QStringLiteral("Cancel quits Varnel")));
    QVERIFY(!saved);
    QCOMPARE(list.size(), 0);
    QCOMPARE(testsupport::readFile(path_), original);
    QVERIFY(unreadableFiles(dataDir_->path()).isEmpty());
    // The backup folder must be absent or empty.
    QVERIFY(!QDir(backupDir()).exists() || QDir(backupDir()).isEmpty());
}

void TestComboListFile::failedSaveAfterLoadIsLogged()
{
    QVERIFY(testsupport::writeFile(path_, fixtureBytes("version2.json")));
    testsupport::DebugLogRecorder const log;
    ComboList list;
    // The callback always fails; the load still succeeds with both combos and logs one warning.
    auto const result = ComboListFile::loadAtStartUp(list, path_, [](QString*) { return false; });
    QCOMPARE(result.outcome, Outcome::Loaded);
    QCOMPARE(list.size(), 2);
    QCOMPARE(log.warnings(), QStringList { "Could not upgrade the combo list file to the newest format version." });
}

void TestComboListFile::unreadableFileIsMovedAside_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not json") << "notJson.json"
                              << "The combo list file is invalid.";
    QTest::newRow("newer version") << "version11.json"
                                   << "The combo list file was created by a newer version of the application.";
    QTest::newRow("invalid combo") << "comboWithoutSnippet.json"
                                   << "One of the combo in the list is invalid";
}

void TestComboListFile::unreadableFileIsMovedAside()
{
    QFETCH(QString, fixture);
    QFETCH(QString, reason);
    QByteArray const damaged = fixtureBytes(fixture);
    QVERIFY(testsupport::writeFile(path_, damaged));
    PreferencesManager::instance().setAutoBackup(true); // the protection must not depend on backups
    testsupport::DebugLogRecorder const log;
    ComboList list;
    ComboListFile::StartUpResult const result = loadAtStartUp(list);

    QCOMPARE(result.outcome, Outcome::Failed);
    QVERIFY(!QFile::exists(path_));
    QCOMPARE(unreadableFiles(dataDir_->path()).size(), 1);
    // The moved name is comboList_unreadable_ followed by 8 and then 9 digits, matching the
    // yyyyMMdd_HHmmsszzz stamp used below.
    QVERIFY(QRegularExpression(R"(/comboList_unreadable_\d{8}_\d{9}\.json$)").match(result.movedAsidePath).hasMatch());
    QCOMPARE(testsupport::readFile(result.movedAsidePath), damaged);
    QVERIFY(result.errorMessage.startsWith("An error occurred while parsing the combo list file: " + reason));
    // The error also names the moved-aside file, with native separators.
    QVERIFY(result.errorMessage.contains(QDir::toNativeSeparators(result.movedAsidePath)));
    QCOMPARE(log.warnings(),
        QStringList {
            "The unreadable combo list file was moved to " + QDir::toNativeSeparators(result.movedAsidePath) });
    QVERIFY(list.isEmpty());
    // The list is left empty but with one group, ready for the user to add combos.
    QCOMPARE(list.groupList().size(), 1);

    // The next save writes a new file and leaves the moved-aside bytes alone.
    list.append(Combo::create("new", "kw", "snippet"));
    QString error;
    QVERIFY2(ComboListFile::save(list, path_, &error), qPrintable(error));
    QVERIFY(QFile::exists(path_));
    QCOMPARE(testsupport::readFile(result.movedAsidePath), damaged);
}

void TestComboListFile::movingAsideNeverReplacesAFile()
{
    QStringList moved;
    // The three rounds may fall within the same millisecond, yet each must get its own file, and
    // none may be overwritten.
    for (int round = 0; round < 3; ++round) {
        QVERIFY(testsupport::writeFile(path_, QByteArray::number(round)));
        moved << ComboListFile::moveUnreadableFileAside(path_);
        QVERIFY(!moved.back().isEmpty());
    }
    QCOMPARE(unreadableFiles(dataDir_->path()).size(), 3);
    for (int round = 0; round < 3; ++round)
        QCOMPARE(testsupport::readFile(moved[round]), QByteArray::number(round));

    // Even when the time-stamped name is taken, a new name is found.
    QVERIFY(testsupport::writeFile(path_, "fourth"));
    // Takes the name for the current millisecond first, so the move must find another name and
    // leave "taken" unchanged.
    QString const stamp = QDateTime::currentDateTime().toString("yyyyMMdd_HHmmsszzz");
    QString const taken = dataDir_->filePath("comboList_unreadable_" + stamp + ".json");
    QVERIFY(testsupport::writeFile(taken, "taken"));
    QString const fourth = ComboListFile::moveUnreadableFileAside(path_);
    QCOMPARE(testsupport::readFile(fourth), QByteArray("fourth"));
    QCOMPARE(testsupport::readFile(taken), QByteArray("taken"));
}

void TestComboListFile::automaticBackup()
{
    ComboList list;
    list.append(Combo::create("n", "kw", "first"));
    QVERIFY(ComboListFile::save(list, path_));
    QByteArray const first = testsupport::readFile(path_);
    // Backup files are named by an 8-digit and a 9-digit stamp followed by _backup.json.
    QRegularExpression const backupName(R"(^\d{8}_\d{9}_backup\.json$)");
    QDir const backups(backupDir());

    list[0]->setSnippet("second");
    QVERIFY(ComboListFile::save(list, path_)); // AutoBackup off
    QVERIFY(backups.entryList(QDir::Files).filter(backupName).isEmpty());

    PreferencesManager::instance().setAutoBackup(true);
    QByteArray const second = testsupport::readFile(path_);
    list[0]->setSnippet("third");
    testsupport::DebugLogRecorder const log;
    QVERIFY(ComboListFile::save(list, path_));
    QStringList const made = backups.entryList(QDir::Files).filter(backupName);
    QCOMPARE(made.size(), 1);
    // The backup holds the file as it was before this save, not the new contents.
    QCOMPARE(testsupport::readFile(backups.filePath(made.front())), second);
    QVERIFY(testsupport::readFile(path_).contains("third"));
    QCOMPARE(log.messages(tolvu::DebugLogEntry::Info),
        QStringList { "Backed up combo file to " + QDir::toNativeSeparators(backups.filePath(made.front())) });
    // The first and second files differ, so the backup matching the second shows it copied the
    // file as it was just before this save.
    QVERIFY(first != second);
}

/// A sync tool or an editor that truncates the file and writes it again while Varnel reads it: every
/// load gives the whole list or fails with a message, and Varnel lives on.
void TestComboListFile::loadWhileAnotherProgramRewritesTheFile()
{
    // 20000 combos with 200-character snippets make the file large enough that reads overlap the
    // rewrites.
    int const comboCount = 20000;
    ComboList written;
    written.ensureCorrectGrouping();
    for (int i = 0; i < comboCount; ++i)
        written.append(Combo::create("n", QStringLiteral("kw%1").arg(i), QString(200, QLatin1Char('s'))));
    QString const source = dataDir_->filePath("source.json");
    QVERIFY(written.save(source, true));
    QVERIFY(QFile::copy(source, path_));

    QProcess writer; // the shell truncates the file on each redirection, then cat writes it again
    writer.start("sh", { "-c", QStringLiteral("while :; do cat '%1' > '%2'; done").arg(source, path_) });
    QVERIFY(writer.waitForStarted());
    int whole = 0;
    // A load may succeed only with all 20000 combos or fail with a message; a partial list is
    // never accepted.
    for (int i = 0; i < 40; ++i) {
        ComboList list;
        QString error;
        if (list.load(path_, nullptr, &error)) {
            QCOMPARE(list.size(), comboCount);
            ++whole;
        } else {
            QVERIFY(!error.isEmpty());
        }
    }
    // Stops the shell and waits for it before the temporary folder is removed.
    writer.kill();
    writer.waitForFinished();
    // The count of whole loads is only reported, since timing decides it.
    qInfo("%d of 40 loads read the whole file while it was rewritten", whole);
}

QTEST_MAIN(TestComboListFile)
#include "tst_combolistfile.moc"
