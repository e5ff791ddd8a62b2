/*
 * Tests how the input manager turns keyboard and mouse hook events from the fake platform into its
 * signals: typed characters, backspace, combo breakers, shortcuts, and the substitution and
 * enable/disable shortcuts. init resets the manager, the key mapping and the preferences, clears
 * the stored preferences and installs a new fake. start then sets preferences and the fake's
 * layout before the manager is created, and connects each signal to a line appended to events_.
 * Most tests press keys and compare that ordered record; the rest check translation requests,
 * legacy dead keys, switching off the keyboard hook and hook installation failures.
 */
#include "data/AppPaths.h"
#include "data/KeyMapping.h"
#include "data/PreferencesManager.h"
#include "engine/InputManager.h"
#include "support/EngineTestSupport.h"
#include "support/TestSupport.h"
#include "tolvu/Exception.h"
#include <QTemporaryDir>
#include <QtTest>

namespace vk = platform::vk;
namespace msg = platform::msg;

class TestInputManager : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void keyEvents_data();
    void keyEvents();
    void mouseEvents_data();
    void mouseEvents();
    void keyUpAndEventsWithoutDataAreIgnored();
    void shortcutsDisabledEmitOnlyShortcutPressed();
    void translationRequestFollowsForegroundWindow();
    void legacyModePutsTheDeadKeyBack();
    void keyboardHookCanBeSwitchedOff();
    void hookInstallFailures();

private:
    /// Sets up the preferences and the fake from words such as "manual", "onspace", "disabled",
    /// "appshortcut", "legacy", then creates the input manager and records its signals.
    void start(QStringList const& flags = {});
    /// Presses keys written as "Shift+A Ctrl+Alt+E Space Left", each token one key with its modifiers.

    QTemporaryDir dir_;
    platform::FakePlatform* fake_ = nullptr;
    // One line per signal in the order emitted, such as "char a", "breaker" or "shortcut Ctrl+A".
    QStringList events_;
};

void TestInputManager::initTestCase()
{
    QVERIFY(dir_.isValid());
    applyApplicationIdentity();
    setExeDirForTesting(dir_.path());
}

void TestInputManager::init()
{
    // The manager is reset first, so the next InputManager::instance() call, made in start or by a
    // test, builds a new one against the preferences and fake set up after it.
    InputManager::resetForTesting();
    KeyMapping::resetForTesting();
    PreferencesManager::resetForTesting();
    // Clearing the store leaves each preference that start does not set at its default.
    PreferencesManager::openStore()->clear();
    fake_ = &testsupport::installFakePlatform();
    events_.clear();
}

void TestInputManager::cleanupTestCase()
{
    InputManager::resetForTesting();
}

void TestInputManager::start(QStringList const& flags)
{
    PreferencesManager& prefs = PreferencesManager::instance();
    // Each flag switches one setting: "disabled" turns the program off, "manual" turns automatic
    // substitution off, and "onspace", "appshortcut" and "legacy" turn their feature on.
    prefs.setVarnelEnabled(!flags.contains(QStringLiteral("disabled")));
    prefs.setUseAutomaticSubstitution(!flags.contains(QStringLiteral("manual")));
    prefs.setComboTriggersOnSpace(flags.contains(QStringLiteral("onspace")));
    prefs.setEnableAppEnableDisableShortcut(flags.contains(QStringLiteral("appshortcut")));
    fake_->setLegacyTranslation(flags.contains(QStringLiteral("legacy")));
    // AltGr+E types the euro sign and AltGr+G an emoji outside the basic plane, two UTF-16 units;
    // Q gets no AltGr character, which the "altgr without character" row relies on.
    fake_->setAltGrCharacter('E', QChar(0x20AC));
    fake_->setAltGrCharacter('G', QStringLiteral("\U0001F600"));
    // Makes the Quote key (0xDE) a dead key for the acute accent, used by the dead key rows and by
    // legacyModePutsTheDeadKeyBack.
    fake_->setDeadKey(0xDE, QChar(0x00B4));

    // This first instance() call after init creates the manager, so the preferences above are
    // already in place when it starts; the signals are connected only afterwards.
    InputManager& input = InputManager::instance();
    connect(&input, &InputManager::shortcutPressed, this,
        [this](SpShortcut const& s) { events_ << QStringLiteral("shortcut ") + s->toString(); });
    connect(&input, &InputManager::comboBreakerTyped, this, [this] { events_ << QStringLiteral("breaker"); });
    connect(&input, &InputManager::characterTyped, this,
        [this](QString const& c) { events_ << QStringLiteral("char ") + c; });
    connect(&input, &InputManager::backspaceTyped, this, [this] { events_ << QStringLiteral("backspace"); });
    connect(&input, &InputManager::substitutionShortcutTriggered, this,
        [this] { events_ << QStringLiteral("substitution"); });
    connect(&input, &InputManager::appEnableDisableShortcutTriggered, this,
        [this] { events_ << QStringLiteral("enable/disable"); });
}

