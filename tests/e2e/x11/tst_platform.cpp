// The X11 back end against a real X server (Xvfb) and real clients: xdotool types as a user would,
// xterm receives synthesised text, xclip owns the clipboard before and after us.
#include "platform/NativePlatform.h"
#include "platform/Platform.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11InputSynthesizer.h"
#include "platform/x11/X11Keyboard.h"
#include "platform/x11/X11KeyboardGrab.h"
#include "support/TestSupport.h"
#include "tolvu/GlobalShortcut.h"
#include "tolvu/GlobalShortcutManager.h"
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace platform;

namespace {
// Bounds each wait for an external tool to exit, both here and for the paste readers; a tool still
// running after 15 s is left, and whatever it printed so far is used.
constexpr int kToolTimeoutMs = 15000;

/// Runs an X client to its end while our event loop keeps serving (the clipboard, for one).
QByteArray runTool(QString const& program, QStringList const& arguments, QByteArray const& input = QByteArray())
{
    QProcess process;
    // start() only launches the program; waitForStarted reports whether it actually ran. A program
    // that failed to start returns a sentinel text, so a comparison fails instead of matching
    // empty output.
    process.start(program, arguments);
    if (!process.waitForStarted())
        return "<not started>";
    // The default argument is a null array, so nothing is written unless the caller passes input.
    if (!input.isNull())
        process.write(input);
    // Closing stdin gives any tool that reads standard input its end of file; otherwise such a
    // tool would wait until the timeout.
    process.closeWriteChannel();
    // A process that has already exited emitted finished before the spy existed, so the state
    // check keeps that case from waiting the full timeout.
    if (process.state() != QProcess::NotRunning) {
        QSignalSpy finished(&process, &QProcess::finished);
        // QSignalSpy::wait spins the event loop, unlike waitForFinished, so this process keeps
        // answering X requests, such as a paste of a clipboard we own, while the tool runs.
        finished.wait(kToolTimeoutMs);
    }
    // Only standard output is returned; standard error is not read.
    return process.readAllStandardOutput();
}

void xdotool(QStringList const& arguments)
{
    // The output is dropped; a failed xdotool call shows up only in the checks that follow it.
    runTool(QStringLiteral("xdotool"), arguments);
}

// Produces the byte form that clipformat::UnicodeText data is compared against: UTF-16 code units
// in host order, then two zero bytes. For example, "ab" gives 4 bytes plus the 2-byte terminator,
// 6 bytes in all.
QByteArray unicodeTextBytes(QString const& text)
{
    // size() counts UTF-16 code units, so a character outside the BMP, such as U+1F600, adds four
    // bytes.
    QByteArray bytes(reinterpret_cast<char const*>(text.utf16()), text.size() * 2);
    bytes.append(2, '\0');
    return bytes;
}

// Two inputs per UTF-16 code unit, the one with false first and then the one with true, in the
// same order as the key pairs passed to sendInput. U+1F600 is two surrogate units, so it becomes
// four inputs.
QVector<SyntheticInput> unitsOf(QString const& text)
{
    QVector<SyntheticInput> inputs;
    for (QChar unit : text) {
        inputs.append(SyntheticInput::unit(unit.unicode(), false));
        inputs.append(SyntheticInput::unit(unit.unicode(), true));
    }
    return inputs;
}

/// An xterm that appends everything it receives to a file, with the keyboard focus.
class TargetTerminal {
public:
    explicit TargetTerminal(QString const& outputPath)
    {
        // The title carries our process id, so the search below finds this terminal and not one
        // from another test run.
        QString const title = QStringLiteral("varnel-target-%1").arg(QCoreApplication::applicationPid());
        // With -icanon and min 1, cat gets each byte as it is typed, without waiting for Return,
        // so text with no line end still reaches the file.
        QString const command = QStringLiteral("stty -icanon -echo min 1; exec cat >> '%1'").arg(outputPath);
        // -u8 runs xterm in UTF-8 mode, so non-ASCII characters arrive in the file as UTF-8; the
        // tests read the file with fromUtf8.
        process_.start(QStringLiteral("xterm"),
            { QStringLiteral("-u8"), QStringLiteral("-title"), title, QStringLiteral("-e"), QStringLiteral("sh"),
                QStringLiteral("-c"), command });
        // With --sync, the search blocks until a visible window with that title exists. It serves
        // as the wait for xterm to map its window, bounded by runTool's timeout.
        QByteArray const found = runTool(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--name"), title });
        // The first output line is the window id. An empty value means the search failed, and
        // isReady() then reports false.
        windowId_ = found.split('\n').value(0).trimmed();
        if (!windowId_.isEmpty())
            xdotool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::fromLatin1(windowId_) });
    }
    ~TargetTerminal()
    {
        // kill() then a wait, so the xterm is gone before the test ends and nothing more is
        // appended to its file.
        process_.kill();
        process_.waitForFinished();
    }
    bool isReady() const { return !windowId_.isEmpty(); }

private:
    QProcess process_;
    QByteArray windowId_;
};
} // namespace

