#ifndef VARNEL_PLATFORM_WIN_WINPLATFORM_H
#define VARNEL_PLATFORM_WIN_WINPLATFORM_H

#include "platform/Platform.h"
#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>

class QEventLoop;

namespace platform {

namespace win {
class WinClipboard;
class WinForegroundWindow;
class WinHooks;
class WinHotKeys;
class WinRunKey;
} // namespace win

/// The back end for Windows, the system whose vocabulary the interface speaks: low-level hooks,
/// SendInput, the raw clipboard, RegisterHotKey, PlaySoundW, the Run key and MessageBoxW.
///
/// The hooks are called from the main thread's message queue, so every pause runs an event loop;
/// a pause that blocked the thread would hold up the whole desktop's input until the system gives
/// up on the hook.
class WinPlatform : public QObject, public Platform {
    Q_OBJECT
public:
    WinPlatform();
    ~WinPlatform() override;

    QString name() const override { return QStringLiteral("win32"); }

    bool installKeyboardHook(KeyboardHookHandler handler) override;
    void removeKeyboardHook() override;
    bool installMouseHook(MouseHookHandler handler) override;
    void removeMouseHook() override;
    void setPauseKeyWatcher(PauseKeyWatcher watcher) override;
    void setWindowSwitchHandler(WindowSwitchHandler handler) override;
    quint8 keyState(quint32 virtualKey) const override;
    bool isKeyHeldByUser(quint32 virtualKey) override;
    quint32 scanCodeForVirtualKey(quint32 virtualKey) const override;
    int translateKeyStroke(KeyStroke const& stroke, TranslationRequest request, QString& text) override;
    bool usesLegacyTranslation() const override { return legacyTranslation_; }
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
    ForegroundWindowInfo foregroundWindow() override;
    void bringWindowToFront(QWindow* window) override;
    bool activateWindow(quint64 windowId) override;
    bool registerHotKey(int id, quint32 modifiers, quint32 virtualKey) override;
    void unregisterHotKey(int id) override;
    void setHotKeyHandler(HotKeyHandler handler) override;
    void playWavSound(QByteArray const& wavData) override;
    std::optional<QString> loginStartEntry(QString const& name) override;
    bool setLoginStartEntry(QString const& name, QString const& command) override;
    bool removeLoginStartEntry(QString const& name) override;
    void showErrorBox(QString const& title, QString const& message) override;
    bool openWithDefaultHandler(QString const& filePath) override;

signals:
    /// Ends every wait of runEventLoop() that is running.
    void sleepInterrupted();

private:
    /// Runs the event loop for up to `milliseconds`; `stopWhen` may connect a signal that ends it early.
    void runEventLoop(int milliseconds, std::function<void(QEventLoop&)> const& stopWhen = {});

    bool const legacyTranslation_;
    std::unique_ptr<win::WinHooks> hooks_;
    std::unique_ptr<win::WinClipboard> clipboard_;
    std::unique_ptr<win::WinForegroundWindow> foreground_;
    std::unique_ptr<win::WinHotKeys> hotKeys_;
    std::unique_ptr<win::WinRunKey> runKey_;
    QByteArray playingSound_; ///< the system reads it while the sound plays
    /// The paste keys reach the target's queue through our own hook; this long at most.
    static constexpr int kPasteKeysTimeoutMs = 500;
    /// The target reads the clipboard while it handles the keys, a moment after they arrive.
    static constexpr int kPasteSettleMs = 30;
};

} // namespace platform

#endif
