#ifndef VARNEL_DATA_PREFERENCEDEFINITION_H
#define VARNEL_DATA_PREFERENCEDEFINITION_H

#include <QJsonValue>
#include <QString>
#include <QVariant>

/// Every key of the settings store. The first ones, up to UseShiftInsertForPasting, are in the order
/// in which an import writes them (a failing entry leaves the ones before it written); the order of
/// the rest does not matter.
enum class PreferenceKey {
    AppEnableDisableShortcut,
    AutoBackup,
    AutoCheckForUpdate,
    AutoStartAtLogin,
    VarnelEnabled,
    ComboListFolderPath,
    ComboPickerEnabled,
    ComboPickerShortcut,
    ComboTriggerShortcut,
    DefaultMatchingMode,
    DefaultCaseSensitivity,
    CustomSoundPath,
    CustomBackupLocation,
    DelayBetweenKeystrokes,
    EmojiLeftDelimiter,
    EmojiRightDelimiter,
    EmojiShortcodesEnabled,
    ShowEmojisInPickerWindow,
    EnableAppEnableDisableShortcut,
    Geometry,
    LastComboImportExportPath,
    LastUpdateCheck,
    Locale,
    MainWindowSplitterState,
    ComboTableHeaderState,
    PlaySoundOnCombo,
    UseAutomaticSubstitution,
    ComboTriggersOnSpace,
    KeepFinalSpaceCharacter,
    UseCustomBackupLocation,
    UseCustomSound,
    UseCustomTheme,
    Theme,
    WarnAboutShortComboKeyword,
    WriteDebugLogFile,
    WarnAboutEmptyComboKeyword,
    RichTextDeprecationWarningHasAlreadyBeenDisplayed,
    UseLegacyCopyPaste,
    UseShiftInsertForPasting,
    AlreadyConvertedRichTextCombos,
    AlreadyLaunched,
    AppExePath,
    ComboPickerWindowGeometry,
    CustomPowershellPath,
    MarkedForDeletion,
    SkipVersionNumber,
    UseCustomPowershellVersion,
    KeepPastesOutOfClipboardHistory,
    WaylandNoticeShown,
    Count
};

/// How one settings key is stored, read back, reset and carried by the preferences file. The
/// preferences manager declares one per key and drives its accessors, cache, reset, export and
/// import from them, so that a key's default lives in one place.
struct PreferenceDefinition {
    /// A Shortcut is stored as its combined key code; the preferences file carries it as the three
    /// numbers of older versions (key code, modifiers, scan code) under the key name plus a suffix.
    enum class Type { Bool, Int, UInt, String, Bytes, DateTime, Locale, Shortcut };
    /// How a value is made fit to be returned.
    enum class Check {
        None,
        /// Bounded to [min, max] when read and when written.
        Clamp,
        /// Outside [min, max] reads as the default; written as given.
        DefaultOutsideRange,
        /// Empty reads as the default; written as given.
        DefaultWhenEmpty,
    };
    enum Flag : unsigned {
        /// Kept in memory: read on every keystroke, so never from the store after loading.
        Cached = 1,
        /// Carried by the preferences file and imported straight into the store.
        InFile = 2,
        /// Carried by the preferences file and imported through the setter, for its side effects.
        InFileViaSetter = 4,
        /// Set to the default by a reset, in declaration order.
        Reset = 8,
        /// Set to the default after the others by a reset, and not in portable mode, where the
        /// setter refuses it.
        ResetLast = 16,
    };

    PreferenceKey key;
    QLatin1String name;
    Type type;
    /// A function because some defaults are folders known only at run time.
    QVariant (*defaultValue)();
    unsigned flags = 0;
    Check check = Check::None;
    int min = 0;
    int max = 0;

    bool isCached() const { return flags & Cached; }
    bool isInFile() const { return flags & (InFile | InFileViaSetter); }
    bool isImportedViaSetter() const { return flags & InFileViaSetter; }

    /// A stored value converted to the type (a Shortcut to its combined key code); invalid when it
    /// does not convert.
    QVariant fromStored(QVariant const& stored) const;
    /// The value as the getters return it, after the check.
    QVariant checked(QVariant const& value) const;
    /// The value as the store keeps it: only a clamp changes it.
    QVariant toStored(QVariant const& value) const;

    /// The value as the preferences file carries it (for a Shortcut: one of its three numbers).
    QJsonValue toJson(QVariant const& value) const;
    /// Whether a value of the preferences file has the JSON type of this key (for a Shortcut: of one
    /// of its three numbers).
    bool acceptsJson(QJsonValue const& json) const;
    /// A value of the preferences file that acceptsJson(); invalid when a date-time or locale does
    /// not decode.
    QVariant fromJson(QJsonValue const& json) const;
};

#endif