void TestInputManager::keyEvents_data()
{
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("expected");
    QStringList const none;
    // The manager's own onShortcut is the first listener of shortcutPressed, so what it triggers is
    // recorded before the test's own record of shortcutPressed.
    QTest::newRow("letters") << none << "A Shift+A 1" << QStringList { "char a", "char A", "char 1" };
    QTest::newRow("ctrl+A") << none << "Ctrl+A" << QStringList { "shortcut Ctrl+A", "breaker" };
    // Ctrl+Alt is taken as AltGr, so the key is reported both as a shortcut and as the character
    // it types.
    QTest::newRow("altgr") << none << "Ctrl+Alt+E" << QStringList { "shortcut Ctrl+Alt+E", "char €" };
    QTest::newRow("altgr, a character outside the basic plane")
        << none << "Ctrl+Alt+G" << QStringList { "shortcut Ctrl+Alt+G", "char \U0001F600" };
    QTest::newRow("altgr without character") << none << "Ctrl+Alt+Q" << QStringList { "shortcut Ctrl+Alt+Q" };
    QTest::newRow("modifiers alone") << none << "LShift RShift Caps Ctrl+LCtrl Alt+LAlt" << QStringList {};
    // Shift is not enough to make a shortcut, while the Windows key is.
    QTest::newRow("shift alone is no shortcut") << none << "Shift+F5" << QStringList {};
    QTest::newRow("win shortcut") << none << "Win+F5" << QStringList { "shortcut Win+F5" };
    // Space is a character only when substitution is automatic and combos trigger on space; in the
    // other three cases it breaks the combo.
    QTest::newRow("space, automatic, on space") << QStringList { "onspace" } << "Space" << QStringList { "char  " };
    QTest::newRow("space, automatic") << none << "Space" << QStringList { "breaker" };
    QTest::newRow("space, manual, on space")
        << QStringList { "manual", "onspace" } << "Space" << QStringList { "breaker" };
    QTest::newRow("space, manual") << QStringList { "manual" } << "Space" << QStringList { "breaker" };
    QTest::newRow("navigation keys") << none << "Left Right Up Down Home End PgUp PgDn Ins Del"
                                     << QStringList(10, QStringLiteral("breaker"));
    QTest::newRow("enter tab escape") << none << "Enter Tab Esc" << QStringList(3, QStringLiteral("breaker"));
    QTest::newRow("backspace") << none << "Back" << QStringList { "backspace" };
    // With the program disabled, letters, space, navigation and backspace emit nothing and only
    // shortcuts are still reported.
    QTest::newRow("disabled: shortcuts only")
        << QStringList { "disabled" } << "A Space Left Back Ctrl+A" << QStringList { "shortcut Ctrl+A" };
    QTest::newRow("disabled: enable/disable shortcut works") << QStringList { "disabled",
        "appshortcut" } << "Ctrl+Alt+Shift+V" << QStringList { "enable/disable", "shortcut Ctrl+Alt+Shift+V" };
    QTest::newRow("enable/disable shortcut off")
        << none << "Ctrl+Alt+Shift+V" << QStringList { "shortcut Ctrl+Alt+Shift+V" };
    // The substitution shortcut fires only in manual mode with the program enabled, as this and
    // the next two rows check.
    QTest::newRow("manual: substitution shortcut") << QStringList { "manual" } << "Ctrl+Alt+Shift+B"
                                                   << QStringList { "substitution", "shortcut Ctrl+Alt+Shift+B" };
    QTest::newRow("automatic: no substitution shortcut")
        << none << "Ctrl+Alt+Shift+B" << QStringList { "shortcut Ctrl+Alt+Shift+B" };
    QTest::newRow("manual and disabled: no substitution")
        << QStringList { "manual", "disabled" } << "Ctrl+Alt+Shift+B" << QStringList { "shortcut Ctrl+Alt+Shift+B" };
    QTest::newRow("dead key, modern") << none << "Quote E" << QStringList { "char e" };
    // Legacy translation must give the same character as the modern one; how it gets there is
    // checked in legacyModePutsTheDeadKeyBack.
    QTest::newRow("dead key, legacy") << QStringList { "legacy" } << "Quote E" << QStringList { "char e" };
}

