/*
 * Tests the picker window against the application's combo list and a three-emoji list, driving it
 * through a fake platform that records typed text, the clipboard and hot keys. Before each test,
 * init resets the engine, writes the emoji file into a fresh temporary executable folder, loads it
 * and refills the combo list. After each test, cleanup destroys the picker and resets the shortcut
 * manager and the emoji list. The helpers open, typeSearch, listed, searchField and results all
 * reach the picker through PickerLauncher::window(). Each test that has a matching _data slot runs
 * once per row of its table.
 */
#include "data/AppPaths.h"
#include "data/ComboList.h"
#include "data/PreferencesManager.h"
#include "engine/ClipboardManager.h"
#include "engine/ComboManager.h"
#include "engine/EmojiLastUse.h"
#include "engine/EmojiList.h"
#include "engine/InputManager.h"
#include "support/EngineTestSupport.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedInputPrompt.h"
#include "support/TestSupport.h"
#include "support/TextContrast.h"
#include "tolvu/GlobalShortcutManager.h"
#include "ui/PickerItemDelegate.h"
#include "ui/PickerLauncher.h"
#include "ui/PickerWindow.h"
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using testsupport::child;
using DragMode = PickerWindow::DragMode;

// The picker over the application's combo list and a small emoji list, on the fake back end: what it
// lists for a search and in which order, its keys, where it opens, how it is moved and resized, and
// what reaches the application in front.
class TestPickerWindow : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init and cleanup around every test function, and initTestCase and
    // cleanupTestCase once around the whole run.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    // Each _data slot fills the table of named rows that the test slot of the same name reads with
    // QFETCH.
    void filtering_data();
    void filtering();
    void ordering_data();
    void ordering();
    void enterInsertsIntoTheWindowInFrontAndListsTheComboFirstNextTime();
    void enterInsertsAnEmoji();
    void emojiIsNotInsertedIntoAnExcludedApplication();
    void upAndDownStayInTheList();
    void ctrlEnterCopiesAnEmojiAndMarksItUsed();
    void ctrlEnterOnACancelledInputKeepsThePickerOpen();
    void escapeClosesWithoutInserting();
    void activatingAnotherWindowClosesThePicker();
    void placement_data();
    void placement();
    void dragZones_data();
    void dragZones();
    void draggingMovesAndResizesAndTheGeometryIsKept();
    void hotKeyOpensThePickerOverTheWindowInFront();
    void registration_data();
    void registration();
    void rowTextsStandOutInBothThemes_data();
    void rowTextsStandOutInBothThemes();
    void cornersAreCutAway();

private:
    // Set by init from resetEngine, so each test reads a freshly reset fake for typed text,
    // clipboard contents and hot-key state.
    platform::FakePlatform* fake_ = nullptr;
    // Replaced in every init; destroying the previous QTemporaryDir removes the folder of the test
    // before.
    std::unique_ptr<QTemporaryDir> exeFolder_;
    // Returns nullptr if the picker never becomes exposed, so QVERIFY(open()) fails instead of the
    // test driving a hidden window.
    PickerWindow* open();
    void typeSearch(QString const& text);
    QStringList listed() const;
    // Looked up by object name on every call, because cleanup destroys the window and the next
    // open builds a new one.
    QLineEdit* searchField() const { return child<QLineEdit>(PickerLauncher::window(), QStringLiteral("editSearch")); }
    QListView* results() const { return child<QListView>(PickerLauncher::window(), QStringLiteral("listViewResults")); }
};

