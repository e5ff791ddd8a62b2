#ifndef VARNEL_TOLVU_GLOBALSHORTCUTMANAGER_H
#define VARNEL_TOLVU_GLOBALSHORTCUTMANAGER_H

#include "tolvu/Singleton.h"
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

namespace tolvu {

class GlobalShortcut;

/// Owns the program's global shortcuts and hands each hot-key notification of the platform to the
/// shortcut it belongs to, as its triggered() signal, on the main thread. resetForTesting() destroys
/// the application's manager, so that the next use creates one connected to the platform then
/// installed.
class GlobalShortcutManager : public QObject, public Singleton<GlobalShortcutManager> {
    Q_OBJECT
public:
    GlobalShortcutManager();
    ~GlobalShortcutManager() override;

    /// Registers a shortcut and keeps it; null on failure, with the reason in `errorMessage`.
    GlobalShortcut* create(int modifiers, int virtualKey, QString* errorMessage = nullptr);
    /// Unregisters and destroys every shortcut.
    void removeAll();
    int count() const { return int(shortcuts_.size()); }

private:
    void onHotKey(int id);

    std::vector<std::unique_ptr<GlobalShortcut>> shortcuts_; ///< in creation order
};

/// The application's manager, created on first use (after the platform is installed).
GlobalShortcutManager& globalShortcutManager();

} // namespace tolvu

#endif
