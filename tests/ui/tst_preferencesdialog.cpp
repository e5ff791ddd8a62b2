/*
 * Drives PreferencesDialog through its controls and its dialog seam and checks both the stored
 * preferences and what the running engine then does. initTestCase points the executable folder at
 * a temporary directory that holds the German translations and a one-emoji list. init resets the
 * engine on a fake platform, restores US English, adds the combo "tyvm" → "thanks" and builds a
 * fresh dialog, which cleanup destroys. The data-driven test flips each control listed in
 * controlCases with changeControl, compares the stored value through comparable, and calls
 * verifyBehaviour before and after the change. The other tests script the modal dialogs the dialog
 * opens with DialogAnswers, then check the texts shown and the problems recorded.
 */
#include "data/AppPaths.h"
#include "data/BackupManager.h"
#include "data/ComboList.h"
#include "data/ComboListFile.h"
#include "data/DataPaths.h"
#include "data/PreferencesManager.h"
#include "engine/ComboManager.h"
#include "engine/EmojiList.h"
#include "engine/InputManager.h"
#include "support/ClippedText.h"
#include "support/EngineTestSupport.h"
#include "support/ModalDialogs.h"
#include "support/TestSupport.h"
#include "tolvu/DebugLog.h"
#include "tolvu/widgets/DialogAnswers.h"
#include "ui/I18nManager.h"
#include "ui/PrefPane.h"
#include "ui/PreferencesDialog.h"
#include "ui/Themes.h"
#include "ui/UpdateManager.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using tolvu::DialogAnswers;
using tolvu::DialogKind;

/// What a change of the control does to the running program, beyond storing the preference.
enum class Behaviour { None, TriggerOnSpace, EmojiShortcodes, Theme, Language, DebugLogFile, Sound, UpdateSchedule };

/// How the row changes its control: a button is toggled; a box gets the index, a field the text and
/// a spin box the number in `value`.
struct ControlCase {
    char const* row;
    // Object name of the control, looked up in the dialog with findChild.
    char const* control;
    // Ignored for buttons, which are toggled. For a combo box it is an int index, or a locale name
    // that changeControl turns into an index.
    QVariant value;
    PreferenceKey key;
    // Value the preference must hold after the change. The test also requires that the preference
    // does not hold it before, so for a check box it is the opposite of the value it starts with.
    QVariant stored;
    Behaviour behaviour;
};

