/*
 * Tests PreferencesManager across defaults on an empty store, clamping and fallback for
 * out-of-range or mistyped stored values, in-memory caching, legacy shortcut migration, portable
 * mode, change signals, reset to defaults, and JSON export and import. init points the exe folder
 * at dir_/exe, resets the manager singleton and clears the QSettings store from openStore. The
 * test keeps that store in store_ to write values behind the manager's back and to inspect what it
 * wrote. freshManager syncs store_ and rebuilds the singleton, so the next reads come from
 * storage. exportedObject writes exported.json in dir_, which later import steps read back, so
 * each export overwrites the file a test may import.
 */
#include "data/AppPaths.h"
#include "data/DataPaths.h"
#include "data/PreferencesManager.h"
#include "support/TestSupport.h"
#include "tolvu/DebugLog.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestPreferencesManager : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void freshStoreGivesDefaults();
    void storedValuesAreReadSafely_data();
    void storedValuesAreReadSafely();
    void settersStoreWhatGettersReadBack();
    void cachedValuesAreReadFromMemory();
    void legacyShortcutMigration_data();
    void legacyShortcutMigration();
    void emptyEmojiDelimiterReadsAsDefault();
    void portableModeRefusesAutoStartAndFolder();
    void comboListFolderIsRestoredWhenSaveFails();
    void signalsOnlyOnChange();
    void backupFolderMoveIsAnnounced();
    void resetToDefaultValues();
    void resetFollowsEachKeysDeclaration_data();
    void resetFollowsEachKeysDeclaration();
    void exportThenImportRestoresValues();
    void exportThenImportRestoresShortcuts();
    void importWithoutShortcutNumbersKeepsShortcuts();
    void importStopsAtMissingEntry();
    void importRefusesFilesWithoutPreferences_data();
    void importRefusesFilesWithoutPreferences();
    void importSkipsMistypedValues_data();
    void importSkipsMistypedValues();

private:
    PreferencesManager& freshManager();
    QString lastLogMessage() const;
    QJsonObject exportedObject();
    QVariant otherThanDefault(PreferenceDefinition const& definition) const;

    QTemporaryDir dir_;
    std::unique_ptr<QSettings> store_;
};

void TestPreferencesManager::initTestCase()
{
    // dir_ is created with the test object and shared by all tests, so it is checked once here.
    QVERIFY(dir_.isValid());
    applyApplicationIdentity();
    setExeDirForTesting(dir_.filePath(QStringLiteral("exe")));
}

void TestPreferencesManager::cleanupTestCase()
{
    // Leaves no manager singleton behind once the temporary folders are gone.
    PreferencesManager::resetForTesting();
}

void TestPreferencesManager::init()
{
    // Repeated for every test because portableModeRefusesAutoStartAndFolder moves the exe folder
    // to portable-exe; this returns later tests to the normal one.
    setExeDirForTesting(dir_.filePath(QStringLiteral("exe")));
    PreferencesManager::resetForTesting();
    store_ = PreferencesManager::openStore();
    // Cleared and synced so no earlier test's values remain on disk before any manager reads them.
    store_->clear();
    store_->sync();
}

PreferencesManager& TestPreferencesManager::freshManager()
{
    // Synced first so values written through store_ are on disk before the new manager's store
    // reads them.
    store_->sync();
    PreferencesManager::resetForTesting();
    return PreferencesManager::instance();
}

QString TestPreferencesManager::lastLogMessage() const
{
    // Empty text when the log has no entries; otherwise the message of the newest entry.
    return debugLog().count() ? debugLog().entry(debugLog().count() - 1)->message() : QString();
}

QJsonObject TestPreferencesManager::exportedObject()
{
    QString const path = dir_.filePath(QStringLiteral("exported.json"));
    // An empty object on failure, so callers see missing values rather than stale ones.
    if (!PreferencesManager::instance().exportToFile(path))
        return {};
    return QJsonDocument::fromJson(testsupport::readFile(path)).object();
}

void TestPreferencesManager::freshStoreGivesDefaults()
{
    PreferencesManager& prefs = freshManager();
    QVERIFY(prefs.useAutomaticSubstitution());
    QVERIFY(!prefs.autoCheckForUpdate());
    QCOMPARE(prefs.delayBetweenKeystrokes(), 12);
    QCOMPARE(prefs.emojiLeftDelimiter(), QStringLiteral("|"));
    QCOMPARE(prefs.emojiRightDelimiter(), QStringLiteral("|"));
    QCOMPARE(prefs.theme(), 0);
    QVERIFY(prefs.useCustomTheme());
    QVERIFY(prefs.varnelEnabled());
    QCOMPARE(prefs.defaultMatchingMode(), MatchingMode::Strict);
    QCOMPARE(prefs.defaultCaseSensitivity(), CaseSensitivity::CaseSensitive);
    QCOMPARE(prefs.appEnableDisableShortcut()->keyCombination(), 0x0E000056);
    QCOMPARE(prefs.comboPickerShortcut()->keyCombination(), 0x0E000000 | 0x01000005);
    QCOMPARE(prefs.comboTriggerShortcut()->keyCombination(), 0x0E000042);
    // With nothing stored, the combo list folder is the app data folder, and the combo list file
    // sits inside it.
    QCOMPARE(prefs.comboListFolderPath(), appDataDir());
    QCOMPARE(backupDir(), defaultBackupDir());
    QCOMPARE(comboListFilePath(), appDataDir() + QStringLiteral("/comboList.json"));
    QVERIFY(prefs.lastComboImportExportPath().endsWith(QStringLiteral("/Combos.json")));
    QVERIFY(!prefs.skipVersionNumber().isValid());
    QVERIFY(store_->allKeys().isEmpty()); // reading defaults writes nothing
}

