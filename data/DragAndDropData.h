#ifndef VARNEL_DATA_DRAGANDDROPDATA_H
#define VARNEL_DATA_DRAGANDDROPDATA_H

#include <QList>
#include <QMimeData>
#include <QString>
#include <QUuid>
#include <memory>

// The two drag-and-drop payloads exchanged by the combo table and the group list: a dragged group
// (its index in the group list) and dragged combos (their UUIDs).

/// Four bytes: a big-endian signed 32-bit group index, -1 for the "<All combos>" row.
QString groupIndexMimeType();
/// The 16-byte RFC 4122 forms of the combos' UUIDs, one after the other.
QString uuidListMimeType();

std::unique_ptr<QMimeData> groupIndexToMimeData(qint32 index);
/// -1 when the format is absent or its payload is not exactly four bytes.
qint32 groupIndexFromMimeData(QMimeData const* data);

std::unique_ptr<QMimeData> uuidListToMimeData(QList<QUuid> const& uuids);
/// Empty when the format is absent, the payload empty, or its length not a multiple of 16.
QList<QUuid> uuidListFromMimeData(QMimeData const* data);

#endif
