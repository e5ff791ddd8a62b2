#ifndef VARNEL_PLATFORM_USERIDENTITY_H
#define VARNEL_PLATFORM_USERIDENTITY_H

#include <QString>

namespace platform {

/// A short text that tells the logged-in user apart from the other users of the machine
/// (the numeric user id on Unix, the user name elsewhere).
QString currentUserIdentity();

} // namespace platform

#endif
