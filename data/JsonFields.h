#ifndef VARNEL_DATA_JSONFIELDS_H
#define VARNEL_DATA_JSONFIELDS_H

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <vector>

namespace tolvu {
class JsonReader;
}

/// The scalar members of one combo or group object of the combo list file, read the way QJsonValue
/// reads them. Both ways of reading the file fill it, from a QJsonObject or straight from the bytes,
/// so that the combos and groups are built from either by the same code.
class JsonFields {
public:
    JsonFields() = default;
    explicit JsonFields(QJsonObject const& object);
    /// Reads the object at the reader's position; false when the reader failed or a key repeats.
    bool read(tolvu::JsonReader& reader);

    bool contains(QString const& key) const { return find(key) != nullptr; }
    /// The text of a string member, else an empty text.
    QString string(QString const& key) const;
    /// The value of an integer member that fits into an int, else `defaultValue`.
    int integer(QString const& key, int defaultValue) const;
    /// The value of a boolean member, else `defaultValue`.
    bool boolean(QString const& key, bool defaultValue) const;
    /// A member written as an ISO 8601 date-time with milliseconds; null when missing or malformed.
    QDateTime dateTime(QString const& key) const;

private:
    enum class Kind { String, Integer, Bool, Other };
    struct Field {
        QString key;
        Kind kind = Kind::Other;
        QString text;
        int number = 0;
        bool flag = false;
    };

    Field const* find(QString const& key) const;
    bool readValue(tolvu::JsonReader& reader, Field& field);

    std::vector<Field> fields_;
};

#endif
