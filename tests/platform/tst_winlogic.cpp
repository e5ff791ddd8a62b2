/*
 * Data-driven Qt Test cases, each row feeding one function or object from the Windows back end
 * headers and comparing its result with the row's expectation. Most slots call a pure function
 * once. The type-ahead and held-key slots instead drive a fresh WinUserKeys through a script of
 * tokens, using keyFromToken to build each event and tokenFor to print the replayed events.
 * runTypeAhead calls note and then offer for each key, and it calls begin and end for the words of
 * the same name. It collects one verdict letter per key and the replayed tokens per end. No state
 * is shared between rows.
 */
#include "platform/PlatformTypes.h"
#include "platform/win/WinClipboardFormats.h"
#include "platform/win/WinHotKeyFlags.h"
#include "platform/win/WinKeyEvents.h"
#include "platform/win/WinRunKeyValue.h"
#include "platform/win/WinScreenCoordinates.h"
#include "platform/win/WinTranslationMode.h"
#include "platform/win/WinUserKeys.h"
#include <QtTest>

// Declaring these types as metatypes lets them serve as test data columns with addColumn and
// QFETCH.
Q_DECLARE_METATYPE(platform::SyntheticInput)
Q_DECLARE_METATYPE(platform::win::ScreenScale)

using namespace platform;
using namespace platform::win;

/// The rules of the Windows back end that need no Windows to run: how synthetic input and replayed
/// keys become SendInput events, which keys count as held, the keys typed during a substitution, the translation mode,
/// hot-key flags, Run-key values, which clipboard formats can be copied byte for byte, and window coordinates.
class TestWinLogic : public QObject {
    Q_OBJECT
private slots:
    void syntheticKeyEvents_data();
    void syntheticKeyEvents();
    void replayedKeyEvents_data();
    void replayedKeyEvents();
    void keysHoldingAKey_data();
    void keysHoldingAKey();
    void typedAhead_data();
    void typedAhead();
    void keysHeldByUser_data();
    void keysHeldByUser();
    void translationMode_data();
    void translationMode();
    void hotKeyFlags_data();
    void hotKeyFlags();
    void hotKeyIds_data();
    void hotKeyIds();
    void runKeyValues_data();
    void runKeyValues();
    void clipboardFormats_data();
    void clipboardFormats();
    void nativeRects_data();
    void nativeRects();
};

