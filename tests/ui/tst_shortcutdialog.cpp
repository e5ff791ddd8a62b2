/*
 * Tests ShortcutDialog, which records key combinations arriving through the fake platform's
 * keyboard, or through Qt key events when no platform hook is available. init resets the global
 * shortcuts and the engine on a fresh FakePlatform and creates the InputManager. registerPicker
 * stands in for the picker window: it registers one system hot key for the stored picker shortcut
 * and counts its triggers in pickerOpened_. The tests press keys, then read the shortcut field,
 * the error label and the resulting shortcut. They also check that the picker hot key and the
 * configured shortcuts stay silent while the dialog is open, and work again afterwards.
 */
#include "data/AppPaths.h"
#include "data/PreferencesManager.h"
#include "engine/ComboManager.h"
#include "engine/InputManager.h"
#include "platform/UnavailablePlatform.h"
#include "support/EngineTestSupport.h"
#include "support/ModalDialogs.h"
#include "support/TestSupport.h"
#include "tolvu/GlobalShortcut.h"
#include "tolvu/GlobalShortcutManager.h"
#include "ui/ComboEditor.h"
#include "ui/ShortcutDialog.h"
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using platform::FakePlatform;
using testsupport::child;
namespace vk = platform::vk;
namespace hotkeymod = platform::hotkeymod;

class TestShortcutDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void recordsPressedShortcuts_data();
    void recordsPressedShortcuts();
    void pickerShortcutIsCapturedWithTheHotKeysRemoved();
    void cancelledPickerDialogKeepsTheShortcut();
    void configuredShortcutsRestWhileTheDialogIsOpen();
    void shortcutVariableIsInsertedFromTheDialog();
    void mnemonicsAreShortcutsToRecord();
    void withoutAHookTheDialogReadsItsOwnKeys();

private:
    /// Presses "Ctrl+Alt+Shift+P"-style combinations, separated by spaces, on the fake keyboard.
    /// Registers the picker's hot key for the stored picker shortcut, as the picker window does.
    bool registerPicker();

    // Fake platform from resetEngine. Keys and hot keys are pressed on it.
    FakePlatform* fake_ = nullptr;
    // Number of times the hot key made by registerPicker fired. init sets it back to zero.
    int pickerOpened_ = 0;
};

void TestShortcutDialog::initTestCase()
{
    applyApplicationIdentity();
}

void TestShortcutDialog::init()
{
    // Clears hot keys left by the previous test before the engine is rebuilt.
    tolvu::GlobalShortcutManager::resetForTesting();
    fake_ = &testsupport::resetEngine();
    // Creates the InputManager before each test; configuredShortcutsRestWhileTheDialogIsOpen
    // listens to its signal.
    InputManager::instance();
    pickerOpened_ = 0;
}

void TestShortcutDialog::cleanupTestCase()
{
    tolvu::GlobalShortcutManager::resetForTesting();
    ComboManager::resetForTesting();
    InputManager::resetForTesting();
}

bool TestShortcutDialog::registerPicker()
{
    SpShortcut const shortcut = PreferencesManager::instance().comboPickerShortcut();
    // Removing every hot key first means each call leaves exactly one picker hot key, replacing
    // any earlier one.
    tolvu::globalShortcutManager().removeAll();
    // The two shortcuts of these tests only; the key-mapping table does the general conversion.
    quint32 const modifiers = hotkeymod::Control | hotkeymod::Alt | hotkeymod::Shift;
    // P maps to the letter; any other key is taken to be Return, the key of the default picker
    // shortcut.
    quint32 const key = shortcut->key() == Qt::Key_P ? 'P' : vk::Return;
    tolvu::GlobalShortcut* hotKey = tolvu::globalShortcutManager().create(int(modifiers), int(key));
    // Returns false when the platform refuses the hot key, which editPickerShortcut reports
    // through its result.
    if (!hotKey)
        return false;
    connect(hotKey, &tolvu::GlobalShortcut::triggered, this, [this] { ++pickerOpened_; });
    return true;
}

