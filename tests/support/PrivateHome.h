#ifndef VARNEL_TESTS_SUPPORT_PRIVATEHOME_H
#define VARNEL_TESTS_SUPPORT_PRIVATEHOME_H

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

/// A home folder of its own for one run of the real executable: HOME and the XDG folders lie in
/// a temporary folder that goes away with the object, so runs never see each other's files nor
/// the user's.
class PrivateHome {
public:
    /// The environment that points the executable at this home, on the offscreen platform.
    QProcessEnvironment environment() const;
    /// A file in the application's data folder (where the combo list and the log live).
    QString dataFilePath(QString const& name) const;
    QString logPath() const { return dataFilePath(QStringLiteral("log.txt")); }
    QString homePath() const { return dir_.path(); }
    /// Sets a variable of the environment of the runs started from now on.
    void setEnvironmentVariable(QString const& name, QString const& value) { extraEnvironment_.insert(name, value); }
    /// The preferences file of a run that is not portable.
    QString settingsFilePath() const { return dir_.filePath(QStringLiteral("config/Orrinco/Varnel.conf")); }
    /// The log written so far; empty when there is none yet.
    QString log() const;

private:
    QTemporaryDir dir_;
    QProcessEnvironment extraEnvironment_;
};

} // namespace testsupport

#endif
