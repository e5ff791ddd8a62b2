/*
 * Fills one preferences pane: keystroke delay, combo list folder, debug log, paste options, a
 * custom PowerShell executable, automatic backups and the sensitive applications. The constructor
 * builds the controls, connects their handlers and sets their texts. load() then fills the
 * controls silently from the preferences. Each handler writes its value back at once and calls
 * updateGui to enable the dependent controls. Moving the combo list folder changes the path in the
 * preferences, and removes the file at the old place only once a different file exists at the new
 * one.
 */
#include "ui/PrefPaneAdvanced.h"
#include "data/AppPaths.h"
#include "data/BackupManager.h"
#include "data/PreferencesManager.h"
#include "engine/ComboManager.h"
#include "engine/SensitiveApplicationManager.h"
#include "tolvu/DebugLog.h"
#include "tolvu/widgets/Dialogs.h"
#include "ui/ApplicationPatternListEditor.h"
#include "ui/BackupRestoreDialog.h"
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString const kComboListFileName = QStringLiteral("comboList.json");

// An empty path is refused before the file system is asked. Otherwise the path must name an
// existing regular file with execute permission.
bool isExecutableFile(QString const& path)
{
    QFileInfo const file(path);
    return !path.isEmpty() && file.isFile() && file.isExecutable();
}

} // namespace

PrefPaneAdvanced::PrefPaneAdvanced(QWidget* parent)
    : PrefPane(parent)
{
    buildForm();
    connectControls();
    retranslate();
}

void PrefPaneAdvanced::buildForm()
{
    labelDelayBetweenKeystrokes_ = newChild<QLabel>(this, "labelDelayBetweenKeystrokes");
    spinDelayBetweenKeystrokes_ = newChild<QSpinBox>(this, "spinDelayBetweenKeystrokes");
    // The box offers only 0 up to the manager's maximum, and setValue in load clamps a stored
    // value into that range.
    spinDelayBetweenKeystrokes_->setRange(0, PreferencesManager::maxDelayBetweenKeystrokes());
    // The buddy lets a mnemonic in the label's translated text, if it has one, move the focus to
    // the spin box.
    labelDelayBetweenKeystrokes_->setBuddy(spinDelayBetweenKeystrokes_);
    checkWriteDebugLogFile_ = newChild<QCheckBox>(this, "checkWriteDebugLogFile");
    checkUseLegacyCopyPaste_ = newChild<QCheckBox>(this, "checkUseLegacyCopyPaste");
    checkUseShiftInsertForPasting_ = newChild<QCheckBox>(this, "checkUseShiftInsertForPasting");
    checkUseCustomPowershellVersion_ = newChild<QCheckBox>(this, "checkUseCustomPowershellVersion");
    editCustomPowerShellPath_ = newReadOnlyEdit(this, "editCustomPowerShellPath");
    buttonChangeCustomPowershellVersion_ = newChild<QPushButton>(this, "buttonChangeCustomPowershellVersion");
    buttonSensitiveApplications_ = newChild<QPushButton>(this, "buttonSensitiveApplications");

    // Passing the pane as parent makes this the pane's own layout.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(newRow({ labelDelayBetweenKeystrokes_, spinDelayBetweenKeystrokes_ }, "layout1", true));
    layout->addWidget(buildComboListFolderFrame());
    layout->addWidget(checkWriteDebugLogFile_);
    layout->addWidget(checkUseLegacyCopyPaste_);
    layout->addWidget(checkUseShiftInsertForPasting_);
    layout->addLayout(
        newRow({ checkUseCustomPowershellVersion_, editCustomPowerShellPath_, buttonChangeCustomPowershellVersion_ },
            "layout2"));
    layout->addWidget(buildBackupGroup());
    layout->addLayout(newRow({ buttonSensitiveApplications_ }, "horizontalLayout_6", true));
}

