#include "platform/x11/X11VirtualKeys.h"
#include "platform/PlatformTypes.h"
#include <cstring>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace platform::x11vk {

namespace {
struct KeysymEntry {
    quint32 keysym;
    quint32 virtualKey;
};

constexpr KeysymEntry kNamedKeys[] = {
    { XKB_KEY_BackSpace, vk::Back },
    { XKB_KEY_Tab, vk::Tab },
    { XKB_KEY_ISO_Left_Tab, vk::Tab },
    { XKB_KEY_Clear, vk::Clear },
    { XKB_KEY_Return, vk::Return },
    { XKB_KEY_KP_Enter, vk::Return },
    { XKB_KEY_Pause, vk::Pause },
    { XKB_KEY_Caps_Lock, vk::Capital },
    { XKB_KEY_Escape, vk::Escape },
    { XKB_KEY_space, vk::Space },
    { XKB_KEY_Prior, vk::Prior },
    { XKB_KEY_Next, vk::Next },
    { XKB_KEY_End, vk::End },
    { XKB_KEY_Home, vk::Home },
    { XKB_KEY_Left, vk::Left },
    { XKB_KEY_Up, vk::Up },
    { XKB_KEY_Right, vk::Right },
    { XKB_KEY_Down, vk::Down },
    { XKB_KEY_Select, 0x29 },
    { XKB_KEY_Print, 0x2C },
    { XKB_KEY_Execute, 0x2B },
    { XKB_KEY_Insert, vk::Insert },
    { XKB_KEY_Delete, vk::Delete },
    { XKB_KEY_Help, 0x2F },
    { XKB_KEY_Super_L, vk::LWin },
    { XKB_KEY_Super_R, vk::RWin },
    { XKB_KEY_Menu, vk::Apps },
    { XKB_KEY_KP_Multiply, 0x6A },
    { XKB_KEY_KP_Add, 0x6B },
    { XKB_KEY_KP_Separator, 0x6C },
    { XKB_KEY_KP_Subtract, 0x6D },
    { XKB_KEY_KP_Decimal, 0x6E },
    { XKB_KEY_KP_Divide, 0x6F },
    { XKB_KEY_Num_Lock, vk::NumLock },
    { XKB_KEY_Scroll_Lock, 0x91 },
    { XKB_KEY_Shift_L, vk::LShift },
    { XKB_KEY_Shift_R, vk::RShift },
    { XKB_KEY_Control_L, vk::LControl },
    { XKB_KEY_Control_R, vk::RControl },
    { XKB_KEY_Alt_L, vk::LMenu },
    { XKB_KEY_Meta_L, vk::LMenu },
    { XKB_KEY_Alt_R, vk::RMenu },
    { XKB_KEY_ISO_Level3_Shift, vk::RMenu },
    { XKB_KEY_Meta_R, vk::RMenu },
    { XKB_KEY_XF86Back, 0xA6 },
    { XKB_KEY_XF86Forward, 0xA7 },
    { XKB_KEY_XF86Refresh, 0xA8 },
    { XKB_KEY_XF86Stop, 0xA9 },
    { XKB_KEY_XF86Search, 0xAA },
    { XKB_KEY_XF86Favorites, 0xAB },
    { XKB_KEY_XF86HomePage, 0xAC },
    { XKB_KEY_XF86AudioMute, 0xAD },
    { XKB_KEY_XF86AudioLowerVolume, 0xAE },
    { XKB_KEY_XF86AudioRaiseVolume, 0xAF },
    { XKB_KEY_XF86AudioNext, 0xB0 },
    { XKB_KEY_XF86AudioPrev, 0xB1 },
    { XKB_KEY_XF86AudioStop, 0xB2 },
    { XKB_KEY_XF86AudioPlay, 0xB3 },
    { XKB_KEY_XF86AudioPause, 0xB3 },
    { XKB_KEY_XF86Mail, 0xB4 },
    { XKB_KEY_XF86AudioMedia, 0xB5 },
};

struct PositionEntry {
    char const* keyName;
    quint32 virtualKey;
};

constexpr PositionEntry kPunctuationPositions[] = {
    { "AC10", 0xBA },
    { "AE12", 0xBB },
    { "AB08", 0xBC },
    { "AE11", 0xBD },
    { "AB09", 0xBE },
    { "AB10", 0xBF },
    { "TLDE", 0xC0 },
    { "AD11", 0xDB },
    { "BKSL", 0xDC },
    { "AD12", 0xDD },
    { "AC11", 0xDE },
    { "LSGT", 0xE2 },
};
} // namespace

quint32 virtualKeyForKeysym(quint32 keysym)
{
    if (keysym >= XKB_KEY_a && keysym <= XKB_KEY_z)
        return 'A' + (keysym - XKB_KEY_a);
    if (keysym >= XKB_KEY_A && keysym <= XKB_KEY_Z)
        return 'A' + (keysym - XKB_KEY_A);
    if (keysym >= XKB_KEY_0 && keysym <= XKB_KEY_9)
        return '0' + (keysym - XKB_KEY_0);
    if (keysym >= XKB_KEY_KP_0 && keysym <= XKB_KEY_KP_9)
        return vk::Numpad0 + (keysym - XKB_KEY_KP_0);
    if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F24)
        return vk::F1 + (keysym - XKB_KEY_F1);
    for (KeysymEntry const& entry : kNamedKeys) {
        if (entry.keysym == keysym)
            return entry.virtualKey;
    }
    return 0;
}

quint32 keysymForVirtualKey(quint32 virtualKey)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return XKB_KEY_a + (virtualKey - 'A');
    if (virtualKey >= '0' && virtualKey <= '9')
        return XKB_KEY_0 + (virtualKey - '0');
    if (virtualKey >= vk::Numpad0 && virtualKey <= vk::Numpad0 + 9)
        return XKB_KEY_KP_0 + (virtualKey - vk::Numpad0);
    if (virtualKey >= vk::F1 && virtualKey < vk::F1 + 24)
        return XKB_KEY_F1 + (virtualKey - vk::F1);
    for (KeysymEntry const& entry : kNamedKeys) {
        if (entry.virtualKey == virtualKey)
            return entry.keysym;
    }
    return 0;
}

quint32 virtualKeyForKeyPosition(char const* keyName)
{
    if (!keyName)
        return 0;
    for (PositionEntry const& entry : kPunctuationPositions) {
        if (std::strcmp(entry.keyName, keyName) == 0)
            return entry.virtualKey;
    }
    return 0;
}

} // namespace platform::x11vk
