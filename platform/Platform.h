#ifndef VARNEL_PLATFORM_PLATFORM_H
#define VARNEL_PLATFORM_PLATFORM_H

#include "platform/PlatformTypes.h"
#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class QWindow;

namespace platform {

/// The one door to the operating system. Everything above this layer speaks the vocabulary of
/// Windows virtual-key codes, scan codes, UTF-16 units and clipboard format numbers; each back end
/// translates that vocabulary into its own system. All operations are called on the main thread.
class Platform {
public:
    using KeyboardHookHandler = std::function<void(KeyboardHookEvent const&)>;
    /// Returns true when it took the event, which then never reaches the keyboard hook.
    using PauseKeyWatcher = std::function<bool(KeyboardHookEvent const&)>;
    using MouseHookHandler = std::function<void(MouseHookEvent const&)>;
    using HotKeyHandler = std::function<void(int id)>;
    using WindowSwitchHandler = std::function<void()>;

    Platform() = default;
    virtual ~Platform() = default;
    Platform(Platform const&) = delete;
    Platform& operator=(Platform const&) = delete;

    /// A short name of the back end for the log ("fake", "x11", "win32", "unavailable").
    virtual QString name() const = 0;
    /// False for a back end that cannot watch or synthesise input in this session.
    virtual bool canCaptureInput() const { return true; }

    // --- Hooks: events are handed to the handler on the main thread, never swallowed.
    virtual bool installKeyboardHook(KeyboardHookHandler handler) = 0;
    virtual void removeKeyboardHook() = 0;
    virtual bool installMouseHook(MouseHookHandler handler) = 0;
    virtual void removeMouseHook() = 0;
    /// Back ends that hold key events back from the keyboard hook while a sleep runs show each one
    /// to `watcher` at once, so that a key (the pause shortcut) can stop the substitution that
    /// sleeps. Back ends that hold nothing back need no watcher.
    virtual void setPauseKeyWatcher(PauseKeyWatcher watcher) { Q_UNUSED(watcher); }

    /// `handler` runs on the main thread before the keyboard hook gets a key press that goes to
    /// another window than the key press before it: what was typed in one window and what is
    /// typed in the next are not one word.
    virtual void setWindowSwitchHandler(WindowSwitchHandler handler) { Q_UNUSED(handler); }

    // --- Keyboard state and translation.
    /// Low byte of the state of a virtual key at the time of the event being handled:
    /// bit 7 (0x80) set = down, bit 0 set = toggled.
    virtual quint8 keyState(quint32 virtualKey) const = 0;
    /// Whether the user still holds `virtualKey` right now, whatever the program synthesised since.
    /// A modifier released around synthetic input is pressed again only while the user holds it;
    /// pressing it again after the user let go would leave it stuck down.
    virtual bool isKeyHeldByUser(quint32 virtualKey) { return (keyState(virtualKey) & 0x80) != 0; }
    /// Scan code of a virtual key on the current layout (0 when it has none).
    virtual quint32 scanCodeForVirtualKey(quint32 virtualKey) const = 0;
    /// Translates a key stroke into text. The result follows ToUnicode: the number of UTF-16 units
    /// written to `text`, 0 for none, -1 for a dead key.
    virtual int translateKeyStroke(KeyStroke const& stroke, TranslationRequest request, QString& text) = 0;
    /// Whether keys are translated with the layout of the foreground window's program. A back end
    /// with one layout for every window answers false, and the caller then needs not find the
    /// foreground window for every key typed.
    virtual bool hasLayoutPerWindow() const { return true; }
    /// True when the back end cannot translate without disturbing the dead-key state, so the
    /// caller has to put a consumed dead key back by hand.
    virtual bool usesLegacyTranslation() const = 0;

