#include "tolvu/GlobalShortcut.h"
#include "platform/Platform.h"
#include "tolvu/Exception.h"
#include <limits>

namespace tolvu {

GlobalShortcut::GlobalShortcut(int modifiers, int virtualKey, QObject* parent)
    : QObject(parent)
    , id_(newId())
{
    if (id_ <= 0)
        throw Exception(QStringLiteral("Could not obtain an ID for the global shortcut to trigger combos."));
    // The platform's hot keys never repeat while held, so no extra flag is needed for that.
    quint32 const knownModifiers = quint32(modifiers) & 0xF;
    if (!platform::hasPlatform() || !platform::thePlatform().registerHotKey(id_, knownModifiers, quint32(virtualKey)))
        throw Exception(QStringLiteral("Could not register global shortcut for combos."));
}

GlobalShortcut::~GlobalShortcut()
{
    if (platform::hasPlatform())
        platform::thePlatform().unregisterHotKey(id_);
}

int GlobalShortcut::newId()
{
    // Ids are never reused within the process, like the atoms of the system they stand in for.
    static int lastId = 0;
    if (lastId == std::numeric_limits<int>::max())
        return 0;
    return ++lastId;
}

} // namespace tolvu
