/*
 * Implements the preferences manager over a QSettings store, driven by a table holding one
 * definition per key, placed at the key's own index. Reads go through readStore and stored, which
 * give the store's value or the default, and then through the definition's check. Writes go
 * through write, which updates the store and, for cached keys, the in-memory cache. Setters with
 * side effects emit signals, and some refuse in portable mode. Export writes every in-file key to
 * a JSON object, with shortcuts as three legacy numbers. Import writes entries in table order,
 * then reloads the cache, re-applies theme and locale, and re-registers the picker hot key when
 * the picker settings changed.
 */
#include "data/PreferencesManager.h"
#include "data/AppPaths.h"
#include "data/LegacyShortcutNumbers.h"
#include "data/UserFolders.h"
#include "platform/Platform.h"
#include "tolvu/AtomicFileSave.h"
#include "tolvu/DebugLog.h"
#include "tolvu/Exception.h"
#include "tolvu/OwnerOnlyAccess.h"
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

using namespace Qt::Literals::StringLiterals;

namespace {

using K = PreferenceKey;
using Definition = PreferenceDefinition;
using Type = Definition::Type;
using Check = Definition::Check;

// The three modifier flags combined. ctrlAltShift adds a Qt key code to them to form one combined
// key code, as in Ctrl+Alt+Shift+V for the enable/disable shortcut.
constexpr int kCtrlAltShift = int(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);

// Each instantiation is its own function, so a compile-time constant can serve as a table default
// through a plain function pointer.
template<auto Value> QVariant constant()
{
    return QVariant(Value);
}

// Default-constructed T: an empty QString or QByteArray, or a null QDateTime.
template<typename T> QVariant empty()
{
    return QVariant(T());
}

// Each call makes a new Shortcut, so two callers of a default never hold the same object.
template<int Key> QVariant ctrlAltShift()
{
    return QVariant::fromValue(std::make_shared<Shortcut>(kCtrlAltShift | Key));
}

QVariant verticalBar()
{
    return QStringLiteral("|");
}

// Resolved on each call, so the default follows the data folder of the running process.
QVariant appDataFolder()
{
    return appDataDir();
}

QVariant backupFolder()
{
    return defaultBackupDir();
}

// An absolute path to Combos.json inside the user files folder.
QVariant combosFileOnDesktop()
{
    return QDir(userFilesFolder()).absoluteFilePath(QStringLiteral("Combos.json"));
}

// The system locale at the time of the call, not at start-up.
QVariant systemLocale()
{
    return QLocale::system();
}

QVariant keystrokeDelay()
{
    // Read before the back end is chosen (an export, say), it is the one most back ends have.
    return platform::hasPlatform() ? platform::thePlatform().defaultKeystrokeDelayMs()
                                   : platform::Platform::kKeystrokeDelayMs;
}

// Short names that keep each row of the definition table on one line.
constexpr unsigned kCached = Definition::Cached;
constexpr unsigned kInFile = Definition::InFile;
constexpr unsigned kViaSetter = Definition::InFileViaSetter;
constexpr unsigned kReset = Definition::Reset;
constexpr unsigned kResetLast = Definition::ResetLast;
// Enum values as int, so they can be template arguments of constant<> and match Type::Int keys.
constexpr int kStrict = int(MatchingMode::Strict);
constexpr int kCaseSensitive = int(CaseSensitivity::CaseSensitive);

// clang-format off
constexpr Definition kDefinitions[] = {
    { K::AppEnableDisableShortcut, "AppEnableDisableShortcut"_L1, Type::Shortcut, &ctrlAltShift<Qt::Key_V>, kCached | kViaSetter | kReset },
    { K::AutoBackup, "AutoBackup"_L1, Type::Bool, &constant<true>, kInFile | kReset },
    { K::AutoCheckForUpdate, "AutoCheckForUpdate"_L1, Type::Bool, &constant<false>, kInFile | kReset },
    { K::AutoStartAtLogin, "AutoStartAtLogin"_L1, Type::Bool, &constant<false>, kInFile | kResetLast },
    { K::VarnelEnabled, "VarnelEnabled"_L1, Type::Bool, &constant<true>, kCached | kInFile },
    { K::ComboListFolderPath, "ComboListFolderPath"_L1, Type::String, &appDataFolder, kViaSetter | kResetLast },
    { K::ComboPickerEnabled, "ComboPickerEnabled"_L1, Type::Bool, &constant<true>, kCached | kInFile | kReset },
    { K::ComboPickerShortcut, "ComboPickerShortcut"_L1, Type::Shortcut, &ctrlAltShift<Qt::Key_Enter>, kCached | kViaSetter | kReset },
    { K::ComboTriggerShortcut, "ComboTriggerShortcut"_L1, Type::Shortcut, &ctrlAltShift<Qt::Key_B>, kCached | kViaSetter | kReset },
    { K::DefaultMatchingMode, "DefaultMatchingMode"_L1, Type::Int, &constant<kStrict>, kCached | kInFile | kReset, Check::DefaultOutsideRange, kStrict, int(MatchingMode::Loose) },
    { K::DefaultCaseSensitivity, "DefaultCaseSensitivity"_L1, Type::Int, &constant<kCaseSensitive>, kCached | kInFile | kReset, Check::DefaultOutsideRange, kCaseSensitive, int(CaseSensitivity::CaseInsensitive) },
    { K::CustomSoundPath, "CustomSoundPath"_L1, Type::String, &empty<QString>, kInFile | kReset },
    { K::CustomBackupLocation, "CustomBackupLocation"_L1, Type::String, &backupFolder, kViaSetter | kReset },
    { K::DelayBetweenKeystrokes, "DelayBetweenKeystrokes"_L1, Type::Int, &keystrokeDelay, kInFile | kReset, Check::Clamp, 0, 500 },
    { K::EmojiLeftDelimiter, "EmojiLeftDelimiter"_L1, Type::String, &verticalBar, kCached | kInFile | kReset, Check::DefaultWhenEmpty },
    { K::EmojiRightDelimiter, "EmojiRightDelimiter"_L1, Type::String, &verticalBar, kCached | kInFile | kReset, Check::DefaultWhenEmpty },
    { K::EmojiShortcodesEnabled, "EmojiShortcodesEnabled"_L1, Type::Bool, &constant<false>, kCached | kInFile | kReset },
    { K::ShowEmojisInPickerWindow, "ShowEmojisInPickerWindow"_L1, Type::Bool, &constant<false>, kCached | kInFile },
    { K::EnableAppEnableDisableShortcut, "EnableAppEnableDisableShortcut"_L1, Type::Bool, &constant<false>, kCached | kInFile | kReset },
    { K::Geometry, "Geometry"_L1, Type::Bytes, &empty<QByteArray>, kInFile },
    { K::LastComboImportExportPath, "LastComboImportExportPath"_L1, Type::String, &combosFileOnDesktop, kInFile },
    { K::LastUpdateCheck, "LastUpdateCheck"_L1, Type::DateTime, &empty<QDateTime>, kInFile },
    { K::Locale, "Locale"_L1, Type::Locale, &systemLocale, kInFile | kReset },
    { K::MainWindowSplitterState, "MainWindowSplitterState"_L1, Type::Bytes, &empty<QByteArray>, kInFile },
    { K::ComboTableHeaderState, "ComboTableHeaderState"_L1, Type::Bytes, &empty<QByteArray>, kInFile },
    { K::PlaySoundOnCombo, "PlaySoundOnCombo"_L1, Type::Bool, &constant<true>, kInFile | kReset },
    { K::UseAutomaticSubstitution, "UseAutomaticSubstitution"_L1, Type::Bool, &constant<true>, kCached | kInFile | kReset },
    { K::ComboTriggersOnSpace, "ComboTriggersOnSpace"_L1, Type::Bool, &constant<false>, kCached | kInFile | kReset },
    { K::KeepFinalSpaceCharacter, "KeepFinalSpaceCharacter"_L1, Type::Bool, &constant<false>, kCached | kReset },
    { K::UseCustomBackupLocation, "UseCustomBackupLocation"_L1, Type::Bool, &constant<false>, kViaSetter | kReset },
    { K::UseCustomSound, "UseCustomSound"_L1, Type::Bool, &constant<false>, kInFile | kReset },
    { K::UseCustomTheme, "UseCustomTheme"_L1, Type::Bool, &constant<true>, kCached | kInFile | kReset },
    { K::Theme, "Theme"_L1, Type::Int, &constant<0>, kCached | kInFile | kReset, Check::DefaultOutsideRange, 0, 1 },
    { K::WarnAboutShortComboKeyword, "WarnAboutShortComboKeyword"_L1, Type::Bool, &constant<true>, kInFile | kReset },
    { K::WriteDebugLogFile, "WriteDebugLogFile"_L1, Type::Bool, &constant<true>, kInFile | kReset },
    { K::WarnAboutEmptyComboKeyword, "WarnAboutEmptyComboKeyword"_L1, Type::Bool, &constant<true>, kReset },
    { K::RichTextDeprecationWarningHasAlreadyBeenDisplayed, "RichTextDeprecationWarningHasAlreadyBeenDisplayed"_L1, Type::Bool, &constant<false>, kInFile },
    { K::UseLegacyCopyPaste, "UseLegacyCopyPaste"_L1, Type::Bool, &constant<false>, kViaSetter | kReset },
    { K::UseShiftInsertForPasting, "UseShiftInsertForPasting"_L1, Type::Bool, &constant<false>, kCached | kInFile | kReset },
    { K::AlreadyConvertedRichTextCombos, "AlreadyConvertedRichTextCombos"_L1, Type::Bool, &constant<false> },
    { K::AlreadyLaunched, "AlreadyLaunched"_L1, Type::Bool, &constant<false> },
    { K::AppExePath, "AppExePath"_L1, Type::String, &empty<QString> },
    { K::ComboPickerWindowGeometry, "ComboPickerWindowGeometry"_L1, Type::Bytes, &empty<QByteArray> },
    { K::CustomPowershellPath, "CustomPowershellPath"_L1, Type::String, &empty<QString> },
    { K::MarkedForDeletion, "markedForDeletion"_L1, Type::String, &empty<QString> },
    { K::SkipVersionNumber, "SkipVersionNumber"_L1, Type::String, &empty<QString> },
    { K::UseCustomPowershellVersion, "UseCustomPowershellVersion"_L1, Type::Bool, &constant<false> },
    { K::KeepPastesOutOfClipboardHistory, "KeepPastesOutOfClipboardHistory"_L1, Type::Bool, &constant<true>, kReset },
    { K::WaylandNoticeShown, "WaylandNoticeShown"_L1, Type::Bool, &constant<false> },
};
// clang-format on

constexpr bool isIndexedByKey()
{
    // Each entry must sit at the position equal to its key's value; this is what lets indexOf be a
    // plain cast.
    for (std::size_t i = 0; i < std::size(kDefinitions); ++i) {
        if (std::size_t(kDefinitions[i].key) != i)
            return false;
    }
    // The count must also match, so no key at the end of the enum is left without a definition.
    return std::size(kDefinitions) == std::size_t(K::Count);
}
// Checked at compile time: a reordered or missing row stops the build instead of reading the wrong
// definition.
static_assert(isIndexedByKey(), "one definition per key, in the order of PreferenceKey");

std::size_t indexOf(PreferenceKey key)
{
    // Valid for every key except Count, which would index one past the table.
    return std::size_t(key);
}

QVariant defaultOf(PreferenceKey key)
{
    // Calls the default function each time, so run-time defaults such as folders, the locale and
    // the keystroke delay are current.
    return kDefinitions[indexOf(key)].defaultValue();
}

QString legacyKey(QString const& shortcutKey, char const* suffix)
{
    // For example, "ComboPickerShortcut" and "KeyCode" give "ComboPickerShortcutKeyCode".
    return shortcutKey + QLatin1String(suffix);
}

/// Older versions read a shortcut from the file only as three numbers.
void exportLegacyNumbers(QJsonObject& object, Definition const& definition, SpShortcut const& shortcut)
{
    // A null shortcut exports default-constructed numbers rather than failing.
    LegacyShortcutNumbers const numbers
        = shortcut ? LegacyShortcutNumbers::fromShortcut(*shortcut) : LegacyShortcutNumbers();
    // Each number goes through the Shortcut definition's toJson, which carries one of the three
    // numbers.
    object[legacyKey(definition.name, "KeyCode")] = definition.toJson(numbers.keyCode);
    object[legacyKey(definition.name, "Modifiers")] = definition.toJson(numbers.modifiers);
    object[legacyKey(definition.name, "ScanCode")] = definition.toJson(numbers.scanCode);
}

bool isSameFolder(QString const& a, QString const& b)
{
    // canonicalFilePath is empty for a path that does not exist. Such a path falls back to its
    // cleaned absolute form, so "a/b/../c/" and "a/c" still compare equal.
    auto const normalized = [](QString const& path) {
        QString const canonical = QFileInfo(path).canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
    };
    return normalized(a) == normalized(b);
}

} // namespace

