#include "platform/QtErrorBox.h"
#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace platform {

void showQtErrorBox(QString const& title, QString const& message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(message));
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok);
    box.exec();
}

} // namespace platform
