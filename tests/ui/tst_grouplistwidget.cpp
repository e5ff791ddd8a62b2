/*
 * Drives the group list widget over the engine's shared group list. Each test resets the engine,
 * fills the list through useGroups(), builds and shows a fresh widget, then clicks, types or drags
 * in its list view. It then checks the model, the widget's selectedGroupChanged and
 * combosDroppedOnGroup signals, its actions and the saved combo list file. In the view, model row
 * 0 is the "<All combos>" entry and each model row r from 1 on shows groups()[r - 1]. A
 * DialogAnswers object spans every test and cleanup() fails the test on any problem it recorded;
 * the last test checks the group dialog on its own.
 */
#include "data/AppPaths.h"
#include "data/DragAndDropData.h"
#include "data/JsonKeys.h"
#include "engine/ComboManager.h"
#include "engine/InputManager.h"
#include "support/EngineTestSupport.h"
#include "support/ModalDialogs.h"
#include "support/TestSupport.h"
#include "tolvu/widgets/DialogAnswers.h"
#include "ui/GroupDialog.h"
#include "ui/GroupListWidget.h"
#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using testsupport::child;
using tolvu::DialogAnswers;

class TestGroupListWidget : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void startsOnAllCombos();
    void lastGroupCannotBeDeleted();
    void deletingAGroupTakesItsCombos();
    void doubleClicks_data();
    void doubleClicks();
    void enableDisableFollowsTheGroup();
    void ctrlShiftASelectsAllCombos();
    void draggedGroupIsMovedSelectedAndSaved();
    void combosDroppedOnAGroupMoveThere();
    void groupNames_data();
    void groupNames();

private:
    void useGroups(QStringList const& names);
    // Looks the view up by object name on each call, so it reaches whichever widget_ is current;
    // widget_ must exist.
    QListView* list() { return child<QListView>(widget_.get(), QStringLiteral("listGroup")); }
    // Returns null when the widget has no action with that object name.
    QAction* action(QString const& name) { return widget_->findChild<QAction*>(name); }
    /// The centre of the row of model row `row`, in viewport coordinates.
    QPoint rowCentre(int row);
    // Group names in the order the combo list file stores them.
    QStringList groupNamesInFile();

    // Created in init() before any widget and released in cleanup() after widget_, so it outlives
    // every widget a test makes.
    std::unique_ptr<DialogAnswers> unexpected_;
    std::unique_ptr<GroupListWidget> widget_;
};

namespace {

// The engine singleton's group list, which is also the model of the widget's list view; tests
// change it directly and read it back through here.
GroupList& groups()
{
    return ComboManager::instance().comboListRef().groupList();
}

} // namespace

void TestGroupListWidget::initTestCase()
{
    applyApplicationIdentity();
}

void TestGroupListWidget::init()
{
    // Each test starts from a reset engine, so groups and combos of the previous test are gone.
    testsupport::resetEngine();
    unexpected_ = std::make_unique<DialogAnswers>();
}

void TestGroupListWidget::cleanupTestCase()
{
    ComboManager::resetForTesting();
    InputManager::resetForTesting();
}

void TestGroupListWidget::cleanup()
{
    // The widget goes before the problems are read, so anything it does while being destroyed is
    // still recorded by unexpected_.
    widget_.reset();
    QStringList const problems = unexpected_->problems();
    unexpected_.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void TestGroupListWidget::useGroups(QStringList const& names)
{
    groups().clear(); // the engine starts with a default group
    for (QString const& name : names)
        groups().append(Group::create(name));
    // Built only after the groups are in place, so the widget opens on exactly these names.
    widget_ = std::make_unique<GroupListWidget>();
    widget_->resize(250, 400);
    widget_->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget_.get()));
    QCoreApplication::processEvents(); // the deferred selection of "<All combos>"
}

QPoint TestGroupListWidget::rowCentre(int row)
{
    // Goes through the model's index, so row 0 is "<All combos>" and row 1 the first group.
    return list()->visualRect(groups().index(row)).center();
}

QStringList TestGroupListWidget::groupNamesInFile()
{
    // Reads the file on disk rather than the model, so a passing check proves the change was
    // saved; an entry without a name key reads as an empty string.
    QJsonDocument const document = QJsonDocument::fromJson(testsupport::readFile(ComboManager::comboListFilePath()));
    QStringList names;
    for (QJsonValue const value : document.object().value(jsonkeys::groups).toArray())
        names << value.toObject().value(jsonkeys::name).toString();
    return names;
}

void TestGroupListWidget::startsOnAllCombos()
{
    useGroups({ QStringLiteral("Work"), QStringLiteral("Home") });
    // The view opens on "<All combos>", for which selectedGroupIndex() reports -1: no group can be
    // edited yet, but a new one can be made.
    QCOMPARE(list()->currentIndex().row(), 0);
    QCOMPARE(widget_->selectedGroupIndex(), -1);
    QVERIFY(!action(QStringLiteral("actionEditGroup"))->isEnabled());
    QVERIFY(action(QStringLiteral("actionNewGroup"))->isEnabled());
}

