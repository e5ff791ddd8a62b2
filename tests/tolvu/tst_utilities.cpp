/*
 * Tests the project's utility functions: a bounded random number generator, temporary file
 * creation, loading and saving JSON string lists, owner-only permissions, atomic file saving, and
 * splitting text into characters with surrogate pairs kept whole. Tests that only need somewhere
 * to write use the shared member folder dir_. Tests that change permissions or ownership, or need
 * a clean folder, create their own QTemporaryDir. Rows that depend on privileges or on mounting
 * tmpfs skip themselves when the environment cannot show the case. Free space on the atomic save
 * is simulated through AtomicFileSave::setFreeSpaceForTesting, which must be set back to -1 before
 * the test ends.
 */
#include "support/FullFileSystem.h"
#include "support/TestSupport.h"
#include "tolvu/AtomicFileSave.h"
#include "tolvu/Exception.h"
#include "tolvu/OwnerOnlyAccess.h"
#include "tolvu/RandomNumberGenerator.h"
#include "tolvu/StringListFile.h"
#include "tolvu/TempFile.h"
#include "tolvu/TextCharacters.h"
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

class TestUtilities : public QObject {
    Q_OBJECT
private slots:
    void randomStaysInRange();
    void randomRejectsInvertedRange();
    void tempFileIsNewAndNamedAsAsked();
    void loadStringList_data();
    void loadStringList();
    void loadAppendsToExistingList();
    void loadMissingFileFails();
    void saveWritesIndentedArrayAndRoundTrips();
    void saveEmptyListWritesEmptyArray();
    void saveIntoMissingFolderFailsAndKeepsNothing();
    void ownerOnlyAccess_data();
    void ownerOnlyAccess();
    void ownerOnlyFolderIsCreated();
    void linksAndOtherUsersFilesAreLeftAlone_data();
    void linksAndOtherUsersFilesAreLeftAlone();
    void atomicSave_data();
    void atomicSave();
    void atomicSaveOnFullDisk_data();
    void atomicSaveOnFullDisk();
    void textCharacters_data();
    void textCharacters();

private:
    // One folder for the whole test object: files with fixed names such as list.json are
    // overwritten by each row that uses them.
    QTemporaryDir dir_;
};

void TestUtilities::randomStaysInRange()
{
    // With min equal to max, every draw must return that single value.
    tolvu::RandomNumberGenerator single(5, 5);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(single.get(), 5);
    tolvu::RandomNumberGenerator range(-2, 3);
    QSet<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int const value = range.get();
        QVERIFY2(value >= -2 && value <= 3, qPrintable(QString::number(value)));
        seen.insert(value);
    }
    // All six values from -2 to 3 must turn up, so both ends of the range are inclusive and
    // reachable.
    QCOMPARE(seen.size(), 6);
}

void TestUtilities::randomRejectsInvertedRange()
{
    try {
        tolvu::RandomNumberGenerator generator(6, 5);
        // Reached only if the constructor did not throw for min 6 > max 5.
        QFAIL("no exception for min > max");
    } catch (tolvu::Exception const& e) {
        // The message is compared in full, including the function name at its start.
        QCOMPARE(e.messageText(),
            QStringLiteral("tolvu::RandomNumberGenerator::RandomNumberGenerator(): invalid min "
                           "and max value. min must be <= max."));
    }
}