// ---------------------------------------------------------------------------------------------- //

std::unique_ptr<QSettings> PreferencesManager::openStore()
{
    // In portable mode the store is an INI file at the portable path. Otherwise the organization
    // and application names select the platform's native settings store.
    std::unique_ptr<QSettings> store = isInPortableMode()
        ? std::make_unique<QSettings>(portableModeSettingsFilePath(), QSettings::IniFormat)
        : std::make_unique<QSettings>(QString::fromLatin1(kOrganizationName), QString::fromLatin1(kApplicationName));
    // Done before any value is written, so the file is restricted from its first save.
    makeStoreFileOwnerOnly(store->fileName());
    return store;
}

// QSettings replaces its file keeping the file's mode, so a file made private before the first save
// stays private.
void PreferencesManager::makeStoreFileOwnerOnly(QString const& path)
{
    // The folder must exist for the empty file to be created below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // An existing file is only restricted, not opened. If a new file cannot be created, nothing is
    // restricted.
    if (!file.exists() && !file.open(QIODevice::WriteOnly))
        return;
    // Opening for writing created an empty file; it is closed before its permissions are changed.
    file.close();
    tolvu::restrictToOwner(path);
}

PreferencesManager::PreferencesManager()
    : store_(openStore())
{
    // The store must be open first: loadCache reads it.
    loadCache();
}

