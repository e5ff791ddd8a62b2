/*
 * Implements the combo list: a vector of shared combos and a group list, shown as a six-column
 * table model with drag support, and read from or written to the JSON combo list file. Loading
 * reads the file's bytes into a ComboListFileContent and goes through a QJsonDocument only for a
 * file of another shape; both readers check the format version, read the groups when the version
 * carries them, and add the combos in one row insertion. Saving streams the JSON through a
 * JsonWriter into an atomic file save in pieces of about 1 MB. Every change of rows goes through
 * noteChange(), which stamps a revision number shared by all lists.
 */
#include "data/ComboList.h"
#include "data/ComboListFileContent.h"
#include "data/DragAndDropData.h"
#include "data/ItemRoles.h"
#include "data/JsonKeys.h"
#include "platform/ProcessMemory.h"
#include "tolvu/AtomicFileSave.h"
#include "tolvu/DebugLog.h"
#include "tolvu/Exception.h"
#include "tolvu/FileBytes.h"
#include "tolvu/JsonWriter.h"
#include "tolvu/TaskProgress.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSet>
#include <algorithm>

namespace {

/// Format version from which the file carries groups.
qint32 const groupsVersion = 3;

QString nativePath(QString const& path)
{
    return QDir::toNativeSeparators(path);
}

void logRefusedCombo()
{
    debugLog().addError(QStringLiteral("Cannot add combo (duplicate or keyword conflict)."));
}

QString dateTimeText(QDateTime const& dateTime, QLocale::FormatType format)
{
    // The pattern is the system's, but QDateTime::toString(pattern) writes day and month names in
    // English; a null date-time (never used) gives an empty text.
    return dateTime.isNull() ? QString() : dateTime.toString(QLocale::system().dateTimeFormat(format));
}

// A snippet may be megabytes long. The table draws and measures what it is given, so it gets a
// short preview: the first line only, and of that no more than a table row can show.
int const kSnippetPreviewLength = 300;
/// A tooltip shows several lines, but not a book.
int const kSnippetToolTipLength = 2000;

/// `text` cut to at most `length` characters (an ellipsis added), never inside a surrogate pair.
QString shortened(QStringView text, qsizetype length)
{
    if (text.size() <= length)
        return text.toString();
    qsizetype cut = length;
    // When the last character kept is the first half of a surrogate pair, the cut moves back by
    // one; e.g. length 300 with a high surrogate at index 299 keeps 299 characters plus the
    // ellipsis.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut).toString() + QChar(0x2026);
}

bool isLineBreak(QChar character)
{
    return character == QLatin1Char('\n') || character == QLatin1Char('\r');
}

/// The first line that is not empty; only the start of the snippet is looked at, the rest is never
/// shown.
QString snippetPreview(QString const& snippet)
{
    qsizetype lineStart = 0;
    // Leading line breaks are skipped, but no more than 300 of them, so a snippet of nothing but
    // line breaks costs no long scan.
    while (lineStart < snippet.size() && lineStart < kSnippetPreviewLength && isLineBreak(snippet.at(lineStart)))
        ++lineStart;
    QStringView const line = QStringView(snippet).mid(lineStart);
    // Looks for a line break among the first 301 characters of the line; a longer line with no
    // break there falls through to shortened().
    for (qsizetype i = 0; i < line.size() && i <= kSnippetPreviewLength; ++i) {
        if (!isLineBreak(line.at(i)))
            continue;
        QStringView const rest = line.mid(i);
        // The ellipsis marks only a line with more text after it: "ab\n\ncd" gives "ab…", while
        // "ab\n\n" gives just "ab".
        bool const moreFollows = !std::all_of(rest.begin(), rest.end(), isLineBreak);
        return line.left(i).toString() + (moreFollows ? QString(QChar(0x2026)) : QString());
    }
    // No line break within reach: the whole line, or its first 300 characters and an ellipsis.
    return shortened(line, kSnippetPreviewLength);
}

} // namespace