void TestShortcutDialog::recordsPressedShortcuts_data()
{
    // forbidWindowsKey is the dialog's third constructor argument, and it is true for the picker
    // rows.
    QTest::addColumn<bool>("forbidWindowsKey");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("error");

    QString const windowsKey = QStringLiteral("This shortcut cannot use the Windows key.");
    // Each row presses keys on the fake keyboard, with combinations separated by spaces. The
    // dialog starts from Ctrl+Alt+Return.
    QTest::newRow("picker: Ctrl+Alt+Shift+P") << true << "Ctrl+Alt+Shift+P"
                                              << "Ctrl+Alt+Shift+P"
                                              << "";
    // A shortcut with only Shift, or with no modifier at all, is ignored silently, and the preset
    // stays.
    QTest::newRow("picker: Shift+P refused") << true << "Shift+P"
                                             << "Ctrl+Alt+Return"
                                             << "";
    QTest::newRow("picker: plain key refused") << true << "K"
                                               << "Ctrl+Alt+Return"
                                               << "";
    // With the Windows key forbidden, the preset also stays, but the label explains why.
    QTest::newRow("picker: Windows key refused") << true << "Ctrl+Win+K"
                                                 << "Ctrl+Alt+Return" << windowsKey;
    // The error disappears as soon as an allowed shortcut is recorded.
    QTest::newRow("picker: error cleared by the next shortcut") << true << "Ctrl+Win+K Ctrl+Alt+J"
                                                                << "Ctrl+Alt+J"
                                                                << "";
    QTest::newRow("substitution: Windows key taken")
        << false << "Ctrl+Win+K" << Shortcut(Qt::ControlModifier | Qt::MetaModifier, Qt::Key_K).toString() << "";
    // With several combinations, the field keeps only the most recent one.
    QTest::newRow("last one counts") << false << "Ctrl+A Alt+B"
                                     << "Alt+B"
                                     << "";
}

void TestShortcutDialog::recordsPressedShortcuts()
{
    QFETCH(bool, forbidWindowsKey);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, error);
    auto const preset = std::make_shared<Shortcut>(Qt::ControlModifier | Qt::AltModifier, Qt::Key_Return);
    ShortcutDialog dialog(nullptr, preset, forbidWindowsKey);
    dialog.show();
    testsupport::pressKeys(*fake_, keys);
    QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("editShortcut"))->text(), shown);
    QCOMPARE(child<QLabel>(&dialog, QStringLiteral("labelError"))->text(), error);
    QCOMPARE(dialog.shortcut()->toString(), shown);
    // OK is enabled in every row, because a shortcut is always present: either the preset or the
    // recorded one.
    QVERIFY(child<QPushButton>(&dialog, QStringLiteral("buttonOK"))->isEnabled());
}

void TestShortcutDialog::pickerShortcutIsCapturedWithTheHotKeysRemoved()
{
    QVERIFY(registerPicker());
    // Before the dialog opens, the registered picker hot key works and fires once.
    QVERIFY(fake_->pressHotKey(hotkeymod::Control | hotkeymod::Alt | hotkeymod::Shift, vk::Return));
    QCOMPARE(pickerOpened_, 1);

    QString const current = PreferencesManager::instance().comboPickerShortcut()->toString();
    bool pickerKeyFired = true;
    testsupport::whenModalDialogOpens([this, &pickerKeyFired, current](QWidget* dialog) {
        // What the system does when the user presses the current picker shortcut now: nothing.
        pickerKeyFired = fake_->pressHotKey(hotkeymod::Control | hotkeymod::Alt | hotkeymod::Shift, vk::Return);
        testsupport::pressKeys(*fake_, QStringLiteral("Shift+P"));
        // Shift+P is refused, so the field still shows the current shortcut.
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("editShortcut"))->text(), current);
        testsupport::pressKeys(*fake_, QStringLiteral("Ctrl+Alt+Shift+P"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("buttonOK")), Qt::LeftButton);
    });
    bool registered = false;
    // The registrar callback runs after OK, registering the new shortcut; the result is reported
    // through registered.
    QVERIFY(ShortcutDialog::editPickerShortcut(
        nullptr, [this] { return registerPicker(); }, &registered));
    QVERIFY(!pickerKeyFired);
    // The counter is still 1, so the picker never opened while the dialog was up.
    QCOMPARE(pickerOpened_, 1);
    QVERIFY(registered);
    QCOMPARE(PreferencesManager::instance().comboPickerShortcut()->toString(), QStringLiteral("Ctrl+Alt+Shift+P"));
    // Only the new shortcut, Ctrl+Alt+Shift+P, is registered now, and pressing it opens the
    // picker.
    QVERIFY(fake_->pressHotKey(hotkeymod::Control | hotkeymod::Alt | hotkeymod::Shift, 'P'));
    QCOMPARE(pickerOpened_, 2);
}

void TestShortcutDialog::cancelledPickerDialogKeepsTheShortcut()
{
    QVERIFY(registerPicker());
    SpShortcut const before = PreferencesManager::instance().comboPickerShortcut();
    testsupport::whenModalDialogOpens([this](QWidget* dialog) {
        testsupport::pressKeys(*fake_, QStringLiteral("Ctrl+Alt+Shift+P"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("buttonCancel")), Qt::LeftButton);
    });
    // Cancelling makes editPickerShortcut return false, even though a new combination was pressed.
    QVERIFY(!ShortcutDialog::editPickerShortcut(nullptr, [this] { return registerPicker(); }));
    QVERIFY(sameShortcut(PreferencesManager::instance().comboPickerShortcut(), before));
    // The old hot key works again after the cancel, so the picker fires for the first time in this
    // test.
    QVERIFY(fake_->pressHotKey(hotkeymod::Control | hotkeymod::Alt | hotkeymod::Shift, vk::Return));
    QCOMPARE(pickerOpened_, 1);
}