PreferencesManager::~PreferencesManager() = default;

void PreferencesManager::setLocaleValidator(LocaleValidator validator)
{
    // Optional. Without one, validatedLocale returns the locale unchanged.
    localeValidator_ = std::move(validator);
}

void PreferencesManager::setComboListSaver(ComboListSaver saver)
{
    // Optional. Without one, setComboListFolderPath writes the path without saving the combo list.
    comboListSaver_ = std::move(saver);
}

void PreferencesManager::setPickerShortcutRegistrar(PickerShortcutRegistrar registrar)
{
    // Optional. Without one, registering the picker shortcut counts as success.
    pickerShortcutRegistrar_ = std::move(registrar);
}

void PreferencesManager::applyThemeAndLocale()
{
    // Emits the current values unconditionally, so listeners apply them even when nothing changed,
    // as after an import.
    emit themeChanged(useCustomTheme(), theme());
    emit localeChanged(locale());
}

// --- Defaults ---------------------------------------------------------------------------------- //

PreferenceDefinition const& PreferencesManager::definition(PreferenceKey key)
{
    return kDefinitions[indexOf(key)];
}

SpShortcut PreferencesManager::defaultAppEnableDisableShortcut()
{
    // A new Shortcut object on each call.
    return defaultOf(K::AppEnableDisableShortcut).value<SpShortcut>();
}

