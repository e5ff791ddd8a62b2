#ifndef VARNEL_DATA_JSONKEYS_H
#define VARNEL_DATA_JSONKEYS_H

#include "tolvu/IsoDateTime.h"
#include <QDateTime>
#include <QJsonValue>
#include <QString>

// Keys of the combo list file and of the combo and group objects it holds, shared by every reader
// and writer so that a typo cannot split one key into two.
namespace jsonkeys {

inline QString const fileFormatVersion = QStringLiteral("fileFormatVersion");
inline QString const combos = QStringLiteral("combos");
inline QString const groups = QStringLiteral("groups");

inline QString const uuid = QStringLiteral("uuid");
inline QString const name = QStringLiteral("name");
inline QString const description = QStringLiteral("description");
inline QString const creationDateTime = QStringLiteral("creationDateTime");
inline QString const modificationDateTime = QStringLiteral("modificationDateTime");
inline QString const enabled = QStringLiteral("enabled");
inline QString const group = QStringLiteral("group");

inline QString const keyword = QStringLiteral("keyword");
inline QString const snippet = QStringLiteral("snippet");
inline QString const matchingMode = QStringLiteral("matchingMode");
inline QString const caseSensitivity = QStringLiteral("caseSensitivity");
inline QString const useHtml = QStringLiteral("useHtml");

// Names used by files older than format version 3, and by format versions before 9 for the mode.
inline QString const legacyKeyword = QStringLiteral("comboText");
inline QString const legacySnippet = QStringLiteral("substitutionText");
inline QString const legacyCreated = QStringLiteral("created");
inline QString const legacyLastModified = QStringLiteral("lastModified");
inline QString const legacyUseLooseMatch = QStringLiteral("useLooseMatch");

/// Date-times are stored as ISO 8601 text with milliseconds.
inline QString dateTimeToJson(QDateTime const& dateTime)
{
    return tolvu::IsoDateTime::toText(dateTime);
}

/// A missing or malformed value gives a null date-time.
inline QDateTime dateTimeFromJson(QJsonValue const& value)
{
    return tolvu::IsoDateTime::fromText(value.toString());
}

} // namespace jsonkeys

#endif