// Every slot works on the single Platform made in initTestCase. cleanup() runs after each test
// function and clears the hooks and the recorded keys, so one test's hook never records another
// test's keys.
class TestX11Platform : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void hookSeesTypedKeys_data();
    void hookSeesTypedKeys();
    void deadKeysComposeLikeTheTarget();
    void ownInputIsNotSeen();
    void keysTypedWhileHookIsRemovedAreNotHandedOn();
    void mouseHookSeesButtons();
    void sentTextArrivesInTerminal_data();
    void sentTextArrivesInTerminal();
    void characterOfAKeyTheUserHoldsArrives();
    void keyPressedByTheUserDuringARemappingIsTypedOnceReleased();
    void playbackOfGrabbedKeys_data();
    void playbackOfGrabbedKeys();
    void keysTypedDuringASubstitutionComeAfterIt_data();
    void keysTypedDuringASubstitutionComeAfterIt();
    void foregroundWindowIsTheTerminal();
    void clipboardSavedAndRestoredByteForByte_data();
    void clipboardSavedAndRestoredByteForByte();
    void eachPasteIsServedBeforeTheNext_data();
    void eachPasteIsServedBeforeTheNext();
    void hotKeyFiresWithNumLockOn();
    void hotKeyTakenByAnotherClientFails();
    void globalShortcutOfThePickerFiresAndATakenOneFails();
    void loginStartEntryRoundTrip();

private:
    void installCollectingHook();
    // Returns a copy on each call, so the QTRY macros see new entries as the hook appends them.
    QStringList keysSeen() const { return seen_; }

    // Owned here except during globalShortcutOfThePickerFiresAndATakenOneFails, which hands it to
    // installPlatform and takes it back.
    std::unique_ptr<Platform> platform_;
    QStringList seen_; ///< "vk:text" per key-down, modifiers and Caps Lock left out
    // Holds the terminals' output files and the clipboard content file; rows with data tags build
    // their file names from the tag, so rows never share a file.
    QTemporaryDir temp_;
};

void TestX11Platform::initTestCase()
{
    // Every test talks to a live X server, so it fails at once without one.
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run through xvfb_run.py");
    platform_ = createNativePlatform();
    QCOMPARE(platform_->name(), QStringLiteral("x11"));
    QVERIFY(!platform_->usesLegacyTranslation());
}

void TestX11Platform::cleanup()
{
    // Removing both hooks here lets each test install its own hook and assume no earlier one is
    // still active.
    platform_->removeKeyboardHook();
    platform_->removeMouseHook();
    seen_.clear();
}

void TestX11Platform::installCollectingHook()
{
    // Twelve keys whose state is copied into each stroke. Caps Lock is among them, which is how
    // the "caps lock toggled" row turns b into B.
    static QList<quint32> const modifierKeys = { vk::Shift, vk::LShift, vk::RShift, vk::Control, vk::LControl,
        vk::RControl, vk::Menu, vk::LMenu, vk::RMenu, vk::RWin, vk::LWin, vk::Capital };
    QVERIFY(platform_->installKeyboardHook([this](KeyboardHookEvent const& event) {
        // Only key-downs are recorded, so one stroke gives one entry.
        if (event.message != msg::KeyDown && event.message != msg::SysKeyDown)
            return;
        // The presses of modifiers, Caps Lock and Num Lock are not recorded themselves. So
        // "shift+a" yields only "41:A", and "ctrl+a" yields the control character alone.
        if (modifierKeys.contains(event.virtualKey) || event.virtualKey == vk::NumLock)
            return;
        // The way the engine asks: the twelve keys of its keyboard state, then a translation.
        KeyStroke stroke;
        stroke.virtualKey = event.virtualKey;
        stroke.scanCode = event.scanCode;
        for (quint32 key : modifierKeys)
            stroke.keyboardState[key] = platform_->keyState(key);
        QString text;
        // When a window has the focus, its layout translates the key; otherwise the platform's own
        // layout does.
        TranslationRequest const request = platform_->foregroundWindow().exists
            ? TranslationRequest::ForegroundLayoutKeepState
            : TranslationRequest::OwnLayoutKeepState;
        // A negative result marks a dead key and is recorded as "<dead>". Any other result records
        // the text, which is empty for keys like Left ("25:").
        int const result = platform_->translateKeyStroke(stroke, request, text);
        seen_.append(
            QStringLiteral("%1:%2").arg(event.virtualKey, 0, 16).arg(result < 0 ? QStringLiteral("<dead>") : text));
    }));
}

