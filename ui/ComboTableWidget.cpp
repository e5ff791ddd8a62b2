/*
 * Provides the combo list pane: a Combos menu button, a search field, and a table showing
 * ComboManager's list through ComboSortFilterProxyModel. The constructor order matters: widgets,
 * then actions, texts and table model, and only then menus that reuse the actions and connections
 * that need the selection model. Edits go through ComboDialog on the combo object, then the list,
 * then a save through ComboManager and reselecting the combo. The group filter and new-combo group
 * come from a GroupListWidget given by setGroupListWidget, and every use allows it to be null. An
 * overlay label in the viewport replaces the table's blank area while the list is empty.
 */
#include "ui/ComboTableWidget.h"
#include "data/ComboList.h"
#include "engine/ComboManager.h"
#include "engine/SnippetVariables.h"
#include "tolvu/widgets/Dialogs.h"
#include "ui/ComboDialog.h"
#include "ui/ComboListActions.h"
#include "ui/ComboTableColumns.h"
#include "ui/GroupListWidget.h"
#include "ui/GroupMenu.h"
#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The name column is fitted to its text and then clamped into this range, in pixels.
int const kNameColumnMinimum = 90;
int const kNameColumnMaximum = 500;
// Added to the font height for both header and row heights.
int const kHeaderPadding = 10;
int const kEmptyHintMargin = 12;
// Column widths follow the first rows only: measuring every text of a long list costs a second.
int const kRowsMeasuredForColumnWidths = 100;

QAction* namedAction(QString const& objectName, QString const& shortcut, QWidget* parent)
{
    // Added to the parent widget because a shortcut only fires for an action that belongs to a
    // widget.
    auto* action = new QAction(parent);
    action->setObjectName(objectName);
    action->setShortcut(QKeySequence(shortcut));
    // The menu bar shows these shortcuts, so they work wherever the focus is in the main window.
    action->setShortcutContext(Qt::WindowShortcut);
    parent->addAction(action);
    return action;
}

void addWindowShortcut(QString const& keys, QWidget* parent, void (ComboTableWidget::*slot)())
{
    auto* shortcut = new QShortcut(QKeySequence(keys), parent);
    shortcut->setContext(Qt::WindowShortcut);
    // `parent` must really be a ComboTableWidget, since the cast is unchecked.
    QObject::connect(shortcut, &QShortcut::activated, static_cast<ComboTableWidget*>(parent), slot);
}

/// The snippet as a substitution would type it, without the markers only playback understands. The
/// values of variables are copied whole, whatever they hold.
QString snippetForClipboard(Combo const& combo, bool& cancelled)
{
    // Removes markers of the form #{…} whose closing brace is not preceded by a backslash.
    static QRegularExpression const variableMarker(QStringLiteral("#\\{((.*?)(?<!\\\\))\\}"));
    QMap<QString, QString> inputAnswers;
    // Evaluation can ask the user for input and set `cancelled`; the answers map is local, so each
    // copy asks again.
    EvaluatedSnippet const evaluated = evaluateSnippet(combo.snippet(), cancelled, {}, inputAnswers);
    QString text;
    for (EvaluatedSnippet::Piece const& piece : evaluated.pieces())
        text += piece.playsMarkers ? QString(piece.text).remove(variableMarker) : piece.text;
    return text;
}

} // namespace

ComboTableWidget::ComboTableWidget(QWidget* parent)
    : QWidget(parent)
    , comboList_(ComboManager::instance().comboListRef())
{
    setupUi();
    createActions();
    retranslateUi();
    setupTable();
    createShortcuts();
    // Two separate menus are built from the same actions, one for the button and one for the
    // table's context menu; each has its own Move To submenu.
    buttonCombos_->setMenu(menu(this));
    contextMenu_ = menu(this);
    tableComboList_->setContextMenuPolicy(Qt::CustomContextMenu);
    connectActions();
    updateGui();
}

