/*
 * Drives the combo table through real Qt mouse, key, action and menu events over the combo list
 * owned by the ComboManager singleton. Each test fills that list with useCombos, which rebuilds
 * the groups "Work" and "Home", appends combos parsed from pipe-separated strings and then builds
 * and shows a fresh ComboFrame. The test then checks the rows the table shows, the state of the
 * actions, the dialogs raised and the file the list is saved to. init gives every test a reset
 * engine and a DialogAnswers that records dialogs no test asked for. cleanup destroys the frame
 * and then fails the test if any such dialog was recorded.
 */
#include "data/AppPaths.h"
#include "data/ComboList.h"
#include "engine/ComboManager.h"
#include "engine/InputManager.h"
#include "support/EngineTestSupport.h"
#include "support/ModalDialogs.h"
#include "tolvu/widgets/DialogAnswers.h"
#include "ui/ComboFrame.h"
#include "ui/ComboTableColumns.h"
#include "ui/ComboTableWidget.h"
#include "ui/GroupListWidget.h"
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

using testsupport::child;
using tolvu::DialogAnswers;

// The combo table inside its frame, with a group list beside it, over the application's combo list.
class TestComboTable : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void searchWords_data();
    void searchWords();
    void enabledStates_data();
    void enabledStates();
    void deletesTheChosenRowsOfASortedFilteredView_data();
    void deletesTheChosenRowsOfASortedFilteredView();
    void sorting_data();
    void sorting();
    void columnWidthsStayInTheirBounds_data();
    void columnWidthsStayInTheirBounds();
    void moveToMenuDisablesTheSharedGroup_data();
    void moveToMenuDisablesTheSharedGroup();
    void moveToGroupMovesAndSaves();
    void draggedRowsCarryTheirUuids();
    void doubleClickOnEmptySpaceCreatesAComboInTheFirstGroup();
    void emptyListSaysHowToStart();
    void searchShortcuts();
    void columnChoiceAndSortOutliveTheWindow();

private:
    /// Groups "Work" and "Home"; each combo "name|keyword|snippet|description|group index".
    void useCombos(QStringList const& combos);
    // Replaces frame_ on every call, so a second call within a test builds a new window over the
    // same list and settings.
    void showFrame();
    /// Selects the view rows `rows` (Ctrl+click each).
    void selectViewRows(QList<int> const& rows);
    // Reads the name column of the table's own model, so names come in the order shown, after
    // filtering and sorting.
    QStringList visibleNames() const;
    // These accessors dereference frame_, so they are valid only after useCombos or showFrame has
    // built a frame.
    QTableView* table() const { return child<QTableView>(frame_.get(), QStringLiteral("tableComboList")); }
    QAction* action(QString const& name) const { return frame_->findChild<QAction*>(name); }
    ComboTableWidget* widget() const { return frame_->comboTableWidget(); }

    // Records dialogs that no test asked for; it is created in init and checked and released in
    // cleanup. A test that expects a dialog creates its own local DialogAnswers.
    std::unique_ptr<DialogAnswers> unexpected_;
    // The window under test; destroying it in cleanup before the problems are read keeps
    // unexpected_ alive during the frame's teardown.
    std::unique_ptr<ComboFrame> frame_;
};

namespace {

// Tests read and change this list directly, so the frame and the saved file both see the changes.
ComboList& comboList()
{
    return ComboManager::instance().comboListRef();
}

} // namespace

void TestComboTable::initTestCase()
{
    applyApplicationIdentity();
}

void TestComboTable::init()
{
    testsupport::resetEngine();
    // A new recorder for each test, so one test's unanswered dialogs are never blamed on another.
    unexpected_ = std::make_unique<DialogAnswers>();
}

