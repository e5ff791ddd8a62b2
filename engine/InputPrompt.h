#ifndef VARNEL_ENGINE_INPUTPROMPT_H
#define VARNEL_ENGINE_INPUTPROMPT_H

#include <QString>
#include <memory>
#include <optional>

/// Asks the user for the text of an #{input:...} variable. Only the user interface can ask, so it
/// installs the prompt at start-up; tests install a scripted one. Without a prompt every question
/// counts as cancelled, so nothing is typed on a guess.
class InputPrompt {
public:
    virtual ~InputPrompt() = default;
    /// The user's answer, or nothing when the question was cancelled.
    virtual std::optional<QString> ask(QString const& prompt) = 0;

    /// The installed prompt, or null.
    static InputPrompt* current();
    /// Installs `prompt` and gives back the one it replaces.
    static std::unique_ptr<InputPrompt> install(std::unique_ptr<InputPrompt> prompt);
};

#endif
