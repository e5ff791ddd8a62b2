#ifndef VARNEL_PLATFORM_WIN_WINHOTKEYFLAGS_H
#define VARNEL_PLATFORM_WIN_WINHOTKEYFLAGS_H

#include <QtGlobal>

namespace platform::win {

/// The modifier argument of RegisterHotKey for a modifier mask of the platform interface (1 Alt,
/// 2 Ctrl, 4 Shift, 8 Win): unknown bits dropped, and never repeating while the keys are held.
quint32 hotKeyRegistrationFlags(quint32 modifiers);

/// Whether `id` may name a hot key of an application: the system keeps 0xC000 and up for libraries.
bool isApplicationHotKeyId(int id);

} // namespace platform::win

#endif
