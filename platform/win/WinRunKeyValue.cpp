/*
 * Converts between a program path and the Run-key value that starts it: quoting on the way in,
 * trimming and unquoting on the way out.
 */
#include "platform/win/WinRunKeyValue.h"
#include <algorithm>

namespace platform::win {

namespace {

QChar const kQuote = QLatin1Char('"');

bool isQuoted(QString const& text)
{
    return text.size() >= 2 && text.startsWith(kQuote) && text.endsWith(kQuote);
}

bool holdsWhiteSpace(QString const& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

} // namespace

QString runKeyValueForCommand(QString const& command)
{
    // Example: C:\Program Files\App\app.exe gets quotes around it, while C:\Tools\app.exe is
    // returned unchanged.
    if (isQuoted(command) || !holdsWhiteSpace(command))
        return command;
    return kQuote + command + kQuote;
}

QString commandFromRunKeyValue(QString const& value)
{
    QString const trimmed = value.trimmed();
    return isQuoted(trimmed) ? trimmed.mid(1, trimmed.size() - 2) : trimmed;
}

} // namespace platform::win