void TestGroupListWidget::lastGroupCannotBeDeleted()
{
    useGroups({ QStringLiteral("Only") });
    QSignalSpy selected(widget_.get(), &GroupListWidget::selectedGroupChanged);
    // Row 1 is the only group; one click emits exactly one change, carrying that group.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rowCentre(1));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.front().front().value<SpGroup>(), groups()[0]);
    QVERIFY(action(QStringLiteral("actionEditGroup"))->isEnabled());
    // The sole group can be edited but not deleted, so at least one group always remains.
    QVERIFY(!action(QStringLiteral("actionDeleteGroup"))->isEnabled());
}

void TestGroupListWidget::deletingAGroupTakesItsCombos()
{
    useGroups({ QStringLiteral("Work"), QStringLiteral("Home") });
    ComboList& combos = ComboManager::instance().comboListRef();
    // i % 2 puts c0 and c2 in Work (groups()[0]) and c1 in Home (groups()[1]).
    for (int i = 0; i < 3; ++i) {
        SpCombo const combo
            = Combo::create(QStringLiteral("c%1").arg(i), QStringLiteral("k%1").arg(i), QStringLiteral("s"));
        combo->setGroup(groups()[i % 2]);
        combos.append(combo);
    }
    // Selects Work, the group to delete.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rowCentre(1));
    QVERIFY(action(QStringLiteral("actionDeleteGroup"))->isEnabled());
    QSignalSpy selected(widget_.get(), &GroupListWidget::selectedGroupChanged);

    // Queues Yes for the one question; the question is recorded in answers.shown().
    DialogAnswers answers;
    answers.nextQuestion(QMessageBox::Yes);
    // Shift+Delete in the view deletes the selected group.
    QTest::keyClick(list(), Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.shown().front().title, QStringLiteral("Delete Group?"));
    QCOMPARE(answers.shown().front().defaultButton, QMessageBox::No);

    // Work left with c0 and c2; only Home and its combo k1 remain, in memory and in the file.
    QCOMPARE(groups().size(), 1);
    QCOMPARE(groups()[0]->name(), QStringLiteral("Home"));
    QCOMPARE(combos.size(), 1);
    QCOMPARE(combos[0]->keyword(), QStringLiteral("k1"));
    QCOMPARE(groupNamesInFile(), QStringList { QStringLiteral("Home") });
    // The view falls back to "<All combos>", the last signal carries a null group, and the
    // remaining group can no longer be deleted.
    QCOMPARE(list()->currentIndex().row(), 0);
    QVERIFY(!selected.isEmpty());
    QCOMPARE(selected.back().front().value<SpGroup>(), SpGroup());
    QVERIFY(!action(QStringLiteral("actionDeleteGroup"))->isEnabled());
}

void TestGroupListWidget::doubleClicks_data()
{
    QTest::addColumn<int>("row"); ///< -1: the empty space below the last group
    QTest::addColumn<QString>("dialogTitle"); ///< empty: no dialog
    // A double click on empty space opens New Group, on a group Edit Group, and on "<All combos>"
    // nothing.
    QTest::newRow("empty space") << -1 << "New Group";
    QTest::newRow("a group") << 2 << "Edit Group";
    QTest::newRow("all combos") << 0 << "";
}

void TestGroupListWidget::doubleClicks()
{
    QFETCH(int, row);
    QFETCH(QString, dialogTitle);
    useGroups({ QStringLiteral("Work"), QStringLiteral("Home") });
    QString seenTitle;
    bool const expected = !dialogTitle.isEmpty();
    // Records the title of whatever dialog opens and closes it with Escape; the watch lasts 5000
    // ms when a dialog is expected and 300 ms otherwise.
    testsupport::whenModalDialogOpens(
        [&seenTitle](QWidget* dialog) {
            seenTitle = dialog->windowTitle();
            QTest::keyClick(dialog, Qt::Key_Escape);
        },
        expected ? 5000 : 300, expected);
    // Row -1 aims 5 pixels above the bottom of a 400-pixel-high widget, below the rows of the two
    // groups.
    QPoint const position = row < 0 ? QPoint(20, list()->viewport()->height() - 5) : rowCentre(row);
    // A double click follows a press and release, as the view expects.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, position);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, position);
    if (!expected) {
        QTest::qWait(400); // longer than the watch for a dialog lasts
        QVERIFY(seenTitle.isEmpty());
        return;
    }
    // Polls until the callback has recorded the title; Escape cancelled the dialog, so no group
    // was added.
    QTRY_COMPARE(seenTitle, dialogTitle);
    QCOMPARE(groups().size(), 2); // cancelled
}