void TestUtilities::tempFileIsNewAndNamedAsAsked()
{
    QFile first;
    QFile second;
    // The suffix "exe" is given without a dot and must appear as ".exe". The second file has no
    // suffix and is opened in text mode.
    QString const firstPath = tolvu::createTempFile(first, QStringLiteral("VarnelTest_"), QStringLiteral("exe"), false);
    QString const secondPath = tolvu::createTempFile(second, QStringLiteral("VarnelTest_"), QString(), true);
    QVERIFY(!firstPath.isEmpty());
    QVERIFY(!secondPath.isEmpty());
    QVERIFY(first.isOpen() && first.isWritable() && first.size() == 0);
    QVERIFY(second.isOpen() && (second.openMode() & QIODevice::Text));
    // The temporary folder is shared with every user.
    QFile::Permissions const others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    // No group or other bits may be set on the new file.
    QCOMPARE(QFile::permissions(firstPath) & others, QFile::Permissions());
    QCOMPARE(QFileInfo(firstPath).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    // Between the prefix and the suffix there must be exactly 16 lowercase hex digits.
    QVERIFY(QFileInfo(firstPath).fileName().contains(
        QRegularExpression(QStringLiteral("^VarnelTest_[0-9a-f]{16}\\.exe$"))));
    QVERIFY(QFileInfo(secondPath).fileName().contains(QRegularExpression(QStringLiteral("^VarnelTest_[0-9a-f]{16}$"))));
    // The files live in the system temp folder, not in dir_, so they are removed by hand.
    first.remove();
    second.remove();
}

void TestUtilities::loadStringList_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("strings");
    QTest::addColumn<QString>("error");
    QTest::newRow("good") << QByteArray(R"(["notepad.exe", "KeePass.exe"])") << true
                          << QStringList { "notepad.exe", "KeePass.exe" } << QString();
    QTest::newRow("empty array") << QByteArray("[]") << true << QStringList() << QString();
    // Loading stops at the first element that is not a string: "a" is kept, and "b" after the 3 is
    // never reached.
    QTest::newRow("wrong type keeps earlier strings") << QByteArray(R"(["a", 3, "b"])") << false << QStringList { "a" }
                                                      << "The JSON document does not contain a valid string array";
    QTest::newRow("object") << QByteArray("{}") << false << QStringList() << "The JSON document is not an array";
    // Truncated JSON, so the file fails as a whole rather than as a wrong shape.
    QTest::newRow("not json") << QByteArray("[\"a\",") << false << QStringList()
                              << "The input file is not a valid JSON file.";
}

void TestUtilities::loadStringList()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, ok);
    QFETCH(QStringList, strings);
    QFETCH(QString, error);
    QString const path = dir_.filePath(QStringLiteral("list.json"));
    QVERIFY(testsupport::writeFile(path, content));
    QStringList list;
    QString message;
    // The message pointer is optional; on success it must stay empty, which is why the good rows
    // expect an empty error.
    QCOMPARE(tolvu::loadStringListFromJsonFile(path, list, &message), ok);
    QCOMPARE(list, strings);
    QCOMPARE(message, error);
    QStringList fromDocument;
    // The document variant has no message but must agree on the result and the list. A parse
    // failure yields a null document, which it must also reject.
    QCOMPARE(tolvu::loadStringListFromJsonDocument(QJsonDocument::fromJson(content), fromDocument), ok);
    QCOMPARE(fromDocument, strings);
}

void TestUtilities::loadAppendsToExistingList()
{
    QStringList list { "kept" };
    // Loading appends to the list it is given and does not clear it first.
    QVERIFY(tolvu::loadStringListFromJsonDocument(QJsonDocument::fromJson(R"(["x"])"), list));
    QCOMPARE(list, (QStringList { "kept", "x" }));
}

void TestUtilities::loadMissingFileFails()
{
    QStringList list;
    QString message;
    QVERIFY(!tolvu::loadStringListFromJsonFile(dir_.filePath(QStringLiteral("absent.json")), list, &message));
    QCOMPARE(message, QStringLiteral("The input file could not be opened."));
}

void TestUtilities::saveWritesIndentedArrayAndRoundTrips()
{
    QString const path = dir_.filePath(QStringLiteral("saved.json"));
    // The old content is longer than the new, so a save that does not truncate would leave a tail
    // that breaks the round trip.
    QVERIFY(testsupport::writeFile(path, "old content that is much longer than the new one"));
    // The quote and the é check JSON escaping and non-ASCII encoding on the way out and back.
    QStringList const original { "one", "tw\"o", QStringLiteral("dr\u00e9i") };
    QString message;
    QVERIFY(tolvu::saveStringListToJsonFile(original, path, &message));
    QVERIFY(message.isEmpty());
    QByteArray const written = testsupport::readFile(path);
    // Each element on its own line with a four-space indent, which is QJsonDocument's indented
    // format.
    QVERIFY(written.contains("\n    \"one\""));
    QStringList loaded;
    QVERIFY(tolvu::loadStringListFromJsonFile(path, loaded));
    QCOMPARE(loaded, original);
}

