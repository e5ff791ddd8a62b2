/*
 * Routes platform warnings to a replaceable sink kept in a function-local static, falling back to
 * the varnel.platform category.
 */
#include "platform/PlatformLog.h"

Q_LOGGING_CATEGORY(lcPlatform, "varnel.platform")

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
    // An empty sink counts as none; noquote keeps the message from being printed in quotes.
    if (warningSink())
        warningSink()(message);
    else
        qCWarning(lcPlatform).noquote() << message;
}

} // namespace platform