SpShortcut PreferencesManager::defaultComboPickerShortcut()
{
    return defaultOf(K::ComboPickerShortcut).value<SpShortcut>();
}

SpShortcut PreferencesManager::defaultComboTriggerShortcut()
{
    return defaultOf(K::ComboTriggerShortcut).value<SpShortcut>();
}

QString PreferencesManager::defaultComboListFolderPath()
{
    // Portable mode always uses the portable data folder, whatever the table's default.
    return isInPortableMode() ? portableModeDataDir() : defaultOf(K::ComboListFolderPath).toString();
}

int PreferencesManager::maxDelayBetweenKeystrokes()
{
    // The upper bound of the clamp, 500, read from the table so callers cannot drift from it.
    return definition(K::DelayBetweenKeystrokes).max;
}

int PreferencesManager::defaultDelayBetweenKeystrokes()
{
    // Depends on the platform back end once one is chosen.
    return defaultOf(K::DelayBetweenKeystrokes).toInt();
}

QString PreferencesManager::defaultEmojiDelimiter()
{
    // Both delimiters share the same default, so the left one stands for both.
    return defaultOf(K::EmojiLeftDelimiter).toString();
}

QString PreferencesManager::defaultLastComboImportExportPath()
{
    return defaultOf(K::LastComboImportExportPath).toString();
}

// --- Store access ------------------------------------------------------------------------------ //

QVariant PreferencesManager::readStore(PreferenceDefinition const& definition) const
{
    // Invalid both when the key is absent and when the stored value does not convert, so callers
    // can tell "unset" from a real value.
    return store_->contains(definition.name) ? definition.fromStored(store_->value(definition.name)) : QVariant();
}

