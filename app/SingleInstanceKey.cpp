#include "app/SingleInstanceKey.h"
#include "platform/UserIdentity.h"
#include <QCryptographicHash>
#include <QDir>

QString singleInstanceKey()
{
    QByteArray const place = (QDir::homePath() + QLatin1Char('\n') + platform::currentSessionIdentity()).toUtf8();
    QByteArray const placeDigest = QCryptographicHash::hash(place, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("VarnelInstance_%1_%2")
        .arg(platform::currentUserIdentity(), QString::fromLatin1(placeDigest));
}