void TestUtilities::saveEmptyListWritesEmptyArray()
{
    QString const path = dir_.filePath(QStringLiteral("empty.json"));
    QVERIFY(tolvu::saveStringListToJsonFile(QStringList(), path));
    // Re-serialising as compact ignores whatever whitespace the save wrote around the empty array.
    QCOMPARE(QJsonDocument::fromJson(testsupport::readFile(path)).toJson(QJsonDocument::Compact), QByteArray("[]"));
}

void TestUtilities::saveIntoMissingFolderFailsAndKeepsNothing()
{
    QString const path = dir_.filePath(QStringLiteral("no/such/folder/list.json"));
    QString message;
    QVERIFY(!tolvu::saveStringListToJsonFile({ "a" }, path, &message));
    QCOMPARE(message, QStringLiteral("The output file could not be opened."));
    // A failed save must not leave a file behind.
    QVERIFY(!QFileInfo::exists(path));
}

namespace {

QFile::Permissions const kOwnerRead = QFile::ReadOwner;
QFile::Permissions const kOwnerWrite = QFile::WriteOwner;
QFile::Permissions const kOwnerExe = QFile::ExeOwner;
// Group and other together, so one constant removes or checks both classes of users at once.
QFile::Permissions const kOthersRead = QFile::ReadGroup | QFile::ReadOther;
QFile::Permissions const kOthersExe = QFile::ExeGroup | QFile::ExeOther;

/// The mode of the file, without the flags that tell what this process may do with it.
QFile::Permissions modeOf(QString const& path)
{
    // Without the *User bits, expectations written with only owner, group and other bits compare
    // equal whoever runs the test.
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

} // namespace

void TestUtilities::ownerOnlyAccess_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QFile::Permissions>("before");
    QTest::addColumn<QFile::Permissions>("after");
    // 644 becomes 600: the owner's bits stay and group and other lose theirs.
    QTest::newRow("file 644") << false << (kOwnerRead | kOwnerWrite | kOthersRead) << (kOwnerRead | kOwnerWrite);
    QTest::newRow("file 666") << false
                              << (kOwnerRead | kOwnerWrite | kOthersRead | QFile::WriteGroup | QFile::WriteOther)
                              << (kOwnerRead | kOwnerWrite);
    QTest::newRow("file 600 stays") << false << (kOwnerRead | kOwnerWrite) << (kOwnerRead | kOwnerWrite);
    // Restricting only removes bits: 400 stays 400 and does not gain write.
    QTest::newRow("stricter file 400 stays") << false << kOwnerRead << kOwnerRead;
    QTest::newRow("folder 755") << true << (kOwnerRead | kOwnerWrite | kOwnerExe | kOthersRead | kOthersExe)
                                << (kOwnerRead | kOwnerWrite | kOwnerExe);
    // A 500 folder must not gain write either.
    QTest::newRow("stricter folder 500 stays") << true << (kOwnerRead | kOwnerExe) << (kOwnerRead | kOwnerExe);
}

void TestUtilities::ownerOnlyAccess()
{
    QFETCH(bool, folder);
    QFETCH(QFile::Permissions, before);
    QFETCH(QFile::Permissions, after);
    // The data tag is used as the file name, so each row gets its own path in dir_.
    QString const path = dir_.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(folder ? QDir().mkpath(path) : testsupport::writeFile(path, "secret"));
    QVERIFY(QFile::setPermissions(path, before));
    QVERIFY(tolvu::restrictToOwner(path));
    QCOMPARE(modeOf(path), after);
    QVERIFY(QFile::setPermissions(path, kOwnerRead | kOwnerWrite | kOwnerExe)); // let the fixture clean up
}

void TestUtilities::ownerOnlyFolderIsCreated()
{
    // "parent" does not exist yet, so the call must create the missing intermediate folder too.
    QString const path = dir_.filePath(QStringLiteral("parent/data"));
    QVERIFY(tolvu::makeOwnerOnlyFolder(path));
    QCOMPARE(modeOf(path), kOwnerRead | kOwnerWrite | kOwnerExe);
    QVERIFY(QFile::setPermissions(path, kOwnerRead | kOwnerWrite | kOwnerExe | kOthersRead | kOthersExe));
    QVERIFY(tolvu::makeOwnerOnlyFolder(path)); // an existing folder is restricted too
    QCOMPARE(modeOf(path), kOwnerRead | kOwnerWrite | kOwnerExe);
}

