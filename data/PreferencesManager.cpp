#include "data/PreferencesManager.h"
#include "app/AppPaths.h"
#include "data/LegacyShortcutNumbers.h"
#include "tolvu/DebugLog.h"
#include "tolvu/Exception.h"
#include "tolvu/OwnerOnlyAccess.h"
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr QLatin1String kAlreadyConvertedRichTextCombos("AlreadyConvertedRichTextCombos");
constexpr QLatin1String kAlreadyLaunched("AlreadyLaunched");
constexpr QLatin1String kAppExePath("AppExePath");
constexpr QLatin1String kAppEnableDisableShortcut("AppEnableDisableShortcut");
constexpr QLatin1String kAutoBackup("AutoBackup");
constexpr QLatin1String kAutoCheckForUpdate("AutoCheckForUpdate");
constexpr QLatin1String kAutoStartAtLogin("AutoStartAtLogin");
constexpr QLatin1String kVarnelEnabled("VarnelEnabled");
constexpr QLatin1String kComboListFolderPath("ComboListFolderPath");
constexpr QLatin1String kComboPickerEnabled("ComboPickerEnabled");
constexpr QLatin1String kComboPickerShortcut("ComboPickerShortcut");
constexpr QLatin1String kComboPickerWindowGeometry("ComboPickerWindowGeometry");
constexpr QLatin1String kComboTriggerShortcut("ComboTriggerShortcut");
constexpr QLatin1String kComboTriggersOnSpace("ComboTriggersOnSpace");
constexpr QLatin1String kCustomBackupLocation("CustomBackupLocation");
constexpr QLatin1String kCustomPowershellPath("CustomPowershellPath");
constexpr QLatin1String kCustomSoundPath("CustomSoundPath");
constexpr QLatin1String kDefaultCaseSensitivity("DefaultCaseSensitivity");
constexpr QLatin1String kDefaultMatchingMode("DefaultMatchingMode");
constexpr QLatin1String kDelayBetweenKeystrokes("DelayBetweenKeystrokes");
constexpr QLatin1String kEmojiLeftDelimiter("EmojiLeftDelimiter");
constexpr QLatin1String kEmojiRightDelimiter("EmojiRightDelimiter");
constexpr QLatin1String kEmojiShortcodesEnabled("EmojiShortcodesEnabled");
constexpr QLatin1String kEnableAppEnableDisableShortcut("EnableAppEnableDisableShortcut");
constexpr QLatin1String kMarkedForDeletion("markedForDeletion");
constexpr QLatin1String kGeometry("Geometry");
constexpr QLatin1String kKeepFinalSpaceCharacter("KeepFinalSpaceCharacter");
constexpr QLatin1String kLastComboImportExportPath("LastComboImportExportPath");
constexpr QLatin1String kLastUpdateCheck("LastUpdateCheck");
constexpr QLatin1String kLocale("Locale");
constexpr QLatin1String kPlaySoundOnCombo("PlaySoundOnCombo");
constexpr QLatin1String kRichTextDeprecationWarning("RichTextDeprecationWarningHasAlreadyBeenDisplayed");
constexpr QLatin1String kShowEmojisInPickerWindow("ShowEmojisInPickerWindow");
constexpr QLatin1String kSkipVersionNumber("SkipVersionNumber");
constexpr QLatin1String kMainWindowSplitterState("MainWindowSplitterState");
constexpr QLatin1String kTheme("Theme");
constexpr QLatin1String kUseAutomaticSubstitution("UseAutomaticSubstitution");
constexpr QLatin1String kUseCustomBackupLocation("UseCustomBackupLocation");
constexpr QLatin1String kUseCustomPowershellVersion("UseCustomPowershellVersion");
constexpr QLatin1String kUseCustomSound("UseCustomSound");
constexpr QLatin1String kUseCustomTheme("UseCustomTheme");
constexpr QLatin1String kUseLegacyCopyPaste("UseLegacyCopyPaste");
constexpr QLatin1String kUseShiftInsertForPasting("UseShiftInsertForPasting");
constexpr QLatin1String kWarnAboutEmptyComboKeyword("WarnAboutEmptyComboKeyword");
constexpr QLatin1String kWarnAboutShortComboKeyword("WarnAboutShortComboKeyword");
constexpr QLatin1String kWriteDebugLogFile("WriteDebugLogFile");

constexpr int kCtrlAltShift = int(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);

QString legacyKey(QString const& shortcutKey, char const* suffix)
{
    return shortcutKey + QLatin1String(suffix);
}

/// A boolean stored as text (INI store) converts only from "true", "false" or a number.
std::optional<bool> boolFromText(QString const& text)
{
    QString const lower = text.trimmed().toLower();
    if (lower == QLatin1String("true"))
        return true;
    if (lower == QLatin1String("false"))
        return false;
    bool ok = false;
    int const number = lower.toInt(&ok);
    return ok ? std::optional<bool>(number != 0) : std::nullopt;
}

MatchingMode matchingModeFromInt(int value)
{
    return value == int(MatchingMode::Loose) ? MatchingMode::Loose : MatchingMode::Strict;
}

