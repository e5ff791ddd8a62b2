// The X11 key translator on keymaps compiled from layout names, as desktops configure them: the
// keymap of a bare X server cannot be switched to these layouts, the translation is the same.
// Keycodes are those of the evdev rules (AE02 = 11, AD01 = 24, AD03 = 26, AD11 = 34, AE12 = 21,
// AC11 = 48, LFSH = 50, RALT = 108).
#include "platform/PlatformTypes.h"
#include "platform/x11/X11CoreKeysyms.h"
#include "platform/x11/X11Keyboard.h"
#include <QtTest>

using namespace platform;

namespace {
constexpr quint32 kAe02 = 11, kAd01 = 24, kAd03 = 26, kAd11 = 34, kAe12 = 21, kAc11 = 48, kLeftShift = 50,
                  kRightAlt = 108;
// Keysyms that the remapping test writes into a spare keycode. The uppercase one is used both
// alone and doubled, to check case folding.
constexpr quint32 kUdiaeresis = 0xFC, kCapitalUdiaeresis = 0xDC, kEuroSign = 0x20AC, kDeadAcute = 0xFE51;
// The one-character text that translate yields for a real key event on a key with no symbol at
// all.
QString const kUntranslatable = QString(QChar(X11Keyboard::kUntranslatableKeyText));

// Bit flags combined in the modifiers column. strokeOf turns each set bit into held-key entries in
// keyboardState.
enum Modifier { None = 0, Shift = 1, AltGr = 2 };

/// A key-down of `keycode` as the input manager hands it to the translation.
KeyStroke strokeOf(
    X11Keyboard const& keyboard, quint32 keycode, int modifiers, X11KeyboardState const& at = X11KeyboardState())
{
    KeyStroke stroke;
    // The virtual key is looked up under the snapshot `at`, so a keycode remapped after the press
    // still resolves through the mapping that held when it went down.
    stroke.virtualKey = keyboard.virtualKeyForKeycode(keycode, at);
    stroke.scanCode = keycode;
    if (modifiers & Shift)
        stroke.keyboardState[vk::Shift] = stroke.keyboardState[vk::LShift] = 0x80;
    if (modifiers & AltGr)
        stroke.keyboardState[vk::RMenu] = 0x80;
    return stroke;
}

/// "text" for a stroke with text, "<dead>" for a dead key or a sequence under way, "" for none.
QString translated(X11Keyboard& keyboard, KeyStroke const& stroke, X11KeyboardState const& at)
{
    QString text;
    // The third argument true marks a real key event, which advances dead-key and compose
    // sequences. translate returns a negative value while a dead key or sequence is pending, and
    // otherwise the number of valid characters in text. left() keeps only those.
    int const result = keyboard.translate(stroke, at, true, text);
    return result < 0 ? QStringLiteral("<dead>") : text.left(qMax(result, 0));
}
} // namespace

class TestX11KeyTranslation : public QObject {
    Q_OBJECT

private slots:
    void layoutKeys_data();
    void layoutKeys();
    void deadKeysAndCompose_data();
    void deadKeysAndCompose();
    void remappedKeycodeReadsTheMappingInForceWhenPressed_data();
    void remappedKeycodeReadsTheMappingInForceWhenPressed();
    void keyWithoutAnySymbolEndsTheWord();
    void coreKeysymRules_data();
    void coreKeysymRules();
};

void TestX11KeyTranslation::layoutKeys_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<quint32>("keycode");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");
    QTest::newRow("French e-acute key") << "fr" << kAe02 << int(None) << QStringLiteral("\u00e9");
    QTest::newRow("French e-acute key, shifted digit") << "fr" << kAe02 << int(Shift) << QStringLiteral("2");
    QTest::newRow("French AltGr euro") << "fr" << kAd03 << int(AltGr) << QStringLiteral("\u20ac");
    QTest::newRow("German u-umlaut key") << "de" << kAd11 << int(None) << QStringLiteral("\u00fc");
    QTest::newRow("German u-umlaut key, shifted") << "de" << kAd11 << int(Shift) << QStringLiteral("\u00dc");
    QTest::newRow("German AltGr euro") << "de" << kAd03 << int(AltGr) << QStringLiteral("\u20ac");
    QTest::newRow("German AltGr at sign") << "de" << kAd01 << int(AltGr) << QStringLiteral("@");
    QTest::newRow("German q without AltGr") << "de" << kAd01 << int(None) << QStringLiteral("q");
}

