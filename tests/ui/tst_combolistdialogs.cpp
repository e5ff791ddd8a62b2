/*
 * Runs the dialogs and actions that work on the whole combo list, restore, import, export, backup
 * and cheat sheet, with DialogAnswers supplying every question, file dialog and progress dialog.
 * Each test starts from a reset engine, an empty backup folder and its own temporary directory,
 * and verifyNoProblems confirms that nothing unscripted was asked. Results are checked in the
 * engine's list through contentOf, as strings like "cur=current", and where a save happens also in
 * the file written. writeConflictFile builds the shared import case: two existing combos, one
 * older and one newer than the CSV's rows, and a file of three new rows plus one conflicting row
 * for each.
 */
#include "data/AppPaths.h"
#include "data/BackupManager.h"
#include "data/DataPaths.h"
#include "data/PreferencesManager.h"
#include "engine/ComboManager.h"
#include "engine/InputManager.h"
#include "engine/ScriptConfirmations.h"
#include "support/EngineTestSupport.h"
#include "support/ModalDialogs.h"
#include "support/TestSupport.h"
#include "tolvu/widgets/DialogAnswers.h"
#include "ui/BackupRestoreDialog.h"
#include "ui/ComboImportDialog.h"
#include "ui/ComboListActions.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::contentOf;

namespace {

using tolvu::DialogAnswers;
using tolvu::DialogKind;

// A fixed past time, older than any combo created during a test, so the existing "old" combo loses
// to an imported one.
QDateTime const earlier = QDateTime(QDate(2023, 5, 1), QTime(10, 0));

ComboList& applicationList()
{
    return ComboManager::instance().comboListRef();
}

void addExisting(QString const& keyword, QDateTime const& modified)
{
    // Adds a combo with the given keyword, the snippet "existing" and the given modification time
    // to the engine's list, in its groups.
    applicationList().append(
        testsupport::comboModifiedAt(keyword, QStringLiteral("existing"), modified, applicationList().groupList()));
}

// Takes a reference and a plain name; qFatal stops the whole run when the child is missing,
// instead of returning null.
template<typename T> T* child(QWidget const& parent, char const* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

void verifyNoProblems(DialogAnswers const& answers)
{
    // A failure here is recorded, but QVERIFY2 returns only from this helper, so the calling test
    // carries on.
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(QLatin1Char('\n'))));
}

} // namespace

/// The dialogs and actions around the whole combo list, each flow run without a person: restoring a
/// backup (from the list of automatic backups or from a file, with and without the question),
/// importing with each conflict choice or cancelling, exporting, and the cheat sheet.
class TestComboListDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void restoreDialogListsNewestFirst();
    void restoreDialog_data();
    void restoreDialog();
    void restoreBackupFile_data();
    void restoreBackupFile();
    void unreadableBackupFileIsReportedBeforeTheQuestion();
    void importDialog_data();
    void importDialog();
    void importDialogCancelled();
    void cancelledReadImportsNothing();
    void importDialogNamesCombosThatRunProgramsOrReadTheEnvironment();
    void importDialogSaysWhenEverythingIsSkipped();
    void droppedFileWithoutNewerConflictFallsBackToSkip();
    void importDialogShowsWhyAFileIsRefused_data();
    void importDialogShowsWhyAFileIsRefused();
    void failedImportSaveChangesNothing();
    void exports_data();
    void exports();
    void backUpAndCheatSheet();
    void outcomesAreReportedInTheStatusBar();
    void sampleDialogs();
    void cleanupTestCase();

private:
    /// 3 new combos, 1 conflict with an older existing combo, 1 with a newer one.
    QString writeConflictFile();

    // A new temporary directory per test, created in init; replacing it removes the previous one
    // with its files.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestComboListDialogs::initTestCase()
{
    applyApplicationIdentity();
}

void TestComboListDialogs::cleanupTestCase()
{
    // The engine goes before the application object does.
    ComboManager::resetForTesting();
    InputManager::resetForTesting();
}

