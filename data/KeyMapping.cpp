/*
 * Builds a fixed 256-entry table from virtual-key codes to Qt key codes, plus a hash for the
 * reverse lookup. It asks the platform once, at build time, which character the current layout
 * gives each layout-dependent key. The default constructor uses the built-in base table, and tests
 * can pass their own table of the same length. After that, lookups only read the two containers,
 * and the hot-key modifier conversion is a separate static bit mapping.
 */
#include "data/KeyMapping.h"
#include "platform/Platform.h"
#include "tolvu/Exception.h"
#include <QCoreApplication>

namespace {

// These are the placeholders of the base table. U leaves a virtual key without a Qt code and out
// of the reverse map. L asks layoutCharacter() for the code, so an entry of 0 always means a
// layout lookup.
constexpr int U = Qt::Key_unknown;
constexpr int L = 0; // the character of the current layout

} // namespace

// Private, for the singleton base, which is a friend; it passes the built-in table.
KeyMapping::KeyMapping()
    : KeyMapping(baseTable())
{
}

QVector<int> const& KeyMapping::baseTable()
{
    using namespace Qt;
    // Indexed by virtual-key code, with sixteen entries per row after each hex offset comment:
    // index 0x70 is Key_F1 and 0x60 is Key_0. Several virtual keys can name the same Qt key, such
    // as Key_Shift at 0x10, 0xA0 and 0xA1.
    static QVector<int> const table {
        // 0x00
        U,
        U,
        U,
        Key_Cancel,
        U,
        U,
        U,
        U,
        Key_Backspace,
        Key_Tab,
        U,
        U,
        Key_Clear,
        Key_Enter,
        U,
        U,
        // 0x10
        Key_Shift,
        Key_Control,
        Key_Alt,
        Key_Pause,
        Key_CapsLock,
        U,
        U,
        U,
        U,
        U,
        U,
        Key_Escape,
        U,
        U,
        U,
        Key_Mode_switch,
        // 0x20
        Key_Space,
        Key_PageUp,
        Key_PageDown,
        Key_End,
        Key_Home,
        Key_Left,
        Key_Up,
        Key_Right,
        Key_Down,
        Key_Select,
        Key_Printer,
        Key_Execute,
        Key_Print,
        Key_Insert,
        Key_Delete,
        Key_Help,
        // 0x30
        L,
        L,
        L,
        L,
        L,
        L,
        L,
        L,
        L,
        L,
        U,
        U,
        U,
        U,
        U,
        U,
        // 0x40
        U,
        L,
        L,
        L,
        L,
        L,
        L,
        L,
        L,
        L,
        L,
        L,
        L,
        L,
        L,
        L,
        // 0x50
        L,
        L,
        L,
        L,
        L,
        L,
        L,
        L,
        L,
        L,
        L,
        Key_Meta,
        Key_Meta,
        Key_Menu,
        U,
        Key_Sleep,
        // 0x60
        Key_0,
        Key_1,
        Key_2,
        Key_3,
        Key_4,
        Key_5,
        Key_6,
        Key_7,
        Key_8,
        Key_9,
        Key_Asterisk,
        Key_Plus,
        U,
        Key_Minus,
        U,
        Key_Slash,
        // 0x70
        Key_F1,
        Key_F2,
        Key_F3,
        Key_F4,
        Key_F5,
        Key_F6,
        Key_F7,
        Key_F8,
        Key_F9,
        Key_F10,
        Key_F11,
        Key_F12,
        Key_F13,
        Key_F14,
        Key_F15,
        Key_F16,
        // 0x80
        Key_F17,
        Key_F18,
        Key_F19,
        Key_F20,
        Key_F21,
        Key_F22,
        Key_F23,
        Key_F24,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        // 0x90
        Key_NumLock,
        Key_ScrollLock,
        L,
        Key_Massyo,
        Key_Touroku,
        L,
        L,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        // 0xA0
        Key_Shift,
        Key_Shift,
        Key_Control,
        Key_Control,
        Key_Alt,
        Key_Alt,
        Key_Back,
        Key_Forward,
        Key_Refresh,
        Key_Stop,
        Key_Search,
        Key_Favorites,
        Key_HomePage,
        Key_VolumeMute,
        Key_VolumeDown,
        Key_VolumeUp,
        // 0xB0
        Key_MediaNext,
        Key_MediaPrevious,
        Key_MediaStop,
        Key_MediaTogglePlayPause,
        Key_LaunchMail,
        Key_LaunchMedia,
        Key_Launch0,
        Key_Launch1,
        U,
        U,
        L,
        L,
        L,
        L,
        L,
        L,
        // 0xC0
        L,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        // 0xD0
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        L,
        L,
        L,
        L,
        L,
        // 0xE0
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        // 0xF0
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        U,
        Key_Play,
        Key_Zoom,
        U,
        U,
        Key_Clear,
        L,
    };
    return table;
}