void TestPreferencesManager::storedValuesAreReadSafely_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("expected");
    // The delay is clamped to the range 0 to 500, and a stored value that is not a number falls
    // back to the default 12.
    QTest::newRow("delay above max") << "DelayBetweenKeystrokes" << QVariant(900) << 500;
    QTest::newRow("delay negative") << "DelayBetweenKeystrokes" << QVariant(-5) << 0;
    QTest::newRow("delay not a number") << "DelayBetweenKeystrokes" << QVariant("fast") << 12;
    // Matching mode values outside the enum fall back to 1, the Strict default, while 2 is kept.
    QTest::newRow("matching 0") << "DefaultMatchingMode" << QVariant(0) << 1;
    QTest::newRow("matching 7") << "DefaultMatchingMode" << QVariant(7) << 1;
    QTest::newRow("matching loose") << "DefaultMatchingMode" << QVariant(2) << 2;
    QTest::newRow("case 5") << "DefaultCaseSensitivity" << QVariant(5) << 1;
    QTest::newRow("case insensitive") << "DefaultCaseSensitivity" << QVariant(2) << 2;
    // Theme 3 is out of range and reads as 0; 1 is kept.
    QTest::newRow("theme 3") << "Theme" << QVariant(3) << 0;
    QTest::newRow("theme dark") << "Theme" << QVariant(1) << 1;
    // The text "false" converts to false, but text that is not a boolean gives the default true.
    QTest::newRow("bool as text") << "UseAutomaticSubstitution" << QVariant("false") << 0;
    QTest::newRow("bool unreadable") << "UseAutomaticSubstitution" << QVariant("maybe") << 1;
}

void TestPreferencesManager::storedValuesAreReadSafely()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(int, expected);
    // Written directly to the store so that only the manager's reading path is tested.
    store_->setValue(key, stored);
    PreferencesManager& prefs = freshManager();
    // Enum values are cast to int to compare with the column. The final else covers the
    // UseAutomaticSubstitution rows.
    int actual = -1;
    if (key == QLatin1String("DelayBetweenKeystrokes"))
        actual = prefs.delayBetweenKeystrokes();
    else if (key == QLatin1String("DefaultMatchingMode"))
        actual = int(prefs.defaultMatchingMode());
    else if (key == QLatin1String("DefaultCaseSensitivity"))
        actual = int(prefs.defaultCaseSensitivity());
    else if (key == QLatin1String("Theme"))
        actual = prefs.theme();
    else
        actual = int(prefs.useAutomaticSubstitution());
    QCOMPARE(actual, expected);
}

void TestPreferencesManager::settersStoreWhatGettersReadBack()
{
    PreferencesManager& prefs = freshManager();
    // The setter clamps too: 900 is stored as 500, the same value the getter would read.
    prefs.setDelayBetweenKeystrokes(900);
    QCOMPARE(store_->value(QStringLiteral("DelayBetweenKeystrokes")).toInt(), 500);
    prefs.setAlreadyLaunched();
    QCOMPARE(store_->value(QStringLiteral("AlreadyLaunched")).toInt(), 1);
    QVERIFY(prefs.alreadyLaunched());
    prefs.setSkipVersionNumber(VersionNumber(14, 2));
    prefs.setMarkedForDeletion(QStringLiteral("/tmp/old-installer"));
    prefs.setComboTriggerShortcut(std::make_shared<Shortcut>(Qt::ControlModifier | Qt::AltModifier, Qt::Key_T));

    PreferencesManager& reread = freshManager();
    QCOMPARE(reread.skipVersionNumber(), VersionNumber(14, 2));
    QCOMPARE(reread.markedForDeletion(), QStringLiteral("/tmp/old-installer"));
    QCOMPARE(reread.comboTriggerShortcut()->toString(), QStringLiteral("Ctrl+Alt+T"));
    reread.removeSkipVersionNumber();
    reread.removeMarkedForDeletion();
    reread.setComboTriggerShortcut(nullptr); // none given: back to the default
    QVERIFY(!reread.skipVersionNumber().isValid());
    // Removing deletes the key itself rather than storing an empty value.
    QVERIFY(!store_->contains(QStringLiteral("markedForDeletion")));
    // Passing null stores the default combination as a single integer.
    QCOMPARE(store_->value(QStringLiteral("ComboTriggerShortcut")).toInt(), 0x0E000042);
}

