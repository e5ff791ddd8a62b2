#ifndef VARNEL_UI_COMBOTABLEWIDGET_H
#define VARNEL_UI_COMBOTABLEWIDGET_H

#include "data/Combo.h"
#include "ui/ComboSortFilterProxyModel.h"
#include <QList>
#include <QPointer>
#include <QWidget>

class ComboList;
class GroupListWidget;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

/// The combo half of the main window: the combos of the selected group, narrowed by the search
/// field, with the actions that create, edit, duplicate, delete, move, switch on and off, copy,
/// import and export them. The actions are offered by the "&Combos" menu, which exists three times
/// (button, context menu, menu bar). Every change is saved to the combo list file at once. Rows are
/// dragged onto a group of the group list to move combos there.
class ComboTableWidget : public QWidget {
    Q_OBJECT
public:
    explicit ComboTableWidget(QWidget* parent = nullptr);

    /// A new "&Combos" menu for `parent`.
    QMenu* menu(QWidget* parent);
    /// New combos go to the group selected there; edits select the group of the combo.
    void setGroupListWidget(GroupListWidget* groupListWidget);
    /// Opens the import dialog on `path` (empty: no file chosen yet).
    void importCombosFromFile(QString const& path);
    /// Source rows of the selected rows, in selection order.
    QList<int> selectedComboIndexes() const;
    QList<SpCombo> selectedCombos() const;
    int selectedComboCount() const;
    void selectCombo(SpCombo const& combo);
    void resizeColumnsToContents();
    ComboSortFilterProxyModel& proxyModel() { return proxy_; }

public slots:
    void onSelectedGroupChanged(SpGroup group);
    void onActionNewCombo();
    void updateGui();
    void onActionStartSearch();
    void onActionStartSearchInAllGroups();
    void onActionClearSearch();
    void onActionDuplicateCombo();
    void onActionDeleteCombo();
    void onActionEditCombo();
    void onActionCopySnippet();
    void onActionSelectAll();
    void onActionDeselectAll();
    void onActionEnableDisableCombo();
    void onActionExportCombo();
    void onActionExportAllCombos();
    void onActionImportCombos();
    void onSearchFilterChanged(QString const& text);
    void onContextMenuRequested();
    void onComboChangedGroup();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void setupTable();
    void createActions();
    void createShortcuts();
    void connectActions();
    void retranslateUi();
    static QString moveToTitle();
    void updateEnableDisableTexts(int selectedCount);
    void updateEmptyHint();
    void onMoveToGroupMenuAboutToShow(QMenu* moveMenu);
    void moveSelectedCombosTo(SpGroup const& group);
    SpGroup groupForNewCombo() const;
    /// Appends `combo` to the list, saves and selects it; `appendError` when the list refuses it.
    void addCombo(SpCombo const& combo, QString const& appendError);
    /// Saves the combo list file; shows the save's message under "Error" on failure.
    bool saveComboList();
    void showError(QString const& message);
    int sourceRowOf(SpCombo const& combo) const;
    /// Nothing selected: a new combo; one row: edit it; several: nothing.
    void onDoubleClick();

    ComboList& comboList_;
    ComboSortFilterProxyModel proxy_;
    GroupListWidget* groupListWidget_ = nullptr;
    QPushButton* buttonCombos_ = nullptr;
    QLineEdit* editSearch_ = nullptr;
    QTableView* tableComboList_ = nullptr;
    QLabel* labelEmptyList_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    /// The "Move To" submenus of every copy of the menu, titled again on a language change.
    QList<QPointer<QMenu>> moveMenus_;
    QAction* actionNewCombo_ = nullptr;
    QAction* actionDeleteCombo_ = nullptr;
    QAction* actionEditCombo_ = nullptr;
    QAction* actionDuplicateCombo_ = nullptr;
    QAction* actionSelectAll_ = nullptr;
    QAction* actionDeselectAll_ = nullptr;
    QAction* actionEnableDisableCombo_ = nullptr;
    QAction* actionExportCombo_ = nullptr;
    QAction* actionImportCombos_ = nullptr;
    QAction* actionExportAllCombos_ = nullptr;
    QAction* actionCopySnippet_ = nullptr;
};

#endif