void TestInputManager::keyEvents()
{
    QFETCH(QStringList, flags);
    QFETCH(QString, keys);
    QFETCH(QStringList, expected);
    start(flags);
    testsupport::pressKeys(*fake_, keys);
    QCOMPARE(events_, expected);
}

void TestInputManager::mouseEvents_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("breakers");
    // Of the eight mouse messages sent in mouseEvents, four are expected to break the combo while
    // the program is enabled, and none when it is disabled.
    QTest::newRow("enabled") << true << 4;
    QTest::newRow("disabled") << false << 0;
}

void TestInputManager::mouseEvents()
{
    QFETCH(bool, enabled);
    QFETCH(int, breakers);
    start(enabled ? QStringList() : QStringList { "disabled" });
    for (quint32 message : { msg::LButtonDown, msg::RButtonDown, msg::MButtonDown, msg::MouseWheel, msg::MouseMove,
             msg::LButtonUp, msg::XButtonDown, msg::MouseHWheel })
        fake_->sendMouseEvent(message);
    QCOMPARE(events_, QStringList(breakers, QStringLiteral("breaker")));
}

void TestInputManager::keyUpAndEventsWithoutDataAreIgnored()
{
    start();
    platform::KeyboardHookEvent event;
    event.virtualKey = 'A';
    // Key up and system key up are ignored, and so is a key down without data; only the system key
    // down with data below types a character.
    event.message = msg::KeyUp;
    fake_->sendKeyboardEvent(event);
    event.message = msg::SysKeyUp;
    fake_->sendKeyboardEvent(event);
    event.message = msg::KeyDown;
    event.hasData = false;
    fake_->sendKeyboardEvent(event);
    QVERIFY(events_.isEmpty());
    event.hasData = true;
    event.message = msg::SysKeyDown;
    fake_->sendKeyboardEvent(event);
    QCOMPARE(events_, QStringList { "char a" });
}

void TestInputManager::shortcutsDisabledEmitOnlyShortcutPressed()
{
    start({ "manual", "appshortcut" });
    // With shortcuts switched off only shortcutPressed is emitted, even for the substitution and
    // enable/disable shortcuts; switching them back on restores the enable/disable shortcut.
    InputManager::instance().setShortcutsEnabled(false);
    testsupport::pressKeys(*fake_, QStringLiteral("Ctrl+Alt+Shift+B Ctrl+Alt+Shift+V"));
    QCOMPARE(events_, QStringList({ "shortcut Ctrl+Alt+Shift+B", "shortcut Ctrl+Alt+Shift+V" }));
    InputManager::instance().setShortcutsEnabled(true);
    testsupport::pressKeys(*fake_, QStringLiteral("Ctrl+Alt+Shift+V"));
    QVERIFY(events_.contains(QStringLiteral("enable/disable")));
}

