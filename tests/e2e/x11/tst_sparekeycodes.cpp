// Lending spare keycodes to keysyms: a keysym keeps its keycode while it carries it, and the
// keycodes are lent in turn so that one gets another keysym as late as possible.
#include "platform/x11/X11SpareKeycodes.h"
#include <QtTest>

using namespace platform;

namespace {
// Tests of X11SpareKeycodes. Each test starts from a fresh object and lends keysyms through lend,
// with all four spare keycodes and nothing in use unless it says otherwise. It then checks the
// keycode returned, the lent flag, and what carried() and isLentKeycode report.
constexpr quint32 kEacute = 0xE9, kEuroSign = 0x20AC, kUdiaeresis = 0xFC, kAdiaeresis = 0xE4;
QList<quint32> const kSpare { 93, 250, 251, 252 };

struct Lending {
    quint32 keycode = 0;
    bool lent = false;
};

// Wraps keycodeFor, which returns the keycode and sets lent through its out-parameter.
Lending lend(
    X11SpareKeycodes& spare, quint32 keysym, QSet<quint32> const& inUse = {}, QList<quint32> const& available = kSpare)
{
    Lending result;
    result.keycode = spare.keycodeFor(keysym, available, inUse, result.lent);
    return result;
}
} // namespace

class TestX11SpareKeycodes : public QObject {
    Q_OBJECT

private slots:
    void lentFromTheTopInTurn();
    void aKeysymKeepsItsKeycodeUntilReturned();
    void keycodesInUseAreNotTaken();
    void lentKeycodesStaySpareWhenTheKeymapShowsThemTaken();
};

void TestX11SpareKeycodes::lentFromTheTopInTurn()
{
    X11SpareKeycodes spare;
    QList<quint32> keycodes;
    for (quint32 keysym : { kEacute, kEuroSign, kUdiaeresis, kAdiaeresis, quint32(0x100) })
        keycodes.append(lend(spare, keysym).keycode);
    // The four keysyms take 252, 251, 250 and 93, from the top down. The fifth, 0x100, wraps
    // around to 252 and displaces kEacute.
    QCOMPARE(keycodes, (QList<quint32> { 252, 251, 250, 93, 252 }));
    QCOMPARE(spare.carried().value(252), quint32(0x100));
    QVERIFY(!spare.carried().values().contains(kEacute));
}

void TestX11SpareKeycodes::aKeysymKeepsItsKeycodeUntilReturned()
{
    X11SpareKeycodes spare;
    Lending const first = lend(spare, kEacute);
    QVERIFY(first.lent);
    Lending const again = lend(spare, kEacute);
    QCOMPARE(again.keycode, first.keycode);
    QVERIFY(!again.lent); // no remapping needed
    // returnAll empties carried() but does not restart the turn.
    spare.returnAll();
    QVERIFY(spare.carried().isEmpty());
    Lending const afterReturn = lend(spare, kEacute);
    QVERIFY(afterReturn.lent);
    QCOMPARE(afterReturn.keycode, quint32(251)); // the turn goes on
}

void TestX11SpareKeycodes::keycodesInUseAreNotTaken()
{
    X11SpareKeycodes spare;
    // With 252 and 251 in use, the turn skips down to 250.
    QCOMPARE(lend(spare, kEacute, { 252, 251 }).keycode, quint32(250));
    // Every spare keycode is in use, so 0 comes back for no keycode.
    QCOMPARE(lend(spare, kEuroSign, { 250, 93, 252, 251 }).keycode, quint32(0));
}

void TestX11SpareKeycodes::lentKeycodesStaySpareWhenTheKeymapShowsThemTaken()
{
    X11SpareKeycodes spare;
    QCOMPARE(lend(spare, kEacute).keycode, quint32(252));
    QVERIFY(spare.isLentKeycode(252));
    QVERIFY(!spare.isLentKeycode(251));
    // The keymap read after the remapping shows 252 carrying its keysym.
    QList<quint32> const keymapSpare { 93, 250, 251 };
    // 252 is no longer in the available list, yet it still goes to kEacute, which carries it.
    QCOMPARE(lend(spare, kEacute, {}, keymapSpare).keycode, quint32(252));
    QCOMPARE(lend(spare, kEuroSign, {}, keymapSpare).keycode, quint32(251));
    QCOMPARE(lend(spare, kUdiaeresis, {}, keymapSpare).keycode, quint32(250));
    QCOMPARE(lend(spare, kAdiaeresis, {}, keymapSpare).keycode, quint32(93));
    // The turn wraps back to 252 even though the keymap no longer lists it as spare.
    QCOMPARE(lend(spare, 0x100, {}, keymapSpare).keycode, quint32(252));
}

QTEST_GUILESS_MAIN(TestX11SpareKeycodes)
#include "tst_sparekeycodes.moc"
