#ifndef VARNEL_TOLVU_ISODATETIME_H
#define VARNEL_TOLVU_ISODATETIME_H

#include <QDateTime>
#include <QString>

namespace tolvu {

/// Local date-times as ISO 8601 text with milliseconds ("2024-01-31T23:59:59.123"), the form of the
/// time stamps in the program's files. Gives exactly what QDateTime gives with Qt::ISODateWithMs,
/// but reads and writes that one form by hand: files hold thousands of stamps, and Qt's general
/// date parser takes microseconds for each. Every other form goes to QDateTime.
class IsoDateTime {
public:
    static QString toText(QDateTime const& dateTime);
    /// A null date-time for text that is not an ISO 8601 date-time.
    static QDateTime fromText(QString const& text);

private:
    static QDateTime converted(QString const& text);
};

} // namespace tolvu

#endif
