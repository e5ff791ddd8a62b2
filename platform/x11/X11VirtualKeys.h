#ifndef VARNEL_PLATFORM_X11_X11VIRTUALKEYS_H
#define VARNEL_PLATFORM_X11_X11VIRTUALKEYS_H

#include <QtGlobal>

// How X keys are named in the virtual-key vocabulary of the engine.
namespace platform::x11vk {

/// The virtual key of a named key (Return, F5, Shift_L, KP_3, ...) or of a letter or digit keysym;
/// 0 when the keysym has no virtual key of its own.
quint32 virtualKeyForKeysym(quint32 keysym);

/// The keysym that names `virtualKey` (the first of the named keys that has it, a lowercase letter,
/// a digit); 0 when there is none. The media and browser keys have their XF86 keysyms.
quint32 keysymForVirtualKey(quint32 virtualKey);

/// The virtual key of a punctuation key by its position on the keyboard (the XKB key name such as
/// "AC10"), as layouts number them: 0xBA-0xC0, 0xDB-0xDF and 0xE2; 0 for any other key.
quint32 virtualKeyForKeyPosition(char const* keyName);

} // namespace platform::x11vk

#endif
