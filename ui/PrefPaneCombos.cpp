/*
 * Builds and drives the combos tab of the preferences dialog: three group boxes for how combos are
 * triggered, the default matching options and the picker window. Every control writes its
 * preference as soon as it changes, through slots wired once in connectControls. load copies the
 * stored values back into the controls, and updateGui then enables or greys controls from the
 * controls' own states. The two shortcut fields are redrawn by showShortcuts. The picker's
 * shortcut is handed to the global shortcut manager, and a failure there unticks the picker box
 * while its stored preference is left as set.
 */
#include "ui/PrefPaneCombos.h"
#include "data/PreferencesManager.h"
#include "tolvu/GlobalShortcutManager.h"
#include "tolvu/widgets/Dialogs.h"
#include "ui/MatchingOptions.h"
#include "ui/ShortcutDialog.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

PrefPaneCombos::PrefPaneCombos(QWidget* parent)
    : PrefPane(parent)
{
    // buildForm must come first, because connectControls and retranslate dereference the widget
    // pointers, which stay null until the build methods create them.
    buildForm();
    connectControls();
    retranslate();
}

void PrefPaneCombos::buildForm()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildTriggerGroup());
    layout->addWidget(buildDefaultBehaviorGroup());
    layout->addWidget(buildPickerGroup());
}

QGroupBox* PrefPaneCombos::buildTriggerGroup()
{
    // The group is kept in groupBox_ as well as returned, because retranslate sets its title
    // later.
    groupBox_ = newChild<QGroupBox>(this, "groupBox");
    radioComboTriggerAuto_ = newChild<QRadioButton>(groupBox_, "radioComboTriggerAuto");
    checkComboTriggersOnSpace_ = newChild<QCheckBox>(groupBox_, "checkComboTriggersOnSpace");
    checkKeepFinalSpaceCharacter_ = newChild<QCheckBox>(groupBox_, "checkKeepFinalSpaceCharacter");
    radioComboTriggerManual_ = newChild<QRadioButton>(groupBox_, "radioComboTriggerManual");
    editComboTriggerShortcut_ = newShortcutEdit(groupBox_, "editComboTriggerShortcut");
    buttonChangeComboTriggerShortcut_ = newChild<QPushButton>(groupBox_, "buttonChangeComboTriggerShortcut");
    buttonResetComboTriggerShortcut_ = newChild<QPushButton>(groupBox_, "buttonResetComboTriggerShortcut");
    QHBoxLayout* automatic
        = newRow({ radioComboTriggerAuto_, checkComboTriggersOnSpace_, checkKeepFinalSpaceCharacter_ }, "layout1");
    // The trailing stretch keeps the row's controls packed at the left when the pane is wider than
    // they are.
    automatic->addStretch(1);
    QHBoxLayout* manual = newRow({ radioComboTriggerManual_, editComboTriggerShortcut_,
                                     buttonChangeComboTriggerShortcut_, buttonResetComboTriggerShortcut_ },
        "layout2");
    manual->addStretch(1);
    // Both radios end up inside groupBox_ through this layout, so Qt's auto-exclusivity makes them
    // one group where checking either unchecks the other.
    auto* layout = new QVBoxLayout(groupBox_);
    layout->addLayout(automatic);
    layout->addLayout(manual);
    return groupBox_;
}

QGroupBox* PrefPaneCombos::buildDefaultBehaviorGroup()
{
    groupBoxDefaultBehavior_ = newChild<QGroupBox>(this, "groupBoxDefaultBehavior");
    labelMatchingMode_ = newChild<QLabel>(groupBoxDefaultBehavior_, "labelMatchingMode");
    comboMatchingMode_ = newChild<QComboBox>(groupBoxDefaultBehavior_, "comboMatchingMode");
    labelMatchingMode_->setBuddy(comboMatchingMode_);
    labelCaseSensitivity_ = newChild<QLabel>(groupBoxDefaultBehavior_, "labelCaseSensitivity");
    comboCaseSensitivity_ = newChild<QComboBox>(groupBoxDefaultBehavior_, "comboCaseSensitivity");
    labelCaseSensitivity_->setBuddy(comboCaseSensitivity_);
    auto* grid = new QGridLayout(groupBoxDefaultBehavior_);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->addWidget(labelMatchingMode_, 0, 0);
    grid->addWidget(comboMatchingMode_, 0, 1);
    grid->addWidget(labelCaseSensitivity_, 1, 0);
    grid->addWidget(comboCaseSensitivity_, 1, 1);
    // The empty third column takes all spare width, so the labels and combos keep their natural
    // size instead of stretching.
    grid->setColumnStretch(2, 1);
    return groupBoxDefaultBehavior_;
}

