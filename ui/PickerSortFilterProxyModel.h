#ifndef VARNEL_UI_PICKERSORTFILTERPROXYMODEL_H
#define VARNEL_UI_PICKERSORTFILTERPROXYMODEL_H

#include <QSortFilterProxyModel>
#include <QStringList>

class PickerModel;

/// What the picker lists of its model: the usable combos and the emojis that hold every search word
/// (plain text, any letter case, any order), most recently used first. Emojis only show once the
/// search has three characters, so an empty search lists the combos alone. Rows used at the same
/// time keep the model's order: combos in list order before emojis in file order.
class PickerSortFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit PickerSortFilterProxyModel(QObject* parent = nullptr);

    /// Only a PickerModel is accepted as source.
    void setPickerModel(PickerModel* model);
    void setSearchText(QString const& text);
    QString searchText() const { return searchText_; }
    /// Forgets the search without filtering again: the reset of the source model that must follow
    /// filters every row anew, so that opening the picker filters once.
    void clearSearchBeforeReset();

    /// The fewest characters a search needs before emojis are listed.
    static constexpr int minimumEmojiSearchLength = 3;

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;
    bool lessThan(QModelIndex const& left, QModelIndex const& right) const override;

private:
    bool acceptsCombo(int sourceRow) const;
    bool acceptsEmoji(int sourceRow) const;

    PickerModel* model_ = nullptr;
    QString searchText_;
    QStringList words_;
};

#endif
