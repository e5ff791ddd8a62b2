#include "platform/UnicodeTextFormat.h"

namespace platform {

QByteArray unicodeTextFormatBytes(QString const& text)
{
    QByteArray bytes(reinterpret_cast<char const*>(text.utf16()), text.size() * 2);
    bytes.append(2, '\0');
    return bytes;
}

QString textFromUnicodeTextFormat(QByteArray const& bytes)
{
    QString const text = QString::fromUtf16(reinterpret_cast<char16_t const*>(bytes.constData()), bytes.size() / 2);
    qsizetype const end = text.indexOf(QChar(0));
    return end < 0 ? text : text.left(end);
}

} // namespace platform
