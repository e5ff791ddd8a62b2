/*
 * Builds the Qt resource addresses of the embedded icons, logo, sound and style sheets by putting
 * one shared resource folder in front of each file name.
 */
#include "resources/ResourcePaths.h"

namespace resources {

namespace {

QString resource(QString const& name)
{
    return QStringLiteral(":/MainWindow/Resources/") + name;
}

} // namespace

QString applicationIcon()
{
    return resource(QStringLiteral("HalvexIcon.ico"));
}

QString pausedApplicationIcon()
{
    return resource(QStringLiteral("HalvexIconGrayscale.ico"));
}

QString logo128()
{
    return resource(QStringLiteral("HalvexLogo128.png"));
}

QString notificationSound()
{
    return resource(QStringLiteral("Notification.wav"));
}

QString styleSheet(QString const& name)
{
    // For the name "Dark" this gives ":/MainWindow/Resources/StyleDark.qss"; the name itself is
    // not checked.
    return resource(QStringLiteral("Style%1.qss").arg(name));
}

} // namespace resources