void TestX11Platform::hookSeesTypedKeys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("expected");
    // Each expected entry is the hook's "vk:text" form for one key-down, in typing order.
    QTest::newRow("letter") << "a" << QStringList { "41:a" };
    QTest::newRow("shifted letter") << "shift+a" << QStringList { "41:A" };
    QTest::newRow("digit and its shifted sign") << "1 shift+1" << QStringList { "31:1", "31:!" };
    QTest::newRow("punctuation keys") << "semicolon apostrophe bracketleft slash grave"
                                      << QStringList { "ba:;", "de:'", "db:[", "bf:/", "c0:`" };
    QTest::newRow("named keys") << "Return BackSpace space" << QStringList { "d:\r", "8:\b", "20: " };
    QTest::newRow("control character") << "ctrl+a" << QStringList { "41:\x01" };
    QTest::newRow("caps lock toggled") << "Caps_Lock b Caps_Lock b" << QStringList { "42:B", "42:b" };
    // Navigation keys produce no text, so only the virtual key shows.
    QTest::newRow("navigation") << "Left Home" << QStringList { "25:", "24:" };
    // xdotool gives a spare keycode the keysym for the stroke and empties it again.
    QTest::newRow("character the layout lacks, through a remapped keycode")
        << "udiaeresis shift+udiaeresis EuroSign" << QStringList { "0:\u00fc", "0:\u00dc", "0:\u20ac" };
}

void TestX11Platform::hookSeesTypedKeys()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, expected);
    installCollectingHook();
    // Each space-separated word becomes its own xdotool key argument, with 20 ms between strokes.
    xdotool(QStringList { QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20") } + keys.split(' '));
    // Waiting for the count first, then comparing the whole list, reports a wrong key at once.
    // Comparing the list in QTRY_COMPARE would report it only after the timeout.
    QTRY_COMPARE(keysSeen().size(), expected.size());
    QCOMPARE(keysSeen(), expected);
}

void TestX11Platform::deadKeysComposeLikeTheTarget()
{
    runTool(QStringLiteral("setxkbmap"),
        { QStringLiteral("-layout"), QStringLiteral("us"), QStringLiteral("-variant"), QStringLiteral("intl") });
    // The back end reads the new keymap when the server announces it.
    KeyStroke probe;
    // 0xDE is the key that reads "de:'" in hookSeesTypedKeys; in the intl variant it becomes a
    // dead key.
    probe.virtualKey = 0xDE;
    probe.scanCode = platform_->scanCodeForVirtualKey(0xDE);
    QString text;
    // Polls until the probe translates as dead (-1). This shows the back end has loaded the new
    // keymap; keys typed earlier would be read with the old one.
    QTRY_COMPARE(platform_->translateKeyStroke(probe, TranslationRequest::OwnLayoutKeepState, text), -1);

    installCollectingHook();
    xdotool({ QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("dead_acute"),
        QStringLiteral("e"), QStringLiteral("dead_acute"), QStringLiteral("shift+e"), QStringLiteral("x") });
    // Plain us is set back before the checks, so a failed comparison does not leave later tests on
    // the intl variant.
    runTool(QStringLiteral("setxkbmap"), { QStringLiteral("-layout"), QStringLiteral("us") });
    // Five key-downs: two dead presses, the two e's and x. The Shift press is not counted because
    // the hook skips modifiers.
    QTRY_COMPARE(keysSeen().size(), 5);
    QCOMPARE(keysSeen(), (QStringList { "de:<dead>", "45:\u00e9", "de:<dead>", "45:\u00c9", "58:x" }));
    // Waits until the probe yields one character again, so the next test starts with the plain
    // layout loaded.
    QTRY_COMPARE(platform_->translateKeyStroke(probe, TranslationRequest::OwnLayoutKeepState, text), 1);
}

void TestX11Platform::ownInputIsNotSeen()
{
    installCollectingHook();
    quint32 const scanB = platform_->scanCodeForVirtualKey('B');
    // The key input below needs a real scan code.
    QVERIFY(scanB != 0);
    // Both the key-based and the unit-based forms of our own input are sent; neither may reach the
    // hook.
    platform_->sendInput({ SyntheticInput::key('B', scanB, false), SyntheticInput::key('B', scanB, true) });
    platform_->sendInput(unitsOf(QStringLiteral("d\u00e9")));
    xdotool({ QStringLiteral("key"), QStringLiteral("c") });
    QTRY_COMPARE(keysSeen(), QStringList { "43:c" });
    // Our input could still arrive after "c", so the list is checked again after a pause.
    QTest::qWait(200);
    QCOMPARE(keysSeen(), QStringList { "43:c" });
}

void TestX11Platform::keysTypedWhileHookIsRemovedAreNotHandedOn()
{
    installCollectingHook();
    platform_->removeKeyboardHook();
    xdotool({ QStringLiteral("key"), QStringLiteral("x") });
    platform_->sleep(300); // the recorded key arrives during the pause and is dropped
    installCollectingHook();
    xdotool({ QStringLiteral("key"), QStringLiteral("y") });
    // Had the removed hook kept x and handed it on when reinstalled, the list would start with
    // "58:x".
    QTRY_COMPARE(keysSeen(), QStringList { "59:y" });
}

void TestX11Platform::mouseHookSeesButtons()
{
    QList<quint32> messages;
    QVERIFY(platform_->installMouseHook([&](MouseHookEvent const& event) { messages.append(event.message); }));
    // Buttons 1 and 3 are the left and right buttons, and under X button 4 is a wheel step.
    xdotool({ QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("click"), QStringLiteral("3"),
        QStringLiteral("click"), QStringLiteral("4") });
    // Each click is a press and a release, yet exactly three messages are expected: one per click,
    // none for the releases.
    QTRY_COMPARE(messages.size(), 3);
    QCOMPARE(messages, (QList<quint32> { msg::LButtonDown, msg::RButtonDown, msg::MouseWheel }));
}

void TestX11Platform::sentTextArrivesInTerminal_data()
{
    QTest::addColumn<QString>("text");
    // ASCII including characters shells and terminals treat specially; later rows add characters
    // outside the layout, a surrogate pair and repeated characters.
    QTest::newRow("layout characters") << QStringLiteral("Hello, World! 1+2=3 ~`|\\");
    QTest::newRow("characters the layout lacks") << QStringLiteral("\u00e9\u20ac\U0001F600");
    QTest::newRow("mixed, repeated") << QStringLiteral("caf\u00e9 \u00e9t\u00e9 \u20ac5 \U0001F600\U0001F600 ok");
    QTest::newRow("uppercase the layout lacks") << QStringLiteral("\u00c9\u00dc\u00e9\u00fc");
}

void TestX11Platform::sentTextArrivesInTerminal()
{
    QFETCH(QString, text);
    // Spaces in the tag become underscores, so "layout characters" writes
    // received-layout_characters.txt.
    QString const output
        = temp_.filePath(QStringLiteral("received-%1.txt").arg(QTest::currentDataTag()).replace(' ', '_'));
    TargetTerminal terminal(output);
    QVERIFY(terminal.isReady());
    platform_->sendInput(unitsOf(text));
    // The whole file is compared, so a lost character and a doubled one both fail.
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(testsupport::readFile(output)), text, 10000);
}

