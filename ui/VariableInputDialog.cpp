#include "ui/VariableInputDialog.h"
#include <QEvent>
#include <QLineEdit>

VariableInputDialog::VariableInputDialog(QString const& prompt)
    : QInputDialog(nullptr, Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setInputMode(QInputDialog::TextInput);
    setLabelText(prompt);
    // Answers are names, addresses, order numbers: room for them without scrolling. The dialog's
    // layout sets its size from the field's, so the field is made wide.
    setTextEchoMode(QLineEdit::Normal); // makes the field
    if (auto* const field = findChild<QLineEdit*>())
        field->setMinimumWidth(kMinimumFieldWidth);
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