namespace {

using namespace keyeventflag;

// Windows virtual-key codes of the A key and of the keypad's divide key.
constexpr quint32 kA = 0x41;
constexpr quint32 kNumpadDivide = 0x6F;

// A logical 1280 by 720 screen at 1.5 covers 1920 by 1080 native pixels, so native coordinates are
// divided by 1.5.
QList<ScreenScale> const kOneScreenAt150 { { QRect(0, 0, 1280, 720), 1.5 } };
/// A primary screen of 3840 pixels at 200 % and, to its right, one at 150 %. Qt keeps the corner of each
/// screen where the system has it, so the second one starts at 3840 in both measures.
QList<ScreenScale> const kMixedScreens { { QRect(0, 0, 1920, 1080), 2.0 }, { QRect(3840, 0, 1280, 720), 1.5 } };

/// One key event of a script: "+41" a press and "-41" a release of a virtual key (hexadecimal),
/// "x" after it for an extended key, "*" before it when the pause key watcher takes it.
WinUserKeys::Key keyFromToken(QString token, bool* watcherTakes = nullptr)
{
    // The "*" is removed first, so the sign test below sees the "+" or "-" at the front.
    bool const taken = token.startsWith(QLatin1Char('*'));
    if (taken)
        token.remove(0, 1);
    if (watcherTakes)
        *watcherTakes = taken;
    // Any token that does not start with "-" is taken as a press.
    bool const release = token.startsWith(QLatin1Char('-'));
    bool const extended = token.endsWith(QLatin1Char('x'));
    // The "x" must go before parsing: toUInt of "25x" in base 16 fails and would give key 0.
    if (extended)
        token.chop(1);
    quint32 const flags = (release ? hookflag::Up : 0u) | (extended ? hookflag::Extended : 0u);
    // mid(1) drops the sign, so "+a0" gives virtual key 0xA0.
    return { release ? msg::KeyUp : msg::KeyDown, token.mid(1).toUInt(nullptr, 16), 0x10, flags };
}

QString tokenFor(WinKeyEvent const& event)
{
    // The inverse of keyFromToken. The key prints as at least two lowercase hexadecimal digits, so
    // 0xA0 gives "a0" and 0x41 gives "41", matching the scripts. No "*" is printed, because
    // replayed events carry no such mark.
    return QStringLiteral("%1%2%3")
        .arg((event.flags & KeyUp) ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(event.virtualKey, 2, 16, QLatin1Char('0'))
        .arg((event.flags & ExtendedKey) ? QStringLiteral("x") : QString());
}

/// What a script of key events (tokens as above, and "begin" and "end" of a substitution) made of
/// each event (P passed on, H held, T taken) and the events played again at each end, as tokens,
/// each end closed by "|".
struct TypeAheadRun {
    // One letter per key token, in script order. The words "begin" and "end" add no letter.
    QString verdicts;
    QStringList replayed;
};

TypeAheadRun runTypeAhead(WinUserKeys& keys, QString const& script)
{
    TypeAheadRun run;
    // Splitting skips empty parts, so an empty script touches nothing and yields an empty run.
    for (QString const& token : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token == QLatin1String("begin")) {
            keys.begin();
        } else if (token == QLatin1String("end")) {
            // Each end appends the events that WinUserKeys gives back for replay, then "|". An end
            // with nothing to replay still adds "|".
            for (WinKeyEvent const& event : keys.end())
                run.replayed << tokenFor(event);
            run.replayed << QStringLiteral("|");
        } else {
            bool watcherTakes = false;
            WinUserKeys::Key const key = keyFromToken(token, &watcherTakes);
            // note is called for every key before offer, so the held state follows presses and
            // releases even while they are held back.
            keys.note(key);
            // The integer value of offer's result indexes this table: 0 gives P, 1 gives H and 2
            // gives T.
            static char const verdictLetters[] = { 'P', 'H', 'T' };
            // The watcher callback only reports the token's "*" mark. It is captured by value,
            // because the key object may call it during offer.
            run.verdicts += QLatin1Char(verdictLetters[int(keys.offer(key, [=] { return watcherTakes; }))]);
        }
    }
    return run;
}

} // namespace

// A key input gives its virtual key and scan code, plus ExtendedKey for keys that share a scan
// code with a keypad or left-hand key and KeyUp for releases. A character input gives virtual key
// 0, the code unit as scan code, and Unicode.
void TestWinLogic::syntheticKeyEvents_data()
{
    QTest::addColumn<SyntheticInput>("input");
    QTest::addColumn<quint32>("virtualKey");
    QTest::addColumn<quint32>("scanCode");
    QTest::addColumn<quint32>("flags");
    QTest::newRow("letter down") << SyntheticInput::key(kA, 0x1E, false) << kA << 0x1Eu << 0u;
    QTest::newRow("letter up") << SyntheticInput::key(kA, 0x1E, true) << kA << 0x1Eu << KeyUp;
    // Left and the keypad's 4 both use scan code 0x4B, so the extended flag alone tells them
    // apart.
    QTest::newRow("Left is not the keypad's 4")
        << SyntheticInput::key(vk::Left, 0x4B, false) << vk::Left << 0x4Bu << ExtendedKey;
    QTest::newRow("Delete up") << SyntheticInput::key(vk::Delete, 0x53, true) << vk::Delete << 0x53u
                               << (ExtendedKey | KeyUp);
    // Both Ctrl keys use scan code 0x1D, and only the right one is marked extended.
    QTest::newRow("right Ctrl") << SyntheticInput::key(vk::RControl, 0x1D, false) << vk::RControl << 0x1Du
                                << ExtendedKey;
    QTest::newRow("left Ctrl") << SyntheticInput::key(vk::LControl, 0x1D, false) << vk::LControl << 0x1Du << 0u;
    QTest::newRow("keypad divide") << SyntheticInput::key(kNumpadDivide, 0x35, false) << kNumpadDivide << 0x35u
                                   << ExtendedKey;
    QTest::newRow("keypad 0") << SyntheticInput::key(vk::Numpad0, 0x52, false) << vk::Numpad0 << 0x52u << 0u;
    QTest::newRow("Return") << SyntheticInput::key(vk::Return, 0x1C, false) << vk::Return << 0x1Cu << 0u;
    QTest::newRow("character down") << SyntheticInput::unit(u'\u00e9', false) << 0u << 0xE9u << Unicode;
    QTest::newRow("character up") << SyntheticInput::unit(u'\u00e9', true) << 0u << 0xE9u << (Unicode | KeyUp);
    // 0xD83D is a high surrogate. Each half of a pair goes out as its own unit event, with the
    // full 16-bit value as the scan code.
    QTest::newRow("surrogate half keeps all 16 bits")
        << SyntheticInput::unit(char16_t(0xD83D), false) << 0u << 0xD83Du << Unicode;
}

