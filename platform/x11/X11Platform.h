#ifndef VARNEL_PLATFORM_X11_X11PLATFORM_H
#define VARNEL_PLATFORM_X11_X11PLATFORM_H

#include "platform/Platform.h"
#include "platform/x11/X11InputRecorder.h"
#include "platform/x11/X11Keyboard.h"
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <memory>

class QEventLoop;
class QSocketNotifier;
class QTimer;

namespace platform {

class X11ClientPing;
class X11Clipboard;
class X11Display;
class X11ErrorTrap;
class X11ForegroundWindow;
class X11HotKeys;
class X11InputSynthesizer;
class WavPlayer;
class XdgAutostart;

/// The back end for an X11 desktop: it watches input with the RECORD extension, translates keys
/// with xkbcommon, synthesises with XTEST, keeps the clipboard through Qt, and grabs hot keys on
/// the root window. Made by create() on the display Qt runs on.
///
/// Re-entrancy: sleep() and the wait for a paste run a local event loop, so that Qt can serve the
/// clipboard meanwhile. Events that arrive then while the keyboard hook is removed are dropped, as
/// the interface promises; events that arrive while it is installed wait until the outermost
/// pause ends, so that a handler is never entered from inside the work of another.
class X11Platform : public QObject, public Platform {
    Q_OBJECT
public:
    /// Null when the display cannot be used (no connection, no RECORD, XTEST or XKB).
    static std::unique_ptr<Platform> create();
    ~X11Platform() override;

    QString name() const override { return QStringLiteral("x11"); }

    bool installKeyboardHook(KeyboardHookHandler handler) override;
    void removeKeyboardHook() override;
    bool installMouseHook(MouseHookHandler handler) override;
    void removeMouseHook() override;
    void setPauseKeyWatcher(PauseKeyWatcher watcher) override;
    quint8 keyState(quint32 virtualKey) const override;
    bool isKeyHeldByUser(quint32 virtualKey) override;
    quint32 scanCodeForVirtualKey(quint32 virtualKey) const override;
    int translateKeyStroke(KeyStroke const& stroke, TranslationRequest request, QString& text) override;
    bool hasLayoutPerWindow() const override { return false; }
    bool usesLegacyTranslation() const override { return false; }
    void beginSubstitution() override;
    void endSubstitution() override;
    void sendInput(QVector<SyntheticInput> const& inputs) override;
    void sleep(int milliseconds) override;
    void interruptSleep() override;
    bool openClipboard() override;
    void closeClipboard() override;
    QList<quint32> clipboardFormats() override;
    std::optional<QByteArray> clipboardData(quint32 format) override;
    bool emptyClipboard() override;
    bool setClipboardData(quint32 format, QByteArray const& data) override;
    bool isClipboardFormatAvailable(quint32 format) override;
    quint32 registerClipboardFormat(QString const& name) override;
    QList<ClipboardPrivacyMark> clipboardPrivacyMarks() const override;
    void waitForPasteToBeServed() override;
    bool keepClipboardAfterExit() override;
    /// Each paste is waited for until the target fetched it, and XTEST keeps our keys in order.
    int pauseBetweenFragmentsMs() const override { return 0; }
    /// Clients read keys in order, and a lent keycode changes only once the window in front has
    /// read the keys sent before: nothing is lost without a delay.
    int defaultKeystrokeDelayMs() const override { return 0; }
    ForegroundWindowInfo foregroundWindow() override;
    void bringWindowToFront(QWindow* window) override;
    bool activateWindow(quint64 windowId) override;
    bool registerHotKey(int id, quint32 modifiers, quint32 virtualKey) override;
    void unregisterHotKey(int id) override;
    void setHotKeyHandler(HotKeyHandler handler) override;
    void setWindowSwitchHandler(WindowSwitchHandler handler) override { windowSwitchHandler_ = std::move(handler); }
    void playWavSound(QByteArray const& wavData) override;
    std::optional<QString> loginStartEntry(QString const& name) override;
    bool setLoginStartEntry(QString const& name, QString const& command) override;
    bool removeLoginStartEntry(QString const& name) override;
    void showErrorBox(QString const& title, QString const& message) override;

signals:
    /// Ends every wait of runEventLoop() that is running.
    void sleepInterrupted();

private:
    struct PendingEvent {
        X11InputRecorder::Event event;
        X11KeyboardState state;
    };

