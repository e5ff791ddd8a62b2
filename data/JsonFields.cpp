/*
 * Collects the scalar members of one JSON object into a flat list of key, kind and value, either
 * from a parsed QJsonObject or by pulling members from a tolvu::JsonReader. The lookups scan that
 * list and return a value only when its stored kind matches the one asked for; otherwise they
 * return the caller's default. Keys read from the reader are swapped for the shared constant with
 * the same text, where there is one.
 */
#include "data/JsonFields.h"
#include "data/JsonKeys.h"
#include "tolvu/IsoDateTime.h"
#include "tolvu/JsonReader.h"
#include <QJsonValue>

JsonFields::JsonFields(QJsonObject const& object)
{
    fields_.reserve(std::size_t(object.size()));
    for (auto member = object.begin(); member != object.end(); ++member) {
        Field field;
        field.key = member.key();
        QJsonValue const value = member.value();
        // An integer is an integer whatever default a reader would give for a non-integer.
        int const asInteger = value.toInt(0);
        if (value.isString()) {
            field.kind = Kind::String;
            field.text = value.toString();
        } else if (value.isBool()) {
            field.kind = Kind::Bool;
            field.flag = value.toBool();
        } else if (asInteger == value.toInt(1)) {
            field.kind = Kind::Integer;
            field.number = asInteger;
        }
        fields_.push_back(std::move(field));
    }
}

namespace {

/// The keys of the file share the program's constants, so that thousands of objects do not keep
/// thousands of copies of the same few keys.
QString sharedKey(QLatin1String key)
{
    static QString const* const keys[]
        = { &jsonkeys::uuid, &jsonkeys::name, &jsonkeys::description, &jsonkeys::creationDateTime,
              &jsonkeys::modificationDateTime, &jsonkeys::enabled, &jsonkeys::group, &jsonkeys::keyword,
              &jsonkeys::snippet, &jsonkeys::matchingMode, &jsonkeys::caseSensitivity, &jsonkeys::useHtml };
    for (QString const* known : keys)
        if (*known == key)
            return *known;
    return QString(key);
}

} // namespace

bool JsonFields::read(tolvu::JsonReader& reader)
{
    std::size_t const usualMemberCount = 12;
    fields_.clear();
    // Twelve is the number of keys sharedKey knows.
    fields_.reserve(usualMemberCount);
    if (!reader.beginObject())
        return false;
    // One Field is reused for every member and reset after each move, so a kind or value from one
    // member cannot carry into the next.
    Field field;
    QLatin1String key;
    while (reader.nextPlainMember(key)) {
        // A key seen before makes the whole read fail, rather than one of the two values being
        // chosen.
        field.key = sharedKey(key);
        // Qt's parser decides which of two equal keys counts.
        if (contains(field.key) || !readValue(reader, field))
            return false;
        fields_.push_back(std::move(field));
        field = Field();
    }
    // The loop stops both at the end of the object and when the reader fails, and failed() tells
    // the two apart.
    return !reader.failed();
}

bool JsonFields::readValue(tolvu::JsonReader& reader, Field& field)
{
    switch (reader.peek()) {
    case tolvu::JsonReader::Type::String: field.kind = Kind::String; return reader.readString(field.text);
    case tolvu::JsonReader::Type::Number: field.kind = Kind::Integer; return reader.readInteger(field.number);
    case tolvu::JsonReader::Type::Bool: field.kind = Kind::Bool; return reader.readBool(field.flag);
    // The member is still recorded, so contains() finds its key while every typed getter returns
    // its default.
    default: field.kind = Kind::Other; return reader.skipValue();
    }
}

QString JsonFields::string(QString const& key) const
{
    Field const* field = find(key);
    return field && field->kind == Kind::String ? field->text : QString();
}

int JsonFields::integer(QString const& key, int defaultValue) const
{
    Field const* field = find(key);
    return field && field->kind == Kind::Integer ? field->number : defaultValue;
}

bool JsonFields::boolean(QString const& key, bool defaultValue) const
{
    Field const* field = find(key);
    return field && field->kind == Kind::Bool ? field->flag : defaultValue;
}

QDateTime JsonFields::dateTime(QString const& key) const
{
    return tolvu::IsoDateTime::fromText(string(key));
}

JsonFields::Field const* JsonFields::find(QString const& key) const
{
    // A linear scan over about a dozen members.
    for (Field const& field : fields_)
        if (field.key == key)
            return &field;
    return nullptr;
}
