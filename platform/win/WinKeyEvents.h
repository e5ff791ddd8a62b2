#ifndef VARNEL_PLATFORM_WIN_WINKEYEVENTS_H
#define VARNEL_PLATFORM_WIN_WINKEYEVENTS_H

#include "platform/PlatformTypes.h"
#include <QList>
#include <QtGlobal>

// How the keyboard vocabulary of the platform interface becomes the keyboard events of SendInput,
// and how a key event seen by the low-level hook is played again. Plain logic: the numbers are the
// system's own, so this needs no system header and is checked on every system.
namespace platform::win {

/// Flags of a synthesised keyboard event (KEYBDINPUT::dwFlags).
namespace keyeventflag {
constexpr quint32 ExtendedKey = 0x0001, KeyUp = 0x0002, Unicode = 0x0004, ScanCode = 0x0008;
}

/// Flags of an event seen by the low-level keyboard hook (KBDLLHOOKSTRUCT::flags).
namespace hookflag {
constexpr quint32 Extended = 0x01, LowerIlInjected = 0x02, Injected = 0x10, AltDown = 0x20, Up = 0x80;
}

/// The fields of one KEYBDINPUT that we fill in.
struct WinKeyEvent {
    quint16 virtualKey = 0;
    quint16 scanCode = 0;
    quint32 flags = 0;

    bool operator==(WinKeyEvent const& other) const
    {
        return virtualKey == other.virtualKey && scanCode == other.scanCode && flags == other.flags;
    }
};

/// Whether a virtual key lies on the extended part of the keyboard: without the flag, an arrow key
/// would arrive as the numeric-keypad key that shares its scan code.
bool isExtendedKey(quint32 virtualKey);

/// The keyboard event that stands for `input`: a virtual key with its scan code, or one UTF-16
/// unit carried in the scan code as a Unicode character.
WinKeyEvent keyEventFor(SyntheticInput const& input);

/// The keyboard event that plays a key event of the hook again as the user typed it.
WinKeyEvent replayedKeyEvent(quint32 virtualKey, quint32 scanCode, quint32 hookFlags);

/// The keys whose hold means `virtualKey` is held: a generic modifier (Shift, Ctrl, Alt) is held
/// while either of its sides is; any other key stands for itself.
QList<quint32> keysHoldingVirtualKey(quint32 virtualKey);

} // namespace platform::win

#endif
