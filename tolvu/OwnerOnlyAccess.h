#ifndef VARNEL_TOLVU_OWNERONLYACCESS_H
#define VARNEL_TOLVU_OWNERONLYACCESS_H

#include <QString>

class QFileDevice;

namespace tolvu {

// The user's snippets hold addresses, account numbers and signatures: every file and folder the
// application keeps its data in is for its owner only, whatever the umask made of it.

/// Takes every permission of the group and of the others from the file or folder at `path`; what the
/// owner has is kept, so a stricter mode the user chose stays. A symbolic link (it may point anywhere)
/// and another user's file or folder are left as they are. False when the mode was not set.
bool restrictToOwner(QString const& path);
/// The same for a file this process opened (created), through its descriptor rather than its name,
/// which another program may have replaced meanwhile.
bool restrictToOwner(QFileDevice& file);
/// Creates the folder at `path` (with its parents) when it is missing, then restricts it to its
/// owner. False when the folder is not there afterwards.
bool makeOwnerOnlyFolder(QString const& path);

} // namespace tolvu

#endif