CaseSensitivity caseSensitivityFromInt(int value)
{
    return value == int(CaseSensitivity::CaseInsensitive) ? CaseSensitivity::CaseInsensitive
                                                          : CaseSensitivity::CaseSensitive;
}

int themeFromInt(int value)
{
    return value == 1 ? 1 : 0;
}

QString delimiterOrDefault(QString const& value)
{
    return value.isEmpty() ? PreferencesManager::defaultEmojiDelimiter() : value;
}

/// Older versions read a shortcut from the file only as three numbers.
void exportLegacyNumbers(QJsonObject& object, QString const& shortcutKey, SpShortcut const& shortcut)
{
    LegacyShortcutNumbers const numbers
        = shortcut ? LegacyShortcutNumbers::fromShortcut(*shortcut) : LegacyShortcutNumbers();
    object[legacyKey(shortcutKey, "KeyCode")] = qint64(numbers.keyCode);
    object[legacyKey(shortcutKey, "Modifiers")] = qint64(numbers.modifiers);
    object[legacyKey(shortcutKey, "ScanCode")] = qint64(numbers.scanCode);
}

QByteArray variantToHex(QVariant const& value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes.toHex();
}

QVariant variantFromHex(QString const& hex)
{
    QByteArray const bytes = QByteArray::fromHex(hex.toLatin1());
    QDataStream stream(bytes);
    QVariant value;
    stream >> value;
    return stream.status() == QDataStream::Ok ? value : QVariant();
}

bool isSameFolder(QString const& a, QString const& b)
{
    auto const normalized = [](QString const& path) {
        QString const canonical = QFileInfo(path).canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
    };
    return normalized(a) == normalized(b);
}

} // namespace

/// The store keys of one shortcut: the single combined integer and the three legacy numbers.
struct PreferencesManager::ShortcutKeys {
    QString key;
    SpShortcut (*defaultShortcut)();
};

/// One entry of the preferences JSON file, in import order. A Shortcut entry stands for the three
/// legacy numbers of the shortcut named by its key (key code, modifiers, scan code, in that order).
struct PreferencesManager::FileEntry {
    enum class Type { Bool, Int, UInt, String, Bytes, DateTime, Locale, Shortcut };
    QString key;
    Type type;
    std::function<QVariant()> defaultValue;
    /// Null: the value is written straight into the store. A Shortcut entry's setter gets an SpShortcut.
    std::function<void(PreferencesManager&, QVariant const&)> setter;
    /// The cached shortcut a Shortcut entry exports.
    SpShortcut Cache::*cachedShortcut = nullptr;
};

// ---------------------------------------------------------------------------------------------- //

std::unique_ptr<PreferencesManager>& PreferencesManager::holder()
{
    static std::unique_ptr<PreferencesManager> manager;
    return manager;
}

PreferencesManager& PreferencesManager::instance()
{
    std::unique_ptr<PreferencesManager>& manager = holder();
    if (!manager)
        manager.reset(new PreferencesManager());
    return *manager;
}

void PreferencesManager::destroyInstanceForTesting()
{
    holder().reset();
}

std::unique_ptr<QSettings> PreferencesManager::openStore()
{
    std::unique_ptr<QSettings> store = isInPortableMode()
        ? std::make_unique<QSettings>(portableModeSettingsFilePath(), QSettings::IniFormat)
        : std::make_unique<QSettings>(QString::fromLatin1(kOrganizationName), QString::fromLatin1(kApplicationName));
    makeStoreFileOwnerOnly(store->fileName());
    return store;
}

// QSettings replaces its file keeping the file's mode, so a file made private before the first save
// stays private.
void PreferencesManager::makeStoreFileOwnerOnly(QString const& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.exists() && !file.open(QIODevice::WriteOnly))
        return;
    file.close();
    tolvu::restrictToOwner(path);
}

PreferencesManager::PreferencesManager()
    : store_(openStore())
{
    loadCache();
}

PreferencesManager::~PreferencesManager() = default;

void PreferencesManager::setLocaleValidator(LocaleValidator validator)
{
    localeValidator_ = std::move(validator);
}

void PreferencesManager::setComboListSaver(ComboListSaver saver)
{
    comboListSaver_ = std::move(saver);
}

void PreferencesManager::setPickerShortcutRegistrar(PickerShortcutRegistrar registrar)
{
    pickerShortcutRegistrar_ = std::move(registrar);
}

void PreferencesManager::applyThemeAndLocale()
{
    emit themeChanged(cache_.useCustomTheme, cache_.theme);
    emit localeChanged(locale());
}

// --- Defaults ---------------------------------------------------------------------------------- //

SpShortcut PreferencesManager::defaultAppEnableDisableShortcut()
{
    return std::make_shared<Shortcut>(kCtrlAltShift | Qt::Key_V);
}

SpShortcut PreferencesManager::defaultComboPickerShortcut()
{
    return std::make_shared<Shortcut>(kCtrlAltShift | Qt::Key_Enter);
}

SpShortcut PreferencesManager::defaultComboTriggerShortcut()
{
    return std::make_shared<Shortcut>(kCtrlAltShift | Qt::Key_B);
}

QString PreferencesManager::defaultComboListFolderPath()
{
    return isInPortableMode() ? portableModeDataDir() : appDataDir();
}

