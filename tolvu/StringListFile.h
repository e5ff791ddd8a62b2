#ifndef VARNEL_TOLVU_STRINGLISTFILE_H
#define VARNEL_TOLVU_STRINGLISTFILE_H

#include <QJsonDocument>
#include <QString>
#include <QStringList>

// JSON string-list files: a document whose root is an array of strings (e.g. process names).
// The functions never throw; they return false and describe the failure in *errorMessage.

namespace tolvu {

/// Appends the strings of the file to `list` (which is not emptied first).
bool loadStringListFromJsonFile(QString const& path, QStringList& list, QString* errorMessage = nullptr);
/// Appends the strings of `doc` to `list`. On a non-string element, the strings before it stay.
bool loadStringListFromJsonDocument(QJsonDocument const& doc, QStringList& list, QString* errorMessage = nullptr);
/// Writes `list` as an indented JSON array. The previous file stays intact when writing fails.
bool saveStringListToJsonFile(QStringList const& list, QString const& path, QString* errorMessage = nullptr);

} // namespace tolvu

#endif
