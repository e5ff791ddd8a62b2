#include "tolvu/SingleInstanceApplication.h"
#include "tolvu/OwnerOnlyAccess.h"
#include <QDir>
#include <QFile>

namespace tolvu {

namespace {

int const kPollIntervalMs = 200;

} // namespace

SingleInstanceApplication::SingleInstanceApplication(QString const& folder, QObject* parent)
    : QObject(parent)
    , launchMarkPath_(QDir(folder).filePath(QStringLiteral("instance.launched")))
{
    switch (lock_.tryLock(lockFilePath(folder))) {
    case platform::ProcessLock::Result::Acquired:
        standing_ = Standing::First;
        startAsFirstInstance();
        break;
    case platform::ProcessLock::Result::HeldElsewhere:
        standing_ = Standing::Later;
        announceToFirstInstance();
        break;
    case platform::ProcessLock::Result::Failed:
        standing_ = Standing::Unknown;
        problem_ = lock_.errorText();
        break;
    }
}

SingleInstanceApplication::~SingleInstanceApplication()
{
    // A launch announced after the last tick needs no answer any more.
    if (isFirstInstance())
        QFile::remove(launchMarkPath_);
}

QString SingleInstanceApplication::lockFilePath(QString const& folder)
{
    return QDir(folder).filePath(QStringLiteral("instance.lock"));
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
    if (!mark.open(QIODevice::WriteOnly | QIODevice::Append)) {
        problem_ = QStringLiteral("Could not leave the launch mark %1").arg(QDir::toNativeSeparators(launchMarkPath_));
        return;
    }
    restrictToOwner(mark);
}

// Several launches between two ticks leave one mark, and so give one signal.
void SingleInstanceApplication::onTimer()
{
    if (QFile::exists(launchMarkPath_) && QFile::remove(launchMarkPath_))
        emit anotherInstanceWasLaunched();
}

} // namespace tolvu
