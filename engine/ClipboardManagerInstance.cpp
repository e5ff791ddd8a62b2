// The one clipboard manager of the application, of the kind the preferences ask for. It lives apart
// from the base class so that the base does not depend on the kinds derived from it.
#include "data/PreferencesManager.h"
#include "engine/ClipboardManager.h"
#include "engine/ClipboardManagerDefault.h"
#include "engine/ClipboardManagerLegacy.h"
#include "platform/Platform.h"
#include "tolvu/DebugLog.h"
#include <memory>

namespace {

std::unique_ptr<ClipboardManager> createManager(ClipboardManager::EType type)
{
    if (type == ClipboardManager::Legacy)
        return std::make_unique<ClipboardManagerLegacy>();
    return std::make_unique<ClipboardManagerDefault>();
}

} // namespace

ClipboardManager& ClipboardManager::instance()
{
    setType(PreferencesManager::instance().useLegacyCopyPaste() ? Legacy : Default);
    return *held();
}

void ClipboardManager::setType(EType type)
{
    std::unique_ptr<ClipboardManager>& manager = held();
    if (!manager || manager->type() != type)
        manager = createManager(type);
}

void ClipboardManager::leaveClipboardAtExit()
{
    restorePendingBackupOfCurrentManager();
    if (platform::thePlatform().keepClipboardAfterExit())
        debugLog().addInfo(QStringLiteral("No clipboard manager runs: a helper process keeps the clipboard content "
                                          "until another program takes the clipboard."));
}

void ClipboardManager::restorePendingBackupOfCurrentManager()
{
    if (std::unique_ptr<ClipboardManager> const& manager = held())
        manager->restorePendingBackupNow();
}
