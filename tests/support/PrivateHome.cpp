/*
 * Builds the environment for a run of the executable confined to one temporary folder. HOME and
 * the XDG data, config and cache folders point inside that folder, and the offscreen platform is
 * forced. Variables from setEnvironmentVariable() are inserted last, so they override every
 * default set here.
 */
#include "support/PrivateHome.h"
#include <QFile>

namespace testsupport {

QProcessEnvironment PrivateHome::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString const root = dir_.path();
    env.insert(QStringLiteral("HOME"), root);
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A test run from a Wayland desktop would otherwise meet the Wayland notice box.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("XDG_SESSION_TYPE"));
    env.insert(extraEnvironment_);
    return env;
}

QString PrivateHome::dataFilePath(QString const& name) const
{
    // Under the XDG data folder set in environment(), in the organisation and application
    // subfolders.
    return dir_.filePath(QStringLiteral("data/Orrinco/Varnel/") + name);
}

QString PrivateHome::log() const
{
    QFile file(logPath());
    // A missing or unreadable log gives an empty string rather than an error.
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

} // namespace testsupport
