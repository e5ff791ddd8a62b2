/*
 * Reads one keycode's keysym list from the core keyboard mapping, two entries per group, and drops
 * the NoSymbol entries at its end.
 */
#include "platform/x11/X11CoreKeysyms.h"
#include <xkbcommon/xkbcommon.h>

namespace platform::x11core {

quint32 keysymAt(QVector<quint32> const& keysyms, quint32 group, bool shift, bool capsLock)
{
    // A group past the list falls back to the first: with four entries, group 2 gives 4 < 4,
    // false, so index 0.
    qsizetype const first = 2 * qsizetype(group) < keysyms.size() ? 2 * qsizetype(group) : 0;
    xkb_keysym_t lower = keysyms.value(first, XKB_KEY_NoSymbol);
    xkb_keysym_t upper = keysyms.value(first + 1, XKB_KEY_NoSymbol);
    // A lone keysym covers both cases: {XKB_KEY_a, NoSymbol} gives a unshifted and A with Shift.
    if (upper == XKB_KEY_NoSymbol) {
        upper = xkb_keysym_to_upper(lower);
        lower = xkb_keysym_to_lower(lower);
    }
    xkb_keysym_t const keysym = shift ? upper : lower;
    return capsLock ? xkb_keysym_to_upper(keysym) : keysym;
}

QVector<quint32> trimmed(QVector<quint32> keysyms)
{
    while (!keysyms.isEmpty() && keysyms.constLast() == XKB_KEY_NoSymbol)
        keysyms.removeLast();
    return keysyms;
}

} // namespace platform::x11core
