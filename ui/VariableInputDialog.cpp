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

void VariableInputDialog::done(int result)
{
    closing_ = true;
    QInputDialog::done(result);
    closing_ = false;
}

void VariableInputDialog::changeEvent(QEvent* event)
{
    // Closing the dialog takes its focus away too, at once or a moment later: that loss must not
    // turn the user's answer into a cancel.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && !closing_)
        reject();
    QInputDialog::changeEvent(event);
}
