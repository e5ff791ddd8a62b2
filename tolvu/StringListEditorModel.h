#ifndef VARNEL_TOLVU_STRINGLISTEDITORMODEL_H
#define VARNEL_TOLVU_STRINGLISTEDITORMODEL_H

#include <QStringListModel>

namespace tolvu {

/// The list model of the string-list editor. Items refuse drops, so dragging an item onto another
/// one moves it between items instead of overwriting the target's text.
class StringListEditorModel : public QStringListModel {
    Q_OBJECT
public:
    explicit StringListEditorModel(QObject* parent = nullptr);
    Qt::ItemFlags flags(QModelIndex const& index) const override;
    Qt::DropActions supportedDropActions() const override;
};

} // namespace tolvu

#endif
