#ifndef VARNEL_TOLVU_JSONWRITER_H
#define VARNEL_TOLVU_JSONWRITER_H

#include <QByteArray>
#include <QString>
#include <vector>

class QIODevice;

namespace tolvu {

/// Writes a JSON document straight into UTF-8 bytes, in the indented layout of Qt's JSON writer, so
/// that a large file is written without first building a QJsonDocument of it. The caller gives the
/// members of every object in Qt's key order (sorted by UTF-16 code units) to get byte-identical
/// output.
class JsonWriter {
public:
    explicit JsonWriter(qsizetype expectedSize = 0);

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    /// The key of the next member of the current object.
    void key(QString const& name);
    void value(QString const& text);
    void value(qint64 number);
    void value(int number) { value(qint64(number)); }
    void value(bool flag);

    /// The document; complete once the outermost container has ended.
    QByteArray const& bytes() const { return bytes_; }
    /// Writes the bytes so far to `device` and goes on with an empty buffer, so that a large
    /// document is written in pieces; false when the write failed.
    bool flushTo(QIODevice& device);
    /// Appends `text` as the content of a JSON string: escaped like Qt does, lone surrogates included.
    static void appendEscaped(QByteArray& bytes, QString const& text);

private:
    void beginContainer(char opening);
    void endContainer(char closing);
    void beginItem();
    void indent(std::size_t depth);

    QByteArray bytes_;
    /// One entry per open container: whether it has an item yet.
    std::vector<bool> hasItems_;
    bool afterKey_ = false;
};

} // namespace tolvu

#endif