void TestWinLogic::syntheticKeyEvents()
{
    QFETCH(SyntheticInput, input);
    QFETCH(quint32, virtualKey);
    QFETCH(quint32, scanCode);
    QFETCH(quint32, flags);
    WinKeyEvent const event = keyEventFor(input);
    // The columns are quint32 while the event fields may be narrower, so both sides are cast
    // before comparing.
    QCOMPARE(quint32(event.virtualKey), virtualKey);
    QCOMPARE(quint32(event.scanCode), scanCode);
    QCOMPARE(event.flags, flags);
}

// Hook flags come in and SendInput flags go out. Only Up and Extended carry over, as KeyUp and
// ExtendedKey. AltDown and the injection bits are dropped, so a key injected by another program is
// replayed as a plain key.
void TestWinLogic::replayedKeyEvents_data()
{
    QTest::addColumn<quint32>("virtualKey");
    QTest::addColumn<quint32>("hookFlags");
    QTest::addColumn<quint32>("flags");
    QTest::newRow("plain press") << kA << 0u << 0u;
    QTest::newRow("release") << kA << hookflag::Up << KeyUp;
    QTest::newRow("extended release") << vk::Right << (hookflag::Extended | hookflag::Up) << (ExtendedKey | KeyUp);
    QTest::newRow("Alt held says nothing about the event") << kA << hookflag::AltDown << 0u;
    QTest::newRow("injected by another program, typed again as a key")
        << kA << (hookflag::Injected | hookflag::LowerIlInjected) << 0u;
}

void TestWinLogic::replayedKeyEvents()
{
    QFETCH(quint32, virtualKey);
    QFETCH(quint32, hookFlags);
    QFETCH(quint32, flags);
    // The scan code 0x2A is the same in every row and must pass through unchanged.
    WinKeyEvent const expected { quint16(virtualKey), 0x2A, flags };
    QCOMPARE(replayedKeyEvent(virtualKey, 0x2A, hookFlags), expected);
}

// A generic modifier key maps to its left and right keys. A key with a side, or any other key,
// maps only to itself.
void TestWinLogic::keysHoldingAKey_data()
{
    QTest::addColumn<quint32>("virtualKey");
    QTest::addColumn<QList<quint32>>("keys");
    QTest::newRow("Shift") << vk::Shift << QList<quint32> { vk::LShift, vk::RShift };
    QTest::newRow("Ctrl") << vk::Control << QList<quint32> { vk::LControl, vk::RControl };
    QTest::newRow("Alt") << vk::Menu << QList<quint32> { vk::LMenu, vk::RMenu };
    QTest::newRow("right Ctrl alone") << vk::RControl << QList<quint32> { vk::RControl };
    QTest::newRow("Windows key") << vk::LWin << QList<quint32> { vk::LWin };
    QTest::newRow("letter") << kA << QList<quint32> { kA };
}

void TestWinLogic::keysHoldingAKey()
{
    QFETCH(quint32, virtualKey);
    QFETCH(QList<quint32>, keys);
    QCOMPARE(keysHoldingVirtualKey(virtualKey), keys);
}

