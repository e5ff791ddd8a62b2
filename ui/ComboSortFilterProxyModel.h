#ifndef VARNEL_UI_COMBOSORTFILTERPROXYMODEL_H
#define VARNEL_UI_COMBOSORTFILTERPROXYMODEL_H

#include "data/Combo.h"
#include <QSortFilterProxyModel>
#include <QStringList>
#include <initializer_list>

/// What the combo table shows of the combo list: the combos of one group (or of all) that hold every
/// search word somewhere in their name, keyword, snippet or description. The words are plain text,
/// matched in any letter case and any order. Dates sort by their value, other columns by their text
/// in any letter case.
class ComboSortFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ComboSortFilterProxyModel(QObject* parent = nullptr);

    /// Null shows every group.
    void setGroup(SpGroup const& group);
    SpGroup group() const { return group_; }
    void setSearchText(QString const& text);
    QStringList searchWords() const { return words_; }
    /// The words of a search text: what lies between runs of white space.
    static QStringList splitSearchText(QString const& text);
    /// Whether `combo` holds every word of `words` in one of its searched fields.
    static bool matchesSearchWords(Combo const& combo, QStringList const& words);
    /// Whether every word of `words` is contained, in any letter case, in at least one of `fields`.
    static bool fieldsHoldEveryWord(std::initializer_list<QString> fields, QStringList const& words);

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;
    bool lessThan(QModelIndex const& left, QModelIndex const& right) const override;

private:
    SpGroup group_;
    QStringList words_;
};

#endif