void TestComboListDialogs::init()
{
    testsupport::resetEngine();
    // Old backups are removed so the restore dialog lists only what the test writes.
    QDir(backupDir()).removeRecursively();
    applicationList().ensureCorrectGrouping();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

QString TestComboListDialogs::writeConflictFile()
{
    // The combos of a CSV file are created now: newer than "old", older than "new".
    addExisting(QStringLiteral("old"), earlier);
    // A year ahead makes the existing "new" combo newer than its imported row, so "overwrite if
    // older" leaves it alone.
    addExisting(QStringLiteral("new"), QDateTime::currentDateTime().addYears(1));
    // Saved so the list file exists and tests can compare its bytes before and after.
    ComboManager::instance().saveComboListToFile();
    QString const path = dir_->filePath(QStringLiteral("import.csv"));
    // Five rows of three columns each: "a", "b" and "c" are new, while "old" and "new" conflict
    // with existing combos.
    testsupport::writeFile(path, "a,imported,\nb,imported,\nc,imported,\nold,imported,\nnew,imported,\n");
    return path;
}

void TestComboListDialogs::restoreDialogListsNewestFirst()
{
    QString const folder = backupDir();
    // Only names ending in "_backup.json" are listed, so the ".bak" file is left out.
    for (QString const name : { "20240131_101502004_backup.json", "20240131_235959123_backup.json",
             "20231230_000000000_backup.json", "20240201_000000000_backup.json.bak" })
        testsupport::writeFile(QDir(folder).filePath(name), "{}");
    BackupRestoreDialog dialog;
    QComboBox const* box = child<QComboBox>(dialog, "comboBackup");
    QStringList texts;
    QStringList paths;
    for (int i = 0; i < box->count(); ++i) {
        texts.append(box->itemText(i));
        paths.append(QFileInfo(box->itemData(i).toString()).fileName());
    }
    // Entries are sorted newest first, and each text is the date and time taken from the file
    // name, without its milliseconds.
    QCOMPARE(texts, (QStringList { "2024-01-31, 23:59:59", "2024-01-31, 10:15:02", "2023-12-30, 00:00:00" }));
    QCOMPARE(paths,
        (QStringList {
            "20240131_235959123_backup.json", "20240131_101502004_backup.json", "20231230_000000000_backup.json" }));
    // The newest backup is selected at first.
    QCOMPARE(box->currentIndex(), 0);
}

void TestComboListDialogs::restoreDialog_data()
{
    // "valid" writes a real backup; other content is written as is, and an empty value writes "{}"
    // then deletes the file.
    QTest::addColumn<QByteArray>("content"); // empty: the file is gone when Restore is pressed
    QTest::addColumn<bool>("restored");
    QTest::newRow("valid backup") << QByteArray("valid") << true;
    QTest::newRow("unreadable backup") << QByteArray("{ not json") << false;
    QTest::newRow("backup deleted meanwhile") << QByteArray() << false;
}

void TestComboListDialogs::restoreDialog()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, restored);
    testsupport::addCombo(QStringLiteral("cur"), QStringLiteral("current"));
    QVERIFY(ComboManager::instance().saveComboListToFile());
    ComboList backup;
    backup.ensureCorrectGrouping();
    backup.append(Combo::create("n", "bk", "from backup"));
    QString const path = QDir(backupDir()).filePath(QStringLiteral("20240131_235959123_backup.json"));
    if (content == "valid")
        QVERIFY(backup.save(path, true));
    else
        testsupport::writeFile(path, content.isEmpty() ? QByteArray("{}") : content);
    BackupRestoreDialog dialog;
    // Deleted after the dialog was built, so the entry is still listed but its file is gone when
    // Restore is pressed.
    if (content.isEmpty())
        QFile::remove(path);
    DialogAnswers answers;
    if (!restored)
        answers.nextCritical();
    child<QPushButton>(dialog, "buttonRestore")->click();
    verifyNoProblems(answers);
    QCOMPARE(dialog.result() == QDialog::Accepted, restored);
    // A failed restore leaves the current list exactly as it was.
    QCOMPARE(contentOf(applicationList()), restored ? QStringList { "bk=from backup" } : QStringList { "cur=current" });
    if (!restored) {
        QCOMPARE(answers.shown().front().title, QStringLiteral("Error"));
        QCOMPARE(answers.shown().front().text, QStringLiteral("The backup could not be restored."));
    }
}

