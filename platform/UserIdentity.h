#ifndef VARNEL_PLATFORM_USERIDENTITY_H
#define VARNEL_PLATFORM_USERIDENTITY_H

#include <QString>

namespace platform {

/// A short text that tells the logged-in user apart from the other users of the machine
/// (the numeric user id on Unix, the user name elsewhere).
QString currentUserIdentity();
/// Whether the file or folder at `path` itself (a symbolic link is not followed) belongs to the user
/// this process runs as; false when it cannot be told. Always true where files have no such owner.
bool isOwnedByCurrentUser(QString const& path);

} // namespace platform

#endif