void TestInputManager::translationRequestFollowsForegroundWindow()
{
    start();
    KeyMapping::instance(); // built beforehand, so only the typed keys are recorded below
    int const before = int(fake_->translationCalls().size());
    testsupport::pressKeys(*fake_, QStringLiteral("A"));
    fake_->setForegroundApplication(QStringLiteral("/usr/bin/editor"));
    testsupport::pressKeys(*fake_, QStringLiteral("B"));
    auto const calls = fake_->translationCalls().mid(before);
    QCOMPARE(calls.size(), 2);
    // Before the foreground is changed the own layout is asked for; with another executable in
    // front, the foreground window's layout is. Both requests keep the keyboard state.
    QCOMPARE(calls.at(0).request, platform::TranslationRequest::OwnLayoutKeepState);
    QCOMPARE(calls.at(1).request, platform::TranslationRequest::ForegroundLayoutKeepState);
}

void TestInputManager::legacyModePutsTheDeadKeyBack()
{
    start({ "legacy" });
    QVERIFY(InputManager::instance().usesLegacyTranslation());
    KeyMapping::instance();
    int const before = int(fake_->translationCalls().size());
    testsupport::pressKeys(*fake_, QStringLiteral("Quote"));
    QVERIFY(events_.isEmpty()); // a dead key on its own types nothing
    testsupport::pressKeys(*fake_, QStringLiteral("E A"));
    QList<quint32> keys;
    for (auto const& call : fake_->translationCalls().mid(before)) {
        // In legacy mode every translation consumes the keyboard state, which is why the pending
        // dead key has to be translated again to put it back.
        QCOMPARE(call.request, platform::TranslationRequest::OwnLayoutConsumeState);
        keys << call.virtualKey;
    }
    // The dead key twice (translate, put back), E, the dead key once more after E, then A alone:
    // the pending dead key is forgotten after being put back once.
    QCOMPARE(keys, QList<quint32>({ 0xDE, 0xDE, 'E', 0xDE, 'A' }));
}

void TestInputManager::keyboardHookCanBeSwitchedOff()
{
    start();
    InputManager& input = InputManager::instance();
    // setKeyboardHookEnabled returns the previous state: true when turning the installed hook off,
    // then false; false when turning it on from off, then true once it is already on.
    QVERIFY(input.setKeyboardHookEnabled(false));
    QVERIFY(!fake_->isKeyboardHookInstalled());
    QVERIFY(fake_->isMouseHookInstalled());
    testsupport::pressKeys(*fake_, QStringLiteral("A Ctrl+A"));
    QVERIFY(events_.isEmpty());
    QVERIFY(!input.setKeyboardHookEnabled(false));
    QVERIFY(!input.setKeyboardHookEnabled(true));
    QVERIFY(input.setKeyboardHookEnabled(true));
    testsupport::pressKeys(*fake_, QStringLiteral("A"));
    QCOMPARE(events_, QStringList { "char a" });

    input.setKeyboardHookEnabled(false);
    // A failed install throws and leaves the keyboard hook reported as off.
    fake_->setKeyboardHookInstallFails(true);
    QVERIFY_THROWS_EXCEPTION(tolvu::Exception, input.setKeyboardHookEnabled(true));
    QVERIFY(!input.isKeyboardHookEnabled());
}

void TestInputManager::hookInstallFailures()
{
    // Returns the error text of a failed creation, or an empty string. Each call after a failure
    // creates the manager again, so a failure leaves no manager behind.
    auto const creationError = [] {
        try {
            InputManager::instance();
            return QString();
        } catch (tolvu::Exception const& e) {
            return e.messageText();
        }
    };
    fake_->setKeyboardHookInstallFails(true);
    QCOMPARE(creationError(), QStringLiteral("Could not register a keyboard hook."));
    fake_->setKeyboardHookInstallFails(false);
    fake_->setMouseHookInstallFails(true);
    QCOMPARE(creationError(), QStringLiteral("Could not register a mouse hook."));
    QVERIFY(!fake_->isKeyboardHookInstalled()); // nothing left pointing at the unfinished manager
    fake_->setMouseHookInstallFails(false);
    // With both installs working, creation succeeds and both hooks end up installed.
    QCOMPARE(creationError(), QString());
    QVERIFY(fake_->isKeyboardHookInstalled());
    QVERIFY(fake_->isMouseHookInstalled());
}

QTEST_GUILESS_MAIN(TestInputManager)
#include "tst_inputmanager.moc"