void TestComboListDialogs::restoreBackupFile_data()
{
    QTest::addColumn<bool>("haveCombos");
    // The choice to script, or empty when no question should come.
    QTest::addColumn<QString>("answer"); // empty: no question expected
    QTest::addColumn<bool>("restored");
    QTest::newRow("combos, answered Restore") << true << "Restore" << true;
    QTest::newRow("combos, answered Cancel") << true << "Cancel" << false;
    // With no combos to lose, the backup is restored without asking.
    QTest::newRow("no combos, no question") << false << "" << true;
}

void TestComboListDialogs::restoreBackupFile()
{
    QFETCH(bool, haveCombos);
    QFETCH(QString, answer);
    QFETCH(bool, restored);
    if (haveCombos)
        testsupport::addCombo(QStringLiteral("cur"), QStringLiteral("current"));
    QStringList const before = contentOf(applicationList());
    ComboList backup;
    backup.append(Combo::create("n", "bk", "from backup"));
    QString const path = dir_->filePath(QStringLiteral("mine.hxbackup"));
    QVERIFY(backup.save(path, true));
    DialogAnswers answers;
    if (!answer.isEmpty())
        answers.nextChoice(answer);
    // Returns whether the list was replaced.
    QCOMPARE(ComboListActions::restoreBackupFile(nullptr, path), restored);
    verifyNoProblems(answers);
    QCOMPARE(answers.shown().size(), answer.isEmpty() ? 0 : 1);
    if (!answer.isEmpty()) {
        QCOMPARE(answers.shown().front().title, QStringLiteral("Restore"));
        QCOMPARE(answers.shown().front().choices, (QStringList { "Restore", "Cancel" }));
    }
    QCOMPARE(contentOf(applicationList()), restored ? QStringList { "bk=from backup" } : before);
}

void TestComboListDialogs::unreadableBackupFileIsReportedBeforeTheQuestion()
{
    testsupport::addCombo(QStringLiteral("cur"), QStringLiteral("current"));
    QString const path = dir_->filePath(QStringLiteral("broken.hxbackup"));
    testsupport::writeFile(path, "{ this is no backup");
    DialogAnswers answers;
    answers.nextCritical();
    QVERIFY(!ComboListActions::restoreBackupFile(nullptr, path));
    verifyNoProblems(answers);
    // The unreadable file is reported first, so the question about replacing the combos is never
    // asked.
    QCOMPARE(answers.shown().size(), 1); // no question whether to replace the combos
    QVERIFY2(answers.shown().front().text.startsWith(QStringLiteral("Could not restore backup file.")),
        qPrintable(answers.shown().front().text));
    QCOMPARE(contentOf(applicationList()), QStringList { "cur=current" });
}

void TestComboListDialogs::importDialog_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("countText");
    QTest::addColumn<QStringList>("result");
    QStringList const added { "a=imported", "b=imported", "c=imported" };
    // Skip imports only the three new rows; "overwrite if older" also takes "old", making four;
    // overwrite takes all five.
    QTest::newRow("skip") << "radioSkipConflicts"
                          << "3 combos will be imported." << QStringList { "old=existing", "new=existing" } + added;
    QTest::newRow("overwrite if older") << "radioImportNewer"
                                        << "4 combos will be imported."
                                        << QStringList { "old=imported", "new=existing" } + added;
    QTest::newRow("overwrite") << "radioOverwrite"
                               << "5 combos will be imported."
                               << QStringList { "old=imported", "new=imported" } + added;
}