void ComboTableWidget::setupUi()
{
    setObjectName(QStringLiteral("ComboTableWidget"));
    resize(770, 564);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    auto* topRow = new QHBoxLayout;
    topRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttonCombos_ = new QPushButton(this);
    buttonCombos_->setObjectName(QStringLiteral("buttonCombos"));
    topRow->addWidget(buttonCombos_);
    editSearch_ = new QLineEdit(this);
    editSearch_->setObjectName(QStringLiteral("editSearch"));
    editSearch_->setMinimumWidth(200);
    editSearch_->setClearButtonEnabled(true);
    topRow->addWidget(editSearch_);
    layout->addLayout(topRow);

    tableComboList_ = new QTableView(this);
    tableComboList_->setObjectName(QStringLiteral("tableComboList"));
    tableComboList_->setFocusPolicy(Qt::StrongFocus);
    // The table only starts drags and never accepts drops; with editing off, a double-click
    // reaches the event filter instead.
    tableComboList_->setAcceptDrops(false);
    tableComboList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableComboList_->setTabKeyNavigation(false);
    tableComboList_->setDropIndicatorShown(false);
    tableComboList_->setDragEnabled(true);
    tableComboList_->setDragDropMode(QAbstractItemView::DragOnly);
    tableComboList_->setDefaultDropAction(Qt::MoveAction);
    tableComboList_->setDragDropOverwriteMode(false);
    tableComboList_->setAlternatingRowColors(false);
    tableComboList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableComboList_->setShowGrid(false);
    tableComboList_->setGridStyle(Qt::NoPen);
    tableComboList_->setSortingEnabled(true);
    tableComboList_->setWordWrap(false);
    tableComboList_->setCornerButtonEnabled(false);
    QHeaderView* header = tableComboList_->horizontalHeader();
    header->setMinimumSectionSize(70);
    header->setDefaultSectionSize(70);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(true);
    tableComboList_->verticalHeader()->setVisible(false);
    layout->addWidget(tableComboList_);

    // A child of the viewport, so it covers the row area; its geometry follows the viewport
    // through updateEmptyHint and the resize filter.
    labelEmptyList_ = new QLabel(tableComboList_->viewport());
    labelEmptyList_->setObjectName(QStringLiteral("labelEmptyList"));
    labelEmptyList_->setAlignment(Qt::AlignCenter);
    labelEmptyList_->setWordWrap(true);
    labelEmptyList_->setMargin(kEmptyHintMargin);

    setTabOrder(tableComboList_, editSearch_);
    setTabOrder(editSearch_, buttonCombos_);
}

void ComboTableWidget::setupTable()
{
    proxy_.setSourceModel(&comboList_);
    // The proxy gets its source before the view gets the proxy, so the view's first look already
    // sees rows.
    tableComboList_->setModel(&proxy_);
    // The name sort is the start; ComboTableColumns, created below, replaces it and the widths
    // with any stored header state.
    proxy_.sort(ComboList::NameColumn, Qt::AscendingOrder);
    QHeaderView* header = tableComboList_->horizontalHeader();
    header->setFixedHeight(header->fontMetrics().height() + kHeaderPadding);
    header->setSortIndicator(ComboList::NameColumn, Qt::AscendingOrder);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Only the first 100 rows are measured when fitting columns to their contents.
    header->setResizeContentsPrecision(kRowsMeasuredForColumnWidths);
    QHeaderView* rows = tableComboList_->verticalHeader();
    rows->setDefaultSectionSize(rows->fontMetrics().height() + kHeaderPadding);
    resizeColumnsToContents();
    // Parented to the table by its own constructor, so it is not leaked.
    new ComboTableColumns(tableComboList_);
    // Watches the viewport for double-clicks and resizes.
    tableComboList_->viewport()->installEventFilter(this);
}