// Rows are built fresh on each call so that the data function and the test function index the same
// table. Each row's `stored` value must differ from the value the preference has right after init.
QList<ControlCase> controlCases()
{
    using K = PreferenceKey;
    using B = Behaviour;
    QString const executable = QCoreApplication::applicationFilePath();
    return {
        { "auto update check", "checkAutoCheckForUpdates", {}, K::AutoCheckForUpdate, true, B::UpdateSchedule },
        { "auto start", "checkAutoStart", {}, K::AutoStartAtLogin, true, B::None },
        { "play sound", "checkPlaySoundOnCombo", {}, K::PlaySoundOnCombo, false, B::Sound },
        { "custom sound", "checkUseCustomSound", {}, K::UseCustomSound, true, B::None },
        { "on/off shortcut", "checkAppEnableDisable", {}, K::EnableAppEnableDisableShortcut, true, B::None },
        { "manual trigger", "radioComboTriggerManual", {}, K::UseAutomaticSubstitution, false, B::None },
        { "trigger on space", "checkComboTriggersOnSpace", {}, K::ComboTriggersOnSpace, true, B::TriggerOnSpace },
        { "keep final space", "checkKeepFinalSpaceCharacter", {}, K::KeepFinalSpaceCharacter, true, B::None },
        { "matching mode", "comboMatchingMode", 1, K::DefaultMatchingMode, int(MatchingMode::Loose), B::None },
        { "case sensitivity", "comboCaseSensitivity", 1, K::DefaultCaseSensitivity,
            int(CaseSensitivity::CaseInsensitive), B::None },
        { "picker", "checkEnablePickerWindow", {}, K::ComboPickerEnabled, false, B::None },
        { "emoji shortcodes", "checkEnableEmoji", {}, K::EmojiShortcodesEnabled, true, B::EmojiShortcodes },
        { "left delimiter", "editEmojiLeftDelimiter", QStringLiteral(":"), K::EmojiLeftDelimiter, QStringLiteral(":"),
            B::None },
        { "right delimiter", "editEmojiRightDelimiter", QStringLiteral(";"), K::EmojiRightDelimiter,
            QStringLiteral(";"), B::None },
        { "emojis in picker", "checkShowEmojiInPickerWindow", {}, K::ShowEmojisInPickerWindow, true, B::None },
        { "language", "comboLocale", QStringLiteral("de_DE"), K::Locale, QLocale(QStringLiteral("de_DE")),
            B::Language },
        { "custom theme", "checkUseCustomTheme", {}, K::UseCustomTheme, false, B::Theme },
        { "theme", "comboTheme", 1, K::Theme, 1, B::Theme },
        { "keystroke delay", "spinDelayBetweenKeystrokes", 40, K::DelayBetweenKeystrokes, 40, B::None },
        { "debug log file", "checkWriteDebugLogFile", {}, K::WriteDebugLogFile, false, B::DebugLogFile },
        { "legacy copy/paste", "checkUseLegacyCopyPaste", {}, K::UseLegacyCopyPaste, true, B::None },
        { "shift+insert", "checkUseShiftInsertForPasting", {}, K::UseShiftInsertForPasting, true, B::None },
        { "custom powershell", "checkUseCustomPowershellVersion", {}, K::UseCustomPowershellVersion, true, B::None },
        { "auto backup", "checkAutoBackup", {}, K::AutoBackup, false, B::None },
        { "custom backup location", "checkUseCustomBackupLocation", {}, K::UseCustomBackupLocation, true, B::None },
    };
}

/// Changes the control as a person would, through the control's own signals.
void changeControl(QWidget* control, QVariant const& value)
{
    // Toggling rather than setting a value makes a row flip its button whatever state the dialog
    // loaded.
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setChecked(!button->isChecked());
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(value.toString());
    else if (auto* spin = qobject_cast<QSpinBox*>(control))
        spin->setValue(value.toInt());
    else if (auto* box = qobject_cast<QComboBox*>(control))
        box->setCurrentIndex(
            value.userType() == QMetaType::QString ? box->findData(QLocale(value.toString())) : value.toInt());
}

// Turns a QLocale held in a QVariant into its name, such as "de_DE", so that a stored locale and
// an expected locale compare as text. Every other value is returned unchanged.
QVariant comparable(QVariant const& value)
{
    return value.userType() == QMetaType::fromType<QLocale>().id() ? QVariant(value.value<QLocale>().name()) : value;
}

// Fails the current test when the scripted DialogAnswers recorded any problem, and prints each
// problem on its own line.
void verifyNoProblems(DialogAnswers const& answers)
{
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(QLatin1Char('\n'))));
}

} // namespace

/// The preferences dialog: every control stores its preference at once and, where the preference
/// changes what the running program does, the program does it differently right away; the dialog's
/// buttons export, import and reset through the dialog seam.
class TestPreferencesDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void eachControlStoresAndActs_data();
    void eachControlStoresAndActs();
    void reopeningShowsValuesStoredMeanwhile();
    void shortcutsShownInTheChosenLanguage();
    void germanChosenWhileOpenFitsEveryPane();
    void closeRefusesAnUnusableCustomSound();
    void autoBackupQuestion_data();
    void autoBackupQuestion();
    void exportImportAndResets();
    void importReportsSkippedEntries();
    void updateStatusIsShownThenCleared();
    void pickerShortcutThatCannotBeRegistered();
    void comboListFolderChange_data();
    void comboListFolderChange();

