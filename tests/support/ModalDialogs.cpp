/*
 * Lets a test act on a modal dialog or popup menu that a blocking call is about to open. Each
 * request schedules a chain of single-shot timers on the application every 10 ms. These timers
 * keep firing inside the nested event loop of exec() or of the menu, until a new visible widget
 * appears or the polls run out. Menu paths are clicked one level at a time, and each level waits
 * for a popup other than the one before it.
 */
#include "support/ModalDialogs.h"
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace testsupport {

namespace {

int const kPollMs = 10;
// 500 polls of 10 ms, so each menu level waits about 5 seconds.
int const kGiveUpAfterPolls = 500;

/// Polls until `ready` gives a widget, then runs `action` on it; gives up after `left` more polls,
/// failing the test when `what` is not empty.
void poll(std::function<QWidget*()> ready, std::function<void(QWidget*)> action, QString const& what, int left)
{
    QTimer::singleShot(kPollMs, qApp, [ready, action, what, left] {
        if (QWidget* widget = ready()) {
            action(widget);
            return;
        }
        if (left > 0) {
            poll(ready, action, what, left - 1);
            return;
        }
        if (!what.isEmpty())
            QTest::qFail(qPrintable(QStringLiteral("%1 never opened").arg(what)), __FILE__, __LINE__);
    });
}

QAction* menuEntry(QMenu* menu, QString const& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

void clickMenuPath(QStringList path, QMenu* previous)
{
    poll(
        [previous]() -> QWidget* {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // Excluding `previous` keeps a level from matching the menu just clicked while its
            // sub-menu has not shown yet.
            return menu && menu != previous && menu->isVisible() ? menu : nullptr;
        },
        [path](QWidget* widget) {
            auto* menu = static_cast<QMenu*>(widget);
            QAction* action = menuEntry(menu, path.front());
            if (!action || !action->isEnabled()) {
                QTest::qFail(qPrintable(QStringLiteral("menu entry %1 is missing or disabled").arg(path.front())),
                    __FILE__, __LINE__);
                // Closes every open popup so the menu's event loop ends and the test goes on past
                // its blocking call.
                while (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
                return;
            }
            menu->setActiveAction(action);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            if (path.size() > 1)
                clickMenuPath(path.mid(1), menu);
        },
        QStringLiteral("menu for ") + path.front(), kGiveUpAfterPolls);
}

} // namespace

void whenModalDialogOpens(std::function<void(QWidget*)> handle, int timeoutMs, bool failWhenNone)
{
    // Taken before polling, so a modal widget already open is not mistaken for the new one; the
    // QPointer turns null if it is destroyed meanwhile.
    QPointer<QWidget> const before = QApplication::activeModalWidget();
    poll(
        [before]() -> QWidget* {
            QWidget* modal = QApplication::activeModalWidget();
            return modal && modal != before && modal->isVisible() ? modal : nullptr;
        },
        handle, failWhenNone ? QStringLiteral("A modal dialog") : QString(), timeoutMs / kPollMs);
}

void whenMenuOpensClick(QStringList const& path)
{
    clickMenuPath(path, nullptr);
}

} // namespace testsupport
