#ifndef VARNEL_PLATFORM_WIN_WINHOTKEYS_H
#define VARNEL_PLATFORM_WIN_WINHOTKEYS_H

#include "platform/Platform.h"
#include <QAbstractNativeEventFilter>
#include <QSet>

namespace platform::win {

/// System-wide hot keys registered without a window: the system posts their message to the main
/// thread's queue, where this filter picks out the ones we own and hands their id on.
class WinHotKeys : public QAbstractNativeEventFilter {
public:
    WinHotKeys();
    ~WinHotKeys() override;
    WinHotKeys(WinHotKeys const&) = delete;
    WinHotKeys& operator=(WinHotKeys const&) = delete;

    bool registerHotKey(int id, quint32 modifiers, quint32 virtualKey);
    void unregisterHotKey(int id);
    void setHandler(Platform::HotKeyHandler handler) { handler_ = std::move(handler); }

    bool nativeEventFilter(QByteArray const& eventType, void* message, qintptr* result) override;

private:
    QSet<int> ids_;
    Platform::HotKeyHandler handler_;
};

} // namespace platform::win

#endif