void TestWinLogic::typedAhead_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("verdicts");
    QTest::addColumn<QString>("replayed");
    QTest::newRow("outside a substitution every key passes on") << "+41 -41"
                                                                << "PP"
                                                                << "";
    QTest::newRow("typed during one, played again in order") << "begin +41 -41 +42 +43 -42 -43 end"
                                                             << "HHHHHH"
                                                             << "+41 -41 +42 +43 -42 -43 |";
    // The press came before the substitution, so it passed. Only its release is held, and it is
    // replayed alone.
    QTest::newRow("a key pressed before and released during") << "+41 begin -41 end"
                                                              << "PH"
                                                              << "-41 |";
    QTest::newRow("Shift stays around its letter") << "begin +a0 +41 -41 -a0 end"
                                                   << "HHHH"
                                                   << "+a0 +41 -41 -a0 |";
    QTest::newRow("an arrow stays an arrow, not the keypad's 4") << "begin +25x -25x end"
                                                                 << "HH"
                                                                 << "+25x -25x |";
    // The watcher takes "*+50", and its later release "-50" is also taken, though it has no "*".
    // The Ctrl press and release around them are held and replayed.
    QTest::newRow("the watcher's key and its release are dropped, Ctrl around it is not")
        << "begin +11 *+50 -50 -11 end"
        << "HTTH"
        << "+11 -11 |";
    // A "*" on a release is ignored: the release is held and replayed like any other.
    QTest::newRow("the watcher is asked about presses only") << "begin *-41 end"
                                                             << "H"
                                                             << "-41 |";
    QTest::newRow("after the end keys pass again") << "begin +41 end +42 -42"
                                                   << "HPP"
                                                   << "+41 |";
    // The "-41" after the first end passes on. The second end replays only "+42", so the two ends
    // show as "+41 |" and "+42 |".
    QTest::newRow("each substitution plays only its own keys") << "begin +41 end -41 begin +42 end"
                                                               << "HPH"
                                                               << "+41 | +42 |";
    QTest::newRow("nothing typed, nothing played") << "begin end"
                                                   << ""
                                                   << "|";
}

// A fresh WinUserKeys per row keeps keys held in one row from reaching the next.
void TestWinLogic::typedAhead()
{
    QFETCH(QString, script);
    QFETCH(QString, verdicts);
    QFETCH(QString, replayed);
    WinUserKeys keys;
    TypeAheadRun const run = runTypeAhead(keys, script);
    QCOMPARE(run.verdicts, verdicts);
    // The replayed tokens and separators are joined with single spaces to match the expected
    // string.
    QCOMPARE(run.replayed.join(QLatin1Char(' ')), replayed);
}

// Each row plays a script and then asks isHeld about one virtual key. A generic key counts as held
// when either of its sided keys is down. A sided key counts only for itself.
void TestWinLogic::keysHeldByUser_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<quint32>("virtualKey");
    QTest::addColumn<bool>("held");
    QTest::newRow("left Shift holds Shift") << "+a0" << vk::Shift << true;
    QTest::newRow("right Shift released") << "+a1 -a1" << vk::Shift << false;
    QTest::newRow("right Ctrl holds Ctrl") << "+a3" << vk::Control << true;
    QTest::newRow("right Ctrl is not left Ctrl") << "+a3" << vk::LControl << false;
    // The Alt release is held back from the system during the substitution, but it still clears
    // Alt from the held state.
    QTest::newRow("released while held back still counts as released") << "+a4 begin -a4" << vk::Menu << false;
    QTest::newRow("pressed while held back counts as held") << "begin +5b" << vk::LWin << true;
    QTest::newRow("nothing pressed") << "" << vk::Shift << false;
}

void TestWinLogic::keysHeldByUser()
{
    QFETCH(QString, script);
    QFETCH(quint32, virtualKey);
    QFETCH(bool, held);
    WinUserKeys keys;
    // The script is played only for its effect on the held state. The verdicts are not checked
    // here.
    runTypeAhead(keys, script);
    QCOMPARE(keys.isHeld(virtualKey), held);
}

// A kernel version is treated as current only when a major number of at least 10 is followed by a
// dot. "9.9" falls below 10. A version without a dot, with a leading space, not starting with a
// number, or empty counts as legacy.
void TestWinLogic::translationMode_data()
{
    QTest::addColumn<QString>("kernelVersion");
    QTest::addColumn<bool>("legacy");
    QTest::newRow("Windows 10") << QStringLiteral("10.0.19045") << false;
    QTest::newRow("Windows 11") << QStringLiteral("10.0.22631") << false;
    QTest::newRow("a later major version") << QStringLiteral("11.0.1") << false;
    QTest::newRow("major and minor only") << QStringLiteral("10.0") << false;
    QTest::newRow("Windows 7") << QStringLiteral("6.1.7601") << true;
    QTest::newRow("Windows 8.1") << QStringLiteral("6.3.9600") << true;
    QTest::newRow("nine is still old") << QStringLiteral("9.9") << true;
    QTest::newRow("no dot after the number") << QStringLiteral("10") << true;
    QTest::newRow("leading space") << QStringLiteral(" 10.0") << true;
    QTest::newRow("not a number") << QStringLiteral("x.0") << true;
    QTest::newRow("empty") << QString() << true;
}

