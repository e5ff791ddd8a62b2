#include "platform/x11/X11InputSynthesizer.h"
#include "platform/PlatformLog.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11ErrorTrap.h"
#include "platform/x11/X11Keyboard.h"
#include "platform/x11/X11VirtualKeys.h"
#include <QChar>
#include <QElapsedTimer>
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

X11InputSynthesizer::X11InputSynthesizer(std::unique_ptr<X11Display> display, X11Keyboard& keyboard, Wait wait,
    WaitForRelease waitForRelease, CatchUp catchUp)
    : display_(std::move(display))
    , keyboard_(keyboard)
    , wait_(std::move(wait))
    , waitForRelease_(std::move(waitForRelease))
    , catchUp_(std::move(catchUp))
    , grab_(*display_)
{
}

X11InputSynthesizer::~X11InputSynthesizer()
{
    returnSpareKeycodes();
}

void X11InputSynthesizer::send(QVector<SyntheticInput> const& inputs)
{
    X11ErrorTrap trap(display_->get(), QStringLiteral("synthesising input"));
    ++sendDepth_;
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
    syncKeepingGrab();
    --sendDepth_;
}

void X11InputSynthesizer::releaseKeyboard()
{
    if (!grab_.isTaken() && !grab_.hasTypedKeys())
        return;
    X11ErrorTrap trap(display_->get(), QStringLiteral("playing the keys typed during a substitution"));
    // A key typed right at the end is usually still down: its stroke is played whole once it is up.
    QElapsedTimer waited;
    waited.start();
    std::optional<QList<X11KeyboardGrab::Key>> playback;
    while (!(playback = grab_.takePlayback(waited.elapsed() < kTypedStrokeWaitMs)))
        wait_(kTypedStrokePollMs);
    grab_.letGo();
    play(*playback);
    // Keys that came in the moment before the grab ended.
    play(grab_.takePlayback(false).value_or(QList<X11KeyboardGrab::Key>()));
}

void X11InputSynthesizer::play(QList<X11KeyboardGrab::Key> const& keys)
{
    for (X11KeyboardGrab::Key const& key : keys)
        fakeKey(key.keycode, key.down);
    display_->sync();
}

void X11InputSynthesizer::syncKeepingGrab()
{
    // The grab comes back in the same write as our events: a round trip between them would leave
    // the keyboard to the focus window for as long as we take to answer.
    grab_.takeBack();
    display_->sync();
}

void X11InputSynthesizer::wait(int milliseconds)
{
    // The user's keys of the wait are kept for later as well.
    grab_.takeBack();
    wait_(milliseconds);
}

void X11InputSynthesizer::returnSpareKeycodes()
{
    if (sendDepth_ > 0 || spare_.carried().isEmpty())
        return;
    X11ErrorTrap trap(display_->get(), QStringLiteral("emptying spare keycodes"));
    for (auto it = spare_.carried().cbegin(); it != spare_.carried().cend(); ++it)
        setKeysym(it.key(), NoSymbol);
    display_->sync();
    spare_.returnAll();
}

bool X11InputSynthesizer::isUpOrReleased(quint32 virtualKey, quint32 keycode)
{
    // Modifiers the user holds are released and pressed again by the caller, on purpose.
    if (isModifierKey(virtualKey) || !waitForRelease_)
        return true;
    grab_.takeBack(); // the wait lets the user type on
    return waitForRelease_(keycode);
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
    std::optional<X11Keyboard::KeyForCharacter> key = keyboard_.keyForCharacter(character);
    if (key && spare_.isLentKeycode(key->keycode))
        key.reset(); // the keymap read last may be behind about the keysyms lent since
    if (key && isUpOrReleased(0, key->keycode)) {
        chunk_.append({ key->keycode, key->withShift });
        return;
    }
    if (!queueKeysym(X11Keyboard::keysymForCharacter(character)))
        // Which character is part of the user's text, so it stays out of the log.
        platformWarning(QStringLiteral("A character of the text cannot be typed: no key or spare keycode for it."));
}

