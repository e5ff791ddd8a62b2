/*
 * Turns keys and text into platform::SyntheticInput events and hands each batch to the platform in
 * a single sendInput() call. Key events carry both the virtual key and the scan code the platform
 * maps it to. releaseHeldModifierKeys() returns exactly the keys it let go, and
 * restoreModifierKeys() presses again only those the user still holds.
 */
#include "tolvu/KeystrokeSynthesis.h"
#include "platform/Platform.h"

namespace tolvu {

namespace {

platform::SyntheticInput keyEvent(quint16 virtualKey, bool keyUp)
{
    return platform::SyntheticInput::key(virtualKey, platform::thePlatform().scanCodeForVirtualKey(virtualKey), keyUp);
}

void send(QVector<platform::SyntheticInput> const& inputs)
{
    platform::thePlatform().sendInput(inputs);
}

} // namespace

void synthesizeKeyDown(quint16 virtualKey)
{
    send({ keyEvent(virtualKey, false) });
}

void synthesizeKeyUp(quint16 virtualKey)
{
    send({ keyEvent(virtualKey, true) });
}

void synthesizeKeyPress(quint16 virtualKey)
{
    send({ keyEvent(virtualKey, false), keyEvent(virtualKey, true) });
}

void synthesizeText(QString const& text)
{
    QVector<platform::SyntheticInput> inputs;
    // Two events per UTF-16 unit: a surrogate pair goes as two separate units, and only a line
    // feed becomes Return.
    inputs.reserve(2 * text.size());
    for (QChar const unit : text) {
        if (unit == QChar::LineFeed) {
            inputs.append(keyEvent(platform::vk::Return, false));
            inputs.append(keyEvent(platform::vk::Return, true));
            continue;
        }
        inputs.append(platform::SyntheticInput::unit(unit.unicode(), false));
        inputs.append(platform::SyntheticInput::unit(unit.unicode(), true));
    }
    // Empty text makes no platform call.
    if (!inputs.isEmpty())
        send(inputs);
}

void synthesizeBackspaces(int count)
{
    if (count <= 0)
        return;
    QVector<platform::SyntheticInput> inputs;
    inputs.reserve(2 * count);
    for (int i = 0; i < count; ++i) {
        inputs.append(keyEvent(platform::vk::Back, false));
        inputs.append(keyEvent(platform::vk::Back, true));
    }
    send(inputs);
}

QList<quint16> const& releasableModifierKeys()
{
    using namespace platform::vk;
    static QList<quint16> const keys { LControl, RControl, LMenu, RMenu, LShift, RShift, LWin, RWin };
    return keys;
}

QList<quint16> releaseHeldModifierKeys()
{
    QList<quint16> released;
    for (quint16 const key : releasableModifierKeys()) {
        // A key counts as held when bit 0x80 of its state is set; the keys are released in the
        // order of releasableModifierKeys().
        if ((platform::thePlatform().keyState(key) & 0x80) != 0) {
            synthesizeKeyUp(key);
            released.append(key);
        }
    }
    return released;
}

void restoreModifierKeys(QList<quint16> const& keys)
{
    // The user often lets go of a modifier (the Shift of a keyword's last character) while the
    // snippet is played; pressing it again then would leave it stuck down for the next keys.
    for (quint16 const key : keys)
        if (platform::thePlatform().isKeyHeldByUser(key))
            synthesizeKeyDown(key);
}

} // namespace tolvu
