#include "engine/InputManager.h"
#include "data/KeyMapping.h"
#include "data/PreferencesManager.h"
#include "engine/SubstitutionSettings.h"
#include "platform/Platform.h"
#include "tolvu/Exception.h"
#include "tolvu/TextCharacters.h"

namespace vk = platform::vk;
namespace msg = platform::msg;

namespace {

bool isDown(quint8 state)
{
    return (state & 0x80) != 0;
}

bool isAnyDown(platform::Platform const& system, std::initializer_list<quint32> virtualKeys)
{
    for (quint32 virtualKey : virtualKeys)
        if (isDown(system.keyState(virtualKey)))
            return true;
    return false;
}

bool isNavigationKey(quint32 virtualKey)
{
    switch (virtualKey) {
    case vk::Up:
    case vk::Right:
    case vk::Down:
    case vk::Left:
    case vk::Prior:
    case vk::Next:
    case vk::Home:
    case vk::End:
    case vk::Insert:
    case vk::Delete: return true;
    default: return false;
    }
}

bool isModifierKey(int qtKey)
{
    return qtKey == Qt::Key_Shift || qtKey == Qt::Key_Control || qtKey == Qt::Key_Meta || qtKey == Qt::Key_Alt
        || qtKey == Qt::Key_CapsLock;
}

/// The keys whose state the translation sees: Shift, Ctrl, Alt (so AltGr), the Windows keys and
/// Caps Lock. Nothing else is read.
constexpr quint32 kStateKeys[] = { vk::Shift, vk::LShift, vk::RShift, vk::Control, vk::LControl, vk::RControl, vk::Menu,
    vk::LMenu, vk::RMenu, vk::RWin, vk::LWin, vk::Capital };

} // namespace

InputManager::InputManager()
    : legacyTranslation_(platform::thePlatform().usesLegacyTranslation())
{
    installKeyboardHook();
    platform::thePlatform().setPauseKeyWatcher(
        [this](platform::KeyboardHookEvent const& event) { return takeKeyDuringPause(event); });
    // Keys typed in another window start a new word.
    platform::thePlatform().setWindowSwitchHandler([this] { emit comboBreakerTyped(); });
    connect(this, &InputManager::shortcutPressed, this, &InputManager::onShortcut);
    try {
        installMouseHook();
    } catch (...) {
        // The object is never finished, so its destructor will not run: the keyboard hook must not
        // stay behind pointing at it.
        platform::thePlatform().setWindowSwitchHandler(nullptr);
        setKeyboardHookEnabled(false);
        throw;
    }
}

InputManager::~InputManager()
{
    if (!platform::hasPlatform())
        return;
    platform::thePlatform().setPauseKeyWatcher(nullptr);
    platform::thePlatform().setWindowSwitchHandler(nullptr);
    if (keyboardHookInstalled_)
        platform::thePlatform().removeKeyboardHook();
    if (mouseHookInstalled_)
        platform::thePlatform().removeMouseHook();
}

void InputManager::installKeyboardHook()
{
    keyboardHookInstalled_ = platform::thePlatform().installKeyboardHook(
        [this](platform::KeyboardHookEvent const& event) { onKeyboardEvent(event); });
    if (!keyboardHookInstalled_)
        throw tolvu::Exception(tr("Could not register a keyboard hook."));
}

void InputManager::installMouseHook()
{
    mouseHookInstalled_ = platform::thePlatform().installMouseHook(
        [this](platform::MouseHookEvent const& event) { onMouseEvent(event); });
    if (!mouseHookInstalled_)
        throw tolvu::Exception(tr("Could not register a mouse hook."));
}

bool InputManager::setKeyboardHookEnabled(bool enabled)
{
    bool const wasInstalled = keyboardHookInstalled_;
    if (enabled && !keyboardHookInstalled_)
        installKeyboardHook();
    if (!enabled && keyboardHookInstalled_) {
        platform::thePlatform().removeKeyboardHook();
        keyboardHookInstalled_ = false;
    }
    return wasInstalled;
}

void InputManager::onKeyboardEvent(platform::KeyboardHookEvent const& event)
{
    if ((event.message != msg::KeyDown && event.message != msg::SysKeyDown) || !event.hasData)
        return;
    SpShortcut const shortcut = shortcutFromKeyEvent(event);
    if (shortcut && shortcut->isValid())
        emit shortcutPressed(shortcut);
    if (!PreferencesManager::instance().varnelEnabled())
        return;
    // Shift or Caps Lock on its own neither types nor breaks anything.
    if (event.virtualKey == vk::LShift || event.virtualKey == vk::RShift || event.virtualKey == vk::Capital)
        return;
    processKey(keyStrokeFromEvent(event));
}

bool InputManager::takeKeyDuringPause(platform::KeyboardHookEvent const& event)
{
    // A substitution that sleeps holds every other key back; this one has to stop it.
    if ((event.message != msg::KeyDown && event.message != msg::SysKeyDown) || !event.hasData || !shortcutsEnabled_)
        return false;
    if (!isAppEnableDisableShortcut(shortcutFromKeyEvent(event)))
        return false;
    emit appEnableDisableShortcutTriggered();
    return true;
}

bool InputManager::isAppEnableDisableShortcut(SpShortcut const& shortcut) const
{
    PreferencesManager const& prefs = PreferencesManager::instance();
    return shortcut && prefs.enableAppEnableDisableShortcut()
        && sameShortcut(prefs.appEnableDisableShortcut(), shortcut);
}