bool X11InputSynthesizer::queueKeysym(quint32 keysym)
{
    if (keysym == XKB_KEY_NoSymbol)
        return false;
    bool lent = false;
    quint32 keycode = spare_.keycodeFor(keysym, keyboard_.spareKeycodes(), chunkKeycodes_, lent);
    if (!keycode && !chunk_.isEmpty()) {
        flushChunk(); // every spare keycode has a keysym of this chunk
        keycode = spare_.keycodeFor(keysym, keyboard_.spareKeycodes(), chunkKeycodes_, lent);
    }
    if (!keycode)
        return false;
    if (lent)
        toRemap_.insert(keycode);
    chunkKeycodes_.insert(keycode);
    chunk_.append({ keycode, false });
    return true;
}

void X11InputSynthesizer::flushChunk()
{
    if (chunk_.isEmpty())
        return;
    if (!toRemap_.isEmpty()) {
        remapLentKeycodes();
        waitForUserToReleaseKeysOfChunk();
    }
    quint32 const shiftKeycode = keyboard_.keycodeForVirtualKey(vk::LShift);
    for (ChunkKey const& key : std::as_const(chunk_)) {
        if (key.withShift && shiftKeycode)
            fakeKey(shiftKeycode, true);
        fakeKey(key.keycode, true);
        fakeKey(key.keycode, false);
        if (key.withShift && shiftKeycode)
            fakeKey(shiftKeycode, false);
    }
    syncKeepingGrab();
    keysSinceRemap_ += int(chunk_.size());
    lastKeySent_.start();
    chunk_.clear();
    chunkKeycodes_.clear();
}

void X11InputSynthesizer::waitForUserToReleaseKeysOfChunk()
{
    // The keys were found up when they were queued, but the remapping waits for the window in
    // front: a key the user pressed meanwhile would swallow our press of it.
    QSet<quint32> checked;
    for (ChunkKey const& key : std::as_const(chunk_)) {
        if (chunkKeycodes_.contains(key.keycode) || checked.contains(key.keycode))
            continue; // a spare keycode is never on the user's keyboard
        checked.insert(key.keycode);
        isUpOrReleased(0, key.keycode);
    }
}

void X11InputSynthesizer::remapLentKeycodes()
{
    qint64 const backlogMs = kRemapSettleMs + qint64(keysSinceRemap_ * kRemapMsPerPendingKey);
    bool const recentKeys = lastKeySent_.isValid() && lastKeySent_.elapsed() < backlogMs;
    if (recentKeys && !caughtUp())
        wait(int(backlogMs - lastKeySent_.elapsed()));
    for (quint32 keycode : std::as_const(toRemap_))
        setKeysym(keycode, spare_.carried().value(keycode));
    syncKeepingGrab();
    toRemap_.clear();
    keysSinceRemap_ = 0;
    // Once the window in front answers after the mapping, it has taken the mapping in.
    if (!caughtUp())
        wait(kRemapSettleMs);
}

bool X11InputSynthesizer::caughtUp()
{
    if (!catchUp_)
        return false;
    grab_.takeBack(); // the user's keys of the wait are kept for later
    return catchUp_();
}

void X11InputSynthesizer::letInputThrough()
{
    if (!grab_.isHolding())
        return;
    QElapsedTimer waited;
    waited.start();
    while (grab_.holdsModifier() && waited.elapsed() < kTypedStrokeWaitMs)
        wait_(kTypedStrokePollMs);
    grab_.letThrough();
}

void X11InputSynthesizer::fakeKey(quint32 keycode, bool down)
{
    letInputThrough();
    XTestFakeKeyEvent(display_->get(), keycode, down ? True : False, CurrentTime);
}

void X11InputSynthesizer::setKeysym(quint32 keycode, quint32 keysym)
{
    // The keysym on both levels: alone, a letter would read as its lowercase form without Shift.
    KeySym keysyms[2] = { KeySym(keysym), KeySym(keysym) };
    XChangeKeyboardMapping(display_->get(), int(keycode), 2, keysyms, 1);
}

} // namespace platform