private:
    void verifyBehaviour(Behaviour behaviour, bool changed);
    QString typed(QString const& keys);

    // Stands in for the executable's folder through setExeDirForTesting. It holds the
    // translations, the emoji list and the custom sound for the whole run.
    QTemporaryDir folder_;
    // Fake platform returned by resetEngine. It is rebound in every init, and keys are typed into
    // it and sounds counted on it.
    platform::FakePlatform* fake_ = nullptr;
    // Style sheet last seen by a Theme check. The unchanged call records it, so the changed call
    // can require a different one.
    QString styleSheetBefore_;
    // Recreated in init after all preferences are set, so its controls load them. Destroyed in
    // cleanup before the locale is reset.
    std::unique_ptr<PreferencesDialog> dialog_;
};

void TestPreferencesDialog::initTestCase()
{
    QVERIFY(folder_.isValid());
    applyApplicationIdentity();
    // From here on, translations and emojis are looked up under the temporary folder.
    setExeDirForTesting(folder_.path());
    // German beside the "executable", and a one-emoji list.
    QDir const built(QStringLiteral(VARNEL_BUILT_TRANSLATIONS_DIR "/de_DE"));
    // Every file of the built German translation is copied into Translations/de_DE, so that
    // choosing "de_DE" can load it.
    QDir().mkpath(folder_.filePath(QStringLiteral("Translations/de_DE")));
    for (QString const& name : built.entryList(QDir::Files))
        QVERIFY(QFile::copy(built.filePath(name), folder_.filePath(QStringLiteral("Translations/de_DE/")) + name));
    // The only emoji is "grinning", which the EmojiShortcodes check types.
    QVERIFY(testsupport::writeFile(folder_.filePath(QStringLiteral("emojis/emojis.json")),
        R"({"grinning": {"char": "😀", "category": "people"}})"));
}

void TestPreferencesDialog::init()
{
    // Gives each test a clean engine and a fresh fake platform.
    fake_ = &testsupport::resetEngine();
    EmojiList::resetForTesting();
    UpdateManager::resetForTesting();
    I18nManager::instance().followPreferences();
    Themes::followPreferences();
    // Every test starts in US English. The Language check expects English and the title
    // "Preferences" before the change.
    I18nManager::instance().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    PreferencesManager::instance().applyThemeAndLocale();
    // The log file starts enabled, so the DebugLogFile row expects true before the change and
    // false after it.
    debugLog().enableLogFile(logFilePath());
    // As at start-up: moving the combo list folder saves the list there.
    PreferencesManager::instance().setComboListSaver([] { return ComboManager::instance().saveComboListToFile(); });
    // A custom sound that can be used, so that ticking "Use custom sound" keeps it ticked.
    QString const sound = folder_.filePath(QStringLiteral("ding.wav"));
    // The content only has to make the file exist with a .wav name, so that the "custom sound" row
    // stays ticked once it is toggled on.
    QVERIFY(testsupport::writeFile(sound, "RIFF"));
    PreferencesManager::instance().setCustomSoundPath(sound);
    // This combo is what the TriggerOnSpace and Sound checks type.
    testsupport::addCombo(QStringLiteral("tyvm"), QStringLiteral("thanks"));
    dialog_ = std::make_unique<PreferencesDialog>();
}

void TestPreferencesDialog::cleanup()
{
    // The dialog is destroyed first so that the locale reset below reaches no open window.
    dialog_.reset();
    I18nManager::instance().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    debugLog().disableLogFile();
}

void TestPreferencesDialog::cleanupTestCase()
{
    UpdateManager::resetForTesting();
    EmojiList::resetForTesting();
    ComboManager::resetForTesting();
    InputManager::resetForTesting();
    // Drops the German translators that the Language row and the German tests installed.
    I18nManager::instance().removeTranslators();
}

// Clears the fake target first, so the returned text is only what these keys produced after any
// substitution.
QString TestPreferencesDialog::typed(QString const& keys)
{
    fake_->target().clear();
    testsupport::typeKeys(*fake_, keys);
    return fake_->target().text();
}

