#include "ui/PrefPane.h"
#include "data/PreferencesManager.h"
#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>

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
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

void PrefPane::setCheckedSilently(QAbstractButton* button, bool checked)
{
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
