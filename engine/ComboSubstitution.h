#ifndef VARNEL_ENGINE_COMBOSUBSTITUTION_H
#define VARNEL_ENGINE_COMBOSUBSTITUTION_H

class Combo;

/// How long the program waits after an input prompt closed, so that the application the user
/// types in has the focus back before anything is erased or typed.
constexpr int kPauseAfterInputDialogMs = 300;

/// Replaces the keyword just typed by the combo's evaluated snippet (or, with `insertOnly`, only
/// inserts the snippet), places the cursor at its marker and stamps the combo's last use. Returns
/// false, with nothing typed, when the user cancelled an input prompt or when the window in front
/// before the prompt did not get the focus back.
bool performComboSubstitution(Combo& combo, bool insertOnly);

#endif