ComboList::ComboList(QObject* parent)
    : QAbstractTableModel(parent)
{
    // Every list, even an empty one, takes a revision of its own, so no two lists share a number.
    connectGroupListToCombos();
    noteChange();
}

// Shares the combo and group pointers and the parent of `other`, then sets the mover again so that
// a drop on a group of this list looks up combos in this list.
ComboList::ComboList(ComboList const& other)
    : QAbstractTableModel(other.QObject::parent())
    , combos_(other.combos_)
    , groupList_(other.groupList_)
{
    connectGroupListToCombos();
    noteChange();
}

ComboList::ComboList(ComboList&& other) noexcept
    : QAbstractTableModel(other.QObject::parent())
    , combos_(std::move(other.combos_))
    , groupList_(std::move(other.groupList_))
{
    // The moved-to list hooks its own mover and takes a fresh revision, as the copy does.
    connectGroupListToCombos();
    noteChange();
}

ComboList::~ComboList() = default;

void ComboList::noteChange()
{
    // One counter for all lists that only grows: list A at 5 and list B at 6, then a change to A
    // gives 7, so no state of any list repeats a number.
    static quint64 lastRevision = 0;
    revision_ = ++lastRevision;
}

void ComboList::connectGroupListToCombos()
{
    // Combos dropped on a group are looked up in the list that owns the group list.
    groupList_.setComboMover([this](QUuid const& uuid, SpGroup const& group) {
        auto const found = findByUuid(uuid);
        // False when the UUID is not in this list or the combo already has that group, so the
        // group list can tell whether anything moved.
        if (found == end() || (*found)->group() == group)
            return false;
        (*found)->setGroup(group);
        return true;
    });
}

bool ComboList::append(SpCombo const& combo)
{
    // Only the UUID is tested here; a repeated keyword is let in.
    if (!combo || findByUuid(combo->uuid()) != end()) {
        logRefusedCombo();
        return false;
    }
    pushBack(combo);
    return true;
}

void ComboList::pushBack(SpCombo const& combo)
{
    // The new row is the old size, e.g. 10 for a list of 10 combos.
    int const row = int(combos_.size());
    beginInsertRows(QModelIndex(), row, row);
    combos_.push_back(combo);
    noteChange();
    endInsertRows();
}

void ComboList::erase(qsizetype row)
{
    // Rows out of range are ignored, here and in replaceAt().
    if (row < 0 || row >= size())
        return;
    beginRemoveRows(QModelIndex(), int(row), int(row));
    combos_.erase(combos_.begin() + row);
    noteChange();
    endRemoveRows();
}

void ComboList::replaceAt(qsizetype row, SpCombo const& combo)
{
    if (row < 0 || row >= size())
        return;
    combos_[std::size_t(row)] = combo;
    // Views learn of the swap through dataChanged for the row, not through a removal and an
    // insertion.
    markComboAsEdited(row);
}

void ComboList::replaceContent(ComboList const& other)
{
    // A list given itself is left alone, with no reset sent to the views.
    if (&other == this)
        return;
    beginResetModel();
    combos_ = other.combos_;
    groupList_ = other.groupList_;
    noteChange();
    endResetModel();
}

void ComboList::eraseCombosOfGroup(SpGroup const& group)
{
    if (!group)
        return;
    // Walks from the last row up, so erasing a row does not shift the rows still to be checked;
    // groups are matched by UUID, not by pointer.
    for (qsizetype row = size() - 1; row >= 0; --row) {
        SpGroup const comboGroup = combos_[std::size_t(row)] ? combos_[std::size_t(row)]->group() : nullptr;
        if (comboGroup && comboGroup->uuid() == group->uuid())
            erase(row);
    }
}

void ComboList::clear()
{
    beginResetModel();
    clearWithoutReset();
    endResetModel();
}

void ComboList::clearWithoutReset()
{
    // For callers that send the model reset themselves.
    combos_.clear();
    groupList_.clear();
    noteChange();
}

