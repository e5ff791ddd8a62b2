#include "data/PreferenceDefinition.h"
#include <QByteArray>
#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <QLocale>
#include <cmath>
#include <limits>
#include <optional>

namespace {

using Type = PreferenceDefinition::Type;
using Check = PreferenceDefinition::Check;

/// A boolean stored as text (INI store) converts only from "true", "false" or a number.
std::optional<bool> boolFromText(QString const& text)
{
    QString const lower = text.trimmed().toLower();
    if (lower == QLatin1String("true"))
        return true;
    if (lower == QLatin1String("false"))
        return false;
    bool ok = false;
    int const number = lower.toInt(&ok);
    return ok ? std::optional<bool>(number != 0) : std::nullopt;
}

QVariant boolFromStored(QVariant const& stored)
{
    if (stored.typeId() == QMetaType::QString) {
        std::optional<bool> const value = boolFromText(stored.toString());
        return value ? QVariant(*value) : QVariant();
    }
    return stored.canConvert<bool>() ? QVariant(stored.toBool()) : QVariant();
}

QVariant intFromStored(QVariant const& stored)
{
    bool ok = false;
    int const value = stored.toInt(&ok);
    return ok ? QVariant(value) : QVariant();
}

QVariant uintFromStored(QVariant const& stored)
{
    bool ok = false;
    uint const value = stored.toUInt(&ok);
    return ok ? QVariant(value) : QVariant();
}

template<typename T> QVariant convertedFromStored(QVariant const& stored)
{
    return stored.canConvert<T>() ? QVariant::fromValue(stored.value<T>()) : QVariant();
}

QString variantToHex(QVariant const& value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return QString::fromLatin1(bytes.toHex());
}

QVariant variantFromHex(QString const& hex, QMetaType target)
{
    QByteArray const bytes = QByteArray::fromHex(hex.toLatin1());
    QDataStream stream(bytes);
    // A variant starts with the id of its type: only the expected type is read. The stream would
    // read whatever type the id names, a list that claims billions of elements among them.
    quint32 typeId = 0;
    stream >> typeId;
    if (stream.status() != QDataStream::Ok || typeId != quint32(target.id()))
        return QVariant();
    stream.device()->seek(0);
    QVariant value;
    stream >> value;
    if (stream.status() != QDataStream::Ok || !value.isValid() || !value.convert(target))
        return QVariant();
    return value;
}

// Date-times are kept in local time, as the program takes them. One read in another form (UTC, an
// offset, a zone, a kind of time the stream does not know) is converted, and one that is not valid is
// "never", the null one: kept as read, it would be written back in another form than it was read.
QVariant inLocalTime(QVariant const& read)
{
    if (!read.isValid())
        return read;
    QDateTime const local = read.toDateTime().toLocalTime();
    return QVariant::fromValue(local.isValid() ? local : QDateTime());
}

bool isWholeNumberIn(QJsonValue const& json, double min, double max)
{
    double const number = json.toDouble();
    return json.isDouble() && number == std::floor(number) && number >= min && number <= max;
}

} // namespace

QVariant PreferenceDefinition::fromStored(QVariant const& stored) const
{
    switch (type) {
    case Type::Bool: return boolFromStored(stored);
    case Type::Int:
    case Type::Shortcut: return intFromStored(stored);
    case Type::UInt: return uintFromStored(stored);
    case Type::String: return convertedFromStored<QString>(stored);
    case Type::Bytes: return convertedFromStored<QByteArray>(stored);
    case Type::DateTime: return convertedFromStored<QDateTime>(stored);
    case Type::Locale: return convertedFromStored<QLocale>(stored);
    }
    return QVariant();
}

QVariant PreferenceDefinition::checked(QVariant const& value) const
{
    switch (check) {
    case Check::None: return value;
    case Check::Clamp: return qBound(min, value.toInt(), max);
    case Check::DefaultOutsideRange: return (value.toInt() >= min && value.toInt() <= max) ? value : defaultValue();
    case Check::DefaultWhenEmpty: return value.toString().isEmpty() ? defaultValue() : value;
    }
    return value;
}

QVariant PreferenceDefinition::toStored(QVariant const& value) const
{
    return check == Check::Clamp ? checked(value) : value;
}

QJsonValue PreferenceDefinition::toJson(QVariant const& value) const
{
    switch (type) {
    case Type::Bool: return value.toBool();
    case Type::Int: return value.toInt();
    case Type::UInt:
    case Type::Shortcut: return qint64(value.toUInt());
    case Type::String: return value.toString();
    case Type::Bytes: return QString::fromLatin1(value.toByteArray().toHex());
    case Type::DateTime:
    case Type::Locale: return variantToHex(value);
    }
    return QJsonValue();
}

bool PreferenceDefinition::acceptsJson(QJsonValue const& json) const
{
    switch (type) {
    case Type::Bool: return json.isBool();
    case Type::Int: return isWholeNumberIn(json, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    case Type::UInt:
    case Type::Shortcut: return isWholeNumberIn(json, 0, std::numeric_limits<uint>::max());
    case Type::String:
    case Type::Bytes:
    case Type::DateTime:
    case Type::Locale: return json.isString();
    }
    return false;
}

QVariant PreferenceDefinition::fromJson(QJsonValue const& json) const
{
    switch (type) {
    case Type::Bool: return json.toBool();
    case Type::Int: return json.toInt();
    case Type::UInt:
    case Type::Shortcut: return uint(json.toDouble());
    case Type::String: return json.toString();
    case Type::Bytes: return QByteArray::fromHex(json.toString().toLatin1());
    case Type::DateTime: return inLocalTime(variantFromHex(json.toString(), QMetaType::fromType<QDateTime>()));
    case Type::Locale: return variantFromHex(json.toString(), QMetaType::fromType<QLocale>());
    }
    return QVariant();
}
