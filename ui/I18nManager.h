#ifndef VARNEL_UI_I18NMANAGER_H
#define VARNEL_UI_I18NMANAGER_H

#include "tolvu/Singleton.h"
#include <QCoreApplication>
#include <QList>
#include <QLocale>
#include <QString>
#include <memory>
#include <optional>

class QComboBox;
class QTranslator;

/// The languages the interface can be shown in and the catalogues that show it. English is built
/// in; every other language is a folder named after its locale ("de_DE") in one of the translation
/// roots (beside the executable first, then in the user's data folder), holding the program's,
/// the in-house library's and optionally Qt's own catalogue.
class I18nManager : public tolvu::Singleton<I18nManager> {
    Q_DECLARE_TR_FUNCTIONS(I18nManager)
    friend class tolvu::Singleton<I18nManager>;

public:
    struct Translation {
        QLocale locale;
        QString folderPath; ///< empty for the built-in English
    };

    ~I18nManager();
    I18nManager(I18nManager const&) = delete;
    I18nManager& operator=(I18nManager const&) = delete;

    void refreshAvailableTranslations();
    QList<Translation> const& availableTranslations() const { return translations_; }
    /// The available locale that best matches `locale`: same language and territory, else same
    /// language, else English. Throws tolvu::Exception when no locale is available at all.
    QLocale validateLocale(QLocale const& locale) const;
    /// Makes `locale` the process's locale and installs its catalogues; nothing happens when it
    /// already is.
    void setLocale(QLocale const& locale);
    void removeTranslators();

    void fillLanguageComboBox(QComboBox* comboBox) const;
    static void selectLocaleInComboBox(QLocale const& locale, QComboBox* comboBox);
    QLocale localeFromComboBox(QComboBox const* comboBox) const;

    /// Follows the locale preference from now on and applies it to the preferences' validation.
    void followPreferences();

private:
    I18nManager();

    /// Older versions named the folders and catalogues by language only ("de", "varnel_de.qm").
    static void migrateUserFolderLayout();
    void addTranslationsOfRoot(QString const& root);
    void addTranslationFolder(QString const& folderPath);
    bool hasTranslation(QLocale const& locale) const;
    QString folderOf(QLocale const& locale) const;
    void loadTranslations();
    /// Loads the three catalogues of `folder`; throws tolvu::Exception naming the file that fails.
    void loadCatalogues(QString const& folder, QString const& localeName);

    QList<Translation> translations_;
    /// The locale whose catalogues are in place; none before the first setLocale(). The default
    /// QLocale is the system's at start, so it cannot tell whether anything was loaded.
    std::optional<QLocale> appliedLocale_;
    std::unique_ptr<QTranslator> qtTranslator_;
    std::unique_ptr<QTranslator> appTranslator_;
    std::unique_ptr<QTranslator> libraryTranslator_;
};

#endif
