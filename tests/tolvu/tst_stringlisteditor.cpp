/*
 * Exercises the string list editor dialog and its model through the dialog's child widgets, which
 * it finds by object name. Each test builds its own dialog from a string list, acts on it by
 * selecting rows, clicking buttons or calling a slot directly, then reads the result back through
 * stringList(). The model is also tested alone: rows must accept being dragged but not having
 * something dropped onto them, while the list as a whole accepts drops. The last tests check the
 * optional header label, where an added button lands in the tab order, and accepting the dialog
 * with OK.
 */
#include "tolvu/StringListEditorModel.h"
#include "tolvu/widgets/StringListEditorDialog.h"
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

class TestStringListEditor : public QObject {
    Q_OBJECT
private slots:
    void removeSelectedRows();
    void addAppendsEditableEmptyRow();
    void itemsRefuseDropsButTheListAcceptsThem();
    void headerAndCustomButton();
    void okAcceptsWithEditedList();

private:
    static QListView* listView(tolvu::StringListEditorDialog& dialog);
    static QPushButton* button(tolvu::StringListEditorDialog& dialog, char const* name);
};

// Returns null if no child has the object name "stringListView", which is why removeSelectedRows
// checks the pointer before using it.
QListView* TestStringListEditor::listView(tolvu::StringListEditorDialog& dialog)
{
    return dialog.findChild<QListView*>(QStringLiteral("stringListView"));
}

QPushButton* TestStringListEditor::button(tolvu::StringListEditorDialog& dialog, char const* name)
{
    return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

void TestStringListEditor::removeSelectedRows()
{
    tolvu::StringListEditorDialog dialog({ "r0", "r1", "r2", "r3", "r4" });
    QListView* view = listView(dialog);
    QVERIFY(view);
    QVERIFY(!button(dialog, "buttonRemove")->isEnabled());
    QAbstractItemModel* model = view->model();
    // Rows are selected out of order, 3 then 1, so the removal must drop every selected row
    // whatever the selection order: r0..r4 minus r1 and r3 leaves r0, r2, r4.
    view->selectionModel()->select(model->index(3, 0), QItemSelectionModel::Select);
    view->selectionModel()->select(model->index(1, 0), QItemSelectionModel::Select);
    QVERIFY(button(dialog, "buttonRemove")->isEnabled());
    QTest::mouseClick(button(dialog, "buttonRemove"), Qt::LeftButton);
    QCOMPARE(dialog.stringList(), (QStringList { "r0", "r2", "r4" }));
    // With the selected rows gone nothing is selected, so Remove must be disabled again.
    QVERIFY(!button(dialog, "buttonRemove")->isEnabled());
}

void TestStringListEditor::addAppendsEditableEmptyRow()
{
    tolvu::StringListEditorDialog dialog({ "a" });
    dialog.show();
    QListView* view = listView(dialog);
    // The slot is called directly rather than through a button; the dialog is shown first, which
    // the row's editor needs in order to open.
    dialog.onActionAddString();
    QCOMPARE(dialog.stringList(), (QStringList { "a", QString() }));
    QCOMPARE(view->currentIndex().row(), 1);
    QVERIFY(view->findChild<QLineEdit*>()); // the row's editor is open
    // Writing through the model at the current index must change the dialog's list, so the new
    // empty row is the one the user edits.
    QVERIFY(view->model()->setData(view->currentIndex(), QStringLiteral("b")));
    QCOMPARE(dialog.stringList(), (QStringList { "a", "b" }));
}

void TestStringListEditor::itemsRefuseDropsButTheListAcceptsThem()
{
    tolvu::StringListEditorModel model;
    model.setStringList({ "a", "b" });
    QVERIFY(!(model.flags(model.index(0)) & Qt::ItemIsDropEnabled));
    QVERIFY(model.flags(model.index(0)) & Qt::ItemIsDragEnabled);
    QVERIFY(model.flags(QModelIndex()) & Qt::ItemIsDropEnabled);
    // What the view does for a drop between rows: the item moves, nothing is overwritten.
    QVERIFY(model.moveRows(QModelIndex(), 0, 1, QModelIndex(), 2));
    QCOMPARE(model.stringList(), (QStringList { "b", "a" }));
}

void TestStringListEditor::headerAndCustomButton()
{
    tolvu::StringListEditorDialog dialog({});
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("labelHeader"));
    QVERIFY(label);
    QVERIFY(label->isHidden());
    dialog.setHeaderText(QStringLiteral("Applications"));
    QVERIFY(!label->isHidden());
    QCOMPARE(label->text(), QStringLiteral("Applications"));
    auto* reset = new QPushButton(QStringLiteral("&Reset"));
    dialog.addCustomButton(reset);
    // addCustomButton takes the button, which was created without a parent, and parents it to the
    // dialog.
    QCOMPARE(reset->parentWidget(), &dialog);
    // The custom button goes into the tab order between Remove and OK.
    QCOMPARE(button(dialog, "buttonRemove")->nextInFocusChain(), reset);
    QCOMPARE(reset->nextInFocusChain(), button(dialog, "buttonOk"));
}

void TestStringListEditor::okAcceptsWithEditedList()
{
    tolvu::StringListEditorDialog dialog({ "x" });
    // setStringList replaces the list given to the constructor; the "x" must not survive.
    dialog.setStringList({ "y", "z" });
    QTest::mouseClick(button(dialog, "buttonOk"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.stringList(), (QStringList { "y", "z" }));
}

QTEST_MAIN(TestStringListEditor)
#include "tst_stringlisteditor.moc"
