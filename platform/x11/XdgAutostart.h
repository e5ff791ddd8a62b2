#ifndef VARNEL_PLATFORM_X11_XDGAUTOSTART_H
#define VARNEL_PLATFORM_X11_XDGAUTOSTART_H

#include <QString>
#include <optional>

namespace platform {

/// The login start list of freedesktop.org desktops: one "<name>.desktop" entry per program in the
/// autostart folder of the user's configuration folder (XDG_CONFIG_HOME, else ~/.config), whose
/// Exec line holds the command.
class XdgAutostart {
public:
    /// The folder, or `configHome`/autostart when one is given (tests).
    explicit XdgAutostart(QString configHome = QString());

    std::optional<QString> entry(QString const& name) const;
    bool setEntry(QString const& name, QString const& command) const;
    bool removeEntry(QString const& name) const;
    QString entryPath(QString const& name) const;

    /// The Exec value for a program path: quoted, with the characters the format reserves escaped.
    static QString execValueForCommand(QString const& command);
    static QString commandFromExecValue(QString const& value);

private:
    QString folder_;
};

} // namespace platform

#endif
