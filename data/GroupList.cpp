/*
 * Holds the shared Group pointers of a combo list and shows them as a flat list model with an
 * extra first row for all combos, so every group index is one less than its model row. Dragging a
 * group carries its index through DragAndDropData; a drop either reorders groups through moveGroup
 * or, when the payload holds combo UUIDs, hands each UUID to the combo mover set by the owning
 * combo list. The draggingCombos flag, set from outside during a combo drag, switches which items
 * accept drops.
 */
#include "data/GroupList.h"
#include "data/DragAndDropData.h"
#include "data/PreferencesManager.h"
#include "tolvu/DebugLog.h"
#include "tolvu/Exception.h"
#include <QColor>
#include <QFont>
#include <QJsonObject>
#include <algorithm>

GroupList::GroupList(QObject* parent)
    : QAbstractListModel(parent)
{
}

GroupList::GroupList(GroupList const& other)
    : QAbstractListModel(other.QObject::parent())
    , groups_(other.groups_)
    , draggingCombos_(other.draggingCombos_)
{
}

GroupList::GroupList(GroupList&& other) noexcept
    : QAbstractListModel(other.QObject::parent())
    , groups_(std::move(other.groups_))
    , draggingCombos_(other.draggingCombos_)
{
}

GroupList& GroupList::operator=(GroupList const& other)
{
    if (this != &other) {
        // Assignment resets the whole model because the number and order of rows may change
        // entirely.
        beginResetModel();
        groups_ = other.groups_;
        draggingCombos_ = other.draggingCombos_;
        endResetModel();
    }
    return *this;
}

GroupList& GroupList::operator=(GroupList&& other) noexcept
{
    if (this != &other) {
        beginResetModel();
        groups_ = std::move(other.groups_);
        draggingCombos_ = other.draggingCombos_;
        endResetModel();
    }
    return *this;
}

GroupList::~GroupList() = default;

bool GroupList::append(SpGroup const& group)
{
    if (!group || !group->isValid() || findByUuid(group->uuid()) != end()) {
        debugLog().addError(QStringLiteral("Cannot add group (null or duplicate)."));
        return false;
    }
    // Row 0 is the all-combos entry, so with n groups the new group lands on model row n + 1.
    int const row = int(groups_.size()) + 1;
    beginInsertRows(QModelIndex(), row, row);
    groups_.push_back(group);
    endInsertRows();
    return true;
}

void GroupList::clear()
{
    beginResetModel();
    groups_.clear();
    endResetModel();
}

void GroupList::erase(qsizetype index)
{
    if (index < 0 || index >= size())
        return;
    int const row = int(index) + 1;
    beginRemoveRows(QModelIndex(), row, row);
    groups_.erase(groups_.begin() + index);
    endRemoveRows();
}

GroupList::const_iterator GroupList::findByUuid(QUuid const& uuid) const
{
    return std::find_if(begin(), end(), [&uuid](SpGroup const& group) { return group && group->uuid() == uuid; });
}

bool GroupList::ensureNotEmpty()
{
    if (!groups_.empty())
        return false;
    append(Group::create(tr("Default Group"), tr("The default group.")));
    return true;
}

bool GroupList::readFromJsonArray(QJsonArray const& array, qint32 formatVersion, QString* errorMessage)
{
    return readGroups(array.size(), errorMessage, [&array, formatVersion](qsizetype index) {
        QJsonValue const value = array[index];
        // A non-object element throws, which readGroups catches and turns into errorMessage.
        if (!value.isObject())
            throw tolvu::Exception(tr("The group list is invalid."));
        return Group::create(value.toObject(), formatVersion);
    });
}

bool GroupList::readFromFields(std::vector<JsonFields> const& objects, qint32 formatVersion, QString* errorMessage)
{
    return readGroups(qsizetype(objects.size()), errorMessage, [&objects, formatVersion](qsizetype index) {
        return Group::create(objects[std::size_t(index)], formatVersion);
    });
}

bool GroupList::readGroups(qsizetype count, QString* errorMessage, std::function<SpGroup(qsizetype)> const& groupAt)
{
    try {
        clear();
        for (qsizetype index = 0; index < count; ++index) {
            SpGroup const group = groupAt(index);
            if (!group || !group->isValid())
                throw tolvu::Exception(tr("The group list contains an invalid group."));
            // Null and invalid groups were already thrown above, so a failing append here means a
            // duplicate UUID.
            if (!append(group))
                throw tolvu::Exception(tr("Could not append one of the groups to the group list."));
        }
        return true;
    } catch (tolvu::Exception const& e) {
        // The message goes out only when the caller passed a string; the false return alone
        // reports the failure.
        if (errorMessage)
            *errorMessage = e.messageText();
        return false;
    }
}

QJsonArray GroupList::toJsonArray() const
{
    QJsonArray array;
    for (SpGroup const& group : groups_)
        array.append(group->toJsonObject());
    return array;
}