void InputManager::onMouseEvent(platform::MouseHookEvent const& event)
{
    if (!PreferencesManager::instance().varnelEnabled())
        return;
    switch (event.message) {
    case msg::LButtonDown:
    case msg::RButtonDown:
    case msg::MButtonDown:
    case msg::MouseWheel: emit comboBreakerTyped(); break;
    default: break;
    }
}

SpShortcut InputManager::shortcutFromKeyEvent(platform::KeyboardHookEvent const& event) const
{
    platform::Platform const& system = platform::thePlatform();
    Qt::KeyboardModifiers modifiers;
    if (isAnyDown(system, { vk::Shift, vk::LShift, vk::RShift }))
        modifiers |= Qt::ShiftModifier;
    if (isAnyDown(system, { vk::Control, vk::LControl, vk::RControl }))
        modifiers |= Qt::ControlModifier;
    if (isAnyDown(system, { vk::Menu, vk::LMenu, vk::RMenu }))
        modifiers |= Qt::AltModifier;
    if (isAnyDown(system, { vk::RWin, vk::LWin }))
        modifiers |= Qt::MetaModifier;
    if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return nullptr;
    int const key = KeyMapping::instance().qtKeyFromVirtualKey(event.virtualKey);
    if (key == Qt::Key_unknown || isModifierKey(key))
        return nullptr;
    return std::make_shared<Shortcut>(modifiers, key);
}

platform::KeyStroke InputManager::keyStrokeFromEvent(platform::KeyboardHookEvent const& event) const
{
    platform::Platform const& system = platform::thePlatform();
    platform::KeyStroke stroke;
    stroke.virtualKey = event.virtualKey;
    stroke.scanCode = event.scanCode;
    for (quint32 virtualKey : kStateKeys)
        stroke.keyboardState[virtualKey] = system.keyState(virtualKey);
    return stroke;
}

void InputManager::processKey(platform::KeyStroke const& stroke)
{
    if (isNavigationKey(stroke.virtualKey)) {
        emit comboBreakerTyped();
        return;
    }
    QString const text = keyStrokeToText(stroke);
    // A character outside the Basic Multilingual Plane comes as a surrogate pair; its halves alone
    // are no printable characters and would end the word.
    for (QString const& character : tolvu::characters(text))
        emitForCharacter(character);
}

void InputManager::emitForCharacter(QString const& character)
{
    char32_t const codePoint
        = character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1]) : char32_t(character[0].unicode());
    if (codePoint == 0x0008) {
        emit backspaceTyped();
        return;
    }
    if (!QChar::isPrint(codePoint)) {
        emit comboBreakerTyped();
        return;
    }
    if (!QChar::isSpace(codePoint) || isSpaceMode())
        emit characterTyped(character);
    else
        emit comboBreakerTyped();
}

QString InputManager::keyStrokeToText(platform::KeyStroke const& stroke)
{
    return legacyTranslation_ ? legacyKeyStrokeToText(stroke) : modernKeyStrokeToText(stroke);
}

QString InputManager::modernKeyStrokeToText(platform::KeyStroke const& stroke)
{
    platform::Platform& system = platform::thePlatform();
    // Finding the foreground window costs several requests to the window system: only when the
    // layout depends on it.
    bool const foregroundLayout = !system.hasLayoutPerWindow() || system.foregroundWindow().exists;
    platform::TranslationRequest const request = foregroundLayout
        ? platform::TranslationRequest::ForegroundLayoutKeepState
        : platform::TranslationRequest::OwnLayoutKeepState;
    QString text;
    int const count = system.translateKeyStroke(stroke, request, text);
    return count > 0 ? text.left(count) : QString();
}

QString InputManager::legacyKeyStrokeToText(platform::KeyStroke const& stroke)
{
    // The system cannot be asked to leave the dead-key state alone here, so the dead key the
    // translation consumed is put back by hand: at once, and again after the next key with text.
    platform::Platform& system = platform::thePlatform();
    auto const translate = [&system](platform::KeyStroke const& keyStroke, QString& text) {
        return system.translateKeyStroke(keyStroke, platform::TranslationRequest::OwnLayoutConsumeState, text);
    };
    QString text;
    int const count = translate(stroke, text);
    if (count == -1) {
        translate(stroke, text);
        pendingDeadKey_ = stroke;
        return QString();
    }
    if (count <= 0)
        return QString();
    text.truncate(count);
    if (pendingDeadKey_.virtualKey != 0) {
        QString ignored;
        translate(pendingDeadKey_, ignored);
        pendingDeadKey_.virtualKey = 0;
    }
    return text;
}

void InputManager::onShortcut(SpShortcut const& shortcut)
{
    if (!shortcut || !shortcutsEnabled_)
        return;
    PreferencesManager const& prefs = PreferencesManager::instance();
    // Tested before VarnelEnabled: this shortcut also turns a disabled application back on.
    if (isAppEnableDisableShortcut(shortcut)) {
        emit appEnableDisableShortcutTriggered();
        return;
    }
    // The substitution shortcut only exists in manual-substitution mode.
    if (!prefs.varnelEnabled() || prefs.useAutomaticSubstitution())
        return;
    if (sameShortcut(prefs.comboTriggerShortcut(), shortcut))
        emit substitutionShortcutTriggered();
}
