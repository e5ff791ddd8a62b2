#include "platform/win/WinKeyEvents.h"
#include <algorithm>
#include <iterator>

namespace platform::win {

namespace {

/// Keys that share a scan code with a key of the main block or the numeric keypad and are told
/// apart from it by the extended flag alone.
constexpr quint32 kExtendedKeys[] = { vk::Prior, vk::Next, vk::End, vk::Home, vk::Left, vk::Up, vk::Right, vk::Down,
    vk::Insert, vk::Delete, vk::LWin, vk::RWin, vk::Apps, vk::NumLock, vk::RControl, vk::RMenu, 0x2C /* Print Screen */,
    0x6F /* numeric-keypad divide */, 0x03 /* Break */ };

} // namespace

bool isExtendedKey(quint32 virtualKey)
{
    return std::find(std::begin(kExtendedKeys), std::end(kExtendedKeys), virtualKey) != std::end(kExtendedKeys);
}

WinKeyEvent keyEventFor(SyntheticInput const& input)
{
    quint32 const up = input.keyUp ? keyeventflag::KeyUp : 0;
    if (input.kind == SyntheticInput::Kind::UnicodeUnit)
        return { 0, quint16(input.unicodeUnit), keyeventflag::Unicode | up };
    quint32 const extended = isExtendedKey(input.virtualKey) ? keyeventflag::ExtendedKey : 0;
    return { quint16(input.virtualKey), quint16(input.scanCode), extended | up };
}

WinKeyEvent replayedKeyEvent(quint32 virtualKey, quint32 scanCode, quint32 hookFlags)
{
    quint32 flags = 0;
    if (hookFlags & hookflag::Extended)
        flags |= keyeventflag::ExtendedKey;
    if (hookFlags & hookflag::Up)
        flags |= keyeventflag::KeyUp;
    return { quint16(virtualKey), quint16(scanCode), flags };
}

QList<quint32> keysHoldingVirtualKey(quint32 virtualKey)
{
    switch (virtualKey) {
    case vk::Shift: return { vk::LShift, vk::RShift };
    case vk::Control: return { vk::LControl, vk::RControl };
    case vk::Menu: return { vk::LMenu, vk::RMenu };
    default: return { virtualKey };
    }
}

} // namespace platform::win
