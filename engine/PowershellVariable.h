#ifndef VARNEL_ENGINE_POWERSHELLVARIABLE_H
#define VARNEL_ENGINE_POWERSHELLVARIABLE_H

#include <QString>
#include <optional>

/// The output of the script named by a "powershell:path[:timeoutMs]" variable, run by PowerShell
/// (or the program chosen in the preferences). A failure or time-out is logged as a warning and
/// gives nothing, with `failure` (when given) saying so in words for the user.
std::optional<QString> evaluatePowershellVariable(QString const& variable, QString* failure = nullptr);

/// The program that runs scripts when the preferences choose none: PowerShell from the search path.
QString defaultPowershellProgram();

#endif