void TestComboListDialogs::importDialog()
{
    QFETCH(QString, radio);
    QFETCH(QString, countText);
    QFETCH(QStringList, result);
    QString const path = writeConflictFile();
    SpGroup const target = Group::create(QStringLiteral("Imported"));
    applicationList().groupList().append(target);
    ComboImportDialog dialog(path, target, nullptr);
    QCOMPARE(child<QLineEdit>(dialog, "editPath")->text(), QDir::toNativeSeparators(path));
    // Opening the dialog on a path records it as the last import or export path.
    QCOMPARE(PreferencesManager::instance().lastComboImportExportPath(), path);
    QCOMPARE(child<QComboBox>(dialog, "comboGroup")->currentText(), QStringLiteral("Imported"));
    QVERIFY(child<QRadioButton>(dialog, "radioSkipConflicts")->isChecked());
    // Texts give the counts from the file: two conflicts, of which only "old" is older than its
    // imported row.
    QCOMPARE(child<QRadioButton>(dialog, "radioSkipConflicts")->text(), QStringLiteral("Skip 2 conflicting combos."));
    QCOMPARE(child<QRadioButton>(dialog, "radioImportNewer")->text(),
        QStringLiteral("Overwrite 1 older conflicting combo."));
    QCOMPARE(child<QRadioButton>(dialog, "radioOverwrite")->text(), QStringLiteral("Overwrite 2 conflicting combos."));
    QVERIFY(!child<QGroupBox>(dialog, "groupBoxConflicts")->isHidden());
    // The radio's object name comes from the data row and is turned into the char pointer the
    // helper takes.
    child<QRadioButton>(dialog, radio.toLatin1().constData())->setChecked(true);
    QCOMPARE(child<QLabel>(dialog, "labelImportCount")->text(), countText);
    DialogAnswers answers;
    // No question is expected during the import itself.
    child<QPushButton>(dialog, "buttonImport")->click();
    verifyNoProblems(answers);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(contentOf(applicationList()), result);
    ComboList saved;
    // The list is also read back from disk, so the import was saved as well as applied.
    QVERIFY(saved.load(comboListFilePath()));
    QCOMPARE(contentOf(saved), result);
}

void TestComboListDialogs::importDialogCancelled()
{
    QString const path = writeConflictFile();
    QByteArray const before = testsupport::readFile(comboListFilePath());
    QStringList const listBefore = contentOf(applicationList());
    ComboImportDialog dialog(path, nullptr, nullptr);
    child<QRadioButton>(dialog, "radioOverwrite")->setChecked(true);
    child<QPushButton>(dialog, "buttonCancel")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(contentOf(applicationList()), listBefore);
    // Cancel writes nothing: the file keeps the same bytes.
    QCOMPARE(testsupport::readFile(comboListFilePath()), before);
}

// A slow file shows the progress of its reading; Cancel there leaves nothing to import, and the
// same file read again without a cancel imports as usual.
void TestComboListDialogs::cancelledReadImportsNothing()
{
    QString const path = writeConflictFile();
    QByteArray const before = testsupport::readFile(comboListFilePath());
    QStringList const listBefore = contentOf(applicationList());
    DialogAnswers answers;
    // A zero delay shows the progress dialog even for this small file, and the next progress
    // dialog is cancelled.
    answers.setProgressDelay(0).cancelNext(DialogKind::Progress);
    ComboImportDialog dialog(path, nullptr, nullptr);
    verifyNoProblems(answers);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.shown().front().kind, DialogKind::Progress);
    QVERIFY(answers.shown().front().text.contains(QStringLiteral("import.csv")));
    // A cancelled read leaves nothing to import: the button is disabled and the conflict choices
    // are hidden.
    QVERIFY(!child<QPushButton>(dialog, "buttonImport")->isEnabled());
    QCOMPARE(child<QLabel>(dialog, "labelImportCount")->text(),
        QStringLiteral("Reading the file was cancelled. Nothing will be imported."));
    QVERIFY(child<QGroupBox>(dialog, "groupBoxConflicts")->isHidden());
    QCOMPARE(contentOf(applicationList()), listBefore);
    QCOMPARE(testsupport::readFile(comboListFilePath()), before);

    // The trailing space makes the path differ first, so setting it back is a change that reads
    // the file again.
    child<QLineEdit>(dialog, "editPath")->setText(path + QStringLiteral(" "));
    child<QLineEdit>(dialog, "editPath")->setText(path);
    QCOMPARE(child<QLabel>(dialog, "labelImportCount")->text(), QStringLiteral("3 combos will be imported."));
    QVERIFY(child<QPushButton>(dialog, "buttonImport")->isEnabled());
}

