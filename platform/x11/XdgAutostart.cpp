#include "platform/x11/XdgAutostart.h"
#include "platform/PlatformLog.h"
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

namespace platform {

namespace {
QString const kExecKey = QStringLiteral("Exec=");
QString const kReservedInQuotes = QStringLiteral("\"`$\\");
} // namespace

XdgAutostart::XdgAutostart(QString configHome)
{
    if (configHome.isEmpty())
        configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    folder_ = configHome + QStringLiteral("/autostart");
}

QString XdgAutostart::entryPath(QString const& name) const
{
    return folder_ + QLatin1Char('/') + name + QStringLiteral(".desktop");
}

QString XdgAutostart::execValueForCommand(QString const& command)
{
    QString quoted = QStringLiteral("\"");
    for (QChar c : command) {
        if (kReservedInQuotes.contains(c))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    // The desktop file format escapes the backslash once more in every string value.
    return quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
}

QString XdgAutostart::commandFromExecValue(QString const& value)
{
    QString const unescaped = QString(value).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    if (!unescaped.startsWith(QLatin1Char('"')))
        return unescaped;
    QString command;
    for (int i = 1; i < unescaped.size(); ++i) {
        QChar const c = unescaped.at(i);
        if (c == QLatin1Char('"'))
            break;
        if (c == QLatin1Char('\\') && i + 1 < unescaped.size())
            command += unescaped.at(++i);
        else
            command += c;
    }
    return command;
}

std::optional<QString> XdgAutostart::entry(QString const& name) const
{
    QFile file(entryPath(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QTextStream stream(&file);
    while (!stream.atEnd()) {
        QString const line = stream.readLine().trimmed();
        if (line.startsWith(kExecKey))
            return commandFromExecValue(line.mid(kExecKey.size()));
    }
    return std::nullopt;
}

bool XdgAutostart::setEntry(QString const& name, QString const& command) const
{
    if (!QDir().mkpath(folder_)) {
        platformWarning(QStringLiteral("Could not create the folder '%1'.").arg(QDir::toNativeSeparators(folder_)));
        return false;
    }
    QSaveFile file(entryPath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    stream << "[Desktop Entry]\n"
           << "Type=Application\n"
           << "Name=" << name << '\n'
           << kExecKey << execValueForCommand(command) << '\n'
           << "Terminal=false\n"
           << "X-GNOME-Autostart-enabled=true\n";
    stream.flush();
    return file.commit();
}

bool XdgAutostart::removeEntry(QString const& name) const
{
    QFile file(entryPath(name));
    return !file.exists() || file.remove();
}

} // namespace platform