void ComboTableWidget::createActions()
{
    actionNewCombo_ = namedAction(QStringLiteral("actionNewCombo"), QStringLiteral("Ctrl+N"), this);
    actionDeleteCombo_ = namedAction(QStringLiteral("actionDeleteCombo"), QStringLiteral("Del"), this);
    actionEditCombo_ = namedAction(QStringLiteral("actionEditCombo"), QStringLiteral("Return"), this);
    actionDuplicateCombo_ = namedAction(QStringLiteral("actionDuplicateCombo"), QStringLiteral("Ctrl+U"), this);
    actionSelectAll_ = namedAction(QStringLiteral("actionSelectAll"), QStringLiteral("Ctrl+A"), this);
    actionDeselectAll_ = namedAction(QStringLiteral("actionDeselectAll"), QStringLiteral("Ctrl+D"), this);
    actionEnableDisableCombo_ = namedAction(QStringLiteral("actionEnableDisableCombo"), QStringLiteral("Ctrl+E"), this);
    actionExportCombo_ = namedAction(QStringLiteral("actionExportCombo"), QStringLiteral("Ctrl+O"), this);
    actionImportCombos_ = namedAction(QStringLiteral("actionImportCombos"), QStringLiteral("Ctrl+I"), this);
    actionExportAllCombos_ = namedAction(QStringLiteral("actionExportAllCombos"), QStringLiteral("Ctrl+Shift+O"), this);
    actionCopySnippet_ = namedAction(QStringLiteral("actionCopySnippet"), QStringLiteral("Ctrl+C"), this);
}

void ComboTableWidget::createShortcuts()
{
    // Ctrl+Shift+F first switches the group list to all combos, so the search covers every group.
    addWindowShortcut(QStringLiteral("Ctrl+F"), this, &ComboTableWidget::onActionStartSearch);
    addWindowShortcut(QStringLiteral("Ctrl+Shift+F"), this, &ComboTableWidget::onActionStartSearchInAllGroups);
    addWindowShortcut(QStringLiteral("Escape"), this, &ComboTableWidget::onActionClearSearch);
}

void ComboTableWidget::connectActions()
{
    // The selection model exists only after setModel, which is why this runs after setupTable.
    connect(
        tableComboList_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ComboTableWidget::updateGui);
    connect(&comboList_.groupList(), &GroupList::combosChangedGroup, this, &ComboTableWidget::onComboChangedGroup);
    connect(tableComboList_, &QWidget::customContextMenuRequested, this, &ComboTableWidget::onContextMenuRequested);
    connect(editSearch_, &QLineEdit::textChanged, this, &ComboTableWidget::onSearchFilterChanged);
    connect(actionNewCombo_, &QAction::triggered, this, &ComboTableWidget::onActionNewCombo);
    connect(actionDeleteCombo_, &QAction::triggered, this, &ComboTableWidget::onActionDeleteCombo);
    connect(actionEditCombo_, &QAction::triggered, this, &ComboTableWidget::onActionEditCombo);
    connect(actionDuplicateCombo_, &QAction::triggered, this, &ComboTableWidget::onActionDuplicateCombo);
    connect(actionSelectAll_, &QAction::triggered, this, &ComboTableWidget::onActionSelectAll);
    connect(actionDeselectAll_, &QAction::triggered, this, &ComboTableWidget::onActionDeselectAll);
    connect(actionEnableDisableCombo_, &QAction::triggered, this, &ComboTableWidget::onActionEnableDisableCombo);
    connect(actionExportCombo_, &QAction::triggered, this, &ComboTableWidget::onActionExportCombo);
    connect(actionImportCombos_, &QAction::triggered, this, &ComboTableWidget::onActionImportCombos);
    connect(actionExportAllCombos_, &QAction::triggered, this, &ComboTableWidget::onActionExportAllCombos);
    connect(actionCopySnippet_, &QAction::triggered, this, &ComboTableWidget::onActionCopySnippet);
    // Row changes and resets both refresh the empty-list hint and the Export All state.
    for (auto signal : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved })
        connect(&comboList_, signal, this, &ComboTableWidget::updateEmptyHint);
    connect(&comboList_, &QAbstractItemModel::modelReset, this, &ComboTableWidget::updateEmptyHint);
}

