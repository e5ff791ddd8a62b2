#include "ui/UpdateCheckWorker.h"
#include "tolvu/DebugLog.h"
#include "tolvu/Exception.h"

UpdateCheckWorker::UpdateCheckWorker(VersionNumber skipVersion, QObject* parent)
    : QObject(parent)
    , skipVersion_(skipVersion)
{
}

void UpdateCheckWorker::run()
{
    try {
        check();
    } catch (tolvu::Exception const& e) {
        emit error(e.messageText());
    }
    emit finished();
}

// The log lives on the main thread: it is only ever called there.
void UpdateCheckWorker::check()
{
    QMetaObject::invokeMethod(
        &debugLog(), "addInfo", Qt::QueuedConnection, Q_ARG(QString, QStringLiteral("No update is available.")));
    emit noUpdateIsAvailable();
}
