/*
 * Carries out the actions that work on the whole combo list or on a chosen set of combos: backup,
 * restore, cheat sheet, export and import. Each action asks for a path through tolvu::Dialogs and
 * hands the work to ComboList, ComboExchange, ComboManager or a dialog. A failure is shown in a
 * critical message box. A success goes through reportDone, which puts a count of combos in the
 * main window's status bar for ten seconds. Save and open dialogs start in startFolder, except
 * export, which starts at the stored import/export path and is the only action that writes that
 * path back to the preferences.
 */
#include "ui/ComboListActions.h"
#include "data/AppPaths.h"
#include "data/ComboExchange.h"
#include "data/ComboList.h"
#include "data/PreferencesManager.h"
#include "data/UserFolders.h"
#include "engine/ComboManager.h"
#include "tolvu/DebugLog.h"
#include "tolvu/widgets/Dialogs.h"
#include "ui/BackupRestoreDialog.h"
#include "ui/ComboImportDialog.h"
#include "ui/CountText.h"
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QStatusBar>

namespace {

// The list owned by ComboManager, taken by reference, so the counts read after a save or restore
// are those of the list as it is then.
ComboList& applicationComboList()
{
    return ComboManager::instance().comboListRef();
}

// Milliseconds, as showMessage expects them: ten seconds.
constexpr int kDoneMessageMs = 10000;

QString fileName(QString const& path)
{
    return QFileInfo(path).fileName();
}

} // namespace

QString ComboListActions::startFolder()
{
    // Only an existing directory is used; a stored file path, such as the one exportList saves,
    // fails isDir and falls back to userFilesFolder().
    QFileInfo const last(PreferencesManager::instance().lastComboImportExportPath());
    if (last.isDir())
        return last.absoluteFilePath();
    return userFilesFolder();
}

void ComboListActions::reportDone(QWidget* parent, QString const& text)
{
    // A null parent, or a parent whose top-level window is not a QMainWindow, shows nothing and
    // reports no error.
    if (auto* window = parent ? qobject_cast<QMainWindow*>(parent->window()) : nullptr)
        window->statusBar()->showMessage(text, kDoneMessageMs);
}

bool ComboListActions::backUp(QWidget* parent)
{
    QString const proposed = QDir(startFolder()).filePath(QStringLiteral("Varnel.%1").arg(kBackupFileExtension));
    QString const path = tolvu::Dialogs::getSaveFileName(parent, tr("Backup"), proposed, backupFileDialogFilter());
    // An empty path means the dialog was cancelled: false, with no message.
    if (path.isEmpty())
        return false;
    QString errorMessage;
    if (applicationComboList().save(path, true, &errorMessage)) {
        // Counted after a successful save, from the application list that was written.
        qsizetype const count = applicationComboList().size();
        reportDone(parent,
            countText(count, tr("Backed up 1 combo to %1."), tr("Backed up %1 combos to %2.")).arg(fileName(path)));
        return true;
    }
    tolvu::Dialogs::critical(parent, tr("Error"), errorMessage);
    return false;
}

bool ComboListActions::restore(QWidget* parent)
{
    QString const path
        = tolvu::Dialogs::getOpenFileName(parent, tr("Restore"), startFolder(), backupFileDialogFilter());
    // Short-circuits, so a cancelled dialog returns false without touching any file.
    return !path.isEmpty() && restoreBackupFile(parent, path);
}

bool ComboListActions::restoreBackupFile(QWidget* parent, QString const& path)
{
    // A file that cannot be read is reported before the question whether to replace every combo.
    ComboList readable;
    // The scratch list is only a check that the file loads and is discarded afterwards; the
    // restore itself reads the file again through ComboManager.
    QString readError;
    if (!readable.load(path, nullptr, &readError)) {
        QString const message = tr("Could not restore backup file.");
        tolvu::Dialogs::critical(
            parent, tr("Error"), readError.isEmpty() ? message : message + QStringLiteral("\n\n") + readError);
        return false;
    }
    // With no combos there is nothing to lose, so the confirmation is skipped.
    if (!applicationComboList().isEmpty()) {
        int const answer = tolvu::Dialogs::choice(parent, QMessageBox::Question, tr("Restore"),
            tr("If you restore a backup, all your current combos will be deleted and replaced by the content of "
               "the backup file."),
            { tr("Restore"), tr("Cancel") });
        // Index 0 is the first button, "Restore"; any other answer leaves the list untouched.
        if (answer != 0)
            return false;
    }
    if (ComboManager::instance().restoreBackup(path)) {
        qsizetype const count = applicationComboList().size();
        reportDone(parent,
            countText(count, tr("Restored 1 combo from %1."), tr("Restored %1 combos from %2.")).arg(fileName(path)));
        return true;
    }
    // ComboManager gives no detail here, so only the generic message is shown.
    tolvu::Dialogs::critical(parent, tr("Error"), tr("Could not restore backup file."));
    return false;
}

