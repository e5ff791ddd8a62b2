#include "app/SingleInstanceKey.h"
#include "platform/UserIdentity.h"
#include <QCryptographicHash>
#include <QDir>

QString singleInstanceKey()
{
    QByteArray const homeDigest
        = QCryptographicHash::hash(QDir::homePath().toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("HalvexSingleInstanceIdentifier_%1_%2")
        .arg(platform::currentUserIdentity(), QString::fromLatin1(homeDigest));
}