ComboList::const_iterator ComboList::findByKeyword(QString const& keyword) const
{
    // Null entries are passed over; with several matches, the first in row order is found.
    return std::find_if(
        begin(), end(), [&keyword](SpCombo const& combo) { return combo && combo->keyword() == keyword; });
}

ComboList::const_iterator ComboList::findByUuid(QUuid const& uuid) const
{
    return std::find_if(begin(), end(), [&uuid](SpCombo const& combo) { return combo && combo->uuid() == uuid; });
}

void ComboList::markComboAsEdited(qsizetype row)
{
    if (row < 0 || row >= size())
        return;
    noteChange();
    // All six columns of the row, for the display role only.
    emit dataChanged(index(int(row), 0), index(int(row), columnTotal - 1), { Qt::DisplayRole });
}

void ComboList::ensureCorrectGrouping(bool* wasChanged)
{
    // ensureNotEmpty() tells whether it added a group, and leaves a first group to fall back on.
    bool changed = groupList_.ensureNotEmpty();
    SpGroup const firstGroup = groupList_[0];
    for (SpCombo const& combo : combos_) {
        if (!combo)
            continue;
        SpGroup const group = combo->group();
        // A combo keeps its group only when a group with that UUID is in this list; otherwise,
        // also when it has no group, it moves to the first.
        if (group && groupList_.findByUuid(group->uuid()) != groupList_.end())
            continue;
        combo->setGroup(firstGroup);
        changed = true;
    }
    if (wasChanged)
        *wasChanged = changed;
}

bool ComboList::load(QString const& path, bool* inOlderFormat, QString* errorMessage, tolvu::TaskProgress* progress)
{
    // Emptied first, so a missing or unreadable file leaves an empty list.
    clear();
    if (!QFile::exists(path)) {
        if (errorMessage)
            *errorMessage = tr("Could not open file for reading: '%1'").arg(nativePath(path));
        return false;
    }
    // Read, not mapped: another program (a sync tool, an editor) may truncate the file while it is
    // read, and a mapped page beyond the new end kills the process (SIGBUS). A file cut short this
    // way reads as an incomplete document instead.
    QByteArray bytes;
    switch (tolvu::FileBytes::read(path, bytes, nullptr, progress)) {
    case tolvu::FileBytes::Result::Read: break;
    // A cancel while reading gives false and no message.
    case tolvu::FileBytes::Result::Cancelled: return false;
    case tolvu::FileBytes::Result::Failed:
        if (errorMessage)
            *errorMessage = tr("Could not read file: '%1'").arg(nativePath(path));
        return false;
    }
    // A cancel noticed after parsing also gives false and empties the list, even when the parse
    // succeeded.
    bool const read = readFromJsonBytes(bytes, inOlderFormat, errorMessage) && !tolvu::isCancelled(progress);
    if (tolvu::isCancelled(progress))
        clear();
    // The bytes are dropped before the call so their memory can be returned too.
    bytes = QByteArray();
    // The file's bytes and the fields read from them were freed between the combos that stay.
    platform::returnFreedMemoryToSystem();
    return read;
}

bool ComboList::readFromJsonBytes(QByteArray const& bytes, bool* inOlderFormat, QString* errorMessage)
{
    // The bytes are read straight into combos; only a file of an unexpected shape goes through a
    // QJsonDocument, whose reader words the complaint. A parse error gives a null document, which
    // the reader rejects as an invalid file.
    ComboListFileContent const content = ComboListFileContent::read(bytes);
    if (!content.isValid())
        return readFromJsonDocument(QJsonDocument::fromJson(bytes), inOlderFormat, errorMessage);
    // readWithMessage() turns a tolvu::Exception thrown by the reader into false and the worded
    // message.
    return readWithMessage(errorMessage, [&]() { readContent(content, inOlderFormat); });
}

bool ComboList::readFromJsonDocument(QJsonDocument const& document, bool* inOlderFormat, QString* errorMessage)
{
    return readWithMessage(errorMessage, [&]() { readDocument(document, inOlderFormat); });
}

