/*
 * Parses, prints and orders "major.minor" version numbers. Any text that is not exactly two digit
 * runs around a dot gives the invalid number (-1.-1), and toString prints that number as empty
 * text, so an invalid number survives a round trip through the preferences as an empty string.
 */
#include "data/VersionNumber.h"
#include <QRegularExpression>

VersionNumber::VersionNumber(int major, int minor)
    : major_(major)
    , minor_(minor)
{
}

VersionNumber VersionNumber::fromString(QString const& text)
{
    // Anchored for the whole text: "$" alone would also accept a final line break.
    static QRegularExpression const pattern(QRegularExpression::anchoredPattern(QStringLiteral("(\\d+)\\.(\\d+)")));
    QRegularExpressionMatch const match = pattern.match(text);
    if (!match.hasMatch())
        return VersionNumber();
    bool majorOk = false;
    bool minorOk = false;
    // toInt fails on a digit run too large for an int, as in "99999999999.1", which then gives the
    // invalid number instead of a wrapped value.
    int const major = match.captured(1).toInt(&majorOk);
    int const minor = match.captured(2).toInt(&minorOk);
    return (majorOk && minorOk) ? VersionNumber(major, minor) : VersionNumber();
}

QString VersionNumber::toString() const
{
    return isValid() ? QStringLiteral("%1.%2").arg(major_).arg(minor_) : QString();
}

bool VersionNumber::operator<(VersionNumber const& other) const
{
    // Compares major first, then minor: 1.10 > 1.9 because 10 > 9, and an invalid number (-1)
    // sorts below every valid one.
    return major_ < other.major_ || (major_ == other.major_ && minor_ < other.minor_);
}
