/*
 * Shows a window at start-up without taking the focus, then activates it once it is on screen
 * unless another program's window has come to the front meanwhile. The static entry point shows
 * the window and creates a helper parented to it; the helper either filters the window handle's
 * events until an expose arrives or acts at once, and deletes itself after its single decision.
 */
#include "ui/StartUpActivation.h"
#include "platform/Platform.h"
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// True only when a window is in front, it differs from the launch-time one and it belongs to
// another process; Varnel's own windows never count.
bool anotherProgramCameToFront(quint64 windowInFrontAtLaunch)
{
    platform::ForegroundWindowInfo const inFront = platform::thePlatform().foregroundWindow();
    if (!inFront.exists || inFront.windowId == windowInFrontAtLaunch)
        return false;
    return inFront.processId != QCoreApplication::applicationPid();
}

} // namespace

StartUpActivation::StartUpActivation(QWidget* window, quint64 windowInFrontAtLaunch)
    : QObject(window)
    , window_(window)
    , windowInFrontAtLaunch_(windowInFrontAtLaunch)
{
}

void StartUpActivation::showWithoutTakingFocusFromOthers(QWidget* window, quint64 windowInFrontAtLaunch)
{
    bool const wasWithoutActivating = window->testAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->show();
    window->setAttribute(Qt::WA_ShowWithoutActivating, wasWithoutActivating);
    auto* activation = new StartUpActivation(window, windowInFrontAtLaunch);
    QWindow* handle = window->windowHandle();
    if (handle && !handle->isExposed())
        handle->installEventFilter(activation);
    else
        activation->activateUnlessFocusMoved();
}

bool StartUpActivation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
        watched->removeEventFilter(this);
        activateUnlessFocusMoved();
    }
    return false;
}

void StartUpActivation::activateUnlessFocusMoved()
{
    if (window_ && window_->isVisible() && !anotherProgramCameToFront(windowInFrontAtLaunch_)) {
        window_->raise();
        window_->activateWindow();
    }
    deleteLater();
}
