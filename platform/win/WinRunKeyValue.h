#ifndef VARNEL_PLATFORM_WIN_WINRUNKEYVALUE_H
#define VARNEL_PLATFORM_WIN_WINRUNKEYVALUE_H

#include <QString>

// A value of the login Run key is a command line. The system splits an unquoted one at its first
// space, so a program path under "C:\Program Files" has to be quoted; callers deal in plain paths.
namespace platform::win {

/// The Run-key value that starts `command` (a program path): quoted when it holds white space and
/// is not quoted already.
QString runKeyValueForCommand(QString const& command);

/// The program path a Run-key value names: the value without the quotes around it.
QString commandFromRunKeyValue(QString const& value);

} // namespace platform::win

#endif
