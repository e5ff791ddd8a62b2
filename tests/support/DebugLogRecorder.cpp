/*
 * Records the debug log's length when constructed and later returns messages of one type from the
 * entries added after that point, in log order.
 */
#include "support/DebugLogRecorder.h"
#include "tolvu/DebugLog.h"

namespace testsupport {

DebugLogRecorder::DebugLogRecorder()
    : firstIndex_(debugLog().count())
{
}

QStringList DebugLogRecorder::messages(tolvu::DebugLogEntry::EType type) const
{
    QStringList result;
    for (int index = firstIndex_; index < debugLog().count(); ++index)
        if (tolvu::SpDebugLogEntry const entry = debugLog().entry(index); entry->type() == type)
            result.append(entry->message());
    return result;
}

} // namespace testsupport
