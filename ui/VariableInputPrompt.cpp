/*
 * Asks the engine's input questions with the dialog; a cancel yields no value.
 */
#include "ui/VariableInputPrompt.h"
#include "ui/VariableInputDialog.h"

std::optional<QString> VariableInputPrompt::ask(QString const& prompt)
{
    QString answer;
    if (!VariableInputDialog::run(prompt, answer))
        return std::nullopt;
    return answer;
}
