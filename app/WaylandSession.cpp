#include "app/WaylandSession.h"
#include "data/PreferencesManager.h"
#include "tolvu/DebugLog.h"
#include "tolvu/widgets/Dialogs.h"
#include <QGuiApplication>

bool WaylandSession::isWaylandSession()
{
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void WaylandSession::preferXWayland()
{
    if (isWaylandSession() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

void WaylandSession::tellUser()
{
    if (!isWaylandSession())
        return;
    bool const underXWayland = QGuiApplication::platformName() == QLatin1String("xcb");
    debugLog().addWarning(underXWayland
            ? QStringLiteral("Wayland session: Varnel runs under XWayland and substitutes combos in XWayland "
                             "applications only.")
            : QStringLiteral("Wayland session without XWayland: combos are not substituted."));
    PreferencesManager& preferences = PreferencesManager::instance();
    if (preferences.waylandNoticeShown())
        return;
    tolvu::Dialogs::information(nullptr, tr("Wayland session"), noticeText(underXWayland), QMessageBox::Ok);
    preferences.setWaylandNoticeShown();
}

QString WaylandSession::noticeText(bool runsUnderXWayland)
{
    if (!runsUnderXWayland)
        return tr("Your desktop runs Wayland without XWayland. Wayland does not let Varnel see what you type or "
                  "type for you, so combos are not substituted. You can still edit your combos, and use them "
                  "from the picker by copying them.");
    return tr("Your desktop runs Wayland. Varnel substitutes combos in applications that run under XWayland "
              "(many older, Java, Wine and Electron applications). In applications that use Wayland directly, "
              "Varnel cannot see what you type and cannot type for you, so combos are not substituted there.");
}