void TestX11KeyTranslation::layoutKeys()
{
    QFETCH(QString, layout);
    QFETCH(quint32, keycode);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    X11Keyboard keyboard;
    QVERIFY(keyboard.loadFromNames(layout));
    // One snapshot serves both translations below, so they see the same keymap.
    X11KeyboardState const at = keyboard.state();
    QCOMPARE(translated(keyboard, strokeOf(keyboard, keycode, modifiers, at), at), expected);
    // A look at the key alone (building a key table) gives the same text.
    QString text;
    // A look only (false): the return value is not checked, only the text it fills in.
    keyboard.translate(strokeOf(keyboard, keycode, modifiers, at), at, false, text);
    QCOMPARE(text, expected);
}

void TestX11KeyTranslation::deadKeysAndCompose_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QList<quint32>>("keycodes");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("German dead acute, e")
        << "de" << QString() << QList<quint32> { kAe12, kAd03 } << QStringList { "<dead>", "\u00e9" };
    // The dead acute combines with the u-umlaut key's symbol into a single precomposed character.
    QTest::newRow("German dead acute, u-umlaut key")
        << "de" << QString() << QList<quint32> { kAe12, kAd11 } << QStringList { "<dead>", "\u01d8" };
    QTest::newRow("US international dead acute, e")
        << "us(intl)" << QString() << QList<quint32> { kAc11, kAd03 } << QStringList { "<dead>", "\u00e9" };
    QTest::newRow("Compose on right Alt, apostrophe, e")
        << "us"
        << "compose:ralt" << QList<quint32> { kRightAlt, kAc11, kAd03 } << QStringList { "<dead>", "<dead>", "\u00e9" };
    // The last key shows that a finished sequence leaves no state behind: the same key then gives
    // its plain letter.
    QTest::newRow("Compose sequence, then a plain key")
        << "us"
        << "compose:ralt" << QList<quint32> { kRightAlt, kAc11, kAd03, kAd03 }
        << QStringList { "<dead>", "<dead>", "\u00e9", "e" };
}

void TestX11KeyTranslation::deadKeysAndCompose()
{
    QFETCH(QString, layout);
    QFETCH(QString, options);
    QFETCH(QList<quint32>, keycodes);
    QFETCH(QStringList, expected);
    QString variant;
    if (layout.endsWith(QLatin1Char(')'))) {
        // For "us(intl)", section('(', 1) gives "intl)" and chopped(1) leaves the variant "intl".
        // The next line keeps the layout "us".
        variant = layout.section(QLatin1Char('('), 1).chopped(1);
        layout = layout.section(QLatin1Char('('), 0, 0);
    }
    X11Keyboard keyboard;
    QVERIFY(keyboard.loadFromNames(layout, variant, options));
    QStringList seen;
    for (quint32 keycode : keycodes) {
        // Each key gets a fresh snapshot, as at each press, while the pending dead-key or compose
        // progress stays in the same keyboard object across the loop.
        X11KeyboardState const at = keyboard.state();
        seen.append(translated(keyboard, strokeOf(keyboard, keycode, None, at), at));
    }
    QCOMPARE(seen, expected);
}

void TestX11KeyTranslation::remappedKeycodeReadsTheMappingInForceWhenPressed_data()
{
    QTest::addColumn<QList<quint32>>("keysyms");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one keysym") << QList<quint32> { kUdiaeresis } << int(None) << QStringLiteral("\u00fc");
    QTest::newRow("one keysym, Shift gives its uppercase")
        << QList<quint32> { kUdiaeresis } << int(Shift) << QStringLiteral("\u00dc");
    // A lone uppercase keysym is read as a lowercase and uppercase pair, so the unshifted level
    // gives lowercase. When the same keysym is written on both levels, it stays uppercase.
    QTest::newRow("uppercase keysym alone reads lowercase")
        << QList<quint32> { kCapitalUdiaeresis } << int(None) << QStringLiteral("\u00fc");
    QTest::newRow("same keysym on both levels")
        << QList<quint32> { kCapitalUdiaeresis, kCapitalUdiaeresis } << int(None) << QStringLiteral("\u00dc");
    QTest::newRow("symbol without case") << QList<quint32> { kEuroSign } << int(Shift) << QStringLiteral("\u20ac");
    QTest::newRow("dead key") << QList<quint32> { kDeadAcute } << int(None) << QStringLiteral("<dead>");
}

