/*
 * Tests the combo manager end to end over the fake platform. A match erases the keyword with
 * backspaces, inserts the snippet by pasting it (or by typing it into sensitive programs), plays a
 * sound, records the combo's last use and restores the user's clipboard later. The tests cover the
 * trigger preferences and matching modes, keywords outside the Basic Plane, window switches, held
 * modifiers, and the cursor, key, delay, input and script markers. They also cover script
 * allowances, the bracket around each substitution, keys typed during playback, pausing, load
 * order, sound fall-back and what survives a restart. init resets the engine, sets a 12 ms
 * keystroke delay, the test's sound file and the user's clipboard, and puts "Say " in the target,
 * so expected texts start with it.
 */
#include "data/AppPaths.h"
#include "data/ComboLastUse.h"
#include "data/PreferencesManager.h"
#include "engine/ClipboardManager.h"
#include "engine/ComboManager.h"
#include "engine/InputManager.h"
#include "engine/ScriptConfirmations.h"
#include "engine/SensitiveApplicationManager.h"
#include "resources/ResourcePaths.h"
#include "support/DebugLogRecorder.h"
#include "support/EngineTestSupport.h"
#include "support/ScriptedInputPrompt.h"
#include "support/TestSupport.h"
#include "tolvu/DebugLog.h"
#include <QtTest>

using platform::FakePlatform;
using testsupport::addCombo;
using testsupport::typeKeys;
namespace vk = platform::vk;
using Formats = QList<QPair<quint32, QByteArray>>;

class TestComboManager : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void roadOfOneSubstitution();
    void substitutionPlaysTheBuiltInChime();
    void sensitiveApplicationGetsTheSnippetTyped();
    void triggers_data();
    void triggers();
    void keywordsOutsideTheBasicPlane_data();
    void keywordsOutsideTheBasicPlane();
    void aWindowSwitchEndsTheWord();
    void heldShortcutModifiersAreReleasedAndRestored();
    void bothCombosWithOneKeywordAreChosen();
    void ownWindowInsertsNothing();
    void cursorMarker_data();
    void cursorMarker();
    void markersArePlayedWithPausesBetweenFragments();
    void answeredInputDialogPausesBeforeErasing();
    void cancelledInputDialogTypesNothing();
    void answeredInputDialogWaitsForTheTargetInFront_data();
    void answeredInputDialogWaitsForTheTargetInFront();
    void scriptThatDoesNotRunKeepsTheKeyword_data();
    void scriptThatDoesNotRunKeepsTheKeyword();
    void scriptRunsOnceAllowedForItsExactText();
    void scriptsOfTheListInUseAtTheFirstStartAreAllowed();
    void exceptionDuringPlaybackRestoresTheHook();
    void substitutionIsBracketedForThePlatform_data();
    void substitutionIsBracketedForThePlatform();
    void restoreAndKeysWaitUntilTheSubstitutionEnds();
    void keysTypedDuringASubstitutionAreMatchedAfterIt_data();
    void keysTypedDuringASubstitutionAreMatchedAfterIt();
    void pausingStopsARunningSubstitution_data();
    void pausingStopsARunningSubstitution();
    void theListIsLoadedBeforeKeysAreWatched();
    void customSoundFallsBackWhenUnusable();
    void listAndLastUseSurviveARestart();
    void cleanupTestCase();

private:
    // Set by init to the fake that resetEngine returns.
    FakePlatform* fake_ = nullptr;
    // The user's clipboard: Unicode text, described as 'user' in records, and a binary format, so
    // a restore must copy more than text.
    Formats const userContent_ { { platform::clipformat::UnicodeText, QByteArray("u\0s\0e\0r\0\0\0", 10) },
        { 0xC0DE, QByteArray("\x00\x01\xFE rich", 8) } };
    // A file in the temp folder that initTestCase writes once and init selects as the custom
    // sound.
    QString soundPath_;
};

void TestComboManager::initTestCase()
{
    applyApplicationIdentity();
    // A file in the temp folder, outside the application's data.
    soundPath_ = QDir::temp().filePath(QStringLiteral("varnel-test-sound.wav"));
    // Sixteen bytes that begin like a WAVE file; lastSound() is compared with them, so the player
    // gets the file's bytes as they are.
    QVERIFY(testsupport::writeFile(soundPath_, "RIFF....WAVEfmt "));
}

void TestComboManager::init()
{
    fake_ = &testsupport::resetEngine();
    // Shows up as "sleep 12" after each typed character.
    PreferencesManager::instance().setDelayBetweenKeystrokes(12);
    PreferencesManager::instance().setUseCustomSound(true);
    PreferencesManager::instance().setCustomSoundPath(soundPath_);
    // Loads the sound from the preferences just set.
    ComboManager::instance().loadSoundFromPreferences();
    fake_->setClipboardContent(userContent_);
    // The target's text before each test; every expected text starts with it.
    fake_->target().setText(QStringLiteral("Say "));
}

void TestComboManager::roadOfOneSubstitution()
{
    SpCombo const combo = addCombo(QStringLiteral("kw"), QStringLiteral("Hello"));
    typeKeys(*fake_, QStringLiteral("kw"));
    QCOMPARE(fake_->target().text(), QStringLiteral("Say Hello"));
    // Two backspaces for the two keyword letters, then the snippet on the clipboard and Ctrl+V.
    QCOMPARE(fake_->describedRecords(true, true),
        (QStringList { "Backspace down", "Backspace up", "Backspace down", "Backspace up", "clipboard 'Hello'",
            "Left Ctrl down", "V down", "V up", "Left Ctrl up" }));
    QCOMPARE(fake_->clipboardUnicodeText(), QStringLiteral("Hello"));
    // The keyboard hook is still installed after the substitution.
    QVERIFY(fake_->isKeyboardHookInstalled());
    QCOMPARE(fake_->soundsPlayed(), 1);
    QCOMPARE(fake_->lastSound(), QByteArray("RIFF....WAVEfmt "));
    QVERIFY(combo->lastUseDateTime().isValid());
    // The typed-word buffer is emptied after a substitution.
    QVERIFY(ComboManager::instance().currentText().isEmpty());
    // A second later the user's clipboard is back, in every format.
    QTRY_COMPARE_WITH_TIMEOUT(fake_->clipboardContent(), userContent_, 3000);
    // The last clipboard change recorded is the restore of the user's text.
    QCOMPARE(fake_->describedRecords(false, true).last(), QStringLiteral("clipboard 'user'"));
}