QString PreferencesManager::defaultLastComboImportExportPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))
        .absoluteFilePath(QStringLiteral("Combos.json"));
}

// --- Store access ------------------------------------------------------------------------------ //

bool PreferencesManager::readBool(QString const& key, bool defaultValue) const
{
    if (!store_->contains(key))
        return defaultValue;
    QVariant const value = store_->value(key);
    if (value.typeId() == QMetaType::QString)
        return boolFromText(value.toString()).value_or(defaultValue);
    return value.canConvert<bool>() ? value.toBool() : defaultValue;
}

int PreferencesManager::readInt(QString const& key, int defaultValue) const
{
    if (!store_->contains(key))
        return defaultValue;
    bool ok = false;
    int const value = store_->value(key).toInt(&ok);
    return ok ? value : defaultValue;
}

uint PreferencesManager::readUInt(QString const& key, uint defaultValue) const
{
    if (!store_->contains(key))
        return defaultValue;
    bool ok = false;
    uint const value = store_->value(key).toUInt(&ok);
    return ok ? value : defaultValue;
}

QString PreferencesManager::readString(QString const& key, QString const& defaultValue) const
{
    if (!store_->contains(key))
        return defaultValue;
    QVariant const value = store_->value(key);
    return value.canConvert<QString>() ? value.toString() : defaultValue;
}

QByteArray PreferencesManager::readByteArray(QString const& key) const
{
    QVariant const value = store_->value(key);
    return value.canConvert<QByteArray>() ? value.toByteArray() : QByteArray();
}

QDateTime PreferencesManager::readDateTime(QString const& key) const
{
    QVariant const value = store_->value(key);
    return value.canConvert<QDateTime>() ? value.toDateTime() : QDateTime();
}

void PreferencesManager::write(QString const& key, QVariant const& value)
{
    store_->setValue(key, value);
}

// --- Cache and shortcuts ----------------------------------------------------------------------- //

void PreferencesManager::loadCache()
{
    cache_.useAutomaticSubstitution = readBool(kUseAutomaticSubstitution, true);
    cache_.comboTriggersOnSpace = readBool(kComboTriggersOnSpace, false);
    cache_.keepFinalSpaceCharacter = readBool(kKeepFinalSpaceCharacter, false);
    cache_.comboTriggerShortcut = loadShortcut({ kComboTriggerShortcut, &defaultComboTriggerShortcut });
    cache_.comboPickerEnabled = readBool(kComboPickerEnabled, true);
    cache_.comboPickerShortcut = loadShortcut({ kComboPickerShortcut, &defaultComboPickerShortcut });
    cache_.defaultMatchingMode = matchingModeFromInt(readInt(kDefaultMatchingMode, int(MatchingMode::Strict)));
    cache_.defaultCaseSensitivity
        = caseSensitivityFromInt(readInt(kDefaultCaseSensitivity, int(CaseSensitivity::CaseSensitive)));
    cache_.emojiShortcodesEnabled = readBool(kEmojiShortcodesEnabled, false);
    cache_.showEmojisInPickerWindow = readBool(kShowEmojisInPickerWindow, false);
    cache_.enableAppEnableDisableShortcut = readBool(kEnableAppEnableDisableShortcut, false);
    cache_.appEnableDisableShortcut = loadShortcut({ kAppEnableDisableShortcut, &defaultAppEnableDisableShortcut });
    cache_.theme = themeFromInt(readInt(kTheme, 0));
    cache_.useCustomTheme = readBool(kUseCustomTheme, true);
    cache_.emojiLeftDelimiter = delimiterOrDefault(readString(kEmojiLeftDelimiter));
    cache_.emojiRightDelimiter = delimiterOrDefault(readString(kEmojiRightDelimiter));
    cache_.varnelEnabled = readBool(kVarnelEnabled, true);
    cache_.useShiftInsertForPasting = readBool(kUseShiftInsertForPasting, false);
}

SpShortcut PreferencesManager::loadShortcut(ShortcutKeys const& keys)
{
    if (store_->contains(keys.key)) {
        bool ok = false;
        int const combination = store_->value(keys.key).toInt(&ok);
        if (ok)
            return std::make_shared<Shortcut>(combination);
    }
    // Older versions stored three numbers; the scan code is required but carries nothing we need.
    QString const modifiersKey = legacyKey(keys.key, "Modifiers");
    QString const keyCodeKey = legacyKey(keys.key, "KeyCode");
    QString const scanCodeKey = legacyKey(keys.key, "ScanCode");
    LegacyShortcutNumbers const legacy { readUInt(keyCodeKey, 0), quint32(readInt(modifiersKey, 0)),
        readUInt(scanCodeKey, 0) };
    SpShortcut const migrated = legacy.toShortcut();
    if (!migrated)
        return keys.defaultShortcut();
    write(keys.key, migrated->keyCombination());
    store_->remove(modifiersKey);
    store_->remove(keyCodeKey);
    store_->remove(scanCodeKey);
    return migrated;
}

void PreferencesManager::setShortcut(ShortcutKeys const& keys, SpShortcut& cached, SpShortcut const& shortcut)
{
    SpShortcut const newShortcut = shortcut ? shortcut : keys.defaultShortcut();
    SpShortcut const current = cached ? cached : keys.defaultShortcut();
    if (*newShortcut == *current)
        return;
    write(keys.key, newShortcut->keyCombination());
    cached = newShortcut;
}

