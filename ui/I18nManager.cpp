/*
 * Finds the interface languages on disk and installs their Qt translators. The constructor first
 * renames old user folders and catalogues to locale names, then scans the translation roots into
 * translations_, with built-in English always first. setLocale sets the default QLocale, then
 * loadTranslations reads it back to pick a folder and load up to three catalogues. These are
 * installed only when all required ones load. The combo box helpers store QLocale values as item
 * data, and followPreferences ties the preference manager's validation and change signal to this
 * singleton.
 */
#include "ui/I18nManager.h"
#include "data/AppPaths.h"
#include "data/PreferencesManager.h"
#include "tolvu/DebugLog.h"
#include "tolvu/Exception.h"
#include "tolvu/widgets/Dialogs.h"
#include "ui/FirstLetterUpperCase.h"
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTranslator>
#include <algorithm>

namespace {

struct LegacyLanguageFolder {
    char const* language;
    char const* folder;
};

// Maps a language-only folder name from the older layout to the locale folder name it is renamed
// to.
LegacyLanguageFolder const kLegacyFolders[] = {
    { "de", "de_DE" },
    { "it", "it_IT" },
    { "nl", "nl_NL" },
    { "pl", "pl_PL" },
    { "pt", "pt_PT" },
    { "ru", "ru_RU" },
    { "zh", "zh_TW" },
};

QString catalogueName(char const* catalogue, QString const& localeName)
{
    // For example, ("varnel", "de_DE") gives "varnel_de_DE.qm".
    return QStringLiteral("%1_%2.qm").arg(QLatin1String(catalogue), localeName);
}

bool isReadableFile(QString const& path)
{
    QFileInfo const info(path);
    return info.isFile() && info.isReadable();
}

// The root is taken by value, so the caller's QDir is not changed.
void migrateLegacyFolder(QDir root, LegacyLanguageFolder const& legacy)
{
    QString const language = QLatin1String(legacy.language);
    QString const folder = QLatin1String(legacy.folder);
    // The return values of the renames are not checked. A missing source or an existing target
    // makes that step fail quietly, and each later step is still attempted.
    root.rename(language, folder);
    QDir moved(root.filePath(folder));
    // For Portuguese, the Qt catalogue of the old layout is read from "qt_pt.qm" instead of
    // "qtbase_pt.qm".
    QString const qtSource
        = language == QLatin1String("pt") ? QStringLiteral("qt_pt.qm") : catalogueName("qtbase", language);
    moved.rename(catalogueName("varnel", language), catalogueName("varnel", folder));
    moved.rename(qtSource, catalogueName("qtbase", folder));
    moved.rename(catalogueName("tolvu", language), catalogueName("tolvu", folder));
}

std::unique_ptr<QTranslator> loadedTranslator(QString const& path)
{
    auto translator = std::make_unique<QTranslator>();
    // Any file that is missing or not a valid catalogue makes this throw; the translator is then
    // freed with the unique_ptr.
    if (!translator->load(path))
        throw tolvu::Exception(QStringLiteral("Could not load the following Qt translation file:'%1'").arg(path));
    return translator;
}

} // namespace

I18nManager::I18nManager()
{
    // Migration must come before the scan; otherwise old folders such as "de" would be scanned
    // under their old names.
    migrateUserFolderLayout();
    refreshAvailableTranslations();
}

I18nManager::~I18nManager()
{
    removeTranslators();
}

void I18nManager::migrateUserFolderLayout()
{
    QDir root(userTranslationDir());
    if (!root.exists())
        return;
    for (LegacyLanguageFolder const& legacy : kLegacyFolders)
        migrateLegacyFolder(root, legacy);
}

void I18nManager::refreshAvailableTranslations()
{
    // English is always the first entry. validateLocale falls back to the first entry, which makes
    // English the default choice.
    translations_ = { { QLocale(QLocale::English), QString() } };
    QString const appRoot = QDir::cleanPath(appDirTranslationDir());
    QString const userRoot = QDir::cleanPath(userTranslationDir());
    addTranslationsOfRoot(appRoot);
    // The user root is scanned only when it is a different folder from the application root. Since
    // the application root is scanned first, its translation wins for a locale found in both.
    if (QFileInfo(appRoot) != QFileInfo(userRoot) && userRoot != appRoot)
        addTranslationsOfRoot(userRoot);
}