namespace {

/// The format chunk of a RIFF/WAVE file as the sound player reads it.
struct WavFormat {
    quint16 encoding = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint16 bitsPerSample = 0;
    // Taken from the size of the "data" chunk.
    quint32 dataBytes = 0;
};

// Reads a RIFF/WAVE file: "RIFF" at offset 0 and "WAVE" at offset 8, then little-endian chunks
// from offset 12, each a 4-byte id and a 32-bit size. Anything else gives the all-zero default.
WavFormat parseWav(QByteArray const& bytes)
{
    WavFormat format;
    if (!bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return format;
    QDataStream stream(bytes.mid(12));
    stream.setByteOrder(QDataStream::LittleEndian);
    while (!stream.atEnd()) {
        char id[4];
        quint32 size = 0;
        if (stream.readRawData(id, 4) != 4)
            break;
        stream >> size;
        QByteArray const chunk(id, 4);
        if (chunk == "fmt ") {
            quint32 byteRate = 0;
            quint16 blockAlign = 0;
            // The "fmt " chunk's first 16 bytes: encoding, channels, sample rate, byte rate, block
            // align and bits per sample.
            stream >> format.encoding >> format.channels >> format.sampleRate >> byteRate >> blockAlign
                >> format.bitsPerSample;
            // Skips what follows those 16 bytes: nothing for a 16-byte chunk, 2 bytes for an
            // 18-byte one.
            stream.skipRawData(int(size) - 16);
        } else {
            if (chunk == "data")
                format.dataBytes = size;
            // Only the size of the "data" chunk is kept; its samples are skipped.
            stream.skipRawData(int(size));
        }
    }
    return format;
}

} // namespace

void TestComboManager::substitutionPlaysTheBuiltInChime()
{
    PreferencesManager::instance().setUseCustomSound(false);
    ComboManager::instance().loadSoundFromPreferences();
    addCombo(QStringLiteral("kw"), QStringLiteral("Hello"));
    typeKeys(*fake_, QStringLiteral("kw"));
    QCOMPARE(fake_->soundsPlayed(), 1);
    // The chime played must be the built-in resource, byte for byte.
    QFile resource(resources::notificationSound());
    QVERIFY(resource.open(QIODevice::ReadOnly));
    QCOMPARE(fake_->lastSound(), resource.readAll());
    WavFormat const format = parseWav(fake_->lastSound());
    QCOMPARE(format.encoding, quint16(1)); // PCM
    QCOMPARE(format.bitsPerSample, quint16(16));
    QVERIFY(format.channels >= 1 && format.sampleRate >= 8000);
    // Seconds = data bytes / (rate × channels × 2 bytes per 16-bit sample); for example 22050
    // bytes at 44100 Hz mono is 0.25 s.
    double const seconds = double(format.dataBytes) / (format.sampleRate * format.channels * 2);
    QVERIFY2(seconds > 0.1 && seconds < 1.0, qPrintable(QString::number(seconds)));
}

void TestComboManager::sensitiveApplicationGetsTheSnippetTyped()
{
    // A wildcard entry that matches the program resetEngine leaves in front, so the snippet is
    // typed.
    testsupport::writeFile(sensitiveApplicationsFilePath(), R"(["ged*"])");
    SensitiveApplicationManager::resetForTesting();
    addCombo(QStringLiteral("kw"), QStringLiteral("Hi"));
    typeKeys(*fake_, QStringLiteral("kw"));
    QCOMPARE(fake_->target().text(), QStringLiteral("Say Hi"));
    // Typed key by key with 12 ms after each character; the clipboard is never touched.
    QCOMPARE(fake_->describedRecords(true, true),
        (QStringList { "Backspace down", "Backspace up", "Backspace down", "Backspace up", "'H' down", "'H' up",
            "sleep 12", "'i' down", "'i' up", "sleep 12" }));
    QCOMPARE(fake_->clipboardContent(), userContent_);
}

void TestComboManager::triggers_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("preferences");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    // The mode travels as an int, the column's type, and is cast back in triggers.
    int const strict = int(MatchingMode::Strict);
    int const loose = int(MatchingMode::Loose);
    QTest::newRow("strict") << strict << ""
                            << "kw"
                            << "Say Hello";
    QTest::newRow("strict needs the whole word") << strict << ""
                                                 << "xkw"
                                                 << "Say xkw";
    QTest::newRow("loose") << loose << ""
                           << "xkw"
                           << "Say xHello";
    // The backspace removes "x" from the buffer, so "kw" is what is matched.
    QTest::newRow("backspace editing") << strict << ""
                                       << "kx\bw"
                                       << "Say Hello";
    // Backspaces on an empty buffer still reach the target and erase "y " from "Say "; the buffer
    // stays empty, so "kw" then matches and gives "SaHello".
    QTest::newRow("backspace on an empty buffer") << strict << ""
                                                  << "\b\bkw"
                                                  << "SaHello";
    QTest::newRow("space mode waits for the space") << strict << "space"
                                                    << "kw"
                                                    << "Say kw";
    QTest::newRow("space mode") << strict << "space"
                                << "kw "
                                << "Say Hello";
    QTest::newRow("space mode keeps the space") << strict << "space keep"
                                                << "kw "
                                                << "Say Hello ";
    // The space ends "xy", which has no combo, and the buffer starts again, so "kw " matches.
    QTest::newRow("space mode, a word without combo ends") << strict << "space"
                                                           << "xy kw "
                                                           << "Say xy Hello";
    QTest::newRow("manual mode waits for the shortcut") << strict << "manual"
                                                        << "kw"
                                                        << "Say kw";
    QTest::newRow("manual mode") << strict << "manual"
                                 << "kw!"
                                 << "Say Hello";
    // The click between the keyword and the shortcut ends the word, so the shortcut finds nothing
    // to expand.
    QTest::newRow("manual mode after a word break") << strict << "manual"
                                                    << "kw@!"
                                                    << "Say kw";
    // Nothing expands when the combo is disabled or when its group is.
    QTest::newRow("disabled combo") << strict << "disabled combo"
                                    << "kw"
                                    << "Say kw";
    QTest::newRow("disabled group") << strict << "disabled group"
                                    << "kw"
                                    << "Say kw";
}

