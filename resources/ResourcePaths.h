#ifndef VARNEL_RESOURCES_RESOURCEPATHS_H
#define VARNEL_RESOURCES_RESOURCEPATHS_H

#include <QString>

/// The addresses of the resources embedded in the program. Linking this library embeds them.
namespace resources {

QString applicationIcon();
/// Shown while substitution is paused.
QString pausedApplicationIcon();
QString logo128();
QString notificationSound();
/// ":/MainWindow/Resources/Style<name>.qss" for "Common", "Light", "Dark" and "NoCustom".
QString styleSheet(QString const& name);

} // namespace resources

#endif