void TestX11Platform::characterOfAKeyTheUserHoldsArrives()
{
    // The server drops the press of a key already down: a snippet that starts with the keyword's
    // last key, typed while the user still holds it, must not lose its first character.
    QString const output = temp_.filePath(QStringLiteral("held.txt"));
    TargetTerminal terminal(output);
    QVERIFY(terminal.isReady());
    installCollectingHook();
    xdotool({ QStringLiteral("keydown"), QStringLiteral("t") });
    // Waiting until the hook has seen the user's press makes sure the key is down before our input
    // starts.
    QTRY_COMPARE(keysSeen(), QStringList { "54:t" });
    platform_->sendInput(unitsOf(QStringLiteral("tT")));
    quint32 const scanT = platform_->scanCodeForVirtualKey('T');
    // A key event for the same virtual key the user holds, not just a character.
    platform_->sendInput({ SyntheticInput::key('T', scanT, false), SyntheticInput::key('T', scanT, true) });
    xdotool({ QStringLiteral("keyup"), QStringLiteral("t") });
    platform_->sendInput(unitsOf(QStringLiteral("t")));
    // Trace: the user's press gives "t", the units "tT", the key event "t", then after the release
    // the units "t". Together that is "ttTtt".
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(testsupport::readFile(output)), QStringLiteral("ttTtt"), 10000);
}

void TestX11Platform::keyPressedByTheUserDuringARemappingIsTypedOnceReleased()
{
    // The baht sign needs a spare keycode (no other case lends it one), and the remapping waits for
    // the window in front. The user presses the space of the same text in that wait: our space,
    // found up when it was queued, has to wait for the user's release, or the server drops it.
    QString const output = temp_.filePath(QStringLiteral("remap-wait.txt"));
    TargetTerminal terminal(output);
    QVERIFY(terminal.isReady());
    // A separate connection and keymap, so the synthesizer can be built directly with the test's
    // own callbacks in place of the platform's.
    std::unique_ptr<X11Display> display = X11Display::open();
    QVERIFY(display);
    X11Keyboard keyboard(*display);
    QVERIFY(keyboard.load());
    // Keycode of the space in the loaded map; the test relies on the layout having one.
    quint32 const space = keyboard.keyForCharacter(U' ').value().keycode;
    bool spaceDown = false;
    // The int argument is ignored. The first call presses space as the user would; spaceDown keeps
    // later calls from pressing it again.
    auto const waitPressingSpace = [&spaceDown](int) {
        if (!spaceDown)
            xdotool({ QStringLiteral("keydown"), QStringLiteral("space") });
        spaceDown = true;
    };
    // Releases the user's space only when asked about the space keycode while it is down. Every
    // keycode is answered with true.
    auto const releaseWhenAsked = [&spaceDown, space](quint32 keycode) {
        if (keycode == space && spaceDown) {
            xdotool({ QStringLiteral("keyup"), QStringLiteral("space") });
            spaceDown = false;
        }
        return true;
    };
    X11InputSynthesizer synthesizer(
        X11Display::open(), keyboard, waitPressingSpace, releaseWhenAsked, [] { return false; });
    synthesizer.send(unitsOf(QStringLiteral("a")));
    synthesizer.send(unitsOf(QStringLiteral("b \u0e3f")));
    // The expected text holds two spaces, the user's and the one in the second send; had the
    // server dropped ours, the file would hold only one.
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(testsupport::readFile(output)), QStringLiteral("a b \u0e3f"), 10000);
    // Called after the text has arrived, since the baht sign is typed through a spare keycode.
    synthesizer.returnSpareKeycodes();
}