// --- Cached preferences ------------------------------------------------------------------------ //

void PreferencesManager::setUseAutomaticSubstitution(bool value)
{
    write(kUseAutomaticSubstitution, value);
    cache_.useAutomaticSubstitution = value;
}

void PreferencesManager::setComboTriggersOnSpace(bool value)
{
    write(kComboTriggersOnSpace, value);
    cache_.comboTriggersOnSpace = value;
}

void PreferencesManager::setKeepFinalSpaceCharacter(bool value)
{
    write(kKeepFinalSpaceCharacter, value);
    cache_.keepFinalSpaceCharacter = value;
}

void PreferencesManager::setComboTriggerShortcut(SpShortcut const& shortcut)
{
    setShortcut({ kComboTriggerShortcut, &defaultComboTriggerShortcut }, cache_.comboTriggerShortcut, shortcut);
}

void PreferencesManager::setComboPickerEnabled(bool value)
{
    write(kComboPickerEnabled, value);
    cache_.comboPickerEnabled = value;
}

void PreferencesManager::setComboPickerShortcut(SpShortcut const& shortcut)
{
    setShortcut({ kComboPickerShortcut, &defaultComboPickerShortcut }, cache_.comboPickerShortcut, shortcut);
}

void PreferencesManager::setDefaultMatchingMode(MatchingMode mode)
{
    write(kDefaultMatchingMode, int(mode));
    cache_.defaultMatchingMode = matchingModeFromInt(int(mode));
}

void PreferencesManager::setDefaultCaseSensitivity(CaseSensitivity sensitivity)
{
    write(kDefaultCaseSensitivity, int(sensitivity));
    cache_.defaultCaseSensitivity = caseSensitivityFromInt(int(sensitivity));
}

void PreferencesManager::setEmojiShortcodesEnabled(bool value)
{
    write(kEmojiShortcodesEnabled, value);
    cache_.emojiShortcodesEnabled = value;
}

void PreferencesManager::setShowEmojisInPickerWindow(bool value)
{
    write(kShowEmojisInPickerWindow, value);
    cache_.showEmojisInPickerWindow = value;
}

void PreferencesManager::setEnableAppEnableDisableShortcut(bool value)
{
    write(kEnableAppEnableDisableShortcut, value);
    cache_.enableAppEnableDisableShortcut = value;
}

void PreferencesManager::setAppEnableDisableShortcut(SpShortcut const& shortcut)
{
    setShortcut(
        { kAppEnableDisableShortcut, &defaultAppEnableDisableShortcut }, cache_.appEnableDisableShortcut, shortcut);
}

void PreferencesManager::setTheme(int value)
{
    write(kTheme, value);
    cache_.theme = themeFromInt(value);
    emit themeChanged(cache_.useCustomTheme, cache_.theme);
}

void PreferencesManager::setUseCustomTheme(bool value)
{
    if (value == cache_.useCustomTheme)
        return;
    write(kUseCustomTheme, value);
    cache_.useCustomTheme = value;
    emit themeChanged(cache_.useCustomTheme, cache_.theme);
}

void PreferencesManager::setEmojiLeftDelimiter(QString const& value)
{
    write(kEmojiLeftDelimiter, value);
    cache_.emojiLeftDelimiter = delimiterOrDefault(value);
}

void PreferencesManager::setEmojiRightDelimiter(QString const& value)
{
    write(kEmojiRightDelimiter, value);
    cache_.emojiRightDelimiter = delimiterOrDefault(value);
}

void PreferencesManager::setVarnelEnabled(bool value)
{
    if (value == cache_.varnelEnabled)
        return;
    write(kVarnelEnabled, value);
    cache_.varnelEnabled = value;
    emit varnelEnabledChanged(value);
}

void PreferencesManager::setUseShiftInsertForPasting(bool value)
{
    write(kUseShiftInsertForPasting, value);
    cache_.useShiftInsertForPasting = value;
}

// --- Preferences read from the store ----------------------------------------------------------- //

bool PreferencesManager::alreadyConvertedRichTextCombos() const
{
    return readBool(kAlreadyConvertedRichTextCombos, false);
}

void PreferencesManager::setAlreadyConvertedRichTextCombos(bool value)
{
    write(kAlreadyConvertedRichTextCombos, value);
}

bool PreferencesManager::alreadyLaunched() const
{
    return readBool(kAlreadyLaunched, false);
}

void PreferencesManager::setAlreadyLaunched()
{
    write(kAlreadyLaunched, 1);
}

QString PreferencesManager::appExePath() const
{
    return readString(kAppExePath);
}

bool PreferencesManager::autoBackup() const
{
    return readBool(kAutoBackup, true);
}

void PreferencesManager::setAutoBackup(bool value)
{
    write(kAutoBackup, value);
}

bool PreferencesManager::autoCheckForUpdate() const
{
    return readBool(kAutoCheckForUpdate, false);
}

void PreferencesManager::setAutoCheckForUpdate(bool value)
{
    if (value == autoCheckForUpdate())
        return;
    write(kAutoCheckForUpdate, value);
    emit autoCheckForUpdatesChanged(value);
}

