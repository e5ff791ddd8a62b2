/*
 * Tests how snippet text is split into text, key, delay and shortcut fragments, and how those
 * fragments are played against a fake platform that records every key event, pause and clipboard
 * write. init installs the fake before each test and sets a 12 ms delay between keystrokes.
 * Data-driven tests compare the fragments, joined by describe, with expected strings, together
 * with any warnings about markers beyond their limits. Playback tests read the fake's described
 * records, its target text and the debug log. Other tests check that modifiers held by the user
 * are let go before playback and pressed again after it, and count visible characters.
 */
#include "data/AppPaths.h"
#include "data/PreferencesManager.h"
#include "engine/KeySnippetFragment.h"
#include "engine/SnippetFragmentSplitter.h"
#include "engine/SnippetMarkers.h"
#include "engine/Substitution.h"
#include "support/DebugLogRecorder.h"
#include "support/EngineTestSupport.h"
#include "support/TestSupport.h"
#include "tolvu/DebugLog.h"
#include "tolvu/KeystrokeSynthesis.h"
#include <QtTest>

using platform::FakePlatform;
namespace vk = platform::vk;

// Qt Test runs each private slot as a test, calling init before each one; a slot ending in _data
// supplies the rows for the slot of the same name without it.
class TestSnippetPlayback : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void splitting_data();
    void splitting();
    void keyNames_data();
    void keyNames();
    void markersBeyondTheirLimits_data();
    void markersBeyondTheirLimits();
    void warningsNameTheSubstitutionOnce();
    void cancelStopsThePlaybackInAPause();
    void playingPausesBetweenFragmentsAndBetweenRepeatedKeys();
    void shortcutReleasesAndRestoresHeldModifiers();
    void invalidShortcutSendsNothing();
    void heldModifiersAreReleasedOnceAroundTheWholePlayback();
    void modifierLetGoMeanwhileIsNotPressedAgain();
    void visibleCharacterCount_data();
    void visibleCharacterCount();

private:
    // Taken from the reference installFakePlatform returns in init; tests use it to hold keys, set
    // wait actions and read the records playback leaves.
    FakePlatform* fake_ = nullptr;
};

namespace {

// Joins each fragment's toString() with " | " so that a whole list compares as one string; an
// empty list gives an empty string, which the empty-snippet row expects.
QString describe(SnippetFragmentList const& fragments)
{
    QStringList lines;
    for (SpSnippetFragment const& fragment : fragments)
        lines.append(fragment->toString());
    return lines.join(QStringLiteral(" | "));
}

} // namespace

void TestSnippetPlayback::initTestCase()
{
    applyApplicationIdentity();
}

void TestSnippetPlayback::init()
{
    fake_ = &testsupport::installFakePlatform();
    // This 12 ms is the "sleep 12" expected between the two Tab presses of a repeated key during
    // playback.
    PreferencesManager::instance().setDelayBetweenKeystrokes(12);
}