void TestPreferencesManager::cachedValuesAreReadFromMemory()
{
    PreferencesManager& prefs = freshManager();
    prefs.setVarnelEnabled(false);
    prefs.setComboTriggersOnSpace(true);
    // A change behind the manager's back is not seen: the keystroke path never reads the store.
    store_->setValue(QStringLiteral("VarnelEnabled"), true);
    store_->setValue(QStringLiteral("ComboTriggersOnSpace"), false);
    // Synced so the changed values are on disk. The manager still answers from what its own
    // setters set.
    store_->sync();
    QVERIFY(!prefs.varnelEnabled());
    QVERIFY(prefs.comboTriggersOnSpace());
}

void TestPreferencesManager::legacyShortcutMigration_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("scanCode");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("migrated");
    int const ctrlAlt = int(Qt::ControlModifier | Qt::AltModifier);
    // Ctrl+Alt with K and a nonzero scan code migrates to the single combination modifiers | key.
    QTest::newRow("all present") << ctrlAlt << int(Qt::Key_K) << 37 << (ctrlAlt | Qt::Key_K) << true;
    // Each row with a zero or unaccepted part keeps the default combination and migrates nothing.
    QTest::newRow("scan code 0") << ctrlAlt << int(Qt::Key_K) << 0 << 0x0E000042 << false;
    QTest::newRow("modifiers 0") << 0 << int(Qt::Key_K) << 37 << 0x0E000042 << false;
    QTest::newRow("shift only is invalid") << int(Qt::ShiftModifier) << int(Qt::Key_K) << 37 << 0x0E000042 << false;
}

void TestPreferencesManager::legacyShortcutMigration()
{
    QFETCH(int, modifiers);
    QFETCH(int, keyCode);
    QFETCH(int, scanCode);
    QFETCH(int, expected);
    QFETCH(bool, migrated);
    store_->setValue(QStringLiteral("ComboTriggerShortcutModifiers"), modifiers);
    store_->setValue(QStringLiteral("ComboTriggerShortcutKeyCode"), keyCode);
    store_->setValue(QStringLiteral("ComboTriggerShortcutScanCode"), scanCode);
    PreferencesManager& prefs = freshManager();
    QCOMPARE(prefs.comboTriggerShortcut()->keyCombination(), expected);
    // Synced so contains reflects what the manager wrote and removed.
    store_->sync();
    QCOMPARE(store_->contains(QStringLiteral("ComboTriggerShortcut")), migrated);
    // The legacy modifiers and scan code keys are removed only when migration happened.
    QCOMPARE(store_->contains(QStringLiteral("ComboTriggerShortcutModifiers")), !migrated);
    QCOMPARE(store_->contains(QStringLiteral("ComboTriggerShortcutScanCode")), !migrated);
    if (migrated)
        QCOMPARE(store_->value(QStringLiteral("ComboTriggerShortcut")).toInt(), expected);
}

void TestPreferencesManager::emptyEmojiDelimiterReadsAsDefault()
{
    PreferencesManager& prefs = freshManager();
    // An empty left delimiter reads as the default "|", now and after reloading, while a nonempty
    // "::" on the right is kept.
    prefs.setEmojiLeftDelimiter(QString());
    prefs.setEmojiRightDelimiter(QStringLiteral("::"));
    QCOMPARE(prefs.emojiLeftDelimiter(), QStringLiteral("|"));
    QCOMPARE(prefs.emojiRightDelimiter(), QStringLiteral("::"));
    QCOMPARE(freshManager().emojiLeftDelimiter(), QStringLiteral("|"));
}

void TestPreferencesManager::portableModeRefusesAutoStartAndFolder()
{
    QString const exe = dir_.filePath(QStringLiteral("portable-exe"));
    // A Portable.bin file in the exe folder switches the manager to portable mode, where settings
    // come from the portable settings file.
    QVERIFY(testsupport::writeFile(exe + QStringLiteral("/Portable.bin"), QByteArray()));
    setExeDirForTesting(exe);
    QVERIFY(testsupport::writeFile(
        portableModeSettingsFilePath(), "[General]\nAutoStartAtLogin=true\nComboListFolderPath=/somewhere/else\n"));
    PreferencesManager& prefs = freshManager();
    // The file's AutoStartAtLogin=true is ignored, and the folder is always portableModeDataDir
    // whatever the file says.
    QVERIFY(!prefs.autoStartAtLogin());
    QCOMPARE(prefs.comboListFolderPath(), portableModeDataDir());
    // The setter refuses, returns false and logs the attempt; setAutoStartAtLogin logs the same
    // way.
    QVERIFY(!prefs.setComboListFolderPath(dir_.filePath(QStringLiteral("elsewhere"))));
    QCOMPARE(lastLogMessage(),
        QStringLiteral("Trying to the set the 'combo list folder path' preference while running in portable mode"));
    prefs.setAutoStartAtLogin(true);
    QCOMPARE(lastLogMessage(),
        QStringLiteral("Trying to the set the 'auto start at login' preference while running in portable mode"));
    // Other preferences still save, into the portable settings file, which holds Theme=1 once the
    // manager is reset.
    prefs.setTheme(1);
    PreferencesManager::resetForTesting();
    QVERIFY(testsupport::readFile(portableModeSettingsFilePath()).contains("Theme=1"));
}