void TestComboTable::cleanup()
{
    frame_.reset();
    // The problems are copied out before unexpected_ is released, because the failure message
    // below still needs them.
    QStringList const problems = unexpected_->problems();
    unexpected_.reset();
    // Checked last because a failing QVERIFY2 returns at once, which would otherwise skip
    // releasing the frame and the recorder.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void TestComboTable::cleanupTestCase()
{
    // Singletons are reset once, after all tests, so that no list or input state outlives the test
    // run.
    ComboManager::resetForTesting();
    InputManager::resetForTesting();
}

void TestComboTable::useCombos(QStringList const& combos)
{
    GroupList& groups = comboList().groupList();
    // Rebuilt on each call so that group index 0 is always "Work" and index 1 is always "Home".
    groups.clear();
    groups.append(Group::create(QStringLiteral("Work")));
    groups.append(Group::create(QStringLiteral("Home")));
    for (QString const& text : combos) {
        QStringList const fields = text.split('|');
        // Fields 0 to 2 are indexed directly, so each string needs at least two '|'; a missing
        // description becomes an empty string through value().
        SpCombo const combo = Combo::create(fields[0], fields[1], fields[2], fields.value(3));
        // The group index defaults to "0". For example, "A|a|s||1" splits into five fields with
        // the last one "1", so combo A joins "Home".
        combo->setGroup(groups[fields.value(4, QStringLiteral("0")).toInt()]);
        QVERIFY(comboList().append(combo));
    }
    // The frame is built only after the list is filled, so it starts out showing these combos.
    showFrame();
}

void TestComboTable::showFrame()
{
    frame_ = std::make_unique<ComboFrame>();
    // The fixed size leaves the viewport room for empty space below the rows, which the
    // double-click test relies on.
    frame_->resize(1000, 600);
    frame_->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
    QCoreApplication::processEvents(); // the deferred selection of "<All combos>"
}

void TestComboTable::selectViewRows(QList<int> const& rows)
{
    for (int const row : rows) {
        // Rows are view rows, counted after sorting and filtering. The click lands on the centre
        // of the row's first cell.
        QPoint const centre = table()->visualRect(table()->model()->index(row, 0)).center();
        // Holding Ctrl adds each clicked row to the selection instead of replacing it.
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::ControlModifier, centre);
    }
    // A click that misses a row shows up here as a count mismatch; an empty list expects no
    // selection at all.
    QCOMPARE(widget()->selectedComboCount(), rows.size());
}

QStringList TestComboTable::visibleNames() const
{
    QStringList names;
    QAbstractItemModel const* model = table()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, ComboList::NameColumn).data().toString();
    return names;
}

void TestComboTable::searchWords_data()
{
    QTest::addColumn<int>("group"); ///< -1: "<All combos>"
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("expected"); ///< names, sorted
    QTest::newRow("nothing typed") << 0 << "" << QStringList { "Alpha", "Beta", "Delta", "Gamma" };
    QTest::newRow("only spaces") << 0 << "   " << QStringList { "Alpha", "Beta", "Delta", "Gamma" };
    // "foo" matches Alpha's keyword "fooa" and Beta's snippet "FOObar" regardless of case, and
    // "bar" matches both snippets. Gamma and Delta lack "foo", and Epsilon is in group 1.
    QTest::newRow("two words in separate fields, spaces around")
        << 0 << "  foo    BAR " << QStringList { "Alpha", "Beta" };
    QTest::newRow("words in any order") << 0 << "bar foo" << QStringList { "Alpha", "Beta" };
    QTest::newRow("a word of the description") << 0 << "invoice" << QStringList { "Gamma" };
    // Delta's snippet holds the exact text "a.b".
    QTest::newRow("dot is literal") << 0 << "a.b" << QStringList { "Delta" };
    QTest::newRow("brackets are literal") << 0 << "(x)" << QStringList { "Delta" };
    // In C++ source "c:\\temp" is the text c:\temp, which appears in Gamma's snippet.
    QTest::newRow("backslash is literal") << 0 << "c:\\temp" << QStringList { "Gamma" };
    // Every word must match: "foo" finds Alpha and Beta, but neither contains "nowhere".
    QTest::newRow("one word missing") << 0 << "foo nowhere" << QStringList {};
    QTest::newRow("the other group") << 1 << "foo" << QStringList { "Epsilon" };
    // Epsilon's keyword is exactly "foo", so searching all groups adds it to the Work matches.
    QTest::newRow("all groups") << -1 << "foo" << QStringList { "Alpha", "Beta", "Epsilon" };
}

void TestComboTable::searchWords()
{
    QFETCH(int, group);
    QFETCH(QString, search);
    QFETCH(QStringList, expected);
    useCombos({ "Alpha|fooa|raw bar text|", "Beta|bb|FOObar|", "Gamma|gg|see c:\\temp|Invoice reply",
        "Delta|dd|a.b and (x)|", "Epsilon|foo|bar|home|1", "Zeta|zz|axb and x|home|1" });
    // A negative group selects no group object and then the "<All combos>" entry instead.
    frame_->groupListWidget()->selectGroup(group < 0 ? SpGroup() : comboList().groupList()[group]);
    if (group < 0)
        frame_->groupListWidget()->selectAllCombosEntry();
    // Typing one key at a time exercises the filter as it updates; an empty search types nothing
    // and leaves every row of the group.
    QTest::keyClicks(child<QLineEdit>(frame_.get(), QStringLiteral("editSearch")), search);
    QCOMPARE(visibleNames(), expected);
}

