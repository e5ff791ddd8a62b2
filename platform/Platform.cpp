#include "platform/Platform.h"

namespace platform {

namespace {
std::unique_ptr<Platform>& installedPlatform()
{
    static std::unique_ptr<Platform> backEnd;
    return backEnd;
}
} // namespace

Platform& thePlatform()
{
    Q_ASSERT_X(installedPlatform(), "thePlatform", "no platform back end installed");
    return *installedPlatform();
}

bool hasPlatform()
{
    return installedPlatform() != nullptr;
}

std::unique_ptr<Platform> installPlatform(std::unique_ptr<Platform> backEnd)
{
    std::unique_ptr<Platform> previous = std::move(installedPlatform());
    installedPlatform() = std::move(backEnd);
    return previous;
}

} // namespace platform
