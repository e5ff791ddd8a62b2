#include "platform/win/WinHooks.h"
#include "platform/PlatformLog.h"
#include "platform/win/WinInputSender.h"
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <windows.h>

namespace platform::win {

namespace {

/// The one instance whose hooks are installed: the hook procedures get no context of their own.
WinHooks* activeHooks = nullptr;

/// Keys whose state is taken when an event arrives; the translation of that event reads them later.
constexpr quint32 kSnapshotKeys[] = { vk::Shift, vk::LShift, vk::RShift, vk::Control, vk::LControl, vk::RControl,
    vk::Menu, vk::LMenu, vk::RMenu, vk::RWin, vk::LWin, vk::Capital, vk::NumLock, 0x91 /* Scroll Lock */ };

bool isSnapshotKey(quint32 virtualKey)
{
    return std::find(std::begin(kSnapshotKeys), std::end(kSnapshotKeys), virtualKey) != std::end(kSnapshotKeys);
}

// Our thread is not the one the user types into, so its synchronous key state does not follow the
// keyboard. The asynchronous state does, and inside the hook it still shows the moment before the
// event. Only the toggle bit is kept per thread by the system; it is read from there.
quint8 liveKeyState(quint32 virtualKey)
{
    int const key = int(virtualKey & 0xFF);
    quint8 const down = (::GetAsyncKeyState(key) & 0x8000) ? 0x80 : 0x00;
    quint8 const toggled = (::GetKeyState(key) & 0x0001) ? 0x01 : 0x00;
    return down | toggled;
}

LRESULT CALLBACK keyboardProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && activeHooks && lParam) {
        auto const* data = reinterpret_cast<KBDLLHOOKSTRUCT const*>(lParam);
        WinHooks::KeyEvent event;
        event.message = quint32(wParam);
        event.virtualKey = data->vkCode;
        event.scanCode = data->scanCode;
        event.flags = data->flags;
        event.foregroundWindow = quintptr(::GetForegroundWindow());
        for (quint32 const key : kSnapshotKeys)
            event.state[key] = liveKeyState(key);
        if (activeHooks->onKeyEvent(event, quintptr(data->dwExtraInfo)))
            return 1;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK mouseProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && activeHooks)
        activeHooks->onMouseEvent(quint32(wParam));
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void* installHook(int kind, HOOKPROC procedure)
{
    HHOOK const hook = ::SetWindowsHookExW(kind, procedure, ::GetModuleHandleW(nullptr), 0);
    if (!hook)
        platformWarning(QStringLiteral("SetWindowsHookExW(%1) failed with error %2").arg(kind).arg(::GetLastError()));
    return hook;
}

void removeHook(void*& handle)
{
    if (handle)
        ::UnhookWindowsHookEx(static_cast<HHOOK>(handle));
    handle = nullptr;
}

} // namespace

WinHooks::WinHooks(QObject* parent)
    : QObject(parent)
{
    activeHooks = this;
}

WinHooks::~WinHooks()
{
    removeHook(keyboardHandle_);
    removeHook(mouseHandle_);
    if (activeHooks == this)
        activeHooks = nullptr;
}

bool WinHooks::installKeyboardHook(Platform::KeyboardHookHandler handler)
{
    if (!keyboardHandle_) {
        keyboardHandle_ = installHook(WH_KEYBOARD_LL, keyboardProc);
        forgetUnseenOwnEvents();
    }
    keyboardHook_ = keyboardHandle_ ? std::move(handler) : nullptr;
    return keyboardHandle_ != nullptr;
}

void WinHooks::removeKeyboardHook()
{
    keyboardHook_ = nullptr;
    deferred_.erase(std::remove_if(deferred_.begin(), deferred_.end(), [](Pending const& p) { return !p.isMouse; }),
        deferred_.end());
    // Keys held during a substitution still have to be played; the hook goes once they are.
    if (!userKeys_.isHolding())
        removeHook(keyboardHandle_);
}

bool WinHooks::installMouseHook(Platform::MouseHookHandler handler)
{
    if (!mouseHandle_)
        mouseHandle_ = installHook(WH_MOUSE_LL, mouseProc);
    mouseHook_ = mouseHandle_ ? std::move(handler) : nullptr;
    return mouseHandle_ != nullptr;
}

void WinHooks::removeMouseHook()
{
    mouseHook_ = nullptr;
    removeHook(mouseHandle_);
}

void WinHooks::setPauseKeyWatcher(Platform::PauseKeyWatcher watcher)
{
    pauseKeyWatcher_ = std::move(watcher);
}

