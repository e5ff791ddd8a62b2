#include "platform/x11/X11InputSynthesizer.h"
#include "platform/PlatformLog.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11ErrorTrap.h"
#include "platform/x11/X11Keyboard.h"
#include <QChar>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <xkbcommon/xkbcommon.h>

namespace platform {

X11InputSynthesizer::X11InputSynthesizer(std::unique_ptr<X11Display> display, X11Keyboard& keyboard, Wait wait)
    : display_(std::move(display))
    , keyboard_(keyboard)
    , wait_(std::move(wait))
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

void X11InputSynthesizer::pressVirtualKey(SyntheticInput const& input)
{
    quint32 keycode = keyboard_.keycodeForVirtualKey(input.virtualKey);
    if (!keycode && input.scanCode >= 8 && input.scanCode <= 255)
        keycode = input.scanCode;
    if (!keycode) {
        platformWarning(
            QStringLiteral("No key of the keyboard has the virtual key 0x%1.").arg(input.virtualKey, 0, 16));
        return;
    }
    fakeKey(keycode, !input.keyUp);
}

void X11InputSynthesizer::queueCharacter(char32_t character)
{
    if (std::optional<X11Keyboard::KeyForCharacter> key = keyboard_.keyForCharacter(character)) {
        chunk_.append({ key->keycode, key->withShift });
        return;
    }
    quint32 keycode = remapped_.value(character);
    if (!keycode) {
        QList<quint32> const spare = keyboard_.spareKeycodes();
        if (spare.isEmpty() || xkb_utf32_to_keysym(character) == XKB_KEY_NoSymbol) {
            platformWarning(
                QStringLiteral("The character U+%1 cannot be typed.").arg(quint32(character), 4, 16, QLatin1Char('0')));
            return;
        }
        if (remapped_.size() >= spare.size())
            flushChunk();
        // Spare keycodes are taken from the top, far from the keys in use.
        keycode = spare.at(spare.size() - 1 - remapped_.size());
        remapped_.insert(character, keycode);
    }
    chunk_.append({ keycode, false });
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

void X11InputSynthesizer::remap(QHash<char32_t, quint32> const& characters, bool restore)
{
    for (auto it = characters.cbegin(); it != characters.cend(); ++it) {
        KeySym keysym = restore ? NoSymbol : KeySym(xkb_utf32_to_keysym(it.key()));
        XChangeKeyboardMapping(display_->get(), int(it.value()), 1, &keysym, 1);
    }
    display_->sync();
}

} // namespace platform