void TestComboManager::triggers()
{
    QFETCH(int, mode);
    QFETCH(QString, preferences);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    PreferencesManager& prefs = PreferencesManager::instance();
    // Each preference is on when its word appears in the row's preferences column.
    prefs.setComboTriggersOnSpace(preferences.contains(QStringLiteral("space")));
    prefs.setKeepFinalSpaceCharacter(preferences.contains(QStringLiteral("keep")));
    prefs.setUseAutomaticSubstitution(!preferences.contains(QStringLiteral("manual")));
    SpCombo const combo = addCombo(QStringLiteral("kw"), QStringLiteral("Hello"), MatchingMode(mode));
    combo->setEnabled(!preferences.contains(QStringLiteral("disabled combo")));
    combo->group()->setEnabled(!preferences.contains(QStringLiteral("disabled group")));
    // In these keys "!" is the substitution shortcut and "@" a mouse click.
    for (QChar const key : keys) {
        if (key == QLatin1Char('!'))
            fake_->pressKeyWith({ vk::LControl, vk::LMenu, vk::LShift }, 'B');
        else if (key == QLatin1Char('@'))
            fake_->sendMouseEvent(platform::msg::LButtonDown);
        else
            typeKeys(*fake_, key);
        // Lets queued handling finish before the next key.
        QCoreApplication::processEvents();
    }
    QCOMPARE(fake_->target().text(), text);
    // A substitution took place exactly when "Hello" is in the target.
    bool const substituted = text.contains(QStringLiteral("Hello"));
    QCOMPARE(fake_->soundsPlayed(), substituted ? 1 : 0);
    // One paste, the kept space in it (the user's content comes back later).
    if (substituted)
        QCOMPARE(fake_->describedRecords(false, true).filter(QStringLiteral("clipboard")),
            QStringList { QStringLiteral("clipboard '%1'").arg(text.mid(text.indexOf(QStringLiteral("Hello")))) });
    // After a substitution, or after a trailing space, the typed-word buffer is empty.
    if (substituted || keys.endsWith(QLatin1Char(' ')))
        QVERIFY(ComboManager::instance().currentText().isEmpty());
}

void TestComboManager::keywordsOutsideTheBasicPlane_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    int const strict = int(MatchingMode::Strict);
    int const loose = int(MatchingMode::Loose);
    // U+1F600 is two UTF-16 code units but one code point.
    QString const grin = QStringLiteral("\U0001F600");
    QString const ok = QStringLiteral("ok") + grin;
    QTest::newRow("at the end") << ok << strict << ok << "Say Hello";
    QTest::newRow("at the start") << grin + "ok" << strict << grin + "ok"
                                  << "Say Hello";
    QTest::newRow("loose, after other text") << ok << loose << "x" + ok << "Say xHello";
    QTest::newRow("strict needs the whole word") << ok << strict << "x" + ok << "Say x" + ok;
    // Typing "o", the emoji, a backspace, then "k" and the emoji: one backspace erases the whole
    // emoji, so the buffer ends as the keyword.
    QTest::newRow("one backspace erases it") << ok << strict << "o" + grin + "\bk" + grin << "Say Hello";
    // The second emoji is the one the backspace removes, leaving the keyword "o", emoji, "k".
    QTest::newRow("backspace after it") << "o" + grin + "k" << strict << "o" + grin + grin + "\bk"
                                        << "Say Hello";
}

void TestComboManager::keywordsOutsideTheBasicPlane()
{
    QFETCH(QString, keyword);
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    // A key of the user's layout that types the emoji, as xdotool maps one for a character.
    fake_->setAltGrCharacter('G', QStringLiteral("\U0001F600"));
    addCombo(keyword, QStringLiteral("Hello"), MatchingMode(mode));
    typeKeys(*fake_, typed);
    QCOMPARE(fake_->target().text(), text);
}

void TestComboManager::aWindowSwitchEndsTheWord()
{
    addCombo(QStringLiteral("zqxt"), QStringLiteral("Hello"));
    platform::ForegroundWindowInfo const first = fake_->foregroundWindow();
    platform::ForegroundWindowInfo second = first;
    // Same program, another window: only the window id differs.
    second.windowId += 1;
    typeKeys(*fake_, QStringLiteral("zq"));
    // Switching windows mid-word discards "zq"; the buffer then holds only "xt".
    fake_->setForegroundWindow(second);
    typeKeys(*fake_, QStringLiteral("xt"));
    QCOMPARE(fake_->target().text(), QStringLiteral("Say zqxt"));
    QCOMPARE(ComboManager::instance().currentText(), QStringLiteral("xt"));
    // Typed whole in one window, the keyword still expands.
    fake_->setForegroundWindow(first);
    typeKeys(*fake_, QStringLiteral("zqxt"));
    QCOMPARE(fake_->target().text(), QStringLiteral("Say zqxtHello"));
}