namespace {
// The keycode the playback rows treat as Shift; it is passed to playbackOf as the one modifier
// key.
constexpr quint32 kShiftKeycode = 50;
// The Key::modifiers bit for Shift, written as the "S" suffix in the text form.
constexpr quint32 kShiftMask = 1;

/// Key events written "38+" (press of keycode 38), "38-" (release), "38+S" (press with Shift).
QList<X11KeyboardGrab::Key> keysFrom(QString const& text)
{
    QList<X11KeyboardGrab::Key> keys;
    // Trace of "38+S": the sign is at index 2, so keycode 38, down because the sign is '+', and
    // modifiers 1 because the word ends in S.
    for (QString const& word : text.split(' ', Qt::SkipEmptyParts)) {
        qsizetype const sign = word.indexOf(QRegularExpression(QStringLiteral("[+-]")));
        keys.append({ word.left(sign).toUInt(), word.at(sign) == '+', word.endsWith('S') ? kShiftMask : 0 });
    }
    return keys;
}

// The inverse of keysFrom, so results compare as text. Modifier bits other than Shift are not
// written.
QString textOf(QList<X11KeyboardGrab::Key> const& keys)
{
    QStringList words;
    for (X11KeyboardGrab::Key const& key : keys)
        words.append(QStringLiteral("%1%2%3")
                         .arg(key.keycode)
                         .arg(key.down ? '+' : '-')
                         .arg(key.modifiers & kShiftMask ? QStringLiteral("S") : QString()));
    return words.join(' ');
}
} // namespace

void TestX11Platform::playbackOfGrabbedKeys_data()
{
    QTest::addColumn<QString>("typed");
    // Keycodes the isDown callback reports as still held at playback time.
    QTest::addColumn<QList<int>>("downNow");
    QTest::addColumn<QString>("played");
    QTest::newRow("whole strokes in order") << "38+ 38- 39+ 40+ 39- 40-" << QList<int> {} << "38+ 38- 39+ 40+ 39- 40-";
    // A release whose press came before the typed keys is dropped.
    QTest::newRow("release of a key pressed before") << "30- 38+ 38-" << QList<int> {} << "38+ 38-";
    // 45 is pressed twice and is still held, so both presses are left out.
    QTest::newRow("key still held is left to the user") << "38+ 38- 45+ 45+" << QList<int> { 45 } << "38+ 38-";
    // 45 was let go without its release among the typed keys, so playback adds 45- at the end.
    QTest::newRow("release that went past is added") << "38+ 45+ 38-" << QList<int> {} << "38+ 45+ 38- 45-";
    QTest::newRow("Shift typed under the grab") << "50+ 38+S 38-S 50-" << QList<int> {} << "50+ 38+S 38-S 50-";
    // Shift is not held now, so the Shift keycode is pressed and released around the shifted
    // press.
    QTest::newRow("Shift let go since") << "38+S 38-S" << QList<int> {} << "50+ 38+S 50- 38-S";
    QTest::newRow("Shift still held") << "38+S 38-S" << QList<int> { 50 } << "38+S 38-S";
}

void TestX11Platform::playbackOfGrabbedKeys()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, downNow);
    QFETCH(QString, played);
    auto const isDown = [&downNow](quint32 keycode) { return downNow.contains(int(keycode)); };
    // Called with the Shift keycode as the only modifier key and with the row's held keys.
    QCOMPARE(textOf(X11KeyboardGrab::playbackOf(keysFrom(typed), { kShiftKeycode }, isDown)), played);
}

void TestX11Platform::keysTypedDuringASubstitutionComeAfterIt_data()
{
    QTest::addColumn<QString>("heldBefore");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("seen");
    QTest::newRow("typed between two inputs, with Shift") << ""
                                                          << "abcdxY" << QStringList { "58:x", "59:Y" };
    QTest::newRow("key pressed before, released during") << "q"
                                                         << "qabcdxY" << QStringList { "51:q", "58:x", "59:Y" };
}

