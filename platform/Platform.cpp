/*
 * Keeps the process-wide back end in a function-local static that thePlatform, hasPlatform and
 * installPlatform all share.
 */
#include "platform/Platform.h"
#include <QDesktopServices>
#include <QUrl>

namespace platform {

namespace {
std::unique_ptr<Platform>& installedPlatform()
{
    static std::unique_ptr<Platform> backEnd;
    return backEnd;
}
} // namespace

bool Platform::openWithDefaultHandler(QString const& filePath)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
}

Platform& thePlatform()
{
    // The check is a Qt assertion, active in debug builds only.
    Q_ASSERT_X(installedPlatform(), "thePlatform", "no platform back end installed");
    return *installedPlatform();
}

bool hasPlatform()
{
    return installedPlatform() != nullptr;
}

std::unique_ptr<Platform> installPlatform(std::unique_ptr<Platform> backEnd)
{
    // The previous back end is handed back instead of destroyed, so a test can reinstall it
    // afterwards.
    std::unique_ptr<Platform> previous = std::move(installedPlatform());
    installedPlatform() = std::move(backEnd);
    return previous;
}

} // namespace platform
