/*
 * Shows the group list in a list view with "<All combos>" in row 0 and each group one row below
 * its list index, and turns selection changes into selectedGroupChanged, with a null group for row
 * 0. One set of group actions backs every copy of the "&Groups" menu; each action edits the shared
 * group list, saves the combo list file and refreshes the enabled states through updateGui. The
 * viewport's event filter marks drags that carry combos and turns a double-click on empty space
 * into a new group. After a backup restore or a reload the selection returns to "<All combos>".
 */
#include "ui/GroupListWidget.h"
#include "data/DragAndDropData.h"
#include "data/GroupList.h"
#include "engine/ComboManager.h"
#include "tolvu/Exception.h"
#include "tolvu/widgets/Dialogs.h"
#include "ui/GroupDialog.h"
#include <QAction>
#include <QCursor>
#include <QDragEnterEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Builds one group action with its object name and key sequence; its text is set by retranslateUi
// so it can follow language changes.
QAction* namedAction(QString const& objectName, QKeySequence const& shortcut, QObject* parent)
{
    auto* action = new QAction(parent);
    action->setObjectName(objectName);
    action->setShortcut(shortcut);
    // Reachable wherever the focus is in the main window, as the menu bar shows them.
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

} // namespace

GroupListWidget::GroupListWidget(QWidget* parent)
    : QWidget(parent)
    , groupList_(ComboManager::instance().comboListRef().groupList())
{
    setupUi();
    createActions();
    retranslateUi();
    // Both menus hold the same action objects, so enabling or renaming an action shows in every
    // copy.
    contextMenu_ = menu(this);
    buttonGroups_->setMenu(menu(this));
    // connectToModels connects to the selection model, so it has to exist before that call.
    if (!listGroup_->selectionModel())
        throw tolvu::Exception(QStringLiteral("The group list selection model is null"));
    connectToModels();
    auto* selectAll = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+A")), this);
    selectAll->setContext(Qt::WindowShortcut);
    connect(selectAll, &QShortcut::activated, this, &GroupListWidget::selectAllCombosEntry);
    updateGui();
    // Deferred to the event loop, so whoever creates the widget can connect to
    // selectedGroupChanged first and still receive the initial "<All combos>" selection.
    QTimer::singleShot(0, this, &GroupListWidget::selectAllCombosEntry);
}