void TestComboListDialogs::importDialogNamesCombosThatRunProgramsOrReadTheEnvironment()
{
    QString const path = dir_->filePath(QStringLiteral("import.csv"));
    testsupport::writeFile(
        path, "plain,text,\nrun,\"#{powershell:/home/u/s.ps1}\",\nenv,\"#{envVar:HOME}\",\nclip,#{clipboard},\n");
    ComboImportDialog dialog(path, applicationList().groupList()[0], nullptr);
    auto* label = child<QLabel>(dialog, "labelProgramsAndEnvironment");
    QVERIFY(!label->isHidden());
    // Only combos whose snippet runs a script or reads an environment variable are named; "plain"
    // and "clip" are not.
    QCOMPARE(label->text(),
        QStringLiteral(
            "These combos run a program or read environment variables: \u201Crun\u201D, \u201Cenv\u201D. A program "
            "of theirs runs only once you have opened its combo and saved it."));
    DialogAnswers answers;
    child<QPushButton>(dialog, "buttonImport")->click();
    verifyNoProblems(answers);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Imported is not allowed: the script waits for the user to save its combo.
    QVERIFY(!ScriptConfirmations::instance().allowsEveryScriptOf(QStringLiteral("#{powershell:/home/u/s.ps1}")));
}

void TestComboListDialogs::importDialogSaysWhenEverythingIsSkipped()
{
    addExisting(QStringLiteral("old"), earlier);
    QString const path = dir_->filePath(QStringLiteral("conflicts.csv"));
    // The file's only row conflicts with an existing combo, so skipping, the default, leaves
    // nothing to import.
    testsupport::writeFile(path, "old,imported,\n");
    ComboImportDialog dialog(path, nullptr, nullptr);
    QVERIFY(child<QRadioButton>(dialog, "radioSkipConflicts")->isChecked());
    QVERIFY(!child<QPushButton>(dialog, "buttonImport")->isEnabled());
    QVERIFY(!child<QLabel>(dialog, "labelImportCount")->isHidden());
    QCOMPARE(child<QLabel>(dialog, "labelImportCount")->text(), QStringLiteral("0 combos will be imported."));
}

void TestComboListDialogs::droppedFileWithoutNewerConflictFallsBackToSkip()
{
    QString const path = writeConflictFile();
    ComboImportDialog dialog(path, nullptr, nullptr);
    auto* newer = child<QRadioButton>(dialog, "radioImportNewer");
    newer->setChecked(true);
    QString const onlyOlder = dir_->filePath(QStringLiteral("older.csv"));
    // "x" is new, and "new" exists with a later date than the file's rows, so no conflict is
    // older.
    testsupport::writeFile(onlyOlder, "x,imported,\nnew,imported,\n"); // "new" exists, with a later date
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(onlyOlder) });
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &enter);
    // The drag must be accepted first, or the drop would not be delivered to the dialog.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &drop);
    QCOMPARE(child<QLineEdit>(dialog, "editPath")->text(), QDir::toNativeSeparators(onlyOlder));
    // With no older conflict, "overwrite if older" is hidden and the choice falls back to skip,
    // even though it was picked before the drop.
    QVERIFY(newer->isHidden());
    QVERIFY(child<QRadioButton>(dialog, "radioSkipConflicts")->isChecked());
    QCOMPARE(child<QRadioButton>(dialog, "radioSkipConflicts")->text(), QStringLiteral("Skip 1 conflicting combo."));
    QCOMPARE(child<QLabel>(dialog, "labelImportCount")->text(), QStringLiteral("1 combo will be imported."));
}

void TestComboListDialogs::importDialogShowsWhyAFileIsRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    // Rows with different column counts are refused, and the message names the first line that
    // differs.
    QTest::newRow("3 and 4 columns") << QByteArray("a,b,c\na,b,c,d")
                                     << "The file is invalid. Not all rows in the CSV file have the same number of "
                                        "columns: line 2 has 4, line 1 has 3.";
    // A four-column file like this one is recognized but refused as holding no importable data.
    QTest::newRow("cheat sheet") << QByteArray("G,N,K,S\ng,n,k,s") << "The file does not contain importable data.";
}

