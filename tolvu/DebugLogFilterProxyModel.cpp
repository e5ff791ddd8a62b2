/*
 * Hides DebugLog rows whose entry type is not in a bit mask; setFilter() stores the mask and makes
 * the proxy test every row again.
 */
#include "tolvu/DebugLogFilterProxyModel.h"
#include "tolvu/DebugLog.h"

namespace tolvu {

DebugLogFilterProxyModel::DebugLogFilterProxyModel(int filter, QObject* parent)
    : QSortFilterProxyModel(parent)
    , filter_(filter)
{
}

void DebugLogFilterProxyModel::setFilter(int mask)
{
    filter_ = mask;
    invalidateFilter();
}

bool DebugLogFilterProxyModel::filterAcceptsRow(int sourceRow, QModelIndex const&) const
{
    auto const* log = qobject_cast<DebugLog const*>(sourceModel());
    if (!log || sourceRow < 0 || sourceRow >= log->count())
        return false;
    // With a mask of 5, an Error gives 4 & 5 = 4 and is shown, while a Warning gives 2 & 5 = 0 and
    // is hidden.
    return (int(log->entry(sourceRow)->type()) & filter_) != 0;
}

} // namespace tolvu
