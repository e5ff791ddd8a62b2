#ifndef VARNEL_PLATFORM_X11_X11COREKEYSYMS_H
#define VARNEL_PLATFORM_X11_X11COREKEYSYMS_H

#include <QVector>
#include <QtGlobal>

// The keysym lists of the core keyboard mapping (ChangeKeyboardMapping, GetKeyboardMapping), read
// with the rules of the core protocol.
namespace platform::x11core {

/// The keysym that `keysyms` (one keycode's list, two per group) gives in `group` with or without
/// Shift and Caps Lock: a single keysym with two cases gives its lowercase and uppercase forms, a
/// group the list lacks falls back to the first.
quint32 keysymAt(QVector<quint32> const& keysyms, quint32 group, bool shift, bool capsLock);

/// `keysyms` without the NoSymbol entries at its end (empty for a keycode with no symbol).
QVector<quint32> trimmed(QVector<quint32> keysyms);

} // namespace platform::x11core

#endif
