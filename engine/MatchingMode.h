#ifndef VARNEL_ENGINE_MATCHINGMODE_H
#define VARNEL_ENGINE_MATCHINGMODE_H

#include <QString>

class QComboBox;

/// How a combo keyword is compared with the typed text: the whole word (strict) or its end (loose).
/// Default defers to the preference DefaultMatchingMode. The numbers are stored in files.
enum class MatchingMode : int {
    Default = 0,
    Strict = 1,
    Loose = 2,
};

/// "Strict", "Loose" or "Default"; with `describeDefault`, Default names the application default too,
/// as in "Default (strict)". An unknown value is logged and shown as "<Unknown>".
QString matchingModeToString(MatchingMode mode, bool describeDefault);
/// Refills the box (signals blocked) with one item per mode, data = the mode as an integer.
void fillMatchingModeCombo(QComboBox* box, bool includeDefault);
void selectMatchingModeInCombo(QComboBox* box, MatchingMode mode, bool blockSignals);
/// The current item's mode; Default, with a logged warning, when the item holds none.
MatchingMode selectedMatchingModeInCombo(QComboBox const* box);

#endif
