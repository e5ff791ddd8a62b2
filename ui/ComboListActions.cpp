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
#include <QDir>
#include <QFileInfo>

namespace {

ComboList& applicationComboList()
{
    return ComboManager::instance().comboListRef();
}

} // namespace

QString ComboListActions::startFolder()
{
    QFileInfo const last(PreferencesManager::instance().lastComboImportExportPath());
    if (last.isDir())
        return last.absoluteFilePath();
    return userFilesFolder();
}

bool ComboListActions::backUp(QWidget* parent)
{
    QString const proposed = QDir(startFolder()).filePath(QStringLiteral("Varnel.%1").arg(kBackupFileExtension));
    QString const path = tolvu::Dialogs::getSaveFileName(parent, tr("Backup"), proposed, backupFileDialogFilter());
    if (path.isEmpty())
        return false;
    QString errorMessage;
    if (applicationComboList().save(path, true, &errorMessage))
        return true;
    tolvu::Dialogs::critical(parent, tr("Error"), errorMessage);
    return false;
}

bool ComboListActions::restore(QWidget* parent)
{
    QString const path
        = tolvu::Dialogs::getOpenFileName(parent, tr("Restore"), startFolder(), backupFileDialogFilter());
    return !path.isEmpty() && restoreBackupFile(parent, path);
}

bool ComboListActions::restoreBackupFile(QWidget* parent, QString const& path)
{
    if (!applicationComboList().isEmpty()) {
        int const answer = tolvu::Dialogs::choice(parent, QMessageBox::Question, tr("Restore"),
            tr("If you restore a backup, all your current combos will be deleted and replaced by the content of "
               "the backup file."),
            { tr("Restore"), tr("Cancel") });
        if (answer != 0)
            return false;
    }
    if (ComboManager::instance().restoreBackup(path))
        return true;
    tolvu::Dialogs::critical(parent, tr("Error"), tr("Could not restore backup file."));
    return false;
}

bool ComboListActions::restoreAutomaticBackup(QWidget* parent)
{
    BackupRestoreDialog dialog(parent);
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
    if (ComboExchange::exportCheatSheet(applicationComboList(), path, &errorMessage))
        return true;
    tolvu::Dialogs::critical(parent, tr("Error"), errorMessage);
    return false;
}

bool ComboListActions::exportAllCombos(QWidget* parent)
{
    return exportList(parent, applicationComboList(), tr("Export All Combos"));
}

bool ComboListActions::exportCombos(QWidget* parent, QList<SpCombo> const& combos)
{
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
    QString const path = tolvu::Dialogs::getSaveFileName(
        parent, title, preferences.lastComboImportExportPath(), jsonCsvFileDialogFilter());
    if (path.isEmpty())
        return false;
    preferences.setLastComboImportExportPath(path);
    QString errorMessage;
    if (ComboExchange::exportToFile(list, path, &errorMessage))
        return true;
    debugLog().addError(errorMessage);
    tolvu::Dialogs::critical(parent, tr("Error"), tr("Could not save the combo list file."));
    return false;
}

bool ComboListActions::importCombosFromFile(QWidget* parent, QString const& path, SpGroup const& group)
{
    ComboImportDialog dialog(path, group, parent);
    return dialog.exec() == QDialog::Accepted;
}