void TestComboTable::enabledStates_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("single"); ///< edit, duplicate, copy snippet, enable/disable
    QTest::addColumn<bool>("some"); ///< delete, export
    QTest::addColumn<QString>("enableText");
    // The row numbers are view rows in the default name order, so row 2 is C, which the test
    // disables.
    QTest::newRow("none") << QList<int> {} << false << false << "Ena&ble";
    QTest::newRow("one enabled combo") << QList<int> { 0 } << true << true << "Disa&ble";
    QTest::newRow("one disabled combo") << QList<int> { 2 } << true << true << "Ena&ble";
    // With two rows selected the single-combo actions are off and the toggle falls back to
    // "Ena&ble".
    QTest::newRow("two") << QList<int> { 0, 1 } << false << true << "Ena&ble";
}

void TestComboTable::enabledStates()
{
    QFETCH(QList<int>, rows);
    QFETCH(bool, single);
    QFETCH(bool, some);
    QFETCH(QString, enableText);
    useCombos({ "A|a|s", "B|b|s", "C|c|s" });
    // Index 2 is C, the third combo appended.
    comboList()[2]->setEnabled(false);
    selectViewRows(rows);
    for (QString const name :
        { "actionEditCombo", "actionDuplicateCombo", "actionCopySnippet", "actionEnableDisableCombo" })
        QVERIFY2(action(name)->isEnabled() == single, qPrintable(name));
    QCOMPARE(action(QStringLiteral("actionDeleteCombo"))->isEnabled(), some);
    QCOMPARE(action(QStringLiteral("actionExportCombo"))->isEnabled(), some);
    for (QString const name :
        { "actionNewCombo", "actionSelectAll", "actionDeselectAll", "actionImportCombos", "actionExportAllCombos" })
        QVERIFY2(action(name)->isEnabled(), qPrintable(name));
    QCOMPARE(action(QStringLiteral("actionEnableDisableCombo"))->text(), enableText);
    // The remaining steps press Delete, which needs at least one selected row.
    if (!some)
        return;
    DialogAnswers answers;
    // Answering No must leave the list untouched, which the final size check confirms.
    answers.nextQuestion(QMessageBox::No);
    QTest::keyClick(table(), Qt::Key_Delete);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.shown().front().title, QStringLiteral("Delete Combo?"));
    QCOMPARE(answers.shown().front().text,
        rows.size() == 1 ? QStringLiteral("Are you sure you want to delete the selected combo?")
                         : QStringLiteral("Are you sure you want to delete the selected combos?"));
    // The confirmation defaults to No, so pressing Enter does not delete anything.
    QCOMPARE(answers.shown().front().defaultButton, QMessageBox::No);
    QCOMPARE(comboList().size(), 3);
}

void TestComboTable::deletesTheChosenRowsOfASortedFilteredView_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::newRow("name descending") << int(ComboList::NameColumn) << Qt::DescendingOrder;
    QTest::newRow("keyword ascending") << int(ComboList::KeywordColumn) << Qt::AscendingOrder;
    QTest::newRow("snippet descending") << int(ComboList::SnippetColumn) << Qt::DescendingOrder;
}