void ComboTableWidget::retranslateUi()
{
    buttonCombos_->setText(tr("Combos"));
    editSearch_->setPlaceholderText(tr("Search (Ctrl+F)"));
    editSearch_->setAccessibleName(tr("Search"));
    actionNewCombo_->setText(tr("&New"));
    actionNewCombo_->setIconText(tr("Add Combo"));
    actionNewCombo_->setToolTip(tr("New Combo"));
    actionDeleteCombo_->setText(tr("&Delete"));
    actionDeleteCombo_->setIconText(tr("Delete Combo"));
    actionDeleteCombo_->setToolTip(tr("Delete Combo"));
    actionEditCombo_->setText(tr("&Edit"));
    actionEditCombo_->setIconText(tr("Edit Combo"));
    actionEditCombo_->setToolTip(tr("Edit Combo"));
    actionDuplicateCombo_->setText(tr("&Duplicate"));
    actionDuplicateCombo_->setIconText(tr("Duplicate Combo"));
    actionDuplicateCombo_->setToolTip(tr("Duplicate Combo"));
    actionSelectAll_->setText(tr("Select &All"));
    actionDeselectAll_->setText(tr("&Deselect All"));
    actionExportCombo_->setText(tr("&Export"));
    actionExportCombo_->setToolTip(tr("Export Selected Combos"));
    actionImportCombos_->setText(tr("I&mport"));
    actionImportCombos_->setToolTip(tr("Import Combos"));
    actionExportAllCombos_->setText(tr("Export A&ll"));
    actionExportAllCombos_->setToolTip(tr("Export All Combos"));
    actionCopySnippet_->setText(tr("&Copy Snippet"));
    actionCopySnippet_->setToolTip(tr("Copy Snippet"));
    // Null entries are skipped; menus built here are renamed when the language changes.
    for (QMenu* moveMenu : std::as_const(moveMenus_))
        if (moveMenu)
            moveMenu->setTitle(moveToTitle());
    labelEmptyList_->setText(tr("No combos yet: press Ctrl+N or double-click here to create your first combo."));
}

QString ComboTableWidget::moveToTitle()
{
    // The second argument is a disambiguation for translators.
    return tr("Move To", "Move entry in the Combo context menu");
}

QMenu* ComboTableWidget::menu(QWidget* parent)
{
    auto* result = new QMenu(tr("&Combos"), parent);
    result->addActions({ actionNewCombo_, actionEditCombo_, actionDuplicateCombo_, actionDeleteCombo_ });
    // Built with an empty group set; the entries are filled each time the submenu opens.
    QMenu* moveMenu = createGroupMenu(comboList_.groupList(), moveToTitle(), GroupList::GroupSet(), result);
    moveMenu->setObjectName(QStringLiteral("menuMoveTo"));
    moveMenus_.append(moveMenu);
    result->addMenu(moveMenu);
    result->addSeparator();
    result->addAction(actionCopySnippet_);
    result->addSeparator();
    result->addAction(actionEnableDisableCombo_);
    result->addSeparator();
    result->addActions({ actionSelectAll_, actionDeselectAll_ });
    result->addSeparator();
    result->addActions({ actionImportCombos_, actionExportCombo_, actionExportAllCombos_ });
    result->setProperty("moveMenu", QVariant::fromValue(static_cast<QObject*>(moveMenu)));
    connect(
        result, &QMenu::aboutToShow, moveMenu, [this, moveMenu] { moveMenu->setEnabled(selectedComboCount() > 0); });
    connect(moveMenu, &QMenu::aboutToShow, this, [this, moveMenu] { onMoveToGroupMenuAboutToShow(moveMenu); });
    connect(moveMenu, &QMenu::triggered, this,
        [this](QAction* action) { moveSelectedCombosTo(action->data().value<SpGroup>()); });
    return result;
}

void ComboTableWidget::setGroupListWidget(GroupListWidget* groupListWidget)
{
    groupListWidget_ = groupListWidget;
}

