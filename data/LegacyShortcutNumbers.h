#ifndef VARNEL_DATA_LEGACYSHORTCUTNUMBERS_H
#define VARNEL_DATA_LEGACYSHORTCUTNUMBERS_H

#include "data/Shortcut.h"
#include <QtGlobal>

/// The three numbers by which older versions stored a shortcut: the Qt key code, the Qt modifier
/// bits and the scan code of the key. The store keeps a single integer now, but the preferences
/// file still carries these numbers so that files stay readable by every version.
struct LegacyShortcutNumbers {
    quint32 keyCode = 0;
    quint32 modifiers = 0;
    quint32 scanCode = 0;

    /// The scan code is the key's own when the platform knows it, else 1: readers ignore its value
    /// but take 0 for "no shortcut".
    static LegacyShortcutNumbers fromShortcut(Shortcut const& shortcut);
    /// Null when any of the numbers is 0 (no shortcut recorded) or they make no valid shortcut.
    SpShortcut toShortcut() const;
};

#endif
