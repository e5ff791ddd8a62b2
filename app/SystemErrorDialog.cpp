#include "app/SystemErrorDialog.h"
#include "platform/Platform.h"
#include "platform/QtErrorBox.h"
#include <QDebug>

void showSystemErrorDialog(QString const& title, QString const& message)
{
    if (platform::hasPlatform())
        platform::thePlatform().showErrorBox(title, message);
    else
        platform::showQtErrorBox(title, message);
    qDebug().noquote() << QStringLiteral("Unhandled exception: %1").arg(message);
}
