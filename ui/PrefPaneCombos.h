#ifndef VARNEL_UI_PREFPANECOMBOS_H
#define VARNEL_UI_PREFPANECOMBOS_H

#include "ui/PrefPane.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

/// How combos are triggered (automatically, after a space, or by a shortcut), the default matching
/// options of new combos, and the picker window with its global shortcut.
class PrefPaneCombos : public PrefPane {
    Q_OBJECT
public:
    explicit PrefPaneCombos(QWidget* parent = nullptr);

    void load() override;

public slots:
    void updateGui() override;
    void onRadioAutomaticComboTrigger(bool checked);
    void onCheckComboTriggersOnSpace(bool checked);
    void onCheckKeepFinalSpace(bool checked);
    void onChangeComboTriggerShortcut();
    void onResetComboTriggerShortcut();
    void onChangeDefaultMatchingMode();
    void onChangeDefaultCaseSensitivity();
    void onCheckEnablePickerWindow(bool checked);
    void onChangePickerWindowShortcut();
    void onResetPickerWindowShortcut();

protected:
    void retranslate() override;

private:
    void buildForm();
    QGroupBox* buildTriggerGroup();
    QGroupBox* buildDefaultBehaviorGroup();
    QGroupBox* buildPickerGroup();
    void connectControls();
    void loadMatchingBoxes();
    void showShortcuts();
    /// Registers the picker's hot key from the preferences; on failure says so and unticks the box
    /// (the stored preference stays).
    void registerPickerShortcutAgain();
    void reportPickerShortcutFailure();

    QGroupBox* groupBox_ = nullptr;
    QRadioButton* radioComboTriggerAuto_ = nullptr;
    QCheckBox* checkComboTriggersOnSpace_ = nullptr;
    QCheckBox* checkKeepFinalSpaceCharacter_ = nullptr;
    QRadioButton* radioComboTriggerManual_ = nullptr;
    QLineEdit* editComboTriggerShortcut_ = nullptr;
    QPushButton* buttonChangeComboTriggerShortcut_ = nullptr;
    QPushButton* buttonResetComboTriggerShortcut_ = nullptr;
    QGroupBox* groupBoxDefaultBehavior_ = nullptr;
    QLabel* labelMatchingMode_ = nullptr;
    QComboBox* comboMatchingMode_ = nullptr;
    QLabel* labelCaseSensitivity_ = nullptr;
    QComboBox* comboCaseSensitivity_ = nullptr;
    QGroupBox* groupPickerWindow_ = nullptr;
    QCheckBox* checkEnablePickerWindow_ = nullptr;
    QLabel* labelPickerWindowShortcut_ = nullptr;
    QLineEdit* editPickerWindowShortcut_ = nullptr;
    QPushButton* buttonChangePickerWindowShortcut_ = nullptr;
    QPushButton* buttonResetPickerWindowShortcut_ = nullptr;
};

#endif