void TestComboManager::heldShortcutModifiersAreReleasedAndRestored()
{
    // Manual mode, so the shortcut pressed below triggers the substitution.
    PreferencesManager::instance().setUseAutomaticSubstitution(false);
    addCombo(QStringLiteral("kw"), QStringLiteral("Hi"));
    typeKeys(*fake_, QStringLiteral("kw"));
    fake_->clearRecords();
    for (quint32 const modifier : { vk::LControl, vk::LMenu, vk::LShift })
        fake_->setKeyDown(modifier, true); // still held when the engine handles the shortcut
    // With the modifiers already held, B completes the substitution shortcut.
    fake_->pressKey('B');
    QCoreApplication::processEvents();
    QStringList const released { "Left Ctrl up", "Left Alt up", "Left Shift up" };
    QStringList const restored { "Left Ctrl down", "Left Alt down", "Left Shift down" };
    QStringList const erase { "Backspace down", "Backspace up", "Backspace down", "Backspace up" };
    QStringList const paste { "Left Ctrl down", "V down", "V up", "Left Ctrl up" };
    // Released once for the whole substitution, not around each of its steps.
    QCOMPARE(fake_->describedRecords(), released + erase + paste + restored);
    QCOMPARE(fake_->target().text(), QStringLiteral("Say Hi"));
}

void TestComboManager::bothCombosWithOneKeywordAreChosen()
{
    addCombo(QStringLiteral("kw"), QStringLiteral("A"));
    addCombo(QStringLiteral("kw"), QStringLiteral("B"), MatchingMode::Loose);
    // Two combos share the keyword; up to 60 substitutions must show both snippets.
    QSet<QString> seen;
    for (int i = 0; i < 60 && seen.size() < 2; ++i) {
        // Cleared each time, so the target holds one snippet alone.
        fake_->target().clear();
        typeKeys(*fake_, QStringLiteral("kw"));
        seen.insert(fake_->target().text());
    }
    QCOMPARE(seen, (QSet<QString> { "A", "B" }));
}

void TestComboManager::ownWindowInsertsNothing()
{
    addCombo(QStringLiteral("kw"), QStringLiteral("Hello"));
    // A foreground window that belongs to this very process.
    platform::ForegroundWindowInfo ownWindow;
    ownWindow.exists = true;
    ownWindow.processId = QCoreApplication::applicationPid();
    fake_->setForegroundWindow(ownWindow);
    typeKeys(*fake_, QStringLiteral("kw"));
    // Typing into the application's own window records no input, keeps nothing in the buffer and
    // plays no sound.
    QVERIFY(fake_->records().isEmpty());
    QVERIFY(ComboManager::instance().currentText().isEmpty());
    QCOMPARE(fake_->soundsPlayed(), 0);
}

void TestComboManager::cursorMarker_data()
{
    QTest::addColumn<QString>("snippet");
    QTest::addColumn<bool>("spaceMode");
    QTest::addColumn<QString>("text");
    // leftPresses is the number of Left presses the engine sends after inserting, to put the caret
    // at the marker.
    QTest::addColumn<int>("leftPresses");
    // "Dear ," is inserted, and one Left press puts the caret before the comma.
    QTest::newRow("before the comma") << "Dear #{cursor}," << false << "Say Dear ," << 1;
    QTest::newRow("final space not counted") << "Dear #{cursor}," << true << "Say Dear , " << 1;
    // Markers in lower and upper case are all removed; only the last one, before "d", places the
    // caret.
    QTest::newRow("the last marker counts, all go") << "#{cursor}a#{CURSOR}bc#{cursor}d" << false << "Say abcd" << 1;
    QTest::newRow("silent markers are not crossed")
        << "x#{cursor}y#{key:tab}#{delay:5}#{shortcut:Ctrl+S}z" << false << "Say xy\tz" << 2;
    QTest::newRow("emoji with skin tone") << QString::fromUtf8("Hi #{cursor}\U0001F44D\U0001F3FD!") << false
                                          << QString::fromUtf8("Say Hi \U0001F44D\U0001F3FD!") << 2;
    // A marker in mixed case is not a marker and stays in the text.
    QTest::newRow("marker in other case only is text") << "ab#{Cursor}c" << false << "Say ab#{Cursor}c" << 0;
}

void TestComboManager::cursorMarker()
{
    QFETCH(QString, snippet);
    QFETCH(bool, spaceMode);
    QFETCH(QString, text);
    QFETCH(int, leftPresses);
    PreferencesManager::instance().setComboTriggersOnSpace(spaceMode);
    // The kept space matters only in the space-mode row.
    PreferencesManager::instance().setKeepFinalSpaceCharacter(true);
    addCombo(QStringLiteral("kw"), snippet);
    typeKeys(*fake_, spaceMode ? QStringLiteral("kw ") : QStringLiteral("kw"));
    QCOMPARE(fake_->target().text(), text);
    // Counts the Left key presses among the records.
    QCOMPARE(fake_->describedRecords().count(QStringLiteral("Left down")), leftPresses);
    if (text.toUcs4().size() == text.size()) // the fake moves by code point, not by emoji
        QCOMPARE(fake_->target().cursorPosition(), int(text.size()) - leftPresses);
}

void TestComboManager::markersArePlayedWithPausesBetweenFragments()
{
    // Two tab presses between "a" and "b", and a 250 ms pause between "b" and "c".
    addCombo(QStringLiteral("kw"), QStringLiteral("a#{key:tab:2}b#{delay:250}c"));
    typeKeys(*fake_, QStringLiteral("kw"));
    QStringList const paste { "Left Ctrl down", "V down", "V up", "Left Ctrl up" };
    QStringList const erase { "Backspace down", "Backspace up", "Backspace down", "Backspace up" };
    // A 100 ms pause before and after the tab presses, and the 12 ms keystroke delay between the
    // two tabs.
    QStringList const tabs { "sleep 100", "Tab down", "Tab up", "sleep 12", "Tab down", "Tab up", "sleep 100" };
    QStringList const pause { "sleep 100", "sleep 250", "sleep 100" };
    // Each text fragment is put on the clipboard and pasted on its own.
    QCOMPARE(fake_->describedRecords(true, true),
        erase + QStringList { "clipboard 'a'" } + paste + tabs + QStringList { "clipboard 'b'" } + paste + pause
            + QStringList { "clipboard 'c'" } + paste);
    QCOMPARE(fake_->target().text(), QStringLiteral("Say a\t\tbc"));
    QTRY_COMPARE_WITH_TIMEOUT(fake_->clipboardContent(), userContent_, 3000);
}

