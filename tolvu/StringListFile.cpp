/*
 * Reads and writes files whose JSON root is an array of strings. Three helpers throw
 * tolvu::Exception on any failure. Each public function wraps one of them and turns a throw into
 * false plus the message. Loading reads the whole file, parses it, checks that the root is an
 * array and appends each string in turn. Saving builds an indented JSON array and hands it to
 * AtomicFileSave, with the file made owner-only.
 */
#include "tolvu/StringListFile.h"
#include "tolvu/AtomicFileSave.h"
#include "tolvu/Exception.h"
#include <QFile>
#include <QJsonArray>

namespace tolvu {

namespace {

// `errorMessage` may be null when the caller only needs the outcome; the message is then dropped.
bool fail(QString* errorMessage, Exception const& e)
{
    if (errorMessage)
        *errorMessage = e.messageText();
    return false;
}

QJsonDocument readJsonDocument(QString const& path)
{
    QFile file(path);
    // Text mode translates line endings as the file is read.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(QStringLiteral("The input file could not be opened."));
    QJsonParseError parseError;
    QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Any parse error rejects the whole file, even one that was partly read.
    if (parseError.error != QJsonParseError::NoError)
        throw Exception(QStringLiteral("The input file is not a valid JSON file."));
    return doc;
}

void appendStrings(QJsonDocument const& doc, QStringList& list)
{
    if (!doc.isArray())
        throw Exception(QStringLiteral("The JSON document is not an array"));
    // For example, ["a", 3] appends "a" and then throws on the 3, so "a" stays in the list.
    for (QJsonValue const& value : doc.array()) {
        if (!value.isString())
            throw Exception(QStringLiteral("The JSON document does not contain a valid string array"));
        list.append(value.toString());
    }
}

void writeJsonArray(QStringList const& list, QString const& path)
{
    QByteArray const text = QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Indented);
    // Written aside and renamed over the old file only once complete, so a full disk or a failed
    // write never leaves a truncated list behind.
    AtomicFileSave::Result const result = AtomicFileSave::save(path, text, AtomicFileSave::OwnerOnly);
    // A file that cannot be opened gets its own message; every other failed outcome gets the
    // general write message.
    if (result.outcome == AtomicFileSave::Outcome::NotOpened)
        throw Exception(QStringLiteral("The output file could not be opened."));
    if (!result.saved())
        throw Exception(QStringLiteral("An error occurred while trying to write file."));
}

} // namespace

// On failure, `list` may already hold some strings from the file.
bool loadStringListFromJsonFile(QString const& path, QStringList& list, QString* errorMessage)
{
    try {
        appendStrings(readJsonDocument(path), list);
        return true;
    } catch (Exception const& e) {
        return fail(errorMessage, e);
    }
}

bool loadStringListFromJsonDocument(QJsonDocument const& doc, QStringList& list, QString* errorMessage)
{
    try {
        appendStrings(doc, list);
        return true;
    } catch (Exception const& e) {
        return fail(errorMessage, e);
    }
}

bool saveStringListToJsonFile(QStringList const& list, QString const& path, QString* errorMessage)
{
    try {
        writeJsonArray(list, path);
        return true;
    } catch (Exception const& e) {
        return fail(errorMessage, e);
    }
}

} // namespace tolvu