void TestPreferencesManager::comboListFolderIsRestoredWhenSaveFails()
{
    PreferencesManager& prefs = freshManager();
    QString const first = dir_.filePath(QStringLiteral("first"));
    QString const second = dir_.filePath(QStringLiteral("second"));
    QStringList savedInto;
    bool saveSucceeds = true;
    // The saver records comboListFolderPath when called, which shows the new folder is already in
    // effect during the save.
    prefs.setComboListSaver([&] {
        savedInto << comboListFolderPath();
        return saveSucceeds;
    });
    QVERIFY(prefs.setComboListFolderPath(first));
    saveSucceeds = false;
    // When the saver returns false, the setter returns false and the folder goes back to first.
    // savedInto shows that both attempts ran the saver.
    QVERIFY(!prefs.setComboListFolderPath(second));
    QCOMPARE(savedInto, QStringList({ first, second }));
    QCOMPARE(prefs.comboListFolderPath(), first);
}

void TestPreferencesManager::signalsOnlyOnChange()
{
    PreferencesManager& prefs = freshManager();
    QSignalSpy updates(&prefs, &PreferencesManager::autoCheckForUpdatesChanged);
    QSignalSpy logFile(&prefs, &PreferencesManager::writeDebugLogFileChanged);
    QSignalSpy theme(&prefs, &PreferencesManager::themeChanged);
    // Signals fire only on a real change. autoCheckForUpdate defaults to false, so false then true
    // then true gives one signal. writeDebugLogFile gives one signal, carrying false, which shows
    // that true was already its value. useCustomTheme defaults to true, so only the change to
    // false emits themeChanged.
    prefs.setAutoCheckForUpdate(false);
    prefs.setAutoCheckForUpdate(true);
    prefs.setAutoCheckForUpdate(true);
    prefs.setWriteDebugLogFile(true);
    prefs.setWriteDebugLogFile(false);
    prefs.setUseCustomTheme(true);
    prefs.setUseCustomTheme(false);
    QCOMPARE(updates.count(), 1);
    QCOMPARE(logFile.count(), 1);
    QCOMPARE(logFile.first().first().toBool(), false);
    QCOMPARE(theme.count(), 1);
}

void TestPreferencesManager::backupFolderMoveIsAnnounced()
{
    PreferencesManager& prefs = freshManager();
    QSignalSpy moves(&prefs, &PreferencesManager::backupFolderChanged);
    prefs.setCustomBackupLocation(QString());
    prefs.setUseCustomBackupLocation(true); // empty custom location: the folder stays
    QCOMPARE(moves.count(), 0);
    QString const custom = dir_.filePath(QStringLiteral("backups"));
    // The first real move reports the old folder, defaultBackupDir, then the new one.
    prefs.setCustomBackupLocation(custom);
    QCOMPARE(moves.count(), 1);
    QCOMPARE(moves.last().at(0).toString(), defaultBackupDir());
    QCOMPARE(moves.last().at(1).toString(), custom);
    prefs.setCustomBackupLocation(custom + QStringLiteral("/")); // the same folder written differently
    QCOMPARE(moves.count(), 1);
    // backupDir returns the location as it was set, trailing slash included.
    QCOMPARE(backupDir(), custom + QStringLiteral("/"));
}

void TestPreferencesManager::resetToDefaultValues()
{
    PreferencesManager& prefs = freshManager();
    prefs.setDelayBetweenKeystrokes(100);
    prefs.setTheme(1);
    prefs.setUseCustomTheme(false);
    prefs.setComboPickerShortcut(std::make_shared<Shortcut>(Qt::AltModifier, Qt::Key_P));
    prefs.setWarnAboutEmptyComboKeyword(false);
    // Geometry is a window state and must survive the reset.
    prefs.setGeometry("kept");
    bool registrarCalled = false;
    // The registrar's false becomes resetToDefaultValues' result.
    prefs.setPickerShortcutRegistrar([&] {
        registrarCalled = true;
        return false;
    });
    QSignalSpy clipboard(&prefs, &PreferencesManager::useLegacyCopyPasteChanged);
    QVERIFY(!prefs.resetToDefaultValues()); // gives back the registration's result
    QVERIFY(registrarCalled);
    QCOMPARE(clipboard.count(), 1);
    QCOMPARE(prefs.delayBetweenKeystrokes(), 12);
    QCOMPARE(prefs.theme(), 0);
    QVERIFY(prefs.useCustomTheme());
    QCOMPARE(prefs.comboPickerShortcut()->keyCombination(), 0x0E000000 | 0x01000005);
    QVERIFY(prefs.warnAboutEmptyComboKeyword());
    QCOMPARE(prefs.geometry(), QByteArray("kept"));

    prefs.setWarnAboutShortComboKeyword(false);
    // resetWarnings turns warning flags back on without a full reset.
    prefs.resetWarnings();
    QVERIFY(prefs.warnAboutShortComboKeyword());
}

