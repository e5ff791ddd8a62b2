#ifndef VARNEL_DATA_PREFERENCESMANAGER_H
#define VARNEL_DATA_PREFERENCESMANAGER_H

#include "data/CaseSensitivity.h"
#include "data/MatchingMode.h"
#include "data/PreferenceDefinition.h"
#include "data/Shortcut.h"
#include "data/VersionNumber.h"
#include "tolvu/Singleton.h"
#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QLocale>
#include <QObject>
#include <QSettings>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

/// The single owner of every user setting. It wraps the settings store (the native store, or
/// Settings.ini in portable mode), gives each preference a typed getter with its default and a
/// setter with its side effects, and keeps in memory the values the keyboard hook reads on every
/// keystroke, so that typing never touches the store.
///
/// Side effects that belong to other objects leave through signals (theme, locale, clipboard
/// manager, auto-start, backups, combo list folder) or through the hooks below when the manager
/// needs an answer back.
class PreferencesManager : public QObject, public tolvu::Singleton<PreferencesManager> {
    Q_OBJECT
    friend class tolvu::Singleton<PreferencesManager>;

public:
    /// Validates a locale against the available translations (installed by the translation manager).
    using LocaleValidator = std::function<QLocale(QLocale const&)>;
    /// Saves the combo list file into the current combo list folder (installed by the combo manager).
    using ComboListSaver = std::function<bool()>;
    /// Registers the picker window's global shortcut again (installed by the global shortcut owner).
    using PickerShortcutRegistrar = std::function<bool()>;

    /// A new settings object on the store the manager uses (native store, or Settings.ini in
    /// portable mode).
    static std::unique_ptr<QSettings> openStore();
    static void makeStoreFileOwnerOnly(QString const& path);

    ~PreferencesManager() override;

    // Without a validator the stored locale is used as is.
    void setLocaleValidator(LocaleValidator validator);
    // Without a saver (no combo list loaded yet) there is nothing to save and moving the folder succeeds.
    void setComboListSaver(ComboListSaver saver);
    // Without a registrar (no global shortcut yet) there is nothing to register and the reset succeeds.
    void setPickerShortcutRegistrar(PickerShortcutRegistrar registrar);

    /// Emits themeChanged and localeChanged with the current values. Start-up calls it once the theme
    /// and translation managers listen.
    void applyThemeAndLocale();

    static SpShortcut defaultAppEnableDisableShortcut();
    static SpShortcut defaultComboPickerShortcut();
    static SpShortcut defaultComboTriggerShortcut();
    static QString defaultComboListFolderPath();
    static int maxDelayBetweenKeystrokes();
    static int defaultDelayBetweenKeystrokes();
    static QString defaultEmojiDelimiter();
    static QString defaultLastComboImportExportPath();

    static PreferenceDefinition const& definition(PreferenceKey key);
    /// The key's value as its getter gives it, before the getter's own rules (portable mode, locale
    /// validation): from memory for a cached key, else from the store or the default.
    QVariant value(PreferenceKey key) const
    {
        // Only the cached keys fill their slot, so that a keystroke never reaches the store.
        QVariant const& cached = cache_[std::size_t(key)];
        return cached.isValid() ? cached : storeValue(key);
    }

    bool resetToDefaultValues();
    void resetWarnings();
    bool exportToFile(QString const& path) const;
    /// Applies a preferences file. An entry whose value has the wrong type is skipped with a warning
    /// and named in `skippedEntries`; the others are applied. False, with the reason in
    /// `errorMessage`, when the file cannot be read, holds no preferences object or lacks an entry.
    bool importFromFile(QString const& path, QString* errorMessage = nullptr, QStringList* skippedEntries = nullptr);
    /// Registers the picker window's global shortcut again from the preferences; true when there is
    /// nothing to register yet.
    bool registerPickerShortcut() const;

