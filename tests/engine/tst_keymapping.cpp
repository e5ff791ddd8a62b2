/*
 * Checks the mapping between Qt key codes and platform virtual keys that KeyMapping builds from a
 * 256-entry base table and the platform's layout translation. Lookups run both ways, Qt key to
 * virtual key and virtual key to Qt key, with zero and Key_unknown as the "no mapping" results.
 * Building the singleton asks the fake platform to translate layout characters. A table of the
 * wrong size makes the constructor throw a tolvu::Exception. A static helper turns Qt modifiers
 * into hotkey modifier bits.
 */
#include "data/KeyMapping.h"
#include "support/TestSupport.h"
#include "tolvu/Exception.h"
#include <QtTest>

class TestKeyMapping : public QObject {
    Q_OBJECT
private slots:
    void init();
    void reverseMapping_data();
    void reverseMapping();
    void forwardMapping_data();
    void forwardMapping();
    void layoutCharactersComeFromTheOwnLayout();
    void invalidBaseTableIsRefused();
    void hotkeyModifiers();
};

// Clearing the singleton and installing a fresh fake before each test makes every test build the
// table anew from the fake.
void TestKeyMapping::init()
{
    KeyMapping::resetForTesting();
    testsupport::installFakePlatform();
}

// Where several virtual keys give one Qt key, the reverse lookup must return the highest of them:
// 0xA0 maps forward to Key_Shift, yet Key_Shift maps back to 0xA1. Key_0 and Key_9 map to the
// keypad codes rather than the digit row. Zero means no mapping.
void TestKeyMapping::reverseMapping_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<quint32>("virtualKey");
    QTest::newRow("Key_0 is the keypad's") << int(Qt::Key_0) << quint32(0x60);
    QTest::newRow("Key_9 is the keypad's") << int(Qt::Key_9) << quint32(0x69);
    QTest::newRow("letter") << int(Qt::Key_A) << quint32(0x41);
    QTest::newRow("shift, highest") << int(Qt::Key_Shift) << quint32(0xA1);
    QTest::newRow("control, highest") << int(Qt::Key_Control) << quint32(0xA3);
    QTest::newRow("alt, highest") << int(Qt::Key_Alt) << quint32(0xA5);
    QTest::newRow("meta, highest") << int(Qt::Key_Meta) << quint32(0x5C);
    QTest::newRow("clear, highest") << int(Qt::Key_Clear) << quint32(0xFE);
    QTest::newRow("enter") << int(Qt::Key_Enter) << quint32(0x0D);
    QTest::newRow("return is not mapped") << int(Qt::Key_Return) << quint32(0);
    QTest::newRow("punctuation from layout") << int(Qt::Key_Semicolon) << quint32(0xBA);
    QTest::newRow("F24") << int(Qt::Key_F24) << quint32(0x87);
    QTest::newRow("not in table") << int(Qt::Key_F35) << quint32(0);
}

void TestKeyMapping::reverseMapping()
{
    QFETCH(int, key);
    QFETCH(quint32, virtualKey);
    QCOMPARE(KeyMapping::instance().virtualKeyFromQtKey(key), virtualKey);
}

void TestKeyMapping::forwardMapping_data()
{
    QTest::addColumn<quint32>("virtualKey");
    QTest::addColumn<int>("key");
    QTest::newRow("letter upper-cased") << quint32(0x41) << int(Qt::Key_A);
    QTest::newRow("digit row") << quint32(0x31) << int(Qt::Key_1);
    QTest::newRow("keypad") << quint32(0x61) << int(Qt::Key_1);
    QTest::newRow("enter") << quint32(0x0D) << int(Qt::Key_Enter);
    QTest::newRow("gap") << quint32(0x3A) << int(Qt::Key_unknown);
    QTest::newRow("left shift") << quint32(0xA0) << int(Qt::Key_Shift);
    QTest::newRow("media") << quint32(0xB3) << int(Qt::Key_MediaTogglePlayPause);
    QTest::newRow("oem minus") << quint32(0xBD) << int(Qt::Key_Minus);
    QTest::newRow("zoom") << quint32(0xFB) << int(Qt::Key_Zoom);
    QTest::newRow("out of range") << quint32(0x100) << int(Qt::Key_unknown);
}

void TestKeyMapping::forwardMapping()
{
    QFETCH(quint32, virtualKey);
    QFETCH(int, key);
    QCOMPARE(KeyMapping::instance().qtKeyFromVirtualKey(virtualKey), key);
}

void TestKeyMapping::layoutCharactersComeFromTheOwnLayout()
{
    // KeyMapping::instance() reads this fake when it builds the table just below, so setting a
    // foreground application on it checks that only the own layout is asked, not that
    // application's.
    platform::FakePlatform& fake = testsupport::installFakePlatform();
    fake.setForegroundApplication(QStringLiteral("/usr/bin/editor"));
    KeyMapping::instance();
    QVERIFY(!fake.translationCalls().isEmpty());
    for (auto const& call : fake.translationCalls())
        QCOMPARE(call.request, platform::TranslationRequest::OwnLayoutKeepState);
    QCOMPARE(KeyMapping::baseTable().size(), 256);
}

void TestKeyMapping::invalidBaseTableIsRefused()
{
    // The base table has 256 entries, so dropping one leaves 255. Reaching QFAIL means the
    // constructor accepted the short table instead of throwing.
    QVector<int> table = KeyMapping::baseTable();
    table.removeLast();
    try {
        KeyMapping mapping(table);
        QFAIL("a short table was accepted");
    } catch (tolvu::Exception const& e) {
        QCOMPARE(e.messageText(), QStringLiteral("The base key mapping table is invalid."));
    }
}

void TestKeyMapping::hotkeyModifiers()
{
    // The expected values add up per-modifier bits: Alt gives 1, Control with Shift gives 6, and
    // Meta with the keypad modifier gives 8.
    QCOMPARE(KeyMapping::hotkeyModifiersFromQtModifiers(Qt::AltModifier), 1u);
    QCOMPARE(KeyMapping::hotkeyModifiersFromQtModifiers(Qt::ControlModifier | Qt::ShiftModifier), 6u);
    QCOMPARE(KeyMapping::hotkeyModifiersFromQtModifiers(Qt::MetaModifier | Qt::KeypadModifier), 8u);
}

QTEST_GUILESS_MAIN(TestKeyMapping)
#include "tst_keymapping.moc"
