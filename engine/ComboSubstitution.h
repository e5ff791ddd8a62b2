#ifndef VARNEL_ENGINE_COMBOSUBSTITUTION_H
#define VARNEL_ENGINE_COMBOSUBSTITUTION_H

#include <QString>

class Combo;

/// How long the program waits after an input dialog closed, so that the application the user
/// types in has the focus back before anything is erased or typed.
constexpr int kPauseAfterInputDialogMs = 300;

/// Replaces the keyword just typed by the combo's evaluated snippet (or, with `insertOnly`, only
/// inserts the snippet) and places the cursor at its marker. Returns false, with nothing typed,
/// when the user cancelled an input dialog.
bool performComboSubstitution(Combo& combo, bool insertOnly);

/// The number of Left-arrow presses that bring the cursor from the end of the played snippet back
/// to its last "#{cursor}" marker, 0 when there is none; the markers are removed from `text`.
int takeCursorMarkers(QString& text);

#endif
