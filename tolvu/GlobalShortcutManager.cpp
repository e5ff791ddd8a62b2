/*
 * Connects the platform's hot-key callback to the shortcuts this manager owns. The constructor
 * installs a handler that calls onHotKey(), which emits triggered() on the first shortcut with a
 * matching id and ignores unknown ids.
 */
#include "tolvu/GlobalShortcutManager.h"
#include "platform/Platform.h"
#include "tolvu/Exception.h"
#include "tolvu/GlobalShortcut.h"

namespace tolvu {

GlobalShortcutManager& globalShortcutManager()
{
    return GlobalShortcutManager::instance();
}

GlobalShortcutManager::GlobalShortcutManager()
{
    if (platform::hasPlatform())
        platform::thePlatform().setHotKeyHandler([this](int id) { onHotKey(id); });
}

GlobalShortcutManager::~GlobalShortcutManager()
{
    // Shortcuts are destroyed while the handler still points here; after this, the platform keeps
    // no reference to the manager.
    removeAll();
    if (platform::hasPlatform())
        platform::thePlatform().setHotKeyHandler(nullptr);
}

GlobalShortcut* GlobalShortcutManager::create(int modifiers, int virtualKey, QString* errorMessage)
{
    try {
        // If the GlobalShortcut constructor throws, nothing has been added to the vector yet.
        shortcuts_.push_back(std::make_unique<GlobalShortcut>(modifiers, virtualKey));
        return shortcuts_.back().get();
    } catch (Exception const& exception) {
        if (errorMessage)
            *errorMessage = exception.messageText();
        return nullptr;
    }
}

void GlobalShortcutManager::removeAll()
{
    shortcuts_.clear();
}

void GlobalShortcutManager::onHotKey(int id)
{
    for (std::unique_ptr<GlobalShortcut> const& shortcut : shortcuts_) {
        if (shortcut->id() == id) {
            emit shortcut->triggered();
            return;
        }
    }
}

} // namespace tolvu
