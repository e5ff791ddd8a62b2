#include "tolvu/SingleInstanceApplication.h"
#include "tolvu/OwnerOnlyAccess.h"
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace tolvu {

namespace {

int const kPollIntervalMs = 200;

QString const& cacheFolderName()
{
    static QString const name = QStringLiteral("varnel-instances");
    return name;
}

} // namespace

SingleInstanceApplication::SingleInstanceApplication(QString const& key, QObject* parent)
    : QObject(parent)
{
    tryLock(lockFolder(), key);
}

SingleInstanceApplication::~SingleInstanceApplication()
{
    // A launch announced after the last tick needs no answer any more.
    if (isFirstInstance_ && isValid())
        QFile::remove(launchMarkPath_);
}

void SingleInstanceApplication::tryLock(QString const& folder, QString const& key)
{
    launchMarkPath_ = QDir(folder).filePath(key + QStringLiteral(".launched"));
    switch (lock_.tryLock(QDir(folder).filePath(key + QStringLiteral(".lock")))) {
    case platform::ProcessLock::Result::Acquired: startAsFirstInstance(); break;
    case platform::ProcessLock::Result::HeldElsewhere:
        isFirstInstance_ = false;
        announceToFirstInstance();
        break;
    case platform::ProcessLock::Result::Failed: problem_ = lock_.errorText(); break;
    }
}

QString SingleInstanceApplication::lockFolder()
{
    // Qt gives the runtime folder only when it is the user's own and private (it makes it so when it
    // creates it); a folder someone else made under the expected name is refused.
    // (On Windows it is the home folder, so the cache serves there.)
#if !defined(Q_OS_WIN)
    QString const runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime;
#endif
    QString const fallback
        = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)).filePath(cacheFolderName());
    makeOwnerOnlyFolder(fallback);
    return fallback;
}

void SingleInstanceApplication::startAsFirstInstance()
{
    // A mark left for an instance that is gone is no news for this one.
    QFile::remove(launchMarkPath_);
    connect(&timer_, &QTimer::timeout, this, &SingleInstanceApplication::onTimer);
    timer_.start(kPollIntervalMs);
}

void SingleInstanceApplication::announceToFirstInstance()
{
    QFile mark(launchMarkPath_);
    if (!mark.open(QIODevice::WriteOnly | QIODevice::Append))
        problem_ = QStringLiteral("Could not leave the launch mark %1").arg(QDir::toNativeSeparators(launchMarkPath_));
}

// Several launches between two ticks leave one mark, and so give one signal.
void SingleInstanceApplication::onTimer()
{
    if (QFile::exists(launchMarkPath_) && QFile::remove(launchMarkPath_))
        emit anotherInstanceWasLaunched();
}

} // namespace tolvu
