#ifndef VARNEL_PLATFORM_PLATFORMLOG_H
#define VARNEL_PLATFORM_PLATFORMLOG_H

#include <QLoggingCategory>
#include <QString>
#include <functional>

// The platform layer sits below the program's debug log, so it reports its problems through a sink
// that the application connects at start-up. Until then (and in tests) they go to the developers'
// category varnel.platform, which also carries the layer's other diagnostics.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

namespace platform {

using PlatformWarningSink = std::function<void(QString const& message)>;

/// Sets where platform warnings go; an empty sink restores the varnel.platform category.
void setPlatformWarningSink(PlatformWarningSink sink);
void platformWarning(QString const& message);

} // namespace platform

#endif
