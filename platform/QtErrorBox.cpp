#include "platform/QtErrorBox.h"
#include "platform/PlatformLog.h"
#include <QApplication>
#include <QMessageBox>

namespace platform {

void showQtErrorBox(QString const& title, QString const& message)
{
    qCCritical(lcPlatform).noquote() << title + QStringLiteral(": ") + message;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok);
    box.exec();
}

} // namespace platform
