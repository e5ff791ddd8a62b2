/*
 * Packs a group index or a list of combo UUIDs into QMimeData under two custom MIME types and
 * reads them back, refusing payloads of the wrong length.
 */
#include "data/DragAndDropData.h"
#include <QDataStream>
#include <QIODevice>

namespace {

int const uuidByteCount = 16;
int const groupIndexByteCount = 4;

} // namespace

QString groupIndexMimeType()
{
    return QStringLiteral("application/x-halvexgroupindex");
}

QString uuidListMimeType()
{
    return QStringLiteral("application/x-halvexuuidlist");
}

std::unique_ptr<QMimeData> groupIndexToMimeData(qint32 index)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    // QDataStream writes a qint32 as four big-endian bytes, the length groupIndexFromMimeData
    // checks for.
    stream << index;
    auto data = std::make_unique<QMimeData>();
    data->setData(groupIndexMimeType(), payload);
    return data;
}

qint32 groupIndexFromMimeData(QMimeData const* data)
{
    if (!data || !data->hasFormat(groupIndexMimeType()))
        return -1;
    QByteArray const payload = data->data(groupIndexMimeType());
    if (payload.size() != groupIndexByteCount)
        return -1;
    QDataStream stream(payload);
    qint32 index = -1;
    stream >> index;
    return index;
}

std::unique_ptr<QMimeData> uuidListToMimeData(QList<QUuid> const& uuids)
{
    QByteArray payload;
    for (QUuid const& uuid : uuids)
        payload.append(uuid.toRfc4122());
    auto data = std::make_unique<QMimeData>();
    data->setData(uuidListMimeType(), payload);
    return data;
}

QList<QUuid> uuidListFromMimeData(QMimeData const* data)
{
    if (!data || !data->hasFormat(uuidListMimeType()))
        return {};
    QByteArray const payload = data->data(uuidListMimeType());
    // Each UUID takes 16 bytes, so 48 bytes give three UUIDs while 40 bytes give an empty list
    // rather than two.
    if (payload.isEmpty() || payload.size() % uuidByteCount != 0)
        return {};
    QList<QUuid> uuids;
    // Walks the payload in 16-byte steps, turning each slice back into a QUuid in the order it was
    // written.
    for (qsizetype offset = 0; offset < payload.size(); offset += uuidByteCount)
        uuids.append(QUuid::fromRfc4122(QByteArrayView(payload).sliced(offset, uuidByteCount)));
    return uuids;
}