QVariant PreferencesManager::stored(PreferenceDefinition const& definition) const
{
    QVariant const value = readStore(definition);
    // Not yet checked: a stored out-of-range value is returned as stored.
    return value.isValid() ? value : definition.defaultValue();
}

// Always reads the store, never the cache, and applies the check. For example, a stored delay of
// 800 reads as 500, and a stored Theme of 5 reads as the default 0.
QVariant PreferencesManager::storeValue(PreferenceKey key) const
{
    Definition const& definition = this->definition(key);
    return definition.checked(stored(definition));
}

void PreferencesManager::write(PreferenceKey key, QVariant const& value)
{
    Definition const& definition = this->definition(key);
    // Only a clamp changes the stored form, so an out-of-range Theme of 5 is stored as 5.
    store_->setValue(definition.name, definition.toStored(value));
    // The cache holds the checked value, so that Theme of 5 is cached as 0, and an empty delimiter
    // is cached as "|".
    if (definition.isCached())
        cache_[indexOf(key)] = definition.checked(value);
}

void PreferencesManager::remove(PreferenceKey key)
{
    // Only the store entry is removed.
    store_->remove(definition(key).name);
}

bool PreferencesManager::writeIfChanged(PreferenceKey key, QVariant const& value)
{
    // Compares with the value as returned, so the callers' signals fire only on a real change.
    if (value == this->value(key))
        return false;
    write(key, value);
    return true;
}

void PreferencesManager::set(PreferenceKey key, QVariant const& value)
{
    // Keys with side effects go through their setters; every other key is written directly. Reset
    // and setter-based import both come through here.
    switch (key) {
    case K::AppEnableDisableShortcut:
    case K::ComboPickerShortcut:
    // A null shortcut becomes the key's default in setShortcut.
    case K::ComboTriggerShortcut: setShortcut(key, value.value<SpShortcut>()); break;
    case K::AutoCheckForUpdate: setAutoCheckForUpdate(value.toBool()); break;
    case K::AutoStartAtLogin: setAutoStartAtLogin(value.toBool()); break;
    case K::VarnelEnabled: setVarnelEnabled(value.toBool()); break;
    case K::ComboListFolderPath: setComboListFolderPath(value.toString()); break;
    case K::CustomBackupLocation:
    case K::UseCustomBackupLocation: setBackupSetting(key, value); break;
    // The reset's default, the system locale, is set as the translations can show it.
    case K::Locale: setLocale(validatedLocale(value.value<QLocale>())); break;
    case K::UseCustomTheme: setUseCustomTheme(value.toBool()); break;
    case K::Theme: setTheme(value.toInt()); break;
    case K::WriteDebugLogFile: setWriteDebugLogFile(value.toBool()); break;
    case K::UseLegacyCopyPaste: setUseLegacyCopyPaste(value.toBool()); break;
    // Keys listed in no case above get no signal.
    default: write(key, value); break;
    }
}

// --- Cache and shortcuts ----------------------------------------------------------------------- //

void PreferencesManager::loadCache()
{
    // Only cached keys are loaded; the others are read from the store on demand.
    for (Definition const& definition : kDefinitions) {
        if (!definition.isCached())
            continue;
        // Shortcuts take a separate path because they may still be stored in the legacy
        // three-number form and need migrating.
        cache_[indexOf(definition.key)] = definition.type == Type::Shortcut
            ? QVariant::fromValue(loadShortcut(definition))
            : definition.checked(stored(definition));
    }
}

SpShortcut PreferencesManager::loadShortcut(PreferenceDefinition const& definition)
{
    // Present in the current form: the combined key code.
    QVariant const combination = readStore(definition);
    if (combination.isValid())
        return std::make_shared<Shortcut>(combination.toInt());
    // Older versions stored three numbers; the scan code is required but carries nothing we need.
    QString const modifiersKey = legacyKey(definition.name, "Modifiers");
    QString const keyCodeKey = legacyKey(definition.name, "KeyCode");
    QString const scanCodeKey = legacyKey(definition.name, "ScanCode");
    // The key code and scan code are read as unsigned. The modifiers are read as int and then
    // cast.
    auto const number = [this](QString const& key) { return store_->value(key).toUInt(); };
    LegacyShortcutNumbers const legacy { number(keyCodeKey), quint32(store_->value(modifiersKey).toInt()),
        number(scanCodeKey) };
    // When the legacy numbers make no shortcut (for example, none were stored), the default is
    // used and the store is left unchanged.
    SpShortcut const migrated = legacy.toShortcut();
    if (!migrated)
        return definition.defaultValue().value<SpShortcut>();
    // The migrated shortcut is stored as its combined code and the three legacy keys are removed.
    // The next load then takes the first path.
    store_->setValue(definition.name, migrated->keyCombination());
    store_->remove(modifiersKey);
    store_->remove(keyCodeKey);
    store_->remove(scanCodeKey);
    return migrated;
}

