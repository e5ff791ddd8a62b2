/*
 * Keeps log entries in a deque that backs a two-column table model and writes each entry as a
 * flushed line to an optional log file. When a maximum count is set, the oldest entries are
 * dropped first. Entries added on another thread are reposted to the log's own thread before they
 * touch the model or the file. debugLogPointer() creates the one shared instance, and debugLog()
 * dereferences it.
 */
#include "tolvu/DebugLog.h"
#include "tolvu/Exception.h"
#include "tolvu/OwnerOnlyAccess.h"
#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QThread>
#include <mutex>

namespace tolvu {

DebugLog::DebugLog(QObject* parent)
    : QAbstractTableModel(parent)
{
    // Registered by name so the type can travel through queued calls and the invokable add
    // methods.
    qRegisterMetaType<tolvu::DebugLogEntry::EType>("tolvu::DebugLogEntry::EType");
}

DebugLog::~DebugLog() = default;

void DebugLog::addInfo(QString const& message)
{
    addEntry(DebugLogEntry::Info, message);
}

void DebugLog::addWarning(QString const& message)
{
    addEntry(DebugLogEntry::Warning, message);
}

void DebugLog::addError(QString const& message)
{
    addEntry(DebugLogEntry::Error, message);
}

void DebugLog::addEntry(DebugLogEntry::EType type, QString const& message)
{
    // Long reads run on threads of their own and may log; the entries and the file belong to the
    // log's thread.
    if (QThread::currentThread() != thread()) {
        // The lambda keeps its own copy of the message. The timestamp is taken when the lambda
        // runs on the log's thread, not when the call was made.
        QMetaObject::invokeMethod(
            this, [this, type, message]() { addEntry(type, message); }, Qt::QueuedConnection);
        return;
    }
    // With a limit of 100 and 100 entries, row 0 is removed first and the new entry lands at row
    // 99, so the count never passes the limit.
    if (maxEntryCount_ > 0 && int(entries_.size()) >= maxEntryCount_) {
        beginRemoveRows(QModelIndex(), 0, 0);
        entries_.pop_front();
        endRemoveRows();
    }
    auto entry = std::make_shared<DebugLogEntry>(QDateTime::currentDateTime(), type, message);
    int const row = int(entries_.size());
    beginInsertRows(QModelIndex(), row, row);
    entries_.push_back(entry);
    endInsertRows();
    if (logFile_.isOpen()) {
        // Flushed after every line, so the file already holds every entry written so far.
        logFile_.write(entry->toString().toLocal8Bit() + '\n');
        logFile_.flush();
    }
}

void DebugLog::setMaxEntryCount(int count)
{
    if (count < 0)
        throw Exception(QString());
    // With 5 entries and a count of 3, the surplus is 2, so rows 0 and 1, the oldest, are removed.
    // A count of 0 removes nothing.
    int const surplus = int(entries_.size()) - count;
    if (count > 0 && surplus > 0) {
        beginRemoveRows(QModelIndex(), 0, surplus - 1);
        entries_.erase(entries_.begin(), entries_.begin() + surplus);
        endRemoveRows();
    }
    maxEntryCount_ = count;
}

// Every writer appends, so the lines of a later instance that exits at once land after the first
// instance's lines instead of under its next ones.
void DebugLog::enableLogFile(QString const& path)
{
    openLogFile(path, QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Append);
}

void DebugLog::appendToLogFile(QString const& path)
{
    openLogFile(path, QIODevice::WriteOnly | QIODevice::Append);
}

void DebugLog::openLogFile(QString const& path, QIODevice::OpenMode mode)
{
    // Only one log file is written at a time. If the new file fails to open, logFile_ stays closed
    // and addEntry() writes to no file.
    if (logFile_.isOpen())
        logFile_.close();
    logFile_.setFileName(path);
    if (logFile_.open(mode))
        restrictToOwner(path);
}

void DebugLog::disableLogFile()
{
    logFile_.close();
    logFile_.setFileName(QString());
}

void DebugLog::clear()
{
    // A model reset tells attached views that every row is gone; the log file keeps its lines.
    beginResetModel();
    entries_.clear();
    endResetModel();
}

SpDebugLogEntry DebugLog::entry(int index) const
{
    // An index out of range throws here, while data() gives an empty value for it.
    if (index < 0 || index >= int(entries_.size()))
        throw Exception(QStringLiteral("Index out of range"));
    return entries_[size_t(index)];
}

int DebugLog::rowCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : int(entries_.size());
}

int DebugLog::columnCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : 2;
}

// Green, orange and red, each dark enough on a light list and light enough on a dark one to be
// read at 4.5:1.
QColor DebugLog::levelColour(DebugLogEntry::EType type)
{
    // Read from the palette on each call, so a palette change shows in the colours returned
    // afterwards.
    bool const darkList = QGuiApplication::palette().color(QPalette::Base).lightness() < 128;
    switch (type) {
    case DebugLogEntry::Info: return darkList ? QColor(115, 200, 64) : QColor(40, 120, 20);
    case DebugLogEntry::Warning: return darkList ? QColor(255, 150, 0) : QColor(170, 80, 0);
    default: return darkList ? QColor(255, 90, 70) : QColor(200, 20, 0);
    }
}

QVariant DebugLog::data(QModelIndex const& index, int role) const
{
    int const row = index.row();
    int const column = index.column();
    if (row < 0 || row >= int(entries_.size()) || column < 0 || column > 1)
        return QVariant();
    DebugLogEntry const& e = *entries_[size_t(row)];
    switch (role) {
    case Qt::DisplayRole:
    // Column 0 gives the timestamp text and column 1 the message, for the cell and its tooltip
    // alike. The level colour applies to both columns.
    case Qt::ToolTipRole: return column == 0 ? DebugLogEntry::dateTimeText(e.dateTime()) : e.message();
    case Qt::ForegroundRole: return QBrush(levelColour(e.type()));
    default: return QVariant();
    }
}

QVariant DebugLog::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (section == 0)
            return tr("Date/Time");
        if (section == 1)
            return tr("Message");
        return QVariant();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace tolvu

tolvu::SpDebugLog const& debugLogPointer()
{
    static std::once_flag once;
    static tolvu::SpDebugLog log;
    // call_once makes concurrent first uses create one instance only; the same pointer is returned
    // afterwards.
    std::call_once(once, [] { log = std::make_shared<tolvu::DebugLog>(); });
    if (!log)
        throw tolvu::Exception(QStringLiteral("The debug log could not be instanciated."));
    return log;
}

tolvu::DebugLog& debugLog()
{
    return *debugLogPointer();
}
