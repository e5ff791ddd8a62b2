#ifndef VARNEL_TESTS_SUPPORT_DEBUGLOGRECORDER_H
#define VARNEL_TESTS_SUPPORT_DEBUGLOGRECORDER_H

#include "tolvu/DebugLogEntry.h"
#include <QStringList>

namespace testsupport {

/// Gives the messages that reached the application's debug log since the recorder was created.
class DebugLogRecorder {
public:
    DebugLogRecorder();
    QStringList messages(tolvu::DebugLogEntry::EType type) const;
    QStringList warnings() const { return messages(tolvu::DebugLogEntry::Warning); }
    QStringList errors() const { return messages(tolvu::DebugLogEntry::Error); }

private:
    int firstIndex_;
};

} // namespace testsupport

#endif
