#ifndef VARNEL_TOLVU_JSONREADER_H
#define VARNEL_TOLVU_JSONREADER_H

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <vector>

namespace tolvu {

/// Reads a JSON document from its UTF-8 bytes piece by piece, so that a large file becomes the
/// caller's own objects without a QJsonDocument in between. It is strict: whatever is not plain
/// RFC 8259 JSON (a byte order mark, raw control characters or unpaired surrogates in strings,
/// deep nesting, invalid UTF-8) fails the reader, and the caller falls back to Qt's parser, which
/// then decides about such documents as it always has.
class JsonReader {
public:
    enum class Type { Invalid, Object, Array, String, Number, Bool, Null };

    /// `bytes` must outlive the reader.
    explicit JsonReader(QByteArray const& bytes);

    /// The type of the next value, without reading it.
    Type peek();
    bool beginObject();
    /// Reads the key of the next member; false (and the object is closed) when there is none.
    bool nextMember(QString& key);
    /// The same for a key of printable ASCII without escapes, as every key of the program's own
    /// files is; the key is a view of the bytes, so nothing is allocated for it. Any other key
    /// fails the reader.
    bool nextPlainMember(QLatin1String& key);
    bool beginArray();
    /// Whether the current array has another element; false (and the array is closed) when not.
    bool nextElement();
    bool readString(QString& text);
    /// Only a plain integer that fits into an int; anything else with a fraction, an exponent or
    /// more digits fails.
    bool readInteger(int& number);
    bool readBool(bool& flag);
    bool skipValue();
    /// Whether only white space is left.
    bool atEnd();
    bool failed() const { return failed_; }

private:
    bool fail();
    void skipWhiteSpace();
    bool consume(char expected);
    bool nextInContainer(char closing);
    bool skipNumber();
    bool skipLiteral(char const* literal);
    bool skipContainer(int depth);
    bool readEscape(QString& text);
    bool checkUtf8(char const* begin, char const* end) const;

    char const* position_;
    char const* end_;
    /// One entry per open container: whether its first item is still to come.
    std::vector<bool> atFirst_;
    /// QString::fromUtf8() would drop a byte order mark at the start of each piece of a string.
    QStringDecoder utf8_ { QStringConverter::Utf8,
        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom };
    bool failed_ = false;
};

} // namespace tolvu

#endif
