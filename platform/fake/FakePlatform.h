#ifndef VARNEL_PLATFORM_FAKE_FAKEPLATFORM_H
#define VARNEL_PLATFORM_FAKE_FAKEPLATFORM_H

#include "platform/Platform.h"
#include "platform/fake/FakeTargetDocument.h"
#include <QHash>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <optional>

namespace platform {

/// In-memory back end for tests. It records everything the program synthesises (keys, pauses,
/// clipboard changes, sounds, where each substitution begins and ends) in order on a virtual clock,
/// lets a test push key and mouse events through the installed hooks, and plays the synthetic keys
/// into a simulated target document so a test can check the text a user would end up with. Its keyboard is a US layout
/// with optional AltGr characters and dead keys.
class FakePlatform : public Platform {
public:
    struct Record {
        enum class Kind { Input, Sleep, ClipboardChanged, Sound, SubstitutionBegun, SubstitutionEnded };
        Kind kind = Kind::Input;
        qint64 atMs = 0;
        SyntheticInput input;
        int sleepMs = 0;
        QString clipboardText; ///< the Unicode text on the clipboard after a change
    };
    struct TranslationCall {
        quint32 virtualKey = 0;
        TranslationRequest request = TranslationRequest::ForegroundLayoutKeepState;
    };

    FakePlatform();
    ~FakePlatform() override;

    QString name() const override { return QStringLiteral("fake"); }

    // Platform
    bool installKeyboardHook(KeyboardHookHandler handler) override;
    void removeKeyboardHook() override;
    bool installMouseHook(MouseHookHandler handler) override;
    void removeMouseHook() override;
    quint8 keyState(quint32 virtualKey) const override;
    bool isKeyHeldByUser(quint32 virtualKey) override { return userHeldKeys_.contains(virtualKey); }
    quint32 scanCodeForVirtualKey(quint32 virtualKey) const override;
    int translateKeyStroke(KeyStroke const& stroke, TranslationRequest request, QString& text) override;
    bool usesLegacyTranslation() const override { return legacyTranslation_; }
    void sendInput(QVector<SyntheticInput> const& inputs) override;
    void beginSubstitution() override;
    void endSubstitution() override;
    void sleep(int milliseconds) override;
    void waitForPasteToBeServed() override;
    QList<ClipboardPrivacyMark> clipboardPrivacyMarks() const override { return { privacyMark() }; }
    bool keepClipboardAfterExit() override;
    bool openClipboard() override;
    void closeClipboard() override;
    QList<quint32> clipboardFormats() override;
    std::optional<QByteArray> clipboardData(quint32 format) override;
    bool emptyClipboard() override;
    bool setClipboardData(quint32 format, QByteArray const& data) override;
    bool isClipboardFormatAvailable(quint32 format) override;
    quint32 registerClipboardFormat(QString const& name) override;
    ForegroundWindowInfo foregroundWindow() override { return foreground_; }
    void bringWindowToFront(QWindow* window) override;
    bool activateWindow(quint64 windowId) override;
    bool registerHotKey(int id, quint32 modifiers, quint32 virtualKey) override;
    void unregisterHotKey(int id) override;
    void setHotKeyHandler(HotKeyHandler handler) override { hotKeyHandler_ = std::move(handler); }
    /// Runs at a key press whose foreground window id differs from the one at the press before.
    void setWindowSwitchHandler(WindowSwitchHandler handler) override { windowSwitchHandler_ = std::move(handler); }
    void playWavSound(QByteArray const& wavData) override;
    std::optional<QString> loginStartEntry(QString const& name) override;
    bool setLoginStartEntry(QString const& name, QString const& command) override;
    bool removeLoginStartEntry(QString const& name) override;
    void showErrorBox(QString const& title, QString const& message) override;
    /// Records the path instead of opening anything.
    bool openWithDefaultHandler(QString const& filePath) override;

