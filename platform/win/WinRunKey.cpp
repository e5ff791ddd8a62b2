/*
 * Reads, writes and deletes named values of the current user's Run key through QSettings' native
 * registry format. Values are stored as quoted command lines and returned as plain program paths.
 * Each call opens the key afresh, so no state is kept between calls.
 */
#include "platform/win/WinRunKey.h"
#include "platform/win/WinRunKeyValue.h"
#include <QSettings>

namespace platform::win {

namespace {

QString const& runKeyPath()
{
    static QString const path = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
    return path;
}

} // namespace

std::optional<QString> WinRunKey::entry(QString const& name) const
{
    QSettings const runKey(runKeyPath(), QSettings::NativeFormat);
    QVariant const value = runKey.value(name);
    // A missing name gives an invalid QVariant, which, like a value of any non-string type, reads
    // as no entry.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return commandFromRunKeyValue(value.toString());
}

bool WinRunKey::setEntry(QString const& name, QString const& command) const
{
    QSettings runKey(runKeyPath(), QSettings::NativeFormat);
    runKey.setValue(name, runKeyValueForCommand(command));
    // sync() writes at once, so status() reports the outcome of this write rather than NoError
    // from before it.
    runKey.sync();
    return runKey.status() == QSettings::NoError;
}

bool WinRunKey::removeEntry(QString const& name) const
{
    QSettings runKey(runKeyPath(), QSettings::NativeFormat);
    runKey.remove(name);
    runKey.sync();
    return runKey.status() == QSettings::NoError;
}

} // namespace platform::win
