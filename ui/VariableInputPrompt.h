#ifndef VARNEL_UI_VARIABLEINPUTPROMPT_H
#define VARNEL_UI_VARIABLEINPUTPROMPT_H

#include "engine/InputPrompt.h"

/// The engine's #{input:...} questions, asked with the variable input dialog.
class VariableInputPrompt : public InputPrompt {
public:
    std::optional<QString> ask(QString const& prompt) override;
};

#endif
