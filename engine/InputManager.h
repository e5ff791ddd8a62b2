#ifndef VARNEL_ENGINE_INPUTMANAGER_H
#define VARNEL_ENGINE_INPUTMANAGER_H

#include "data/Shortcut.h"
#include "platform/PlatformTypes.h"
#include "tolvu/Singleton.h"
#include <QChar>
#include <QObject>
#include <memory>

/// Watches every key press and mouse click of the desktop through the platform's hooks and turns
/// them into a few high-level events: a character was typed, Backspace was pressed, the current word
/// was broken off, a shortcut was pressed. The hook procedures only translate and emit; listeners
/// that do real work connect with a queued connection.
/// The first instance() installs the keyboard and mouse hooks; it throws tolvu::Exception when one
/// of them cannot be installed. resetForTesting() removes the hooks, so the next instance() starts
/// afresh against the platform installed then: call it before replacing the platform.
class InputManager : public QObject, public tolvu::Singleton<InputManager> {
    Q_OBJECT
    friend class tolvu::Singleton<InputManager>;

public:
    ~InputManager() override;

    /// Installs or removes the keyboard hook and returns whether it was installed before. The hook
    /// stays on during a substitution: the back ends never hand the program its own keystrokes.
    /// Throws tolvu::Exception when it cannot be installed.
    bool setKeyboardHookEnabled(bool enabled);
    bool isKeyboardHookEnabled() const { return keyboardHookInstalled_; }
    /// Off while the shortcut dialog records a shortcut: configured shortcuts then only emit
    /// shortcutPressed.
    bool shortcutsEnabled() const { return shortcutsEnabled_; }
    void setShortcutsEnabled(bool enabled) { shortcutsEnabled_ = enabled; }
    bool usesLegacyTranslation() const { return legacyTranslation_; }

signals:
    void shortcutPressed(SpShortcut const& shortcut);
    void comboBreakerTyped();
    /// One character: one UTF-16 unit, or the two of a surrogate pair.
    void characterTyped(QString const& character);
    void backspaceTyped();
    void substitutionShortcutTriggered();
    void appEnableDisableShortcutTriggered();

public slots:
    void onShortcut(SpShortcut const& shortcut);

private:
    InputManager();

    void installKeyboardHook();
    void installMouseHook();
    void onKeyboardEvent(platform::KeyboardHookEvent const& event);
    bool takeKeyDuringPause(platform::KeyboardHookEvent const& event);
    bool isAppEnableDisableShortcut(SpShortcut const& shortcut) const;
    void onMouseEvent(platform::MouseHookEvent const& event);
    SpShortcut shortcutFromKeyEvent(platform::KeyboardHookEvent const& event) const;
    platform::KeyStroke keyStrokeFromEvent(platform::KeyboardHookEvent const& event) const;
    void processKey(platform::KeyStroke const& stroke);
    void emitForCharacter(QString const& character);
    QString keyStrokeToText(platform::KeyStroke const& stroke);
    QString modernKeyStrokeToText(platform::KeyStroke const& stroke);
    QString legacyKeyStrokeToText(platform::KeyStroke const& stroke);

    bool keyboardHookInstalled_ = false;
    bool mouseHookInstalled_ = false;
    platform::KeyStroke pendingDeadKey_;
    bool legacyTranslation_ = false;
    bool shortcutsEnabled_ = true;
};

#endif