void PreferencesManager::setShortcut(PreferenceKey key, SpShortcut const& shortcut)
{
    // Every value reaching the comparison is a shortcut: null is replaced by the default, and
    // loadShortcut gives each cached shortcut key one.
    SpShortcut const newShortcut = shortcut ? shortcut : defaultOf(key).value<SpShortcut>();
    // An equal shortcut, compared by value rather than by pointer, changes nothing.
    if (*newShortcut == *value(key).value<SpShortcut>())
        return;
    // The store keeps the combined code and the cache keeps the object. No signal is emitted;
    // registering the hot key is left to the callers.
    store_->setValue(definition(key).name, newShortcut->keyCombination());
    cache_[indexOf(key)] = QVariant::fromValue(newShortcut);
}

// --- Setters with side effects ----------------------------------------------------------------- //

void PreferencesManager::setTheme(int value)
{
    // Writes and emits even when the value is unchanged. The signal carries the checked theme, so
    // 5 is announced as 0.
    write(K::Theme, value);
    emit themeChanged(useCustomTheme(), theme());
}

void PreferencesManager::setUseCustomTheme(bool value)
{
    // Emits only on a change, with the theme in effect.
    if (writeIfChanged(K::UseCustomTheme, value))
        emit themeChanged(useCustomTheme(), theme());
}

void PreferencesManager::setVarnelEnabled(bool value)
{
    if (writeIfChanged(K::VarnelEnabled, value))
        emit varnelEnabledChanged(value);
}

void PreferencesManager::setAutoCheckForUpdate(bool value)
{
    if (writeIfChanged(K::AutoCheckForUpdate, value))
        emit autoCheckForUpdatesChanged(value);
}

void PreferencesManager::setWriteDebugLogFile(bool value)
{
    if (writeIfChanged(K::WriteDebugLogFile, value))
        emit writeDebugLogFileChanged(value);
}

void PreferencesManager::setUseLegacyCopyPaste(bool value)
{
    // Writes and emits even when the value is unchanged.
    write(K::UseLegacyCopyPaste, value);
    emit useLegacyCopyPasteChanged(value);
}

bool PreferencesManager::autoStartAtLogin() const
{
    // Portable mode always reads false, whatever is stored.
    return !isInPortableMode() && value(K::AutoStartAtLogin).toBool();
}

void PreferencesManager::setAutoStartAtLogin(bool value)
{
    // Refused in portable mode with a warning. resetToDefaultValues skips the ResetLast keys
    // there, so a reset does not reach this path.
    if (isInPortableMode()) {
        debugLog().addWarning(
            QStringLiteral("Trying to the set the 'auto start at login' preference while running in portable mode"));
        return;
    }
    if (writeIfChanged(K::AutoStartAtLogin, value))
        emit autoStartAtLoginChanged(value);
}

QString PreferencesManager::comboListFolderPath() const
{
    // Portable mode always answers the portable data folder; the stored path is ignored.
    return isInPortableMode() ? portableModeDataDir() : value(K::ComboListFolderPath).toString();
}

bool PreferencesManager::setComboListFolderPath(QString const& path)
{
    // Refused in portable mode, returning false with nothing written.
    if (isInPortableMode()) {
        debugLog().addWarning(
            QStringLiteral("Trying to the set the 'combo list folder path' preference while running in portable mode"));
        return false;
    }
    // Kept with forward slashes, for the rollback below.
    QString const previous = QDir::fromNativeSeparators(value(K::ComboListFolderPath).toString());
    // Written before the saver runs, so the saver sees the new folder.
    write(K::ComboListFolderPath, path);
    // When saving fails, the previous path is restored and no signal is emitted.
    if (comboListSaver_ && !comboListSaver_()) {
        write(K::ComboListFolderPath, previous);
        return false;
    }
    emit comboListFolderPathChanged(path);
    return true;
}

void PreferencesManager::setBackupSetting(PreferenceKey key, QVariant const& value)
{
    // Both backup keys come here, because either one can move the effective folder.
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
    // The custom folder counts only when it is enabled and not empty; otherwise the default backup
    // folder is used.
    QString const custom = customBackupLocation();
    return (useCustomBackupLocation() && !custom.isEmpty()) ? custom : defaultBackupDir();
}