void TestComboListDialogs::importDialogShowsWhyAFileIsRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QString const path = dir_->filePath(QStringLiteral("file.csv"));
    testsupport::writeFile(path, content);
    // Opened with no path, so Import is disabled from the start and the file is picked through
    // Browse.
    ComboImportDialog dialog(QString(), nullptr, nullptr);
    QVERIFY(!child<QPushButton>(dialog, "buttonImport")->isEnabled());
    DialogAnswers answers;
    answers.nextOpenFile(path);
    child<QPushButton>(dialog, "buttonBrowse")->click();
    verifyNoProblems(answers);
    QCOMPARE(answers.shown().front().title, QStringLiteral("Select Combo File"));
    QCOMPARE(child<QLabel>(dialog, "labelImportCount")->text(), text);
    QVERIFY(!child<QLabel>(dialog, "labelImportCount")->isHidden());
    QVERIFY(!child<QPushButton>(dialog, "buttonImport")->isEnabled());
    QVERIFY(child<QGroupBox>(dialog, "groupBoxConflicts")->isHidden());
}

void TestComboListDialogs::failedImportSaveChangesNothing()
{
    QString const path = writeConflictFile();
    QByteArray const before = testsupport::readFile(comboListFilePath());
    QStringList const listBefore = contentOf(applicationList());
    ComboImportDialog dialog(path, nullptr, nullptr);
    child<QRadioButton>(dialog, "radioOverwrite")->setChecked(true);
    QString const folder = comboListFolderPath();
    // Makes the folder of the list file read-only for its owner, so saving the import fails.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    DialogAnswers answers;
    answers.nextCritical();
    child<QPushButton>(dialog, "buttonImport")->click();
    // Write permission comes back right after the click, before any check that could end the test,
    // so later tests can save.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (dialog.result() == QDialog::Accepted)
        QSKIP("The folder stays writable (running with privileges that ignore permissions)");
    verifyNoProblems(answers);
    QCOMPARE(answers.shown().front().title, QStringLiteral("Error"));
    // A failed save leaves both the list in memory and the file as they were.
    QCOMPARE(contentOf(applicationList()), listBefore);
    QCOMPARE(testsupport::readFile(comboListFilePath()), before);
}

void TestComboListDialogs::exports_data()
{
    QTest::addColumn<bool>("all");
    // Empty cancels the save dialog, so nothing is written.
    QTest::addColumn<QString>("fileName"); // empty: the save dialog is cancelled
    QTest::addColumn<QByteArray>("content"); // empty: nothing written
    QTest::newRow("all as CSV") << true << "all.csv" << QByteArray("\"k1\",\"s1\",\"k1\"\n\"k2\",\"s2\",\"k2\"");
    // The file is written under the chosen name, upper-case extension included.
    QTest::newRow("selection as CSV") << false << "sel.CSV" << QByteArray("\"k2\",\"s2\",\"k2\"");
    QTest::newRow("cancelled") << true << "" << QByteArray();
}

void TestComboListDialogs::exports()
{
    QFETCH(bool, all);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    testsupport::addCombo(QStringLiteral("k1"), QStringLiteral("s1"));
    SpCombo const second = testsupport::addCombo(QStringLiteral("k2"), QStringLiteral("s2"));
    QString const path = fileName.isEmpty() ? QString() : dir_->filePath(fileName);
    DialogAnswers answers;
    if (path.isEmpty())
        answers.cancelNext(DialogKind::SaveFile);
    else
        answers.nextSaveFile(path);
    bool const done
        = all ? ComboListActions::exportAllCombos(nullptr) : ComboListActions::exportCombos(nullptr, { second });
    verifyNoProblems(answers);
    QCOMPARE(done, !path.isEmpty());
    QCOMPARE(
        answers.shown().front().title, all ? QStringLiteral("Export All Combos") : QStringLiteral("Export Combos"));
    if (!path.isEmpty()) {
        QCOMPARE(testsupport::readFile(path), content);
        // A successful export records its path as the last import or export path.
        QCOMPARE(PreferencesManager::instance().lastComboImportExportPath(), path);
    }

    DialogAnswers nothing;
    nothing.nextCritical();
    // An empty selection is refused with an error and no file dialog.
    QVERIFY(!ComboListActions::exportCombos(nullptr, {}));
    verifyNoProblems(nothing);
    QCOMPARE(nothing.shown().front().text, QStringLiteral("Nothing to export."));
}