void TestGroupListWidget::enableDisableFollowsTheGroup()
{
    useGroups({ QStringLiteral("Work"), QStringLiteral("Home") });
    // Model row 2 is Home, groups()[1].
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rowCentre(2));
    QMenu* menu = child<QPushButton>(widget_.get(), QStringLiteral("buttonGroups"))->menu();
    QAction* toggle = action(QStringLiteral("actionEnableDisableGroup"));
    // The toggle's text and tool tip are read while the group menu is open.
    menu->popup(QPoint(0, 0));
    QCOMPARE(toggle->text(), QStringLiteral("&Disable"));
    QCOMPARE(toggle->toolTip(), QStringLiteral("Disable the group"));
    menu->close();

    QSignalSpy selected(widget_.get(), &GroupListWidget::selectedGroupChanged);
    // Ctrl+Shift+E toggles the selected group.
    QTest::keyClick(list(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!groups()[1]->isEnabled());
    // A disabled group is drawn in disabledItemColor() at its model row.
    QCOMPARE(groups().data(groups().index(2), Qt::ForegroundRole).value<QColor>(), disabledItemColor());
    // The selection is announced again exactly once, with the same, now disabled, group.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.front().front().value<SpGroup>(), groups()[1]);
    QJsonDocument const saved = QJsonDocument::fromJson(testsupport::readFile(ComboManager::comboListFilePath()));
    // The default of true means a missing key fails; only a written false passes.
    QCOMPARE(
        saved.object().value(jsonkeys::groups).toArray().at(1).toObject().value(jsonkeys::enabled).toBool(true), false);
    menu->popup(QPoint(0, 0));
    QCOMPARE(toggle->text(), QStringLiteral("&Enable"));
    menu->close();
}

void TestGroupListWidget::ctrlShiftASelectsAllCombos()
{
    useGroups({ QStringLiteral("Work") });
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rowCentre(1));
    QSignalSpy selected(widget_.get(), &GroupListWidget::selectedGroupChanged);
    // From Work at row 1, Ctrl+Shift+A returns to "<All combos>" and announces a null group once.
    QTest::keyClick(list(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(list()->currentIndex().row(), 0);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.front().front().value<SpGroup>(), SpGroup());
}

void TestGroupListWidget::draggedGroupIsMovedSelectedAndSaved()
{
    useGroups({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") });
    // What the view hands the model when "C" is dropped between "A" and "B".
    std::unique_ptr<QMimeData> const dragged(groups().mimeData({ groups().index(3) }));
    // Row 2 under an invalid parent inserts before B; the move must be accepted.
    QVERIFY(groups().dropMimeData(dragged.get(), Qt::MoveAction, 2, 0, QModelIndex()));
    // The saved order becomes A, C, B, and C, now at model row 2, stays current and selected.
    QCOMPARE(groupNamesInFile(), (QStringList { "A", "C", "B" }));
    QCOMPARE(list()->currentIndex().row(), 2);
    QCOMPARE(widget_->selectedGroup()->name(), QStringLiteral("C"));
}

void TestGroupListWidget::combosDroppedOnAGroupMoveThere()
{
    useGroups({ QStringLiteral("A"), QStringLiteral("B") });
    ComboList& combos = ComboManager::instance().comboListRef();
    SpCombo const combo = Combo::create(QStringLiteral("n"), QStringLiteral("k"), QStringLiteral("s"));
    // The combo starts in A.
    combo->setGroup(groups()[0]);
    combos.append(combo);
    QSignalSpy dropped(widget_.get(), &GroupListWidget::combosDroppedOnGroup);

    // Combos travel as a list of their uuids.
    std::unique_ptr<QMimeData> const data = uuidListToMimeData({ combo->uuid() });
    QWidget* viewport = list()->viewport();
    QPoint const target = rowCentre(2);
    // Enter, move and drop are sent in the order of a real drag, all aimed at B's row.
    QDragEnterEvent enter(target, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(target, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(target, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);

    // The combo now belongs to B, the widget announces the drop once, and the combo's data did not
    // move a group.
    QCOMPARE(combo->group(), groups()[1]);
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(groups().size(), 2); // no group was moved
}

void TestGroupListWidget::groupNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("okEnabled");
    // OK is enabled only when the name has text besides spaces; " Work " is accepted and stored
    // with its spaces.
    QTest::newRow("two spaces") << "  " << false;
    QTest::newRow("surrounded by spaces") << " Work " << true;
    QTest::newRow("empty") << "" << false;
}

void TestGroupListWidget::groupNames()
{
    QFETCH(QString, typed);
    QFETCH(bool, okEnabled);
    SpGroup const group = Group::create(QStringLiteral("Old"));
    // The dialog edits the given group in place.
    GroupDialog dialog(group, QStringLiteral("Edit Group"));
    dialog.show();
    auto* name = child<QLineEdit>(&dialog, QStringLiteral("editName"));
    // Clears "Old" so only the typed text is in the field.
    name->clear();
    QTest::keyClicks(name, typed);
    QTest::keyClicks(child<QPlainTextEdit>(&dialog, QStringLiteral("editDescription")), QStringLiteral("Jobs"));
    auto* ok = child<QPushButton>(&dialog, QStringLiteral("buttonOk"));
    QCOMPARE(ok->isEnabled(), okEnabled);
    // Return accepts only while OK is enabled; otherwise the result is Rejected, the group keeps
    // "Old" and gets no description.
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(dialog.result(), okEnabled ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(group->name(), okEnabled ? typed : QStringLiteral("Old"));
    QCOMPARE(group->description(), okEnabled ? QStringLiteral("Jobs") : QString());
}

QTEST_MAIN(TestGroupListWidget)
#include "tst_grouplistwidget.moc"