/// A value of the key's type that reads back differently from its default.
QVariant TestPreferencesManager::otherThanDefault(PreferenceDefinition const& definition) const
{
    using Type = PreferenceDefinition::Type;
    // Used to pick a value that reads back differently from this default.
    QVariant const defaultValue = definition.defaultValue();
    switch (definition.type) {
    // A boolean is flipped.
    case Type::Bool: return !defaultValue.toBool();
    case Type::Int:
    case Type::UInt:
        // Unchecked integers take default + 1. Checked ones take a bound: default 12 with max 500
        // gives 500, and a default equal to max gives min.
        if (definition.check == PreferenceDefinition::Check::None)
            return defaultValue.toInt() + 1;
        return defaultValue.toInt() == definition.max ? definition.min : definition.max;
    // Text preferences get a path inside the test folder.
    case Type::String: return dir_.filePath(QStringLiteral("changed"));
    case Type::Bytes: return QByteArray("changed");
    case Type::DateTime: return QDateTime(QDate(2025, 1, 2), QTime(3, 4));
    case Type::Locale: return QLocale(QLocale::Icelandic, QLocale::Iceland);
    case Type::Shortcut: return int(Qt::ControlModifier | Qt::AltModifier) | Qt::Key_K;
    }
    // Reached only by a type outside the listed cases.
    return QVariant();
}

void TestPreferencesManager::resetFollowsEachKeysDeclaration_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("reset");
    // Window states, records of what happened and keys the preferences dialog does not show.
    QStringList const kept { "AlreadyConvertedRichTextCombos", "AlreadyLaunched", "AppExePath", "VarnelEnabled",
        "ComboPickerWindowGeometry", "CustomPowershellPath", "markedForDeletion", "Geometry",
        "LastComboImportExportPath", "LastUpdateCheck", "RichTextDeprecationWarningHasAlreadyBeenDisplayed",
        "ShowEmojisInPickerWindow", "SkipVersionNumber", "MainWindowSplitterState", "ComboTableHeaderState",
        "UseCustomPowershellVersion", "WaylandNoticeShown" };
    // One row per key from 0 to Count - 1, named by the key's stored name, with reset expected
    // unless the name is in kept.
    for (int key = 0; key < int(PreferenceKey::Count); ++key) {
        QLatin1String const name = PreferencesManager::definition(PreferenceKey(key)).name;
        QTest::newRow(name.data()) << key << !kept.contains(name);
    }
}

void TestPreferencesManager::resetFollowsEachKeysDeclaration()
{
    QFETCH(int, key);
    QFETCH(bool, reset);
    PreferenceDefinition const& definition = PreferencesManager::definition(PreferenceKey(key));
    // Shortcuts are compared by their key combination, not by the object holding it.
    auto const comparable = [&definition](QVariant const& value) {
        if (definition.type != PreferenceDefinition::Type::Shortcut)
            return value;
        SpShortcut const shortcut = value.value<SpShortcut>();
        // A value holding no shortcut is returned as it was.
        return shortcut ? QVariant(shortcut->keyCombination()) : value;
    };
    QVariant const changed = otherThanDefault(definition);
    // Written behind the manager, then read by a fresh one. It must equal what the definition's
    // check makes of the value, such as a clamped integer.
    store_->setValue(definition.name, changed);
    QVariant const changedValue = comparable(freshManager().value(definition.key));
    QCOMPARE(changedValue, definition.checked(changed));
    QVariant const defaultValue = comparable(definition.checked(definition.defaultValue()));
    // If the changed value matched the default, the reset check below would prove nothing.
    QVERIFY(changedValue != defaultValue);

    PreferencesManager::instance().resetToDefaultValues();
    QVariant const expected = reset ? defaultValue : changedValue;
    QCOMPARE(comparable(PreferencesManager::instance().value(definition.key)), expected);
    QCOMPARE(comparable(freshManager().value(definition.key)), expected); // and the store holds it
}