void TestSnippetPlayback::splitting_data()
{
    QTest::addColumn<QString>("snippet");
    QTest::addColumn<QString>("fragments");
    QTest::newRow("delay between texts") << "Hello#{delay:500}World"
                                         << "Text fragment: Hello | Delay fragment: 500ms | Text fragment: World";
    // The optional third part of a key marker is the repeat count; the count is not folded into
    // the text that follows.
    QTest::newRow("repeated key then text") << "#{key:tab:3}x"
                                            << "Key fragment: key: 0x09(9) - Repeats: 3 | Text fragment: x";
    QTest::newRow("key name in capitals") << "#{key:TAB}"
                                          << "Key fragment: key: 0x09(9) - Repeats: 1";
    // A repeat count of zero is kept as a fragment that repeats zero times rather than being
    // dropped.
    QTest::newRow("repeat count zero") << "#{key:up:0}"
                                       << "Key fragment: key: 0x26(38) - Repeats: 0";
    // An unknown key name still yields a key fragment, with virtual key 0 and the default single
    // repeat.
    QTest::newRow("unknown key") << "#{key:nosuchkey}"
                                 << "Key fragment: key: 0x00(0) - Repeats: 1";
    // A repeat count that cannot be read drops the whole marker, and the text on both sides merges
    // into one fragment, "ab".
    QTest::newRow("repeat count too large vanishes") << "a#{key:tab:99999999999}b"
                                                     << "Text fragment: ab";
    // A zero delay leaves no fragment, so "b" and "c" join into one text fragment.
    QTest::newRow("zero delay vanishes and its neighbours join")
        << "a#{shortcut:Ctrl+C}b#{delay:0}c"
        << "Text fragment: a | Shortcut fragment : Ctrl+C | Text fragment: bc";
    // The first closing brace ends the marker; a later brace stays in the following text.
    QTest::newRow("a marker ends at its first brace") << "#{shortcut:Ctrl+A}x}"
                                                      << "Shortcut fragment : Ctrl+A | Text fragment: x}";
    QTest::newRow("every kind, in text order")
        << "1#{key:tab}2#{delay:5}3#{shortcut:Ctrl+V}4"
        << "Text fragment: 1 | Key fragment: key: 0x09(9) - Repeats: 1 | Text fragment: 2 | Delay fragment: 5ms | "
           "Text fragment: 3 | Shortcut fragment : Ctrl+V | Text fragment: 4";
    QTest::newRow("markers across lines") << "a\n#{key:enter}\nb"
                                          << "Text fragment: a\n | Key fragment: key: 0x0d(13) - Repeats: 1 | "
                                             "Text fragment: \nb";
    // A delay that is not a number and an empty key name are not markers, so they remain literal
    // text.
    QTest::newRow("ill-formed markers stay text") << "#{delay:x}#{key:}"
                                                  << "Text fragment: #{delay:x}#{key:}";
    QTest::newRow("no marker") << "plain text"
                               << "Text fragment: plain text";
    // An empty snippet gives no fragments at all, and describe returns an empty string.
    QTest::newRow("empty snippet") << ""
                                   << "";
    // Snippets that once took time in the square of their length to split.
    QString const unclosedShortcuts = QStringLiteral("#{shortcut:").repeated(1 << 16);
    // With no closing brace anywhere, the 2^16 repeated openings all remain a single text
    // fragment.
    QTest::newRow("unclosed shortcut markers")
        << unclosedShortcuts << QStringLiteral("Text fragment: ") + unclosedShortcuts;
    // A key name of 2^20 characters with no closing brace also stays as text.
    QString const longKeyName = QStringLiteral("#{key:") + QStringLiteral("k").repeated(1 << 20);
    QTest::newRow("unclosed key marker") << longKeyName << QStringLiteral("Text fragment: ") + longKeyName;
    // chopped(10) removes the trailing "#{key:tab}", which is 10 characters, so every opening and
    // the lone closing brace before it stay text and only the last marker becomes a key fragment.
    QString const openings = QStringLiteral("#{").repeated(1 << 19) + QStringLiteral("}#{key:tab}");
    QTest::newRow("many openings before one brace") << openings
                                                    << QStringLiteral("Text fragment: ") + openings.chopped(10)
            + QStringLiteral(" | Key fragment: key: 0x09(9) - Repeats: 1");
}

void TestSnippetPlayback::splitting()
{
    QFETCH(QString, snippet);
    QFETCH(QString, fragments);
    // The snippet is wrapped by fromSnippetText and split without a warnings list, so only the
    // fragments are compared.
    SnippetFragmentList const list = splitIntoFragments(EvaluatedSnippet::fromSnippetText(snippet));
    QCOMPARE(describe(list), fragments);
}

void TestSnippetPlayback::keyNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("virtualKey");
    QTest::newRow("f12") << "f12" << 0x7B;
    // Key names are matched regardless of case, as "F24", "Enter" and "VolumeDown" show.
    QTest::newRow("f24") << "F24" << 0x87;
    // Names past the last known function key are unknown and give 0.
    QTest::newRow("f25") << "f25" << 0;
    QTest::newRow("enter") << "Enter" << 0x0D;
    // "enter" and "return" name the same key, 0x0D.
    QTest::newRow("return") << "return" << 0x0D;
    QTest::newRow("alt") << "alt" << 0xA4;
    QTest::newRow("windows") << "windows" << 0x5B;
    QTest::newRow("media select") << "mediaselect" << 0xB5;
    QTest::newRow("volume down") << "VolumeDown" << 0xAE;
    QTest::newRow("unknown") << "nosuchkey" << 0;
}