void TestUtilities::linksAndOtherUsersFilesAreLeftAlone_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("otherUsers");
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("link to a file") << false << false << true;
    QTest::newRow("link to a folder") << true << false << true;
    QTest::newRow("another user's file") << false << true << false;
    QTest::newRow("link to another user's file") << false << true << true;
    QTest::newRow("another user's folder") << true << true << false;
}

/// A mode is never set through a link, nor on another user's file or folder, and a save never puts
/// a file of this user's in place of another user's (run as the superuser, it could).
void TestUtilities::linksAndOtherUsersFilesAreLeftAlone()
{
    using tolvu::AtomicFileSave;
    QFETCH(bool, folder);
    QFETCH(bool, otherUsers);
    QFETCH(bool, throughLink);
    QTemporaryDir root;
    QString const target = root.filePath(QStringLiteral("target"));
    QVERIFY(folder ? QDir().mkpath(target) : testsupport::writeFile(target, "old"));
    // A mode of 755 that a restriction would visibly change, so any change made through a link or
    // on another user's file shows up.
    QFile::Permissions const mode = kOwnerRead | kOwnerWrite | kOwnerExe | kOthersRead | kOthersExe;
    QVERIFY(QFile::setPermissions(target, mode));
    // Only the superuser can give a file to another user, so without it the rows for another
    // user's file skip.
    if (otherUsers && QProcess::execute(QStringLiteral("chown"), { QStringLiteral("nobody"), target }) != 0)
        QSKIP("only the superuser can give a file to another user");
    QString const path = throughLink ? root.filePath(QStringLiteral("link")) : target;
    if (throughLink)
        QVERIFY(QFile::link(target, path));

    if (folder)
        QVERIFY(tolvu::makeOwnerOnlyFolder(path)); // it is there, so the save of a backup may go on
    else
        QVERIFY(!tolvu::restrictToOwner(path));
    // The mode is read from the target, not the link, so a change made through the link would be
    // caught.
    QCOMPARE(modeOf(target), mode);
    // Only another user's file, reached directly or through a link, goes on to the save check.
    if (!otherUsers || folder)
        return;
    AtomicFileSave::Result const result = AtomicFileSave::save(path, "new", AtomicFileSave::OwnerOnly);
    // NotOpened: the save is refused before anything is written, so the target's content and owner
    // must stay as they were.
    QCOMPARE(result.outcome, AtomicFileSave::Outcome::NotOpened);
    QVERIFY2(result.errorMessage.contains(QStringLiteral("belongs to another user")), qPrintable(result.errorMessage));
    QCOMPARE(testsupport::readFile(target), QByteArray("old"));
    QCOMPARE(QFileInfo(target).owner(), QStringLiteral("nobody"));
}

namespace {

/// What stands where an atomic save goes before it starts.
enum class Before { Nothing, OldFile, OldFileInReadOnlyFolder, FileInPlaceOfFolder };

} // namespace

// Lets QTest::addColumn<Before> and QFETCH store and fetch the enum.
Q_DECLARE_METATYPE(Before)

void TestUtilities::atomicSave_data()
{
    using tolvu::AtomicFileSave;
    QTest::addColumn<Before>("before");
    QTest::addColumn<AtomicFileSave::Options>("options");
    QTest::addColumn<AtomicFileSave::Outcome>("outcome");
    QTest::addColumn<QByteArray>("contentAfter");
    QTest::newRow("writes a new file") << Before::Nothing << AtomicFileSave::Options() << AtomicFileSave::Outcome::Saved
                                       << QByteArray("new");
    QTest::newRow("replaces the old file")
        << Before::OldFile << AtomicFileSave::Options() << AtomicFileSave::Outcome::Saved << QByteArray("new");
    QTest::newRow("owner only") << Before::OldFile << AtomicFileSave::Options(AtomicFileSave::OwnerOnly)
                                << AtomicFileSave::Outcome::Saved << QByteArray("new");
    // A 500 folder does not allow creating the new file beside the old one, so the save fails at
    // opening and "old" stays.
    QTest::newRow("read-only folder keeps the old file")
        << Before::OldFileInReadOnlyFolder << AtomicFileSave::Options(AtomicFileSave::OwnerOnly)
        << AtomicFileSave::Outcome::NotOpened << QByteArray("old");
    // A file stands where the folder should be, so nothing can be opened under it; the test
    // expects readFile to give an empty array.
    QTest::newRow("folder is a file") << Before::FileInPlaceOfFolder << AtomicFileSave::Options()
                                      << AtomicFileSave::Outcome::NotOpened << QByteArray();
}