bool GroupList::moveGroup(qint32 fromIndex, qint32 toIndex)
{
    // Inserting right before or right after itself would leave the group where it is.
    if (toIndex < 0 || fromIndex < 0 || fromIndex >= size() || toIndex > size() || !groups_[std::size_t(fromIndex)]
        || toIndex == fromIndex || toIndex == fromIndex + 1)
        return false;
    SpGroup const group = groups_[std::size_t(fromIndex)];
    beginResetModel();
    groups_.insert(groups_.begin() + toIndex, group);
    // Inserting first shifts the original right when the target lies before it. Example: from 3 to
    // 1, the copy goes in at 1 and the original, now at 4, is erased; from 1 to 4, the copy goes
    // in at 4 and erasing index 1 leaves the group at 3.
    groups_.erase(groups_.begin() + (toIndex < fromIndex ? fromIndex + 1 : fromIndex));
    endResetModel();
    // The new index is looked up by UUID afterwards rather than computed from the two indexes.
    emit groupMoved(group, qint32(findByUuid(group->uuid()) - begin()));
    return true;
}

void GroupList::setDraggingCombos(bool dragging)
{
    draggingCombos_ = dragging;
}

void GroupList::setComboMover(ComboMover mover)
{
    comboMover_ = std::move(mover);
}

int GroupList::rowCount(QModelIndex const& parent) const
{
    // A flat list: child rows never exist, and the count includes the all-combos row.
    return parent.isValid() ? 0 : int(groups_.size()) + 1;
}

QVariant GroupList::data(QModelIndex const& index, int role) const
{
    int const row = index.row();
    if (row < 0 || row > size())
        return {};
    if (row == 0)
        return allCombosData(role);
    SpGroup const& group = groups_[std::size_t(row - 1)];
    return group ? groupData(*group, role) : QVariant();
}

QVariant GroupList::allCombosData(int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return tr("<All combos>");
    case Qt::FontRole: {
        QFont font;
        font.setItalic(true);
        return font;
    }
    default: return {};
    }
}

QVariant GroupList::groupData(Group const& group, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return group.name();
    case Qt::ToolTipRole: return group.description();
    case Qt::ForegroundRole: return group.isEnabled() ? QVariant() : QVariant(disabledItemColor());
    default: return {};
    }
}

QStringList GroupList::mimeTypes() const
{
    return { groupIndexMimeType(), uuidListMimeType() };
}

QMimeData* GroupList::mimeData(QModelIndexList const& indexes) const
{
    // Only the first selected row is dragged; row 0 gives -1, which moveGroup refuses as a source.
    qint32 const index = indexes.isEmpty() ? -1 : std::max(indexes.front().row() - 1, -1);
    return groupIndexToMimeData(index).release();
}

bool GroupList::dropMimeData(
    QMimeData const* data, Qt::DropAction action, int row, int column, QModelIndex const& parent)
{
    Q_UNUSED(action)
    Q_UNUSED(column)
    if (!data)
        return false;
    if (!data->hasFormat(uuidListMimeType()))
        return moveGroup(groupIndexFromMimeData(data), row - 1);
    return moveCombosToGroup(data, parent);
}

bool GroupList::moveCombosToGroup(QMimeData const* data, QModelIndex const& target)
{
    // Dropping on the all-combos row gives -1 and is refused, as is any drop before a combo mover
    // is set.
    int const groupIndex = target.row() - 1;
    if (groupIndex < 0 || groupIndex >= size() || !comboMover_)
        return false;
    SpGroup const group = groups_[std::size_t(groupIndex)];
    QList<QUuid> const uuids = uuidListFromMimeData(data);
    if (!group || uuids.isEmpty())
        return false;
    bool changed = false;
    for (QUuid const& uuid : uuids)
        changed = comboMover_(uuid, group) || changed;
    if (changed)
        emit combosChangedGroup();
    return changed;
}

Qt::DropActions GroupList::supportedDropActions() const
{
    return Qt::MoveAction;
}

Qt::ItemFlags GroupList::flags(QModelIndex const& index) const
{
    Qt::ItemFlags result = QAbstractListModel::flags(index);
    // When no combos are dragged, a real row can be dragged and only the space around rows accepts
    // a drop, which inserts between groups.
    if (!draggingCombos_)
        return result | (index.isValid() ? Qt::ItemIsDragEnabled : Qt::ItemIsDropEnabled);
    // While combos are dragged, each group row accepts them, and neither the all-combos row nor
    // the space between rows does.
    if (index.isValid() && index.row() >= 1)
        result |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return result;
}

QColor disabledItemColor()
{
    PreferencesManager const& preferences = PreferencesManager::instance();
    // Only the custom theme with value 1 counts as dark; any other setting uses the darker grey.
    bool const dark = preferences.useCustomTheme() && preferences.theme() == 1;
    // Muted, yet readable: at least 4.5:1 on the lists' background of either theme.
    return dark ? QColor(140, 140, 140) : QColor(112, 112, 112);
}
