/*
 * Tests that the global shortcut manager registers hot keys with the platform layer, routes each
 * press to the shortcut made for that key, and unregisters keys on removeAll and when the manager
 * is destroyed. init resets the manager singleton and installs a fresh fake platform before every
 * test, so registrations and taken keys do not carry over between tests.
 */
#include "platform/fake/FakePlatform.h"
#include "support/TestSupport.h"
#include "tolvu/Exception.h"
#include "tolvu/GlobalShortcut.h"
#include "tolvu/GlobalShortcutManager.h"
#include <QSignalSpy>
#include <QtTest>

using namespace platform;
using tolvu::GlobalShortcut;
using tolvu::globalShortcutManager;
using tolvu::GlobalShortcutManager;

namespace {
constexpr int kCtrlAltShift = hotkeymod::Control | hotkeymod::Alt | hotkeymod::Shift;
}

class TestGlobalShortcut : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        GlobalShortcutManager::resetForTesting();
        fake_ = &testsupport::installFakePlatform();
    }
    void cleanupTestCase() { GlobalShortcutManager::resetForTesting(); }

    void eachShortcutFiresOnlyForItsOwnKey()
    {
        GlobalShortcut* picker = globalShortcutManager().create(kCtrlAltShift, vk::Return);
        GlobalShortcut* other = globalShortcutManager().create(hotkeymod::Control, 'K');
        QVERIFY(picker && other);
        QVERIFY(picker->id() != other->id());
        QSignalSpy pickerSpy(picker, &GlobalShortcut::triggered);
        QSignalSpy otherSpy(other, &GlobalShortcut::triggered);
        // The signal is emitted inside the fake's press call. pressHotKey returns false once a key
        // is no longer registered, as removeAllUnregistersEveryKey shows.
        QVERIFY(fake_->pressHotKey(kCtrlAltShift, vk::Return));
        QCOMPARE(pickerSpy.count(), 1); // emitted at once, inside the notification
        QCOMPARE(otherSpy.count(), 0);
        QVERIFY(fake_->pressHotKey(hotkeymod::Control, 'K'));
        QCOMPARE(otherSpy.count(), 1);
        QCOMPARE(pickerSpy.count(), 1);
    }

    void takenKeyGivesNullAndTheMessage()
    {
        fake_->setHotKeyTaken(hotkeymod::Control | hotkeymod::Alt, 'P');
        QString error;
        // A key the platform reports as taken gives null, fills the message and adds nothing to
        // count(). Without an error pointer it still gives null, while constructing a
        // GlobalShortcut directly throws.
        QVERIFY(!globalShortcutManager().create(hotkeymod::Control | hotkeymod::Alt, 'P', &error));
        QCOMPARE(error, QStringLiteral("Could not register global shortcut for combos."));
        QCOMPARE(globalShortcutManager().count(), 0);
        QVERIFY(!globalShortcutManager().create(hotkeymod::Control | hotkeymod::Alt, 'P'));
        QVERIFY_THROWS_EXCEPTION(tolvu::Exception, GlobalShortcut(hotkeymod::Control | hotkeymod::Alt, 'P'));
    }

    void removeAllUnregistersEveryKey()
    {
        QVERIFY(globalShortcutManager().create(kCtrlAltShift, vk::Return));
        QVERIFY(globalShortcutManager().create(hotkeymod::Win, 'E'));
        globalShortcutManager().removeAll();
        QCOMPARE(globalShortcutManager().count(), 0);
        QVERIFY(!fake_->isHotKeyRegistered(kCtrlAltShift, vk::Return));
        QVERIFY(!fake_->pressHotKey(hotkeymod::Win, 'E'));
        // The same key can be registered again afterwards.
        QVERIFY(globalShortcutManager().create(kCtrlAltShift, vk::Return));
    }

    void managerGoingAwayUnregisters()
    {
        QVERIFY(globalShortcutManager().create(kCtrlAltShift, vk::Return));
        // Destroying the manager unregisters the keys it made.
        GlobalShortcutManager::resetForTesting();
        QVERIFY(!fake_->isHotKeyRegistered(kCtrlAltShift, vk::Return));
    }

    void flagsBeyondTheModifiersAreDropped()
    {
        // The bit outside the modifier flags is stripped, so the key is found registered under
        // Control alone.
        int const noRepeat = 0x4000;
        QVERIFY(globalShortcutManager().create(noRepeat | hotkeymod::Control, 'K'));
        QVERIFY(fake_->isHotKeyRegistered(hotkeymod::Control, 'K'));
    }

private:
    // Set anew by init before every test.
    FakePlatform* fake_ = nullptr;
};

QTEST_MAIN(TestGlobalShortcut)
#include "tst_globalshortcut.moc"
