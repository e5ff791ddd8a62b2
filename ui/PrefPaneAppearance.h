/*
 * Declares the appearance pane for the interface language, user-provided translations and the
 * theme. It overrides showEvent to adjust the language box's sizing once, and keeps the flag that
 * records this.
 */
#ifndef VARNEL_UI_PREFPANEAPPEARANCE_H
#define VARNEL_UI_PREFPANEAPPEARANCE_H

#include "ui/PrefPane.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

/// The interface language (switched at once) with the user's own translations, and the theme.
class PrefPaneAppearance : public PrefPane {
    Q_OBJECT
public:
    explicit PrefPaneAppearance(QWidget* parent = nullptr);

    void load() override;

public slots:
    void onRefreshLanguageList();
    void onComboLanguageValueChanged(int index);
    void onOpenTranslationFolder();
    void onCheckUseCustomTheme(bool checked);
    void onComboThemeValueChanged(int index);
    void updateGui() override;

protected:
    void retranslate() override;
    // Adjusts the language combo box's sizing on the first show, then passes the event on to
    // PrefPane.
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void connectControls();
    void fillThemeBox();

    QLabel* labelLocale_ = nullptr;
    QComboBox* comboLocale_ = nullptr;
    QPushButton* buttonRefresh_ = nullptr;
    QLabel* labelOtherLanguages_ = nullptr;
    QLabel* labelTranslationFolder_ = nullptr;
    QPushButton* buttonTranslationFolder_ = nullptr;
    QCheckBox* checkUseCustomTheme_ = nullptr;
    QComboBox* comboTheme_ = nullptr;
    // Set once showEvent has switched the language box to content-based sizing, so later shows
    // skip that step.
    bool localeBoxSized_ = false;
};

#endif
