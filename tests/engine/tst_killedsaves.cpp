#include "data/AppPaths.h"
#include "data/ComboExchange.h"
#include "data/ComboLastUse.h"
#include "data/ComboList.h"
#include "data/ComboListFile.h"
#include "data/DataPaths.h"
#include "data/LastUseFile.h"
#include "data/PreferencesManager.h"
#include "engine/EmojiLastUse.h"
#include "support/DebugLogRecorder.h"
#include "support/EngineTestSupport.h"
#include "support/FullFileSystem.h"
#include "support/TestSupport.h"
#include "tolvu/AtomicFileSave.h"
#include "tolvu/OwnerOnlyAccess.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QtTest>

using testsupport::contentOf;

namespace {

char const* const workerVariable = "VARNEL_TEST_SAVE_WORKER";
int const comboCount = 2000;
int const emojiCount = 2000;

/// The two contents the worker saves in turn. Every file holds one of them whole, whatever the
/// moment the worker is killed.
struct Version {
    QString tag;
    QDateTime lastUse;
};

Version version(int index)
{
    QDateTime const base(QDate(2026, 1, 1), QTime(10, 0));
    return index == 0 ? Version { QStringLiteral("old"), base } : Version { QStringLiteral("new"), base.addDays(1) };
}

QString snippet(Version const& v, int i)
{
    return QStringLiteral("%1 snippet %2").arg(v.tag).arg(i);
}

/// The worker keeps the same combos (same UUIDs) in every round; only the snippets and the last-use
/// times change.
void applyVersion(ComboList const& list, Version const& v)
{
    for (int i = 0; i < list.size(); ++i) {
        list[i]->setSnippet(snippet(v, i));
        list[i]->setLastUseDateTime(v.lastUse);
    }
}

void fillComboList(ComboList& list)
{
    list.ensureCorrectGrouping();
    for (int i = 0; i < comboCount; ++i) {
        SpCombo const combo = Combo::create(QStringLiteral("name %1").arg(i), QStringLiteral("kw%1").arg(i), QString());
        combo->setGroup(list.groupList()[0]);
        list.append(combo);
    }
}

/// What contentOf() gives for the list of a version.
QStringList expectedContent(Version const& v)
{
    QStringList content;
    for (int i = 0; i < comboCount; ++i)
        content.append(QStringLiteral("kw%1=").arg(i) + snippet(v, i));
    return content;
}

QList<SpEmoji> makeEmojis()
{
    QList<SpEmoji> emojis;
    for (int i = 0; i < emojiCount; ++i)
        emojis.append(std::make_shared<Emoji>(QStringLiteral("emoji%1").arg(i), QStringLiteral("x"), QString()));
    return emojis;
}

void setPreferences(Version const& v)
{
    PreferencesManager& preferences = PreferencesManager::instance();
    preferences.setEmojiLeftDelimiter(v.tag);
    preferences.setLastComboImportExportPath(QStringLiteral("/%1/").arg(v.tag).repeated(200));
    preferences.setGeometry(v.tag.toUtf8().repeated(500));
}

/// The tags the preferences hold; all equal when the store was written whole.
QStringList preferenceTags()
{
    PreferencesManager::resetForTesting();
    PreferencesManager const& preferences = PreferencesManager::instance();
    return { preferences.emojiLeftDelimiter(), preferences.lastComboImportExportPath().section(QLatin1Char('/'), 1, 1),
        QString::fromUtf8(preferences.geometry().left(3)) };
}

/// Saves the two versions in turn, as the application saves on every edit and at exit, until killed.
int runWorker()
{
    testsupport::installFakePlatform();
    QDir().mkpath(appDataDir()); // as start-up does
    PreferencesManager::instance().setAutoBackup(false); // backups have a kill test of their own
    QList<SpEmoji> const emojis = makeEmojis();
    ComboList list;
    fillComboList(list);
    // The last-use files are only replaced by a run that read them.
    loadComboLastUseDateTimes(list);
    loadEmojiLastUseDateTimes([](QString const&) { return SpEmoji(); });
    QTextStream out(stdout);
    QElapsedTimer lifetime; // should the test itself die, the worker still ends on its own
    lifetime.start();
    for (int round = 0; lifetime.elapsed() < 120000; ++round) {
        Version const v = version(round % 2);
        applyVersion(list, v);
        for (SpEmoji const& emoji : emojis)
            emoji->setLastUseDateTime(v.lastUse);
        if (round == 2)
            out << "ready" << Qt::endl;
        out << "saving" << Qt::endl;
        ComboListFile::save(list, comboListFilePath());
        saveComboLastUseDateTimes(list);
        saveEmojiLastUseDateTimes(emojis);
        setPreferences(v);
        QCoreApplication::processEvents(); // the settings store writes itself from the event loop
    }
    return 0;
}

/// The one last-use time every item got from the file, or a null time when they differ or some
/// item got none.
template<typename Items> QDateTime commonLastUse(Items const& items)
{
    QDateTime common;
    for (auto const& item : items) {
        if (!item->lastUseDateTime().isValid() || (common.isValid() && item->lastUseDateTime() != common))
            return QDateTime();
        common = item->lastUseDateTime();
    }
    return common;
}

} // namespace

