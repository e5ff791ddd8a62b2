#ifndef VARNEL_APP_SINGLEINSTANCEKEY_H
#define VARNEL_APP_SINGLEINSTANCEKEY_H

#include <QString>

/// The key of the single-instance segment: "HalvexSingleInstanceIdentifier" followed by the user's
/// identity and a digest of the home folder, so that users sharing one machine (and test runs
/// with private home folders) each have their own single instance.
QString singleInstanceKey();

#endif
