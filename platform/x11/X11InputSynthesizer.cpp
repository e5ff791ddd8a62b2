#include "platform/x11/X11InputSynthesizer.h"
#include "platform/PlatformLog.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11ErrorTrap.h"
#include "platform/x11/X11Keyboard.h"
#include "platform/x11/X11VirtualKeys.h"
#include <QChar>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <xkbcommon/xkbcommon.h>

namespace platform {

namespace {
bool isModifierKey(quint32 virtualKey)
{
    switch (virtualKey) {
    case vk::Shift:
    case vk::LShift:
    case vk::RShift:
    case vk::Control:
    case vk::LControl:
    case vk::RControl:
    case vk::Menu:
    case vk::LMenu:
    case vk::RMenu:
    case vk::LWin:
    case vk::RWin:
    case vk::Capital:
    case vk::NumLock: return true;
    default: return false;
    }
}
} // namespace

X11InputSynthesizer::X11InputSynthesizer(
    std::unique_ptr<X11Display> display, X11Keyboard& keyboard, Wait wait, WaitForRelease waitForRelease)
    : display_(std::move(display))
    , keyboard_(keyboard)
    , wait_(std::move(wait))
    , waitForRelease_(std::move(waitForRelease))
{
}

X11InputSynthesizer::~X11InputSynthesizer() = default;

void X11InputSynthesizer::send(QVector<SyntheticInput> const& inputs)
{
    X11ErrorTrap trap(display_->get(), QStringLiteral("synthesising input"));
    for (SyntheticInput const& input : inputs) {
        if (input.kind == SyntheticInput::Kind::VirtualKey) {
            flushChunk();
            pressVirtualKey(input);
            continue;
        }
        if (input.keyUp)
            continue; // a character is typed whole on its key-down
        char16_t const unit = input.unicodeUnit;
        if (QChar::isHighSurrogate(unit)) {
            pendingHighSurrogate_ = unit;
            continue;
        }
        char32_t character = unit;
        if (QChar::isLowSurrogate(unit) && pendingHighSurrogate_)
            character = QChar::surrogateToUcs4(pendingHighSurrogate_, unit);
        pendingHighSurrogate_ = 0;
        queueCharacter(character);
    }
    flushChunk();
    display_->sync();
}

bool X11InputSynthesizer::isUpOrReleased(quint32 virtualKey, quint32 keycode) const
{
    // Modifiers the user holds are released and pressed again by the caller, on purpose.
    return isModifierKey(virtualKey) || !waitForRelease_ || waitForRelease_(keycode);
}

void X11InputSynthesizer::pressVirtualKey(SyntheticInput const& input)
{
    quint32 keycode = keyboard_.keycodeForVirtualKey(input.virtualKey);
    if (!keycode && input.scanCode >= 8 && input.scanCode <= 255)
        keycode = input.scanCode;
    if (input.keyUp && typedWhole_.remove(input.virtualKey))
        return;
    if (keycode && (input.keyUp || isUpOrReleased(input.virtualKey, keycode))) {
        fakeKey(keycode, !input.keyUp);
        return;
    }
    // A key the keymap lacks, or one the user keeps holding, is typed whole on its key-down
    // through a spare keycode.
    quint32 const keysym = x11vk::keysymForVirtualKey(input.virtualKey);
    if (input.keyUp && keysym)
        return;
    if (keysym && queueKeysym(keysym)) {
        typedWhole_.insert(input.virtualKey);
        return;
    }
    if (keycode) {
        fakeKey(keycode, true);
        return;
    }
    platformWarning(QStringLiteral("No key of the keyboard has the virtual key 0x%1.").arg(input.virtualKey, 0, 16));
}

void X11InputSynthesizer::queueCharacter(char32_t character)
{
    std::optional<X11Keyboard::KeyForCharacter> const key = keyboard_.keyForCharacter(character);
    if (key && isUpOrReleased(0, key->keycode)) {
        chunk_.append({ key->keycode, key->withShift });
        return;
    }
    if (!queueKeysym(X11Keyboard::keysymForCharacter(character)))
        platformWarning(
            QStringLiteral("The character U+%1 cannot be typed.").arg(quint32(character), 4, 16, QLatin1Char('0')));
}

bool X11InputSynthesizer::queueKeysym(quint32 keysym)
{
    quint32 keycode = remapped_.value(keysym);
    if (!keycode) {
        QList<quint32> const spare = keyboard_.spareKeycodes();
        if (spare.isEmpty() || keysym == XKB_KEY_NoSymbol)
            return false;
        if (remapped_.size() >= spare.size())
            flushChunk();
        // Spare keycodes are taken from the top, far from the keys in use.
        keycode = spare.at(spare.size() - 1 - remapped_.size());
        remapped_.insert(keysym, keycode);
    }
    chunk_.append({ keycode, false });
    return true;
}

void X11InputSynthesizer::flushChunk()
{
    if (chunk_.isEmpty())
        return;
    bool const needsRemap = !remapped_.isEmpty();
    if (needsRemap) {
        remap(remapped_, false);
        wait_(kRemapSettleMs);
    }
    quint32 const shiftKeycode = keyboard_.keycodeForVirtualKey(vk::LShift);
    for (ChunkKey const& key : chunk_) {
        if (key.withShift && shiftKeycode)
            fakeKey(shiftKeycode, true);
        fakeKey(key.keycode, true);
        fakeKey(key.keycode, false);
        if (key.withShift && shiftKeycode)
            fakeKey(shiftKeycode, false);
    }
    display_->sync();
    chunk_.clear();
    if (needsRemap) {
        wait_(kRemapSettleMs);
        remap(remapped_, true);
        remapped_.clear();
    }
}

void X11InputSynthesizer::fakeKey(quint32 keycode, bool down)
{
    XTestFakeKeyEvent(display_->get(), keycode, down ? True : False, CurrentTime);
}

void X11InputSynthesizer::remap(QHash<quint32, quint32> const& keycodes, bool restore)
{
    for (auto it = keycodes.cbegin(); it != keycodes.cend(); ++it) {
        // The keysym on both levels: alone, a letter would read as its lowercase form without Shift.
        KeySym const keysym = restore ? NoSymbol : KeySym(it.key());
        KeySym keysyms[2] = { keysym, keysym };
        XChangeKeyboardMapping(display_->get(), int(it.value()), 2, keysyms, 1);
    }
    display_->sync();
}

} // namespace platform