void I18nManager::addTranslationsOfRoot(QString const& root)
{
    QDir const dir(root);
    QFileInfoList const folders
        = dir.entryInfoList(QDir::Dirs | QDir::Readable | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (QFileInfo const& folder : folders)
        addTranslationFolder(folder.absoluteFilePath());
}

void I18nManager::addTranslationFolder(QString const& folderPath)
{
    QString const folderName = QFileInfo(folderPath).fileName();
    // The folder name is parsed as a locale, e.g. "de_DE" gives German (Germany). A name that is
    // not a locale gives the C locale, and the folder is skipped without a warning.
    QLocale const locale(folderName);
    if (locale.language() == QLocale::C)
        return;
    QDir const folder(folderPath);
    QString const name = locale.name();
    // The program's and the library's catalogues are both required. The Qt catalogue is optional
    // and is not checked here.
    if (!isReadableFile(folder.filePath(catalogueName("varnel", name)))
        || !isReadableFile(folder.filePath(catalogueName("tolvu", name)))) {
        debugLog().addWarning(
            QStringLiteral("An invalid or incomplete translation folder '%1' was detected.").arg(folderName));
        return;
    }
    // A locale already listed keeps its first folder; later duplicates are dropped silently.
    if (hasTranslation(locale))
        return;
    translations_.append({ locale, folderPath });
    debugLog().addInfo(
        QStringLiteral("A valid translation was found for %1.").arg(QLocale::languageToString(locale.language())));
}

bool I18nManager::hasTranslation(QLocale const& locale) const
{
    return std::any_of(translations_.begin(), translations_.end(),
        [&locale](Translation const& translation) { return translation.locale == locale; });
}

QString I18nManager::folderOf(QLocale const& locale) const
{
    for (Translation const& translation : translations_)
        if (translation.locale == locale)
            return translation.folderPath;
    return QString();
}

QLocale I18nManager::validateLocale(QLocale const& locale) const
{
    if (translations_.isEmpty())
        throw tolvu::Exception(QStringLiteral("No locale is supported."));
    for (Translation const& translation : translations_)
        if (translation.locale.language() == locale.language() && translation.locale.territory() == locale.territory())
            return translation.locale;
    for (Translation const& translation : translations_)
        if (translation.locale.language() == locale.language())
            return translation.locale;
    return translations_.first().locale;
}

void I18nManager::setLocale(QLocale const& locale)
{
    if (appliedLocale_ == locale)
        return;
    // The default locale must be set first: loadTranslations reads it back through a
    // default-constructed QLocale.
    QLocale::setDefault(locale);
    loadTranslations();
    // Set only after loading, because removeTranslators inside loadTranslations clears
    // appliedLocale_.
    appliedLocale_ = locale;
    QString displayName = QString::fromLatin1(kApplicationName);
    if (isInPortableMode())
        displayName += tr(" - Portable Edition");
    QGuiApplication::setApplicationDisplayName(displayName);
}

void I18nManager::loadTranslations()
{
    // The old catalogues are removed before anything new loads, so two languages are never
    // installed together.
    removeTranslators();
    QLocale const locale;
    // English is built in; the C locale of a bare environment asks for no language at all.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return;
    try {
        loadCatalogues(folderOf(locale), locale.name());
    } catch (tolvu::Exception const& e) {
        // If one catalogue fails, those already loaded are dropped too. The interface then falls
        // back to built-in English, not a mix of languages.
        removeTranslators();
        debugLog().addError(e.messageText());
        tolvu::Dialogs::critical(nullptr, tr("Error"), tr("Cannot load translation:\n%1").arg(e.messageText()));
        return;
    }
    // Qt searches the most recently installed translator first, so the library's catalogue is
    // consulted before the program's, and the program's before Qt's.
    for (QTranslator* translator : { qtTranslator_.get(), appTranslator_.get(), libraryTranslator_.get() })
        if (translator)
            QCoreApplication::installTranslator(translator);
}

void I18nManager::loadCatalogues(QString const& folder, QString const& localeName)
{
    QDir const dir(folder);
    QString qtCatalogue = dir.filePath(catalogueName("qtbase", localeName));
    // "qtbase_<locale>.qm" is preferred; "qt_<locale>.qm" is the fallback name. If neither exists,
    // no Qt translator is loaded.
    if (!QFileInfo::exists(qtCatalogue))
        qtCatalogue = dir.filePath(catalogueName("qt", localeName));
    if (QFileInfo::exists(qtCatalogue))
        qtTranslator_ = loadedTranslator(qtCatalogue);
    appTranslator_ = loadedTranslator(dir.filePath(catalogueName("varnel", localeName)));
    libraryTranslator_ = loadedTranslator(dir.filePath(catalogueName("tolvu", localeName)));
}

void I18nManager::removeTranslators()
{
    for (std::unique_ptr<QTranslator>* translator : { &qtTranslator_, &appTranslator_, &libraryTranslator_ }) {
        // Uninstalling needs a live application object. The destructor of this singleton can run
        // after it is gone, and then the translators are only freed.
        if (*translator && QCoreApplication::instance())
            QCoreApplication::removeTranslator(translator->get());
        translator->reset();
    }
    // With nothing applied, the next setLocale for the same locale loads its catalogues again
    // instead of returning early.
    appliedLocale_.reset();
}

void I18nManager::fillLanguageComboBox(QComboBox* comboBox) const
{
    // Signals are blocked so that clearing and refilling do not report index changes to listeners.
    QSignalBlocker const blocker(comboBox);
    comboBox->clear();
    for (Translation const& translation : translations_) {
        // English is recognised by its empty folder, not by its locale, and is shown under a fixed
        // English name. Other languages show their own name for themselves, with the first letter
        // raised.
        bool const english = translation.folderPath.isEmpty();
        QString const text
            = english ? QStringLiteral("English") : firstLetterUpperCase(translation.locale.nativeLanguageName());
        comboBox->addItem(text, translation.locale);
    }
}

void I18nManager::selectLocaleInComboBox(QLocale const& locale, QComboBox* comboBox)
{
    int const index = comboBox->findData(locale);
    // The index is set only when it changes, so no change signal is sent for the current choice.
    // An unknown locale leaves the selection as it is.
    if (index >= 0 && index != comboBox->currentIndex())
        comboBox->setCurrentIndex(index);
}

QLocale I18nManager::localeFromComboBox(QComboBox const* comboBox) const
{
    // The stored locale goes through validateLocale, so the result is always an available one.
    return validateLocale(comboBox->currentData().value<QLocale>());
}

void I18nManager::followPreferences()
{
    PreferencesManager& preferences = PreferencesManager::instance();
    // Through instance(): the connection may outlive this object in tests that start afresh.
    preferences.setLocaleValidator([](QLocale const& locale) { return instance().validateLocale(locale); });
    // The preferences object is the context of the connection, so the connection lasts as long as
    // the preferences do, whatever happens to this object.
    QObject::connect(&preferences, &PreferencesManager::localeChanged, &preferences,
        [](QLocale const& locale) { instance().setLocale(locale); });
}
