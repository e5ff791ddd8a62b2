/*
 * Gathers what is known of the foreground window: its handle as an id, its process id, that
 * process's executable path, its class name and its bounds in Qt's logical coordinates. find
 * returns a record with exists false when no window is in front. bringToFront and activate both
 * end in SetForegroundWindow, the first for one of this program's Qt windows, the second for any
 * window given by its id.
 */
#include "platform/win/WinForegroundWindow.h"
#include "platform/win/WinScreenCoordinates.h"
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <windows.h>
// Declared for the types of windows.h.
#include <psapi.h>

namespace platform::win {

namespace {

// This is MAX_PATH in UTF-16 units, so a longer path is cut short or lost.
constexpr DWORD kPathUnits = 260;
constexpr int kClassNameUnits = 256;

QString executablePathOf(DWORD processId)
{
    HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    wchar_t path[kPathUnits] = {};
    DWORD length = 0;
    if (process) {
        length = ::K32GetModuleFileNameExW(process, nullptr, path, kPathUnits);
    } else {
        // An elevated program lets a normal one query only this much; its name is still there.
        process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
        // On entry the length holds the buffer size. On success the call replaces it with the
        // number of characters written.
        length = kPathUnits;
        if (process && !::QueryFullProcessImageNameW(process, 0, path, &length))
            length = 0;
    }
    if (process)
        ::CloseHandle(process);
    // A length of 0 from either failure gives an empty string, and backslashes become forward
    // slashes.
    return QDir::fromNativeSeparators(QString::fromWCharArray(path, int(length)));
}

QString classNameOf(HWND window)
{
    wchar_t name[kClassNameUnits] = {};
    int const length = ::GetClassNameW(window, name, kClassNameUnits);
    return QString::fromWCharArray(name, qMax(length, 0));
}

QList<ScreenScale> screenScales()
{
    QList<ScreenScale> scales; // the primary screen comes first
    for (QScreen* const screen : QGuiApplication::screens())
        scales.append({ screen->geometry(), screen->devicePixelRatio() });
    return scales;
}

QRect rectOf(HWND window)
{
    RECT rect {};
    if (!::GetWindowRect(window, &rect))
        return QRect();
    // RECT holds edges while QRect holds an origin and a size, so the width is right minus left.
    // The native pixels are then converted using each screen's geometry and pixel ratio.
    QRect const native(QPoint(rect.left, rect.top), QSize(rect.right - rect.left, rect.bottom - rect.top));
    return logicalRectFromNative(native, screenScales());
}

} // namespace

ForegroundWindowInfo WinForegroundWindow::find() const
{
    ForegroundWindowInfo info;
    HWND const window = ::GetForegroundWindow();
    if (!window)
        return info;
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    info.exists = true;
    info.windowId = quint64(reinterpret_cast<quintptr>(window));
    info.processId = qint64(processId);
    info.executablePath = executablePathOf(processId);
    info.className = classNameOf(window);
    info.rect = rectOf(window);
    return info;
}

void WinForegroundWindow::bringToFront(QWindow* window) const
{
    if (!window)
        return;
    window->show();
    window->raise();
    ::SetForegroundWindow(reinterpret_cast<HWND>(window->winId()));
    window->requestActivate();
}

bool WinForegroundWindow::activate(quint64 windowId) const
{
    HWND const window = reinterpret_cast<HWND>(quintptr(windowId));
    if (!::IsWindow(window))
        return false;
    if (::IsIconic(window))
        ::ShowWindow(window, SW_RESTORE);
    return ::SetForegroundWindow(window) != FALSE;
}

} // namespace platform::win
