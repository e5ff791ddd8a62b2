#ifndef VARNEL_TESTS_SUPPORT_MODALDIALOGS_H
#define VARNEL_TESTS_SUPPORT_MODALDIALOGS_H

#include <QStringList>
#include <QWidget>
#include <QtTest>
#include <functional>

namespace testsupport {

/// Runs `handle` on the next modal window to open (a dialog started with exec(), typically), from
/// inside that dialog's event loop. When none opens within `timeoutMs`, `handle` never runs and,
/// with `failWhenNone`, the test fails; nothing waits for it.
void whenModalDialogOpens(std::function<void(QWidget*)> handle, int timeoutMs = 5000, bool failWhenNone = true);

/// Clicks, in the menu about to open, the entries named by `path` ({"&Insert Variable", "D&ate"}):
/// each entry but the last opens a sub-menu. Runs from inside the menu's event loop; fails the
/// test and closes the menus when an entry is missing or disabled.
void whenMenuOpensClick(QStringList const& path);

/// The widget named `objectName` inside `parent`, of type T; fails the calling test when absent.
template<typename T> T* child(QWidget* parent, QString const& objectName)
{
    T* found = parent ? parent->findChild<T*>(objectName) : nullptr;
    if (!found)
        QTest::qFail(qPrintable(QStringLiteral("no child named %1").arg(objectName)), __FILE__, __LINE__);
    return found;
}

} // namespace testsupport

#endif
