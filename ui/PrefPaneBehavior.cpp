/*
 * Implements the behavior pane. The constructor builds the form, arms a one-shot timer that clears
 * the update-status label, wires the controls and sets the texts. Toggles and buttons write to the
 * preferences at once. Sound changes also make ComboManager reload its sound, because it reads the
 * new values from the preferences. UpdateManager's signals drive the status label and the Check
 * Now button. load fills the controls silently, then calls updateGui, which enables the sound and
 * shortcut controls from the check boxes' states. validateInput rejects an unusable custom sound.
 */
#include "ui/PrefPaneBehavior.h"
#include "data/AppPaths.h"
#include "data/PreferencesManager.h"
#include "data/UserFolders.h"
#include "engine/ComboManager.h"
#include "tolvu/widgets/Dialogs.h"
#include "ui/ShortcutDialog.h"
#include "ui/UpdateManager.h"
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PrefPaneBehavior::PrefPaneBehavior(QWidget* parent)
    : PrefPane(parent)
{
    buildForm();
    // The timer runs once per message, so the label clears statusDisplayMs after the latest status
    // and stays empty afterwards.
    statusTimer_.setSingleShot(true);
    // This connection needs the label that buildForm created, so buildForm must run first.
    connect(&statusTimer_, &QTimer::timeout, labelUpdateCheckStatus_, &QLabel::clear);
    connectControls();
    retranslate();
}

