#ifndef VARNEL_DATA_COMBOLIST_H
#define VARNEL_DATA_COMBOLIST_H

#include "data/Combo.h"
#include "data/GroupList.h"
#include <QAbstractTableModel>
#include <QJsonDocument>
#include <QLocale>
#include <functional>
#include <vector>

class ComboListFileContent;
class QIODevice;

namespace tolvu {
class TaskProgress;
}

/// All combos of a list with their groups, in file order, and the table model of the combo table and
/// the picker. Reads and writes the combo list file; the application keeps one, and temporary ones
/// serve import, export and backup restore.
class ComboList : public QAbstractTableModel {
    Q_OBJECT
public:
    using Combos = std::vector<SpCombo>;
    using const_iterator = Combos::const_iterator;
    enum Column { NameColumn = 0, KeywordColumn, SnippetColumn, CreatedColumn, ModifiedColumn, LastUsedColumn };
    static constexpr int columnTotal = 6;
    /// The version written, and the newest version read.
    static constexpr qint32 fileFormatVersion = 10;

    explicit ComboList(QObject* parent = nullptr);
    /// Shares the Combo and Group objects.
    ComboList(ComboList const& other);
    ComboList(ComboList&& other) noexcept;
    ~ComboList() override;

    qsizetype size() const { return qsizetype(combos_.size()); }
    bool isEmpty() const { return combos_.empty(); }
    const_iterator begin() const { return combos_.begin(); }
    const_iterator end() const { return combos_.end(); }
    SpCombo const& operator[](qsizetype index) const { return combos_[std::size_t(index)]; }
    GroupList& groupList() { return groupList_; }
    GroupList const& groupList() const { return groupList_; }

    /// Refuses (and logs) a null combo or one whose UUID is already listed.
    bool append(SpCombo const& combo);
    /// Appends without any test, for temporary lists being filled.
    void pushBack(SpCombo const& combo);
    void erase(qsizetype row);
    /// Puts `combo` in the place of the combo of `row`, which leaves the list.
    void replaceAt(qsizetype row, SpCombo const& combo);
    /// Takes the combos and groups of `other` (shared objects), in one model reset.
    void replaceContent(ComboList const& other);
    void eraseCombosOfGroup(SpGroup const& group);
    /// Empties the combos and the groups.
    void clear();
    const_iterator findByKeyword(QString const& keyword) const;
    const_iterator findByUuid(QUuid const& uuid) const;
    /// Tells the views that the combo of `row` was edited in place.
    void markComboAsEdited(qsizetype row);
    /// Changes whenever combos are added, removed or marked as edited; never the same for two
    /// states of any two lists, so an index built for one state can tell it is out of date.
    quint64 revision() const { return revision_; }
    /// Gives the list a group if it has none, and puts every combo without a listed group in the first.
    void ensureCorrectGrouping(bool* wasChanged = nullptr);

    /// `inOlderFormat` tells whether the file should be saved again to bring it to the current version.
    /// The progress, when given, counts the bytes read and is polled for a cancel, which leaves
    /// the list empty and gives false.
    bool load(QString const& path, bool* inOlderFormat = nullptr, QString* errorMessage = nullptr,
        tolvu::TaskProgress* progress = nullptr);
    /// Reads the bytes of a combo list file, with the same outcome as readFromJsonDocument() gives
    /// for them.
    bool readFromJsonBytes(QByteArray const& bytes, bool* inOlderFormat = nullptr, QString* errorMessage = nullptr);
    bool readFromJsonDocument(
        QJsonDocument const& document, bool* inOlderFormat = nullptr, QString* errorMessage = nullptr);
    /// Replaces the file atomically: a failed save leaves the previous file as it was.
    bool save(QString const& path, bool saveGroups, QString* errorMessage = nullptr) const;
    QJsonDocument toJsonDocument(bool includeGroups) const;
    /// The bytes of the file, as toJsonDocument(includeGroups).toJson() gives them.
    QByteArray toJson(bool includeGroups) const;
    /// The same bytes written to `device` in pieces; false when a write failed.
    bool writeJson(QIODevice& device, bool includeGroups) const;

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(QModelIndexList const& indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(QModelIndex const& index) const override;

private:
    void connectGroupListToCombos();
    void clearWithoutReset();
    bool readWithMessage(QString* errorMessage, std::function<void()> const& read);
    void readDocument(QJsonDocument const& document, bool* inOlderFormat);
    void readContent(ComboListFileContent const& content, bool* inOlderFormat);
    static void checkFormatVersion(qint32 formatVersion);
    void readCombos(qsizetype count, std::function<SpCombo(qsizetype)> const& comboAt);
    void appendAll(Combos const& combos);
    qsizetype expectedJsonSize() const;
    /// Calls `afterEachCombo` (when given) after each combo; stops when it returns false.
    bool writeDocument(
        tolvu::JsonWriter& writer, bool includeGroups, std::function<bool()> const& afterEachCombo) const;
    /// What the table shows (`Qt::DisplayRole`) or tells on hovering (`Qt::ToolTipRole`) in a cell;
    /// a snippet only in part.
    QVariant displayData(Combo const& combo, int column, int role) const;

    void noteChange();

    Combos combos_;
    GroupList groupList_;
    quint64 revision_ = 0;
};

Q_DECLARE_METATYPE(ComboList)

#endif