void TestUtilities::atomicSave()
{
    using tolvu::AtomicFileSave;
    QFETCH(Before, before);
    QFETCH(AtomicFileSave::Options, options);
    QFETCH(AtomicFileSave::Outcome, outcome);
    QFETCH(QByteArray, contentAfter);
    QTemporaryDir root;
    QString const folder = root.filePath(QStringLiteral("folder"));
    QString const path = folder + QStringLiteral("/file.json");
    if (before == Before::FileInPlaceOfFolder)
        QVERIFY(testsupport::writeFile(folder, "a file, not a folder"));
    else
        QVERIFY(QDir().mkpath(folder));
    if (before == Before::OldFile || before == Before::OldFileInReadOnlyFolder) {
        QVERIFY(testsupport::writeFile(path, "old"));
        // 644 on the old file lets later checks tell whether its mode was kept or dropped.
        QVERIFY(QFile::setPermissions(path, kOwnerRead | kOwnerWrite | kOthersRead));
    }
    if (before == Before::OldFileInReadOnlyFolder) {
        QVERIFY(QFile::setPermissions(folder, kOwnerRead | kOwnerExe));
        // If the probe write succeeds (as the superuser), the row cannot show a failure and is
        // skipped.
        if (testsupport::writeFile(folder + QStringLiteral("/probe"), "x"))
            QSKIP("this user may write into a read-only folder");
    }

    AtomicFileSave::Result const result = AtomicFileSave::save(path, "new", options);
    // Done before any QCOMPARE, because a failed comparison returns at once and would leave a
    // folder the fixture cannot empty.
    QFile::setPermissions(folder, kOwnerRead | kOwnerWrite | kOwnerExe); // let the fixture clean up

    QCOMPARE(result.outcome, outcome);
    // saved() must agree with the outcome in every row.
    QCOMPARE(result.saved(), outcome == AtomicFileSave::Outcome::Saved);
    QCOMPARE(testsupport::readFile(path), contentAfter);
    if (result.saved()) {
        QVERIFY(result.errorMessage.isEmpty());
        QCOMPARE(
            QDir(folder).entryList(QDir::Files), QStringList { QStringLiteral("file.json") }); // nothing left aside
        // With OwnerOnly every group and other bit must be gone, even though the old file let
        // others read it.
        if (options.testFlag(AtomicFileSave::OwnerOnly))
            QVERIFY(!(modeOf(path) & (kOthersRead | QFile::WriteGroup | QFile::WriteOther | kOthersExe)));
        else if (before == Before::OldFile)
            QCOMPARE(modeOf(path) & kOthersRead, kOthersRead); // the replaced file's mode is kept
    } else {
        // On failure the message names the path in native separators.
        QVERIFY2(result.errorMessage.contains(QDir::toNativeSeparators(path)), qPrintable(result.errorMessage));
    }
}

void TestUtilities::atomicSaveOnFullDisk_data()
{
    // realDisk rows fill a mounted tmpfs. The others keep a normal folder and limit free space
    // through the testing seam.
    QTest::addColumn<bool>("realDisk");
    QTest::addColumn<int>("size");
    // A small file sits whole in the file's buffer and meets the full disk only when flushed.
    QTest::newRow("full tmpfs, small file") << true << 100;
    // 100000 bytes cannot fit in the buffer, so this row fails while writing rather than at the
    // flush.
    QTest::newRow("full tmpfs, large file") << true << 100000;
    QTest::newRow("disk full through the seam, small file") << false << 100;
    QTest::newRow("disk full through the seam, large file") << false << 100000;
}