void TestWinLogic::translationMode()
{
    QFETCH(QString, kernelVersion);
    QFETCH(bool, legacy);
    QCOMPARE(needsLegacyTranslation(kernelVersion), legacy);
}

// The result always has 0x4000 set, with the modifiers in the low four bits: Alt 1, Ctrl 2, Shift
// 4, Win 8. For example, Ctrl with Shift gives 0x4006.
void TestWinLogic::hotKeyFlags_data()
{
    QTest::addColumn<quint32>("modifiers");
    QTest::addColumn<quint32>("flags");
    QTest::newRow("none") << 0u << 0x4000u;
    QTest::newRow("Alt") << hotkeymod::Alt << 0x4001u;
    QTest::newRow("Ctrl+Shift") << (hotkeymod::Control | hotkeymod::Shift) << 0x4006u;
    QTest::newRow("all four") << (hotkeymod::Alt | hotkeymod::Control | hotkeymod::Shift | hotkeymod::Win) << 0x400Fu;
    // The bits 0x30 are outside the four modifiers and are cleared, so only Win's 8 remains:
    // 0x4008.
    QTest::newRow("unknown bits dropped") << (0x30u | hotkeymod::Win) << 0x4008u;
    // 0x4000 passed in is kept once, not doubled, next to Ctrl's 2.
    QTest::newRow("no-repeat given already") << (0x4000u | hotkeymod::Control) << 0x4002u;
}

void TestWinLogic::hotKeyFlags()
{
    QFETCH(quint32, modifiers);
    QFETCH(quint32, flags);
    QCOMPARE(hotKeyRegistrationFlags(modifiers), flags);
}

// Identifiers from 0 to 0xBFFF are accepted. Identifiers from 0xC000 up, and negative ones, are
// refused.
void TestWinLogic::hotKeyIds_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("first") << 1 << true;
    QTest::newRow("zero") << 0 << true;
    QTest::newRow("last of the application's") << 0xBFFF << true;
    QTest::newRow("first of the libraries'") << 0xC000 << false;
    QTest::newRow("negative") << -1 << false;
}

void TestWinLogic::hotKeyIds()
{
    QFETCH(int, id);
    QFETCH(bool, allowed);
    QCOMPARE(isApplicationHotKeyId(id), allowed);
}

// A command containing a space or a tab is wrapped in double quotes. A command already quoted, or
// with no such blank, is stored unchanged.
void TestWinLogic::runKeyValues_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("value");
    QTest::newRow("path with a space is quoted") << QStringLiteral("C:\\Program Files\\Varnel\\Varnel.exe")
                                                 << QStringLiteral("\"C:\\Program Files\\Varnel\\Varnel.exe\"");
    QTest::newRow("path without a space stays as it is")
        << QStringLiteral("C:\\Tools\\Varnel.exe") << QStringLiteral("C:\\Tools\\Varnel.exe");
    QTest::newRow("quoted already") << QStringLiteral("\"C:\\A B\\v.exe\"") << QStringLiteral("\"C:\\A B\\v.exe\"");
    QTest::newRow("tab counts as a space")
        << QStringLiteral("C:\\A\tB\\v.exe") << QStringLiteral("\"C:\\A\tB\\v.exe\"");
    QTest::newRow("accented folder") << QStringLiteral("D:\\Programme\\\u00dcbersetzer\\Varnel.exe")
                                     << QStringLiteral("D:\\Programme\\\u00dcbersetzer\\Varnel.exe");
}