QGroupBox* PrefPaneCombos::buildPickerGroup()
{
    groupPickerWindow_ = newChild<QGroupBox>(this, "groupPickerWindow");
    checkEnablePickerWindow_ = newChild<QCheckBox>(groupPickerWindow_, "checkEnablePickerWindow");
    labelPickerWindowShortcut_ = newChild<QLabel>(groupPickerWindow_, "labelPickerWindowShortcut");
    editPickerWindowShortcut_ = newShortcutEdit(groupPickerWindow_, "editPickerWindowShortcut");
    buttonChangePickerWindowShortcut_ = newChild<QPushButton>(groupPickerWindow_, "buttonChangePickerWindowShortcut");
    buttonResetPickerWindowShortcut_ = newChild<QPushButton>(groupPickerWindow_, "buttonResetPickerWindowShortcut");
    QHBoxLayout* shortcut = newRow({ labelPickerWindowShortcut_, editPickerWindowShortcut_,
                                       buttonChangePickerWindowShortcut_, buttonResetPickerWindowShortcut_ },
        "layout3");
    shortcut->addStretch(1);
    auto* layout = new QVBoxLayout(groupPickerWindow_);
    layout->addWidget(checkEnablePickerWindow_);
    layout->addLayout(shortcut);
    return groupPickerWindow_;
}

void PrefPaneCombos::connectControls()
{
    // Only the automatic radio is connected: choosing Manual unchecks it and emits toggled(false),
    // so this one slot records both choices.
    connect(radioComboTriggerAuto_, &QRadioButton::toggled, this, &PrefPaneCombos::onRadioAutomaticComboTrigger);
    connect(checkComboTriggersOnSpace_, &QCheckBox::toggled, this, &PrefPaneCombos::onCheckComboTriggersOnSpace);
    connect(checkKeepFinalSpaceCharacter_, &QCheckBox::toggled, this, &PrefPaneCombos::onCheckKeepFinalSpace);
    connect(
        buttonChangeComboTriggerShortcut_, &QPushButton::clicked, this, &PrefPaneCombos::onChangeComboTriggerShortcut);
    connect(
        buttonResetComboTriggerShortcut_, &QPushButton::clicked, this, &PrefPaneCombos::onResetComboTriggerShortcut);
    // The index passed by currentIndexChanged is dropped; the slot reads the selected value back
    // from the combo itself.
    connect(comboMatchingMode_, &QComboBox::currentIndexChanged, this, &PrefPaneCombos::onChangeDefaultMatchingMode);
    connect(
        comboCaseSensitivity_, &QComboBox::currentIndexChanged, this, &PrefPaneCombos::onChangeDefaultCaseSensitivity);
    connect(checkEnablePickerWindow_, &QCheckBox::toggled, this, &PrefPaneCombos::onCheckEnablePickerWindow);
    connect(
        buttonChangePickerWindowShortcut_, &QPushButton::clicked, this, &PrefPaneCombos::onChangePickerWindowShortcut);
    connect(
        buttonResetPickerWindowShortcut_, &QPushButton::clicked, this, &PrefPaneCombos::onResetPickerWindowShortcut);
}