void TestComboTable::deletesTheChosenRowsOfASortedFilteredView()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QStringList combos;
    // Names, keywords and snippets sort in different orders; every third combo is filtered out.
    for (int i = 0; i < 15; ++i) {
        QString const tag = i % 3 == 2 ? QStringLiteral("other") : QStringLiteral("keep");
        combos << QStringLiteral("N%1|k%2|%3 s%4|")
                      .arg((i * 7) % 15, 2, 10, QChar('0'))
                      .arg((i * 4) % 15)
                      .arg(tag)
                      .arg((i * 11) % 15, 2, 10, QChar('0'));
    }
    useCombos(combos);
    // Only the ten snippets tagged "keep" match; the five with i % 3 == 2 are hidden.
    QTest::keyClicks(child<QLineEdit>(frame_.get(), QStringLiteral("editSearch")), QStringLiteral("keep"));
    table()->sortByColumn(column, order);
    QCOMPARE(table()->model()->rowCount(), 10);
    // The expected names come from the view before the deletion, so the check proves that view
    // rows 2, 5 and 7 map back to the right combos in the unsorted source list.
    QStringList expected = visibleNames();
    QStringList const doomed { expected[2], expected[5], expected[7] };
    for (QString const& name : doomed)
        expected.removeOne(name);
    selectViewRows({ 2, 5, 7 });

    DialogAnswers answers;
    answers.nextQuestion(QMessageBox::Yes);
    action(QStringLiteral("actionDeleteCombo"))->trigger();
    QCOMPARE(visibleNames(), expected);
    // 15 combos minus the 3 deleted, counting the hidden ones that must survive.
    QCOMPARE(comboList().size(), 12);
    for (SpCombo const& combo : comboList())
        QVERIFY2(!doomed.contains(combo->name()), qPrintable(combo->name()));
    ComboList saved;
    // Reloading from the list file shows the deletion was also saved.
    QVERIFY(saved.load(ComboManager::comboListFilePath()));
    QCOMPARE(saved.size(), 12);
}

void TestComboTable::sorting_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("combos");
    QTest::addColumn<QStringList>("expected");
    QStringList const sameSnippets { "a|ka|s", "B|kb|s", "c|kc|s" };
    // Last used: b in 2024-12 (shown "12/1/24"), a in 2025-01 ("1/2/25"), c never: by text b would follow a.
    QTest::newRow("last used by date-time")
        << int(ComboList::LastUsedColumn) << sameSnippets << QStringList { "c", "B", "a" };
    // By code point "B" (66) would precede "a" (97); case-insensitive order gives a, B, c.
    QTest::newRow("name in any letter case")
        << int(ComboList::NameColumn) << sameSnippets << QStringList { "a", "B", "c" };
    // The cells show the same start; the snippets differ after it.
    QString const start(400, 'x');
    // Each snippet is 401 characters and differs only in its last character, so ascending order
    // gives c (ending in "a"), B, then a.
    QTest::newRow("snippet by its whole text")
        << int(ComboList::SnippetColumn)
        << QStringList { "a|ka|" + start + "c", "B|kb|" + start + "b", "c|kc|" + start + "a" }
        << QStringList { "c", "B", "a" };
}

void TestComboTable::sorting()
{
    QFETCH(int, column);
    QFETCH(QStringList, combos);
    QFETCH(QStringList, expected);
    useCombos(combos);
    // Rows 0 and 1 are a and B in append order; c keeps no last-use time.
    comboList()[0]->setLastUseDateTime(QDateTime(QDate(2025, 1, 2), QTime(9, 0)));
    comboList()[1]->setLastUseDateTime(QDateTime(QDate(2024, 12, 1), QTime(9, 0)));
    // The US date format produces the texts "1/2/25" and "12/1/24" named in the data comment,
    // where '/' (47) sorts before '2' (50).
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    table()->sortByColumn(column, Qt::AscendingOrder);
    QCOMPARE(visibleNames(), expected);
}

void TestComboTable::columnWidthsStayInTheirBounds_data()
{
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<int>("snippetLength");
    QTest::newRow("short") << 1 << 1;
    QTest::newRow("long") << 300 << 400;
}

void TestComboTable::columnWidthsStayInTheirBounds()
{
    QFETCH(int, nameLength);
    QFETCH(int, snippetLength);
    useCombos({ QStringLiteral("%1|k|%2").arg(QString(nameLength, 'W'), QString(snippetLength, 'W')) });
    widget()->resizeColumnsToContents();
    QHeaderView const* header = table()->horizontalHeader();
    // Even a one-letter name is held to at least 90 pixels, and 300 letters stay within 500.
    QVERIFY(header->sectionSize(ComboList::NameColumn) >= 90);
    QVERIFY(header->sectionSize(ComboList::NameColumn) <= 500);
    // The 400-character snippet must stop at 600 pixels.
    QVERIFY(header->sectionSize(ComboList::SnippetColumn) <= 600);
}