QLocale PreferencesManager::validatedLocale(QLocale const& locale) const
{
    // The validator can replace a locale, for instance one that has no translation.
    return localeValidator_ ? localeValidator_(locale) : locale;
}

void PreferencesManager::setLocale(QLocale const& locale)
{
    // Compared with the locale in effect, so setting the current one emits nothing.
    if (locale == this->locale())
        return;
    write(K::Locale, locale);
    // Emits the locale as read back after the write.
    emit localeChanged(this->locale());
}

// --- Resets ------------------------------------------------------------------------------------ //

void PreferencesManager::resetWarnings()
{
    setWarnAboutShortComboKeyword(true);
    setWarnAboutEmptyComboKeyword(true);
}

void PreferencesManager::resetAll(unsigned flag)
{
    // Walks the table in order and goes through set, so setters run and their signals fire. Theme,
    // for example, is reset through setTheme, which emits themeChanged.
    for (Definition const& definition : kDefinitions) {
        if (definition.flags & flag)
            set(definition.key, definition.defaultValue());
    }
}

bool PreferencesManager::resetToDefaultValues()
{
    // The keys flagged Reset are set to their defaults.
    resetAll(Definition::Reset);
    // Last, because moving the combo list folder saves the combo list with the backup settings
    // already reset.
    if (!isInPortableMode())
        resetAll(Definition::ResetLast);
    // Hot-key registration happens once, after every reset. Its result is the return value, true
    // when no registrar is set.
    return registerPickerShortcut();
}

// --- Preferences file -------------------------------------------------------------------------- //

QJsonObject PreferencesManager::toJson() const
{
    QJsonObject object;
    // Only keys carried by the preferences file are exported.
    for (Definition const& definition : kDefinitions) {
        if (!definition.isInFile())
            continue;
        if (definition.type == Type::Shortcut)
            exportLegacyNumbers(object, definition, value(definition.key).value<SpShortcut>());
        else if (definition.type == Type::Locale)
            object[definition.name] = definition.toJson(locale()); // the locale in effect
        else
            object[definition.name] = definition.toJson(stored(definition));
    }
    return object;
}

bool PreferencesManager::exportToFile(QString const& path) const
{
    using tolvu::AtomicFileSave;
    QByteArray const json = QJsonDocument(toJson()).toJson(QJsonDocument::Indented);
    // Saved through an atomic file save, as text.
    AtomicFileSave::Result const result = AtomicFileSave::save(path, json, AtomicFileSave::Text);
    // A file that could not be opened gets its own message; any other failure is reported as a
    // write error.
    if (result.outcome == AtomicFileSave::Outcome::NotOpened)
        debugLog().addError(tr("The output file could not be opened."));
    else if (!result.saved())
        debugLog().addError(tr("An error occurred while trying to write file."));
    return result.saved();
}

bool PreferencesManager::importFromFile(QString const& path, QString* errorMessage, QStringList* skippedEntries)
{
    bool storeTouched = false;
    // A snapshot of the picker settings, used to decide later whether the hot key must be
    // re-registered.
    bool const pickerWasEnabled = comboPickerEnabled();
    SpShortcut const pickerShortcutBefore = comboPickerShortcut();
    QStringList skipped;
    try {
        // Throws before anything is written when the file cannot be read or is not a JSON object.
        QJsonObject const object = readPreferencesObject(path);
        // From here on, entries may have been written, so a failure must reload the cache.
        storeTouched = true;
        // Table order. The first missing entry throws and stops the import, leaving every earlier
        // entry written.
        for (Definition const& definition : kDefinitions) {
            if (definition.isInFile())
                importEntry(object, definition, skipped);
        }
        reloadAfterImport(pickerWasEnabled, pickerShortcutBefore);
        // Entries that were present but invalid are skipped, not fatal; they are reported here.
        if (skippedEntries)
            *skippedEntries = skipped;
        return true;
    } catch (tolvu::Exception const& e) {
        debugLog().addError(e.messageText());
        // The entries before the failing one stay written; the cache must not keep contradicting them.
        if (storeTouched)
            reloadAfterImport(pickerWasEnabled, pickerShortcutBefore);
        if (errorMessage)
            *errorMessage = e.messageText();
        // Skipped entries are reported on failure too.
        if (skippedEntries)
            *skippedEntries = skipped;
        return false;
    }
}

