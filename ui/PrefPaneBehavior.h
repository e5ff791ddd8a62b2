/*
 * Declares the behavior pane for update checks, start at login, the combo sound and the shortcut
 * that enables or disables the application. Besides the usual overrides, it has slots for
 * UpdateManager's update-check signals and a one-shot timer, owned by the pane, that clears the
 * status message.
 */
#ifndef VARNEL_UI_PREFPANEBEHAVIOR_H
#define VARNEL_UI_PREFPANEBEHAVIOR_H

#include "data/LatestVersionInfo.h"
#include "ui/PrefPane.h"
#include <QTimer>

class QCheckBox;
class QLabel;
class QPushButton;

/// Update checks, start at login, the notification sound and the shortcut that turns Varnel on and off.
class PrefPaneBehavior : public PrefPane {
    Q_OBJECT
public:
    // How long, in milliseconds, an update-check status stays in the label before the timer clears
    // it; 3000 is three seconds.
    static constexpr int statusDisplayMs = 3000;

    explicit PrefPaneBehavior(QWidget* parent = nullptr);

    void load() override;
    /// Refuses a custom sound that is not a readable file while it is in use.
    bool validateInput() override;

public slots:
    void updateGui() override;
    // The info pointer may be null, in which case the slot shows a generic message.
    void onUpdateIsAvailable(SpLatestVersionInfo latestVersionInfo);
    void onNoUpdateIsAvailable();
    void onUpdateCheckStarted();
    void onUpdateCheckFinished();
    void onUpdateCheckFailed();
    void onCheckAutoCheckForUpdates(bool checked);
    void onCheckAutoStart(bool checked);
    void onCheckPlaySoundOnCombo(bool checked);
    void onCheckUseCustomSound(bool checked);
    void onChangeCustomSound();
    void onPlaySoundButton();
    void onCheckEnableAppEnableDisableShortcut(bool checked);
    void onChangeAppEnableDisableShortcut();
    void onResetAppEnableDisableShortcut();

protected:
    void retranslate() override;

private:
    void buildForm();
    void connectControls();
    // Shows the message and restarts the clearing timer.
    void showStatus(QString const& message);
    // Writes the stored shortcut's text into the read-only edit, without firing its signals.
    void showAppEnableDisableShortcut();

    QCheckBox* checkAutoCheckForUpdates_ = nullptr;
    QPushButton* buttonCheckNow_ = nullptr;
    QLabel* labelUpdateCheckStatus_ = nullptr;
    QCheckBox* checkAutoStart_ = nullptr;
    QCheckBox* checkPlaySoundOnCombo_ = nullptr;
    QCheckBox* checkUseCustomSound_ = nullptr;
    QFrame* frameCustomSound_ = nullptr;
    QLineEdit* editCustomSound_ = nullptr;
    QPushButton* buttonChangeCustomSound_ = nullptr;
    QPushButton* buttonPlay_ = nullptr;
    QCheckBox* checkAppEnableDisable_ = nullptr;
    QFrame* frameAppEnableDisableShortcut_ = nullptr;
    QLineEdit* editAppEnableDisableShortcut_ = nullptr;
    QPushButton* buttonChangeAppEnableDisableShortcut_ = nullptr;
    QPushButton* buttonDefaultAppEnableDisableShortcut_ = nullptr;
    // Held by value, so it lives and dies with the pane; its timeout clears
    // labelUpdateCheckStatus_.
    QTimer statusTimer_;
};

#endif
