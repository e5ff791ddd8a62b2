#include "ui/PickerModel.h"
#include "data/ComboList.h"
#include "data/ItemRoles.h"
#include "data/PreferencesManager.h"
#include "engine/EmojiList.h"
#include <limits>

namespace {

qint64 const kMsecsPerDay = 24 * 60 * 60 * 1000;

} // namespace

PickerModel::PickerModel(ComboList& combos, EmojiList& emojis, QObject* parent)
    : QAbstractListModel(parent)
    , combos_(combos)
    , emojis_(emojis)
{
    // Any change of either list is followed whole: the picker is short-lived and reset on showing.
    for (QAbstractItemModel* source :
        { static_cast<QAbstractItemModel*>(&combos_), static_cast<QAbstractItemModel*>(&emojis_) }) {
        connect(source, &QAbstractItemModel::modelReset, this, &PickerModel::reset);
        connect(source, &QAbstractItemModel::rowsInserted, this, &PickerModel::reset);
        connect(source, &QAbstractItemModel::rowsRemoved, this, &PickerModel::reset);
        connect(source, &QAbstractItemModel::rowsMoved, this, &PickerModel::reset);
    }
    readRows();
}

int PickerModel::rowCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : comboCount_ + emojiCount_;
}

QVariant PickerModel::data(QModelIndex const& index, int role) const
{
    int const row = index.row();
    if (!index.isValid() || row >= rowCount())
        return {};
    if (!isEmojiRow(row))
        return combos_.data(combos_.index(row, index.column()), role == Qt::EditRole ? Qt::DisplayRole : role);
    SpEmoji const emoji = emojiAt(row);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return emoji ? emoji->value() : QString();
    case itemroles::itemType: return itemroles::emojiItem;
    case itemroles::object: return QVariant::fromValue(emoji);
    default: return {};
    }
}

// References, not copies: the filter reads every row on each keystroke.
SpCombo const& PickerModel::comboAt(int row) const
{
    static SpCombo const none;
    return row >= 0 && row < comboCount_ ? combos_[row] : none;
}

SpEmoji const& PickerModel::emojiAt(int row) const
{
    static SpEmoji const none;
    int const emojiRow = row - comboCount_;
    return emojiRow >= 0 && emojiRow < emojiCount_ ? emojis_.begin()[emojiRow] : none;
}

void PickerModel::reset()
{
    beginResetModel();
    readRows();
    endResetModel();
}

bool PickerModel::emojisAreOffered()
{
    PreferencesManager const& preferences = PreferencesManager::instance();
    return preferences.emojiShortcodesEnabled() && preferences.showEmojisInPickerWindow();
}

qint64 PickerModel::keyOf(QDateTime const& lastUse)
{
    // A never-used item sorts before every used one.
    if (!lastUse.isValid())
        return std::numeric_limits<qint64>::min();
    // The local wall-clock time orders like the instant, and unlike the instant it needs no look-up
    // of the time zone, which the C library makes with a file system call each time.
    QDateTime const local = lastUse.timeSpec() == Qt::LocalTime ? lastUse : lastUse.toLocalTime();
    return local.date().toJulianDay() * kMsecsPerDay + local.time().msecsSinceStartOfDay();
}

void PickerModel::readRows()
{
    comboCount_ = int(combos_.size());
    emojiCount_ = emojisAreOffered() ? int(emojis_.size()) : 0;
    lastUseKeys_.assign(std::size_t(comboCount_ + emojiCount_), 0);
    for (int row = 0; row < comboCount_ + emojiCount_; ++row) {
        SpCombo const& combo = comboAt(row);
        SpEmoji const& emoji = emojiAt(row);
        if (combo || emoji)
            lastUseKeys_[std::size_t(row)] = keyOf(combo ? combo->lastUseDateTime() : emoji->lastUseDateTime());
    }
}
