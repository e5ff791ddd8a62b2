#include "tolvu/OwnerOnlyAccess.h"
#include "platform/UserIdentity.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tolvu {

namespace {

// The "User" flags tell what this process may do (the superuser may write anything), not the mode.
QFile::Permissions const kOwnerPermissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
QFile::Permissions const kOthersPermissions
    = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

} // namespace

bool restrictToOwner(QString const& path)
{
    // A mode set through a link lands on its target, and the superuser may re-mode any file.
    if (QFileInfo(path).isSymLink() || !platform::isOwnedByCurrentUser(path))
        return false;
    QFile::Permissions const current = QFile::permissions(path);
    return !(current & kOthersPermissions) || QFile::setPermissions(path, current & kOwnerPermissions);
}

bool restrictToOwner(QFileDevice& file)
{
    QFile::Permissions const current = file.permissions();
    return !(current & kOthersPermissions) || file.setPermissions(current & kOwnerPermissions);
}

bool makeOwnerOnlyFolder(QString const& path)
{
    if (!QDir(path).exists() && !QDir().mkpath(path))
        return false;
    restrictToOwner(path);
    return true;
}

} // namespace tolvu
