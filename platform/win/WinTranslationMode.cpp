/*
 * Decides the key-translation mode from the major number at the start of a kernel version string.
 */
#include "platform/win/WinTranslationMode.h"
#include <QRegularExpression>

namespace platform::win {

bool needsLegacyTranslation(QString const& kernelVersion)
{
    static QRegularExpression const majorVersion(QStringLiteral("^(\\d+)\\."));
    QRegularExpressionMatch const match = majorVersion.match(kernelVersion);
    bool ok = false;
    // Example: "10.0.19045" captures 10 and returns false; "6.3.9600" gives 6 and true; text
    // without a leading number leaves ok false and returns true.
    int const major = match.hasMatch() ? match.captured(1).toInt(&ok) : 0;
    return !ok || major <= 9;
}

} // namespace platform::win
