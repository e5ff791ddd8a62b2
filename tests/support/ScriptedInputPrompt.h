#ifndef VARNEL_TESTS_SUPPORT_SCRIPTEDINPUTPROMPT_H
#define VARNEL_TESTS_SUPPORT_SCRIPTEDINPUTPROMPT_H

#include "engine/InputPrompt.h"
#include <QStringList>
#include <functional>

namespace testsupport {

/// Answers the engine's #{input:...} questions from a list, in order; a question without an
/// answer left is cancelled. Every question asked is kept.
class ScriptedInputPrompt : public InputPrompt {
public:
    /// Installs a new scripted prompt and returns it (owned by the engine until replaced).
    static ScriptedInputPrompt& install();

    std::optional<QString> ask(QString const& prompt) override;

    QStringList answers;
    QStringList prompts;
    /// Runs while a question is open, as the user types meanwhile (null: nothing).
    std::function<void()> whileAsking;
};

} // namespace testsupport

#endif