/// A process killed (SIGKILL) at any moment while it saves the combo list, the two last-use files
/// and the preferences leaves each of them loadable and holding either the old or the new content
/// in full; and a save on a full disk fails whole and keeps the old file.
class TestKilledSaves : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyFileOldOrNewAfterAKill();
    void fullDiskKeepsEveryFile_data();
    void fullDiskKeepsEveryFile();
    void cleanupTestCase();

private:
    void checkFiles(int kill);
};

void TestKilledSaves::initTestCase()
{
    applyApplicationIdentity();
    testsupport::installFakePlatform();
}

void TestKilledSaves::checkFiles(int kill)
{
    QString const at = QStringLiteral("kill %1: ").arg(kill);
    ComboList list;
    QString error;
    QVERIFY2(list.load(comboListFilePath(), nullptr, &error), qPrintable(at + error));
    QStringList const content = contentOf(list);
    QVERIFY2(content == expectedContent(version(0)) || content == expectedContent(version(1)),
        qPrintable(at + QStringLiteral("combo list")));

    // The worker saved the last-use times of the combos it saved, with the same UUIDs.
    LastUseFile::resetForTesting();
    loadComboLastUseDateTimes(list);
    QDateTime const comboTime = commonLastUse(list);
    QVERIFY2(comboTime == version(0).lastUse || comboTime == version(1).lastUse,
        qPrintable(at + QStringLiteral("combo last-use file")));

    QList<SpEmoji> const emojis = makeEmojis();
    loadEmojiLastUseDateTimes([&emojis](QString const& shortcode) {
        return emojis.value(shortcode.mid(QStringLiteral("emoji").size()).toInt());
    });
    QDateTime const emojiTime = commonLastUse(emojis);
    QVERIFY2(emojiTime == version(0).lastUse || emojiTime == version(1).lastUse,
        qPrintable(at + QStringLiteral("emoji last-use file")));

    QStringList const tags = preferenceTags();
    QVERIFY2(tags == QStringList(3, version(0).tag) || tags == QStringList(3, version(1).tag),
        qPrintable(at + QStringLiteral("preferences: ") + tags.join(QLatin1Char(','))));
}

