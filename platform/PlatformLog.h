#ifndef VARNEL_PLATFORM_PLATFORMLOG_H
#define VARNEL_PLATFORM_PLATFORMLOG_H

#include <QString>
#include <functional>

// The platform layer sits below the program's debug log, so it reports its problems through a sink
// that the application connects at start-up. Until then (and in tests) they go to qWarning.
namespace platform {

using PlatformWarningSink = std::function<void(QString const& message)>;

/// Sets where platform warnings go; an empty sink restores qWarning.
void setPlatformWarningSink(PlatformWarningSink sink);
void platformWarning(QString const& message);

} // namespace platform

#endif
