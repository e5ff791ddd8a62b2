/*
 * Evaluates a "powershell:path[:timeoutMs]" variable by parsing it into a script path and a
 * time-out, running the script in a child process and returning its standard output decoded as
 * UTF-8. Each failure the code detects (a malformed variable, a missing file, a failed start, a
 * time-out, a crash or a non-zero exit code) is thrown as a ScriptFailure.
 * evaluatePowershellVariable() catches it, logs it and returns nothing, with an optional message
 * for the user. The program is the custom one from the preferences when that one exists and is
 * executable, otherwise defaultPowershellProgram().
 */
#include "engine/PowershellVariable.h"
#include "data/PreferencesManager.h"
#include "tolvu/DebugLog.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

constexpr int kDefaultTimeoutMs = 10000;

/// Why a script gave no output, for the log.
struct ScriptFailure {
    QString forLog;
    bool timedOut = false;
};

struct ScriptCall {
    QString scriptPath;
    int timeoutMs = kDefaultTimeoutMs;
};

ScriptCall parseVariable(QString const& variable)
{
    // The lazy (.+?) with the optional atomic group lets a trailing ":digits" become the time-out,
    // so "powershell:C:\s.ps1:5000" gives the path "C:\s.ps1" and 5000 ms. Without such a suffix,
    // everything after the prefix is the path.
    static QRegularExpression const expression(
        QStringLiteral("^%1(.+?)(?>:(\\d+))?$").arg(QStringLiteral("powershell:")));
    QRegularExpressionMatch const match = expression.match(variable);
    if (!match.hasMatch())
        throw ScriptFailure { QStringLiteral("An unexpected error occurred while parsing a powershell variable.") };
    ScriptCall call;
    call.scriptPath = match.captured(1);
    if (!QFileInfo::exists(call.scriptPath))
        throw ScriptFailure { QStringLiteral("the file `%1` does not exist.").arg(call.scriptPath) };
    QString const timeoutText = match.captured(2);
    if (!timeoutText.isEmpty()) {
        bool ok = false;
        // A number too large for int makes toInt() fail and is reported as a parse error.
        call.timeoutMs = timeoutText.toInt(&ok);
        if (!ok)
            throw ScriptFailure { QStringLiteral(
                "An unexpected error occurred while parsing the delay of a PowerShell variable.") };
    }
    return call;
}

QString powershellProgram()
{
    PreferencesManager const& preferences = PreferencesManager::instance();
    if (!preferences.useCustomPowershellVersion())
        return defaultPowershellProgram();
    QString const customPath = preferences.customPowershellPath();
    QFileInfo const info(customPath);
    if (info.exists() && info.isExecutable())
        return customPath;
    debugLog().addWarning(QStringLiteral("The custom PowerShell executable '%1' is invalid or not executable.")
                              .arg(QDir::toNativeSeparators(customPath)));
    return defaultPowershellProgram();
}

QString runScript(ScriptCall const& call)
{
    QString const program = powershellProgram();
    QProcess process;
    process.start(program,
        { QStringLiteral("-NonInteractive"), QStringLiteral("-ExecutionPolicy"), QStringLiteral("Unrestricted"),
            QStringLiteral("-File"), call.scriptPath },
        QIODevice::ReadWrite);
    // A script that reads its input gets the end of it at once instead of waiting for the time-out.
    process.closeWriteChannel();
    // A time-out below 1 ms, meaning 0 or negative, waits without limit, because
    // waitForFinished(-1) never times out.
    if (!process.waitForFinished(call.timeoutMs < 1 ? -1 : call.timeoutMs)) {
        if (process.error() == QProcess::FailedToStart)
            throw ScriptFailure {
                QStringLiteral("the program `%1` could not be started to run `%2`.").arg(program, call.scriptPath)
            };
        // The script is killed and then waited for, so it has stopped before the time-out is
        // reported.
        process.kill();
        process.waitForFinished();
        throw ScriptFailure { QStringLiteral("the script `%1` timed out.").arg(call.scriptPath), true };
    }
    if (process.exitStatus() == QProcess::CrashExit)
        throw ScriptFailure { QStringLiteral("execution of `%1` was interrupted.").arg(call.scriptPath) };
    if (process.exitCode() != 0)
        throw ScriptFailure {
            QStringLiteral("execution of `%1` return an error (code %2).").arg(call.scriptPath).arg(process.exitCode())
        };
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString defaultPowershellProgram()
{
#ifdef Q_OS_WIN
    return QStringLiteral("powershell.exe");
#else
    return QStringLiteral("pwsh");
#endif
}

std::optional<QString> evaluatePowershellVariable(QString const& variable, QString* failure)
{
    try {
        return runScript(parseVariable(variable));
    } catch (ScriptFailure const& e) {
        debugLog().addWarning(
            QStringLiteral("Evaluation of #{%1} variable failed: %2").arg(QStringLiteral("powershell:"), e.forLog));
        // The user's message depends only on timedOut; any other failure points to the log rather
        // than repeating its details.
        if (failure)
            *failure = e.timedOut
                ? QCoreApplication::translate("ScriptVariable", "its script did not finish in time")
                : QCoreApplication::translate("ScriptVariable", "its script failed (the log says why)");
        return std::nullopt;
    }
}
