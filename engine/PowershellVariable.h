#ifndef VARNEL_ENGINE_POWERSHELLVARIABLE_H
#define VARNEL_ENGINE_POWERSHELLVARIABLE_H

#include <QString>

/// The output of the script named by a "powershell:path[:timeoutMs]" variable, run by PowerShell
/// (or the program chosen in the preferences). Any failure is logged as a warning and gives an
/// empty text, so the substitution goes on.
QString evaluatePowershellVariable(QString const& variable);

/// The program that runs scripts when the preferences choose none: PowerShell from the search path.
QString defaultPowershellProgram();

#endif
