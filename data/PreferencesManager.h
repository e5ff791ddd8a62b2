#ifndef VARNEL_DATA_PREFERENCESMANAGER_H
#define VARNEL_DATA_PREFERENCESMANAGER_H

#include "app/VersionNumber.h"
#include "engine/CaseSensitivity.h"
#include "engine/MatchingMode.h"
#include "engine/Shortcut.h"
#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QLocale>
#include <QObject>
#include <QSettings>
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
class PreferencesManager : public QObject {
    Q_OBJECT
public:
    /// Validates a locale against the available translations (installed by the translation manager).
    using LocaleValidator = std::function<QLocale(QLocale const&)>;
    /// Saves the combo list file into the current combo list folder (installed by the combo manager).
    using ComboListSaver = std::function<bool()>;
    /// Registers the picker window's global shortcut again (installed by the global shortcut owner).
    using PickerShortcutRegistrar = std::function<bool()>;

    static PreferencesManager& instance();
    /// Destroys the instance so that the next instance() reads the store afresh. Tests only.
    static void destroyInstanceForTesting();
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
    static int maxDelayBetweenKeystrokes() { return 500; }
    static int defaultDelayBetweenKeystrokes() { return 12; }
    static QString defaultEmojiDelimiter() { return QStringLiteral("|"); }
    static QString defaultLastComboImportExportPath();

    bool resetToDefaultValues();
    void resetWarnings();
    bool exportToFile(QString const& path) const;
    bool importFromFile(QString const& path);

    // --- Cached values: read from memory only.
    bool useAutomaticSubstitution() const { return cache_.useAutomaticSubstitution; }
    void setUseAutomaticSubstitution(bool value);
    bool comboTriggersOnSpace() const { return cache_.comboTriggersOnSpace; }
    void setComboTriggersOnSpace(bool value);
    bool keepFinalSpaceCharacter() const { return cache_.keepFinalSpaceCharacter; }
    void setKeepFinalSpaceCharacter(bool value);
    SpShortcut comboTriggerShortcut() const { return cache_.comboTriggerShortcut; }
    void setComboTriggerShortcut(SpShortcut const& shortcut);
    bool comboPickerEnabled() const { return cache_.comboPickerEnabled; }
    void setComboPickerEnabled(bool value);
    SpShortcut comboPickerShortcut() const { return cache_.comboPickerShortcut; }
    void setComboPickerShortcut(SpShortcut const& shortcut);
    MatchingMode defaultMatchingMode() const { return cache_.defaultMatchingMode; }
    void setDefaultMatchingMode(MatchingMode mode);
    CaseSensitivity defaultCaseSensitivity() const { return cache_.defaultCaseSensitivity; }
    void setDefaultCaseSensitivity(CaseSensitivity sensitivity);
    bool emojiShortcodesEnabled() const { return cache_.emojiShortcodesEnabled; }
    void setEmojiShortcodesEnabled(bool value);
    bool showEmojisInPickerWindow() const { return cache_.showEmojisInPickerWindow; }
    void setShowEmojisInPickerWindow(bool value);
    bool enableAppEnableDisableShortcut() const { return cache_.enableAppEnableDisableShortcut; }
    void setEnableAppEnableDisableShortcut(bool value);
    SpShortcut appEnableDisableShortcut() const { return cache_.appEnableDisableShortcut; }
    void setAppEnableDisableShortcut(SpShortcut const& shortcut);
    int theme() const { return cache_.theme; }
    void setTheme(int value);
    bool useCustomTheme() const { return cache_.useCustomTheme; }
    void setUseCustomTheme(bool value);
    QString emojiLeftDelimiter() const { return cache_.emojiLeftDelimiter; }
    void setEmojiLeftDelimiter(QString const& value);
    QString emojiRightDelimiter() const { return cache_.emojiRightDelimiter; }
    void setEmojiRightDelimiter(QString const& value);
    bool varnelEnabled() const { return cache_.varnelEnabled; }
    void setVarnelEnabled(bool value);
    bool useShiftInsertForPasting() const { return cache_.useShiftInsertForPasting; }
    void setUseShiftInsertForPasting(bool value);

