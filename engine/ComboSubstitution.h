#ifndef VARNEL_ENGINE_COMBOSUBSTITUTION_H
#define VARNEL_ENGINE_COMBOSUBSTITUTION_H

#include <QString>

class Combo;

/// How long the program waits after an input prompt closed, so that the application the user
/// types in has the focus back before anything is erased or typed.
constexpr int kPauseAfterInputDialogMs = 300;

/// Replaces the keyword just typed by the combo's evaluated snippet (or, with `insertOnly`, only
/// inserts the snippet), places the cursor at its marker and stamps the combo's last use. Returns
/// false, with nothing typed, when the user cancelled an input prompt, when the window in front
/// before the prompt did not get the focus back, or when a script failed or was not allowed to run:
/// then `problem` (when given) says so in words for the user.
bool performComboSubstitution(Combo& combo, bool insertOnly, QString* problem = nullptr);

#endif