QFrame* PrefPaneAdvanced::buildComboListFolderFrame()
{
    frameComboListFolder_ = newChild<QFrame>(this, "frameComboListFolder");
    labelComboListFolder_ = newChild<QLabel>(frameComboListFolder_, "labelComboListFolder");
    editComboListFolder_ = newReadOnlyEdit(frameComboListFolder_, "editComboListFolder");
    buttonChangeComboListFolder_ = newChild<QPushButton>(frameComboListFolder_, "buttonChangeComboListFolder");
    buttonOpenComboListFolder_ = newChild<QPushButton>(frameComboListFolder_, "buttonOpenComboListFolder");
    buttonResetComboListFolder_ = newChild<QPushButton>(frameComboListFolder_, "buttonResetComboListFolder");
    QHBoxLayout* row = newRow({ labelComboListFolder_, editComboListFolder_, buttonChangeComboListFolder_,
                                  buttonOpenComboListFolder_, buttonResetComboListFolder_ },
        "horizontalLayout_3");
    row->setContentsMargins(0, 0, 0, 0);
    frameComboListFolder_->setLayout(row);
    // In portable mode the folder row is hidden, so its buttons cannot be used.
    frameComboListFolder_->setVisible(!isInPortableMode());
    return frameComboListFolder_;
}

QGroupBox* PrefPaneAdvanced::buildBackupGroup()
{
    groupboxAutoBackup_ = newChild<QGroupBox>(this, "groupboxAutoBackup");
    checkAutoBackup_ = newChild<QCheckBox>(groupboxAutoBackup_, "checkAutoBackup");
    buttonRestoreBackup_ = newChild<QPushButton>(groupboxAutoBackup_, "buttonRestoreBackup");
    checkUseCustomBackupLocation_ = newChild<QCheckBox>(groupboxAutoBackup_, "checkUseCustomBackupLocation");
    editCustomBackupLocation_ = newReadOnlyEdit(groupboxAutoBackup_, "editCustomBackupLocation");
    buttonChangeCustomBackupLocation_ = newChild<QPushButton>(groupboxAutoBackup_, "buttonChangeCustomBackupLocation");
    auto* layout = new QVBoxLayout(groupboxAutoBackup_);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    layout->addLayout(newRow({ checkAutoBackup_, buttonRestoreBackup_ }, "horizontalLayout_14", true));
    layout->addLayout(
        newRow({ checkUseCustomBackupLocation_, editCustomBackupLocation_, buttonChangeCustomBackupLocation_ },
            "horizontalLayout_15"));
    return groupboxAutoBackup_;
}

void PrefPaneAdvanced::connectControls()
{
    connect(spinDelayBetweenKeystrokes_, &QSpinBox::valueChanged, this,
        &PrefPaneAdvanced::onSpinDelayBetweenKeystrokesChanged);
    connect(buttonChangeComboListFolder_, &QPushButton::clicked, this, &PrefPaneAdvanced::onChangeComboListFolder);
    connect(buttonOpenComboListFolder_, &QPushButton::clicked, this, &PrefPaneAdvanced::onOpenComboListFolder);
    connect(buttonResetComboListFolder_, &QPushButton::clicked, this, &PrefPaneAdvanced::onResetComboListFolder);
    connect(checkWriteDebugLogFile_, &QCheckBox::toggled, this, &PrefPaneAdvanced::onCheckWriteDebugLogFile);
    connect(checkUseLegacyCopyPaste_, &QCheckBox::toggled, this, &PrefPaneAdvanced::onCheckUseLegacyCopyPaste);
    connect(
        checkUseShiftInsertForPasting_, &QCheckBox::toggled, this, &PrefPaneAdvanced::onCheckUseShiftInsertForPasting);
    connect(checkUseCustomPowershellVersion_, &QCheckBox::toggled, this,
        &PrefPaneAdvanced::onCheckUseCustomPowerShellVersion);
    connect(buttonChangeCustomPowershellVersion_, &QPushButton::clicked, this,
        &PrefPaneAdvanced::onChangeCustomPowershellVersion);
    connect(checkAutoBackup_, &QCheckBox::toggled, this, &PrefPaneAdvanced::onCheckAutoBackup);
    connect(buttonRestoreBackup_, &QPushButton::clicked, this, &PrefPaneAdvanced::onRestoreBackup);
    connect(
        checkUseCustomBackupLocation_, &QCheckBox::toggled, this, &PrefPaneAdvanced::onCheckUseCustomBackupLocation);
    connect(buttonChangeCustomBackupLocation_, &QPushButton::clicked, this,
        &PrefPaneAdvanced::onChangeCustomBackupLocation);
    connect(buttonSensitiveApplications_, &QPushButton::clicked, this, &PrefPaneAdvanced::onEditSensitiveApplications);
    // After each save of the combo list, updateGui runs again and reads the backup count that
    // enables Restore.
    connect(&ComboManager::instance(), &ComboManager::comboListWasSaved, this, &PrefPaneAdvanced::updateGui);
}