bool ComboListActions::restoreAutomaticBackup(QWidget* parent)
{
    BackupRestoreDialog dialog(parent);
    // The dialog does the restoring itself; only its acceptance is passed on.
    return dialog.exec() == QDialog::Accepted;
}

bool ComboListActions::generateCheatSheet(QWidget* parent)
{
    QString const proposed = QDir(startFolder()).filePath(QStringLiteral("VarnelCheatSheet.csv"));
    QString const path
        = tolvu::Dialogs::getSaveFileName(parent, tr("Generate Cheat Sheet"), proposed, csvFileDialogFilter());
    if (path.isEmpty())
        return false;
    QString errorMessage;
    // The cheat sheet always covers the whole application list, never a selection.
    if (ComboExchange::exportCheatSheet(applicationComboList(), path, &errorMessage)) {
        qsizetype const count = applicationComboList().size();
        reportDone(parent,
            countText(
                count, tr("Wrote the cheat sheet of 1 combo to %1."), tr("Wrote the cheat sheet of %1 combos to %2."))
                .arg(fileName(path)));
        return true;
    }
    tolvu::Dialogs::critical(parent, tr("Error"), errorMessage);
    return false;
}

bool ComboListActions::exportAllCombos(QWidget* parent)
{
    return exportList(parent, applicationComboList(), tr("Export All Combos"));
}

bool ComboListActions::exportCombos(QWidget* parent, QList<SpCombo> const& combos)
{
    // Built only to hand to exportList; emptiness is checked after the loop, so both an empty
    // `combos` and appends that all fail end here.
    ComboList selected;
    for (SpCombo const& combo : combos)
        selected.append(combo);
    if (selected.isEmpty()) {
        debugLog().addError(QStringLiteral("Export list is empty"));
        tolvu::Dialogs::critical(parent, tr("Error"), tr("Nothing to export."));
        return false;
    }
    return exportList(parent, selected, tr("Export Combos"));
}

bool ComboListActions::exportList(QWidget* parent, ComboList const& list, QString const& title)
{
    PreferencesManager& preferences = PreferencesManager::instance();
    // Starts at the stored path itself rather than startFolder(), so the last exported file is
    // proposed again.
    QString const path = tolvu::Dialogs::getSaveFileName(
        parent, title, preferences.lastComboImportExportPath(), jsonCsvFileDialogFilter());
    if (path.isEmpty())
        return false;
    // Stored before the export runs, so a failed export still changes the proposed path.
    preferences.setLastComboImportExportPath(path);
    QString errorMessage;
    if (ComboExchange::exportToFile(list, path, &errorMessage)) {
        reportDone(parent,
            countText(list.size(), tr("Exported 1 combo to %1."), tr("Exported %1 combos to %2.")).arg(fileName(path)));
        return true;
    }
    // The detailed reason goes only to the debug log; the user sees a generic message.
    debugLog().addError(errorMessage);
    tolvu::Dialogs::critical(parent, tr("Error"), tr("Could not save the combo list file."));
    return false;
}

bool ComboListActions::importCombosFromFile(QWidget* parent, QString const& path, SpGroup const& group)
{
    ComboImportDialog dialog(path, group, parent);
    // The import itself happens inside the dialog; a rejected dialog reports nothing.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    reportDone(parent, countText(dialog.importedCount(), tr("Imported 1 combo."), tr("Imported %1 combos.")));
    return true;
}