void TestComboManager::answeredInputDialogPausesBeforeErasing()
{
    // The same field name twice: it is asked once, and the answer fills both places.
    addCombo(QStringLiteral("kw"), QStringLiteral("Hi #{input:Name}, #{input:Name}"));
    testsupport::ScriptedInputPrompt::install().answers = QStringList { "Ann" };
    typeKeys(*fake_, QStringLiteral("kw"));
    // The first thing recorded is a 300 ms sleep, before any backspace.
    QCOMPARE(fake_->describedRecords(true).first(), QStringLiteral("sleep 300"));
    QCOMPARE(fake_->target().text(), QStringLiteral("Say Hi Ann, Ann"));
}

void TestComboManager::cancelledInputDialogTypesNothing()
{
    SpCombo const combo = addCombo(QStringLiteral("kw"), QStringLiteral("Hi #{input:Name}"));
    // The user types into the prompt, then cancels.
    testsupport::ScriptedInputPrompt::install().whileAsking = [this] { typeKeys(*fake_, QStringLiteral("an")); };
    typeKeys(*fake_, QStringLiteral("kw"));
    // Cancelling records no input at all, and the keys typed into the prompt are not left in the
    // buffer.
    QVERIFY(fake_->records().isEmpty());
    QVERIFY(ComboManager::instance().currentText().isEmpty());
    QCOMPARE(fake_->soundsPlayed(), 0);
    // No sound and no last use: nothing counts as used.
    QVERIFY(combo->lastUseDateTime().isNull());
    QVERIFY(fake_->isKeyboardHookInstalled());
}

void TestComboManager::answeredInputDialogWaitsForTheTargetInFront_data()
{
    QTest::addColumn<int>("backByItselfAfterMs"); // after the prompt closed; -1: never
    QTest::addColumn<bool>("followsActivation");
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<bool>("activationAsked");
    // Columns: how long until the target returns by itself, whether it returns once activated, and
    // the expected insertion and activation request.
    QTest::newRow("back at once") << 0 << false << true << false;
    QTest::newRow("back after the window manager's delay") << 450 << false << true << false;
    QTest::newRow("back when asked for") << -1 << true << true << true;
    QTest::newRow("never back") << -1 << false << false << true;
}

void TestComboManager::answeredInputDialogWaitsForTheTargetInFront()
{
    QFETCH(int, backByItselfAfterMs);
    QFETCH(bool, followsActivation);
    QFETCH(bool, inserted);
    QFETCH(bool, activationAsked);
    SpCombo const combo = addCombo(QStringLiteral("kw"), QStringLiteral("Dear #{input:Name}"));
    platform::ForegroundWindowInfo const target = fake_->foregroundWindow();
    platform::ForegroundWindowInfo prompt;
    prompt.exists = true;
    // A window of this process with an arbitrary id stands for the prompt.
    prompt.windowId = 0x77;
    prompt.processId = QCoreApplication::applicationPid();
    testsupport::ScriptedInputPrompt& scripted = testsupport::ScriptedInputPrompt::install();
    scripted.answers = QStringList { "Sam" };
    // The prompt comes to the front while the question is asked.
    scripted.whileAsking = [this, prompt] { fake_->setForegroundWindow(prompt); };
    // The focus stays with the closed prompt's process until the window manager gives it back.
    int closedForMs = 0;
    qint64 backAtMs = -1;
    // Adds up the time the engine waits. The target comes back once that reaches
    // backByItselfAfterMs, or once the engine has asked for it to be activated when
    // followsActivation is set; the fake time of its return is kept.
    fake_->setWaitAction([&](int milliseconds) {
        closedForMs += milliseconds;
        bool const back = (backByItselfAfterMs >= 0 && closedForMs >= backByItselfAfterMs)
            || (followsActivation && fake_->activatedWindows().contains(target.windowId));
        if (back && backAtMs < 0) {
            fake_->setForegroundWindow(target);
            backAtMs = fake_->nowMs();
        }
    });
    testsupport::DebugLogRecorder const log;
    typeKeys(*fake_, QStringLiteral("kw"));

    QCOMPARE(fake_->target().text(), inserted ? QStringLiteral("Say Dear Sam") : QStringLiteral("Say kw"));
    // An activation is asked for only in the rows where the target does not come back within the
    // engine's wait.
    QCOMPARE(!fake_->activatedWindows().isEmpty(), activationAsked);
    QCOMPARE(fake_->soundsPlayed(), inserted ? 1 : 0);
    QCOMPARE(combo->lastUseDateTime().isValid(), inserted);
    // Nothing reaches the keyboard while another window has the focus.
    for (FakePlatform::Record const& record : fake_->records())
        if (record.kind == FakePlatform::Record::Kind::Input)
            QVERIFY(backAtMs >= 0 && record.atMs >= backAtMs);
    // One warning when the target never comes back.
    QCOMPARE(log.warnings().filter(QStringLiteral("did not get the focus back")).size(), inserted ? 0 : 1);
}

void TestComboManager::scriptThatDoesNotRunKeepsTheKeyword_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("reason");
    // Columns: the script, whether the snippet is allowed, and the reason reported.
    QTest::newRow("missing script") << "/nonexistent/script.ps1" << true << "its script failed (the log says why)";
    // The number after the colon is the script's time-out: 300 ms.
    QTest::newRow("time-out") << testsupport::fixturePath(QStringLiteral("scripts/slow.ps1")) + ":300" << true
                              << "its script did not finish in time";
    QTest::newRow("never allowed") << testsupport::fixturePath(QStringLiteral("scripts/hello.ps1")) << false
                                   << "it runs a script that came from elsewhere and was not allowed yet. To allow "
                                      "it, open the combo and save it";
}