void TestX11Platform::keysTypedDuringASubstitutionComeAfterIt()
{
    QFETCH(QString, heldBefore);
    QFETCH(QString, expected);
    QFETCH(QStringList, seen);
    QString const output
        = temp_.filePath(QStringLiteral("typeahead-%1.txt").arg(QTest::currentDataTag()).replace(' ', '_'));
    TargetTerminal terminal(output);
    QVERIFY(terminal.isReady());
    installCollectingHook();
    if (!heldBefore.isEmpty()) {
        xdotool({ QStringLiteral("keydown"), heldBefore });
        // Waiting until q is in the file makes sure its press arrived before beginSubstitution.
        QTRY_COMPARE(QString::fromUtf8(testsupport::readFile(output)), heldBefore);
    }
    // Everything sent between beginSubstitution and endSubstitution must land before any key the
    // user types in that time.
    platform_->beginSubstitution();
    platform_->sendInput(unitsOf(QStringLiteral("ab")));
    if (!heldBefore.isEmpty())
        xdotool({ QStringLiteral("keyup"), heldBefore });
    xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("xY") });
    platform_->sendInput(unitsOf(QStringLiteral("cd")));
    platform_->endSubstitution();
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(testsupport::readFile(output)), expected, 10000);
    // No key is left down, and each key of the user's is seen once, not again when it is played.
    xdotool({ QStringLiteral("type"), QStringLiteral("w") });
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(testsupport::readFile(output)), expected + "w", 10000);
    // The hook saw the user's keys once each. Y shows as "59:Y" because the Shift state is copied
    // into the stroke.
    QCOMPARE(keysSeen(), seen + QStringList { "57:w" });
}

void TestX11Platform::foregroundWindowIsTheTerminal()
{
    TargetTerminal terminal(temp_.filePath(QStringLiteral("foreground.txt")));
    // TargetTerminal gave xterm the focus, so the foreground window has to be that terminal.
    QVERIFY(terminal.isReady());
    ForegroundWindowInfo const info = platform_->foregroundWindow();
    QVERIFY(info.exists);
    QCOMPARE(QFileInfo(info.executablePath).fileName(), QStringLiteral("xterm"));
    QVERIFY(info.processId > 0);
    // "XTerm" is the X class name xterm uses for its window.
    QCOMPARE(info.className, QStringLiteral("XTerm"));
    QVERIFY(info.rect.width() > 0 && info.rect.height() > 0);
}