void TestWinLogic::runKeyValues()
{
    QFETCH(QString, command);
    QFETCH(QString, value);
    QCOMPARE(runKeyValueForCommand(command), value);
    // The quotes of a quoted command are removed, so reading back any of these values gives the
    // bare path.
    QString const plainCommand = command.startsWith(QLatin1Char('"')) ? command.mid(1, command.size() - 2) : command;
    QCOMPARE(commandFromRunKeyValue(value), plainCommand);
    // Blanks around a stored value are ignored when the command is read back.
    QCOMPARE(commandFromRunKeyValue(QStringLiteral("  ") + value + QStringLiteral(" ")), plainCommand);
}

// True for formats whose data the row names describe as copyable byte for byte, including the
// registered format 0xC0F1. False for the handle formats, the owner-display and private ranges,
// the last GDI object format and format 0.
void TestWinLogic::clipboardFormats_data()
{
    QTest::addColumn<quint32>("format");
    QTest::addColumn<bool>("memory");
    QTest::newRow("text") << clipformat::Text << true;
    QTest::newRow("Unicode text") << clipformat::UnicodeText << true;
    QTest::newRow("device-independent bitmap") << clipformat::Dib << true;
    QTest::newRow("dropped files") << clipformat::HDrop << true;
    QTest::newRow("locale") << clipformat::Locale << true;
    QTest::newRow("a registered format") << 0xC0F1u << true;
    QTest::newRow("bitmap handle") << clipformat::Bitmap << false;
    QTest::newRow("metafile picture") << 3u << false;
    QTest::newRow("palette") << 9u << false;
    QTest::newRow("enhanced metafile") << 14u << false;
    QTest::newRow("owner display") << 0x80u << false;
    QTest::newRow("display bitmap") << 0x82u << false;
    QTest::newRow("first private") << 0x200u << false;
    QTest::newRow("last GDI object") << 0x3FFu << false;
    QTest::newRow("no format") << 0u << false;
}

void TestWinLogic::clipboardFormats()
{
    QFETCH(quint32, format);
    QFETCH(bool, memory);
    QCOMPARE(isGlobalMemoryFormat(format), memory);
}

// Native rectangles are mapped with the scale of the screen that holds their centre, measured from
// that screen's corner. On the second screen, x 4140 becomes 3840 + 300 / 1.5 = 4040, and the size
// 300 by 150 becomes 200 by 100.
void TestWinLogic::nativeRects_data()
{
    QTest::addColumn<QList<ScreenScale>>("screens");
    QTest::addColumn<QRect>("native");
    QTest::addColumn<QRect>("logical");
    QTest::newRow("unscaled") << QList<ScreenScale> { { QRect(0, 0, 800, 600), 1.0 } } << QRect(10, 20, 300, 200)
                              << QRect(10, 20, 300, 200);
    QTest::newRow("150 %") << kOneScreenAt150 << QRect(150, 300, 600, 450) << QRect(100, 200, 400, 300);
    QTest::newRow("on the primary screen at 200 %")
        << kMixedScreens << QRect(200, 100, 400, 300) << QRect(100, 50, 200, 150);
    QTest::newRow("on the second screen, scaled from its own corner")
        << kMixedScreens << QRect(4140, 150, 300, 150) << QRect(4040, 100, 200, 100);
    // The centre is at 3690 + 225 = 3915, past 3840, so scale 1.5 applies: 3840 + (3690 − 3840) /
    // 1.5 = 3740, and the width 450 / 1.5 = 300.
    QTest::newRow("the centre decides the screen")
        << kMixedScreens << QRect(3690, 0, 450, 150) << QRect(3740, 0, 300, 100);
    // No screen holds the centre, so the primary screen's 2.0 halves every value.
    QTest::newRow("off every screen: the primary one's scale")
        << kMixedScreens << QRect(-400, -200, 200, 100) << QRect(-200, -100, 100, 50);
    // With no screens there is no scale, and the rectangle comes back unchanged.
    QTest::newRow("no screens") << QList<ScreenScale>() << QRect(1, 2, 3, 4) << QRect(1, 2, 3, 4);
}

void TestWinLogic::nativeRects()
{
    QFETCH(QList<ScreenScale>, screens);
    QFETCH(QRect, native);
    QFETCH(QRect, logical);
    QCOMPARE(logicalRectFromNative(native, screens), logical);
}

// Runs the tests with a QCoreApplication, since none of them needs a window.
QTEST_GUILESS_MAIN(TestWinLogic)
#include "tst_winlogic.moc"