void TestSnippetPlayback::keyNames()
{
    QFETCH(QString, name);
    QFETCH(int, virtualKey);
    // virtualKeyFromName returns 0 for any name it does not know.
    QCOMPARE(int(KeySnippetFragment::virtualKeyFromName(name)), virtualKey);
}

void TestSnippetPlayback::markersBeyondTheirLimits_data()
{
    QTest::addColumn<QString>("snippet");
    QTest::addColumn<QString>("fragments");
    QTest::addColumn<QString>("warning");
    // A value exactly at a limit is played as written and raises no warning.
    QTest::newRow("delay at the limit") << "#{delay:60000}"
                                        << "Delay fragment: 60000ms" << QString();
    // A delay longer than 60000 ms is clamped to 60000 and a warning is raised.
    QTest::newRow("delay over the limit") << "#{delay:99999999}"
                                          << "Delay fragment: 60000ms"
                                          << "A delay marker cannot be played as written: it pauses "
                                             "60000 ms, the longest pause allowed.";
    // A delay that cannot be read drops the marker and joins its neighbours, as a repeat count
    // that cannot be read does.
    QTest::newRow("delay that cannot be read") << "a#{delay:99999999999}b"
                                               << "Text fragment: ab"
                                               << "A delay marker cannot be played as written: "
                                                  "its pause cannot be read, so it is left out.";
    QTest::newRow("repeat at the limit") << "#{key:tab:1000}"
                                         << "Key fragment: key: 0x09(9) - Repeats: 1000" << QString();
    // A repeat count above 1000 is clamped to 1000, with a warning.
    QTest::newRow("repeat over the limit") << "#{key:shift:2000000}"
                                           << "Key fragment: key: 0x10(16) - Repeats: 1000"
                                           << "A key marker cannot be played as written: it "
                                              "presses the key 1000 times, the most allowed.";
    // The marker is the whole snippet, so dropping it leaves no fragments at all.
    QTest::newRow("repeat that cannot be read") << "#{key:tab:99999999999}"
                                                << ""
                                                << "A key marker cannot be played as "
                                                   "written: its repeat count cannot be read, so it is left out.";
    // An unknown key name keeps its repeat count but plays key 0, and a warning is raised.
    QTest::newRow("unknown key name") << "#{key:nosuchkey:2}"
                                      << "Key fragment: key: 0x00(0) - Repeats: 2"
                                      << "A key marker cannot be played as written: the key "
                                         "name is unknown, so no key is pressed.";
}

void TestSnippetPlayback::markersBeyondTheirLimits()
{
    QFETCH(QString, snippet);
    QFETCH(QString, fragments);
    QFETCH(QString, warning);
    QStringList warnings;
    QCOMPARE(describe(splitIntoFragments(EvaluatedSnippet::fromSnippetText(snippet), &warnings)), fragments);
    // An empty warning column means no warning is expected; otherwise exactly one warning is
    // expected.
    QCOMPARE(warnings, warning.isEmpty() ? QStringList() : QStringList { warning });
}

/// The warnings name the combo and the kind of marker, never the marker's text: it may come from the
/// clipboard or an input answer.
void TestSnippetPlayback::warningsNameTheSubstitutionOnce()
{
    testsupport::DebugLogRecorder const log;
    // Three markers name unknown keys ("nosuchkey" twice and "Secret1"), one repeats Shift 2000
    // times and one has a delay too large to read.
    testsupport::playSnippet(QStringLiteral(
        "#{key:nosuchkey}a#{key:nosuchkey}#{key:shift:2000}#{key:Secret1}#{delay:41111111111111111111}"));
    // The three unknown-key markers produce only one warning, so each distinct message is logged
    // once per playback, after the "Test snippet: " prefix.
    QCOMPARE(log.warnings(),
        (QStringList { "Test snippet: A key marker cannot be played as written: the key name is unknown, so no key "
                       "is pressed.",
            "Test snippet: A key marker cannot be played as written: it presses the key 1000 times, the most "
            "allowed.",
            "Test snippet: A delay marker cannot be played as written: its pause cannot be read, so it is left "
            "out." }));
    // The 2000 requested Shift presses are clamped to 1000 during playback as well as in the
    // warning.
    QCOMPARE(fake_->describedRecords().count(QStringLiteral("Shift down")), 1000);
}

