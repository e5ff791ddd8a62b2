/*
 * Wraps the Win32 clipboard calls, each made once, around a message-only owner window that is made
 * in the constructor and destroyed after a last close. The open flag makes repeated opens cost one
 * OpenClipboard and makes a close without an open do nothing. data and setData copy bytes out of
 * and into global memory blocks, and refuse formats that isGlobalMemoryFormat rejects.
 */
#include "platform/win/WinClipboard.h"
#include "platform/PlatformLog.h"
#include "platform/win/WinClipboardFormats.h"
#include <cstring>
#include <string>
#include <windows.h>

namespace platform::win {

namespace {

HWND createOwnerWindow()
{
    // HWND_MESSAGE makes the window message-only, so it is never shown. On failure a null window
    // is kept and passed on to OpenClipboard.
    HWND const window = ::CreateWindowExW(0, L"STATIC", L"VarnelClipboardOwner", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
        ::GetModuleHandleW(nullptr), nullptr);
    if (!window)
        platformWarning(QStringLiteral("Could not create the clipboard owner window (error %1)").arg(::GetLastError()));
    return window;
}

/// A movable block holding `data`, or null. The caller owns it until the clipboard takes it.
HGLOBAL globalBlockWith(QByteArray const& data)
{
    // A zero-byte block is never asked for here, because setData rejects empty data before
    // calling.
    HGLOBAL const block = ::GlobalAlloc(GMEM_MOVEABLE, SIZE_T(data.size()));
    if (!block)
        return nullptr;
    void* const bytes = ::GlobalLock(block);
    if (!bytes) {
        ::GlobalFree(block);
        return nullptr;
    }
    std::memcpy(bytes, data.constData(), size_t(data.size()));
    ::GlobalUnlock(block);
    return block;
}

} // namespace

WinClipboard::WinClipboard()
    : window_(createOwnerWindow())
{
}

WinClipboard::~WinClipboard()
{
    close();
    if (window_)
        ::DestroyWindow(static_cast<HWND>(window_));
}

bool WinClipboard::open()
{
    if (!open_)
        open_ = ::OpenClipboard(static_cast<HWND>(window_)) != FALSE;
    return open_;
}

void WinClipboard::close()
{
    if (open_)
        ::CloseClipboard();
    open_ = false;
}

QList<quint32> WinClipboard::formats() const
{
    QList<quint32> result;
    // EnumClipboardFormats takes the previous format and returns 0 when it is done, so starting
    // from 0 walks every format in the system's order. The clipboard must already be open.
    for (UINT format = ::EnumClipboardFormats(0); format != 0; format = ::EnumClipboardFormats(format))
        result.append(quint32(format));
    return result;
}

std::optional<QByteArray> WinClipboard::data(quint32 format) const
{
    if (!isGlobalMemoryFormat(format))
        return std::nullopt;
    HANDLE const handle = ::GetClipboardData(UINT(format));
    if (!handle)
        return std::nullopt;
    void const* const bytes = ::GlobalLock(handle);
    if (!bytes)
        return std::nullopt;
    // The copy takes the full size that GlobalSize reports, and it is made before unlocking while
    // the pointer is still valid.
    QByteArray const copy(static_cast<char const*>(bytes), qsizetype(::GlobalSize(handle)));
    ::GlobalUnlock(handle);
    return copy;
}

bool WinClipboard::empty()
{
    return ::EmptyClipboard() != FALSE;
}

bool WinClipboard::setData(quint32 format, QByteArray const& data)
{
    if (data.isEmpty() || !isGlobalMemoryFormat(format))
        return false;
    HGLOBAL const block = globalBlockWith(data);
    if (!block)
        return false;
    if (::SetClipboardData(UINT(format), block))
        return true; // the system owns the block now
    ::GlobalFree(block);
    return false;
}

bool WinClipboard::isAvailable(quint32 format) const
{
    return ::IsClipboardFormatAvailable(UINT(format)) != FALSE;
}

quint32 WinClipboard::registerFormat(QString const& name) const
{
    std::wstring const wideName = name.toStdWString();
    return quint32(::RegisterClipboardFormatW(wideName.c_str()));
}

} // namespace platform::win
