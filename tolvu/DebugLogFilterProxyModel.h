#ifndef VARNEL_TOLVU_DEBUGLOGFILTERPROXYMODEL_H
#define VARNEL_TOLVU_DEBUGLOGFILTERPROXYMODEL_H

#include <QSortFilterProxyModel>

namespace tolvu {

/// Shows the rows of a tolvu::DebugLog whose entry type is in a mask of entry types
/// (DebugLogEntry::Info | Warning | Error). Nothing is sorted.
class DebugLogFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit DebugLogFilterProxyModel(int filter = 7, QObject* parent = nullptr);
    void setFilter(int mask);
    int filter() const { return filter_; }

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;

private:
    int filter_;
};

} // namespace tolvu

#endif