void TestComboTable::moveToMenuDisablesTheSharedGroup_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<bool>>("enabled"); ///< of "Work" and "Home"
    // A and B are both in "Work", so moving them to "Work" is disabled.
    QTest::newRow("combos of one group") << QList<int> { 0, 1 } << QList<bool> { false, true };
    QTest::newRow("combos of two groups") << QList<int> { 0, 2 } << QList<bool> { true, true };
}

void TestComboTable::moveToMenuDisablesTheSharedGroup()
{
    QFETCH(QList<int>, rows);
    QFETCH(QList<bool>, enabled);
    useCombos({ "A|a|s||0", "B|b|s||0", "C|c|s||1" });
    selectViewRows(rows);
    QMenu* menu = widget()->menu(frame_.get());
    // The context menu exposes its move submenu through a "moveMenu" property that holds a QObject
    // pointer.
    auto* moveMenu = qobject_cast<QMenu*>(menu->property("moveMenu").value<QObject*>());
    QVERIFY(moveMenu);
    // Emitting aboutToShow runs the submenu's pre-show handling without opening it.
    emit moveMenu->aboutToShow();
    QList<bool> seen;
    for (QAction* entry : moveMenu->actions())
        seen << entry->isEnabled();
    QCOMPARE(seen, enabled);
    QVERIFY(moveMenu->isEnabled());
    // The test owns the menu returned by menu() and deletes it here.
    delete menu;
}

void TestComboTable::moveToGroupMovesAndSaves()
{
    useCombos({ "A|a|s||0", "B|b|s||0", "C|c|s||1" });
    selectViewRows({ 0, 2 });
    QMenu* menu = widget()->menu(frame_.get());
    auto* moveMenu = qobject_cast<QMenu*>(menu->property("moveMenu").value<QObject*>());
    emit moveMenu->aboutToShow();
    // Entry 1 is "Home", in group order. Rows 0 and 2 are A and C, and C is already there.
    emit moveMenu->triggered(moveMenu->actions().at(1));
    SpGroup const home = comboList().groupList()[1];
    for (SpCombo const& combo : comboList())
        QCOMPARE(combo->group() == home, combo->name() != QStringLiteral("B"));
    ComboList saved;
    QVERIFY(saved.load(ComboManager::comboListFilePath()));
    // The file's first combo, A, reloads in "Home", so the move was saved.
    QCOMPARE(saved[0]->group()->name(), QStringLiteral("Home"));
    delete menu;
}

void TestComboTable::draggedRowsCarryTheirUuids()
{
    useCombos({ "A|a|s", "B|b|s", "C|c|s" });
    QModelIndexList indexes;
    for (int column = 0; column < ComboList::columnTotal; ++column)
        indexes << table()->model()->index(1, column) << table()->model()->index(2, column);
    std::unique_ptr<QMimeData> data(table()->model()->mimeData(indexes));
    QVERIFY(data);
    // Two rows give 32 bytes, 16 per row, so the repeated indexes of the same row are not repeated
    // in the data.
    QCOMPARE(data->data(QStringLiteral("application/x-halvexuuidlist")).size(), 32);
}

void TestComboTable::doubleClickOnEmptySpaceCreatesAComboInTheFirstGroup()
{
    // The only combo is in group 1, so a new combo placed in group 0 shows the first group is
    // chosen.
    useCombos({ "A|a|s||1" });
    QString title;
    // Registered before the double-click, because the modal dialog blocks until the callback
    // presses OK.
    testsupport::whenModalDialogOpens([&title](QWidget* dialog) {
        title = dialog->windowTitle();
        QTest::keyClicks(child<QLineEdit>(dialog, QStringLiteral("editName")), QStringLiteral("Signature"));
        QTest::keyClicks(child<QLineEdit>(dialog, QStringLiteral("editKeyword")), QStringLiteral("sig"));
        QTest::keyClicks(child<QPlainTextEdit>(dialog, QStringLiteral("comboEditor")), QStringLiteral("Best regards"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("buttonOk")), Qt::LeftButton);
    });
    // Five pixels above the viewport's bottom edge, well below the single row, so the click hits
    // empty space.
    QPoint const below(20, table()->viewport()->height() - 5);
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, below);
    QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(title, QStringLiteral("New Combo"));
    QCOMPARE(comboList().size(), 2);
    SpCombo const created = comboList()[1];
    QCOMPARE(created->keyword(), QStringLiteral("sig"));
    QCOMPARE(created->group(), comboList().groupList()[0]);
    // The created combo is also left selected on its own.
    QCOMPARE(widget()->selectedCombos(), QList<SpCombo> { created });
}