    X11Platform(std::unique_ptr<X11Display> control, QByteArray displayName);
    bool start();
    bool watchKeymapChanges();
    void readKeymapEvents();
    void reloadKeymap();
    void onRecordedEvent(X11InputRecorder::Event const& event);
    void deliver(PendingEvent const& pending);
    void deliverKey(PendingEvent const& pending);
    /// Calls the window switch handler when the focus is on another window than at the last key
    /// press.
    void noteFocusOfKeyPress();
    KeyboardHookEvent hookEventFor(PendingEvent const& pending);
    /// Shows a held-back key event to the pause key watcher; true when the watcher took it.
    bool watcherTakes(PendingEvent const& pending);
    void deliverButton(quint32 button);
    void deliverDeferredEvents();
    /// Reads what the server recorded so far; key events wait for their handler.
    void takeInRecordedEvents();
    /// Waits up to kHeldKeyWaitMs for the user to release `keycode`; true when it is up.
    bool waitForUserRelease(quint32 keycode);
    /// Waits for the target to fetch the text just pasted; false when it did not.
    bool waitForPasteRequest();
    void waitForPasteToSettle();
    /// Pings the window in front; false when it does not take part.
    bool pingForegroundWindow();
    /// Pings the window in front and waits for its answer; false when it does not answer pings
    /// (or not within kCatchUpTimeoutMs).
    bool waitForForegroundToCatchUp();
    /// Runs the event loop for up to `milliseconds`; `stopWhen` may connect a signal that ends it early.
    void runEventLoop(int milliseconds, std::function<void(QEventLoop&)> const& stopWhen = {});

    QByteArray displayName_;
    std::unique_ptr<X11Display> control_;
    std::unique_ptr<X11ErrorTrap> errorReporter_;
    X11Keyboard keyboard_;
    QSet<quint32> keycodesHeldByUser_; ///< from the user's events only, never from ours
    QElapsedTimer lastUserKeyRead_; ///< when the last key press of the user was read
    QElapsedTimer pasteServed_; ///< since the target fetched the last pasted text
    std::unique_ptr<X11InputRecorder> recorder_;
    std::unique_ptr<X11InputSynthesizer> synthesizer_;
    std::unique_ptr<X11ClientPing> ping_;
    std::unique_ptr<X11Clipboard> clipboard_;
    std::unique_ptr<X11ForegroundWindow> foreground_;
    std::unique_ptr<X11HotKeys> hotKeys_;
    std::unique_ptr<WavPlayer> sound_;
    std::unique_ptr<XdgAutostart> autostart_;
    std::unique_ptr<X11Display> keymapWatch_;
    QSocketNotifier* keymapNotifier_ = nullptr;
    QTimer* keymapReloadTimer_ = nullptr;
    QTimer* spareKeycodeReturnTimer_ = nullptr;
    KeyboardHookHandler keyboardHook_;
    PauseKeyWatcher pauseKeyWatcher_;
    MouseHookHandler mouseHook_;
    WindowSwitchHandler windowSwitchHandler_;
    quint32 focusRequested_ = 0; ///< the window of the last focus request taken in, in order with the keys
    quint32 focusAtKeyPress_ = 0; ///< focusRequested_ at the user's last key press
    PendingEvent const* currentEvent_ = nullptr; ///< the key event being handed on, if any
    QList<PendingEvent> deferred_;
    int pauseDepth_ = 0;
    bool synthesizing_ = false;
    bool keymapReloadPending_ = false;
    bool newKeyboardPending_ = false; ///< the reload to come reads a whole new keymap
    int xkbEventBase_ = -1;
    /// Keys sent after a paste wait this long after the target fetched the text.
    static constexpr int kPasteSettleMs = 20;
    /// How long a paste is waited for in a window that answers pings but has not answered yet.
    static constexpr int kBusyTargetPasteTimeoutMs = 5000;
    /// A busy window may take a while to get through the keys sent to it; one that takes longer
    /// is taken for one that does not answer.
    static constexpr int kCatchUpTimeoutMs = 2000;
    /// The target inserts a paste once its request is answered, after the keys already queued to
    /// it: the keys typed during the substitution are played no sooner than this after the target
    /// fetched the text.
    static constexpr int kPlaybackAfterPasteMs = 80;
    /// A key is held this long in a quick stroke; held longer, it repeats in the target anyway.
    static constexpr int kHeldKeyWaitMs = 250;
    static constexpr int kHeldKeyPollMs = 5;
    /// Spare keycodes keep the keysyms lent to them this long after the last input, for the
    /// clients that are slow to read the keys typed with them.
    static constexpr int kSpareKeycodeReturnDelayMs = 1000;
};

} // namespace platform

#endif