    // --- Read from the store on each call.
    bool alreadyConvertedRichTextCombos() const;
    void setAlreadyConvertedRichTextCombos(bool value);
    bool alreadyLaunched() const;
    void setAlreadyLaunched();
    /// The installed executable's path, written by the installation; empty when absent.
    QString appExePath() const;
    bool autoBackup() const;
    void setAutoBackup(bool value);
    bool autoCheckForUpdate() const;
    void setAutoCheckForUpdate(bool value);
    bool autoStartAtLogin() const;
    void setAutoStartAtLogin(bool value);
    QString comboListFolderPath() const;
    bool setComboListFolderPath(QString const& path);
    QByteArray comboPickerWindowGeometry() const;
    void setComboPickerWindowGeometry(QByteArray const& value);
    QString customBackupLocation() const;
    void setCustomBackupLocation(QString const& path);
    QString customPowershellPath() const;
    void setCustomPowershellPath(QString const& path);
    QString customSoundPath() const;
    void setCustomSoundPath(QString const& path);
    int delayBetweenKeystrokes() const;
    void setDelayBetweenKeystrokes(int milliseconds);
    QString markedForDeletion() const;
    void setMarkedForDeletion(QString const& path);
    void removeMarkedForDeletion();
    QByteArray geometry() const;
    void setGeometry(QByteArray const& value);
    QString lastComboImportExportPath() const;
    void setLastComboImportExportPath(QString const& path);
    QDateTime lastUpdateCheck() const;
    void setLastUpdateCheck(QDateTime const& value);
    /// The stored locale (default: the system locale) after validation.
    QLocale locale() const;
    void setLocale(QLocale const& locale);
    bool playSoundOnCombo() const;
    void setPlaySoundOnCombo(bool value);
    bool richTextDeprecationWarningHasAlreadyBeenDisplayed() const;
    void setRichTextDeprecationWarningHasAlreadyBeenDisplayed(bool value);
    VersionNumber skipVersionNumber() const;
    void setSkipVersionNumber(VersionNumber const& version);
    void removeSkipVersionNumber();
    QByteArray mainWindowSplitterState() const;
    void setMainWindowSplitterState(QByteArray const& value);
    bool useCustomBackupLocation() const;
    void setUseCustomBackupLocation(bool value);
    bool useCustomPowershellVersion() const;
    void setUseCustomPowershellVersion(bool value);
    bool useCustomSound() const;
    void setUseCustomSound(bool value);
    bool useLegacyCopyPaste() const;
    void setUseLegacyCopyPaste(bool value);
    bool warnAboutEmptyComboKeyword() const;
    void setWarnAboutEmptyComboKeyword(bool value);
    bool warnAboutShortComboKeyword() const;
    void setWarnAboutShortComboKeyword(bool value);
    bool writeDebugLogFile() const;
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
    struct Cache {
        bool useAutomaticSubstitution = true;
        bool comboTriggersOnSpace = false;
        bool keepFinalSpaceCharacter = false;
        SpShortcut comboTriggerShortcut;
        bool comboPickerEnabled = true;
        SpShortcut comboPickerShortcut;
        MatchingMode defaultMatchingMode = MatchingMode::Strict;
        CaseSensitivity defaultCaseSensitivity = CaseSensitivity::CaseSensitive;
        bool emojiShortcodesEnabled = false;
        bool showEmojisInPickerWindow = false;
        bool enableAppEnableDisableShortcut = false;
        SpShortcut appEnableDisableShortcut;
        int theme = 0;
        bool useCustomTheme = true;
        QString emojiLeftDelimiter;
        QString emojiRightDelimiter;
        bool varnelEnabled = true;
        bool useShiftInsertForPasting = false;
    };
    struct ShortcutKeys;
    struct FileEntry;

    PreferencesManager();
    static std::unique_ptr<PreferencesManager>& holder();
    static QList<FileEntry> const& fileEntries();

    void loadCache();
    SpShortcut loadShortcut(ShortcutKeys const& keys);
    void setShortcut(ShortcutKeys const& keys, SpShortcut& cached, SpShortcut const& shortcut);
    void setBackupSetting(QString const& key, QVariant const& value);
    QString storedComboListFolderPath() const;
    QLocale validatedLocale(QLocale const& locale) const;
    QLocale storedLocale() const;
    void importEntry(QJsonObject const& object, FileEntry const& entry);
    void importShortcut(QJsonObject const& object, FileEntry const& entry);
    /// The value under `key` converted to the entry's type; throws when it is missing or does not convert.
    static QVariant importedValue(QJsonObject const& object, QString const& key, FileEntry const& entry);
    void reloadAfterImport(bool pickerWasEnabled, SpShortcut const& pickerShortcutBefore);

    bool readBool(QString const& key, bool defaultValue) const;
    int readInt(QString const& key, int defaultValue) const;
    uint readUInt(QString const& key, uint defaultValue) const;
    QString readString(QString const& key, QString const& defaultValue = QString()) const;
    QByteArray readByteArray(QString const& key) const;
    QDateTime readDateTime(QString const& key) const;
    void write(QString const& key, QVariant const& value);

    std::unique_ptr<QSettings> store_;
    Cache cache_;
    LocaleValidator localeValidator_;
    ComboListSaver comboListSaver_;
    PickerShortcutRegistrar pickerShortcutRegistrar_;
};

#endif