void TestPreferencesDialog::verifyBehaviour(Behaviour behaviour, bool changed)
{
    // Each behaviour is checked twice: with changed false before the control changes, and with
    // changed true after it.
    switch (behaviour) {
    case Behaviour::None: break;
    case Behaviour::TriggerOnSpace:
        // Before the change, "tyvm" is replaced as soon as it is typed. After it, the keyword
        // stays as typed until a space follows.
        QCOMPARE(typed(QStringLiteral("tyvm")), changed ? QStringLiteral("tyvm") : QStringLiteral("thanks"));
        if (changed) { // the space completes the keyword typed above
            testsupport::typeKeys(*fake_, QStringLiteral(" "));
            // The target must read exactly "thanks", with no space left after it.
            QCOMPARE(fake_->target().text(), QStringLiteral("thanks"));
        }
        break;
    case Behaviour::EmojiShortcodes:
        // Before the change the shortcode stays as typed. After it, the text becomes the emoji
        // from the list written in initTestCase.
        QCOMPARE(typed(QStringLiteral("|grinning|")), changed ? QStringLiteral("😀") : QStringLiteral("|grinning|"));
        break;
    case Behaviour::Theme:
        if (changed)
            QVERIFY(qApp->styleSheet() != styleSheetBefore_);
        // Recorded in both calls, so the changed call compares against the sheet in use just
        // before the change.
        styleSheetBefore_ = qApp->styleSheet();
        break;
    case Behaviour::Language:
        // The default QLocale follows the chosen language at once. The window title follows only
        // once the event has been delivered, hence the retrying compare.
        QCOMPARE(QLocale().language(), changed ? QLocale::German : QLocale::English);
        // Open windows hear of the new language through an event.
        QTRY_COMPARE(dialog_->windowTitle(), changed ? QStringLiteral("Einstellungen") : QStringLiteral("Preferences"));
        break;
    case Behaviour::DebugLogFile: QCOMPARE(debugLog().isLogFileEnabled(), !changed); break;
    case Behaviour::Sound: {
        int const before = fake_->soundsPlayed();
        QCOMPARE(typed(QStringLiteral("tyvm")), QStringLiteral("thanks"));
        // Counts only the sounds played by this substitution: one before the change, none after.
        QCOMPARE(fake_->soundsPlayed() - before, changed ? 0 : 1);
        break;
    }
    // The update schedule timer runs only after automatic checks are switched on.
    case Behaviour::UpdateSchedule: QCOMPARE(UpdateManager::instance().scheduleTimer().isActive(), changed); break;
    }
}

void TestPreferencesDialog::eachControlStoresAndActs_data()
{
    // Rows carry only an index; the test rebuilds the table and takes the entry at that index.
    QTest::addColumn<int>("index");
    QList<ControlCase> const cases = controlCases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases[i].row) << i;
}

void TestPreferencesDialog::eachControlStoresAndActs()
{
    QFETCH(int, index);
    ControlCase const row = controlCases().at(index);
    QWidget* const control = dialog_->findChild<QWidget*>(QLatin1String(row.control));
    // The failure message names the control that was not found.
    QVERIFY2(control, row.control);
    PreferencesManager& prefs = PreferencesManager::instance();
    // Without this, the comparison after the change could pass even if the control stored nothing.
    QVERIFY(comparable(prefs.value(row.key)) != comparable(row.stored));
    verifyBehaviour(row.behaviour, false);

    DialogAnswers answers;
    // Ticking this box opens a file dialog, answered here with the test executable's path.
    if (row.key == PreferenceKey::UseCustomPowershellVersion)
        answers.nextOpenFile(QCoreApplication::applicationFilePath());
    // Unticking auto backup asks a question. "No" unticks it and leaves the backups in place, as
    // autoBackupQuestion shows.
    if (row.key == PreferenceKey::AutoBackup)
        answers.nextQuestion(QMessageBox::No);
    changeControl(control, row.value);
    // Fails if the change opened a dialog that was not scripted above, or left a scripted one
    // unused.
    verifyNoProblems(answers);
    QCOMPARE(comparable(prefs.value(row.key)), comparable(row.stored));
    verifyBehaviour(row.behaviour, true);
}