void TestShortcutDialog::configuredShortcutsRestWhileTheDialogIsOpen()
{
    PreferencesManager& preferences = PreferencesManager::instance();
    preferences.setEnableAppEnableDisableShortcut(true);
    QString const onOff = preferences.appEnableDisableShortcut()->toString();
    QSignalSpy toggled(&InputManager::instance(), &InputManager::appEnableDisableShortcutTriggered);
    {
        // Without a preset, OK is disabled until a shortcut is recorded. The dialog is never
        // shown, yet it still takes the keys.
        ShortcutDialog dialog(nullptr, nullptr, false);
        QVERIFY(!child<QPushButton>(&dialog, QStringLiteral("buttonOK"))->isEnabled());
        testsupport::pressKeys(*fake_, onOff);
        QCOMPARE(dialog.shortcut()->toString(), onOff);
        // While the dialog exists, the on/off shortcut is recorded instead of toggling the app.
        QCOMPARE(toggled.count(), 0);
    }
    // Once the dialog is destroyed at the end of the block, the same keys toggle the app exactly
    // once.
    testsupport::pressKeys(*fake_, onOff);
    QCOMPARE(toggled.count(), 1);
}

void TestShortcutDialog::shortcutVariableIsInsertedFromTheDialog()
{
    ComboEditor editor;
    editor.setPlainText(QStringLiteral("Save: "));
    editor.moveCursor(QTextCursor::End);
    // Answers the dialog that insertShortcutVariable opens with Ctrl+S, then confirms with OK.
    testsupport::whenModalDialogOpens([this](QWidget* dialog) {
        testsupport::pressKeys(*fake_, QStringLiteral("Ctrl+S"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("buttonOK")), Qt::LeftButton);
    });
    editor.insertShortcutVariable();
    // The recorded shortcut is inserted at the cursor as a #{shortcut:…} variable.
    QCOMPARE(editor.snippetText(), QStringLiteral("Save: #{shortcut:Ctrl+S}"));
}

void TestShortcutDialog::mnemonicsAreShortcutsToRecord()
{
    ShortcutDialog dialog(nullptr, nullptr, false);
    dialog.show();
    // The window system asks first whether a key press is a shortcut; the dialog keeps Alt+C
    // ("&Cancel") for itself, so the mnemonic does not close it.
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_C, Qt::AltModifier, QStringLiteral("c"));
    // The event starts ignored, so acceptance afterwards can only come from the dialog.
    override.ignore();
    QApplication::sendEvent(&dialog, &override);
    QVERIFY(override.isAccepted());
    testsupport::pressKeys(*fake_, QStringLiteral("Alt+C"));
    QVERIFY(dialog.isVisible());
    // Alt+C is recorded as a shortcut instead of pressing the mnemonic's button.
    QCOMPARE(dialog.shortcut()->toString(), QStringLiteral("Alt+C"));
    // Escape, sent as a Qt key event, still closes the dialog and rejects it.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestShortcutDialog::withoutAHookTheDialogReadsItsOwnKeys()
{
    ComboManager::resetForTesting();
    InputManager::resetForTesting();
    // With this platform installed there is no keyboard hook, so the dialog has to read Qt key
    // events itself.
    platform::installPlatform(std::make_unique<platform::UnavailablePlatform>());
    ShortcutDialog dialog(nullptr, nullptr, true);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    // Shift+P is refused, and a lone Ctrl press counts as no shortcut, so neither replaces
    // Ctrl+Alt+Shift+P.
    QTest::keyClick(&dialog, Qt::Key_P, Qt::ShiftModifier);
    QTest::keyClick(&dialog, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyClick(&dialog, Qt::Key_K, Qt::ControlModifier | Qt::MetaModifier);
    // Ctrl+Meta+K is refused because the Windows key is forbidden here, so the field keeps the
    // first shortcut and the label shows why.
    QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("editShortcut"))->text(), QStringLiteral("Ctrl+Alt+Shift+P"));
    QCOMPARE(child<QLabel>(&dialog, QStringLiteral("labelError"))->text(),
        QStringLiteral("This shortcut cannot use the Windows key."));
}

QTEST_MAIN(TestShortcutDialog)
#include "tst_shortcutdialog.moc"