void PrefPaneAdvanced::retranslate()
{
    labelDelayBetweenKeystrokes_->setText(tr("Delay between simulated keystrokes"));
    spinDelayBetweenKeystrokes_->setSuffix(tr("ms"));
    labelComboListFolder_->setText(tr("Combo list folder"));
    buttonChangeComboListFolder_->setText(tr("&Change"));
    buttonOpenComboListFolder_->setText(tr("O&pen"));
    buttonResetComboListFolder_->setText(tr("D&efault"));
    checkWriteDebugLogFile_->setText(tr("Write debug events in a log file"));
    checkUseLegacyCopyPaste_->setText(tr("Use legacy copy/paste"));
    checkUseShiftInsertForPasting_->setText(tr("Use Shift+Insert for pasting"));
    checkUseCustomPowershellVersion_->setText(tr("Use custom PowerShell version"));
    buttonChangeCustomPowershellVersion_->setText(tr("&Change"));
    groupboxAutoBackup_->setTitle(tr("Automatic backup"));
    checkAutoBackup_->setText(tr("Automatically back up combo list files"));
    buttonRestoreBackup_->setText(tr("&Restore"));
    buttonRestoreBackup_->setToolTip(tr("Restore a backup."));
    checkUseCustomBackupLocation_->setText(tr("Use custom backup location"));
    buttonChangeCustomBackupLocation_->setText(tr("&Change"));
    buttonSensitiveApplications_->setText(tr("Sensitive Applications"));
}

void PrefPaneAdvanced::load()
{
    PreferencesManager const& prefs = preferences();
    {
        // A spin box has no silent setter in the base, so its signals are blocked here directly.
        // Without the block, valueChanged would write the value just read back to the preferences.
        QSignalBlocker const blocker(spinDelayBetweenKeystrokes_);
        spinDelayBetweenKeystrokes_->setValue(prefs.delayBetweenKeystrokes());
    }
    // Paths are shown with the platform's separators; onOpenComboListFolder turns the shown text
    // back into Qt's form.
    setTextSilently(editComboListFolder_, QDir::toNativeSeparators(prefs.comboListFolderPath()));
    setCheckedSilently(checkWriteDebugLogFile_, prefs.writeDebugLogFile());
    setCheckedSilently(checkUseLegacyCopyPaste_, prefs.useLegacyCopyPaste());
    setCheckedSilently(checkUseShiftInsertForPasting_, prefs.useShiftInsertForPasting());
    setCheckedSilently(checkUseCustomPowershellVersion_, prefs.useCustomPowershellVersion());
    setTextSilently(editCustomPowerShellPath_, QDir::toNativeSeparators(prefs.customPowershellPath()));
    setCheckedSilently(checkAutoBackup_, prefs.autoBackup());
    setCheckedSilently(checkUseCustomBackupLocation_, prefs.useCustomBackupLocation());
    setTextSilently(editCustomBackupLocation_, QDir::toNativeSeparators(prefs.customBackupLocation()));
    // updateGui runs last, so the enabled states match the values just loaded.
    updateGui();
}

void PrefPaneAdvanced::updateGui()
{
    // The PowerShell controls follow the check box, while the backup location controls follow the
    // stored preference. Both agree after load and after the handlers, which store their value
    // before calling this.
    bool const powershell = checkUseCustomPowershellVersion_->isChecked();
    editCustomPowerShellPath_->setEnabled(powershell);
    buttonChangeCustomPowershellVersion_->setEnabled(powershell);
    // Restore is enabled only while at least one backup file exists.
    buttonRestoreBackup_->setEnabled(BackupManager::instance().backupFileCount() > 0);
    bool const customBackup = preferences().useCustomBackupLocation();
    editCustomBackupLocation_->setEnabled(customBackup);
    buttonChangeCustomBackupLocation_->setEnabled(customBackup);
}

