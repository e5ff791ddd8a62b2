/*
 * Implements the appearance pane. The constructor builds three rows (language, translation folder,
 * theme), connects each control to a slot and then sets its texts. Each slot writes straight into
 * the preferences. Whenever the pane fills or selects a combo box from the preferences, it blocks
 * that box's signals, so the value it shows is not written back as if the user had picked it. load
 * refreshes the language list, restores the theme check box and theme choice, then lets updateGui
 * enable or disable the theme box.
 */
#include "ui/PrefPaneAppearance.h"
#include "data/AppPaths.h"
#include "data/PreferencesManager.h"
#include "ui/I18nManager.h"
#include "ui/Themes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

PrefPaneAppearance::PrefPaneAppearance(QWidget* parent)
    : PrefPane(parent)
{
    // The widgets must exist before connectControls and retranslate touch them, and retranslate
    // also fills the theme box.
    buildForm();
    connectControls();
    retranslate();
}

void PrefPaneAppearance::buildForm()
{
    labelLocale_ = newChild<QLabel>(this, "labelLocale");
    comboLocale_ = newChild<QComboBox>(this, "comboLocale");
    labelLocale_->setBuddy(comboLocale_);
    buttonRefresh_ = newChild<QPushButton>(this, "buttonRefresh");
    labelOtherLanguages_ = newChild<QLabel>(this, "labelOtherLanguages");
    labelOtherLanguages_->setOpenExternalLinks(true);
    labelTranslationFolder_ = newChild<QLabel>(this, "labelTranslationFolder");
    buttonTranslationFolder_ = newChild<QPushButton>(this, "buttonTranslationFolder");
    checkUseCustomTheme_ = newChild<QCheckBox>(this, "checkUseCustomTheme");
    comboTheme_ = newChild<QComboBox>(this, "comboTheme");

    QHBoxLayout* language
        = newRow({ labelLocale_, comboLocale_, buttonRefresh_, labelOtherLanguages_ }, "layout1", true);
    QHBoxLayout* folder = newRow({ labelTranslationFolder_, buttonTranslationFolder_ }, "layout2", true);
    QHBoxLayout* theme = newRow({ checkUseCustomTheme_, comboTheme_ }, "layout3", true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(language);
    layout->addLayout(folder);
    layout->addLayout(theme);
}

void PrefPaneAppearance::connectControls()
{
    connect(comboLocale_, &QComboBox::currentIndexChanged, this, &PrefPaneAppearance::onComboLanguageValueChanged);
    connect(buttonRefresh_, &QPushButton::clicked, this, &PrefPaneAppearance::onRefreshLanguageList);
    connect(buttonTranslationFolder_, &QPushButton::clicked, this, &PrefPaneAppearance::onOpenTranslationFolder);
    connect(checkUseCustomTheme_, &QCheckBox::toggled, this, &PrefPaneAppearance::onCheckUseCustomTheme);
    connect(comboTheme_, &QComboBox::currentIndexChanged, this, &PrefPaneAppearance::onComboThemeValueChanged);
}

void PrefPaneAppearance::retranslate()
{
    labelLocale_->setText(tr("Language"));
    buttonRefresh_->setText(tr("Refresh"));
    // The link label is built as rich text around a translated caption; the label opens the link
    // in the browser because buildForm enabled external links.
    labelOtherLanguages_->setText(
        QStringLiteral("<a href=\"%1\" style=\"color: #258fc0;\">%2</a>")
            .arg(webSiteUrl(QStringLiteral("?page=Varnel/wiki/User-provided-translations")), tr("Other languages")));
    labelTranslationFolder_->setText(tr("User-provided translations"));
    buttonTranslationFolder_->setText(tr("Open Folder"));
    checkUseCustomTheme_->setText(tr("Use custom theme"));
    fillThemeBox();
}

void PrefPaneAppearance::fillThemeBox()
{
    Themes::fillThemeComboBox(comboTheme_); // signals blocked
    // The blocker covers only the selection below, so choosing the saved theme does not call
    // onComboThemeValueChanged and store the same theme again.
    QSignalBlocker const blocker(comboTheme_);
    Themes::selectThemeInComboBox(preferences().theme(), comboTheme_);
}

void PrefPaneAppearance::showEvent(QShowEvent* event)
{
    // The flag makes the combo box switch to sizing by its contents only on the first show of this
    // pane.
    if (!localeBoxSized_) {
        comboLocale_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        localeBoxSized_ = true;
    }
    PrefPane::showEvent(event);
}

void PrefPaneAppearance::load()
{
    onRefreshLanguageList();
    // A silent check leaves onCheckUseCustomTheme untriggered, so loading writes nothing back to
    // the preferences.
    setCheckedSilently(checkUseCustomTheme_, preferences().useCustomTheme());
    fillThemeBox();
    updateGui();
}

void PrefPaneAppearance::updateGui()
{
    // Reads the stored preference rather than the check box, so the state follows whatever the
    // toggle handler last saved.
    comboTheme_->setEnabled(preferences().useCustomTheme());
}

void PrefPaneAppearance::onRefreshLanguageList()
{
    I18nManager& i18n = I18nManager::instance();
    i18n.refreshAvailableTranslations();
    i18n.fillLanguageComboBox(comboLocale_);
    QLocale const locale = preferences().locale();
    QSignalBlocker const blocker(comboLocale_);
    // With signals blocked, selecting the saved locale does not run onComboLanguageValueChanged;
    // setLocale then applies that locale directly.
    I18nManager::selectLocaleInComboBox(locale, comboLocale_);
    i18n.setLocale(locale);
}

void PrefPaneAppearance::onComboLanguageValueChanged(int index)
{
    // An index of -1 means the box has no current item, so nothing is stored.
    if (index >= 0)
        preferences().setLocale(I18nManager::instance().localeFromComboBox(comboLocale_));
}

void PrefPaneAppearance::onOpenTranslationFolder()
{
    QString const folder = userTranslationDir();
    // Does nothing when the user translation folder does not exist.
    if (QDir(folder).exists())
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void PrefPaneAppearance::onCheckUseCustomTheme(bool checked)
{
    preferences().setUseCustomTheme(checked);
    updateGui();
}

void PrefPaneAppearance::onComboThemeValueChanged(int index)
{
    // Only index 1 means Dark; index 0, or -1 when nothing is selected, both store Light.
    preferences().setTheme(index == 1 ? Themes::Dark : Themes::Light);
}
