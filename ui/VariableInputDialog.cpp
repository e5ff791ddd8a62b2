#include "ui/VariableInputDialog.h"
#include <QEvent>

VariableInputDialog::VariableInputDialog(QString const& prompt)
    : QInputDialog(nullptr, Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setInputMode(QInputDialog::TextInput);
    setLabelText(prompt);
}

bool VariableInputDialog::run(QString const& prompt, QString& answer)
{
    VariableInputDialog dialog(prompt);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    answer = dialog.textValue();
    return true;
}

void VariableInputDialog::showEvent(QShowEvent* event)
{
    raise();
    activateWindow();
    QInputDialog::showEvent(event);
}

void VariableInputDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        reject();
    QInputDialog::changeEvent(event);
}
