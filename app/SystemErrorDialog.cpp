#include "app/SystemErrorDialog.h"
#include "app/AppLog.h"
#include "platform/Platform.h"
#include "platform/QtErrorBox.h"

void showSystemErrorDialog(QString const& title, QString const& message)
{
    if (platform::hasPlatform())
        platform::thePlatform().showErrorBox(title, message);
    else
        platform::showQtErrorBox(title, message);
    qCCritical(lcApp).noquote() << QStringLiteral("Unhandled exception: %1").arg(message);
}
