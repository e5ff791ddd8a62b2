#ifndef VARNEL_UI_GROUPLISTWIDGET_H
#define VARNEL_UI_GROUPLISTWIDGET_H

#include "data/Group.h"
#include <QItemSelection>
#include <QWidget>

class GroupList;
class QAction;
class QListView;
class QMenu;
class QPushButton;

/// The group column of the main window: "<All combos>" followed by the application's groups. The
/// selected row filters the combo table (selectedGroupChanged); the "&Groups" menu creates, edits,
/// deletes and switches groups on and off; groups are reordered by dragging them, and combos
/// dragged from the combo table onto a group move into it. Every change is saved at once.
class GroupListWidget : public QWidget {
    Q_OBJECT
public:
    /// Throws tolvu::Exception when the list has no selection model.
    explicit GroupListWidget(QWidget* parent = nullptr);

    /// A new "&Groups" menu for `parent` (the button's, the context menu, the main window's).
    QMenu* menu(QWidget* parent);
    /// The group-list index of the selected row, or -1 for "<All combos>" or no selection.
    int selectedGroupIndex() const;
    SpGroup selectedGroup() const;
    /// Makes the row of `group` current; nothing for a null group or one that is not listed.
    void selectGroup(SpGroup const& group);
    void updateGui();

signals:
    /// Null for "<All combos>".
    void selectedGroupChanged(SpGroup group);
    /// Combos were dropped on a group and moved into it; the combo list still has to be saved.
    void combosDroppedOnGroup();

public slots:
    void onActionNewGroup();
    void selectAllCombosEntry();
    void onActionEditGroup();
    void onActionDeleteGroup();
    void onActionEnableDisableGroup();
    void onSelectionChanged(QItemSelection const& selected, QItemSelection const& deselected);
    void onGroupMoved(SpGroup group, qint32 newIndex);
    void onContextMenuRequested();
    void onMenuAboutToShow();
    void onListReplaced();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void createActions();
    void retranslateUi();
    void connectToModels();
    bool filterDoubleClick(QEvent* event);
    /// Saves the combo list file; shows `failureText`, or the save's own message when it is empty,
    /// under "Error" on failure.
    bool saveComboList(QString const& failureText = QString());
    void showError(QString const& message);

    GroupList& groupList_;
    QListView* listGroup_ = nullptr;
    QPushButton* buttonGroups_ = nullptr;
    QAction* actionNewGroup_ = nullptr;
    QAction* actionEditGroup_ = nullptr;
    QAction* actionDeleteGroup_ = nullptr;
    QAction* actionEnableDisableGroup_ = nullptr;
    QMenu* contextMenu_ = nullptr;
};

#endif
