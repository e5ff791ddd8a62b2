/*
 * Turns the list model into a reorder-only list: a drag can move rows between items, but can never
 * drop onto an item.
 */
#include "tolvu/StringListEditorModel.h"

namespace tolvu {

StringListEditorModel::StringListEditorModel(QObject* parent)
    : QStringListModel(parent)
{
}

Qt::ItemFlags StringListEditorModel::flags(QModelIndex const& index) const
{
    Qt::ItemFlags const base = QStringListModel::flags(index);
    // An invalid index stands for the space between or after rows, which is the only place a drop
    // may land.
    return index.isValid() ? (base & ~Qt::ItemIsDropEnabled) : (base | Qt::ItemIsDropEnabled);
}

Qt::DropActions StringListEditorModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

} // namespace tolvu