QList<int> ComboTableWidget::selectedComboIndexes() const
{
    QList<int> result;
    for (QModelIndex const& index : tableComboList_->selectionModel()->selectedRows(0)) {
        // Selected rows are mapped back to the source list; rows outside its range are dropped.
        int const row = proxy_.mapToSource(index).row();
        if (row >= 0 && row < comboList_.size())
            result.append(row);
    }
    return result;
}

QList<SpCombo> ComboTableWidget::selectedCombos() const
{
    QList<SpCombo> result;
    for (int const row : selectedComboIndexes())
        result.append(comboList_[row]);
    return result;
}

int ComboTableWidget::selectedComboCount() const
{
    return int(tableComboList_->selectionModel()->selectedRows(0).size());
}

int ComboTableWidget::sourceRowOf(SpCombo const& combo) const
{
    // Looks the combo up by uuid; -1 when it is no longer in the list.
    ComboList::const_iterator const found = comboList_.findByUuid(combo->uuid());
    return found == comboList_.end() ? -1 : int(found - comboList_.begin());
}

void ComboTableWidget::selectCombo(SpCombo const& combo)
{
    if (!combo)
        return;
    // The combo's group is selected first so the proxy shows it; otherwise mapFromSource would
    // give an invalid index.
    if (groupListWidget_)
        groupListWidget_->selectGroup(combo->group());
    int const row = sourceRowOf(combo);
    if (row < 0)
        return;
    QModelIndex const index = proxy_.mapFromSource(comboList_.index(row, 0));
    // Still invalid when the search hides the combo, and then nothing is selected.
    if (index.isValid()) {
        tableComboList_->selectRow(index.row());
        tableComboList_->scrollTo(index);
    }
}

void ComboTableWidget::resizeColumnsToContents()
{
    for (int column = 0; column < proxy_.columnCount(); ++column)
        tableComboList_->resizeColumnToContents(column);
    QHeaderView* header = tableComboList_->horizontalHeader();
    int const nameWidth = header->sectionSize(ComboList::NameColumn);
    // A measured width of 620 becomes 500 and one of 40 becomes 90.
    header->resizeSection(ComboList::NameColumn, std::clamp(nameWidth, kNameColumnMinimum, kNameColumnMaximum));
}

void ComboTableWidget::updateGui()
{
    int const count = selectedComboCount();
    for (QAction* action : { actionEditCombo_, actionDuplicateCombo_, actionCopySnippet_, actionEnableDisableCombo_ })
        action->setEnabled(count == 1);
    actionDeleteCombo_->setEnabled(count >= 1);
    actionExportCombo_->setEnabled(count >= 1);
    actionExportAllCombos_->setEnabled(!comboList_.isEmpty());
    updateEnableDisableTexts(count);
    updateEmptyHint();
}

void ComboTableWidget::updateEnableDisableTexts(int selectedCount)
{
    QList<SpCombo> const selected = selectedCount == 1 ? selectedCombos() : QList<SpCombo>();
    // "Disable" only for a single enabled combo; no selection or several show "Enable".
    bool const disables = selected.size() == 1 && selected.front()->isEnabled();
    actionEnableDisableCombo_->setText(disables ? tr("Disa&ble") : tr("Ena&ble"));
    actionEnableDisableCombo_->setToolTip(disables ? tr("Disable combo") : tr("Enable combo"));
    actionEnableDisableCombo_->setIconText(disables ? tr("Disable the combo") : tr("Enable the combo"));
}

void ComboTableWidget::updateEmptyHint()
{
    labelEmptyList_->setVisible(comboList_.isEmpty());
    labelEmptyList_->setGeometry(tableComboList_->viewport()->rect());
    actionExportAllCombos_->setEnabled(!comboList_.isEmpty());
}

void ComboTableWidget::onSelectedGroupChanged(SpGroup group)
{
    // A new group changes the rows shown, so the old selection is cleared rather than kept on
    // hidden rows.
    proxy_.setGroup(group);
    resizeColumnsToContents();
    tableComboList_->selectionModel()->clear();
    updateGui();
}