void TestPreferencesManager::exportThenImportRestoresValues()
{
    PreferencesManager& prefs = freshManager();
    // Binary content that checks byte preferences are exported as hex text of the bytes.
    QByteArray const splitter("\x00\xff\x10splitter", 11);
    QDateTime const checked(QDate(2026, 3, 4), QTime(5, 6, 7, 890));
    prefs.setMainWindowSplitterState(splitter);
    prefs.setUseCustomBackupLocation(true);
    prefs.setComboTriggersOnSpace(true);
    prefs.setDelayBetweenKeystrokes(40);
    prefs.setLastUpdateCheck(checked);
    prefs.setLocale(QLocale(QLocale::French, QLocale::Canada));
    QJsonObject const exported = exportedObject();
    QCOMPARE(
        exported.value(QStringLiteral("MainWindowSplitterState")).toString(), QString::fromLatin1(splitter.toHex()));
    QVERIFY(exported.value(QStringLiteral("UseCustomBackupLocation")).isBool());
    // Shortcuts are exported as their legacy parts rather than the single integer, and
    // KeepFinalSpaceCharacter is not exported.
    QVERIFY(!exported.contains(QStringLiteral("ComboTriggerShortcut")));
    QVERIFY(!exported.contains(QStringLiteral("KeepFinalSpaceCharacter")));
    // Adding or removing an exported preference changes this count.
    QCOMPARE(exported.size(), 43);

    // Reset and altered so the import has to bring each value back. LastUpdateCheck is set to null
    // by hand because reset keeps it.
    prefs.resetToDefaultValues();
    prefs.setMainWindowSplitterState("other");
    prefs.setLastUpdateCheck(QDateTime());
    QSignalSpy locale(&prefs, &PreferencesManager::localeChanged);
    QVERIFY(prefs.importFromFile(dir_.filePath(QStringLiteral("exported.json"))));
    QCOMPARE(prefs.mainWindowSplitterState(), splitter);
    QVERIFY(prefs.useCustomBackupLocation());
    QVERIFY(prefs.comboTriggersOnSpace()); // the cache was reloaded
    QCOMPARE(prefs.delayBetweenKeystrokes(), 40);
    QCOMPARE(prefs.lastUpdateCheck(), checked);
    QCOMPARE(prefs.locale(), QLocale(QLocale::French, QLocale::Canada));
    QCOMPARE(locale.count(), 1);

    // Date-times in a broken form (no day or no time, a kind of time the stream does not know) are read
    // as never checked or in local time, and written back as they are then read.
    prefs.setLastUpdateCheck(QDateTime());
    // The exported form of a null date-time, compared against below.
    QJsonValue const never = exportedObject().value(QStringLiteral("LastUpdateCheck"));
    struct BrokenDateTime {
        char const* hex;
        bool readsAsNever;
    };
    // Each hex text replaces LastUpdateCheck in an import. readsAsNever tells whether it must then
    // export the same as a null date-time.
    for (BrokenDateTime const broken : { BrokenDateTime { "00000010008000000000000000ffffffff06", true },
             BrokenDateTime { "00000010000000000000000000ffffffff06", false } }) {
        QJsonObject object = exported;
        object.insert(QStringLiteral("LastUpdateCheck"), QString::fromLatin1(broken.hex));
        QString const path = dir_.filePath(QStringLiteral("broken.json"));
        QVERIFY(testsupport::writeFile(path, QJsonDocument(object).toJson()));
        QVERIFY(prefs.importFromFile(path));
        QJsonValue const imported = exportedObject().value(QStringLiteral("LastUpdateCheck"));
        QCOMPARE(imported == never, broken.readsAsNever);
        // exportedObject at 778 overwrote exported.json, so this re-imports the value as first
        // read. The second export must match it, which means the form is stable after one read.
        QVERIFY(prefs.importFromFile(dir_.filePath(QStringLiteral("exported.json"))));
        QCOMPARE(exportedObject().value(QStringLiteral("LastUpdateCheck")), imported);
    }
}

void TestPreferencesManager::exportThenImportRestoresShortcuts()
{
    PreferencesManager& prefs = freshManager();
    Shortcut const trigger(Qt::ControlModifier | Qt::AltModifier, Qt::Key_T);
    Shortcut const picker(Qt::MetaModifier | Qt::ShiftModifier, Qt::Key_Space);
    Shortcut const onOff(Qt::ControlModifier, Qt::Key_F9);
    prefs.setComboTriggerShortcut(std::make_shared<Shortcut>(trigger));
    prefs.setComboPickerShortcut(std::make_shared<Shortcut>(picker));
    prefs.setAppEnableDisableShortcut(std::make_shared<Shortcut>(onOff));
    QJsonObject const exported = exportedObject();
    // The numbers older versions read back: modifiers and key code apart, and a scan code that is not 0.
    QCOMPARE(exported.value(QStringLiteral("ComboTriggerShortcutModifiers")).toInteger(), trigger.modifiers().toInt());
    QCOMPARE(exported.value(QStringLiteral("ComboTriggerShortcutKeyCode")).toInteger(), trigger.key());
    QVERIFY(exported.value(QStringLiteral("ComboTriggerShortcutScanCode")).toInteger() > 0);

    prefs.resetToDefaultValues();
    // Counts calls; the lambda returns true for every call.
    int registrations = 0;
    prefs.setPickerShortcutRegistrar([&] { return ++registrations > 0; });
    QVERIFY(prefs.importFromFile(dir_.filePath(QStringLiteral("exported.json"))));
    QCOMPARE(*prefs.comboTriggerShortcut(), trigger);
    QCOMPARE(*prefs.comboPickerShortcut(), picker);
    QCOMPARE(*prefs.appEnableDisableShortcut(), onOff);
    QCOMPARE(registrations, 1); // the picker's hot key follows the imported shortcut
    // After import the legacy parts are not kept in the store.
    QVERIFY(!store_->contains(QStringLiteral("ComboTriggerShortcutKeyCode")));
    QCOMPARE(*freshManager().comboPickerShortcut(), picker); // stored as the single integer
}