    // --- Feeding events (test side). Each goes through the installed hook, if any.
    void sendKeyboardEvent(KeyboardHookEvent const& event);
    /// Key-down then key-up of `virtualKey`, with the keys currently held.
    void pressKey(quint32 virtualKey);
    /// Holds the modifier keys (e.g. vk::LShift, vk::LControl), presses `virtualKey`, releases them.
    void pressKeyWith(QList<quint32> const& modifiers, quint32 virtualKey);
    /// Types `text` key by key on the US layout (Shift held where needed), a character of
    /// setAltGrCharacter() with its AltGr key. Other characters the layout lacks are skipped.
    void typeText(QString const& text);
    void sendMouseEvent(quint32 message);
    /// The user presses or lets go of `virtualKey`.
    void setKeyDown(quint32 virtualKey, bool down);
    void setKeyToggled(quint32 virtualKey, bool toggled);
    void setLegacyTranslation(bool legacy) { legacyTranslation_ = legacy; }
    /// The text of Ctrl+Alt+`virtualKey` (AltGr): one character, a surrogate pair too; typeText()
    /// types it with that key.
    void setAltGrCharacter(quint32 virtualKey, QString const& character) { altGr_[virtualKey] = character; }
    /// Makes `virtualKey` a dead key for `accent` (a spacing accent such as U+00B4 or '^').
    void setDeadKey(quint32 virtualKey, QChar accent) { deadKeys_[virtualKey] = accent; }
    bool isKeyboardHookInstalled() const { return bool(keyboardHook_); }
    bool isMouseHookInstalled() const { return bool(mouseHook_); }
    void setKeyboardHookInstallFails(bool fails) { keyboardHookFails_ = fails; }
    /// Runs when the keyboard hook is installed: the first moment the user's keys are watched.
    void setKeyboardHookInstallAction(std::function<void()> action) { hookInstallAction_ = std::move(action); }
    void setMouseHookInstallFails(bool fails) { mouseHookFails_ = fails; }
    QList<TranslationCall> const& translationCalls() const { return translationCalls_; }
    /// The next sendInput() throws std::runtime_error instead of sending anything.
    void failNextSendInput() { sendInputFails_ = true; }
    /// Runs inside every pause and every wait for a paste to be served, as the event loop of a real
    /// back end does: a test can let timers fire or the user type there. Null: nothing runs.
    using WaitAction = std::function<void(int milliseconds)>;
    void setWaitAction(WaitAction action) { waitAction_ = std::move(action); }
    /// Holds key events back from the keyboard hook while a pause runs and hands them over when
    /// it ends, as the X11 back end does; the pause key watcher sees them at once.
    void setHoldsKeysDuringPauses(bool holds) { holdsKeysDuringPauses_ = holds; }
    void setPauseKeyWatcher(PauseKeyWatcher watcher) override { pauseKeyWatcher_ = std::move(watcher); }
    void interruptSleep() override { ++sleepInterruptions_; }
    int sleepInterruptions() const { return sleepInterruptions_; }

    // --- Foreground window.
    void setForegroundWindow(ForegroundWindowInfo const& info) { foreground_ = info; }
    /// Shortcut: an ordinary foreground window of process `executablePath`.
    void setForegroundApplication(QString const& executablePath, QString const& className = QString());
    QList<QWindow*> const& raisedWindows() const { return raisedWindows_; }
    /// The window ids activateWindow() was asked for, in order. The foreground does not change:
    /// the test decides whether the window manager follows (in a wait action, say).
    QList<quint64> const& activatedWindows() const { return activatedWindows_; }

    // --- Clipboard (test side).
    /// Replaces the clipboard content with the given formats, as another application would.
    void setClipboardContent(QList<QPair<quint32, QByteArray>> const& formats);
    QList<QPair<quint32, QByteArray>> clipboardContent() const { return clipboard_; }
    void setClipboardUnicodeText(QString const& text);
    QString clipboardUnicodeText() const;
    /// The Unicode text on the clipboard each time keepClipboardAfterExit() was asked, in order;
    /// it hands nothing over.
    QStringList const& clipboardTextsKeptAfterExit() const { return clipboardTextsKeptAfterExit_; }
    /// The next `count` calls of openClipboard() fail.
    void failNextClipboardOpens(int count) { clipboardOpenFailures_ = count; }
    bool isClipboardOpen() const { return clipboardOpen_; }
    /// The one mark this back end asks clipboard histories to honour.
    static ClipboardPrivacyMark privacyMark()
    {
        return { QStringLiteral("FakeHistoryExclusion"), QStringLiteral("application/x-fake-history-exclusion"),
            QByteArrayLiteral("secret") };
    }

