/*
 * Declares the advanced preferences pane, a PrefPane subclass. It overrides load, updateGui and
 * retranslate, offers one public slot per control, and builds its form through private helpers:
 * buildForm, plus one helper for the combo-list-folder frame and one for the backup group. It also
 * declares connectControls for wiring the controls. Every widget is held through a raw pointer
 * member that starts out null.
 */
#ifndef VARNEL_UI_PREFPANEADVANCED_H
#define VARNEL_UI_PREFPANEADVANCED_H

#include "ui/PrefPane.h"

// Forward declarations are enough because the header only names pointers to these widgets; the
// source file must include the full headers before it dereferences them.
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

/// Keystroke delay, the combo list folder, the debug log file, pasting, PowerShell, automatic backups
/// and the sensitive applications.
class PrefPaneAdvanced : public PrefPane {
    Q_OBJECT
public:
    explicit PrefPaneAdvanced(QWidget* parent = nullptr);

    // Overrides PrefPane's load for this pane's settings.
    void load() override;

public slots:
    void updateGui() override;
    void onSpinDelayBetweenKeystrokesChanged(int value);
    void onChangeComboListFolder();
    void onResetComboListFolder();
    void onOpenComboListFolder();
    void onCheckWriteDebugLogFile(bool checked);
    void onCheckUseLegacyCopyPaste(bool checked);
    void onCheckUseShiftInsertForPasting(bool checked);
    void onCheckUseCustomPowerShellVersion(bool checked);
    void onChangeCustomPowershellVersion();
    void onCheckAutoBackup(bool checked);
    void onCheckUseCustomBackupLocation(bool checked);
    void onChangeCustomBackupLocation();
    void onRestoreBackup();
    void onEditSensitiveApplications();

protected:
    void retranslate() override;

private:
    void buildForm();
    // Returns the finished frame so the caller can place it in its own layout.
    QFrame* buildComboListFolderFrame();
    // Returns the finished group box so the caller can place it in its own layout.
    QGroupBox* buildBackupGroup();
    void connectControls();
    /// Asks for the PowerShell executable; stores and shows it when one is chosen.
    void askForPowershellExecutable();
    /// Moves the combo list into `folder`; false (after saying so) when it could not be saved there.
    bool moveComboListTo(QString const& folder, QString const& previousFile);
    // Shown when the combo list could not be placed in the chosen folder.
    void showComboListFolderError();

    // Every widget pointer below is null until it is assigned, so nothing may dereference these
    // members before then.
    QLabel* labelDelayBetweenKeystrokes_ = nullptr;
    QSpinBox* spinDelayBetweenKeystrokes_ = nullptr;
    QFrame* frameComboListFolder_ = nullptr;
    QLabel* labelComboListFolder_ = nullptr;
    QLineEdit* editComboListFolder_ = nullptr;
    QPushButton* buttonChangeComboListFolder_ = nullptr;
    QPushButton* buttonOpenComboListFolder_ = nullptr;
    QPushButton* buttonResetComboListFolder_ = nullptr;
    QCheckBox* checkWriteDebugLogFile_ = nullptr;
    QCheckBox* checkUseLegacyCopyPaste_ = nullptr;
    QCheckBox* checkUseShiftInsertForPasting_ = nullptr;
    QCheckBox* checkUseCustomPowershellVersion_ = nullptr;
    QLineEdit* editCustomPowerShellPath_ = nullptr;
    QPushButton* buttonChangeCustomPowershellVersion_ = nullptr;
    QGroupBox* groupboxAutoBackup_ = nullptr;
    QCheckBox* checkAutoBackup_ = nullptr;
    QPushButton* buttonRestoreBackup_ = nullptr;
    QCheckBox* checkUseCustomBackupLocation_ = nullptr;
    QLineEdit* editCustomBackupLocation_ = nullptr;
    QPushButton* buttonChangeCustomBackupLocation_ = nullptr;
    QPushButton* buttonSensitiveApplications_ = nullptr;
};

#endif