void TestPreferencesManager::importWithoutShortcutNumbersKeepsShortcuts()
{
    PreferencesManager& prefs = freshManager();
    QJsonObject object = exportedObject();
    // Zeroes the legacy numbers of all three shortcuts, the form used when they are absent.
    for (QString const shortcut : { "AppEnableDisableShortcut", "ComboPickerShortcut", "ComboTriggerShortcut" })
        for (QString const part : { "KeyCode", "Modifiers", "ScanCode" })
            object.insert(shortcut + part, 0);
    object.insert(QStringLiteral("ComboTriggerShortcutKeyCode"), int(Qt::Key_T)); // one 0 is enough
    object.insert(QStringLiteral("ComboTriggerShortcutModifiers"), int(Qt::ControlModifier));
    QString const path = dir_.filePath(QStringLiteral("older-version.json"));
    QVERIFY(testsupport::writeFile(path, QJsonDocument(object).toJson()));

    Shortcut const trigger(Qt::AltModifier, Qt::Key_J);
    Shortcut const picker(Qt::ControlModifier, Qt::Key_P);
    prefs.setComboTriggerShortcut(std::make_shared<Shortcut>(trigger));
    prefs.setComboPickerShortcut(std::make_shared<Shortcut>(picker));
    bool registered = false;
    // Records the call and returns true.
    prefs.setPickerShortcutRegistrar([&] { return registered = true; });
    QVERIFY(prefs.importFromFile(path));
    QCOMPARE(*prefs.comboTriggerShortcut(), trigger);
    QCOMPARE(*prefs.comboPickerShortcut(), picker);
    // The app enable/disable shortcut was at its default and stays there.
    QCOMPARE(prefs.appEnableDisableShortcut()->keyCombination(), 0x0E000056);
    // The picker shortcut did not change, so its hot key is not registered again.
    QVERIFY(!registered);
    QCOMPARE(*freshManager().comboTriggerShortcut(), trigger);
}

void TestPreferencesManager::importStopsAtMissingEntry()
{
    PreferencesManager& prefs = freshManager();
    prefs.setUseCustomSound(true);
    prefs.setComboTriggersOnSpace(true);
    prefs.setWarnAboutShortComboKeyword(false);
    QJsonObject object = exportedObject();
    // Theme is removed, so the import stops when it reaches that entry.
    object.remove(QStringLiteral("Theme"));
    QString const path = dir_.filePath(QStringLiteral("without-theme.json"));
    QVERIFY(testsupport::writeFile(path, QJsonDocument(object).toJson()));

    prefs.setUseCustomSound(false);
    prefs.setComboTriggersOnSpace(false);
    prefs.setWarnAboutShortComboKeyword(true);
    // The import fails and logs the missing key. Entries earlier in the import order are already
    // applied, and later ones are not.
    QVERIFY(!prefs.importFromFile(path));
    QCOMPARE(lastLogMessage(), QStringLiteral("Could not find entry Theme in imported preferences file."));
    QVERIFY(prefs.useCustomSound()); // before Theme: written
    QVERIFY(prefs.comboTriggersOnSpace()); // and the cache follows what was written
    QVERIFY(prefs.warnAboutShortComboKeyword()); // after Theme: untouched
}

void TestPreferencesManager::importRefusesFilesWithoutPreferences_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("not json") << QByteArray("{ not json") << "The input file is not a valid JSON file.";
    QTest::newRow("json array") << QByteArray("[1, 2]")
                                << "The input file is a JSON file, but it does not contain preferences.";
    // Empty content means the file is removed and not written again.
    QTest::newRow("no file") << QByteArray() << "The input file could not be opened.";
}

void TestPreferencesManager::importRefusesFilesWithoutPreferences()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    PreferencesManager& prefs = freshManager();
    prefs.setDelayBetweenKeystrokes(33);
    QString const path = dir_.filePath(QStringLiteral("broken.json"));
    // Removes the file left by the previous row.
    QFile::remove(path);
    if (!content.isEmpty())
        QVERIFY(testsupport::writeFile(path, content));
    QString error;
    QVERIFY(!prefs.importFromFile(path, &error));
    QCOMPARE(error, message);
    QCOMPARE(lastLogMessage(), message);
    // A refused file applies nothing, so the earlier value stays.
    QCOMPARE(prefs.delayBetweenKeystrokes(), 33);
}