    // --- Cached values: read from memory only.
    bool useAutomaticSubstitution() const { return value(PreferenceKey::UseAutomaticSubstitution).toBool(); }
    void setUseAutomaticSubstitution(bool value) { write(PreferenceKey::UseAutomaticSubstitution, value); }
    bool comboTriggersOnSpace() const { return value(PreferenceKey::ComboTriggersOnSpace).toBool(); }
    void setComboTriggersOnSpace(bool value) { write(PreferenceKey::ComboTriggersOnSpace, value); }
    bool keepFinalSpaceCharacter() const { return value(PreferenceKey::KeepFinalSpaceCharacter).toBool(); }
    void setKeepFinalSpaceCharacter(bool value) { write(PreferenceKey::KeepFinalSpaceCharacter, value); }
    SpShortcut comboTriggerShortcut() const { return value(PreferenceKey::ComboTriggerShortcut).value<SpShortcut>(); }
    void setComboTriggerShortcut(SpShortcut const& shortcut)
    {
        setShortcut(PreferenceKey::ComboTriggerShortcut, shortcut);
    }
    bool comboPickerEnabled() const { return value(PreferenceKey::ComboPickerEnabled).toBool(); }
    void setComboPickerEnabled(bool value) { write(PreferenceKey::ComboPickerEnabled, value); }
    SpShortcut comboPickerShortcut() const { return value(PreferenceKey::ComboPickerShortcut).value<SpShortcut>(); }
    void setComboPickerShortcut(SpShortcut const& shortcut)
    {
        setShortcut(PreferenceKey::ComboPickerShortcut, shortcut);
    }
    MatchingMode defaultMatchingMode() const { return MatchingMode(value(PreferenceKey::DefaultMatchingMode).toInt()); }
    void setDefaultMatchingMode(MatchingMode mode) { write(PreferenceKey::DefaultMatchingMode, int(mode)); }
    CaseSensitivity defaultCaseSensitivity() const
    {
        return CaseSensitivity(value(PreferenceKey::DefaultCaseSensitivity).toInt());
    }
    void setDefaultCaseSensitivity(CaseSensitivity sensitivity)
    {
        write(PreferenceKey::DefaultCaseSensitivity, int(sensitivity));
    }
    bool emojiShortcodesEnabled() const { return value(PreferenceKey::EmojiShortcodesEnabled).toBool(); }
    void setEmojiShortcodesEnabled(bool value) { write(PreferenceKey::EmojiShortcodesEnabled, value); }
    bool showEmojisInPickerWindow() const { return value(PreferenceKey::ShowEmojisInPickerWindow).toBool(); }
    void setShowEmojisInPickerWindow(bool value) { write(PreferenceKey::ShowEmojisInPickerWindow, value); }
    bool enableAppEnableDisableShortcut() const
    {
        return value(PreferenceKey::EnableAppEnableDisableShortcut).toBool();
    }
    void setEnableAppEnableDisableShortcut(bool value) { write(PreferenceKey::EnableAppEnableDisableShortcut, value); }
    SpShortcut appEnableDisableShortcut() const
    {
        return value(PreferenceKey::AppEnableDisableShortcut).value<SpShortcut>();
    }
    void setAppEnableDisableShortcut(SpShortcut const& shortcut)
    {
        setShortcut(PreferenceKey::AppEnableDisableShortcut, shortcut);
    }
    int theme() const { return value(PreferenceKey::Theme).toInt(); }
    void setTheme(int value);
    bool useCustomTheme() const { return value(PreferenceKey::UseCustomTheme).toBool(); }
    void setUseCustomTheme(bool value);
    QString emojiLeftDelimiter() const { return value(PreferenceKey::EmojiLeftDelimiter).toString(); }
    void setEmojiLeftDelimiter(QString const& value) { write(PreferenceKey::EmojiLeftDelimiter, value); }
    QString emojiRightDelimiter() const { return value(PreferenceKey::EmojiRightDelimiter).toString(); }
    void setEmojiRightDelimiter(QString const& value) { write(PreferenceKey::EmojiRightDelimiter, value); }
    bool varnelEnabled() const { return value(PreferenceKey::VarnelEnabled).toBool(); }
    void setVarnelEnabled(bool value);
    bool useShiftInsertForPasting() const { return value(PreferenceKey::UseShiftInsertForPasting).toBool(); }
    void setUseShiftInsertForPasting(bool value) { write(PreferenceKey::UseShiftInsertForPasting, value); }

