#include "platform/PlatformLog.h"
#include <QtGlobal>

namespace platform {

namespace {
PlatformWarningSink& warningSink()
{
    static PlatformWarningSink sink;
    return sink;
}
} // namespace

void setPlatformWarningSink(PlatformWarningSink sink)
{
    warningSink() = std::move(sink);
}

void platformWarning(QString const& message)
{
    if (warningSink())
        warningSink()(message);
    else
        qWarning("%s", qPrintable(message));
}

} // namespace platform