void TestComboManager::scriptThatDoesNotRunKeepsTheKeyword()
{
    QFETCH(QString, script);
    QFETCH(bool, allowed);
    QFETCH(QString, reason);
    // Scripts run through the interpreter at the fixture path.
    PreferencesManager::instance().setUseCustomPowershellVersion(true);
    PreferencesManager::instance().setCustomPowershellPath(
        testsupport::fixturePath(QStringLiteral("scripts/fake-pwsh")));
    QString const snippet = QStringLiteral("A#{powershell:%1}B").arg(script);
    addCombo(QStringLiteral("kw"), snippet);
    // Allows the scripts of exactly this snippet text.
    if (allowed)
        ScriptConfirmations::instance().allowScriptsOf(snippet);
    QSignalSpy problems(&ComboManager::instance(), &ComboManager::substitutionProblem);
    typeKeys(*fake_, QStringLiteral("kw"));
    // The keyword stays typed, nothing is erased or inserted, and one substitutionProblem signal
    // carries the reason.
    QCOMPARE(fake_->target().text(), QStringLiteral("Say kw"));
    QVERIFY(fake_->describedRecords(true, true).isEmpty());
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems.at(0).at(0).toString(), QStringLiteral("The combo \"kw\" was not expanded: %1.").arg(reason));
}

void TestComboManager::scriptRunsOnceAllowedForItsExactText()
{
    PreferencesManager::instance().setUseCustomPowershellVersion(true);
    PreferencesManager::instance().setCustomPowershellPath(
        testsupport::fixturePath(QStringLiteral("scripts/fake-pwsh")));
    QString const script = testsupport::fixturePath(QStringLiteral("scripts/hello.ps1"));
    QString const allowed = QStringLiteral("[#{powershell:%1}]").arg(script);
    SpCombo const combo = addCombo(QStringLiteral("kw"), allowed);
    ScriptConfirmations::instance().allowScriptsOf(allowed);
    typeKeys(*fake_, QStringLiteral("kw"));
    // The script's output, its newline included, is inserted between the brackets.
    QCOMPARE(fake_->target().text(), QStringLiteral("Say [héllo\n]"));
    // The same script with another time-out is another text: not allowed until its combo is saved. An
    // allowance outlasts a restart.
    combo->setSnippet(QStringLiteral("[#{powershell:%1:5000}]").arg(script));
    // Resetting ScriptConfirmations stands for a restart; allowances are read again.
    ScriptConfirmations::resetForTesting();
    typeKeys(*fake_, QStringLiteral("kw"));
    // The changed snippet is refused, so the typed "kw" stays in the target.
    QCOMPARE(fake_->target().text(), QStringLiteral("Say [héllo\n]kw"));
    ScriptConfirmations::instance().allowScriptsOf(combo->snippet());
    ScriptConfirmations::resetForTesting();
    typeKeys(*fake_, QStringLiteral("kw"));
    // Allowed, and still allowed after the restart: the script's output is inserted again.
    QCOMPARE(fake_->target().text(), QStringLiteral("Say [héllo\n]kw[héllo\n]"));
}

void TestComboManager::scriptsOfTheListInUseAtTheFirstStartAreAllowed()
{
    QString const own = QStringLiteral("#{powershell:/home/u/own.ps1}");
    QString const arrived = QStringLiteral("#{powershell:/home/u/arrived.ps1}");
    addCombo(QStringLiteral("own"), own);
    QVERIFY(ComboManager::instance().saveComboListToFile());
    // Without the confirmations file the next start counts as the first.
    QFile::remove(ScriptConfirmations::filePath());
    // Drops ScriptConfirmations and the manager, then creates the manager again, which loads the
    // list.
    auto const restart = [] {
        ScriptConfirmations::resetForTesting();
        ComboManager::resetForTesting();
        ComboManager::instance();
    };
    // The first start that keeps a list of allowed scripts takes the user's own list as allowed.
    restart();
    QVERIFY(ScriptConfirmations::instance().allowsEveryScriptOf(own));
    QVERIFY(!ScriptConfirmations::instance().allowsEveryScriptOf(arrived));
    // A script that arrived in the list file while Varnel was not running is not.
    addCombo(QStringLiteral("arrived"), arrived);
    QVERIFY(ComboManager::instance().saveComboListToFile());
    restart();
    QVERIFY(ScriptConfirmations::instance().allowsEveryScriptOf(own));
    QVERIFY(!ScriptConfirmations::instance().allowsEveryScriptOf(arrived));
    // The combo list file is as every version reads it: allowing a script does not touch it.
    QByteArray const before = testsupport::readFile(ComboManager::comboListFilePath());
    ScriptConfirmations::instance().allowScriptsOf(arrived);
    QCOMPARE(testsupport::readFile(ComboManager::comboListFilePath()), before);
}

void TestComboManager::exceptionDuringPlaybackRestoresTheHook()
{
    addCombo(QStringLiteral("kw"), QStringLiteral("Hello"));
    ComboManager& manager = ComboManager::instance();
    // Calls the manager directly, without the keyboard hook.
    manager.onCharacterTyped(QStringLiteral("k"));
    // The next synthetic input throws std::runtime_error; it escapes onCharacterTyped, but the
    // hook is installed again and the buffer emptied.
    fake_->failNextSendInput();
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, manager.onCharacterTyped(QStringLiteral("w")));
    QVERIFY(fake_->isKeyboardHookInstalled());
    QVERIFY(manager.currentText().isEmpty());
}

