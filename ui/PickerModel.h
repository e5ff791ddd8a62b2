#ifndef VARNEL_UI_PICKERMODEL_H
#define VARNEL_UI_PICKERMODEL_H

#include "data/Combo.h"
#include "engine/Emoji.h"
#include <QAbstractListModel>
#include <vector>

class ComboList;
class EmojiList;

/// What the picker can insert: the combos of a combo list followed by the emojis of the emoji list
/// (when the preferences offer emojis in the picker), as one list. The rows are answered by the two
/// lists themselves; only the last-use time of every row is read once per reset, so that sorting
/// thousands of rows compares plain numbers.
class PickerModel : public QAbstractListModel {
    Q_OBJECT
public:
    PickerModel(ComboList& combos, EmojiList& emojis, QObject* parent = nullptr);

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role) const override;

    bool isEmojiRow(int row) const { return row >= comboCount_; }
    /// Null for a row that is no combo.
    SpCombo const& comboAt(int row) const;
    /// Null for a row that is no emoji.
    SpEmoji const& emojiAt(int row) const;
    /// The row's last use as a number that orders like the times: the lowest for a never-used item,
    /// the start of the epoch for a row whose item is missing.
    qint64 lastUseKey(int row) const { return lastUseKeys_[std::size_t(row)]; }
    /// Reads both lists and the preferences again.
    void reset();

private:
    static bool emojisAreOffered();
    static qint64 keyOf(QDateTime const& lastUse);
    void readRows();

    ComboList& combos_;
    EmojiList& emojis_;
    int comboCount_ = 0;
    int emojiCount_ = 0;
    std::vector<qint64> lastUseKeys_;
};

#endif
