#ifndef VARNEL_UI_REQUIREDFIELDTEXT_H
#define VARNEL_UI_REQUIREDFIELDTEXT_H

#include <QString>

class QLabel;

// The labels of the editing dialogs: right-aligned in front of their field, and a blue raised bullet
// in front of the fields that must be filled in (explained by a "Required fields" note).

/// `text` with the bullet of a required field in front, as rich text.
QString requiredFieldText(QString const& text);
/// A label for a form row: rich text, right-aligned, vertically centred.
QLabel* formLabel(QString const& objectName);

#endif