void PrefPaneCombos::retranslate()
{
    groupBox_->setTitle(tr("Combo triggering"));
    radioComboTriggerAuto_->setText(tr("Automatic"));
    checkComboTriggersOnSpace_->setText(tr("Trigger only after spacebar is pressed"));
    checkKeepFinalSpaceCharacter_->setText(tr("Keep the final space character"));
    radioComboTriggerManual_->setText(tr("Manual, using the shortcut"));
    buttonChangeComboTriggerShortcut_->setText(tr("C&hange"));
    buttonResetComboTriggerShortcut_->setText(tr("De&fault"));
    groupBoxDefaultBehavior_->setTitle(tr("Default behavior"));
    labelMatchingMode_->setText(tr("Default matching mode"));
    labelCaseSensitivity_->setText(tr("Default case sensitivity"));
    groupPickerWindow_->setTitle(tr("Picker window"));
    checkEnablePickerWindow_->setText(tr("Enable picker window"));
    labelPickerWindowShortcut_->setText(tr("Shortcut"));
    buttonChangePickerWindowShortcut_->setText(tr("C&hange"));
    buttonResetPickerWindowShortcut_->setText(tr("De&fault"));
    // The boxes' entries and the shortcuts' names are translated too.
    loadMatchingBoxes();
    showShortcuts();
}

void PrefPaneCombos::load()
{
    PreferencesManager const& prefs = preferences();
    bool const automatic = prefs.useAutomaticSubstitution();
    // Checking one radio is enough, since the exclusive group unchecks the other.
    setCheckedSilently(
        automatic ? static_cast<QAbstractButton*>(radioComboTriggerAuto_) : radioComboTriggerManual_, true);
    setCheckedSilently(checkComboTriggersOnSpace_, prefs.comboTriggersOnSpace());
    setCheckedSilently(checkKeepFinalSpaceCharacter_, prefs.keepFinalSpaceCharacter());
    setCheckedSilently(checkEnablePickerWindow_, prefs.comboPickerEnabled());
    loadMatchingBoxes();
    showShortcuts();
    // updateGui reads the controls just set, so it must run after them.
    updateGui();
}

void PrefPaneCombos::loadMatchingBoxes()
{
    fillMatchingModeCombo(comboMatchingMode_, false);
    selectMatchingModeInCombo(comboMatchingMode_, preferences().defaultMatchingMode(), true);
    fillCaseSensitivityCombo(comboCaseSensitivity_, false);
    selectCaseSensitivityInCombo(comboCaseSensitivity_, preferences().defaultCaseSensitivity(), true);
}

void PrefPaneCombos::showShortcuts()
{
    setTextSilently(editComboTriggerShortcut_, shortcutText(preferences().comboTriggerShortcut()));
    setTextSilently(editPickerWindowShortcut_, shortcutText(preferences().comboPickerShortcut()));
}

void PrefPaneCombos::updateGui()
{
    bool const automatic = radioComboTriggerAuto_->isChecked();
    // The keep-final-space box needs both Automatic and the spacebar box: Automatic with the
    // spacebar box clear disables it, and Manual disables both boxes while enabling the shortcut
    // row.
    checkComboTriggersOnSpace_->setEnabled(automatic);
    checkKeepFinalSpaceCharacter_->setEnabled(automatic && checkComboTriggersOnSpace_->isChecked());
    bool const manual = radioComboTriggerManual_->isChecked();
    for (QWidget* widget :
        { static_cast<QWidget*>(editComboTriggerShortcut_), static_cast<QWidget*>(buttonChangeComboTriggerShortcut_),
            static_cast<QWidget*>(buttonResetComboTriggerShortcut_) })
        widget->setEnabled(manual);
    // The picker's shortcut row follows its checkbox, which reportPickerShortcutFailure may untick
    // without changing the preference.
    bool const picker = checkEnablePickerWindow_->isChecked();
    for (QWidget* widget : { static_cast<QWidget*>(labelPickerWindowShortcut_),
             static_cast<QWidget*>(editPickerWindowShortcut_), static_cast<QWidget*>(buttonChangePickerWindowShortcut_),
             static_cast<QWidget*>(buttonResetPickerWindowShortcut_) })
        widget->setEnabled(picker);
}

// --- Triggering -------------------------------------------------------------------------------- //