void ComboTableWidget::onSearchFilterChanged(QString const& text)
{
    editSearch_->style()->polish(editSearch_);
    proxy_.setSearchText(text);
}

void ComboTableWidget::onActionStartSearch()
{
    editSearch_->setFocus(Qt::ShortcutFocusReason);
    editSearch_->selectAll();
}

void ComboTableWidget::onActionStartSearchInAllGroups()
{
    if (groupListWidget_)
        groupListWidget_->selectAllCombosEntry();
    onActionStartSearch();
}

void ComboTableWidget::onActionClearSearch()
{
    editSearch_->setFocus(Qt::ShortcutFocusReason);
    editSearch_->clear();
}

SpGroup ComboTableWidget::groupForNewCombo() const
{
    // Falls back to the first group, or null when there are none.
    SpGroup const selected = groupListWidget_ ? groupListWidget_->selectedGroup() : SpGroup();
    if (selected)
        return selected;
    GroupList const& groups = comboList_.groupList();
    return groups.size() > 0 ? groups[0] : SpGroup();
}

void ComboTableWidget::onActionNewCombo()
{
    SpCombo const combo = Combo::create(QString(), QString(), QString());
    combo->setGroup(groupForNewCombo());
    // The empty combo reaches the list only if the dialog is accepted.
    if (ComboDialog::run(combo, tr("New Combo"), this))
        addCombo(combo, tr("The combo could not be added to the list."));
}

void ComboTableWidget::addCombo(SpCombo const& combo, QString const& appendError)
{
    // A refused append shows the given message and skips saving.
    if (!comboList_.append(combo)) {
        showError(appendError);
        return;
    }
    saveComboList();
    resizeColumnsToContents();
    selectCombo(combo);
    updateGui();
}

void ComboTableWidget::onActionEditCombo()
{
    QList<int> const rows = selectedComboIndexes();
    if (rows.size() != 1)
        return;
    SpCombo const combo = comboList_[rows.front()];
    // The dialog changes the combo in place, so only the edit mark and saving remain after
    // acceptance.
    if (!ComboDialog::run(combo, tr("Edit Combo"), this))
        return;
    comboList_.markComboAsEdited(rows.front());
    saveComboList();
    // A full invalidate, since the name or group may have changed both filtering and order.
    proxy_.invalidate();
    selectCombo(combo);
    updateGui();
    resizeColumnsToContents();
}

void ComboTableWidget::onActionDuplicateCombo()
{
    QList<int> const rows = selectedComboIndexes();
    if (rows.size() != 1)
        return;
    // The copy joins the list only if its dialog is accepted.
    SpCombo const duplicate = Combo::duplicate(*comboList_[rows.front()]);
    if (ComboDialog::run(duplicate, tr("Duplicate Combo"), this))
        addCombo(duplicate, tr("The duplicated combo could not added to the list."));
}