namespace {

/// The records as "begin", "input" (a run of synthetic inputs) and "end", in order.
QStringList substitutionOutline(FakePlatform const& fake)
{
    QStringList outline;
    for (FakePlatform::Record const& record : fake.records()) {
        QString step;
        switch (record.kind) {
        case FakePlatform::Record::Kind::SubstitutionBegun: step = QStringLiteral("begin"); break;
        case FakePlatform::Record::Kind::SubstitutionEnded: step = QStringLiteral("end"); break;
        case FakePlatform::Record::Kind::Input: step = QStringLiteral("input"); break;
        default: continue;
        }
        if (outline.isEmpty() || outline.last() != step || step != QStringLiteral("input"))
            outline.append(step);
    }
    return outline;
}

} // namespace

void TestComboManager::substitutionIsBracketedForThePlatform_data()
{
    QTest::addColumn<QString>("snippet");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<bool>("synthesisFails");
    QTest::addColumn<QStringList>("outline");
    QStringList const whole { "begin", "input", "end" };
    QTest::newRow("pasted") << "Hello" << false << false << whole;
    QTest::newRow("typed key by key, with pauses") << "Hi" << true << false << whole;
    QTest::newRow("fragments and cursor moves") << "a#{key:tab}b#{cursor}c" << false << false << whole;
    // When synthesis throws, the bracket still closes, with no input inside it.
    QTest::newRow("synthesis throws") << "Hello" << false << true << QStringList { "begin", "end" };
}

void TestComboManager::substitutionIsBracketedForThePlatform()
{
    QFETCH(QString, snippet);
    QFETCH(bool, typed);
    QFETCH(bool, synthesisFails);
    QFETCH(QStringList, outline);
    // A sensitive program in front, so the snippet is typed key by key.
    if (typed) {
        testsupport::writeFile(sensitiveApplicationsFilePath(), R"(["ged*"])");
        SensitiveApplicationManager::resetForTesting();
    }
    addCombo(QStringLiteral("kw"), snippet);
    ComboManager& manager = ComboManager::instance();
    manager.onCharacterTyped(QStringLiteral("k"));
    if (synthesisFails) {
        fake_->failNextSendInput();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, manager.onCharacterTyped(QStringLiteral("w")));
    } else {
        manager.onCharacterTyped(QStringLiteral("w"));
    }
    // Every key the substitution synthesises lies inside one bracket, also when it fails.
    QCOMPARE(substitutionOutline(*fake_), outline);
}

namespace {

/// The texts the engine put on the clipboard, in order, as the fake recorded them.
QStringList clipboardChanges(FakePlatform const& fake)
{
    // Keeps only the clipboard changes among the records, in order.
    return fake.describedRecords(false, true).filter(QStringLiteral("clipboard '"));
}

} // namespace

void TestComboManager::restoreAndKeysWaitUntilTheSubstitutionEnds()
{
    addCombo(QStringLiteral("kw"), QStringLiteral("Hello"));
    addCombo(QStringLiteral("zq"), QStringLiteral("A#{delay:5}B"));
    typeKeys(*fake_, QStringLiteral("kw")); // a restore of the user's clipboard is now pending
    QString clipboardInTheWait;
    QString bufferInTheWait;
    // Acts only at the 5 ms delay marker, and only the first time: clipboardInTheWait is null
    // until it is set.
    fake_->setWaitAction([&](int milliseconds) {
        if (milliseconds != 5 || !clipboardInTheWait.isNull())
            return;
        // A long wait inside the playback: the restore delay passes and the user types a keyword.
        QTest::qWait(kClipboardRestoreDelayMs + 200);
        clipboardInTheWait = fake_->clipboardUnicodeText();
        typeKeys(*fake_, QStringLiteral("kw"));
        bufferInTheWait = ComboManager::instance().currentText();
    });
    typeKeys(*fake_, QStringLiteral("zq"));
    fake_->setWaitAction(nullptr);
    // The restore pending from "kw" did not run inside the playback: the clipboard still holds
    // "A".
    QCOMPARE(clipboardInTheWait, QStringLiteral("A"));
    // The keys typed during playback are not in the buffer while it runs.
    QCOMPARE(bufferInTheWait, QString());
    // The keyword typed in the wait is substituted after the playback, not inside it.
    QCOMPARE(clipboardChanges(*fake_),
        (QStringList { "clipboard 'Hello'", "clipboard 'A'", "clipboard 'B'", "clipboard 'Hello'" }));
    // The user's clipboard still comes back after it all.
    QTRY_COMPARE_WITH_TIMEOUT(fake_->clipboardContent(), userContent_, 3 * kClipboardRestoreDelayMs);
}

void TestComboManager::keysTypedDuringASubstitutionAreMatchedAfterIt_data()
{
    QTest::addColumn<QString>("typedInTheWait");
    QTest::addColumn<QString>("bufferAfter");
    QTest::addColumn<int>("substitutions");
    // "x", a backspace, then "kw" leaves "kw" at the end: a second substitution follows and the
    // buffer ends empty.
    QTest::newRow("keyword typed last") << "x\bkw"
                                        << "" << 2;
    // Keys after the keyword, so there is no match and all four stay in the buffer.
    QTest::newRow("keyword with keys after it") << "kwab"
                                                << "kwab" << 1;
    // The backspace edits the buffer and the space ends the word, leaving "d".
    QTest::newRow("backspace and break") << "ab\bc d"
                                         << "d" << 1;
}

void TestComboManager::keysTypedDuringASubstitutionAreMatchedAfterIt()
{
    QFETCH(QString, typedInTheWait);
    QFETCH(QString, bufferAfter);
    QFETCH(int, substitutions);
    SpCombo const combo = addCombo(QStringLiteral("kw"), QStringLiteral("Hi#{delay:5}!"));
    bool typed = false;
    fake_->setWaitAction([&](int milliseconds) {
        // Types the keys once, in the middle of the snippet's delay.
        if (milliseconds == 5 && !typed) {
            typed = true;
            typeKeys(*fake_, typedInTheWait);
        }
    });
    typeKeys(*fake_, QStringLiteral("kw"));
    fake_->setWaitAction(nullptr);
    QCOMPARE(ComboManager::instance().currentText(), bufferAfter);
    QCOMPARE(clipboardChanges(*fake_).count(QStringLiteral("clipboard 'Hi'")), substitutions);
}