void GroupListWidget::setupUi()
{
    setObjectName(QStringLiteral("GroupListWidget"));
    resize(249, 724);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    buttonGroups_ = new QPushButton;
    buttonGroups_->setObjectName(QStringLiteral("buttonGroups"));
    buttonRow->addWidget(buttonGroups_);
    buttonRow->addItem(new QSpacerItem(145, 25, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(buttonRow);

    listGroup_ = new QListView;
    listGroup_->setObjectName(QStringLiteral("listGroup"));
    // The list is a drag source for reordering groups and a drop target for groups and for combos
    // from the combo table; drops move by default.
    listGroup_->setAcceptDrops(true);
    listGroup_->setDropIndicatorShown(true);
    listGroup_->setDragEnabled(true);
    listGroup_->setDragDropOverwriteMode(false);
    listGroup_->setDragDropMode(QAbstractItemView::DragDrop);
    listGroup_->setDefaultDropAction(Qt::MoveAction);
    listGroup_->setMovement(QListView::Snap);
    listGroup_->setModel(&groupList_);
    listGroup_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Filtered on the viewport, where the view's drag and mouse events arrive.
    listGroup_->viewport()->installEventFilter(this);
    layout->addWidget(listGroup_);
    setTabOrder(listGroup_, buttonGroups_);
}

void GroupListWidget::createActions()
{
    actionNewGroup_ = namedAction(QStringLiteral("actionNewGroup"), QKeySequence(QStringLiteral("Ctrl+Shift+N")), this);
    actionDeleteGroup_
        = namedAction(QStringLiteral("actionDeleteGroup"), QKeySequence(QStringLiteral("Shift+Del")), this);
    actionEditGroup_
        = namedAction(QStringLiteral("actionEditGroup"), QKeySequence(QStringLiteral("Shift+Return")), this);
    actionEnableDisableGroup_
        = namedAction(QStringLiteral("actionEnableDisableGroup"), QKeySequence(QStringLiteral("Ctrl+Shift+E")), this);
    // Added to the widget so their shortcuts work while no menu holding them is open.
    for (QAction* action : { actionNewGroup_, actionDeleteGroup_, actionEditGroup_, actionEnableDisableGroup_ })
        addAction(action);
    connect(actionNewGroup_, &QAction::triggered, this, &GroupListWidget::onActionNewGroup);
    connect(actionDeleteGroup_, &QAction::triggered, this, &GroupListWidget::onActionDeleteGroup);
    connect(actionEditGroup_, &QAction::triggered, this, &GroupListWidget::onActionEditGroup);
    connect(actionEnableDisableGroup_, &QAction::triggered, this, &GroupListWidget::onActionEnableDisableGroup);
}

void GroupListWidget::retranslateUi()
{
    buttonGroups_->setText(tr("Groups"));
    actionNewGroup_->setText(tr("&New"));
    actionNewGroup_->setToolTip(tr("New"));
    actionDeleteGroup_->setText(tr("&Delete"));
    actionDeleteGroup_->setToolTip(tr("Delete"));
    actionEditGroup_->setText(tr("&Edit"));
    // The enable/disable texts depend on the selection, so the same method that refreshes them
    // before a menu opens builds them here.
    onMenuAboutToShow();
}

void GroupListWidget::connectToModels()
{
    connect(listGroup_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &GroupListWidget::onSelectionChanged);
    connect(&groupList_, &GroupList::groupMoved, this, &GroupListWidget::onGroupMoved);
    // Combo drops are only passed on; the receiver still has to save the combo list.
    connect(&groupList_, &GroupList::combosChangedGroup, this, &GroupListWidget::combosDroppedOnGroup);
    // A restored backup or a reloaded file may no longer hold the selected group, so the view
    // falls back to "<All combos>".
    connect(&ComboManager::instance(), &ComboManager::backupWasRestored, this, &GroupListWidget::onListReplaced);
    connect(&ComboManager::instance(), &ComboManager::comboListWasReloaded, this, &GroupListWidget::onListReplaced);
    connect(listGroup_, &QListView::doubleClicked, this, &GroupListWidget::onActionEditGroup);
    connect(listGroup_, &QWidget::customContextMenuRequested, this, &GroupListWidget::onContextMenuRequested);
}

QMenu* GroupListWidget::menu(QWidget* parent)
{
    auto* result = new QMenu(tr("&Groups"), parent);
    result->addAction(actionNewGroup_);
    result->addAction(actionEditGroup_);
    result->addSeparator();
    result->addAction(actionDeleteGroup_);
    result->addSeparator();
    result->addAction(actionEnableDisableGroup_);
    // Each copy refreshes the enable/disable texts just before it opens.
    connect(result, &QMenu::aboutToShow, this, &GroupListWidget::onMenuAboutToShow);
    return result;
}

int GroupListWidget::selectedGroupIndex() const
{
    QItemSelectionModel const* selection = listGroup_->selectionModel();
    if (!selection)
        return -1;
    QModelIndexList const rows = selection->selectedRows();
    if (rows.isEmpty())
        return -1;
    // Row 0 is "<All combos>", so model row r is group r - 1: row 0 gives -1 and row 3 gives index
    // 2.
    int const index = rows.front().row() - 1;
    // A row past the end of the group list also counts as no group.
    return index < groupList_.size() ? index : -1;
}

SpGroup GroupListWidget::selectedGroup() const
{
    int const index = selectedGroupIndex();
    return index < 0 ? SpGroup() : groupList_[index];
}

void GroupListWidget::selectGroup(SpGroup const& group)
{
    if (!group)
        return;
    // Looked up by UUID, so another object for the same group is found as well.
    GroupList::const_iterator const found = groupList_.findByUuid(group->uuid());
    if (found == groupList_.end())
        return;
    // The +1 skips the "<All combos>" row: the group at index 0 is model row 1.
    listGroup_->setCurrentIndex(groupList_.index(int(found - groupList_.begin()) + 1));
}

void GroupListWidget::updateGui()
{
    bool const hasGroup = selectedGroup() != nullptr;
    actionEditGroup_->setEnabled(hasGroup);
    actionEnableDisableGroup_->setEnabled(hasGroup);
    // The last group cannot go: every combo needs one.
    actionDeleteGroup_->setEnabled(hasGroup && groupList_.size() > 1);
    actionNewGroup_->setEnabled(true);
}

void GroupListWidget::onMenuAboutToShow()
{
    SpGroup const group = selectedGroup();
    // With no group selected the texts read "Enable", matching the disabled action.
    bool const disable = group && group->isEnabled();
    actionEnableDisableGroup_->setText(disable ? tr("&Disable") : tr("&Enable"));
    actionEnableDisableGroup_->setIconText(disable ? tr("Disable") : tr("Enable"));
    actionEnableDisableGroup_->setToolTip(disable ? tr("Disable the group") : tr("Enable the group"));
}

void GroupListWidget::onContextMenuRequested()
{
    // Opens the menu at the mouse position rather than at the position the signal carries.
    contextMenu_->exec(QCursor::pos());
}

void GroupListWidget::selectAllCombosEntry()
{
    listGroup_->setCurrentIndex(groupList_.index(0));
}

void GroupListWidget::onListReplaced()
{
    selectAllCombosEntry();
}

void GroupListWidget::onSelectionChanged(QItemSelection const& selected, QItemSelection const& deselected)
{
    Q_UNUSED(selected)
    Q_UNUSED(deselected)
    updateGui();
    // A negative index covers both row 0 and an emptied selection; an emptied selection is put
    // back on row 0, and listeners get a null group for the whole list.
    if (selectedGroupIndex() < 0) {
        selectAllCombosEntry();
        emit selectedGroupChanged(SpGroup());
        return;
    }
    emit selectedGroupChanged(selectedGroup());
}

void GroupListWidget::showError(QString const& message)
{
    tolvu::Dialogs::critical(this, tr("Error"), message);
}

bool GroupListWidget::saveComboList(QString const& failureText)
{
    QString error;
    // The save reports its own message through `error`; a non-empty failureText replaces it.
    if (ComboManager::instance().saveComboListToFile(&error))
        return true;
    showError(failureText.isEmpty() ? error : failureText);
    return false;
}

void GroupListWidget::onActionNewGroup()
{
    // The new group starts without a name, so the dialog accepts it only once one is typed.
    SpGroup const group = Group::create(QString(), QString());
    if (!GroupDialog::run(group, tr("New Group")))
        return;
    // Appended only after the user confirms, so cancelling leaves the list and the file untouched.
    if (!groupList_.append(group)) {
        showError(tr("The group could not be added to the list."));
        return;
    }
    saveComboList();
    selectGroup(group);
}

void GroupListWidget::onActionEditGroup()
{
    SpGroup const group = selectedGroup();
    // The dialog writes into the group in place, so an accepted edit needs only a save.
    if (!group || !GroupDialog::run(group, tr("Edit Group")))
        return;
    saveComboList();
    updateGui();
}

void GroupListWidget::onActionDeleteGroup()
{
    if (tolvu::Dialogs::question(this, tr("Delete Group?"),
            tr("Are you sure you want to delete the selected group and all its combos?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    int const index = selectedGroupIndex();
    // Nothing happens for "<All combos>" or when one group is left, the same rule updateGui
    // applies to the action.
    if (groupList_.size() < 2 || index < 0)
        return;
    // The group's combos are erased first, while the group can still be read from the list.
    ComboManager::instance().comboListRef().eraseCombosOfGroup(groupList_[index]);
    groupList_.erase(index);
    saveComboList(tr("Could not save combo list."));
    // The view would move the selection on to the next group; the whole list is shown instead.
    selectAllCombosEntry();
    // Called directly so updateGui runs and a null group is emitted whatever the view did to the
    // selection.
    onSelectionChanged(QItemSelection(), QItemSelection());
    updateGui();
}

void GroupListWidget::onActionEnableDisableGroup()
{
    SpGroup const group = selectedGroup();
    if (!group)
        return;
    group->setEnabled(!group->isEnabled());
    updateGui();
    saveComboList();
    // The same group is emitted again so receivers see its new enabled state.
    emit selectedGroupChanged(selectedGroup());
}

void GroupListWidget::onGroupMoved(SpGroup group, qint32 newIndex)
{
    if (!group)
        return;
    // newIndex counts groups while the view counts rows with "<All combos>" first, hence the +1;
    // the moved group stays selected.
    listGroup_->setCurrentIndex(groupList_.index(newIndex + 1));
    saveComboList(tr("Could not save combo list."));
}

bool GroupListWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched || !event)
        return false;
    if (event->type() == QEvent::DragEnter) {
        auto const* drag = static_cast<QDragEnterEvent*>(event);
        // Records whether the drag carries combo UUIDs, so the group list can tell a combo drop
        // from a group reorder; false lets the view go on handling the drag.
        groupList_.setDraggingCombos(drag->mimeData() && drag->mimeData()->hasFormat(uuidListMimeType()));
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick)
        return filterDoubleClick(event);
    return QWidget::eventFilter(watched, event);
}

bool GroupListWidget::filterDoubleClick(QEvent* event)
{
    // A double-click that is not a mouse event is reported and left to the view.
    auto const* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse) {
        showError(QStringLiteral("Internal error: %1(): could not retrieve mouse event.")
                      .arg(QStringLiteral("GroupListWidget::eventFilter")));
        return false;
    }
    // A double-click on a row is left to the view, whose doubleClicked signal opens the edit
    // dialog.
    if (listGroup_->indexAt(mouse->position().toPoint()).isValid())
        return false;
    // On empty space a new group is created, deferred so the modal dialog does not open inside the
    // mouse event; true keeps the view from handling the click.
    QTimer::singleShot(0, this, &GroupListWidget::onActionNewGroup);
    return true;
}

void GroupListWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