/// A full disk fails the save whole: the old file stays as it was and nothing is left beside it.
void TestUtilities::atomicSaveOnFullDisk()
{
    using tolvu::AtomicFileSave;
    QFETCH(bool, realDisk);
    QFETCH(int, size);
    QTemporaryDir scratch;
    testsupport::FullFileSystem disk;
    // Only the real-disk rows need tmpfs; the seam rows still run.
    if (realDisk && !disk.isReady())
        QSKIP("no tmpfs can be mounted here; the seam rows cover the save");
    QString const folder = realDisk ? disk.path() : scratch.path();
    QString const path = folder + QStringLiteral("/file.json");
    // The old file is written before the disk is filled, so it has somewhere to be.
    QVERIFY(testsupport::writeFile(path, "old"));
    if (realDisk)
        QVERIFY(disk.fill());
    else
        AtomicFileSave::setFreeSpaceForTesting(10);
    auto const liftLimitOnFailure = qScopeGuard([] { AtomicFileSave::setFreeSpaceForTesting(-1); });

    // Both the default options and Text with OwnerOnly must fail the same way.
    for (AtomicFileSave::Options const options :
        { AtomicFileSave::Options(), AtomicFileSave::Options(AtomicFileSave::Text | AtomicFileSave::OwnerOnly) }) {
        AtomicFileSave::Result const result = AtomicFileSave::save(path, QByteArray(size, 'n'), options);
        // NotWritten, not NotOpened: the file was opened, but the write or the flush ran out of
        // space.
        QCOMPARE(result.outcome, AtomicFileSave::Outcome::NotWritten);
        QVERIFY2(
            result.errorMessage.contains(QStringLiteral("No space left on device")), qPrintable(result.errorMessage));
        QCOMPARE(testsupport::readFile(path), QByteArray("old"));
        // Any leftover whose name contains file.json would be listed here next to the target
        // itself.
        QStringList const leftAside = QDir(folder).entryList(QDir::Files).filter(QStringLiteral("file.json"));
        QCOMPARE(leftAside, QStringList { QStringLiteral("file.json") });
    }
    AtomicFileSave::setFreeSpaceForTesting(-1);
    disk.makeRoom();
    // With the limit lifted and room made, the same path saves normally.
    QVERIFY(AtomicFileSave::save(path, "new").saved()); // with room again, the save goes through
    QCOMPARE(testsupport::readFile(path), QByteArray("new"));
}

void TestUtilities::textCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("characters");
    QString const grin = QStringLiteral("\U0001F600");
    // high and low are the two UTF-16 halves of grin, used on their own.
    QString const high = QString(QChar(0xD83D));
    QString const low = QString(QChar(0xDE00));
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("plain") << QStringLiteral("ok") << QStringList { "o", "k" };
    // grin counts as one character even though it takes two QChars.
    QTest::newRow("surrogate pair") << QStringLiteral("ok") + grin << QStringList { "o", "k", grin };
    QTest::newRow("pairs in a row") << grin + grin << QStringList { grin, grin };
    // An unpaired high surrogate at the end is kept as a character of its own, not dropped.
    QTest::newRow("lone high surrogate at the end") << QStringLiteral("a") + high << QStringList { "a", high };
    // A low surrogate with no high one before it is also a character of its own.
    QTest::newRow("lone low surrogate first") << low + QStringLiteral("a") << QStringList { low, "a" };
}

void TestUtilities::textCharacters()
{
    QFETCH(QString, text);
    QFETCH(QStringList, characters);
    QCOMPARE(tolvu::characters(text), characters);
    // For "ok" plus grin the count is 3, though text.size() is 4.
    QCOMPARE(tolvu::characterCount(text), int(characters.size()));
    QString chopped = text;
    tolvu::chopLastCharacter(chopped);
    // The last whole character is removed: "ok" plus grin becomes "ok". For the empty row, qMax
    // keeps the length at 0, because mid with -1 would return the whole list.
    QCOMPARE(chopped, QStringList(characters.mid(0, qMax(qsizetype(0), characters.size() - 1))).join(QString()));
}

// No widgets are needed, so the test runs under a QCoreApplication.
QTEST_GUILESS_MAIN(TestUtilities)
#include "tst_utilities.moc"
