#ifndef VARNEL_DATA_KEYMAPPING_H
#define VARNEL_DATA_KEYMAPPING_H

#include "tolvu/Singleton.h"
#include <QHash>
#include <QVector>
#include <Qt>
#include <array>
#include <memory>

/// The mapping between virtual-key codes and Qt key codes, in both directions. Keys whose Qt code
/// depends on the keyboard layout (digits, letters, punctuation) take the character the layout
/// gives them when the mapping is built; the mapping is built once and not rebuilt on a layout change.
/// instance() builds it from baseTable() with the current platform; after resetForTesting() the next
/// one builds it again.
class KeyMapping : public tolvu::Singleton<KeyMapping> {
    friend class tolvu::Singleton<KeyMapping>;

public:
    /// Builds the tables from `baseTable` (256 entries: a Qt key, Qt::Key_unknown, or 0 for "the
    /// layout's character"). Throws tolvu::Exception when the table does not have 256 entries.
    explicit KeyMapping(QVector<int> const& baseTable);

    /// The base table: one entry per virtual key.
    static QVector<int> const& baseTable();

    int qtKeyFromVirtualKey(quint32 virtualKey) const;
    /// 0 when no virtual key gives `key`; a key reached by several virtual keys maps back to the
    /// highest one (Key_0 gives the numeric keypad's 0x60).
    quint32 virtualKeyFromQtKey(int key) const { return reverse_.value(key, 0); }
    /// The modifier mask of system-wide hot keys: Alt 1, Control 2, Shift 4, Meta 8.
    static quint32 hotkeyModifiersFromQtModifiers(Qt::KeyboardModifiers modifiers);

private:
    KeyMapping();
    static int layoutCharacter(quint32 virtualKey);

    std::array<int, 256> forward_ {};
    QHash<int, quint32> reverse_;
};

#endif