void TestComboManager::pausingStopsARunningSubstitution_data()
{
    QTest::addColumn<bool>("byShortcut");
    QTest::newRow("pause shortcut held back by the pause") << true;
    QTest::newRow("paused from a menu") << false;
}

void TestComboManager::pausingStopsARunningSubstitution()
{
    QFETCH(bool, byShortcut);
    PreferencesManager& prefs = PreferencesManager::instance();
    prefs.setEnableAppEnableDisableShortcut(true);
    // Ctrl+Alt+P turns the application on and off.
    prefs.setAppEnableDisableShortcut(std::make_shared<Shortcut>(Qt::ControlModifier | Qt::AltModifier, Qt::Key_P));
    // What the main window does with the shortcut.
    QMetaObject::Connection const toggle
        = connect(&InputManager::instance(), &InputManager::appEnableDisableShortcutTriggered, this,
            [&prefs] { prefs.setVarnelEnabled(!prefs.varnelEnabled()); });
    fake_->setHoldsKeysDuringPauses(true);
    addCombo(QStringLiteral("kw"), QStringLiteral("A#{delay:60000}B"));
    // Pauses in the middle of the 60 s delay, by the shortcut or directly through the preference.
    fake_->setWaitAction([&](int milliseconds) {
        if (milliseconds != 60000)
            return;
        if (byShortcut)
            fake_->pressKeyWith({ vk::LControl, vk::LMenu }, 'P');
        else
            prefs.setVarnelEnabled(false);
    });
    typeKeys(*fake_, QStringLiteral("kw"));
    fake_->setWaitAction(nullptr);
    disconnect(toggle);
    QVERIFY(!prefs.varnelEnabled());
    // The snippet stops at "A": "B" is never inserted.
    QCOMPARE(fake_->target().text(), QStringLiteral("Say A"));
    // The user's clipboard still comes back after the stopped substitution.
    QTRY_COMPARE_WITH_TIMEOUT(fake_->clipboardContent(), userContent_, 3 * kClipboardRestoreDelayMs);
    // Resumed, the next keyword is substituted in full.
    prefs.setVarnelEnabled(true);
    addCombo(QStringLiteral("zq"), QStringLiteral("C"));
    // The space ends the earlier word, so "zq" is matched on its own.
    typeKeys(*fake_, QStringLiteral(" zq"));
    QCOMPARE(fake_->target().text(), QStringLiteral("Say A C"));
}

void TestComboManager::theListIsLoadedBeforeKeysAreWatched()
{
    addCombo(QStringLiteral("kw"), QStringLiteral("Hello"));
    QVERIFY(ComboManager::instance().saveComboListToFile());
    ComboManager::resetForTesting();
    InputManager::resetForTesting();
    // The file disappears the moment the keyboard is watched: a list read after that is empty.
    fake_->setKeyboardHookInstallAction([] { QFile::remove(ComboManager::comboListFilePath()); });
    // Creating the manager loads the list; one combo in it shows the list was read before the hook
    // was installed.
    ComboList const& list = ComboManager::instance().comboListRef();
    fake_->setKeyboardHookInstallAction(nullptr);
    QCOMPARE(list.size(), 1);
    typeKeys(*fake_, QStringLiteral("kw"));
    QCOMPARE(fake_->target().text(), QStringLiteral("Say Hello"));
}

void TestComboManager::customSoundFallsBackWhenUnusable()
{
    PreferencesManager& prefs = PreferencesManager::instance();
    // A sound file that does not exist turns the custom-sound preference off.
    prefs.setCustomSoundPath(QDir::temp().filePath(QStringLiteral("varnel-no-such-sound.wav")));
    ComboManager::instance().loadSoundFromPreferences();
    QVERIFY(!prefs.useCustomSound());
    // With sounds for combos off, playSound plays nothing, even though a usable custom sound is
    // set.
    prefs.setPlaySoundOnCombo(false);
    prefs.setUseCustomSound(true);
    prefs.setCustomSoundPath(soundPath_);
    ComboManager::instance().loadSoundFromPreferences();
    ComboManager::instance().playSound();
    QCOMPARE(fake_->soundsPlayed(), 0);
}

void TestComboManager::listAndLastUseSurviveARestart()
{
    SpCombo const combo = addCombo(QStringLiteral("kw"), QStringLiteral("Hello"));
    typeKeys(*fake_, QStringLiteral("kw"));
    QSignalSpy saved(&ComboManager::instance(), &ComboManager::comboListWasSaved);
    QVERIFY(ComboManager::instance().saveComboListToFile());
    QCOMPARE(saved.count(), 1);
    QVERIFY(QFile::exists(ComboManager::comboListFilePath()));
    // Last-use times are saved apart from the list file.
    saveComboLastUseDateTimes(ComboManager::instance().comboListRef());
    ComboManager::resetForTesting();
    ComboList const& reloaded = ComboManager::instance().comboListRef();
    auto const found = reloaded.findByKeyword(QStringLiteral("kw"));
    QVERIFY(found != reloaded.end());
    // Compared in milliseconds, the precision the reloaded time is checked at.
    QCOMPARE((*found)->lastUseDateTime().toMSecsSinceEpoch(), combo->lastUseDateTime().toMSecsSinceEpoch());
    typeKeys(*fake_, QStringLiteral("kw")); // the new manager listens to the keyboard
    QCOMPARE(fake_->target().text(), QStringLiteral("Say HelloHello"));
}

// Drops the manager singletons after the last test.
void TestComboManager::cleanupTestCase()
{
    ComboManager::resetForTesting();
    InputManager::resetForTesting();
}

QTEST_MAIN(TestComboManager)
#include "tst_combomanager.moc"