// --- Simple values ----------------------------------------------------------------------------- //

void PrefPaneAdvanced::onSpinDelayBetweenKeystrokesChanged(int value)
{
    preferences().setDelayBetweenKeystrokes(value);
}

void PrefPaneAdvanced::onCheckWriteDebugLogFile(bool checked)
{
    preferences().setWriteDebugLogFile(checked);
    // The log file is switched at once as well as stored, so the choice takes effect immediately.
    if (checked)
        debugLog().enableLogFile(logFilePath());
    else
        debugLog().disableLogFile();
}

void PrefPaneAdvanced::onCheckUseLegacyCopyPaste(bool checked)
{
    preferences().setUseLegacyCopyPaste(checked);
}

void PrefPaneAdvanced::onCheckUseShiftInsertForPasting(bool checked)
{
    preferences().setUseShiftInsertForPasting(checked);
}

// --- PowerShell -------------------------------------------------------------------------------- //

void PrefPaneAdvanced::onCheckUseCustomPowerShellVersion(bool checked)
{
    // Checking the box when the stored path is not executable opens the file dialog first. If the
    // user cancels or picks a file that is not executable, the box is unchecked again silently.
    // Example: stored path empty and the dialog cancelled; both tests fail, the box is unchecked
    // and false is stored.
    if (checked && !isExecutableFile(preferences().customPowershellPath())) {
        askForPowershellExecutable();
        if (!isExecutableFile(preferences().customPowershellPath()))
            setCheckedSilently(checkUseCustomPowershellVersion_, false);
    }
    // The check box's current state, not `checked`, is stored, because the lines above may have
    // reverted it.
    preferences().setUseCustomPowershellVersion(checkUseCustomPowershellVersion_->isChecked());
    updateGui();
}

void PrefPaneAdvanced::onChangeCustomPowershellVersion()
{
    askForPowershellExecutable();
}

void PrefPaneAdvanced::askForPowershellExecutable()
{
    // The dialog starts without a folder. The chosen path is stored as given; only the check box
    // handler tests whether it is executable.
    QString const path = tolvu::Dialogs::getOpenFileName(
        this, tr("Select PowerShell executable"), QString(), tr("Executable files (*.exe);;All files (*.*)"));
    // Cancelling leaves both the preference and the field unchanged.
    if (path.isEmpty())
        return;
    preferences().setCustomPowershellPath(path);
    setTextSilently(editCustomPowerShellPath_, QDir::toNativeSeparators(path));
}

// --- Backups ----------------------------------------------------------------------------------- //

void PrefPaneAdvanced::onCheckAutoBackup(bool checked)
{
    if (!checked) {
        // Turning backups off asks about the existing files. Yes removes them and turns backups
        // off, No only turns backups off, and the default is No.
        QMessageBox::StandardButton const answer = tolvu::Dialogs::question(this, tr("Delete Backup Files?"),
            tr("Do you want to delete all the backup files?"), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
            QMessageBox::No);
        // Any answer other than Yes or No, such as Cancel, puts the check back without a signal
        // and leaves the stored value alone.
        if (answer != QMessageBox::Yes && answer != QMessageBox::No) {
            setCheckedSilently(checkAutoBackup_, true);
            return;
        }
        if (answer == QMessageBox::Yes)
            BackupManager::instance().removeAllBackups();
    }
    preferences().setAutoBackup(checked);
    updateGui();
}

void PrefPaneAdvanced::onCheckUseCustomBackupLocation(bool checked)
{
    // The flag is stored even before any folder has been chosen; the field and its button follow
    // it through updateGui.
    preferences().setUseCustomBackupLocation(checked);
    updateGui();
}

void PrefPaneAdvanced::onChangeCustomBackupLocation()
{
    QString const folder = tolvu::Dialogs::getExistingDirectory(
        this, tr("Custom backup location"), preferences().customBackupLocation(), QFileDialog::ShowDirsOnly);
    // A cancelled dialog changes neither the field nor the preference.
    if (folder.isEmpty())
        return;
    setTextSilently(editCustomBackupLocation_, QDir::toNativeSeparators(folder));
    preferences().setCustomBackupLocation(folder);
    updateGui();
}