    // --- Read from the store on each call.
    bool alreadyConvertedRichTextCombos() const
    {
        return value(PreferenceKey::AlreadyConvertedRichTextCombos).toBool();
    }
    void setAlreadyConvertedRichTextCombos(bool value) { write(PreferenceKey::AlreadyConvertedRichTextCombos, value); }
    bool alreadyLaunched() const { return value(PreferenceKey::AlreadyLaunched).toBool(); }
    // Older versions stored a number here, and still read it.
    void setAlreadyLaunched() { write(PreferenceKey::AlreadyLaunched, 1); }
    /// The installed executable's path, written by the installation; empty when absent.
    QString appExePath() const { return value(PreferenceKey::AppExePath).toString(); }
    bool autoBackup() const { return value(PreferenceKey::AutoBackup).toBool(); }
    void setAutoBackup(bool value) { write(PreferenceKey::AutoBackup, value); }
    bool autoCheckForUpdate() const { return value(PreferenceKey::AutoCheckForUpdate).toBool(); }
    void setAutoCheckForUpdate(bool value);
    bool autoStartAtLogin() const;
    void setAutoStartAtLogin(bool value);
    QString comboListFolderPath() const;
    bool setComboListFolderPath(QString const& path);
    QByteArray comboPickerWindowGeometry() const
    {
        return value(PreferenceKey::ComboPickerWindowGeometry).toByteArray();
    }
    void setComboPickerWindowGeometry(QByteArray const& value)
    {
        write(PreferenceKey::ComboPickerWindowGeometry, value);
    }
    QString customBackupLocation() const { return value(PreferenceKey::CustomBackupLocation).toString(); }
    void setCustomBackupLocation(QString const& path) { setBackupSetting(PreferenceKey::CustomBackupLocation, path); }
    QString customPowershellPath() const { return value(PreferenceKey::CustomPowershellPath).toString(); }
    void setCustomPowershellPath(QString const& path) { write(PreferenceKey::CustomPowershellPath, path); }
    QString customSoundPath() const { return value(PreferenceKey::CustomSoundPath).toString(); }
    void setCustomSoundPath(QString const& path) { write(PreferenceKey::CustomSoundPath, path); }
    int delayBetweenKeystrokes() const { return value(PreferenceKey::DelayBetweenKeystrokes).toInt(); }
    void setDelayBetweenKeystrokes(int milliseconds) { write(PreferenceKey::DelayBetweenKeystrokes, milliseconds); }
    QString markedForDeletion() const { return value(PreferenceKey::MarkedForDeletion).toString(); }
    void setMarkedForDeletion(QString const& path) { write(PreferenceKey::MarkedForDeletion, path); }
    void removeMarkedForDeletion() { remove(PreferenceKey::MarkedForDeletion); }
    QByteArray geometry() const { return value(PreferenceKey::Geometry).toByteArray(); }
    void setGeometry(QByteArray const& value) { write(PreferenceKey::Geometry, value); }
    QString lastComboImportExportPath() const { return value(PreferenceKey::LastComboImportExportPath).toString(); }
    void setLastComboImportExportPath(QString const& path) { write(PreferenceKey::LastComboImportExportPath, path); }
    QDateTime lastUpdateCheck() const { return value(PreferenceKey::LastUpdateCheck).toDateTime(); }
    void setLastUpdateCheck(QDateTime const& value) { write(PreferenceKey::LastUpdateCheck, value); }
    /// The stored locale (default: the system locale) after validation.
    QLocale locale() const { return validatedLocale(value(PreferenceKey::Locale).value<QLocale>()); }
    void setLocale(QLocale const& locale);
    bool playSoundOnCombo() const { return value(PreferenceKey::PlaySoundOnCombo).toBool(); }
    void setPlaySoundOnCombo(bool value) { write(PreferenceKey::PlaySoundOnCombo, value); }
    bool richTextDeprecationWarningHasAlreadyBeenDisplayed() const
    {
        return value(PreferenceKey::RichTextDeprecationWarningHasAlreadyBeenDisplayed).toBool();
    }
    void setRichTextDeprecationWarningHasAlreadyBeenDisplayed(bool value)
    {
        write(PreferenceKey::RichTextDeprecationWarningHasAlreadyBeenDisplayed, value);
    }
    VersionNumber skipVersionNumber() const
    {
        return VersionNumber::fromString(value(PreferenceKey::SkipVersionNumber).toString());
    }
    void setSkipVersionNumber(VersionNumber const& version)
    {
        write(PreferenceKey::SkipVersionNumber, version.toString());
    }
    void removeSkipVersionNumber() { remove(PreferenceKey::SkipVersionNumber); }
    QByteArray mainWindowSplitterState() const { return value(PreferenceKey::MainWindowSplitterState).toByteArray(); }
    void setMainWindowSplitterState(QByteArray const& value) { write(PreferenceKey::MainWindowSplitterState, value); }
    /// The combo table's columns: which are shown, their widths, the sort column and order.
    QByteArray comboTableHeaderState() const { return value(PreferenceKey::ComboTableHeaderState).toByteArray(); }
    void setComboTableHeaderState(QByteArray const& value) { write(PreferenceKey::ComboTableHeaderState, value); }
    bool useCustomBackupLocation() const { return value(PreferenceKey::UseCustomBackupLocation).toBool(); }
    void setUseCustomBackupLocation(bool value) { setBackupSetting(PreferenceKey::UseCustomBackupLocation, value); }
    bool useCustomPowershellVersion() const { return value(PreferenceKey::UseCustomPowershellVersion).toBool(); }
    void setUseCustomPowershellVersion(bool value) { write(PreferenceKey::UseCustomPowershellVersion, value); }
    bool useCustomSound() const { return value(PreferenceKey::UseCustomSound).toBool(); }
    void setUseCustomSound(bool value) { write(PreferenceKey::UseCustomSound, value); }
    /// Pastes carry the marks that keep them out of clipboard managers' histories.
    bool keepPastesOutOfClipboardHistory() const
    {
        return value(PreferenceKey::KeepPastesOutOfClipboardHistory).toBool();
    }
    void setKeepPastesOutOfClipboardHistory(bool value)
    {
        write(PreferenceKey::KeepPastesOutOfClipboardHistory, value);
    }
    bool waylandNoticeShown() const { return value(PreferenceKey::WaylandNoticeShown).toBool(); }
    void setWaylandNoticeShown() { write(PreferenceKey::WaylandNoticeShown, true); }
    bool useLegacyCopyPaste() const { return value(PreferenceKey::UseLegacyCopyPaste).toBool(); }
    void setUseLegacyCopyPaste(bool value);
    bool warnAboutEmptyComboKeyword() const { return value(PreferenceKey::WarnAboutEmptyComboKeyword).toBool(); }
    void setWarnAboutEmptyComboKeyword(bool value) { write(PreferenceKey::WarnAboutEmptyComboKeyword, value); }
    bool warnAboutShortComboKeyword() const { return value(PreferenceKey::WarnAboutShortComboKeyword).toBool(); }
    void setWarnAboutShortComboKeyword(bool value) { write(PreferenceKey::WarnAboutShortComboKeyword, value); }
    bool writeDebugLogFile() const { return value(PreferenceKey::WriteDebugLogFile).toBool(); }
    void setWriteDebugLogFile(bool value);