void PrefPaneBehavior::buildForm()
{
    checkAutoCheckForUpdates_ = newChild<QCheckBox>(this, "checkAutoCheckForUpdates");
    buttonCheckNow_ = newChild<QPushButton>(this, "buttonCheckNow");
    labelUpdateCheckStatus_ = newChild<QLabel>(this, "labelUpdateCheckStatus");
    checkAutoStart_ = newChild<QCheckBox>(this, "checkAutoStart");
    // The login-start option is hidden in portable mode, and onCheckAutoStart ignores it there as
    // well.
    checkAutoStart_->setVisible(!isInPortableMode());
    checkPlaySoundOnCombo_ = newChild<QCheckBox>(this, "checkPlaySoundOnCombo");
    checkUseCustomSound_ = newChild<QCheckBox>(this, "checkUseCustomSound");
    frameCustomSound_ = newChild<QFrame>(this, "frameCustomSound");
    editCustomSound_ = newReadOnlyEdit(frameCustomSound_, "editCustomSound");
    buttonChangeCustomSound_ = newChild<QPushButton>(frameCustomSound_, "buttonChangeCustomSound");
    buttonPlay_ = newChild<QPushButton>(frameCustomSound_, "buttonPlay");
    checkAppEnableDisable_ = newChild<QCheckBox>(this, "checkAppEnableDisable");
    frameAppEnableDisableShortcut_ = newChild<QFrame>(this, "frameAppEnableDisableShortcut");
    frameAppEnableDisableShortcut_->setMinimumWidth(100);
    editAppEnableDisableShortcut_ = newShortcutEdit(frameAppEnableDisableShortcut_, "editAppEnableDisableShortcut");
    buttonChangeAppEnableDisableShortcut_
        = newChild<QPushButton>(frameAppEnableDisableShortcut_, "buttonChangeAppEnableDisableShortcut");
    buttonDefaultAppEnableDisableShortcut_
        = newChild<QPushButton>(frameAppEnableDisableShortcut_, "buttonDefaultAppEnableDisableShortcut");

    auto* soundRow = newRow({ editCustomSound_, buttonChangeCustomSound_, buttonPlay_ }, "horizontalLayout");
    // With zero margins, the rows inside the frames line up with the pane's other rows instead of
    // being inset.
    soundRow->setContentsMargins(0, 0, 0, 0);
    frameCustomSound_->setLayout(soundRow);
    auto* shortcutRow = newRow({ editAppEnableDisableShortcut_, buttonChangeAppEnableDisableShortcut_,
                                   buttonDefaultAppEnableDisableShortcut_ },
        "horizontalLayout_13");
    shortcutRow->setContentsMargins(0, 0, 0, 0);
    frameAppEnableDisableShortcut_->setLayout(shortcutRow);

    QHBoxLayout* updateRow = newRow({ checkAutoCheckForUpdates_, buttonCheckNow_, labelUpdateCheckStatus_ }, "layout2");
    // Only the status label stretches, so it takes the spare width and long messages do not push
    // the check box and button apart.
    updateRow->setStretchFactor(labelUpdateCheckStatus_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(updateRow);
    layout->addWidget(checkAutoStart_);
    layout->addWidget(checkPlaySoundOnCombo_);
    layout->addLayout(newRow({ checkUseCustomSound_, frameCustomSound_ }, "layout4"));
    layout->addLayout(newRow({ checkAppEnableDisable_, frameAppEnableDisableShortcut_ }, "layout3"));
}

void PrefPaneBehavior::connectControls()
{
    connect(checkAutoCheckForUpdates_, &QCheckBox::toggled, this, &PrefPaneBehavior::onCheckAutoCheckForUpdates);
    // Check Now goes straight to UpdateManager; the pane only learns the result through the
    // signals connected below.
    connect(buttonCheckNow_, &QPushButton::clicked, &UpdateManager::instance(),
        &UpdateManager::checkForUpdateWithoutSkipCheck);
    connect(checkAutoStart_, &QCheckBox::toggled, this, &PrefPaneBehavior::onCheckAutoStart);
    connect(checkPlaySoundOnCombo_, &QCheckBox::toggled, this, &PrefPaneBehavior::onCheckPlaySoundOnCombo);
    connect(checkUseCustomSound_, &QCheckBox::toggled, this, &PrefPaneBehavior::onCheckUseCustomSound);
    connect(buttonChangeCustomSound_, &QPushButton::clicked, this, &PrefPaneBehavior::onChangeCustomSound);
    connect(buttonPlay_, &QPushButton::clicked, this, &PrefPaneBehavior::onPlaySoundButton);
    connect(
        checkAppEnableDisable_, &QCheckBox::toggled, this, &PrefPaneBehavior::onCheckEnableAppEnableDisableShortcut);
    connect(buttonChangeAppEnableDisableShortcut_, &QPushButton::clicked, this,
        &PrefPaneBehavior::onChangeAppEnableDisableShortcut);
    connect(buttonDefaultAppEnableDisableShortcut_, &QPushButton::clicked, this,
        &PrefPaneBehavior::onResetAppEnableDisableShortcut);
    UpdateManager const* updates = &UpdateManager::instance();
    connect(updates, &UpdateManager::startedUpdateCheck, this, &PrefPaneBehavior::onUpdateCheckStarted);
    connect(updates, &UpdateManager::finishedUpdateCheck, this, &PrefPaneBehavior::onUpdateCheckFinished);
    connect(updates, &UpdateManager::updateIsAvailable, this, &PrefPaneBehavior::onUpdateIsAvailable);
    connect(updates, &UpdateManager::noUpdateIsAvailable, this, &PrefPaneBehavior::onNoUpdateIsAvailable);
    connect(updates, &UpdateManager::updateCheckFailed, this, &PrefPaneBehavior::onUpdateCheckFailed);
}

void PrefPaneBehavior::retranslate()
{
    checkAutoCheckForUpdates_->setText(tr("Automatically check for &updates"));
    buttonCheckNow_->setText(tr("&Check Now"));
    checkAutoStart_->setText(tr("&Automatically start Varnel at login"));
    checkPlaySoundOnCombo_->setText(tr("&Play sound on combo"));
    checkUseCustomSound_->setText(tr("Use custom sound"));
    buttonChangeCustomSound_->setText(tr("Cha&nge"));
    buttonPlay_->setText(tr("&Play"));
    checkAppEnableDisable_->setText(tr("Use shortcut to enable/disable Varnel"));
    buttonChangeAppEnableDisableShortcut_->setText(tr("&Change"));
    buttonDefaultAppEnableDisableShortcut_->setText(tr("&Default"));
    showAppEnableDisableShortcut(); // the keys' names are translated too
}

void PrefPaneBehavior::load()
{
    PreferencesManager const& prefs = preferences();
    // Silent setters keep the toggle handlers from firing, so loading neither writes back to the
    // preferences nor reloads the sound.
    setCheckedSilently(checkAutoCheckForUpdates_, prefs.autoCheckForUpdate());
    setCheckedSilently(checkAutoStart_, prefs.autoStartAtLogin());
    setCheckedSilently(checkPlaySoundOnCombo_, prefs.playSoundOnCombo());
    setCheckedSilently(checkUseCustomSound_, prefs.useCustomSound());
    setTextSilently(editCustomSound_, QDir::toNativeSeparators(prefs.customSoundPath()));
    setCheckedSilently(checkAppEnableDisable_, prefs.enableAppEnableDisableShortcut());
    // The shortcut text is drawn from the preferences, not from a check box, so it is refreshed
    // separately.
    showAppEnableDisableShortcut();
    // Runs last because it reads the check states that were just restored.
    updateGui();
}

void PrefPaneBehavior::updateGui()
{
    bool const sound = checkPlaySoundOnCombo_->isChecked();
    checkUseCustomSound_->setEnabled(sound);
    // Disabling the frame also disables the edit and buttons inside it, whatever the custom-sound
    // box says.
    frameCustomSound_->setEnabled(sound);
    bool const customSound = checkUseCustomSound_->isChecked();
    // The casts give the brace list one element type, so it can be iterated as a list of QWidget
    // pointers.
    for (QWidget* widget : { static_cast<QWidget*>(editCustomSound_), static_cast<QWidget*>(buttonChangeCustomSound_),
             static_cast<QWidget*>(buttonPlay_) })
        widget->setEnabled(customSound);
    frameAppEnableDisableShortcut_->setEnabled(checkAppEnableDisable_->isChecked());
}

bool PrefPaneBehavior::validateInput()
{
    // The path only matters when both boxes are checked; otherwise any text, even an empty one, is
    // accepted.
    if (!checkPlaySoundOnCombo_->isChecked() || !checkUseCustomSound_->isChecked())
        return true;
    // The edit shows native separators, so they are converted back before the file is checked.
    QFileInfo const file(QDir::fromNativeSeparators(editCustomSound_->text()));
    // Accepts the path only when it is non-empty, names a regular file and that file can be read.
    if (!editCustomSound_->text().isEmpty() && file.isFile() && file.isReadable())
        return true;
    // Tells the user why the input is refused; the false result reports the refusal to the caller.
    tolvu::Dialogs::critical(this, tr("Error"), tr("The path of the custom sound file is invalid."));
    return false;
}

// --- Update check status ----------------------------------------------------------------------- //

void PrefPaneBehavior::showStatus(QString const& message)
{
    labelUpdateCheckStatus_->setText(message);
    // Restarting the timer gives each new message the full display time, even if an earlier one
    // was still showing.
    statusTimer_.start(statusDisplayMs);
}

void PrefPaneBehavior::onUpdateIsAvailable(SpLatestVersionInfo latestVersionInfo)
{
    // A null info pointer still reports an update, just without the name and version.
    showStatus(latestVersionInfo
            ? tr("%1 v%2 is available.")
                  .arg(QString::fromLatin1(kApplicationName), latestVersionInfo->version().toString())
            : tr("A new version is available."));
}

void PrefPaneBehavior::onNoUpdateIsAvailable()
{
    showStatus(tr("The software is up to date."));
}

void PrefPaneBehavior::onUpdateCheckStarted()
{
    // While a check runs the button stays disabled, so it cannot start a second check.
    buttonCheckNow_->setEnabled(false);
}

void PrefPaneBehavior::onUpdateCheckFinished()
{
    buttonCheckNow_->setEnabled(true);
}

void PrefPaneBehavior::onUpdateCheckFailed()
{
    showStatus(tr("Update check failed."));
}

// --- Change handlers --------------------------------------------------------------------------- //

void PrefPaneBehavior::onCheckAutoCheckForUpdates(bool checked)
{
    preferences().setAutoCheckForUpdate(checked);
}

void PrefPaneBehavior::onCheckAutoStart(bool checked)
{
    // In portable mode the toggle is ignored and nothing is stored.
    if (!isInPortableMode())
        preferences().setAutoStartAtLogin(checked);
}

void PrefPaneBehavior::onCheckPlaySoundOnCombo(bool checked)
{
    preferences().setPlaySoundOnCombo(checked);
    // The preference is stored first because ComboManager reloads its sound from the preferences.
    ComboManager::instance().loadSoundFromPreferences();
    updateGui();
}

void PrefPaneBehavior::onCheckUseCustomSound(bool checked)
{
    preferences().setUseCustomSound(checked);
    ComboManager::instance().loadSoundFromPreferences();
    updateGui();
}

void PrefPaneBehavior::onChangeCustomSound()
{
    QString const current = preferences().customSoundPath();
    // The file dialog opens at the current sound file, or at the user files folder when none is
    // set yet.
    QString const start = current.isEmpty() ? userFilesFolder() : current;
    QString const path = tolvu::Dialogs::getOpenFileName(
        nullptr, tr("Select custom sound file"), start, tr("WAV files (*.wav);;All files (*.*)"));
    // An empty result means the dialog was cancelled, so the edit and the preferences stay as they
    // were.
    if (path.isEmpty())
        return;
    setTextSilently(editCustomSound_, QDir::toNativeSeparators(path));
    // The preference keeps the path as the dialog returned it; only the edit shows native
    // separators.
    preferences().setCustomSoundPath(path);
    ComboManager::instance().loadSoundFromPreferences();
}

void PrefPaneBehavior::onPlaySoundButton()
{
    // Plays only when the stored custom sound file exists; the sound itself is the one
    // ComboManager last loaded.
    if (QFileInfo::exists(preferences().customSoundPath()))
        ComboManager::instance().playSound();
}

void PrefPaneBehavior::onCheckEnableAppEnableDisableShortcut(bool checked)
{
    preferences().setEnableAppEnableDisableShortcut(checked);
    updateGui();
}

void PrefPaneBehavior::onChangeAppEnableDisableShortcut()
{
    SpShortcut shortcut = preferences().appEnableDisableShortcut();
    // The dialog edits the local copy in place; a false result means it was cancelled, so nothing
    // is saved.
    if (!ShortcutDialog::editShortcut(shortcut, false, this))
        return;
    preferences().setAppEnableDisableShortcut(shortcut);
    showAppEnableDisableShortcut();
}

void PrefPaneBehavior::onResetAppEnableDisableShortcut()
{
    preferences().setAppEnableDisableShortcut(PreferencesManager::defaultAppEnableDisableShortcut());
    showAppEnableDisableShortcut();
}

void PrefPaneBehavior::showAppEnableDisableShortcut()
{
    // Set silently so that filling the edit does not count as a user edit.
    setTextSilently(editAppEnableDisableShortcut_, shortcutText(preferences().appEnableDisableShortcut()));
}
