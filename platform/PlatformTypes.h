#ifndef VARNEL_PLATFORM_PLATFORMTYPES_H
#define VARNEL_PLATFORM_PLATFORMTYPES_H

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <array>

// The small vocabulary that crosses the platform interface. It is the vocabulary of the Windows
// keyboard and clipboard APIs, because that is what the engine's rules are written in; other back
// ends translate into it.
namespace platform {

/// Virtual-key codes used by the engine.
namespace vk {
constexpr quint32 Back = 0x08, Tab = 0x09, Clear = 0x0C, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12,
                  Pause = 0x13, Capital = 0x14, Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23,
                  Home = 0x24, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D, Delete = 0x2E,
                  LWin = 0x5B, RWin = 0x5C, Apps = 0x5D, Numpad0 = 0x60, F1 = 0x70, NumLock = 0x90, LShift = 0xA0,
                  RShift = 0xA1, LControl = 0xA2, RControl = 0xA3, LMenu = 0xA4, RMenu = 0xA5;
} // namespace vk

/// Window messages of the hooks.
namespace msg {
constexpr quint32 KeyDown = 0x0100, KeyUp = 0x0101, SysKeyDown = 0x0104, SysKeyUp = 0x0105, MouseMove = 0x0200,
                  LButtonDown = 0x0201, LButtonUp = 0x0202, RButtonDown = 0x0204, RButtonUp = 0x0205,
                  MButtonDown = 0x0207, MButtonUp = 0x0208, MouseWheel = 0x020A, XButtonDown = 0x020B,
                  MouseHWheel = 0x020E;
} // namespace msg

/// Modifier mask of system-wide hot keys.
namespace hotkeymod {
constexpr quint32 Alt = 1, Control = 2, Shift = 4, Win = 8;
}

/// Standard clipboard format numbers.
namespace clipformat {
constexpr quint32 Text = 1, Bitmap = 2, UnicodeText = 13, Dib = 8, HDrop = 15, Locale = 16;
}

/// One keyboard event as the keyboard hook sees it. `hasData` is false for an event that carried
/// no hook data (it is passed on untouched).
struct KeyboardHookEvent {
    quint32 message = msg::KeyDown;
    bool hasData = true;
    quint32 virtualKey = 0;
    quint32 scanCode = 0;
};

/// One mouse event as the mouse hook sees it.
struct MouseHookEvent {
    quint32 message = msg::LButtonDown;
};

/// One key-down event with the keyboard state in the layout ToUnicode expects.
struct KeyStroke {
    quint32 virtualKey = 0;
    quint32 scanCode = 0;
    std::array<quint8, 256> keyboardState {};
};

/// How a key stroke is translated.
enum class TranslationRequest {
    /// With the layout of the foreground application, leaving its dead-key state alone.
    ForegroundLayoutKeepState,
    /// With the program's own layout, leaving the dead-key state alone.
    OwnLayoutKeepState,
    /// With the program's own layout, consuming the dead-key state (legacy translation).
    OwnLayoutConsumeState,
};

/// One synthetic keyboard event.
struct SyntheticInput {
    enum class Kind { VirtualKey, UnicodeUnit };
    Kind kind = Kind::VirtualKey;
    quint32 virtualKey = 0;
    quint32 scanCode = 0;
    char16_t unicodeUnit = 0;
    bool keyUp = false;

    static SyntheticInput key(quint32 virtualKey, quint32 scanCode, bool keyUp)
    {
        return { Kind::VirtualKey, virtualKey, scanCode, 0, keyUp };
    }
    static SyntheticInput unit(char16_t unit, bool keyUp) { return { Kind::UnicodeUnit, 0, 0, unit, keyUp }; }
    bool operator==(SyntheticInput const& other) const
    {
        return kind == other.kind && virtualKey == other.virtualKey && unicodeUnit == other.unicodeUnit
            && keyUp == other.keyUp;
    }
};

/// What the engine needs to know about the window that has the keyboard focus.
struct ForegroundWindowInfo {
    bool exists = false;
    quint64 windowId = 0;
    qint64 processId = 0;
    QString executablePath; ///< full path of the process's executable, empty when unknown
    QString className;
    QRect rect;
};

/// A clipboard format that asks clipboard managers and the system's clipboard history to leave out
/// the content it comes with. `formatName` is registered with registerClipboardFormat();
/// `mimeType` names the same format for Qt's MIME data.
struct ClipboardPrivacyMark {
    QString formatName;
    QString mimeType;
    QByteArray data;
};

} // namespace platform

#endif