void PrefPaneAdvanced::onRestoreBackup()
{
    // The dialog runs modally; afterwards updateGui reads the backup count again for the Restore
    // button.
    BackupRestoreDialog(this).exec();
    updateGui();
}

void PrefPaneAdvanced::onEditSensitiveApplications()
{
    editApplicationPatternList(SensitiveApplicationManager::instance().list(), this);
}

// --- Combo list folder ------------------------------------------------------------------------- //

void PrefPaneAdvanced::onChangeComboListFolder()
{
    // The old file's path is taken before the dialog, while the preferences still name the old
    // folder.
    QString const previousFile = QDir(preferences().comboListFolderPath()).filePath(kComboListFileName);
    QString const folder = tolvu::Dialogs::getExistingDirectory(
        this, tr("Select folder"), preferences().comboListFolderPath(), QFileDialog::ShowDirsOnly);
    // A blank or whitespace-only result counts as a cancel.
    if (folder.trimmed().isEmpty())
        return;
    QString const fileThere = QDir(folder).filePath(kComboListFileName);
    // When the chosen folder holds no combo list file, the list moves there without a question.
    if (!QFileInfo::exists(fileThere)) {
        moveComboListTo(folder, previousFile);
        return;
    }
    // Choice 0 keeps the current list and moves it to the folder. Choice 1 first loads the file
    // found there through restoreBackup and then moves. Choice 2, or any other result, changes
    // nothing.
    int const choice = tolvu::Dialogs::choice(this, QMessageBox::Warning, tr("Overwrite"),
        tr("The selected folder already contains a combo list file do you want to overwrite this list or to "
           "replace the current combo list With the content of this file?"),
        { tr("Overwrite file"), tr("Replace Current List"), tr("Cancel") });
    // If loading that file fails, the error is shown and the folder stays as it was.
    if (choice == 1 && !ComboManager::instance().restoreBackup(fileThere)) {
        showComboListFolderError();
        return;
    }
    if (choice == 0 || choice == 1)
        moveComboListTo(folder, previousFile);
}

bool PrefPaneAdvanced::moveComboListTo(QString const& folder, QString const& previousFile)
{
    // A refused path shows the error and leaves the field and the old file untouched.
    if (!preferences().setComboListFolderPath(folder)) {
        showComboListFolderError();
        return false;
    }
    setTextSilently(editComboListFolder_, QDir::toNativeSeparators(folder));
    QString const newFile = QDir(folder).filePath(kComboListFileName);
    // Choosing the same folder again keeps the file just saved there; and the old file goes only once
    // the list is safe in the new one.
    QFileInfo const saved(newFile);
    // Example: moving from folder A to folder B, once B's comboList.json exists and resolves to a
    // different file than A's, A's file is deleted. Choosing A again makes both canonical paths
    // equal, so nothing is removed. If B holds no file, A's file is kept.
    if (saved.exists() && saved.canonicalFilePath() != QFileInfo(previousFile).canonicalFilePath())
        QFile::remove(previousFile);
    return true;
}

void PrefPaneAdvanced::showComboListFolderError()
{
    tolvu::Dialogs::critical(this, tr("Error"), tr("The location of the combo list folder could not be changed."));
}

void PrefPaneAdvanced::onResetComboListFolder()
{
    // Any answer other than Yes leaves the folder as it is.
    if (tolvu::Dialogs::question(this, tr("Reset Folder"), tr("Reset the combo list folder?")) != QMessageBox::Yes)
        return;
    QString const folder = PreferencesManager::defaultComboListFolderPath();
    if (!preferences().setComboListFolderPath(folder)) {
        tolvu::Dialogs::critical(this, tr("Error"), tr("The location of the combo list folder could not be reset."));
        return;
    }
    setTextSilently(editComboListFolder_, QDir::toNativeSeparators(folder));
    // The list is saved into the default folder at once; nothing is removed from the previous
    // folder.
    ComboManager::instance().saveComboListToFile();
}

void PrefPaneAdvanced::onOpenComboListFolder()
{
    // The folder is read back from the field and its native separators are turned into Qt's form.
    // A folder that no longer exists opens nothing.
    QString const folder = QDir::fromNativeSeparators(editComboListFolder_->text());
    if (QDir(folder).exists())
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