bool PreferencesManager::autoStartAtLogin() const
{
    return !isInPortableMode() && readBool(kAutoStartAtLogin, false);
}

void PreferencesManager::setAutoStartAtLogin(bool value)
{
    if (isInPortableMode()) {
        debugLog().addWarning(
            QStringLiteral("Trying to the set the 'auto start at login' preference while running in portable mode"));
        return;
    }
    if (value == autoStartAtLogin())
        return;
    write(kAutoStartAtLogin, value);
    emit autoStartAtLoginChanged(value);
}

QString PreferencesManager::storedComboListFolderPath() const
{
    return readString(kComboListFolderPath, appDataDir());
}

QString PreferencesManager::comboListFolderPath() const
{
    return isInPortableMode() ? portableModeDataDir() : storedComboListFolderPath();
}

bool PreferencesManager::setComboListFolderPath(QString const& path)
{
    if (isInPortableMode()) {
        debugLog().addWarning(
            QStringLiteral("Trying to the set the 'combo list folder path' preference while running in portable mode"));
        return false;
    }
    QString const previous = QDir::fromNativeSeparators(storedComboListFolderPath());
    write(kComboListFolderPath, path);
    if (comboListSaver_ && !comboListSaver_()) {
        write(kComboListFolderPath, previous);
        return false;
    }
    emit comboListFolderPathChanged(path);
    return true;
}

QByteArray PreferencesManager::comboPickerWindowGeometry() const
{
    return readByteArray(kComboPickerWindowGeometry);
}

void PreferencesManager::setComboPickerWindowGeometry(QByteArray const& value)
{
    write(kComboPickerWindowGeometry, value);
}

QString PreferencesManager::customBackupLocation() const
{
    return readString(kCustomBackupLocation, defaultBackupDir());
}

void PreferencesManager::setCustomBackupLocation(QString const& path)
{
    setBackupSetting(kCustomBackupLocation, path);
}

void PreferencesManager::setBackupSetting(QString const& key, QVariant const& value)
{
    QString const previousFolder = effectiveBackupDir();
    write(key, value);
    QString const newFolder = effectiveBackupDir();
    // Comparing both sides in canonical form: a folder written differently must not be "moved" onto
    // itself, which would put its backups at risk.
    if (!isSameFolder(previousFolder, newFolder))
        emit backupFolderChanged(previousFolder, newFolder);
}

QString PreferencesManager::effectiveBackupDir() const
{
    QString const custom = customBackupLocation();
    return (useCustomBackupLocation() && !custom.isEmpty()) ? custom : defaultBackupDir();
}

QString PreferencesManager::customPowershellPath() const
{
    return readString(kCustomPowershellPath);
}

void PreferencesManager::setCustomPowershellPath(QString const& path)
{
    write(kCustomPowershellPath, path);
}

QString PreferencesManager::customSoundPath() const
{
    return readString(kCustomSoundPath);
}

void PreferencesManager::setCustomSoundPath(QString const& path)
{
    write(kCustomSoundPath, path);
}

int PreferencesManager::delayBetweenKeystrokes() const
{
    return qBound(0, readInt(kDelayBetweenKeystrokes, defaultDelayBetweenKeystrokes()), maxDelayBetweenKeystrokes());
}

void PreferencesManager::setDelayBetweenKeystrokes(int milliseconds)
{
    write(kDelayBetweenKeystrokes, qBound(0, milliseconds, maxDelayBetweenKeystrokes()));
}

QString PreferencesManager::markedForDeletion() const
{
    return readString(kMarkedForDeletion);
}

void PreferencesManager::setMarkedForDeletion(QString const& path)
{
    write(kMarkedForDeletion, path);
}

void PreferencesManager::removeMarkedForDeletion()
{
    store_->remove(kMarkedForDeletion);
}

QByteArray PreferencesManager::geometry() const
{
    return readByteArray(kGeometry);
}

void PreferencesManager::setGeometry(QByteArray const& value)
{
    write(kGeometry, value);
}

QString PreferencesManager::lastComboImportExportPath() const
{
    return readString(kLastComboImportExportPath, defaultLastComboImportExportPath());
}

void PreferencesManager::setLastComboImportExportPath(QString const& path)
{
    write(kLastComboImportExportPath, path);
}

QDateTime PreferencesManager::lastUpdateCheck() const
{
    return readDateTime(kLastUpdateCheck);
}

void PreferencesManager::setLastUpdateCheck(QDateTime const& value)
{
    write(kLastUpdateCheck, value);
}

QLocale PreferencesManager::validatedLocale(QLocale const& locale) const
{
    return localeValidator_ ? localeValidator_(locale) : locale;
}

QLocale PreferencesManager::storedLocale() const
{
    QVariant const value = store_->value(kLocale);
    return value.canConvert<QLocale>() ? value.value<QLocale>() : QLocale::system();
}

QLocale PreferencesManager::locale() const
{
    return validatedLocale(store_->contains(kLocale) ? storedLocale() : QLocale::system());
}

void PreferencesManager::setLocale(QLocale const& locale)
{
    if (locale == this->locale())
        return;
    write(kLocale, locale);
    emit localeChanged(this->locale());
}

