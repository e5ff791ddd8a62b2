#ifndef VARNEL_APP_SINGLEINSTANCEKEY_H
#define VARNEL_APP_SINGLEINSTANCEKEY_H

#include <QString>

/// The name of the single-instance lock: "VarnelInstance_", the user's identity and a digest of the
/// home folder and the desktop session, so that each user and session (and each test run with a
/// private home folder) has its own single instance. The lock lies in a folder only the user can
/// reach, so the name need not be secret.
QString singleInstanceKey();

#endif
