/*
 * Builds the text of a dateTime variable. A regular expression splits it into optional offsets and
 * a format. The offsets are applied to `now` in order, then the result is formatted with the
 * system locale and week numbers are put in.
 */
#include "engine/DateTimeVariable.h"
#include <QLocale>
#include <QRegularExpression>

namespace {

QDateTime withOffset(QDateTime const& dateTime, qint64 amount, QChar unit)
{
    // Units are case-sensitive: 'M' is months and 'm' is minutes. Amounts of years and months are
    // cut to int.
    switch (unit.unicode()) {
    case 'y': return dateTime.addYears(int(amount));
    case 'M': return dateTime.addMonths(int(amount));
    case 'w': return dateTime.addDays(7 * amount);
    case 'd': return dateTime.addDays(amount);
    case 'h': return dateTime.addSecs(3600 * amount);
    case 'm': return dateTime.addSecs(60 * amount);
    case 's': return dateTime.addSecs(amount);
    case 'z': return dateTime.addMSecs(amount);
    default: return dateTime;
    }
}

QDateTime withOffsets(QDateTime dateTime, QString const& offsets)
{
    static QRegularExpression const offsetExpression(QStringLiteral("([+-])(\\d+)([yMwdhmsz])"));
    for (QRegularExpressionMatchIterator it = offsetExpression.globalMatch(offsets); it.hasNext();) {
        QRegularExpressionMatch const match = it.next();
        bool ok = false;
        qint64 const amount = match.captured(2).toLongLong(&ok);
        // toLongLong fails beyond the qint64 range, and that offset is then skipped. For example,
        // "+1d-2h" on Monday 10:00 gives Tuesday 08:00.
        if (ok)
            dateTime = withOffset(
                dateTime, match.captured(1) == QLatin1String("-") ? -amount : amount, match.captured(3).at(0));
    }
    return dateTime;
}

/// Formats with the user's locale, then puts the ISO week number in place of "ww" (two digits) and
/// of every remaining "w".
QString formatted(QDateTime const& dateTime, QString const& format)
{
    QString text = QLocale::system().toString(dateTime, format);
    int const week = dateTime.date().weekNumber();
    // "ww" is replaced first so its two letters are not turned into the week twice. In week 5,
    // "ww" gives "05" and "w" gives "5".
    text.replace(QStringLiteral("ww"), QStringLiteral("%1").arg(week, 2, 10, QChar('0')));
    text.replace(QStringLiteral("w"), QString::number(week));
    return text;
}

} // namespace

QString evaluateDateTimeVariable(QString const& variable, QDateTime const& now)
{
    // The format is everything after the offsets, colons included, so "dateTime:hh:mm" formats as
    // "hh:mm" with no offset.
    static QRegularExpression const expression(QStringLiteral("^dateTime(:(([+-]\\d+[yMwdhmsz])+))?:(.*)$"));
    QRegularExpressionMatch const match = expression.match(variable);
    if (!match.hasMatch())
        return QString();
    QDateTime const dateTime = match.captured(1).isEmpty() ? now : withOffsets(now, match.captured(2));
    QString const format = match.captured(4);
    // "dateTime:" or "dateTime:+1d:" falls back to the locale's long format.
    if (format.isEmpty())
        return QLocale::system().toString(dateTime, QLocale::LongFormat);
    return formatted(dateTime, format);
}
