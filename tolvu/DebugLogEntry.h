#ifndef VARNEL_TOLVU_DEBUGLOGENTRY_H
#define VARNEL_TOLVU_DEBUGLOGENTRY_H

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <memory>

namespace tolvu {

/// One timestamped entry of the debug log.
class DebugLogEntry {
public:
    // Bits of the mask the log window filters by; the fixed type keeps any other value well defined.
    enum EType : int { Info = 1, Warning = 2, Error = 4 };

    DebugLogEntry(QDateTime dateTime, EType type, QString message);
    QDateTime dateTime() const { return dateTime_; }
    EType type() const { return type_; }
    QString message() const { return message_; }
    /// The entry as one line of the log file (without the line break).
    QString toString() const;
    static QString dateTimeText(QDateTime const& dateTime);

private:
    QDateTime dateTime_;
    EType type_;
    QString message_;
};

using SpDebugLogEntry = std::shared_ptr<DebugLogEntry>;

} // namespace tolvu

Q_DECLARE_METATYPE(tolvu::DebugLogEntry::EType)

#endif