    // --- Input synthesis: queued to the foreground application in the given order.
    virtual void sendInput(QVector<SyntheticInput> const& inputs) = 0;
    /// Brackets one substitution: begin before its first synthetic input, end after its last one,
    /// exactly once each, also when it fails. Keys the user types in between must reach the
    /// application after the substitution's input, in the order typed: a back end whose hook can
    /// hold them plays them at the end; one that only watches takes the keyboard meanwhile.
    virtual void beginSubstitution() { }
    virtual void endSubstitution() { }
    /// Pauses the substitution for `milliseconds`. Back ends whose clipboard or synthesis needs
    /// the event loop keep serving it meanwhile; the fake one only records the pause.
    virtual void sleep(int milliseconds) = 0;
    /// Ends the running sleep and paste wait at once (a substitution is being cancelled).
    virtual void interruptSleep() { }

    // --- Raw clipboard (one attempt each; callers retry).
    virtual bool openClipboard() = 0;
    virtual void closeClipboard() = 0;
    virtual QList<quint32> clipboardFormats() = 0;
    virtual std::optional<QByteArray> clipboardData(quint32 format) = 0;
    virtual bool emptyClipboard() = 0;
    virtual bool setClipboardData(quint32 format, QByteArray const& data) = 0;
    virtual bool isClipboardFormatAvailable(quint32 format) = 0;
    virtual quint32 registerClipboardFormat(QString const& name) = 0;
    /// The formats that keep a paste out of clipboard histories, by the desktop's conventions.
    virtual QList<ClipboardPrivacyMark> clipboardPrivacyMarks() const { return {}; }
    /// At a normal exit: when this program owns the clipboard and no clipboard manager will take
    /// the content over, hands it to a process of this program's that keeps serving it. True when
    /// it was handed over.
    virtual bool keepClipboardAfterExit() { return false; }
    /// Called right after the paste keys were synthesised: returns once the target had its chance
    /// to fetch the clipboard content, so the clipboard can change again without losing the paste.
    virtual void waitForPasteToBeServed() { }
    /// The pause between two fragments of a snippet, so the target keeps up with them. A back end
    /// that confirms each paste and delivers synthetic keys in order needs none.
    virtual int pauseBetweenFragmentsMs() const { return 100; }
    /// The default pause after each character typed key by key: some applications drop keys that
    /// come faster than they read them.
    virtual int defaultKeystrokeDelayMs() const { return kKeystrokeDelayMs; }
    static constexpr int kKeystrokeDelayMs = 12;

    // --- Foreground window.
    virtual ForegroundWindowInfo foregroundWindow() = 0;
    virtual void bringWindowToFront(QWindow* window) = 0;
    /// Asks for another program's window (a ForegroundWindowInfo::windowId) to get the focus, as a
    /// task bar would; false when the request could not be made. The focus may follow a moment later.
    virtual bool activateWindow(quint64 windowId)
    {
        Q_UNUSED(windowId)
        return false;
    }

    // --- System-wide hot keys (modifier mask of RegisterHotKey: 1 Alt, 2 Ctrl, 4 Shift, 8 Win).
    virtual bool registerHotKey(int id, quint32 modifiers, quint32 virtualKey) = 0;
    virtual void unregisterHotKey(int id) = 0;
    virtual void setHotKeyHandler(HotKeyHandler handler) = 0;

    // --- Sound: plays WAV bytes asynchronously; unusable data plays nothing.
    virtual void playWavSound(QByteArray const& wavData) = 0;

    // --- Login start list: one named text entry per program.
    virtual std::optional<QString> loginStartEntry(QString const& name) = 0;
    virtual bool setLoginStartEntry(QString const& name, QString const& command) = 0;
    virtual bool removeLoginStartEntry(QString const& name) = 0;

    // --- A modal error box that needs no window and no running event loop.
    virtual void showErrorBox(QString const& title, QString const& message) = 0;

    // --- Opens a file with the desktop's default handler for its type (for an installer: runs it).
    /// False when the request could not be made. By default through Qt's desktop services.
    virtual bool openWithDefaultHandler(QString const& filePath);
};

/// The back end chosen at start-up (or by a test). Throws nothing; asserts that one is installed.
Platform& thePlatform();
bool hasPlatform();
/// Installs `backEnd` as the process's platform and returns the previous one.
std::unique_ptr<Platform> installPlatform(std::unique_ptr<Platform> backEnd);

} // namespace platform

#endif
