#ifndef VARNEL_TOLVU_DEBUGLOG_H
#define VARNEL_TOLVU_DEBUGLOG_H

#include "tolvu/DebugLogEntry.h"
#include <QAbstractTableModel>
#include <QColor>
#include <QFile>
#include <deque>
#include <memory>

namespace tolvu {

/// The application's debug log: a bounded list of entries shown as a two-column table model, and
/// optionally appended line by line to a log file.
class DebugLog : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DebugLog(QObject* parent = nullptr);
    ~DebugLog() override;

    Q_INVOKABLE void addInfo(QString const& message);
    Q_INVOKABLE void addWarning(QString const& message);
    Q_INVOKABLE void addError(QString const& message);
    Q_INVOKABLE void addEntry(tolvu::DebugLogEntry::EType type, QString const& message);

    /// 0 keeps every entry; a negative count throws.
    void setMaxEntryCount(int count);
    int maxEntryCount() const { return maxEntryCount_; }
    /// Starts a new, truncated log file at `path`; a file that cannot be opened is silently skipped.
    void enableLogFile(QString const& path);
    /// Writes the following entries at the end of the log file at `path` that another process keeps,
    /// without truncating it.
    void appendToLogFile(QString const& path);
    void disableLogFile();
    bool isLogFileEnabled() const { return logFile_.isOpen(); }
    void clear();
    SpDebugLogEntry entry(int index) const;
    int count() const { return int(entries_.size()); }

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    /// The colour of an entry's level, readable on the lists' background of the palette.
    static QColor levelColour(DebugLogEntry::EType type);
    void openLogFile(QString const& path, QIODevice::OpenMode mode);

    std::deque<SpDebugLogEntry> entries_;
    int maxEntryCount_ = 0;
    QFile logFile_;
};

using SpDebugLog = std::shared_ptr<DebugLog>;

} // namespace tolvu

/// The application's debug log, created on first use and kept until the process ends.
tolvu::DebugLog& debugLog();
/// The shared pointer behind debugLog(), for the log window.
tolvu::SpDebugLog const& debugLogPointer();

#endif
