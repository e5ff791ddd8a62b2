#ifndef VARNEL_PLATFORM_WIN_WININPUTSENDER_H
#define VARNEL_PLATFORM_WIN_WININPUTSENDER_H

#include "platform/win/WinKeyEvents.h"
#include <QVector>

namespace platform::win {

/// Marks (in the extra information of each event) the input we synthesise, so that our own
/// keyboard hook tells it apart from the user's and from other programs' synthetic input.
constexpr quintptr kOwnInputMark = 0x56524E31;
/// Marks the user's keys that were held during a substitution and are played again afterwards:
/// the hook treats them as typed by the user.
constexpr quintptr kReplayedInputMark = 0x56524E32;

/// Queues `events` to the foreground application in one SendInput call, in order. Returns how
/// many the system took (all of them, unless another program's input blocked ours).
int sendKeyEvents(QVector<WinKeyEvent> const& events, quintptr mark);

} // namespace platform::win

#endif