    /// The backup folder in effect: the custom location when it is used and not empty, else the
    /// default one.
    QString effectiveBackupDir() const;

signals:
    void autoCheckForUpdatesChanged(bool value);
    void writeDebugLogFileChanged(bool value);
    /// The theme manager applies the style sheet.
    void themeChanged(bool useCustomTheme, int theme);
    /// The translation manager applies the locale.
    void localeChanged(QLocale const& locale);
    /// The owner of the clipboard manager installs the legacy or the default one.
    void useLegacyCopyPasteChanged(bool useLegacy);
    /// The auto-start service makes the login start list agree with the stored preference.
    void autoStartAtLoginChanged(bool value);
    /// The backup manager moves the existing backups from the old folder to the new one.
    void backupFolderChanged(QString const& oldFolder, QString const& newFolder);
    /// The combo list file was saved into the new folder.
    void comboListFolderPathChanged(QString const& path);
    void varnelEnabledChanged(bool enabled);

private:
    PreferencesManager();

    /// The stored value converted to the key's type; invalid when absent or not convertible.
    QVariant readStore(PreferenceDefinition const& definition) const;
    /// The stored value converted to the key's type, else the default.
    QVariant stored(PreferenceDefinition const& definition) const;
    /// The stored value, or the default, after the key's check.
    QVariant storeValue(PreferenceKey key) const;
    /// Stores the value (clamped where the key says so) and keeps the cache in step.
    void write(PreferenceKey key, QVariant const& value);
    void remove(PreferenceKey key);
    /// Sets the key through its setter, side effects included.
    void set(PreferenceKey key, QVariant const& value);
    /// Writes and returns true only when the value differs from the current one.
    bool writeIfChanged(PreferenceKey key, QVariant const& value);

    void loadCache();
    SpShortcut loadShortcut(PreferenceDefinition const& definition);
    void setShortcut(PreferenceKey key, SpShortcut const& shortcut);
    void setBackupSetting(PreferenceKey key, QVariant const& value);
    QLocale validatedLocale(QLocale const& locale) const;
    void resetAll(unsigned flag);
    QJsonObject toJson() const;
    /// The entries applied; the keys of the ones skipped are added to `skipped`.
    void importEntry(QJsonObject const& object, PreferenceDefinition const& definition, QStringList& skipped);
    void importShortcut(QJsonObject const& object, PreferenceDefinition const& definition, QStringList& skipped);
    /// The value under `key` converted to the definition's type; throws when it is missing. A value
    /// that does not convert is logged, added to `skipped` and returned invalid.
    static QVariant importedValue(
        QJsonObject const& object, QString const& key, PreferenceDefinition const& definition, QStringList& skipped);
    static QJsonObject readPreferencesObject(QString const& path);
    void reloadAfterImport(bool pickerWasEnabled, SpShortcut const& pickerShortcutBefore);

    std::unique_ptr<QSettings> store_;
    std::array<QVariant, std::size_t(PreferenceKey::Count)> cache_;
    LocaleValidator localeValidator_;
    ComboListSaver comboListSaver_;
    PickerShortcutRegistrar pickerShortcutRegistrar_;
};

#endif
