#ifndef VARNEL_DATA_GROUPLIST_H
#define VARNEL_DATA_GROUPLIST_H

#include "data/Group.h"
#include "data/JsonFields.h"
#include <QAbstractListModel>
#include <QColor>
#include <QJsonArray>
#include <functional>
#include <unordered_set>
#include <vector>

/// The groups of a combo list in the user's order, and the list model of the group list widget. Model
/// row 0 is the "<All combos>" entry (no group filter); row r is the group at index r - 1. Groups are
/// reordered by dragging them between rows, and combos are moved into a group by dropping them on it.
class GroupList : public QAbstractListModel {
    Q_OBJECT
public:
    using Groups = std::vector<SpGroup>;
    using const_iterator = Groups::const_iterator;
    using GroupSet = std::unordered_set<SpGroup>;
    /// Moves the combo of this UUID, in the combo list that owns this group list, into the group;
    /// true when the combo exists and was not in that group yet.
    using ComboMover = std::function<bool(QUuid const&, SpGroup const&)>;

    explicit GroupList(QObject* parent = nullptr);
    /// Shares the Group objects and keeps the Qt parent; the combo mover is not copied, because it
    /// belongs to the combo list that owns the original.
    GroupList(GroupList const& other);
    GroupList(GroupList&& other) noexcept;
    GroupList& operator=(GroupList const& other);
    GroupList& operator=(GroupList&& other) noexcept;
    ~GroupList() override;

    qsizetype size() const { return qsizetype(groups_.size()); }
    bool isEmpty() const { return groups_.empty(); }
    const_iterator begin() const { return groups_.begin(); }
    const_iterator end() const { return groups_.end(); }
    SpGroup const& operator[](qsizetype index) const { return groups_[std::size_t(index)]; }

    /// Refuses (and logs) a null, invalid or already present group.
    bool append(SpGroup const& group);
    void clear();
    void erase(qsizetype index);
    const_iterator findByUuid(QUuid const& uuid) const;
    /// Adds the default group to an empty list; true when it did.
    bool ensureNotEmpty();
    /// Replaces the content with the groups of `array`. On failure the groups read so far stay.
    bool readFromJsonArray(QJsonArray const& array, qint32 formatVersion, QString* errorMessage = nullptr);
    /// The same from the fields of group objects read straight from the file.
    bool readFromFields(std::vector<JsonFields> const& objects, qint32 formatVersion, QString* errorMessage = nullptr);
    QJsonArray toJsonArray() const;
    /// Moves the group at `fromIndex` before the group now at `toIndex` (size() appends).
    bool moveGroup(qint32 fromIndex, qint32 toIndex);
    /// While combos are dragged over the list, groups accept drops instead of being reordered.
    void setDraggingCombos(bool dragging);
    void setComboMover(ComboMover mover);

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(QModelIndexList const& indexes) const override;
    bool dropMimeData(
        QMimeData const* data, Qt::DropAction action, int row, int column, QModelIndex const& parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(QModelIndex const& index) const override;

signals:
    void groupMoved(SpGroup group, qint32 newIndex);
    void combosChangedGroup();

private:
    bool readGroups(qsizetype count, QString* errorMessage, std::function<SpGroup(qsizetype)> const& groupAt);
    QVariant allCombosData(int role) const;
    QVariant groupData(Group const& group, int role) const;
    bool moveCombosToGroup(QMimeData const* data, QModelIndex const& target);

    Groups groups_;
    bool draggingCombos_ = false;
    ComboMover comboMover_;
};

/// The text colour of disabled combos and groups, lighter or darker to suit the theme.
QColor disabledItemColor();

Q_DECLARE_METATYPE(GroupList)

#endif
