#include "platform/UnavailablePlatform.h"
#include "platform/QtErrorBox.h"
#include <QThread>
#include <QWindow>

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

void UnavailablePlatform::bringWindowToFront(QWindow* window)
{
    if (!window)
        return;
    window->raise();
    window->requestActivate();
}

void UnavailablePlatform::showErrorBox(QString const& title, QString const& message)
{
    showQtErrorBox(title, message);
}

} // namespace platform
