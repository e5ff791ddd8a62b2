/*
 * Keeps the combo table's header layout in the preferences. The constructor lays out the defaults
 * first and then lets the saved header state replace them. The header's context menu offers one
 * checkable entry per column. Toggling an entry, or changing the sort indicator, saves the whole
 * header state at once. The object is parented to the table, so it lives exactly as long as the
 * table.
 */
#include "ui/ComboTableColumns.h"
#include "data/ComboList.h"
#include "data/PreferencesManager.h"
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <memory>

ComboTableColumns::ComboTableColumns(QTableView* table)
    : QObject(table)
    , table_(table)
{
    QHeaderView* header = table_->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    applyFirstStartLayout();
    // When the saved state is missing or rejected, restore falls back to the same first-start
    // layout.
    restore();
    connect(header, &QHeaderView::customContextMenuRequested, this, &ComboTableColumns::showMenu);
    // Each click on a column title that changes the sort is saved at once, so the order survives a
    // restart.
    connect(header, &QHeaderView::sortIndicatorChanged, this, &ComboTableColumns::save);
}

void ComboTableColumns::applyFirstStartLayout()
{
    QHeaderView* header = table_->horizontalHeader();
    // The snippet takes the room the other columns leave, so that none of them is pushed out of
    // sight; the dates of creation and change are a choice away in the header's menu.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(ComboList::SnippetColumn, QHeaderView::Stretch);
    header->setSectionHidden(ComboList::CreatedColumn, true);
    header->setSectionHidden(ComboList::ModifiedColumn, true);
}

void ComboTableColumns::restore()
{
    QByteArray const state = PreferencesManager::instance().comboTableHeaderState();
    QHeaderView* header = table_->horizontalHeader();
    // restoreState returns false for data it cannot read, and that counts the same as no stored
    // state.
    if (state.isEmpty() || !header->restoreState(state)) {
        applyFirstStartLayout();
        return;
    }
    // The name column is never hidden, whatever the stored state says.
    header->setSectionHidden(ComboList::NameColumn, false);
    // Restoring the header only moves the indicator; sortByColumn makes the model actually sort
    // that way.
    table_->sortByColumn(header->sortIndicatorSection(), header->sortIndicatorOrder());
}

void ComboTableColumns::save() const
{
    PreferencesManager::instance().setComboTableHeaderState(table_->horizontalHeader()->saveState());
}

QMenu* ComboTableColumns::createMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("menuColumns"));
    QHeaderView const* header = table_->horizontalHeader();
    QAbstractItemModel const* model = table_->model();
    // Entries follow the model's columns and their header titles, so a new model column gets an
    // entry without further code.
    for (int column = 0; column < model->columnCount(); ++column) {
        QAction* action = menu->addAction(model->headerData(column, Qt::Horizontal).toString());
        action->setCheckable(true);
        action->setChecked(!header->isSectionHidden(column));
        // The name entry stays checked but disabled, matching restore, which always shows the name
        // column.
        action->setEnabled(column != ComboList::NameColumn);
        // Each lambda keeps its own column number, so one slot serves every entry.
        connect(action, &QAction::toggled, this, [this, column](bool shown) { setColumnShown(column, shown); });
    }
    return menu;
}

void ComboTableColumns::showMenu(QPoint const& position)
{
    QHeaderView* header = table_->horizontalHeader();
    // The menu is deleted when exec returns, so showing it repeatedly leaves no menus behind.
    std::unique_ptr<QMenu> const menu(createMenu(header));
    // The request gives its position relative to the header's viewport, hence that mapping to
    // screen coordinates.
    menu->exec(header->viewport()->mapToGlobal(position));
}

void ComboTableColumns::setColumnShown(int column, bool shown)
{
    table_->horizontalHeader()->setSectionHidden(column, !shown);
    // Only a column being shown is fitted to its contents; hiding keeps the stored width.
    if (shown)
        table_->resizeColumnToContents(column);
    save();
}