namespace {

// A reference to the engine's own list, so groups and combos added here are the ones the picker
// shows.
ComboList& comboList()
{
    return ComboManager::instance().comboListRef();
}

// Linear scan that returns the first combo with that name, or nullptr; ordering relies on nullptr
// to treat the name as an emoji shortcode.
SpCombo comboNamed(QString const& name)
{
    for (SpCombo const& combo : comboList())
        if (combo->name() == name)
            return combo;
    return nullptr;
}

SpEmoji emojiNamed(QString const& shortcode)
{
    return EmojiList::instance().find(shortcode);
}

/// Groups "Work", "Home" and the disabled "Off"; a disabled combo, a combo of the disabled group.
void fillComboList()
{
    // Only the groups are cleared here; the combos appended below go into whatever list the engine
    // reset left.
    GroupList& groups = comboList().groupList();
    groups.clear();
    groups.append(Group::create(QStringLiteral("Work")));
    groups.append(Group::create(QStringLiteral("Home")));
    groups.append(Group::create(QStringLiteral("Off")));
    // Index 2 is "Off", so any entry with group 2 belongs to a disabled group.
    groups[2]->setEnabled(false);
    // group is an index into the three groups just appended.
    struct Entry {
        char const* name;
        char const* keyword;
        char const* snippet;
        char const* description;
        int group;
        bool enabled;
    };
    // "Gone" is a disabled combo and "Hidden" sits in the disabled group, so only Signature, Math,
    // Address and Grid are usable, in that list order.
    Entry const entries[] = {
        { "Signature", "sig", "Best regards, mail me", "", 0, true },
        { "Math", "mth", "a+b=c", "", 0, true },
        { "Address", "adr", "Main street 1", "where I live", 1, true },
        { "Gone", "gne", "not used any more", "", 0, false },
        { "Hidden", "hid", "in a disabled group", "", 2, true },
        { "Grid", "grd", "layout", "", 0, true },
    };
    for (Entry const& entry : entries) {
        SpCombo const combo = Combo::create(QString::fromUtf8(entry.name), QString::fromUtf8(entry.keyword),
            QString::fromUtf8(entry.snippet), QString::fromUtf8(entry.description), MatchingMode::Strict,
            CaseSensitivity::Default, entry.enabled);
        combo->setGroup(groups[entry.group]);
        comboList().append(combo);
    }
}

// "grin" and "grinning" both contain "gri", which lets the tests see two emojis sorted by
// shortcode; "heart" is the one inserted by shortcode.
QByteArray const kEmojiFile = R"({"grinning": {"char": "😀"}, "grin": {"char": "😁"}, "heart": {"char": "❤"}})";

} // namespace

void TestPickerWindow::initTestCase()
{
    applyApplicationIdentity();
}

void TestPickerWindow::init()
{
    // The executable folder must be set before the emoji file is written under it and before the
    // list loads it.
    fake_ = &testsupport::resetEngine();
    exeFolder_ = std::make_unique<QTemporaryDir>();
    setExeDirForTesting(exeFolder_->path());
    QVERIFY(testsupport::writeFile(exeFolder_->filePath(QStringLiteral("emojis/emojis.json")), kEmojiFile));
    EmojiList::resetForTesting();
    // Removing the saved last-use file means every emoji starts with an invalid last-use time,
    // which the insert and copy tests rely on.
    QFile::remove(emojiLastUseFilePath());
    EmojiList::instance().load();
    // Both switches are on by default here; filtering turns the picker's emojis off for a single
    // row.
    PreferencesManager::instance().setEmojiShortcodesEnabled(true);
    PreferencesManager::instance().setShowEmojisInPickerWindow(true);
    fillComboList();
}

void TestPickerWindow::cleanup()
{
    // Destroying the window here makes every test open a picker built from the current
    // preferences.
    PickerLauncher::destroyWindow();
    // Resetting the manager brings the shortcut count back to zero for registration.
    tolvu::GlobalShortcutManager::resetForTesting();
    EmojiList::resetForTesting();
}

void TestPickerWindow::cleanupTestCase()
{
    ComboManager::resetForTesting();
    InputManager::resetForTesting();
}