void TestPreferencesDialog::reopeningShowsValuesStoredMeanwhile()
{
    // The first show and hide make the second show a reopening, which must reload values the
    // dialog did not set itself.
    dialog_->show();
    dialog_->hide();
    PreferencesManager& prefs = PreferencesManager::instance();
    prefs.setEnableAppEnableDisableShortcut(true);
    prefs.setAppEnableDisableShortcut(std::make_shared<Shortcut>(Qt::ControlModifier | Qt::AltModifier, Qt::Key_F9));
    prefs.setDelayBetweenKeystrokes(77);
    dialog_->show();
    QVERIFY(testsupport::child<QAbstractButton>(dialog_.get(), QStringLiteral("checkAppEnableDisable"))->isChecked());
    QCOMPARE(testsupport::child<QLineEdit>(dialog_.get(), QStringLiteral("editAppEnableDisableShortcut"))->text(),
        prefs.appEnableDisableShortcut()->toString());
    QCOMPARE(testsupport::child<QSpinBox>(dialog_.get(), QStringLiteral("spinDelayBetweenKeystrokes"))->value(), 77);
    // The spin box's upper bound is 500, above the 77 set here.
    QCOMPARE(testsupport::child<QSpinBox>(dialog_.get(), QStringLiteral("spinDelayBetweenKeystrokes"))->maximum(), 500);
}

// Every pane names keys as the language chosen while the dialog is open does ("Strg" for Ctrl).
void TestPreferencesDialog::shortcutsShownInTheChosenLanguage()
{
    PreferencesManager::instance().setEnableAppEnableDisableShortcut(true);
    // Panes are reloaded after the preference is set directly, so the on/off shortcut field is
    // filled.
    dialog_->loadPanes();
    I18nManager::instance().setLocale(QLocale(QStringLiteral("de_DE")));
    // Delivers the language change to the open dialog before the fields are read.
    QCoreApplication::processEvents();
    for (char const* name :
        { "editAppEnableDisableShortcut", "editComboTriggerShortcut", "editPickerWindowShortcut" }) {
        QString const text = testsupport::child<QLineEdit>(dialog_.get(), QLatin1String(name))->text();
        // On failure, the message names the field and the text it showed.
        QVERIFY2(text.startsWith(QStringLiteral("Strg+")), qPrintable(QStringLiteral("%1: %2").arg(name, text)));
    }
}

// Opened in English, switched to German: the longer texts of every pane still show whole.
void TestPreferencesDialog::germanChosenWhileOpenFitsEveryPane()
{
    dialog_->show();
    // Geometry is real only once the window is exposed, and clippedTexts depends on it.
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    I18nManager::instance().setLocale(QLocale(QStringLiteral("de_DE")));
    auto* tabs = testsupport::child<QTabWidget>(dialog_.get(), QStringLiteral("tabPreferences"));
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        // The layouts grow the dialog once the new texts have asked for their room.
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::clippedTexts(dialog_.get()).isEmpty(), 2000);
    }
}

void TestPreferencesDialog::closeRefusesAnUnusableCustomSound()
{
    // An empty sound path while "Use custom sound" is on is the state that closing must refuse.
    PreferencesManager::instance().setCustomSoundPath(QString());
    PreferencesManager::instance().setUseCustomSound(true);
    // Preferences were set behind the dialog's back, so the panes are reloaded to show them.
    dialog_->loadPanes();
    dialog_->show();
    DialogAnswers answers;
    answers.nextCritical();
    dialog_->onClose();
    verifyNoProblems(answers);
    // The single critical box names the invalid sound path, and the dialog stays open.
    QCOMPARE(answers.shown().value(0).text, QStringLiteral("The path of the custom sound file is invalid."));
    QVERIFY(dialog_->isVisible());
    PreferencesManager::instance().setUseCustomSound(false);
    // With custom sound off and reloaded, the same onClose hides the dialog.
    dialog_->loadPanes();
    dialog_->onClose();
    QVERIFY(!dialog_->isVisible());
}

void TestPreferencesDialog::autoBackupQuestion_data()
{
    // answer is the QMessageBox button returned by the question; ticked is the box and preference
    // state afterwards; backupsKept says whether any backup file remains.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("backupsKept");
    // Cancel keeps the box ticked. "No" unticks it but keeps the backups. "Yes" unticks it and
    // removes them.
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << true << true;
    QTest::newRow("no") << int(QMessageBox::No) << false << true;
    QTest::newRow("yes") << int(QMessageBox::Yes) << false << false;
}