void TestSnippetPlayback::cancelStopsThePlaybackInAPause()
{
    fake_->setKeyDown(vk::LShift, true); // the user still holds Shift from the keyword
    testsupport::DebugLogRecorder const log;
    // The wait action runs whenever the fake is asked to wait; it cancels only on the 60000 ms
    // wait, so the cancel lands inside the delay marker's pause.
    fake_->setWaitAction([](int milliseconds) {
        if (milliseconds == 60000)
            Substitution::cancelRunning();
    });
    testsupport::playSnippet(QStringLiteral("A#{delay:60000}B"));
    // The action is cleared so that the waits of the next playback are not cancelled.
    fake_->setWaitAction(nullptr);
    QVERIFY(!Substitution::isRunning());
    // Exactly one sleep was cut short, and "B" after the delay was never typed.
    QCOMPARE(fake_->sleepInterruptions(), 1);
    QCOMPARE(fake_->target().text(), QStringLiteral("A"));
    QVERIFY(log.messages(tolvu::DebugLogEntry::Info).contains(QStringLiteral("The substitution was cancelled.")));
    // Shift was let go for the playback and is down again for the user.
    QCOMPARE(fake_->describedRecords().first(), QStringLiteral("Left Shift up"));
    QCOMPARE(fake_->describedRecords().last(), QStringLiteral("Left Shift down"));
    // The next substitution plays in full.
    testsupport::playSnippet(QStringLiteral("C#{delay:5}D"));
    QCOMPARE(fake_->target().text(), QStringLiteral("ACD"));
}

void TestSnippetPlayback::playingPausesBetweenFragmentsAndBetweenRepeatedKeys()
{
    testsupport::playSnippet(QStringLiteral("#{key:tab:2}#{delay:40}#{key:left}#{key:nosuchkey}"));
    // Passing true includes sleeps in the records. The two Tab presses are 12 ms apart, a 100 ms
    // pause follows each fragment that is played, and the delay marker adds its own 40 ms before
    // that pause; the unknown key sends nothing and adds no pause.
    QCOMPARE(fake_->describedRecords(true),
        (QStringList { "Tab down", "Tab up", "sleep 12", "Tab down", "Tab up", "sleep 100", "sleep 40", "sleep 100",
            "Left down", "Left up", "sleep 100" }));
}

void TestSnippetPlayback::shortcutReleasesAndRestoresHeldModifiers()
{
    // Right Alt is held as if the user were still pressing it when the shortcut plays.
    fake_->setKeyDown(vk::RMenu, true);
    testsupport::playSnippet(QStringLiteral("#{shortcut:Ctrl+Shift+0}"));
    // Right Alt is let go first, Ctrl and Shift are pressed in the shortcut's order around the
    // key, Ctrl and Shift are released in the same order, and Right Alt is pressed again last.
    QCOMPARE(fake_->describedRecords(),
        (QStringList { "Right Alt up", "Ctrl down", "Shift down", "VK 0x60 down", "VK 0x60 up", "Ctrl up", "Shift up",
            "Right Alt down" }));
    // Bit 0x80 of the key state marks a key as down, so Right Alt is held again after playback.
    QVERIFY(fake_->keyState(vk::RMenu) & 0x80);
}

void TestSnippetPlayback::invalidShortcutSendsNothing()
{
    // The log size is taken first so that the entry this playback adds can be found at that index.
    int const entries = debugLog().count();
    testsupport::playSnippet(QStringLiteral("#{shortcut:Shift+A}"));
    // The fake also records where the substitution began and ended: no key, pause or clipboard.
    QVERIFY(fake_->describedRecords(true, true).isEmpty());
    // The rejected shortcut adds exactly one log entry, the null-shortcut message.
    QCOMPARE(debugLog().count(), entries + 1);
    QCOMPARE(debugLog().entry(entries)->message(), QStringLiteral("Tried to render a null shortcut."));
}