PickerWindow* TestPickerWindow::open()
{
    // showPicker creates the window if needed; window() then returns it for the exposure wait.
    PickerLauncher::showPicker();
    PickerWindow* window = PickerLauncher::window();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

void TestPickerWindow::typeSearch(QString const& text)
{
    QTest::keyClicks(searchField(), text);
}

// Reads column 0 of each row; combos show their name and emojis their character, which is what the
// expected lists hold.
QStringList TestPickerWindow::listed() const
{
    QStringList texts;
    QAbstractItemModel const* model = results()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

// --- What is listed ---------------------------------------------------------------------------- //

void TestPickerWindow::filtering_data()
{
    // Each row fixes the search text, whether emojis are offered, and the exact texts listed in
    // order.
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("emojisOffered");
    QTest::addColumn<QStringList>("expected");
    QStringList const usable { "Signature", "Math", "Address", "Grid" };
    QTest::newRow("empty search: every usable combo, no emoji") << "" << true << usable;
    QTest::newRow("blank search is empty") << "   " << true << usable;
    // Emojis need at least three letters; "gr" matches only the combo name "Grid".
    QTest::newRow("two letters: still no emoji") << "gr" << true << QStringList { "Grid" };
    QTest::newRow("three letters: emojis after the combos, by shortcode")
        << "gri" << true << QStringList { "Grid", "😁", "😀" };
    QTest::newRow("emojis not offered") << "gri" << false << QStringList { "Grid" };
    // "GRIN" matches both emoji shortcodes but not "Grid", so no combo is listed.
    QTest::newRow("any letter case") << "GRIN" << true << QStringList { "😁", "😀" };
    QTest::newRow("an emoji itself") << "hea" << true << QStringList { "❤" };
    // Every word must match somewhere: "mail" in the snippet and "sig" in the name or keyword.
    QTest::newRow("words in snippet and name") << "mail sig" << true << QStringList { "Signature" };
    QTest::newRow("words in any order") << "sig mail" << true << QStringList { "Signature" };
    QTest::newRow("runs of spaces between words") << "  mail   sig " << true << QStringList { "Signature" };
    QTest::newRow("every word must be found") << "mail grid" << true << QStringList();
    // The search is plain text: "a+b" matches "a+b=c", while "a.b" matches nothing, which would
    // not hold if the dot acted as a wildcard.
    QTest::newRow("plus sign is literal") << "a+b" << true << QStringList { "Math" };
    QTest::newRow("dot is literal") << "a.b" << true << QStringList();
    QTest::newRow("brackets are literal") << "(x" << true << QStringList();
    QTest::newRow("description") << "live" << true << QStringList { "Address" };
    // Group names are searched too: "home" finds Address through its group "Home".
    QTest::newRow("group name") << "home" << true << QStringList { "Address" };
    QTest::newRow("disabled combo never") << "gone" << true << QStringList();
    QTest::newRow("combo of a disabled group never") << "hidden" << true << QStringList();
}

void TestPickerWindow::filtering()
{
    QFETCH(QString, search);
    QFETCH(bool, emojisOffered);
    QFETCH(QStringList, expected);
    PreferencesManager::instance().setShowEmojisInPickerWindow(emojisOffered);
    QVERIFY(open());
    typeSearch(search);
    QCOMPARE(listed(), expected);
    // The first row is selected whenever anything is listed; an empty list leaves no current
    // index, row -1.
    QCOMPARE(results()->currentIndex().row(), expected.isEmpty() ? -1 : 0);
}

void TestPickerWindow::ordering_data()
{
    // For example, "Math=60" sets Math's last use to now minus 60 × 60 = 3600 seconds.
    QTest::addColumn<QStringList>("used"); // "name or shortcode=minutes ago"
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("never used: list order")
        << QStringList() << "" << QStringList { "Signature", "Math", "Address", "Grid" };
    // Grid, used 5 minutes ago, comes before Math at 60 minutes; the never-used Signature and
    // Address follow in list order.
    QTest::newRow("most recent first, unused last in list order")
        << QStringList { "Math=60", "Grid=5" } << "" << QStringList { "Grid", "Math", "Signature", "Address" };
    QTest::newRow("a used emoji before unused combos")
        << QStringList { "grinning=30" } << "gri" << QStringList { "😀", "Grid", "😁" };
    // Times are compared across kinds: grinning at 1 minute, Grid at 10 and grin at 30 give 😀,
    // Grid, 😁.
    QTest::newRow("combos and emojis by time")
        << QStringList { "Grid=10", "grin=30", "grinning=1" } << "gri" << QStringList { "😀", "Grid", "😁" };
}

void TestPickerWindow::ordering()
{
    QFETCH(QStringList, used);
    QFETCH(QString, search);
    QFETCH(QStringList, expected);
    QDateTime const now = QDateTime::currentDateTime();
    for (QString const& entry : used) {
        QString const name = entry.section('=', 0, 0);
        QDateTime const time = now.addSecs(-60 * entry.section('=', 1).toInt());
        // A name that matches no combo is taken as an emoji shortcode.
        if (SpCombo const combo = comboNamed(name))
            combo->setLastUseDateTime(time);
        else
            emojiNamed(name)->setLastUseDateTime(time);
    }
    QVERIFY(open());
    typeSearch(search);
    QCOMPARE(listed(), expected);
}

// --- Choosing ---------------------------------------------------------------------------------- //

void TestPickerWindow::enterInsertsIntoTheWindowInFrontAndListsTheComboFirstNextTime()
{
    PickerWindow* window = open();
    QVERIFY(window);
    typeSearch(QStringLiteral("addr"));
    // Return hides the picker at once; the snippet then reaches the target, so QTRY_COMPARE keeps
    // polling until it arrives.
    QTest::keyClick(searchField(), Qt::Key_Return);
    QVERIFY(!window->isVisible());
    QTRY_COMPARE(fake_->target().text(), QStringLiteral("Main street 1"));
    QVERIFY(comboNamed(QStringLiteral("Address"))->lastUseDateTime().isValid());
    // Reopening shows the just-used combo first and an empty search field.
    QVERIFY(open());
    QCOMPARE(listed().value(0), QStringLiteral("Address"));
    QCOMPARE(searchField()->text(), QString());
}

void TestPickerWindow::enterInsertsAnEmoji()
{
    QVERIFY(open());
    typeSearch(QStringLiteral("heart"));
    // The keypad Enter key inserts as well as Return does.
    QTest::keyClick(searchField(), Qt::Key_Enter);
    QTRY_COMPARE(fake_->target().text(), QStringLiteral("❤"));
    QVERIFY(emojiNamed(QStringLiteral("heart"))->lastUseDateTime().isValid());
}

void TestPickerWindow::emojiIsNotInsertedIntoAnExcludedApplication()
{
    // With the target application excluded, choosing an emoji types nothing and does not mark the
    // emoji as used.
    EmojiList::instance().excludedApplicationList().setPatterns({ QStringLiteral("gedit") });
    QVERIFY(open());
    typeSearch(QStringLiteral("heart"));
    QTest::keyClick(searchField(), Qt::Key_Return);
    // Waits 400 ms so that a delayed insertion would already have shown up before checking that
    // nothing arrived.
    QTest::qWait(2 * 200);
    QCOMPARE(fake_->target().text(), QString());
    QVERIFY(!emojiNamed(QStringLiteral("heart"))->lastUseDateTime().isValid());
}

void TestPickerWindow::upAndDownStayInTheList()
{
    QVERIFY(open());
    // With an empty search the four usable combos fill rows 0 to 3, and row 0 starts selected.
    QCOMPARE(results()->currentIndex().row(), 0);
    QTest::keyClick(searchField(), Qt::Key_Up);
    QCOMPARE(results()->currentIndex().row(), 0);
    // Five Down presses from row 0 stop at the last row, 3, without wrapping; the following Up
    // moves to row 2.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(searchField(), Qt::Key_Down);
    QCOMPARE(results()->currentIndex().row(), 3);
    QTest::keyClick(searchField(), Qt::Key_Up);
    QCOMPARE(results()->currentIndex().row(), 2);
    // The arrow keys move the selection while focus stays in the search field, so Return there
    // inserts row 2, Address.
    QVERIFY(searchField()->hasFocus());
    QTest::keyClick(searchField(), Qt::Key_Return);
    QTRY_COMPARE(fake_->target().text(), QStringLiteral("Main street 1"));
}

void TestPickerWindow::ctrlEnterCopiesAnEmojiAndMarksItUsed()
{
    PickerWindow* window = open();
    QVERIFY(window);
    typeSearch(QStringLiteral("grinning"));
    // Ctrl+Return copies the emoji to the clipboard, closes the picker and marks the emoji used,
    // but types nothing.
    QTest::keyClick(searchField(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!window->isVisible());
    QCOMPARE(fake_->clipboardUnicodeText(), QStringLiteral("😀"));
    QVERIFY(emojiNamed(QStringLiteral("grinning"))->lastUseDateTime().isValid());
    QTest::qWait(2 * 200);
    QCOMPARE(fake_->target().text(), QString());
}

void TestPickerWindow::ctrlEnterOnACancelledInputKeepsThePickerOpen()
{
    SpCombo const combo = comboNamed(QStringLiteral("Signature"));
    combo->setSnippet(QStringLiteral("Dear #{input:Name}"));
    fake_->setClipboardUnicodeText(QStringLiteral("before"));
    PickerWindow* window = open();
    QVERIFY(window);
    typeSearch(QStringLiteral("sig"));
    // With no answers scripted the prompt reports a cancel; it records each prompt label in
    // prompts.
    testsupport::ScriptedInputPrompt& prompt = testsupport::ScriptedInputPrompt::install(); // no answer: cancelled
    QTest::keyClick(searchField(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(prompt.prompts, QStringList { "Name" });
    // After a cancel the picker stays open and the clipboard keeps its earlier text.
    QVERIFY(window->isVisible());
    QCOMPARE(fake_->clipboardUnicodeText(), QStringLiteral("before"));
    // Once an answer is supplied, the same key copies the expanded snippet and closes the picker.
    prompt.answers = QStringList { "Ann" };
    QTest::keyClick(searchField(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!window->isVisible());
    QCOMPARE(fake_->clipboardUnicodeText(), QStringLiteral("Dear Ann"));
}

void TestPickerWindow::escapeClosesWithoutInserting()
{
    PickerWindow* window = open();
    QVERIFY(window);
    QTest::keyClick(searchField(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QTest::qWait(2 * 200);
    QCOMPARE(fake_->target().text(), QString());
}

void TestPickerWindow::activatingAnotherWindowClosesThePicker()
{
    PickerWindow* window = open();
    QVERIFY(window);
    // The picker must first be active so that activating another window takes activation away from
    // it.
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.activateWindow();
    // Activation changes arrive as events, so the hide is polled for.
    QTRY_VERIFY(!window->isVisible());
    QTest::qWait(2 * 200);
    QCOMPARE(fake_->target().text(), QString());
}

// --- Where it opens, moving and resizing ------------------------------------------------------ //

void TestPickerWindow::placement_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QRect>("windowRect");
    // onScreen rows expect the primary screen's available area; the other row expects the window's
    // own rectangle.
    QTest::addColumn<bool>("onScreen"); // else centred on the window
    QTest::newRow("application window") << "Gedit" << true << QRect(100, 100, 640, 480) << false;
    QTest::newRow("desktop window") << "Progman" << true << QRect(0, 0, 10, 10) << true;
    // Desktop class names count as nothing in front, whatever their letter case.
    QTest::newRow("desktop worker, any letter case") << "workerw" << true << QRect(0, 0, 10, 10) << true;
    QTest::newRow("nothing in front") << "" << false << QRect() << true;
}

void TestPickerWindow::placement()
{
    QFETCH(QString, className);
    QFETCH(bool, exists);
    QFETCH(QRect, windowRect);
    QFETCH(bool, onScreen);
    platform::ForegroundWindowInfo window;
    window.exists = exists;
    window.className = className;
    window.rect = windowRect;
    // With the cursor at the centre of the primary screen, that screen is the one chosen when no
    // window counts.
    QPoint const cursor = QGuiApplication::primaryScreen()->geometry().center();
    QRect const expected = onScreen ? QGuiApplication::primaryScreen()->availableGeometry() : windowRect;
    QCOMPARE(PickerLauncher::targetRectangle(window, cursor), expected);
    QSize const size(500, 250);
    // Centres the size in the rectangle: for (100, 100, 640, 480) and 500×250 the top left is (100
    // + 140 / 2, 100 + 230 / 2) = (170, 215).
    QCOMPARE(PickerLauncher::topLeftFor(expected, size, cursor),
        QPoint(expected.left() + (expected.width() - 500) / 2, expected.top() + (expected.height() - 250) / 2));
    // An empty rectangle places the top left at the cursor.
    QCOMPARE(PickerLauncher::topLeftFor(QRect(), size, cursor), cursor);
}

void TestPickerWindow::dragZones_data()
{
    // All rows use a 500×250 window.
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<DragMode>("mode");
    QTest::newRow("top band") << QPoint(250, 0) << DragMode::Move;
    // The move band covers y 0 to 19, so y 20 in the middle row is outside it.
    QTest::newRow("top band, lowest line") << QPoint(250, 19) << DragMode::Move;
    // At x 495 the point is also in the right band, but the top band wins.
    QTest::newRow("top band over the right edge") << QPoint(495, 10) << DragMode::Move;
    QTest::newRow("middle") << QPoint(250, 20) << DragMode::None;
    // The right band starts at x 480, the last 20 columns; x 479 is no zone.
    QTest::newRow("right band") << QPoint(480, 100) << DragMode::ResizeWidth;
    QTest::newRow("left of the right band") << QPoint(479, 100) << DragMode::None;
    QTest::newRow("bottom band") << QPoint(250, 249) << DragMode::ResizeHeight;
    // The bottom-right pixel lies in both the right and bottom bands and resizes both ways.
    QTest::newRow("bottom-right corner") << QPoint(499, 249) << DragMode::ResizeBoth;
    // x 500 is one past the right edge, so no zone applies.
    QTest::newRow("outside") << QPoint(500, 100) << DragMode::None;
}

void TestPickerWindow::dragZones()
{
    QFETCH(QPoint, position);
    QFETCH(DragMode, mode);
    QCOMPARE(PickerWindow::dragModeAt(position, QSize(500, 250)), mode);
}

void TestPickerWindow::draggingMovesAndResizesAndTheGeometryIsKept()
{
    PickerWindow* window = open();
    QVERIFY(window);
    // Sends press, move and release straight to the window with sendEvent, so each is handled
    // before the next line runs; during the move only the held buttons carry LeftButton.
    auto drag = [window](QPoint const& from, QPoint const& by) {
        QPoint const globalFrom = window->mapToGlobal(from);
        QMouseEvent press(QEvent::MouseButtonPress, from, globalFrom, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &press);
        QMouseEvent move(QEvent::MouseMove, from + by, globalFrom + by, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &move);
        QMouseEvent release(
            QEvent::MouseButtonRelease, from + by, globalFrom + by, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window, &release);
    };
    QPoint const start = window->pos();
    QSize const size = window->size();
    // (200, 5) lies in the top band, so this drag moves the window by (30, 20) and keeps its size.
    drag(QPoint(200, 5), QPoint(30, 20));
    QCOMPARE(window->pos(), start + QPoint(30, 20));
    QCOMPARE(window->size(), size);
    // Two pixels in from the bottom-right corner, so this drag grows both sides by (40, 25) and
    // leaves the position unchanged.
    drag(QPoint(size.width() - 2, size.height() - 2), QPoint(40, 25));
    QCOMPARE(window->size(), size + QSize(40, 25));
    QCOMPARE(window->pos(), start + QPoint(30, 20));

    // A new window built after destroying the old one must come up with the resized size, showing
    // the geometry is kept.
    PickerLauncher::destroyWindow();
    PickerWindow restored(comboList(), EmojiList::instance());
    QCOMPARE(restored.size(), size + QSize(40, 25));
}

// --- The global shortcut ----------------------------------------------------------------------- //

void TestPickerWindow::hotKeyOpensThePickerOverTheWindowInFront()
{
    QVERIFY(PickerLauncher::registerShortcut());
    // The hot key must first be registered for the fake to deliver the press.
    QVERIFY(fake_->pressHotKey(7, platform::vk::Return)); // Ctrl+Alt+Shift+Enter
    PickerWindow* window = PickerLauncher::window();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The picker records the fake's window in front as its target.
    QCOMPARE(window->targetWindow().windowId, quint64(0x1234));
    QRect const inFront(100, 100, 640, 480);
    // The rectangle is not empty, so topLeftFor centres the window on it and ignores the cursor
    // argument.
    QCOMPARE(window->pos(), PickerLauncher::topLeftFor(inFront, window->size(), QPoint()));
}

void TestPickerWindow::registration_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("times");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("registered");
    QTest::newRow("free key") << true << false << 1 << true << true;
    // Registering twice still leaves one shortcut with the manager and one hot key at the fake.
    QTest::newRow("registered again: replaced, not doubled") << true << false << 2 << true << true;
    // When another program holds the key, registration returns false and nothing is registered.
    QTest::newRow("key held by another program") << true << true << 1 << false << false;
    // With the picker switched off, registration returns true but registers nothing.
    QTest::newRow("picker switched off") << false << false << 1 << true << false;
}

void TestPickerWindow::registration()
{
    QFETCH(bool, enabled);
    QFETCH(bool, taken);
    QFETCH(int, times);
    QFETCH(bool, result);
    QFETCH(bool, registered);
    PreferencesManager::instance().setComboPickerEnabled(enabled);
    if (taken)
        fake_->setHotKeyTaken(7, platform::vk::Return);
    for (int i = 0; i < times; ++i)
        QCOMPARE(PickerLauncher::registerShortcut(), result);
    // Counts the shortcuts the manager holds after all the calls.
    QCOMPARE(tolvu::globalShortcutManager().count(), registered ? 1 : 0);
    QCOMPARE(fake_->isHotKeyRegistered(7, platform::vk::Return), registered);
}

void TestPickerWindow::rowTextsStandOutInBothThemes_data()
{
    QTest::addColumn<int>("theme");
    // Rows pass 0 for the light theme and 1 for the dark one to setTheme.
    QTest::newRow("light") << 0;
    QTest::newRow("dark") << 1;
}

// Names, keywords and groups, plain and selected, at WCAG AA contrast (4.5:1) on their rows.
void TestPickerWindow::rowTextsStandOutInBothThemes()
{
    QFETCH(int, theme);
    // The custom theme is switched on and chosen before the delegate is built; updateColours then
    // recomputes its colours from these preferences.
    PreferencesManager::instance().setUseCustomTheme(true);
    PreferencesManager::instance().setTheme(theme);
    PickerItemDelegate delegate;
    delegate.updateColours();
    PickerItemDelegate::Colours const& c = delegate.colours();
    // Each pair must reach a contrast ratio of at least 4.5; the message names the text that
    // fails.
    QVERIFY2(testsupport::contrastRatio(c.text, c.background) >= 4.5, "name");
    QVERIFY2(testsupport::contrastRatio(c.secondaryText, c.background) >= 4.5, "keyword and group");
    QVERIFY2(testsupport::contrastRatio(c.selectedText, c.selectedBackground) >= 4.5, "selected name");
    QVERIFY2(testsupport::contrastRatio(c.selectedSecondaryText, c.selectedBackground) >= 4.5, "selected keyword");
}

// The round frame leaves the corners of the window; they are cut away, not painted black.
void TestPickerWindow::cornersAreCutAway()
{
    PickerWindow* window = open();
    QVERIFY(window);
    QRegion const mask = window->mask();
    QRect const r = window->rect();
    // None of the four corner pixels may be part of the mask.
    for (QPoint const corner : { r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight() })
        QVERIFY(!mask.contains(corner));
    // The centre and the midpoints one pixel in from the top and left edges stay in, so only the
    // corners are cut, not whole edges.
    for (QPoint const inside : { r.center(), QPoint(r.center().x(), 1), QPoint(1, r.center().y()) })
        QVERIFY(mask.contains(inside));
}

// QTEST_MAIN creates the application object and runs every private slot in order.
QTEST_MAIN(TestPickerWindow)
#include "tst_pickerwindow.moc"