bool PreferencesManager::playSoundOnCombo() const
{
    return readBool(kPlaySoundOnCombo, true);
}

void PreferencesManager::setPlaySoundOnCombo(bool value)
{
    write(kPlaySoundOnCombo, value);
}

bool PreferencesManager::richTextDeprecationWarningHasAlreadyBeenDisplayed() const
{
    return readBool(kRichTextDeprecationWarning, false);
}

void PreferencesManager::setRichTextDeprecationWarningHasAlreadyBeenDisplayed(bool value)
{
    write(kRichTextDeprecationWarning, value);
}

VersionNumber PreferencesManager::skipVersionNumber() const
{
    return VersionNumber::fromString(readString(kSkipVersionNumber));
}

void PreferencesManager::setSkipVersionNumber(VersionNumber const& version)
{
    write(kSkipVersionNumber, version.toString());
}

void PreferencesManager::removeSkipVersionNumber()
{
    store_->remove(kSkipVersionNumber);
}

QByteArray PreferencesManager::mainWindowSplitterState() const
{
    return readByteArray(kMainWindowSplitterState);
}

void PreferencesManager::setMainWindowSplitterState(QByteArray const& value)
{
    write(kMainWindowSplitterState, value);
}

bool PreferencesManager::useCustomBackupLocation() const
{
    return readBool(kUseCustomBackupLocation, false);
}

void PreferencesManager::setUseCustomBackupLocation(bool value)
{
    setBackupSetting(kUseCustomBackupLocation, value);
}

bool PreferencesManager::useCustomPowershellVersion() const
{
    return readBool(kUseCustomPowershellVersion, false);
}

void PreferencesManager::setUseCustomPowershellVersion(bool value)
{
    write(kUseCustomPowershellVersion, value);
}

bool PreferencesManager::useCustomSound() const
{
    return readBool(kUseCustomSound, false);
}

void PreferencesManager::setUseCustomSound(bool value)
{
    write(kUseCustomSound, value);
}

bool PreferencesManager::useLegacyCopyPaste() const
{
    return readBool(kUseLegacyCopyPaste, false);
}

void PreferencesManager::setUseLegacyCopyPaste(bool value)
{
    write(kUseLegacyCopyPaste, value);
    emit useLegacyCopyPasteChanged(value);
}

bool PreferencesManager::warnAboutEmptyComboKeyword() const
{
    return readBool(kWarnAboutEmptyComboKeyword, true);
}

void PreferencesManager::setWarnAboutEmptyComboKeyword(bool value)
{
    write(kWarnAboutEmptyComboKeyword, value);
}

bool PreferencesManager::warnAboutShortComboKeyword() const
{
    return readBool(kWarnAboutShortComboKeyword, true);
}

void PreferencesManager::setWarnAboutShortComboKeyword(bool value)
{
    write(kWarnAboutShortComboKeyword, value);
}

bool PreferencesManager::writeDebugLogFile() const
{
    return readBool(kWriteDebugLogFile, true);
}

void PreferencesManager::setWriteDebugLogFile(bool value)
{
    if (value == writeDebugLogFile())
        return;
    write(kWriteDebugLogFile, value);
    emit writeDebugLogFileChanged(value);
}

// --- Resets ------------------------------------------------------------------------------------ //

void PreferencesManager::resetWarnings()
{
    setWarnAboutShortComboKeyword(true);
    setWarnAboutEmptyComboKeyword(true);
}

bool PreferencesManager::resetToDefaultValues()
{
    setAppEnableDisableShortcut(defaultAppEnableDisableShortcut());
    setAutoBackup(true);
    setAutoCheckForUpdate(false);
    setComboPickerEnabled(true);
    setComboPickerShortcut(defaultComboPickerShortcut());
    setComboTriggerShortcut(defaultComboTriggerShortcut());
    setDefaultMatchingMode(MatchingMode::Strict);
    setDefaultCaseSensitivity(CaseSensitivity::CaseSensitive);
    setCustomBackupLocation(defaultBackupDir());
    setCustomSoundPath(QString());
    setDelayBetweenKeystrokes(defaultDelayBetweenKeystrokes());
    setEmojiLeftDelimiter(defaultEmojiDelimiter());
    setEmojiRightDelimiter(defaultEmojiDelimiter());
    setEmojiShortcodesEnabled(false);
    setEnableAppEnableDisableShortcut(false);
    setLocale(validatedLocale(QLocale::system()));
    setPlaySoundOnCombo(true);
    setUseAutomaticSubstitution(true);
    setComboTriggersOnSpace(false);
    setKeepFinalSpaceCharacter(false);
    setUseCustomBackupLocation(false);
    setUseCustomTheme(true);
    setTheme(0);
    setUseCustomSound(false);
    setWarnAboutShortComboKeyword(true);
    setWriteDebugLogFile(true);
    setWarnAboutEmptyComboKeyword(true);
    setUseLegacyCopyPaste(false);
    setUseShiftInsertForPasting(false);
    if (!isInPortableMode()) {
        setAutoStartAtLogin(false);
        setComboListFolderPath(appDataDir());
    }
    return pickerShortcutRegistrar_ ? pickerShortcutRegistrar_() : true;
}