    // --- Hot keys, sound, login start, error box.
    void setHotKeyTaken(quint32 modifiers, quint32 virtualKey) { takenHotKeys_.insert({ modifiers, virtualKey }); }
    bool isHotKeyRegistered(quint32 modifiers, quint32 virtualKey) const;
    /// Fires the registered hot key with these modifiers and key; false when none is registered.
    bool pressHotKey(quint32 modifiers, quint32 virtualKey);
    int soundsPlayed() const { return soundsPlayed_; }
    QByteArray lastSound() const { return lastSound_; }
    QMap<QString, QString> loginStartEntries() const { return loginStart_; }
    QStringList errorBoxes() const { return errorBoxes_; }
    /// The files that would have been opened with their default handler, in order.
    QStringList openedFiles() const { return openedFiles_; }

    // --- What was synthesised.
    QList<Record> const& records() const { return records_; }
    void clearRecords();
    qint64 nowMs() const { return clockMs_; }
    /// The synthetic inputs in order, as "Ctrl down", "V up", "'é' down", "sleep 100", ...
    /// (`withPauses` includes the pauses; `withClipboard` the clipboard changes as "clipboard 'text'").
    QStringList describedRecords(bool withPauses = false, bool withClipboard = false) const;
    static QString describeInput(SyntheticInput const& input);
    static QString virtualKeyName(quint32 virtualKey);
    /// The document in the foreground application that the synthetic keys are played into.
    FakeTargetDocument& target() { return target_; }

private:
    bool isShiftDown() const;
    void applyKeyState(quint32 virtualKey, bool down);
    bool isDown(quint32 virtualKey) const;
    void record(Record record);
    void applyToTarget(SyntheticInput const& input);
    void followSyntheticModifier(SyntheticInput const& input);

    KeyboardHookHandler keyboardHook_;
    MouseHookHandler mouseHook_;
    HotKeyHandler hotKeyHandler_;
    WindowSwitchHandler windowSwitchHandler_;
    std::optional<quint64> lastKeyPressWindow_; ///< the foreground window id at the last key press
    bool keyboardHookFails_ = false;
    bool mouseHookFails_ = false;
    bool legacyTranslation_ = false;
    bool sendInputFails_ = false;
    WaitAction waitAction_;
    std::function<void()> hookInstallAction_;
    bool holdsKeysDuringPauses_ = false;
    int pauseDepth_ = 0;
    int sleepInterruptions_ = 0;
    QList<KeyboardHookEvent> heldBackKeys_;
    PauseKeyWatcher pauseKeyWatcher_;
    QHash<quint32, quint8> keyStates_;
    QSet<quint32> userHeldKeys_; ///< keys the test holds, whatever was synthesised since
    QHash<quint32, QString> altGr_;
    QHash<quint32, QChar> deadKeys_;
    QChar consumedDeadKey_;
    QList<TranslationCall> translationCalls_;
    ForegroundWindowInfo foreground_;
    QList<QWindow*> raisedWindows_;
    QList<quint64> activatedWindows_;
    QList<QPair<quint32, QByteArray>> clipboard_;
    QHash<QString, quint32> registeredFormats_;
    bool clipboardOpen_ = false;
    QStringList clipboardTextsKeptAfterExit_;
    int clipboardOpenFailures_ = 0;
    bool clipboardChangedWhileOpen_ = false;
    QMap<int, QPair<quint32, quint32>> hotKeys_;
    QSet<QPair<quint32, quint32>> takenHotKeys_;
    int soundsPlayed_ = 0;
    QByteArray lastSound_;
    QMap<QString, QString> loginStart_;
    QStringList errorBoxes_;
    QStringList openedFiles_;
    QList<Record> records_;
    qint64 clockMs_ = 0;
    QSet<quint32> syntheticDown_;
    FakeTargetDocument target_;
};

} // namespace platform

#endif