void TestX11KeyTranslation::remappedKeycodeReadsTheMappingInForceWhenPressed()
{
    QFETCH(QList<quint32>, keysyms);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    X11Keyboard keyboard;
    QVERIFY(keyboard.loadFromNames(QStringLiteral("us")));
    // Spare keycodes carry no symbols in the loaded keymap, as keyWithoutAnySymbolEndsTheWord
    // checks. The last one is used here.
    QVERIFY(!keyboard.spareKeycodes().isEmpty());
    quint32 const spare = keyboard.spareKeycodes().constLast();

    // A tool gives the spare keycode a keysym, the key goes down, the tool empties the keycode again.
    keyboard.noteKeyMappingChange(spare, int(keysyms.size()), QVector<quint32>(keysyms.cbegin(), keysyms.cend()));
    // The snapshot falls between the remap and the clearing. The translation must read the
    // remapped keysyms from it, although the keyboard now holds 0 for that keycode.
    X11KeyboardState const whenPressed = keyboard.state();
    keyboard.noteKeyMappingChange(spare, 1, { 0 });
    QCOMPARE(translated(keyboard, strokeOf(keyboard, spare, modifiers, whenPressed), whenPressed), expected);
}

void TestX11KeyTranslation::keyWithoutAnySymbolEndsTheWord()
{
    X11Keyboard keyboard;
    QVERIFY(keyboard.loadFromNames(QStringLiteral("us")));
    // value(0) yields 0 for an empty list, which the next line rejects.
    quint32 const spare = keyboard.spareKeycodes().value(0);
    QVERIFY(spare != 0);
    X11KeyboardState const at = keyboard.state();
    QCOMPARE(translated(keyboard, strokeOf(keyboard, spare, None, at), at), kUntranslatable);
    // Emptied by a mapping request, the key means nothing either.
    keyboard.noteKeyMappingChange(kAd01, 2, { 0, 0 });
    X11KeyboardState const emptied = keyboard.state();
    QCOMPARE(translated(keyboard, strokeOf(keyboard, kAd01, None, emptied), emptied), kUntranslatable);
    // Only a real key event marks the end of a word; a look at the key alone gives nothing.
    QString text;
    // A look only yields no untranslatable character and reports 0 characters.
    QCOMPARE(keyboard.translate(strokeOf(keyboard, spare, None, at), at, false, text), 0);
    // A key with symbols and no text (Shift) is no such key.
    QCOMPARE(translated(keyboard, strokeOf(keyboard, kLeftShift, None, at), at), QString());
}

void TestX11KeyTranslation::coreKeysymRules_data()
{
    QTest::addColumn<QList<quint32>>("keysyms");
    QTest::addColumn<quint32>("group");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("capsLock");
    QTest::addColumn<quint32>("expected");
    // Latin keysyms equal their character codes, so character literals serve as keysyms.
    quint32 const a = 'a', capitalA = 'A', one = '1', exclam = '!', greekAlpha = 0x7E1, greekCapitalAlpha = 0x7C1;
    QTest::newRow("letter alone") << QList<quint32> { a } << 0u << false << false << a;
    QTest::newRow("letter alone, Shift") << QList<quint32> { a } << 0u << true << false << capitalA;
    QTest::newRow("letter alone, Caps Lock") << QList<quint32> { a } << 0u << false << true << capitalA;
    QTest::newRow("uppercase alone") << QList<quint32> { capitalA } << 0u << false << false << a;
    QTest::newRow("pair") << QList<quint32> { one, exclam } << 0u << true << false << exclam;
    // Caps Lock does not pick the second level for a pair without letter case, so the digit stays.
    QTest::newRow("pair, Caps Lock leaves digits") << QList<quint32> { one, exclam } << 0u << false << true << one;
    // Group 1 with Shift takes index group*2 + shift = 1*2 + 1 = 3, the fourth keysym.
    QTest::newRow("second group") << QList<quint32> { a, capitalA, greekAlpha, greekCapitalAlpha } << 1u << true
                                  << false << greekCapitalAlpha;
    // Group 1 is asked for but only two keysyms exist, so group 0 is used, unshifted: one.
    QTest::newRow("missing group falls back to the first")
        << QList<quint32> { one, exclam } << 1u << false << false << one;
    // With no keysyms at all the result is 0.
    QTest::newRow("nothing") << QList<quint32> {} << 0u << false << false << 0u;
}

void TestX11KeyTranslation::coreKeysymRules()
{
    QFETCH(QList<quint32>, keysyms);
    QFETCH(quint32, group);
    QFETCH(bool, shift);
    QFETCH(bool, capsLock);
    QFETCH(quint32, expected);
    // keysymAt takes a QVector, so the fetched list is copied into one.
    QCOMPARE(x11core::keysymAt(QVector<quint32>(keysyms.cbegin(), keysyms.cend()), group, shift, capsLock), expected);
}

QTEST_GUILESS_MAIN(TestX11KeyTranslation)
#include "tst_keytranslation.moc"
