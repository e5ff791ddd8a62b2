/*
 * Filters and orders the rows of a PickerModel for the picker list. setSearchText trims the text,
 * splits it into words and filters again. filterAcceptsRow sends each source row to the combo test
 * or the emoji test, depending on where the row sits in the model. lessThan compares the last-use
 * keys that the model computed at its last reset. The window sorts this proxy in descending order,
 * so the largest key, the latest use, comes first.
 */
#include "ui/PickerSortFilterProxyModel.h"
#include "ui/ComboSortFilterProxyModel.h"
#include "ui/PickerModel.h"

PickerSortFilterProxyModel::PickerSortFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

void PickerSortFilterProxyModel::setPickerModel(PickerModel* model)
{
    model_ = model;
    setSourceModel(model);
}

void PickerSortFilterProxyModel::setSearchText(QString const& text)
{
    QString const trimmed = text.trimmed();
    // Equal trimmed text skips the filtering, so typing a trailing space does not filter the rows
    // again.
    if (trimmed == searchText_)
        return;
    searchText_ = trimmed;
    words_ = ComboSortFilterProxyModel::splitSearchText(trimmed);
    invalidateFilter();
}

void PickerSortFilterProxyModel::clearSearchBeforeReset()
{
    searchText_.clear();
    words_.clear();
}

bool PickerSortFilterProxyModel::filterAcceptsRow(int sourceRow, QModelIndex const&) const
{
    if (!model_)
        return false;
    return model_->isEmojiRow(sourceRow) ? acceptsEmoji(sourceRow) : acceptsCombo(sourceRow);
}

bool PickerSortFilterProxyModel::acceptsCombo(int sourceRow) const
{
    SpCombo const& combo = model_->comboAt(sourceRow);
    // A combo that is not usable stays out even when the search is empty.
    if (!combo || !combo->isUsable())
        return false;
    if (words_.isEmpty())
        return true;
    SpGroup const group = combo->group();
    return ComboSortFilterProxyModel::fieldsHoldEveryWord(
        { combo->name(), combo->keyword(), combo->snippet(), combo->description(), group ? group->name() : QString() },
        words_);
}

bool PickerSortFilterProxyModel::acceptsEmoji(int sourceRow) const
{
    // The trimmed text is counted: "ab " has two characters and lists no emoji, and an empty
    // search lists none either, since 0 is below 3.
    if (searchText_.size() < minimumEmojiSearchLength)
        return false;
    SpEmoji const& emoji = model_->emojiAt(sourceRow);
    return emoji && ComboSortFilterProxyModel::fieldsHoldEveryWord({ emoji->value(), emoji->shortcode() }, words_);
}

bool PickerSortFilterProxyModel::lessThan(QModelIndex const& left, QModelIndex const& right) const
{
    if (!model_)
        return false;
    qint64 const leftKey = model_->lastUseKey(left.row());
    qint64 const rightKey = model_->lastUseKey(right.row());
    // Among rows used at the same time the later row is the lesser, so the descending order keeps
    // the model's order: the proxy inserts rows that a search lets in by comparison, not stably.
    return leftKey < rightKey || (leftKey == rightKey && left.row() > right.row());
}