void TestPreferencesDialog::autoBackupQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, ticked);
    QFETCH(bool, backupsKept);
    QVERIFY(ComboManager::instance().saveComboListToFile());
    QVERIFY(ComboManager::instance().saveComboListToFile()); // the second save backs up the first
    // Without a backup on disk, the "Yes" row could not show that backups are removed.
    QVERIFY(BackupManager::instance().backupFileCount() > 0);
    auto* box = testsupport::child<QAbstractButton>(dialog_.get(), QStringLiteral("checkAutoBackup"));
    DialogAnswers answers;
    answers.nextQuestion(QMessageBox::StandardButton(answer));
    // Unticking by code fires the same handler a click would, and that handler asks the scripted
    // question.
    box->setChecked(false);
    verifyNoProblems(answers);
    QCOMPARE(box->isChecked(), ticked);
    // The stored preference follows the box in every row.
    QCOMPARE(PreferencesManager::instance().autoBackup(), ticked);
    QCOMPARE(BackupManager::instance().backupFileCount() > 0, backupsKept);
}

void TestPreferencesDialog::exportImportAndResets()
{
    PreferencesManager& prefs = PreferencesManager::instance();
    QString const path = folder_.filePath(QStringLiteral("prefs.json"));
    // 55 differs from the default of 12, so the export, the reset and the import can each be told
    // apart.
    prefs.setDelayBetweenKeystrokes(55);
    DialogAnswers answers;
    answers.nextSaveFile(path);
    // The save dialog is answered with the path, and the export must create the file there.
    dialog_->onExport();
    QVERIFY(QFileInfo::exists(path));

    answers.nextQuestion(QMessageBox::Yes);
    dialog_->onResetToDefaultValues();
    // Reset to defaults, confirmed with "Yes", brings the delay back to 12 both in the preference
    // and in the spin box.
    QCOMPARE(prefs.delayBetweenKeystrokes(), 12);
    QCOMPARE(testsupport::child<QSpinBox>(dialog_.get(), QStringLiteral("spinDelayBetweenKeystrokes"))->value(), 12);

    answers.nextOpenFile(path);
    // Importing the file written above restores 55 and refreshes the spin box.
    dialog_->onImport();
    QCOMPARE(prefs.delayBetweenKeystrokes(), 55);
    QCOMPARE(testsupport::child<QSpinBox>(dialog_.get(), QStringLiteral("spinDelayBetweenKeystrokes"))->value(), 55);

    // No file can be created under /proc, so this export fails and shows the critical box scripted
    // next.
    answers.nextSaveFile(QStringLiteral("/proc/no-such-folder/prefs.json"));
    answers.nextCritical();
    dialog_->onExport();
    prefs.setWarnAboutShortComboKeyword(false);
    // Answering "No" leaves the warning off. Only "Yes" turns it back on.
    answers.nextQuestion(QMessageBox::No);
    dialog_->onResetWarnings();
    QVERIFY(!prefs.warnAboutShortComboKeyword());
    answers.nextQuestion(QMessageBox::Yes);
    dialog_->onResetWarnings();
    QVERIFY(prefs.warnAboutShortComboKeyword());
    verifyNoProblems(answers);
    // Entry 0 is the first save dialog, which offers a JSON filter and suggests a file named
    // VarnelPrefs.json.
    QCOMPARE(answers.shown().at(0).filter, QStringLiteral("JSON files (*.json);;All files (*.*)"));
    QVERIFY(answers.shown().at(0).text.endsWith(QStringLiteral("VarnelPrefs.json")));
    // Entry 1 is the reset question, whose default button is "No".
    QCOMPARE(answers.shown().at(1).defaultButton, QMessageBox::No);
    // Entries 2 to 4 are the import's open dialog, the failing export's save dialog and its
    // critical box.
    QCOMPARE(answers.shown().at(4).text, QStringLiteral("An error occurred while exporting the preferences."));
}

