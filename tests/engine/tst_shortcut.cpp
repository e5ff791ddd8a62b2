/*
 * Checks the Shortcut value type. It covers which modifier and key pairs are valid, the text form
 * that names Meta "Win", and parsing from text, which gives a null pointer on empty or malformed
 * input. It also covers equality by key combination and sameShortcut on shared pointers, including
 * null.
 */
#include "data/Shortcut.h"
#include <QtTest>

class TestShortcut : public QObject {
    Q_OBJECT
private slots:
    void validityAndText_data();
    void validityAndText();
    void fromString();
    void invalidTextGivesNull_data();
    void invalidTextGivesNull();
    void equality();
};

void TestShortcut::validityAndText_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("text");
    // A valid shortcut needs a known key and a modifier other than Shift alone. The keypad
    // modifier by itself does not count. Invalid shortcuts still print text, and a null text skips
    // the text check.
    QTest::newRow("shift alone") << int(Qt::ShiftModifier) << int(Qt::Key_A) << false << "Shift+A";
    QTest::newRow("ctrl shift") << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::Key_A) << true
                                << "Ctrl+Shift+A";
    QTest::newRow("win alt") << int(Qt::MetaModifier | Qt::AltModifier) << int(Qt::Key_K) << true << "Win+Alt+K";
    QTest::newRow("unknown key") << int(Qt::ControlModifier) << int(Qt::Key_unknown) << false << QString();
    QTest::newRow("no key") << int(Qt::ControlModifier) << 0 << false << QString();
    QTest::newRow("bare key") << 0 << int(Qt::Key_F5) << false << "F5";
    QTest::newRow("keypad only") << int(Qt::KeypadModifier) << int(Qt::Key_5) << false << QString();
}

void TestShortcut::validityAndText()
{
    QFETCH(int, modifiers);
    QFETCH(int, key);
    QFETCH(bool, valid);
    QFETCH(QString, text);
    Shortcut const shortcut(Qt::KeyboardModifiers(modifiers), key);
    QCOMPARE(shortcut.isValid(), valid);
    QCOMPARE(shortcut.key(), key);
    QCOMPARE(int(shortcut.modifiers()), modifiers);
    if (!text.isNull())
        QCOMPARE(shortcut.toString(), text);
    QVERIFY(!shortcut.toString().contains(QStringLiteral("Meta")));
}

void TestShortcut::fromString()
{
    QVERIFY(!Shortcut::fromString(QString()));
    SpShortcut const parsed = Shortcut::fromString(QStringLiteral("Ctrl+Alt+B"));
    QVERIFY(parsed);
    // 0x0C000042 is Qt's Control and Alt modifier bits together with Key_B.
    QCOMPARE(parsed->keyCombination(), 0x0C000042);
    // The round trip is compared lower-cased. "Ctrl++" reads as Ctrl with the plus key, while
    // "Ctrl++A" below is refused.
    for (QString const& text : { QStringLiteral("ctrl+shift+f12"), QStringLiteral("Ctrl++") }) {
        SpShortcut const read = Shortcut::fromString(text);
        QVERIFY2(read, qPrintable(text));
        QCOMPARE(read->toString().toLower(), text.toLower());
    }
    // The bits are Control, Alt and Shift with Key_V, printed in the order Ctrl, Alt, Shift.
    Shortcut const stored(0x0E000056);
    QCOMPARE(stored.toString(), QStringLiteral("Ctrl+Alt+Shift+V"));
}

void TestShortcut::invalidTextGivesNull_data()
{
    QTest::addColumn<QString>("text");
    for (char const* text : { "Ctrl+", "Ctrl+Foo", "+", "Ctrl++A", "Ctrl+A, Ctrl+B" })
        QTest::newRow(text) << QString::fromLatin1(text);
}

void TestShortcut::invalidTextGivesNull()
{
    QFETCH(QString, text);
    QVERIFY(!Shortcut::fromString(text));
}

void TestShortcut::equality()
{
    Shortcut const a(Qt::ControlModifier, Qt::Key_A);
    Shortcut const b(Qt::AltModifier, Qt::Key_A);
    QVERIFY(a != b);
    QVERIFY(a == Shortcut(a.keyCombination()));
    // sameShortcut compares values: it is false when only one side is null and true for two
    // separate objects holding equal shortcuts.
    QVERIFY(!sameShortcut(nullptr, std::make_shared<Shortcut>(a)));
    QVERIFY(sameShortcut(std::make_shared<Shortcut>(a), std::make_shared<Shortcut>(a.keyCombination())));
}

QTEST_GUILESS_MAIN(TestShortcut)
#include "tst_shortcut.moc"
