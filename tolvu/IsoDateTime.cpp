#include "tolvu/IsoDateTime.h"

namespace tolvu {

namespace {

/// "yyyy-MM-ddTHH:mm:ss.zzz": the positions of the separators, the digits are everywhere else.
QString const pattern = QStringLiteral("0000-00-00T00:00:00.000");

void writeDigits(QChar*& target, int value, int count)
{
    for (int i = count - 1; i >= 0; --i, value /= 10)
        target[i] = QChar(u'0' + value % 10);
    target += count + 1; // and over the separator that follows
}

/// The number written at `at` with `count` digits, or -1.
int readDigits(QChar const* at, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        char16_t const unit = at[i].unicode();
        if (unit < u'0' || unit > u'9')
            return -1;
        value = value * 10 + (unit - u'0');
    }
    return value;
}

bool hasSeparatorsOfPattern(QString const& text)
{
    for (qsizetype i = 0; i < pattern.size(); ++i)
        if (pattern[i] != u'0' && text[i] != pattern[i])
            return false;
    return true;
}

} // namespace

QString IsoDateTime::toText(QDateTime const& dateTime)
{
    if (dateTime.timeSpec() != Qt::LocalTime || !dateTime.isValid())
        return dateTime.toString(Qt::ISODateWithMs);
    QDate const date = dateTime.date();
    QTime const time = dateTime.time();
    if (date.year() < 0 || date.year() > 9999)
        return dateTime.toString(Qt::ISODateWithMs);
    QString text = pattern;
    QChar* target = text.data();
    writeDigits(target, date.year(), 4);
    writeDigits(target, date.month(), 2);
    writeDigits(target, date.day(), 2);
    writeDigits(target, time.hour(), 2);
    writeDigits(target, time.minute(), 2);
    writeDigits(target, time.second(), 2);
    writeDigits(target, time.msec(), 3);
    return text;
}

QDateTime IsoDateTime::fromText(QString const& text)
{
    // A combo that was never edited was modified when it was created, so files hold each stamp
    // twice in a row; and each local time read asks the C library to check the time zone file
    // again (a system call), the bulk of reading a stamp.
    thread_local QString lastText;
    thread_local QDateTime lastDateTime;
    if (text == lastText && !text.isEmpty())
        return lastDateTime;
    lastDateTime = converted(text);
    lastText = text;
    return lastDateTime;
}

QDateTime IsoDateTime::converted(QString const& text)
{
    if (text.size() != pattern.size() || !hasSeparatorsOfPattern(text))
        return QDateTime::fromString(text, Qt::ISODateWithMs);
    QChar const* at = text.constData();
    int const offsets[] = { 0, 5, 8, 11, 14, 17, 20 };
    int const counts[] = { 4, 2, 2, 2, 2, 2, 3 };
    int values[7] = {};
    for (int i = 0; i < 7; ++i)
        if ((values[i] = readDigits(at + offsets[i], counts[i])) < 0)
            return QDateTime::fromString(text, Qt::ISODateWithMs);
    QDate const date(values[0], values[1], values[2]);
    QTime const time(values[3], values[4], values[5], values[6]);
    // Whatever else is unusual (24:00, a day that does not exist) is Qt's to decide.
    if (!date.isValid() || !time.isValid())
        return QDateTime::fromString(text, Qt::ISODateWithMs);
    return QDateTime(date, time);
}

} // namespace tolvu
