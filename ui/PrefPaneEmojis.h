/*
 * Declares the emoji pane: load copies the preferences into seven controls, each slot writes one
 * change back at once, and updateGui enables the others only while the shortcodes box is ticked.
 */
#ifndef VARNEL_UI_PREFPANEEMOJIS_H
#define VARNEL_UI_PREFPANEEMOJIS_H

#include "ui/PrefPane.h"

class QCheckBox;
class QLabel;
class QPushButton;

/// Emoji shortcodes: on or off, the applications where they are not replaced, their delimiters and
/// whether the picker offers emojis.
class PrefPaneEmojis : public PrefPane {
    Q_OBJECT
public:
    explicit PrefPaneEmojis(QWidget* parent = nullptr);

    void load() override;

public slots:
    void updateGui() override;
    void onCheckEnableEmojiShortcodes(bool checked);
    void onEditEmojiExcludedApplications();
    void onEmojiLeftDelimiterChanged(QString const& value);
    void onEmojiRightDelimiterChanged(QString const& value);
    void onCheckShowEmojisInPickerWindow(bool checked);

protected:
    void retranslate() override;

private:
    void buildForm();
    void connectControls();

    // Its state alone decides, in updateGui, whether the six controls below can be used.
    QCheckBox* checkEnableEmoji_ = nullptr;
    QPushButton* buttonEmojiExcludedApps_ = nullptr;
    QLabel* labelEmojiLeftDelimiter_ = nullptr;
    QLineEdit* editEmojiLeftDelimiter_ = nullptr;
    QLabel* labelEmojiRightDelimiter_ = nullptr;
    QLineEdit* editEmojiRightDelimiter_ = nullptr;
    QCheckBox* checkShowEmojiInPickerWindow_ = nullptr;
};

#endif