void TestX11Platform::clipboardSavedAndRestoredByteForByte_data()
{
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<QByteArray>("content");
    // A small image whose colour is not uniform, so its PNG bytes are not trivial; the bytes are
    // compared exactly, not decoded.
    QImage image(7, 5, QImage::Format_ARGB32);
    image.fill(qRgba(10, 200, 30, 128));
    image.setPixel(3, 2, qRgba(255, 0, 0, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QTest::newRow("text") << "UTF8_STRING" << QStringLiteral("user's text \u00e9\u20ac").toUtf8();
    QTest::newRow("image") << "image/png" << png;
}

void TestX11Platform::clipboardSavedAndRestoredByteForByte()
{
    QFETCH(QString, mimeType);
    QFETCH(QByteArray, content);
    QString const file = temp_.filePath(QStringLiteral("clipboard-content"));
    // xclip reads the content from this file.
    QVERIFY(testsupport::writeFile(file, content));
    QStringList const selection { QStringLiteral("-selection"), QStringLiteral("clipboard") };
    runTool(QStringLiteral("xclip"),
        selection + QStringList { QStringLiteral("-t"), mimeType, QStringLiteral("-i"), file });
    bool const isText = mimeType == QLatin1String("UTF8_STRING");
    // Text is asked for as UnicodeText; any other type is registered by its MIME name.
    quint32 const format = isText ? clipformat::UnicodeText : platform_->registerClipboardFormat(mimeType);
    // Text is compared in UnicodeText's form: the content turned into UTF-16 with its terminator.
    QByteArray const expected = isText ? unicodeTextBytes(QString::fromUtf8(content)) : content;
    // The change of owner reaches us asynchronously, so this polls; value_or makes missing data
    // compare unequal.
    QTRY_COMPARE(platform_->clipboardData(format).value_or(QByteArray()), expected); // xclip owns it now

    // Save every format, as the clipboard manager does.
    QList<QPair<quint32, QByteArray>> saved;
    QVERIFY(platform_->openClipboard());
    // The formats are listed and read while the clipboard is open; each one must give data.
    for (quint32 format : platform_->clipboardFormats()) {
        std::optional<QByteArray> data = platform_->clipboardData(format);
        QVERIFY(data.has_value());
        saved.append({ format, *data });
    }
    platform_->closeClipboard();
    // Among the saved entries there must be the same format with exactly the expected bytes.
    QVERIFY(saved.contains(qMakePair(format, expected)));

    // Our text goes on the clipboard, another client pastes it.
    QVERIFY(platform_->openClipboard());
    QVERIFY(platform_->emptyClipboard());
    QVERIFY(platform_->setClipboardData(clipformat::UnicodeText, unicodeTextBytes(QStringLiteral("Varnel \u00e9"))));
    platform_->closeClipboard();
    // xclip reads as another client; our event loop serves its request during runTool's wait.
    QCOMPARE(QString::fromUtf8(runTool(QStringLiteral("xclip"), selection + QStringList { QStringLiteral("-o") })),
        QStringLiteral("Varnel \u00e9"));

    // Everything saved goes back, and the other client reads the user's content unchanged.
    QVERIFY(platform_->openClipboard());
    QVERIFY(platform_->emptyClipboard());
    // Every saved format goes back, each must be accepted.
    for (auto const& [format, data] : saved)
        QVERIFY(platform_->setClipboardData(format, data));
    platform_->closeClipboard();
    // Read back in the original MIME type and compared with the bytes first written.
    QCOMPARE(runTool(QStringLiteral("xclip"),
                 selection + QStringList { QStringLiteral("-o"), QStringLiteral("-t"), mimeType }),
        content);
}

void TestX11Platform::eachPasteIsServedBeforeTheNext_data()
{
    QTest::addColumn<QString>("reader");
    QString const plain = QStringLiteral("xclip -selection clipboard -o");
    // Each row is a shell command run with sh -c as the pasting client.
    QTest::newRow("plain text asked for") << plain;
    // GTK text views ask for their own rich text first; the refusal is no paste yet.
    QTest::newRow("rich text asked for first")
        << QStringLiteral("xclip -selection clipboard -o -t GTK_TEXT_BUFFER_CONTENTS; sleep 0.2; ") + plain;
}

void TestX11Platform::eachPasteIsServedBeforeTheNext()
{
    QFETCH(QString, reader);
    QStringList const fragments { QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third") };
    // shared_ptr because QProcess cannot be copied into a QList.
    QList<std::shared_ptr<QProcess>> readers;
    for (QString const& fragment : fragments) {
        QVERIFY(platform_->openClipboard());
        platform_->emptyClipboard();
        platform_->setClipboardData(clipformat::UnicodeText, unicodeTextBytes(fragment));
        platform_->closeClipboard();
        // The "paste": a client that fetches the clipboard when it gets to it.
        auto process = std::make_shared<QProcess>();
        process->start(QStringLiteral("sh"), { QStringLiteral("-c"), reader });
        readers.append(process);
        // Returns only once the reader has fetched the fragment. If it returned sooner, the next
        // fragment would replace the clipboard, and the first reader would print "second".
        platform_->waitForPasteToBeServed();
    }
    QStringList pasted;
    for (auto const& process : readers) {
        // The same wait as in runTool, skipped for a reader that has already exited.
        if (process->state() != QProcess::NotRunning)
            QSignalSpy(process.get(), &QProcess::finished).wait(kToolTimeoutMs);
        pasted.append(QString::fromUtf8(process->readAllStandardOutput()));
    }
    // Each reader must print its own fragment, in order.
    QCOMPARE(pasted, fragments);
}

void TestX11Platform::hotKeyFiresWithNumLockOn()
{
    QList<int> fired;
    platform_->setHotKeyHandler([&](int id) { fired.append(id); });
    quint32 const modifiers = hotkeymod::Control | hotkeymod::Alt | hotkeymod::Shift;
    QVERIFY(platform_->registerHotKey(5, modifiers, vk::Return));
    // Num Lock adds a modifier bit to key events; the first press is made with it toggled, the
    // second after toggling it back, so both states must fire.
    xdotool({ QStringLiteral("key"), QStringLiteral("Num_Lock") });
    xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+alt+shift+Return") });
    QTRY_COMPARE(fired, QList<int> { 5 });
    xdotool({ QStringLiteral("key"), QStringLiteral("Num_Lock") });
    xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+alt+shift+Return") });
    QTRY_COMPARE(fired, (QList<int> { 5, 5 }));
    platform_->unregisterHotKey(5);
    // After unregisterHotKey the combination must do nothing; the pause gives a late event time to
    // show up.
    xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+alt+shift+Return") });
    QTest::qWait(200);
    QCOMPARE(fired.size(), 2);
    // The handler captures the local list, so it is cleared before the list goes out of scope.
    platform_->setHotKeyHandler(nullptr);
}

void TestX11Platform::hotKeyTakenByAnotherClientFails()
{
    quint32 const modifiers = hotkeymod::Control | hotkeymod::Alt;
    QProcess holder;
    holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The helper takes the modifiers as a number and the key 0x4B, the same key as the 'K' we
    // register below.
    holder.start(QStringLiteral(VARNEL_HOTKEY_HOLDER), { QString::number(modifiers), QStringLiteral("0x4B") });
    QVERIFY(holder.waitForStarted());
    QByteArray output;
    // readAllStandardOutput drains what was read, so output is collected across polls. The loop
    // stops early if the helper exits.
    QTRY_VERIFY(
        (output += holder.readAllStandardOutput()).contains("registered") || holder.state() == QProcess::NotRunning);
    // The helper must still be holding the key; an exited helper would make the next check
    // meaningless.
    QCOMPARE(holder.state(), QProcess::Running);
    QVERIFY(!platform_->registerHotKey(6, modifiers, 'K'));
    holder.kill();
    holder.waitForFinished();
    // Polls, since the grab is freed only once the killed client's connection closes.
    QTRY_VERIFY(platform_->registerHotKey(6, modifiers, 'K'));
    platform_->unregisterHotKey(6);
}

void TestX11Platform::globalShortcutOfThePickerFiresAndATakenOneFails()
{
    // The manager uses the installed platform. The guard resets the manager and gives the platform
    // back even when a check returns early.
    installPlatform(std::move(platform_));
    auto const giveBack = qScopeGuard([this] {
        tolvu::GlobalShortcutManager::resetForTesting();
        platform_ = installPlatform(nullptr);
    });
    quint32 const ctrlAlt = hotkeymod::Control | hotkeymod::Alt;
    QProcess holder;
    // The helper takes Ctrl+Alt with 0x4A, the 'J' of the taken shortcut below.
    holder.start(QStringLiteral(VARNEL_HOTKEY_HOLDER), { QString::number(ctrlAlt), QStringLiteral("0x4A") });
    QByteArray output;
    QTRY_VERIFY(
        (output += holder.readAllStandardOutput()).contains("registered") || holder.state() == QProcess::NotRunning);

    tolvu::GlobalShortcut* picker
        = tolvu::globalShortcutManager().create(ctrlAlt | hotkeymod::Shift, vk::Return); // the picker's default
    QVERIFY(picker);
    QSignalSpy triggered(picker, &tolvu::GlobalShortcut::triggered);
    xdotool({ QStringLiteral("key"), QStringLiteral("Num_Lock") });
    // The shortcut is held for 0.8 s with Num Lock on; repeats while it is held must not trigger
    // again.
    xdotool({ QStringLiteral("keydown"), QStringLiteral("ctrl+alt+shift+Return"), QStringLiteral("sleep"),
        QStringLiteral("0.8"), QStringLiteral("keyup"), QStringLiteral("ctrl+alt+shift+Return") });
    xdotool({ QStringLiteral("key"), QStringLiteral("Num_Lock") });
    QTRY_COMPARE(triggered.count(), 1);
    QTest::qWait(200);
    QCOMPARE(triggered.count(), 1); // held down, reported once

    QString error;
    QVERIFY(!tolvu::globalShortcutManager().create(ctrlAlt, 'J', &error));
    // The exact message is pinned, so a change to it fails here.
    QCOMPARE(error, QStringLiteral("Could not register global shortcut for combos."));
    holder.kill();
    holder.waitForFinished();
}

void TestX11Platform::loginStartEntryRoundTrip()
{
    // The test writes into the autostart folder under XDG_CONFIG_HOME, so it runs only in the
    // private folder CTest sets up.
    if (!qEnvironmentVariable("XDG_CONFIG_HOME").contains(QLatin1String("/home/tst_x11_")))
        QSKIP("needs the private configuration folder CTest gives it");
    // A space, a quote, a backslash and $HOME, to check that quoting and reading back return the
    // command unchanged, without $HOME expanded.
    QString const command = QStringLiteral("/opt/My Apps/var\"nel\\bin/varnel $HOME");
    // The entry must not exist before the test.
    QVERIFY(!platform_->loginStartEntry(QStringLiteral("Varnel")).has_value());
    QVERIFY(platform_->setLoginStartEntry(QStringLiteral("Varnel"), command));
    QString const path = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart/Varnel.desktop");
    QByteArray const desktopFile = testsupport::readFile(path);
    // The file's content is printed if the check fails.
    QVERIFY2(desktopFile.startsWith("[Desktop Entry]\n"), desktopFile.constData());
    QVERIFY(desktopFile.contains("\nType=Application\n"));
    QCOMPARE(platform_->loginStartEntry(QStringLiteral("Varnel")), std::optional<QString>(command));
    QVERIFY(platform_->removeLoginStartEntry(QStringLiteral("Varnel")));
    // Removing the entry deletes the file itself.
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!platform_->loginStartEntry(QStringLiteral("Varnel")).has_value());
}

// QTEST_MAIN makes the application object whose event loop the hooks, clipboard and signal spies
// use.
QTEST_MAIN(TestX11Platform)
#include "tst_platform.moc"
