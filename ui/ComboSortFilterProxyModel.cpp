/*
 * Decides which combo rows the table shows and in what order. filterAcceptsRow reads the combo
 * stored behind each source row. It drops rows that have no combo, rows outside the chosen group
 * when one is set, and rows lacking any search word. The group and the split words are the only
 * state, and each setter refilters. lessThan compares the three date columns by QDateTime and the
 * snippet column by the full snippet text. It leaves every other column to the base class, which
 * is set to ignore letter case.
 */
#include "ui/ComboSortFilterProxyModel.h"
#include "data/ComboList.h"
#include "data/ItemRoles.h"
#include <QRegularExpression>
#include <algorithm>

namespace {

SpCombo comboAt(QModelIndex const& index)
{
    // A row with no combo in the object role yields a null pointer, because QVariant::value
    // returns a default-constructed value.
    return index.data(itemroles::object).value<SpCombo>();
}

bool isCombo(QModelIndex const& index)
{
    return index.data(itemroles::itemType).toInt() == itemroles::comboItem;
}

QDateTime dateTimeOf(Combo const& combo, int column)
{
    // Any column other than Created and Modified gives the last use; callers first check
    // isDateTimeColumn.
    switch (column) {
    case ComboList::CreatedColumn: return combo.creationDateTime();
    case ComboList::ModifiedColumn: return combo.modificationDateTime();
    default: return combo.lastUseDateTime();
    }
}

bool isDateTimeColumn(int column)
{
    return column == ComboList::CreatedColumn || column == ComboList::ModifiedColumn
        || column == ComboList::LastUsedColumn;
}

} // namespace

ComboSortFilterProxyModel::ComboSortFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

void ComboSortFilterProxyModel::setGroup(SpGroup const& group)
{
    group_ = group;
    invalidateFilter();
}

void ComboSortFilterProxyModel::setSearchText(QString const& text)
{
    QStringList const words = splitSearchText(text);
    // Comparing the split words means "a b" and " a  b " count as the same search, so typing extra
    // spaces does not refilter.
    if (words == words_)
        return;
    words_ = words;
    invalidateFilter();
}

QStringList ComboSortFilterProxyModel::splitSearchText(QString const& text)
{
    // Static, so the pattern is compiled once for every call.
    static QRegularExpression const whiteSpace(QStringLiteral("\\s+"));
    // "  mail  sig " gives ["mail", "sig"]; an empty or blank text gives no words, and no words
    // match every combo.
    return text.split(whiteSpace, Qt::SkipEmptyParts);
}

bool ComboSortFilterProxyModel::matchesSearchWords(Combo const& combo, QStringList const& words)
{
    return fieldsHoldEveryWord({ combo.name(), combo.keyword(), combo.snippet(), combo.description() }, words);
}

bool ComboSortFilterProxyModel::fieldsHoldEveryWord(std::initializer_list<QString> fields, QStringList const& words)
{
    // Every word must occur in some field, not all in one field. With words ["mail", "sig"], name
    // "Mail" and snippet "signature", both are found and the result is true. With no words the
    // loop never runs and the result is true.
    for (QString const& word : words) {
        bool const found = std::any_of(fields.begin(), fields.end(),
            [&word](QString const& field) { return field.contains(word, Qt::CaseInsensitive); });
        if (!found)
            return false;
    }
    return true;
}

bool ComboSortFilterProxyModel::filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const
{
    SpCombo const combo = comboAt(sourceModel()->index(sourceRow, 0, sourceParent));
    if (!combo)
        return false;
    // A null group_ lets every group through; otherwise the group pointers must be equal.
    if (group_ && combo->group() != group_)
        return false;
    return matchesSearchWords(*combo, words_);
}

bool ComboSortFilterProxyModel::lessThan(QModelIndex const& left, QModelIndex const& right) const
{
    // Rows that are not combos compare as not less in either direction, so they count as equal to
    // everything.
    if (!isCombo(left) || !isCombo(right))
        return false;
    SpCombo const leftCombo = comboAt(left);
    SpCombo const rightCombo = comboAt(right);
    if (!leftCombo || !rightCombo)
        return false;
    if (isDateTimeColumn(left.column()))
        return dateTimeOf(*leftCombo, left.column()) < dateTimeOf(*rightCombo, left.column());
    // The table shows only the start of a snippet; the order is that of the whole.
    if (left.column() == ComboList::SnippetColumn)
        return isSortLocaleAware() ? leftCombo->snippet().localeAwareCompare(rightCombo->snippet()) < 0
                                   : leftCombo->snippet().compare(rightCombo->snippet(), sortCaseSensitivity()) < 0;
    // The base class compares the sort role's data, case-insensitive as set in the constructor.
    return QSortFilterProxyModel::lessThan(left, right);
}
