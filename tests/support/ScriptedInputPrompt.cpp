/*
 * Replaces the engine's input prompt with one that records each question and runs the optional
 * whileAsking hook. It then returns the next queued answer, or nullopt once the answers run out.
 */
#include "support/ScriptedInputPrompt.h"

namespace testsupport {

ScriptedInputPrompt& ScriptedInputPrompt::install()
{
    auto prompt = std::make_unique<ScriptedInputPrompt>();
    ScriptedInputPrompt& installed = *prompt;
    InputPrompt::install(std::move(prompt));
    return installed;
}

std::optional<QString> ScriptedInputPrompt::ask(QString const& prompt)
{
    prompts.append(prompt);
    if (whileAsking)
        whileAsking();
    if (answers.isEmpty())
        return std::nullopt;
    return answers.takeFirst();
}

} // namespace testsupport
