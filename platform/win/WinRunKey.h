#ifndef VARNEL_PLATFORM_WIN_WINRUNKEY_H
#define VARNEL_PLATFORM_WIN_WINRUNKEY_H

#include <QString>
#include <optional>

namespace platform::win {

/// The current user's list of programs started at login: the Run key of the registry, one value
/// per program holding its command line.
class WinRunKey {
public:
    std::optional<QString> entry(QString const& name) const;
    bool setEntry(QString const& name, QString const& command) const;
    bool removeEntry(QString const& name) const;
};

} // namespace platform::win

#endif
