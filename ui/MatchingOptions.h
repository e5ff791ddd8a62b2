#ifndef VARNEL_UI_MATCHINGOPTIONS_H
#define VARNEL_UI_MATCHINGOPTIONS_H

#include "data/CaseSensitivity.h"
#include "data/MatchingMode.h"
#include <QString>

class QComboBox;

// How the two per-combo matching options (matching mode and case sensitivity) are shown: their
// texts and the combo boxes that offer them, with the item data holding the value as an integer.

/// "Strict", "Loose" or "Default"; with `describeDefault`, Default names the application default too,
/// as in "Default (strict)". An unknown value is logged and shown as "<Unknown>".
QString matchingModeToString(MatchingMode mode, bool describeDefault);
/// "Case-sensitive", "Case-insensitive" or "Default"; with `describeDefault`, Default names the
/// application default too, as in "Default (case-insensitive)". An unknown value gives "<Unknown>".
QString caseSensitivityToString(CaseSensitivity sensitivity, bool describeDefault);

/// Refill the box (signals blocked) with one item per value.
void fillMatchingModeCombo(QComboBox* box, bool includeDefault);
void fillCaseSensitivityCombo(QComboBox* box, bool includeDefault);
/// Make current the item of the value; nothing changes when the box does not offer it.
void selectMatchingModeInCombo(QComboBox* box, MatchingMode mode, bool blockSignals);
void selectCaseSensitivityInCombo(QComboBox* box, CaseSensitivity sensitivity, bool blockSignals);
/// The current item's mode; Default, with a logged warning, when the item holds none.
MatchingMode selectedMatchingModeInCombo(QComboBox const* box);
/// The current item's value. Throws tolvu::Exception when the item holds none; an out-of-range value
/// is logged and read as CaseSensitive.
CaseSensitivity selectedCaseSensitivityInCombo(QComboBox const* box);

#endif