void TestComboListDialogs::backUpAndCheatSheet()
{
    testsupport::addCombo(QStringLiteral("k1"), QStringLiteral("s1"));
    QString const backupPath = dir_->filePath(QStringLiteral("mine.hxbackup"));
    QString const sheetPath = dir_->filePath(QStringLiteral("sheet.csv"));
    DialogAnswers answers;
    // The two save dialogs are answered in the order the calls below open them.
    answers.nextSaveFile(backupPath).nextSaveFile(sheetPath);
    QVERIFY(ComboListActions::backUp(nullptr));
    QVERIFY(ComboListActions::generateCheatSheet(nullptr));
    verifyNoProblems(answers);
    // The text of each save dialog holds the suggested path, whose file name is checked here.
    QVERIFY(answers.shown()[0].text.endsWith(QStringLiteral("Varnel.hxbackup")));
    QVERIFY(answers.shown()[1].text.endsWith(QStringLiteral("VarnelCheatSheet.csv")));
    ComboList backup;
    QVERIFY(backup.load(backupPath));
    QCOMPARE(contentOf(backup), QStringList { "k1=s1" });
    // The backup holds the groups as well as the combos.
    QCOMPARE(backup.groupList().size(), applicationList().groupList().size());
    // With a single combo, the cheat sheet file contains exactly one line break.
    QCOMPARE(testsupport::readFile(sheetPath).count('\n'), 1);
}

void TestComboListDialogs::outcomesAreReportedInTheStatusBar()
{
    testsupport::addCombo(QStringLiteral("k1"), QStringLiteral("s1"));
    SpCombo const second = testsupport::addCombo(QStringLiteral("k2"), QStringLiteral("s2"));
    QMainWindow window;
    auto const shown = [&window] { return window.statusBar()->currentMessage(); };
    DialogAnswers answers;
    // Three save dialogs and one restore question, answered in the order the actions below ask
    // them.
    answers.nextSaveFile(dir_->filePath(QStringLiteral("mine.hxbackup")))
        .nextSaveFile(dir_->filePath(QStringLiteral("sheet.csv")))
        .nextSaveFile(dir_->filePath(QStringLiteral("one.csv")))
        .nextChoice(QStringLiteral("Restore"));
    QVERIFY(ComboListActions::backUp(&window));
    QCOMPARE(shown(), QStringLiteral("Backed up 2 combos to mine.hxbackup."));
    QVERIFY(ComboListActions::generateCheatSheet(&window));
    QCOMPARE(shown(), QStringLiteral("Wrote the cheat sheet of 2 combos to sheet.csv."));
    QVERIFY(ComboListActions::exportCombos(&window, { second }));
    // The message uses "combo" for a count of one.
    QCOMPARE(shown(), QStringLiteral("Exported 1 combo to one.csv."));
    // Restores the backup written above, which holds both combos, answering the question with
    // Restore.
    QVERIFY(ComboListActions::restoreBackupFile(&window, dir_->filePath(QStringLiteral("mine.hxbackup"))));
    QCOMPARE(shown(), QStringLiteral("Restored 2 combos from mine.hxbackup."));
    verifyNoProblems(answers);

    QString const importPath = writeConflictFile(); // 3 new combos, conflicts skipped
    // The import dialog is modal, so its handler is registered first and clicks Import with the
    // default skip choice.
    testsupport::whenModalDialogOpens([](QWidget* dialog) { child<QPushButton>(*dialog, "buttonImport")->click(); });
    QVERIFY(ComboListActions::importCombosFromFile(&window, importPath, nullptr));
    // Only the three new rows count; the two conflicts are skipped.
    QCOMPARE(shown(), QStringLiteral("Imported 3 combos."));
}

void TestComboListDialogs::sampleDialogs()
{
    auto const restore = BackupRestoreDialog::createWithSampleContent();
    // The sample restore dialog lists three backups.
    QCOMPARE(child<QComboBox>(*restore, "comboBackup")->count(), 3);
    auto const import = ComboImportDialog::createWithSampleContent();
    QVERIFY(!child<QGroupBox>(*import, "groupBoxConflicts")->isHidden());
    QVERIFY(!child<QRadioButton>(*import, "radioImportNewer")->isHidden());
    // The sample import dialog shows conflict choices, including "overwrite if older", and a count
    // of two combos.
    QCOMPARE(child<QLabel>(*import, "labelImportCount")->text(), QStringLiteral("2 combos will be imported."));
}

QTEST_MAIN(TestComboListDialogs)
#include "tst_combolistdialogs.moc"