void TestComboTable::emptyListSaysHowToStart()
{
    useCombos({});
    auto* hint = child<QLabel>(frame_.get(), QStringLiteral("labelEmptyList"));
    QVERIFY(hint->isVisible());
    QVERIFY(hint->text().contains(QStringLiteral("Ctrl+N")));
    QVERIFY(!action(QStringLiteral("actionExportAllCombos"))->isEnabled());
    // The hint hides and export-all turns on without rebuilding the frame, so both follow changes
    // to the list.
    testsupport::addCombo(QStringLiteral("kw"), QStringLiteral("snippet"));
    QVERIFY(!hint->isVisible());
    QVERIFY(action(QStringLiteral("actionExportAllCombos"))->isEnabled());
}

void TestComboTable::searchShortcuts()
{
    useCombos({ "A|a|s||0", "B|b|s||1" });
    // Choosing "Home" first lets the test see the shortcut switch to all combos.
    frame_->groupListWidget()->selectGroup(comboList().groupList()[1]);
    // Activating the window is needed before checking keyboard focus.
    frame_->activateWindow();
    auto* search = child<QLineEdit>(frame_.get(), QStringLiteral("editSearch"));
    QTest::keyClick(table(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    // A null group means the "<All combos>" entry, matching how searchWords selects it.
    QCOMPARE(frame_->groupListWidget()->selectedGroup(), SpGroup());
    QVERIFY(search->hasFocus());
    QTest::keyClicks(search, QStringLiteral("zzz"));
    QCOMPARE(visibleNames(), QStringList {});
    // Escape clears the search but keeps the focus there, and both groups' combos return.
    QTest::keyClick(search, Qt::Key_Escape);
    QVERIFY(search->text().isEmpty());
    QVERIFY(search->hasFocus());
    QCOMPARE(visibleNames(), (QStringList { "A", "B" }));
}

// The dates of creation and change start hidden; what the user shows and sorts by comes back in
// the next window, as after a restart.
void TestComboTable::columnChoiceAndSortOutliveTheWindow()
{
    // Keywords run c0 < a2 < b1 in the opposite direction from the names, so sorting by keyword
    // visibly changes the order.
    useCombos({ "B|b1|s", "A|a2|s", "C|c0|s" });
    QHeaderView* header = table()->horizontalHeader();
    QList<bool> hidden;
    for (int column = 0; column < header->count(); ++column)
        hidden << header->isSectionHidden(column);
    // Six columns, of which only columns 3 and 4 start hidden; by default rows sort by name
    // ascending, so A, B, C.
    QCOMPARE(hidden, (QList<bool> { false, false, false, true, true, false }));
    QCOMPARE(visibleNames(), (QStringList { "A", "B", "C" }));

    // Descending keyword order is c0, b1, a2, which is checked after the window is rebuilt.
    header->setSortIndicator(ComboList::KeywordColumn, Qt::DescendingOrder);
    // A null parent leaves the unique_ptr as the menu's only owner. Entries follow column order.
    std::unique_ptr<QMenu> const menu(frame_->findChild<ComboTableColumns*>()->createMenu(nullptr));
    QList<QAction*> const entries = menu->actions();
    QCOMPARE(entries.size(), header->count());
    QVERIFY(!entries[ComboList::NameColumn]->isEnabled()); // the name always shows
    // Each trigger toggles a column: Created becomes shown and LastUsed becomes hidden.
    entries[ComboList::CreatedColumn]->trigger();
    entries[ComboList::LastUsedColumn]->trigger();
    QVERIFY(!header->isSectionHidden(ComboList::CreatedColumn));
    QVERIFY(header->isSectionHidden(ComboList::LastUsedColumn));

    // A new frame replaces the old one, and the checks below expect it to show the same column
    // choice and sort.
    showFrame();
    header = table()->horizontalHeader();
    QVERIFY(!header->isSectionHidden(ComboList::CreatedColumn));
    QVERIFY(header->isSectionHidden(ComboList::ModifiedColumn));
    QVERIFY(header->isSectionHidden(ComboList::LastUsedColumn));
    QCOMPARE(header->sortIndicatorSection(), int(ComboList::KeywordColumn));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(visibleNames(), (QStringList { "C", "B", "A" }));
}

QTEST_MAIN(TestComboTable)
#include "tst_combotable.moc"