void PrefPaneCombos::onRadioAutomaticComboTrigger(bool checked)
{
    // Runs for either radio, with checked false when Manual was chosen; updateGui then moves the
    // enabling between the two rows.
    preferences().setUseAutomaticSubstitution(checked);
    updateGui();
}

void PrefPaneCombos::onCheckComboTriggersOnSpace(bool checked)
{
    preferences().setComboTriggersOnSpace(checked);
    // The keep-final-space box's enabled state depends on this box, hence the refresh.
    updateGui();
}

void PrefPaneCombos::onCheckKeepFinalSpace(bool checked)
{
    preferences().setKeepFinalSpaceCharacter(checked);
    updateGui();
}

void PrefPaneCombos::onChangeComboTriggerShortcut()
{
    // The dialog replaces this local pointer only on OK, so cancelling leaves the preference as it
    // was; showShortcuts redraws the field in both cases.
    SpShortcut shortcut = preferences().comboTriggerShortcut();
    // false lets the trigger shortcut use the Windows key, unlike the picker's shortcut.
    if (ShortcutDialog::editShortcut(shortcut, false, this))
        preferences().setComboTriggerShortcut(shortcut);
    showShortcuts();
}

void PrefPaneCombos::onResetComboTriggerShortcut()
{
    // Resets straight to the default without a dialog; unlike the picker's reset, nothing is
    // registered with the global shortcut manager here.
    preferences().setComboTriggerShortcut(PreferencesManager::defaultComboTriggerShortcut());
    showShortcuts();
}

void PrefPaneCombos::onChangeDefaultMatchingMode()
{
    preferences().setDefaultMatchingMode(selectedMatchingModeInCombo(comboMatchingMode_));
}

void PrefPaneCombos::onChangeDefaultCaseSensitivity()
{
    preferences().setDefaultCaseSensitivity(selectedCaseSensitivityInCombo(comboCaseSensitivity_));
}

// --- Picker window ----------------------------------------------------------------------------- //

void PrefPaneCombos::onCheckEnablePickerWindow(bool checked)
{
    // Unticking drops every global shortcut at once. Ticking tries to register the stored shortcut
    // and, on failure, opens the shortcut dialog so another one can be chosen; that dialog path
    // itself reports the error and unticks the box if registration fails again.
    preferences().setComboPickerEnabled(checked);
    if (!checked)
        tolvu::globalShortcutManager().removeAll();
    else if (!preferences().registerPickerShortcut())
        onChangePickerWindowShortcut(); // the user picks a shortcut that can be registered
    updateGui();
}

void PrefPaneCombos::onChangePickerWindowShortcut()
{
    // Overwritten by editPickerShortcut, which stores the registration result through this
    // non-null pointer.
    bool registered = true;
    // editPickerShortcut unregisters every global shortcut, runs the dialog and stores the
    // shortcut only on OK. It then calls this lambda to register whichever shortcut is now stored,
    // whether OK was pressed or not.
    ShortcutDialog::editPickerShortcut(
        this, [this] { return preferences().registerPickerShortcut(); }, &registered);
    showShortcuts();
    // A failed registration shows an error and unticks the picker box; the updateGui below then
    // greys the shortcut row.
    if (!registered)
        reportPickerShortcutFailure();
    updateGui();
}

void PrefPaneCombos::onResetPickerWindowShortcut()
{
    // Stores the default shortcut, then tries to register it through registerPickerShortcutAgain,
    // which reports failure the same way as a change made through the dialog.
    preferences().setComboPickerShortcut(PreferencesManager::defaultComboPickerShortcut());
    showShortcuts();
    registerPickerShortcutAgain();
}

void PrefPaneCombos::registerPickerShortcutAgain()
{
    if (!preferences().registerPickerShortcut())
        reportPickerShortcutFailure();
    updateGui();
}

void PrefPaneCombos::reportPickerShortcutFailure()
{
    tolvu::Dialogs::critical(
        this, tr("Error"), tr("The shortcut could not be registered. Combo picker will be disabled"));
    // Only the checkbox changes here; the enabled preference stays set, and each caller runs
    // updateGui afterwards to grey the shortcut row.
    setCheckedSilently(checkEnablePickerWindow_, false);
}
