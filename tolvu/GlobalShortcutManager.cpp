#include "tolvu/GlobalShortcutManager.h"
#include "platform/Platform.h"
#include "tolvu/Exception.h"
#include "tolvu/GlobalShortcut.h"

namespace tolvu {

namespace {
std::unique_ptr<GlobalShortcutManager>& theManager()
{
    static std::unique_ptr<GlobalShortcutManager> manager;
    return manager;
}
} // namespace

GlobalShortcutManager& globalShortcutManager()
{
    if (!theManager())
        theManager() = std::make_unique<GlobalShortcutManager>();
    return *theManager();
}

void GlobalShortcutManager::resetForTesting()
{
    theManager().reset();
}

GlobalShortcutManager::GlobalShortcutManager()
{
    if (platform::hasPlatform())
        platform::thePlatform().setHotKeyHandler([this](int id) { onHotKey(id); });
}

GlobalShortcutManager::~GlobalShortcutManager()
{
    removeAll();
    if (platform::hasPlatform())
        platform::thePlatform().setHotKeyHandler(nullptr);
}

GlobalShortcut* GlobalShortcutManager::create(int modifiers, int virtualKey, QString* errorMessage)
{
    try {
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