bool ComboList::readWithMessage(QString* errorMessage, std::function<void()> const& read)
{
    try {
        // The list is emptied, in a reset of its own, before reading starts; combos added before a
        // throw stay in the list.
        beginResetModel();
        clearWithoutReset();
        endResetModel();
        read();
        return true;
    } catch (tolvu::Exception const& e) {
        if (errorMessage)
            *errorMessage = tr("An error occurred while parsing the combo list file: %1").arg(e.messageText());
        return false;
    }
}

void ComboList::readDocument(QJsonDocument const& document, bool* inOlderFormat)
{
    if (!document.isObject())
        throw tolvu::Exception(tr("The combo list file is invalid."));
    QJsonObject const root = document.object();
    QJsonValue const version = root[jsonkeys::fileFormatVersion];
    if (!version.isDouble())
        throw tolvu::Exception(tr("The combo list file does not specify its version number."));
    qint32 const formatVersion = version.toInt();
    checkFormatVersion(formatVersion);
    // Files below version 3 carry no groups; their combos are read against the group list just
    // emptied.
    if (formatVersion >= groupsVersion) {
        QJsonValue const groups = root[jsonkeys::groups];
        if (!groups.isArray())
            throw tolvu::Exception(tr("The list of groups is not a valid array"));
        QString message;
        if (!groupList_.readFromJsonArray(groups.toArray(), formatVersion, &message))
            throw tolvu::Exception(message);
    }
    QJsonValue const combos = root[jsonkeys::combos];
    if (!combos.isArray())
        throw tolvu::Exception(tr("The list of combos is not a valid array"));
    QJsonArray const array = combos.toArray();
    // The array is read by index through readCombos(), which does the validity and duplicate tests
    // shared with readContent().
    readCombos(array.size(), [&](qsizetype index) {
        QJsonValue const value = array[index];
        if (!value.isObject())
            throw tolvu::Exception(tr("The combo list array contains an invalid combo."));
        return Combo::fromJsonObject(value.toObject(), formatVersion, groupList_);
    });
    // Older means any version below 10, the version save() writes.
    if (inOlderFormat)
        *inOlderFormat = formatVersion < fileFormatVersion;
}

void ComboList::readContent(ComboListFileContent const& content, bool* inOlderFormat)
{
    qint32 const formatVersion = content.formatVersion();
    checkFormatVersion(formatVersion);
    QString message;
    // The same rule as readDocument(): groups are read only from version 3 on.
    if (formatVersion >= groupsVersion && !groupList_.readFromFields(content.groups(), formatVersion, &message))
        throw tolvu::Exception(message);
    readCombos(qsizetype(content.combos().size()), [&](qsizetype index) {
        return Combo::fromJsonFields(content.combos()[std::size_t(index)], formatVersion, groupList_);
    });
    if (inOlderFormat)
        *inOlderFormat = formatVersion < fileFormatVersion;
}

void ComboList::checkFormatVersion(qint32 formatVersion)
{
    // Only a version above 10 is refused here.
    if (formatVersion > fileFormatVersion)
        throw tolvu::Exception(tr("The combo list file was created by a newer version of the application."));
}

void ComboList::readCombos(qsizetype count, std::function<SpCombo(qsizetype)> const& comboAt)
{
    // A set of the UUIDs read so far keeps the duplicate test linear in the size of the file. The
    // combos join the list in one row insertion, also those read before a failure.
    QSet<QUuid> uuids;
    uuids.reserve(count);
    Combos read;
    read.reserve(std::size_t(count));
    try {
        for (qsizetype index = 0; index < count; ++index) {
            SpCombo const combo = comboAt(index);
            // One invalid combo ends the whole read with this message.
            if (!combo || !combo->isValid())
                throw tolvu::Exception(tr("One of the combo in the list is invalid"));
            if (uuids.contains(combo->uuid())) {
                logRefusedCombo(); // a duplicate is dropped, the file is not refused
                continue;
            }
            uuids.insert(combo->uuid());
            read.push_back(combo);
        }
    } catch (tolvu::Exception const&) {
        // Combos read before the failure are still appended, then the exception goes on to
        // readWithMessage(), so a failed read leaves them in the list.
        appendAll(read);
        throw;
    }
    appendAll(read);
}

