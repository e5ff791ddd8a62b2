#include "tolvu/DebugLogEntry.h"

namespace tolvu {

DebugLogEntry::DebugLogEntry(QDateTime dateTime, EType type, QString message)
    : dateTime_(std::move(dateTime))
    , type_(type)
    , message_(std::move(message))
{
}

QString DebugLogEntry::dateTimeText(QDateTime const& dateTime)
{
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString DebugLogEntry::toString() const
{
    QString typeText;
    switch (type_) {
    case Info: typeText = QStringLiteral("INFO"); break;
    case Warning: typeText = QStringLiteral("WARNING"); break;
    default: typeText = QStringLiteral("ERROR"); break;
    }
    // Substituted one after the other, so a '%' in the message is never taken for a placeholder.
    return QStringLiteral("%1 - %2 - %3").arg(dateTimeText(dateTime_), typeText, message_);
}

} // namespace tolvu
