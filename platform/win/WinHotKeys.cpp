#include "platform/win/WinHotKeys.h"
#include "platform/PlatformLog.h"
#include "platform/win/WinHotKeyFlags.h"
#include <QCoreApplication>
#include <windows.h>

namespace platform::win {

WinHotKeys::WinHotKeys()
{
    if (QCoreApplication* const application = QCoreApplication::instance())
        application->installNativeEventFilter(this);
}

WinHotKeys::~WinHotKeys()
{
    for (int const id : std::as_const(ids_))
        ::UnregisterHotKey(nullptr, id);
    if (QCoreApplication* const application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool WinHotKeys::registerHotKey(int id, quint32 modifiers, quint32 virtualKey)
{
    if (!isApplicationHotKeyId(id) || ids_.contains(id))
        return false;
    if (!::RegisterHotKey(nullptr, id, UINT(hotKeyRegistrationFlags(modifiers)), UINT(virtualKey))) {
        platformWarning(QStringLiteral("RegisterHotKey failed with error %1").arg(::GetLastError()));
        return false;
    }
    ids_.insert(id);
    return true;
}

void WinHotKeys::unregisterHotKey(int id)
{
    if (ids_.remove(id))
        ::UnregisterHotKey(nullptr, id);
}

bool WinHotKeys::nativeEventFilter(QByteArray const& eventType, void* message, qintptr* result)
{
    if (eventType != "windows_generic_MSG" || !message)
        return false;
    MSG const* const windowsMessage = static_cast<MSG const*>(message);
    int const id = int(windowsMessage->wParam);
    if (windowsMessage->message != WM_HOTKEY || !ids_.contains(id))
        return false;
    if (result)
        *result = 0;
    if (handler_)
        handler_(id);
    return true;
}

} // namespace platform::win