QJsonObject PreferencesManager::readPreferencesObject(QString const& path)
{
    QFile file(path);
    // Each of the three failures throws a translated message that importFromFile passes on.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw tolvu::Exception(tr("The input file could not be opened."));
    QJsonParseError parseError {};
    QJsonDocument const document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw tolvu::Exception(tr("The input file is not a valid JSON file."));
    if (!document.isObject())
        throw tolvu::Exception(tr("The input file is a JSON file, but it does not contain preferences."));
    return document.object();
}

bool PreferencesManager::registerPickerShortcut() const
{
    // Counts as success when no registrar is set.
    return pickerShortcutRegistrar_ ? pickerShortcutRegistrar_() : true;
}

void PreferencesManager::reloadAfterImport(bool pickerWasEnabled, SpShortcut const& pickerShortcutBefore)
{
    // Entries imported directly into the store bypassed the cache, so the cache is reloaded from
    // the store.
    loadCache();
    applyThemeAndLocale();
    // The registered hot key must follow the imported picker preferences, not the ones they replaced.
    bool const pickerChanged
        = comboPickerEnabled() != pickerWasEnabled || !sameShortcut(comboPickerShortcut(), pickerShortcutBefore);
    // Registers only when the picker was turned on or off or its shortcut changed. A failure is
    // only logged; the import still succeeds.
    if (pickerChanged && pickerShortcutRegistrar_ && !pickerShortcutRegistrar_())
        debugLog().addWarning(QStringLiteral("The imported combo picker shortcut could not be registered."));
}

void PreferencesManager::importEntry(
    QJsonObject const& object, PreferenceDefinition const& definition, QStringList& skipped)
{
    // Shortcuts arrive as three legacy numbers and are imported separately.
    if (definition.type == Type::Shortcut) {
        importShortcut(object, definition, skipped);
        return;
    }
    QVariant const value = importedValue(object, definition.name, definition, skipped);
    // An invalid value has already been logged and listed as skipped; the current value stays.
    if (!value.isValid())
        return;
    // Setter-imported keys run their side effects now. The others go straight to the store as
    // decoded and reach the cache in reloadAfterImport.
    if (definition.isImportedViaSetter())
        set(definition.key, value);
    else
        store_->setValue(definition.name, value);
}

void PreferencesManager::importShortcut(
    QJsonObject const& object, PreferenceDefinition const& definition, QStringList& skipped)
{
    // A missing number throws and aborts the import. An invalid one is listed as skipped and
    // leaves the current shortcut unchanged.
    QVariant const keyCode = importedValue(object, legacyKey(definition.name, "KeyCode"), definition, skipped);
    QVariant const modifiers = importedValue(object, legacyKey(definition.name, "Modifiers"), definition, skipped);
    QVariant const scanCode = importedValue(object, legacyKey(definition.name, "ScanCode"), definition, skipped);
    if (!keyCode.isValid() || !modifiers.isValid() || !scanCode.isValid())
        return; // half a shortcut is no shortcut: the current one stays
    // All three numbers are read as unsigned here, unlike in loadShortcut, which reads the
    // modifiers as int.
    LegacyShortcutNumbers const legacy { keyCode.toUInt(), modifiers.toUInt(), scanCode.toUInt() };
    // Files of older versions carry zeros here: they hold no shortcut, and the current one stays.
    if (SpShortcut const shortcut = legacy.toShortcut())
        setShortcut(definition.key, shortcut);
}

QVariant PreferencesManager::importedValue(
    QJsonObject const& object, QString const& key, PreferenceDefinition const& definition, QStringList& skipped)
{
    // A missing entry aborts the whole import, unlike an invalid one.
    if (!object.contains(key))
        throw tolvu::Exception(tr("Could not find entry %1 in imported preferences file.").arg(key));
    QJsonValue const json = object.value(key);
    // A value of the wrong JSON type, or a date-time or locale that does not decode, becomes
    // invalid.
    QVariant const value = definition.acceptsJson(json) ? definition.fromJson(json) : QVariant();
    if (!value.isValid()) {
        debugLog().addWarning(
            QStringLiteral("The value for entry %1 in imported preferences file is invalid; the entry was skipped.")
                .arg(key));
        // The entry is recorded under the key as written in the file; for a shortcut, that is the
        // key with its suffix.
        skipped.append(key);
    }
    return value;
}