void ComboList::appendAll(Combos const& combos)
{
    if (combos.empty())
        return;
    int const first = int(combos_.size());
    // One insertion of rows first to first + n - 1; e.g. 3 combos added to 10 are rows 10 to 12.
    beginInsertRows(QModelIndex(), first, first + int(combos.size()) - 1);
    combos_.insert(combos_.end(), combos.begin(), combos.end());
    noteChange();
    endInsertRows();
}

bool ComboList::save(QString const& path, bool saveGroups, QString* errorMessage) const
{
    using tolvu::AtomicFileSave;
    // Written through an atomic save with the OwnerOnly option; false from writeJson() counts as a
    // failed write.
    AtomicFileSave::Result const result = AtomicFileSave::save(
        path, [this, saveGroups](QIODevice& file) { return writeJson(file, saveGroups); }, AtomicFileSave::OwnerOnly);
    if (result.saved())
        return true;
    // NotOpened gets the open message; any other failed outcome gets the write message.
    if (errorMessage)
        *errorMessage = result.outcome == AtomicFileSave::Outcome::NotOpened
            ? tr("Could not open file for writing: '%1'").arg(nativePath(path))
            : tr("Error writing to file: %1").arg(nativePath(path));
    return false;
}

QJsonDocument ComboList::toJsonDocument(bool includeGroups) const
{
    // Parses the writer's bytes, so the document holds exactly what a saved file would.
    return QJsonDocument::fromJson(toJson(includeGroups));
}

QByteArray ComboList::toJson(bool includeGroups) const
{
    // The expected size is given to the writer up front, for the whole document held at once.
    tolvu::JsonWriter writer(expectedJsonSize());
    writeDocument(writer, includeGroups, nullptr);
    return writer.bytes();
}

bool ComboList::writeJson(QIODevice& device, bool includeGroups) const
{
    // A list of 100,000 combos is a file of 100 MB: written in pieces, it is never held whole.
    qsizetype const pieceSize = 1 << 20;
    tolvu::JsonWriter writer(2 * pieceSize);
    auto const flushFullPiece
        = [&writer, &device] { return writer.bytes().size() < pieceSize || writer.flushTo(device); };
    // What is left after the document is closed is flushed last; any failed flush makes the result
    // false.
    return writeDocument(writer, includeGroups, flushFullPiece) && writer.flushTo(device);
}

bool ComboList::writeDocument(
    tolvu::JsonWriter& writer, bool includeGroups, std::function<bool()> const& afterEachCombo) const
{
    // Written straight into bytes, in the layout and key order of QJsonDocument::toJson().
    writer.beginObject();
    writer.key(jsonkeys::combos);
    writer.beginArray();
    for (SpCombo const& combo : combos_) {
        if (combo)
            combo->writeJson(writer, includeGroups);
        // Runs after every slot, a null one included; false ends the write at once, with the
        // document left unfinished.
        if (afterEachCombo && !afterEachCombo())
            return false;
    }
    writer.endArray();
    writer.key(jsonkeys::fileFormatVersion);
    writer.value(fileFormatVersion);
    // The groups key is always written; without includeGroups its array is empty.
    writer.key(jsonkeys::groups);
    writer.beginArray();
    if (includeGroups)
        for (SpGroup const& group : groupList_)
            group->writeJson(writer);
    writer.endArray();
    writer.endObject();
    return true;
}

qsizetype ComboList::expectedJsonSize() const
{
    // The texts, with room for a few encoded characters, and the keys and stamps of each object.
    qsizetype const perCombo = 400;
    // E.g. one combo with 800 characters of text in all: 1024 + 400 + 800 × 9 / 8 = 2324 bytes.
    qsizetype size = 1024;
    for (SpCombo const& combo : combos_)
        if (combo)
            size += perCombo + (combo->snippet().size() + combo->name().size() + combo->description().size()) * 9 / 8;
    return size;
}