void TestPreferencesDialog::importReportsSkippedEntries()
{
    QString const path = folder_.filePath(QStringLiteral("mistyped.json"));
    // Starts from a real export so that only one entry is broken.
    QVERIFY(PreferencesManager::instance().exportToFile(path));
    QByteArray content = testsupport::readFile(path);
    // The pattern matches only because the default delay is 12 and the export writes the key and
    // value in this form. If it did not match, the file would stay valid and no warning would
    // appear.
    content.replace("\"DelayBetweenKeystrokes\": 12", "\"DelayBetweenKeystrokes\": \"fast\"");
    QVERIFY(testsupport::writeFile(path, content));
    QString const notObject = folder_.filePath(QStringLiteral("array.json"));
    // A JSON array instead of an object must be refused outright, with a critical box rather than
    // a warning.
    QVERIFY(testsupport::writeFile(notObject, "[]"));
    DialogAnswers answers;
    answers.nextOpenFile(path).nextWarning().nextOpenFile(notObject).nextCritical();
    dialog_->onImport();
    dialog_->onImport();
    verifyNoProblems(answers);
    // Entry 1 is the warning after the first import, and it names the skipped entry.
    QVERIFY(answers.shown().at(1).text.contains(QStringLiteral("DelayBetweenKeystrokes")));
    // Entry 3 is the critical box after the second import.
    QVERIFY(answers.shown().at(3).text.contains(QStringLiteral("does not contain preferences")));
}

void TestPreferencesDialog::updateStatusIsShownThenCleared()
{
    auto* label = testsupport::child<QLabel>(dialog_.get(), QStringLiteral("labelUpdateCheckStatus"));
    auto* button = testsupport::child<QPushButton>(dialog_.get(), QStringLiteral("buttonCheckNow"));
    QVERIFY(label->text().isEmpty());
    QSignalSpy finished(&UpdateManager::instance(), &UpdateManager::finishedUpdateCheck);
    button->click();
    // The button stays disabled while a check is running, so a second check cannot start.
    QVERIFY(!button->isEnabled());
    // Waits for the finished signal, so the label is read only after the check has ended.
    QVERIFY(finished.wait());
    QVERIFY(button->isEnabled());
    QCOMPARE(label->text(), QStringLiteral("The software is up to date."));
    // The status clears itself within 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(label->text().isEmpty(), 10000);
}

// Ticking the picker box when its shortcut cannot be registered asks for another one at once; when
// that one fails too, the box is unticked and the user told, while the stored preference stays on.
void TestPreferencesDialog::pickerShortcutThatCannotBeRegistered()
{
    PreferencesManager& prefs = PreferencesManager::instance();
    // Starts with the picker off, and reloads the panes so the box is unticked.
    prefs.setComboPickerEnabled(false);
    dialog_->loadPanes();
    int registrations = 0;
    // Every registration fails. The counter shows how many times the dialog tried.
    prefs.setPickerShortcutRegistrar([&registrations] {
        ++registrations;
        return false;
    });
    QString askedFor;
    // Records which modal dialog opened and closes it without choosing a shortcut.
    testsupport::whenModalDialogOpens([&askedFor](QWidget* shortcutDialog) {
        askedFor = shortcutDialog->metaObject()->className();
        shortcutDialog->close();
    });
    DialogAnswers answers;
    answers.nextCritical();
    auto* box = testsupport::child<QAbstractButton>(dialog_.get(), QStringLiteral("checkEnablePickerWindow"));
    box->setChecked(true);
    verifyNoProblems(answers);
    QCOMPARE(askedFor, QStringLiteral("ShortcutDialog"));
    QCOMPARE(registrations, 2); // on ticking, then after the shortcut dialog
    QCOMPARE(answers.shown().value(0).text,
        QStringLiteral("The shortcut could not be registered. Combo picker will be disabled"));
    QVERIFY(!box->isChecked());
    QVERIFY(prefs.comboPickerEnabled());
    // The shortcut field is disabled while the box is unticked.
    QVERIFY(!testsupport::child<QLineEdit>(dialog_.get(), QStringLiteral("editPickerWindowShortcut"))->isEnabled());
}

