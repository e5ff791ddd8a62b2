/*
 * Provides the shared base of the preference panes: a raised, framed panel that rewrites its texts
 * whenever the language changes. It also offers setters that change a control while its signals
 * are blocked, and factories for named child widgets, read-only fields and horizontal rows.
 * Subclasses build their controls with these factories and load values without setting off their
 * own change handlers.
 */
#include "ui/PrefPane.h"
#include "data/PreferencesManager.h"
#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

int const kMaxShortcutLength = 50;
int const kShortcutFieldWidth = 200;

} // namespace

PrefPane::PrefPane(QWidget* parent)
    : QFrame(parent)
    , preferences_(&PreferencesManager::instance())
{
    setMinimumHeight(50);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
}

void PrefPane::changeEvent(QEvent* event)
{
    // Every language change rewrites all texts through the subclass's retranslate before the base
    // handling runs.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

void PrefPane::setCheckedSilently(QAbstractButton* button, bool checked)
{
    // The blocker lifts the block when it leaves scope, after setChecked has run, so toggled is
    // not emitted for this change.
    QSignalBlocker const blocker(button);
    button->setChecked(checked);
}

void PrefPane::setTextSilently(QLineEdit* edit, QString const& text)
{
    QSignalBlocker const blocker(edit);
    edit->setText(text);
}

QString PrefPane::shortcutText(SpShortcut const& shortcut)
{
    return shortcut ? shortcut->toString() : QString();
}

QLineEdit* PrefPane::newReadOnlyEdit(QWidget* parent, char const* objectName)
{
    auto* edit = newChild<QLineEdit>(parent, objectName);
    edit->setReadOnly(true);
    return edit;
}

QLineEdit* PrefPane::newShortcutEdit(QWidget* parent, char const* objectName)
{
    QLineEdit* edit = newReadOnlyEdit(parent, objectName);
    edit->setMinimumWidth(kShortcutFieldWidth);
    // Text longer than 50 characters is cut to 50.
    edit->setMaxLength(kMaxShortcutLength);
    return edit;
}

QHBoxLayout* PrefPane::newRow(QList<QWidget*> const& widgets, char const* objectName, bool stretch)
{
    // The row is returned without a parent; the layout it is added to takes ownership.
    auto* row = new QHBoxLayout;
    row->setObjectName(QLatin1String(objectName));
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    if (stretch)
        row->addStretch(1);
    return row;
}