// --- Preferences file -------------------------------------------------------------------------- //

QList<PreferencesManager::FileEntry> const& PreferencesManager::fileEntries()
{
    using Type = FileEntry::Type;
    auto const constant = [](QVariant value) { return [value] { return value; }; };
    auto const none = [] { return QVariant(); };
    auto const shortcutEntry
        = [&none](QString const& key, void (PreferencesManager::*set)(SpShortcut const&), SpShortcut Cache::*cached) {
              return FileEntry { key, Type::Shortcut, none,
                  [set](PreferencesManager& p, QVariant const& v) { (p.*set)(v.value<SpShortcut>()); }, cached };
          };
    static QList<FileEntry> const entries = [&] {
        return QList<FileEntry> {
            shortcutEntry(kAppEnableDisableShortcut, &PreferencesManager::setAppEnableDisableShortcut,
                &Cache::appEnableDisableShortcut),
            { kAutoBackup, Type::Bool, constant(true), nullptr },
            { kAutoCheckForUpdate, Type::Bool, constant(false), nullptr },
            { kAutoStartAtLogin, Type::Bool, constant(false), nullptr },
            { kVarnelEnabled, Type::Bool, constant(true), nullptr },
            { kComboListFolderPath, Type::String, [] { return QVariant(appDataDir()); },
                [](PreferencesManager& p, QVariant const& v) { p.setComboListFolderPath(v.toString()); } },
            { kComboPickerEnabled, Type::Bool, constant(true), nullptr },
            shortcutEntry(
                kComboPickerShortcut, &PreferencesManager::setComboPickerShortcut, &Cache::comboPickerShortcut),
            shortcutEntry(
                kComboTriggerShortcut, &PreferencesManager::setComboTriggerShortcut, &Cache::comboTriggerShortcut),
            { kDefaultMatchingMode, Type::Int, constant(int(MatchingMode::Strict)), nullptr },
            { kDefaultCaseSensitivity, Type::Int, constant(int(CaseSensitivity::CaseSensitive)), nullptr },
            { kCustomSoundPath, Type::String, constant(QString()), nullptr },
            { kCustomBackupLocation, Type::String, [] { return QVariant(defaultBackupDir()); },
                [](PreferencesManager& p, QVariant const& v) { p.setCustomBackupLocation(v.toString()); } },
            { kDelayBetweenKeystrokes, Type::Int, constant(defaultDelayBetweenKeystrokes()), nullptr },
            { kEmojiLeftDelimiter, Type::String, constant(defaultEmojiDelimiter()), nullptr },
            { kEmojiRightDelimiter, Type::String, constant(defaultEmojiDelimiter()), nullptr },
            { kEmojiShortcodesEnabled, Type::Bool, constant(false), nullptr },
            { kShowEmojisInPickerWindow, Type::Bool, constant(false), nullptr },
            { kEnableAppEnableDisableShortcut, Type::Bool, constant(false), nullptr },
            { kGeometry, Type::Bytes, none, nullptr },
            { kLastComboImportExportPath, Type::String, [] { return QVariant(defaultLastComboImportExportPath()); },
                nullptr },
            { kLastUpdateCheck, Type::DateTime, none, nullptr },
            { kLocale, Type::Locale, none, nullptr },
            { kMainWindowSplitterState, Type::Bytes, none, nullptr },
            { kPlaySoundOnCombo, Type::Bool, constant(true), nullptr },
            { kUseAutomaticSubstitution, Type::Bool, constant(true), nullptr },
            { kComboTriggersOnSpace, Type::Bool, constant(false), nullptr },
            { kUseCustomBackupLocation, Type::Bool, constant(false),
                [](PreferencesManager& p, QVariant const& v) { p.setUseCustomBackupLocation(v.toBool()); } },
            { kUseCustomSound, Type::Bool, constant(false), nullptr },
            { kUseCustomTheme, Type::Bool, constant(true), nullptr },
            { kTheme, Type::Int, constant(0), nullptr },
            { kWarnAboutShortComboKeyword, Type::Bool, constant(true), nullptr },
            { kWriteDebugLogFile, Type::Bool, constant(true), nullptr },
            { kRichTextDeprecationWarning, Type::Bool, constant(false), nullptr },
            { kUseLegacyCopyPaste, Type::Bool, constant(false),
                [](PreferencesManager& p, QVariant const& v) { p.setUseLegacyCopyPaste(v.toBool()); } },
            { kUseShiftInsertForPasting, Type::Bool, constant(false), nullptr },
        };
    }();
    return entries;
}