void TestPreferencesDialog::comboListFolderChange_data()
{
    // "new" is an empty temporary folder, "same" is the current folder, and "holding a list" is a
    // temporary folder with a comboList.json already in it.
    QTest::addColumn<QString>("folder"); // "new", "same", or "holding a list"
    QTest::addColumn<QString>("choice"); // for a folder holding a list
    // combos is the expected content of the live list afterwards, each entry written as
    // keyword=snippet.
    QTest::addColumn<QStringList>("combos");
    QTest::addColumn<bool>("oldFileKept");
    QStringList const current { "tyvm=thanks" };
    // An empty folder asks nothing: the list moves and the old file goes.
    QTest::newRow("empty folder") << "new" << QString() << current << false;
    // Choosing the current folder still asks the question. Overwriting writes to the same file, so
    // it stays.
    QTest::newRow("same folder again") << "same"
                                       << "Overwrite file" << current << true;
    QTest::newRow("overwrite the list there") << "holding a list"
                                              << "Overwrite file" << current << false;
    // "Replace Current List" loads the combo saved in the other folder instead of the current one.
    QTest::newRow("replace by the list there")
        << "holding a list"
        << "Replace Current List" << QStringList { "brb=be right back" } << false;
    // Cancel leaves the folder setting, the list and the old file as they were.
    QTest::newRow("cancel") << "holding a list"
                            << "Cancel" << current << true;
}

void TestPreferencesDialog::comboListFolderChange()
{
    QFETCH(QString, folder);
    QFETCH(QString, choice);
    QFETCH(QStringList, combos);
    QFETCH(bool, oldFileKept);
    PreferencesManager& prefs = PreferencesManager::instance();
    // Makes sure a list file exists in the old folder, so that its removal or survival can be
    // checked.
    QVERIFY(ComboManager::instance().saveComboListToFile());
    QString const oldFolder = prefs.comboListFolderPath();
    QString const oldFile = comboListFilePath();
    QVERIFY(QFileInfo::exists(oldFile));
    QTemporaryDir other;
    QString const chosen = folder == QStringLiteral("same") ? oldFolder : other.path();
    // Writes a one-combo list under the file name the folder change looks for, so the dialog finds
    // a list there and asks what to do.
    if (folder == QStringLiteral("holding a list")) {
        ComboList list;
        list.ensureCorrectGrouping();
        SpCombo const combo
            = Combo::create(QStringLiteral("brb"), QStringLiteral("brb"), QStringLiteral("be right back"));
        combo->setGroup(list.groupList()[0]);
        list.append(combo);
        QVERIFY(ComboListFile::save(list, other.filePath(QStringLiteral("comboList.json"))));
    }
    DialogAnswers answers;
    answers.nextDirectory(chosen);
    // A choice is scripted only for the rows where a question is expected.
    if (!choice.isEmpty())
        answers.nextChoice(choice);
    // The click opens the directory dialog, answered with the chosen folder.
    testsupport::child<QPushButton>(dialog_.get(), QStringLiteral("buttonChangeComboListFolder"))->click();
    verifyNoProblems(answers);
    bool const moved = choice != QStringLiteral("Cancel");
    // Both sides are made canonical so that symbolic links in temporary paths do not make equal
    // folders compare unequal.
    QCOMPARE(QDir(prefs.comboListFolderPath()).canonicalPath(), QDir(moved ? chosen : oldFolder).canonicalPath());
    QCOMPARE(testsupport::contentOf(ComboManager::instance().comboListRef()), combos);
    QCOMPARE(QFileInfo::exists(oldFile), oldFileKept);
    // In every row the chosen folder ends up holding comboList.json: either written by the move,
    // or the one already there in the cancel row.
    QVERIFY(QFileInfo::exists(QDir(chosen).filePath(QStringLiteral("comboList.json"))));
}

QTEST_MAIN(TestPreferencesDialog)
#include "tst_preferencesdialog.moc"