void ComboTableWidget::onActionDeleteCombo()
{
    QList<int> rows = selectedComboIndexes();
    if (rows.isEmpty())
        return;
    QString const question = rows.size() == 1 ? tr("Are you sure you want to delete the selected combo?")
                                              : tr("Are you sure you want to delete the selected combos?");
    // Defaults to No, so pressing Enter keeps the combos.
    if (tolvu::Dialogs::question(
            nullptr, tr("Delete Combo?"), question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // From the bottom up, so that the rows still to go keep their numbers.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int const row : rows)
        comboList_.erase(row);
    saveComboList();
    updateGui();
}

void ComboTableWidget::onActionEnableDisableCombo()
{
    QList<int> const rows = selectedComboIndexes();
    if (rows.size() != 1)
        return;
    SpCombo const& combo = comboList_[rows.front()];
    // Toggles the combo object in place, then marks its row edited and saves.
    combo->setEnabled(!combo->isEnabled());
    comboList_.markComboAsEdited(rows.front());
    saveComboList();
    updateGui();
}

void ComboTableWidget::onActionCopySnippet()
{
    QList<SpCombo> const combos = selectedCombos();
    if (combos.isEmpty())
        return;
    bool cancelled = false;
    // Only the first combo is copied; the action is enabled only for a single selection.
    QString const text = snippetForClipboard(*combos.front(), cancelled);
    // A cancelled input prompt leaves the clipboard untouched.
    if (!cancelled)
        QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void ComboTableWidget::onActionSelectAll()
{
    tableComboList_->selectAll();
}

void ComboTableWidget::onActionDeselectAll()
{
    tableComboList_->clearSelection();
}

void ComboTableWidget::onActionExportCombo()
{
    QList<SpCombo> const combos = selectedCombos();
    if (!combos.isEmpty())
        ComboListActions::exportCombos(this, combos);
}

void ComboTableWidget::onActionExportAllCombos()
{
    ComboListActions::exportAllCombos(this);
}

void ComboTableWidget::onActionImportCombos()
{
    // An empty path lets the import dialog ask for the file.
    importCombosFromFile(QString());
    resizeColumnsToContents();
}

void ComboTableWidget::importCombosFromFile(QString const& path)
{
    // With no group widget or no selected group, the dialog gets a null group.
    SpGroup const group = groupListWidget_ ? groupListWidget_->selectedGroup() : SpGroup();
    if (ComboListActions::importCombosFromFile(this, path, group))
        updateGui();
}

void ComboTableWidget::onContextMenuRequested()
{
    contextMenu_->exec(QCursor::pos());
}

void ComboTableWidget::onMoveToGroupMenuAboutToShow(QMenu* moveMenu)
{
    GroupList::GroupSet groups;
    // Collects the groups of all selected combos.
    for (SpCombo const& combo : selectedCombos())
        groups.insert(combo->group());
    // Only the one group that every selected combo is in already is of no use as a target.
    if (groups.size() > 1)
        groups.clear();
    fillGroupMenu(moveMenu, comboList_.groupList(), groups);
    moveMenu->setEnabled(selectedComboCount() > 0);
}

void ComboTableWidget::moveSelectedCombosTo(SpGroup const& group)
{
    // A null group is ignored.
    if (!group)
        return;
    for (SpCombo const& combo : selectedCombos())
        if (combo->group() != group)
            combo->setGroup(group);
    // Saves and refreshes even if every combo was already in that group.
    onComboChangedGroup();
}

void ComboTableWidget::onComboChangedGroup()
{
    proxy_.invalidate();
    QString errorMessage;
    // Only a generic message is shown here; the detail in errorMessage is not displayed.
    if (!ComboManager::instance().saveComboListToFile(&errorMessage))
        showError(tr("Could not save combo list."));
    resizeColumnsToContents();
    updateGui();
}

bool ComboTableWidget::saveComboList()
{
    QString errorMessage;
    if (ComboManager::instance().saveComboListToFile(&errorMessage))
        return true;
    showError(errorMessage);
    return false;
}

void ComboTableWidget::showError(QString const& message)
{
    tolvu::Dialogs::critical(this, tr("Error"), message);
}

bool ComboTableWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tableComboList_->viewport()) {
        // The double-click is consumed, so the view does no default handling of it.
        if (event->type() == QEvent::MouseButtonDblClick) {
            onDoubleClick();
            return true;
        }
        if (event->type() == QEvent::Resize)
            labelEmptyList_->setGeometry(tableComboList_->viewport()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void ComboTableWidget::onDoubleClick()
{
    int const count = selectedComboCount();
    // With several combos selected a double-click does nothing.
    if (count == 0)
        onActionNewCombo();
    else if (count == 1)
        onActionEditCombo();
}

void ComboTableWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // retranslateUi leaves the enable/disable texts alone, so updateGui sets them again in the
        // new language.
        updateGui();
    }
    QWidget::changeEvent(event);
}