quint8 WinHooks::keyState(quint32 virtualKey) const
{
    if (currentEvent_ && isSnapshotKey(virtualKey))
        return currentEvent_->state[virtualKey];
    return liveKeyState(virtualKey);
}

bool WinHooks::isKeyHeldByUser(quint32 virtualKey) const
{
    return userKeys_.isHeld(virtualKey);
}

void WinHooks::noteOwnEventsSent(int count)
{
    // Without the hook our events pass unseen: there is nothing to count.
    if (keyboardHandle_)
        ownEventsSent_ += count;
}

void WinHooks::beginSubstitution()
{
    // Without the hook nothing can be held: the keys then go straight on, as they always did.
    if (keyboardHandle_)
        userKeys_.begin();
}

void WinHooks::endSubstitution()
{
    QVector<WinKeyEvent> const replay = userKeys_.end();
    // They come back through the hook marked as the user's, and reach the handler then, in order.
    if (sendKeyEvents(replay, kReplayedInputMark) != replay.size())
        platformWarning(QStringLiteral("Some keys typed during the substitution could not be played again."));
    if (!keyboardHook_)
        removeHook(keyboardHandle_);
}

void WinHooks::enterPause()
{
    ++pauseDepth_;
}

void WinHooks::leavePause()
{
    --pauseDepth_;
    if (pauseDepth_ == 0 && !deferred_.isEmpty())
        QTimer::singleShot(0, this, &WinHooks::deliverDeferredEvents);
}

bool WinHooks::onKeyEvent(KeyEvent const& event, quintptr mark)
{
    if (mark == kOwnInputMark) {
        ++ownEventsSeen_;
        emit ownEventPassed();
        return false;
    }
    WinUserKeys::Key const key { event.message, event.virtualKey, event.scanCode, event.flags };
    userKeys_.note(key);
    if (userKeys_.offer(key, [this, &event] { return watcherTakes(event); }) != WinUserKeys::Verdict::PassOn)
        return true;
    if (!keyboardHook_)
        return false;
    if (pauseDepth_ > 0 || !deferred_.isEmpty()) { // in order behind the events still waiting
        if (!watcherTakes(event))
            deferred_.append(Pending { false, 0, event });
    } else {
        deliverKey(event);
    }
    return false;
}

void WinHooks::onMouseEvent(quint32 message)
{
    if (!mouseHook_)
        return;
    Pending const pending { true, message, KeyEvent {} };
    if (pauseDepth_ > 0 || !deferred_.isEmpty())
        deferred_.append(pending);
    else
        deliver(pending);
}

bool WinHooks::watcherTakes(KeyEvent const& event)
{
    if (!pauseKeyWatcher_)
        return false;
    currentEvent_ = &event;
    Platform::PauseKeyWatcher const watcher = pauseKeyWatcher_; // the watcher may replace itself
    bool const taken = watcher(hookEventFor(event));
    currentEvent_ = nullptr;
    return taken;
}

void WinHooks::deliver(Pending const& pending)
{
    if (pending.isMouse) {
        if (mouseHook_)
            mouseHook_(MouseHookEvent { pending.mouseMessage });
        return;
    }
    if (keyboardHook_)
        deliverKey(pending.key);
}

void WinHooks::deliverKey(KeyEvent const& event)
{
    if (event.message == WM_KEYDOWN || event.message == WM_SYSKEYDOWN)
        noteForegroundOfKeyPress(event);
    currentEvent_ = &event;
    Platform::KeyboardHookHandler const handler = keyboardHook_; // the handler may remove the hook
    handler(hookEventFor(event));
    currentEvent_ = nullptr;
}

void WinHooks::noteForegroundOfKeyPress(KeyEvent const& event)
{
    bool const switched = lastKeyPressForeground_ && event.foregroundWindow != lastKeyPressForeground_;
    lastKeyPressForeground_ = event.foregroundWindow;
    if (switched && windowSwitchHandler_)
        windowSwitchHandler_();
}

void WinHooks::deliverDeferredEvents()
{
    while (pauseDepth_ == 0 && !deferred_.isEmpty())
        deliver(deferred_.takeFirst());
}

KeyboardHookEvent WinHooks::hookEventFor(KeyEvent const& event)
{
    KeyboardHookEvent hookEvent;
    hookEvent.message = event.message;
    hookEvent.hasData = true;
    hookEvent.virtualKey = event.virtualKey;
    hookEvent.scanCode = event.scanCode;
    return hookEvent;
}

} // namespace platform::win
