#include "platform/UnavailablePlatform.h"
#include "platform/QtErrorBox.h"
#include <QThread>
#include <QWidget>

namespace platform {

int UnavailablePlatform::translateKeyStroke(KeyStroke const&, TranslationRequest, QString& text)
{
    text.clear();
    return 0;
}

void UnavailablePlatform::sleep(int milliseconds)
{
    QThread::msleep(ulong(qMax(0, milliseconds)));
}

void UnavailablePlatform::bringWindowToFront(QWidget* window)
{
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}

void UnavailablePlatform::showErrorBox(QString const& title, QString const& message)
{
    showQtErrorBox(title, message);
}

} // namespace platform