void TestKilledSaves::everyFileOldOrNewAfterAKill()
{
    bool seedGiven = false;
    quint32 const seed = quint32(qEnvironmentVariableIntValue("VARNEL_TEST_SEED", &seedGiven));
    quint32 const usedSeed = seedGiven ? seed : QRandomGenerator::global()->generate();
    qInfo("Random seed %u (set VARNEL_TEST_SEED to repeat the run)", usedSeed);
    QRandomGenerator random(usedSeed);
    int const kills = 30;
    for (int i = 0; i < kills; ++i) {
        QProcess worker;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(workerVariable), QStringLiteral("1"));
        worker.setProcessEnvironment(environment);
        worker.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(worker.waitForStarted(10000));
        QVERIFY2(testsupport::waitForOutput(worker, "ready"), "the worker did not get going");
        // Every other kill lands soon after a round of saves begins; the others anywhere.
        if (i % 2 == 0)
            QVERIFY(testsupport::waitForOutput(worker, "saving"));
        QTest::qSleep(int(random.bounded(i % 2 == 0 ? 40 : 400)));
        worker.kill();
        QVERIFY(worker.waitForFinished(10000));
        checkFiles(i);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestKilledSaves::fullDiskKeepsEveryFile_data()
{
    QTest::addColumn<bool>("realDisk");
    QTest::newRow("full tmpfs") << true;
    QTest::newRow("disk full through the seam") << false;
}

void TestKilledSaves::fullDiskKeepsEveryFile()
{
    QFETCH(bool, realDisk);
    QTemporaryDir scratch;
    testsupport::FullFileSystem disk;
    if (realDisk && !disk.isReady())
        QSKIP("no tmpfs can be mounted here; the seam row covers the saves");
    QDir const folder(realDisk ? disk.path() : scratch.path());
    PreferencesManager& preferences = PreferencesManager::instance();
    QVERIFY(preferences.setComboListFolderPath(folder.path()));
    preferences.setCustomBackupLocation(folder.filePath(QStringLiteral("Backup")));
    preferences.setUseCustomBackupLocation(true);
    preferences.setAutoBackup(true);
    QVERIFY(tolvu::makeOwnerOnlyFolder(backupDir()));

    // Five combos, as the user had them, and the other files, each saved while there was room.
    ComboList list;
    list.ensureCorrectGrouping();
    for (int i = 0; i < 5; ++i)
        list.append(
            Combo::create(QStringLiteral("name %1").arg(i), QStringLiteral("kw%1").arg(i), QStringLiteral("s")));
    QString const listPath = comboListFilePath();
    QVERIFY(list.save(listPath, true));
    QByteArray const listBefore = testsupport::readFile(listPath);
    LastUseFile const lastUse(folder.filePath(QStringLiteral("comboLastUse.json")), QStringLiteral("uuid"), {});
    QVERIFY(lastUse.save({ { QStringLiteral("{kept}"), version(0).lastUse } }));
    lastUse.load([](QString const&, QDateTime const&) {}); // read at start-up, so that it may be replaced
    QByteArray const lastUseBefore = testsupport::readFile(lastUse.path());
    QStringList const exports { folder.filePath(QStringLiteral("preferences.json")),
        folder.filePath(QStringLiteral("export.json")), folder.filePath(QStringLiteral("export.csv")) };
    for (QString const& path : exports)
        QVERIFY(testsupport::writeFile(path, "old"));
    QStringList const filesBefore = QDir(backupDir()).entryList(QDir::Files) + folder.entryList(QDir::Files);

    if (realDisk)
        QVERIFY(disk.fill());
    else
        tolvu::AtomicFileSave::setFreeSpaceForTesting(0);
    auto const liftLimit = qScopeGuard([] { tolvu::AtomicFileSave::setFreeSpaceForTesting(-1); });
    testsupport::DebugLogRecorder const log;
    list.erase(0);
    QString error;
    QVERIFY(!ComboListFile::save(list, listPath, &error));
    QVERIFY2(!error.isEmpty(), "the user is told");
    QVERIFY(!lastUse.save({ { QStringLiteral("{new}"), version(1).lastUse } }));
    QVERIFY(!preferences.exportToFile(exports[0]));
    QVERIFY(!ComboExchange::exportToFile(list, exports[1], &error));
    QVERIFY(!ComboExchange::exportToFile(list, exports[2], &error));

    QCOMPARE(testsupport::readFile(listPath), listBefore);
    QCOMPARE(testsupport::readFile(lastUse.path()), lastUseBefore);
    for (QString const& path : exports)
        QCOMPARE(testsupport::readFile(path), QByteArray("old"));
    QStringList filesAfter = QDir(backupDir()).entryList(QDir::Files) + folder.entryList(QDir::Files);
    filesAfter.removeAll(QStringLiteral("filler"));
    QCOMPARE(filesAfter, filesBefore); // no empty backup, nothing left half-written
    QVERIFY(log.messages(tolvu::DebugLogEntry::Info).filter(QStringLiteral("Backed up")).isEmpty());
    QCOMPARE(log.warnings().filter(QStringLiteral("Could not archive file")).size(), 1);
}

void TestKilledSaves::cleanupTestCase()
{
    PreferencesManager::resetForTesting();
    LastUseFile::resetForTesting();
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (!qEnvironmentVariableIsEmpty(workerVariable)) {
        applyApplicationIdentity();
        return runWorker();
    }
    TestKilledSaves test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killedsaves.moc"
