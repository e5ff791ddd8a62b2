#ifndef VARNEL_APP_AUTOSTART_H
#define VARNEL_APP_AUTOSTART_H

#include <QString>

/// Keeps the user's login start list in step with the AutoStartAtLogin preference: an entry named
/// after the program pointing at the installed executable while the user wants it (repaired when it
/// points elsewhere), no entry otherwise. Nothing of this runs in portable mode.
class AutoStart {
public:
    /// The canonical path of the installed executable as the installation recorded it ("AppExePath"),
    /// else the running executable, with a warning.
    static QString installedApplicationPath();
    static void applyAutoStartSetting();
    /// Applies the preference now and whenever it changes.
    static void followPreferences();

private:
    static void registerApplication(QString const& registeredPath, bool registered);
    static void unregisterApplication(QString const& registeredPath, bool registered);
};

#endif