bool PreferencesManager::exportToFile(QString const& path) const
{
    using Type = FileEntry::Type;
    QJsonObject object;
    for (FileEntry const& entry : fileEntries()) {
        QVariant const defaultValue = entry.defaultValue();
        switch (entry.type) {
        case Type::Bool: object[entry.key] = readBool(entry.key, defaultValue.toBool()); break;
        case Type::Int: object[entry.key] = readInt(entry.key, defaultValue.toInt()); break;
        case Type::UInt: object[entry.key] = qint64(readUInt(entry.key, defaultValue.toUInt())); break;
        case Type::String: object[entry.key] = readString(entry.key, defaultValue.toString()); break;
        case Type::Bytes: object[entry.key] = QString::fromLatin1(readByteArray(entry.key).toHex()); break;
        case Type::DateTime:
            object[entry.key] = QString::fromLatin1(variantToHex(QVariant(readDateTime(entry.key))));
            break;
        case Type::Locale: object[entry.key] = QString::fromLatin1(variantToHex(QVariant(locale()))); break;
        case Type::Shortcut: exportLegacyNumbers(object, entry.key, cache_.*entry.cachedShortcut); break;
        }
    }
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        debugLog().addError(tr("The output file could not be opened."));
        return false;
    }
    QByteArray const json = QJsonDocument(object).toJson(QJsonDocument::Indented);
    if (file.write(json) != json.size() || !file.commit()) {
        file.cancelWriting();
        debugLog().addError(tr("An error occurred while trying to write file."));
        return false;
    }
    return true;
}

bool PreferencesManager::importFromFile(QString const& path)
{
    bool storeTouched = false;
    bool const pickerWasEnabled = cache_.comboPickerEnabled;
    SpShortcut const pickerShortcutBefore = cache_.comboPickerShortcut;
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw tolvu::Exception(tr("The input file could not be opened."));
        QJsonParseError parseError {};
        QJsonDocument const document = QJsonDocument::fromJson(file.readAll(), &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject())
            throw tolvu::Exception(tr("The input file is not a valid JSON file."));
        QJsonObject const object = document.object();
        storeTouched = true;
        for (FileEntry const& entry : fileEntries())
            importEntry(object, entry);
        reloadAfterImport(pickerWasEnabled, pickerShortcutBefore);
        return true;
    } catch (tolvu::Exception const& e) {
        debugLog().addError(e.messageText());
        // The entries before the failing one stay written; the cache must not keep contradicting them.
        if (storeTouched)
            reloadAfterImport(pickerWasEnabled, pickerShortcutBefore);
        return false;
    }
}

void PreferencesManager::reloadAfterImport(bool pickerWasEnabled, SpShortcut const& pickerShortcutBefore)
{
    loadCache();
    applyThemeAndLocale();
    // The registered hot key must follow the imported picker preferences, not the ones they replaced.
    bool const pickerChanged = cache_.comboPickerEnabled != pickerWasEnabled
        || !sameShortcut(cache_.comboPickerShortcut, pickerShortcutBefore);
    if (pickerChanged && pickerShortcutRegistrar_ && !pickerShortcutRegistrar_())
        debugLog().addWarning(QStringLiteral("The imported combo picker shortcut could not be registered."));
}

void PreferencesManager::importEntry(QJsonObject const& object, FileEntry const& entry)
{
    if (entry.type == FileEntry::Type::Shortcut) {
        importShortcut(object, entry);
        return;
    }
    QVariant const value = importedValue(object, entry.key, entry);
    if (entry.setter)
        entry.setter(*this, value);
    else
        write(entry.key, value);
}

void PreferencesManager::importShortcut(QJsonObject const& object, FileEntry const& entry)
{
    LegacyShortcutNumbers legacy;
    legacy.keyCode = importedValue(object, legacyKey(entry.key, "KeyCode"), entry).toUInt();
    legacy.modifiers = importedValue(object, legacyKey(entry.key, "Modifiers"), entry).toUInt();
    legacy.scanCode = importedValue(object, legacyKey(entry.key, "ScanCode"), entry).toUInt();
    // Files of older versions carry zeros here: they hold no shortcut, and the current one stays.
    if (SpShortcut const shortcut = legacy.toShortcut())
        entry.setter(*this, QVariant::fromValue(shortcut));
}

QVariant PreferencesManager::importedValue(QJsonObject const& object, QString const& key, FileEntry const& entry)
{
    using Type = FileEntry::Type;
    if (!object.contains(key))
        throw tolvu::Exception(tr("Could not find entry %1 in imported preferences file.").arg(key));
    QJsonValue const json = object.value(key);
    double const number = json.toDouble();
    bool const wholeNumber = json.isDouble() && number == std::floor(number);
    bool typeMatches = json.isString();
    if (entry.type == Type::Bool)
        typeMatches = json.isBool();
    else if (entry.type == Type::Int)
        typeMatches
            = wholeNumber && number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    else if (entry.type == Type::UInt || entry.type == Type::Shortcut)
        typeMatches = wholeNumber && number >= 0 && number <= std::numeric_limits<uint>::max();
    if (!typeMatches)
        throw tolvu::Exception(tr("The value for entry %1 in imported preferences file is invalid.").arg(key));

    switch (entry.type) {
    case Type::Bool: return json.toBool();
    case Type::Int: return json.toInt();
    case Type::UInt:
    case Type::Shortcut: return uint(number);
    case Type::String: return json.toString();
    case Type::Bytes: return QByteArray::fromHex(json.toString().toLatin1());
    case Type::DateTime:
    case Type::Locale: break;
    }
    QVariant value = variantFromHex(json.toString());
    QMetaType const target
        = entry.type == Type::DateTime ? QMetaType::fromType<QDateTime>() : QMetaType::fromType<QLocale>();
    if (!value.isValid() || !value.convert(target))
        throw tolvu::Exception(tr("The imported file is invalid."));
    return value;
}