void TestSnippetPlayback::heldModifiersAreReleasedOnceAroundTheWholePlayback()
{
    // Two modifiers are held, and the target already contains "abcd" before the snippet plays.
    fake_->setKeyDown(vk::LMenu, true);
    fake_->setKeyDown(vk::RShift, true);
    fake_->target().setText(QStringLiteral("abcd"));
    testsupport::playSnippet(QStringLiteral("x#{cursor}y#{key:tab}z"), true, 2);
    QStringList const released { "Left Alt up", "Right Shift up" };
    QStringList const restored { "Left Alt down", "Right Shift down" };
    QStringList const records = fake_->describedRecords();
    // The two held modifiers are let go before anything else is sent, and the last two records
    // press them again.
    QCOMPARE(records.mid(0, 2), released);
    QCOMPARE(records.mid(records.size() - 2), restored);
    // Each modifier is let go and restored only once, although the snippet has several fragments.
    QCOMPARE(records.count(QStringLiteral("Left Alt up")), 1);
    QCOMPARE(records.count(QStringLiteral("Right Shift down")), 1);
    // Two characters erased, "x", "y", Tab, "z" pasted, then the cursor goes back over "yz".
    QCOMPARE(records.count(QStringLiteral("Backspace down")), 2);
    // The two Left presses put the cursor back before "yz", where the cursor marker stood.
    QCOMPARE(records.count(QStringLiteral("Left down")), 2);
    // Erasing two characters turns "abcd" into "ab", and the played "x", "y", Tab and "z" give
    // "abxy\tz".
    QCOMPARE(fake_->target().text(), QStringLiteral("abxy\tz"));
}

void TestSnippetPlayback::visibleCharacterCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("plain") << "ab" << 2;
    QTest::newRow("empty") << "" << 0;
    // A family made of four people joined by zero-width joiners counts as one visible character.
    QTest::newRow("family of four") << QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466")
                                    << 1;
    // An emoji followed by a skin-tone modifier counts as one visible character.
    QTest::newRow("thumbs up with skin tone") << QString::fromUtf8("\U0001F44D\U0001F3FD") << 1;
    // Joiners on their own are not visible and count as zero.
    QTest::newRow("joiners alone") << QString::fromUtf8("\u200D\u200D") << 0;
}

void TestSnippetPlayback::visibleCharacterCount()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    // The scope operator selects the free function, because inside this member an unqualified name
    // would find the test slot of the same name.
    QCOMPARE(::visibleCharacterCount(text), count);
}

void TestSnippetPlayback::modifierLetGoMeanwhileIsNotPressedAgain()
{
    // The Shift of a keyword's last character is typically let go while the snippet is played.
    fake_->setKeyDown(vk::LShift, true);
    // Both Shift and Ctrl are held before the release.
    fake_->setKeyDown(vk::LControl, true);
    // releaseHeldModifierKeys lets go of the held modifiers, Ctrl before Shift as the records
    // show, and returns the keys it released so that they can be restored later.
    QList<quint16> const released = tolvu::releaseHeldModifierKeys();
    // This simulates the user letting go of Shift while the snippet plays.
    fake_->setKeyDown(vk::LShift, false);
    // restoreModifierKeys presses again only the released keys that are not already up, so only
    // Ctrl goes down.
    tolvu::restoreModifierKeys(released);
    QCOMPARE(fake_->describedRecords(), (QStringList { "Left Ctrl up", "Left Shift up", "Left Ctrl down" }));
    // Shift stays up afterwards, matching the key the user actually let go.
    QVERIFY(!(fake_->keyState(vk::LShift) & 0x80));
}

// Generates main() for this test class; the .moc include that follows is needed because Q_OBJECT
// is declared in this .cpp file.
QTEST_MAIN(TestSnippetPlayback)
#include "tst_snippetplayback.moc"