KeyMapping::KeyMapping(QVector<int> const& baseTable)
{
    // Checking the length first keeps the loop below from reading past the end of a short table.
    if (baseTable.size() != int(forward_.size()))
        throw tolvu::Exception(QCoreApplication::translate("KeyMapping", "The base key mapping table is invalid."));
    for (quint32 virtualKey = 0; virtualKey < forward_.size(); ++virtualKey) {
        int entry = baseTable.at(int(virtualKey));
        // Unknown keys are stored in the forward table only, so reverse_ never maps Key_unknown to
        // a virtual key.
        if (entry == Qt::Key_unknown) {
            forward_[virtualKey] = entry;
            continue;
        }
        if (entry == L)
            entry = layoutCharacter(virtualKey);
        forward_[virtualKey] = entry;
        // QHash::insert replaces any earlier value and the loop runs upward, so the highest
        // virtual key wins: Key_Shift maps back to 0xA1, not 0x10. A layout key with no character
        // is stored as 0.
        reverse_.insert(entry, virtualKey);
    }
}

int KeyMapping::layoutCharacter(quint32 virtualKey)
{
    platform::Platform& system = platform::thePlatform();
    platform::KeyStroke stroke;
    stroke.virtualKey = virtualKey;
    stroke.scanCode = system.scanCodeForVirtualKey(virtualKey);
    QString text;
    // A dead key reports -1 but still leaves its accent in the buffer, and that accent is its character.
    system.translateKeyStroke(stroke, platform::TranslationRequest::OwnLayoutKeepState, text);
    if (text.isEmpty())
        return 0;
    // Only the first UTF-16 unit is used. It is upper-cased because Qt's letter keys use the
    // upper-case code points: a layout that gives "a" yields 0x41, which is Key_A.
    return text.at(0).toUpper().unicode();
}

int KeyMapping::qtKeyFromVirtualKey(quint32 virtualKey) const
{
    // A code past 255 gives Key_unknown instead of an index outside the array.
    return virtualKey < forward_.size() ? forward_[virtualKey] : int(Qt::Key_unknown);
}

quint32 KeyMapping::hotkeyModifiersFromQtModifiers(Qt::KeyboardModifiers modifiers)
{
    // Each Qt modifier is tested on its own, and any other flag, such as the keypad one, adds
    // nothing. Meta becomes the Win bit, and Control with Shift gives 2 | 4 = 6.
    quint32 mask = 0;
    if (modifiers & Qt::AltModifier)
        mask |= platform::hotkeymod::Alt;
    if (modifiers & Qt::ControlModifier)
        mask |= platform::hotkeymod::Control;
    if (modifiers & Qt::ShiftModifier)
        mask |= platform::hotkeymod::Shift;
    if (modifiers & Qt::MetaModifier)
        mask |= platform::hotkeymod::Win;
    return mask;
}
