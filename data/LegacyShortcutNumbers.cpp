/*
 * Converts a shortcut to and from three legacy numbers, looking up the key's scan code through the
 * key mapping and the platform.
 */
#include "data/LegacyShortcutNumbers.h"
#include "data/KeyMapping.h"
#include "platform/Platform.h"

namespace {

quint32 scanCodeOfQtKey(int key)
{
    // Without a platform the scan code is 0, which fromShortcut stores as 1.
    if (!platform::hasPlatform())
        return 0;
    quint32 const virtualKey = KeyMapping::instance().virtualKeyFromQtKey(key);
    return virtualKey ? platform::thePlatform().scanCodeForVirtualKey(virtualKey) : 0;
}

} // namespace

LegacyShortcutNumbers LegacyShortcutNumbers::fromShortcut(Shortcut const& shortcut)
{
    quint32 const scanCode = scanCodeOfQtKey(shortcut.key());
    return { quint32(shortcut.key()), quint32(shortcut.modifiers().toInt()), scanCode ? scanCode : 1 };
}

SpShortcut LegacyShortcutNumbers::toShortcut() const
{
    // A key without modifiers also reads back as no shortcut.
    if (keyCode == 0 || modifiers == 0 || scanCode == 0)
        return nullptr;
    auto const shortcut = std::make_shared<Shortcut>(Qt::KeyboardModifiers(int(modifiers)), int(keyCode));
    return shortcut->isValid() ? shortcut : nullptr;
}
