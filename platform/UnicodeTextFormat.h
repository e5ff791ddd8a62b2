#ifndef VARNEL_PLATFORM_UNICODETEXTFORMAT_H
#define VARNEL_PLATFORM_UNICODETEXTFORMAT_H

#include <QByteArray>
#include <QString>

// The bytes of the clipboard's text format (clipformat::UnicodeText): UTF-16 units in the machine's
// byte order, ended by a zero unit. The engine, the back ends and the fake all read and write it
// through these two functions, so they agree on the terminator.
namespace platform {

/// `text` in the format, with its terminating zero unit.
QByteArray unicodeTextFormatBytes(QString const& text);
/// The text the bytes hold, cut at the first zero unit (a reader stops there).
QString textFromUnicodeTextFormat(QByteArray const& bytes);

} // namespace platform

#endif
