#ifndef VARNEL_PLATFORM_WIN_WINHOOKS_H
#define VARNEL_PLATFORM_WIN_WINHOOKS_H

#include "platform/Platform.h"
#include "platform/win/WinUserKeys.h"
#include <QList>
#include <QObject>
#include <array>

namespace platform::win {

/// The low-level keyboard and mouse hooks. The system calls them on the thread that installed them
/// (the main thread) whenever it takes messages from its queue, so every pause of ours runs an
/// event loop.
///
/// Our own synthetic input passes through untouched and unseen. While a substitution runs, every
/// key event of the user is taken out of the input stream and kept; at its end they are played
/// again, in order, so that they reach the target after the substitution's input. During a pause
/// outside a substitution, events go on to their application at once but reach our handlers only
/// when the outermost pause ends, so that a handler never runs inside the work of another.
class WinHooks : public QObject {
    Q_OBJECT
public:
    /// One key event as the hook saw it, with the state of the keys the translation reads.
    struct KeyEvent {
        quint32 message = 0;
        quint32 virtualKey = 0;
        quint32 scanCode = 0;
        quint32 flags = 0;
        quintptr foregroundWindow = 0; ///< the window in front when the key was pressed
        std::array<quint8, 256> state {};
    };

    explicit WinHooks(QObject* parent = nullptr);
    ~WinHooks() override;

    bool installKeyboardHook(Platform::KeyboardHookHandler handler);
    void removeKeyboardHook();
    bool installMouseHook(Platform::MouseHookHandler handler);
    void removeMouseHook();
    void setPauseKeyWatcher(Platform::PauseKeyWatcher watcher);
    void setWindowSwitchHandler(Platform::WindowSwitchHandler handler) { windowSwitchHandler_ = std::move(handler); }

    /// The state byte of a key: as it was when the event being handled happened, or as it is now.
    quint8 keyState(quint32 virtualKey) const;
    bool isKeyHeldByUser(quint32 virtualKey) const;

    void beginSubstitution();
    void endSubstitution();
    void enterPause();
    void leavePause();

    /// Counts our own synthetic key events, so that a caller can wait until they have all passed.
    void noteOwnEventsSent(int count);
    bool ownEventsHavePassed() const { return !keyboardHandle_ || ownEventsSeen_ >= ownEventsSent_; }
    /// Events the system gave up waiting for never come: counting starts afresh.
    void forgetUnseenOwnEvents() { ownEventsSeen_ = ownEventsSent_; }

    /// Called by the hook procedures. Returns true when the event is taken out of the input stream.
    bool onKeyEvent(KeyEvent const& event, quintptr mark);
    void onMouseEvent(quint32 message);

signals:
    /// One of our own synthetic key events went past the hook.
    void ownEventPassed();

private:
    struct Pending {
        bool isMouse = false;
        quint32 mouseMessage = 0;
        KeyEvent key;
    };

    bool watcherTakes(KeyEvent const& event);
    void deliver(Pending const& pending);
    void deliverKey(KeyEvent const& event);
    /// Tells the window switch handler when `event`, a key press, went to another window.
    void noteForegroundOfKeyPress(KeyEvent const& event);
    void deliverDeferredEvents();
    static KeyboardHookEvent hookEventFor(KeyEvent const& event);

    void* keyboardHandle_ = nullptr;
    void* mouseHandle_ = nullptr;
    Platform::KeyboardHookHandler keyboardHook_;
    Platform::MouseHookHandler mouseHook_;
    Platform::PauseKeyWatcher pauseKeyWatcher_;
    Platform::WindowSwitchHandler windowSwitchHandler_;
    quintptr lastKeyPressForeground_ = 0; ///< the window in front at the user's last key press
    KeyEvent const* currentEvent_ = nullptr;
    WinUserKeys userKeys_; ///< from the user's events only, never from ours
    QList<Pending> deferred_;
    int pauseDepth_ = 0;
    qint64 ownEventsSent_ = 0;
    qint64 ownEventsSeen_ = 0;
};

} // namespace platform::win

#endif