int ComboList::rowCount(QModelIndex const& parent) const
{
    Q_UNUSED(parent)
    return int(combos_.size());
}

int ComboList::columnCount(QModelIndex const& parent) const
{
    Q_UNUSED(parent)
    return columnTotal;
}

QVariant ComboList::data(QModelIndex const& index, int role) const
{
    int const row = index.row();
    // Rows out of range and null slots give an empty value for every role.
    if (row < 0 || row >= size() || !combos_[std::size_t(row)])
        return {};
    SpCombo const& combo = combos_[std::size_t(row)];
    switch (role) {
    case Qt::DisplayRole: return displayData(*combo, index.column(), Qt::DisplayRole);
    case Qt::ToolTipRole: return displayData(*combo, index.column(), Qt::ToolTipRole);
    // An unusable combo is drawn in the disabled colour; a usable one leaves the colour to the
    // view.
    case Qt::ForegroundRole: return combo->isUsable() ? QVariant() : QVariant(disabledItemColor());
    case itemroles::itemType: return itemroles::comboItem;
    // The shared pointer itself, for code that needs the combo and not only its texts.
    case itemroles::object: return QVariant::fromValue(combo);
    default: return {};
    }
}

QVariant ComboList::displayData(Combo const& combo, int column, int role) const
{
    // Tool tips show dates in the long format of the system locale, cells in the short one.
    QLocale::FormatType const dateFormat = role == Qt::ToolTipRole ? QLocale::LongFormat : QLocale::ShortFormat;
    switch (column) {
    case NameColumn: return combo.name();
    case KeywordColumn: return combo.keyword();
    case SnippetColumn:
        // The tool tip shows up to 2000 characters with their line breaks; the cell shows the
        // first non-empty line, at most 300 characters.
        return role == Qt::ToolTipRole ? shortened(combo.snippet(), kSnippetToolTipLength)
                                       : snippetPreview(combo.snippet());
    case CreatedColumn: return dateTimeText(combo.creationDateTime(), dateFormat);
    case ModifiedColumn: return dateTimeText(combo.modificationDateTime(), dateFormat);
    case LastUsedColumn: return dateTimeText(combo.lastUseDateTime(), dateFormat);
    default: return {};
    }
}

QVariant ComboList::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal headers in the display role have a text.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NameColumn: return tr("Name");
    case KeywordColumn: return tr("Keyword");
    case SnippetColumn: return tr("Snippet");
    case CreatedColumn: return tr("Created");
    case ModifiedColumn: return tr("Modified");
    case LastUsedColumn: return tr("Last Used");
    default: return {};
    }
}

QStringList ComboList::mimeTypes() const
{
    return { uuidListMimeType() };
}

QMimeData* ComboList::mimeData(QModelIndexList const& indexes) const
{
    QList<QUuid> uuids;
    // Only column 0 indexes count, so a row selected across all six columns adds its UUID once.
    for (QModelIndex const& index : indexes)
        if (index.column() == 0 && index.row() >= 0 && index.row() < size() && combos_[std::size_t(index.row())])
            uuids.append(combos_[std::size_t(index.row())]->uuid());
    // No usable row gives no mime data; otherwise the object released from the pointer goes to the
    // caller.
    return uuids.isEmpty() ? nullptr : uuidListToMimeData(uuids).release();
}

Qt::DropActions ComboList::supportedDropActions() const
{
    // Combos are only ever moved, as into another group, never copied.
    return Qt::MoveAction;
}

Qt::ItemFlags ComboList::flags(QModelIndex const& index) const
{
    Qt::ItemFlags const base = QAbstractTableModel::flags(index);
    // Any valid cell can be dragged; no drop flag is added here.
    return index.isValid() ? base | Qt::ItemIsDragEnabled : base;
}