void TestPreferencesManager::importSkipsMistypedValues_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("entry");
    // Each row replaces one exported entry with a value of the wrong JSON type or form.
    QTest::newRow("text for a bool") << QByteArray("\"yes\"") << "AutoBackup";
    QTest::newRow("negative uint") << QByteArray("-3") << "ComboPickerShortcutKeyCode";
    QTest::newRow("fraction for an int") << QByteArray("12.5") << "DelayBetweenKeystrokes";
    QTest::newRow("number for a text") << QByteArray("7") << "CustomSoundPath";
    QTest::newRow("locale not a variant") << QByteArray("\"00ff\"") << "Locale";
    QTest::newRow("date-time not hex") << QByteArray("\"tomorrow\"") << "LastUpdateCheck";
    QTest::newRow("date-time a list of billions") << QByteArray("\"00000009009999999999999999\"") << "LastUpdateCheck";
    QTest::newRow("locale a list of billions") << QByteArray("\"00000009009999999999999999\"") << "Locale";
    QTest::newRow("object for a bool") << QByteArray("{\"a\": 1}") << "UseShiftInsertForPasting";
}

// A file that is mostly right loads: the mistyped value leaves its preference as it was, every
// other entry (before and after it in the import order) is applied, and the warning names the key.
void TestPreferencesManager::importSkipsMistypedValues()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, entry);
    PreferencesManager& prefs = freshManager();
    prefs.setAutoBackup(false);
    prefs.setDelayBetweenKeystrokes(40);
    prefs.setCustomSoundPath(QStringLiteral("/sounds/ding.wav"));
    prefs.setComboPickerShortcut(std::make_shared<Shortcut>(Qt::ControlModifier | Qt::AltModifier, Qt::Key_P));
    // A valid time gets exported. LastUpdateCheck is then nulled, so it is valid after the import
    // only if the entry was applied.
    prefs.setLastUpdateCheck(QDateTime(QDate(2025, 1, 2), QTime(3, 4)));
    prefs.setUseShiftInsertForPasting(true);
    prefs.setUseAutomaticSubstitution(false);
    prefs.setWarnAboutShortComboKeyword(false);
    QJsonObject object = exportedObject();
    // The content is wrapped in brackets because QJsonDocument parses only an object or an array,
    // and the first element is then taken.
    object.insert(entry, QJsonDocument::fromJson("[" + content + "]").array().first());
    QString const path = dir_.filePath(QStringLiteral("mistyped.json"));
    QVERIFY(testsupport::writeFile(path, QJsonDocument(object).toJson()));
    // The reset makes the exported values differ from the current ones, so each applied entry
    // shows up as a change.
    PreferencesManager::instance().resetToDefaultValues();
    prefs.setWarnAboutShortComboKeyword(true);
    prefs.setLastUpdateCheck(QDateTime()); // not reset, so that it changes only through the import

    QString error;
    QStringList skipped;
    QVERIFY(prefs.importFromFile(path, &error, &skipped));
    QVERIFY(error.isEmpty());
    QCOMPARE(skipped, QStringList { entry });
    QVERIFY(debugLog().count() > 0);
    bool warned = false;
    for (int i = 0; i < debugLog().count(); ++i) {
        tolvu::SpDebugLogEntry const logged = debugLog().entry(i);
        warned = warned || (logged->type() == tolvu::DebugLogEntry::Warning && logged->message().contains(entry));
    }
    QVERIFY(warned);
    // AutoBackup was exported as false. Skipping it leaves the reset default true.
    QCOMPARE(prefs.autoBackup(), entry == QStringLiteral("AutoBackup")); // default true stays when skipped
    // Skipped, the delay keeps the reset default 12; applied, it becomes the exported 40.
    QCOMPARE(prefs.delayBetweenKeystrokes(), entry == QStringLiteral("DelayBetweenKeystrokes") ? 12 : 40);
    QCOMPARE(prefs.customSoundPath().isEmpty(), entry == QStringLiteral("CustomSoundPath"));
    // When its key code is skipped, the picker shortcut keeps its default rather than the exported
    // P.
    QCOMPARE(prefs.comboPickerShortcut()->key() == Qt::Key_P, entry != QStringLiteral("ComboPickerShortcutKeyCode"));
    QCOMPARE(prefs.lastUpdateCheck().isValid(), entry != QStringLiteral("LastUpdateCheck"));
    QCOMPARE(prefs.useShiftInsertForPasting(), entry != QStringLiteral("UseShiftInsertForPasting"));
    // These entries are applied in every row.
    QVERIFY(!prefs.useAutomaticSubstitution());
    QVERIFY(!prefs.warnAboutShortComboKeyword());
}

QTEST_GUILESS_MAIN(TestPreferencesManager)
#include "tst_preferencesmanager.moc"
