#ifndef VARNEL_ENGINE_CASESENSITIVITY_H
#define VARNEL_ENGINE_CASESENSITIVITY_H

#include <QString>

class QComboBox;

/// Whether a combo keyword is matched with or without regard to case. Default defers to the
/// preference DefaultCaseSensitivity. The numbers are stored in files.
enum class CaseSensitivity : int {
    Default = 0,
    CaseSensitive = 1,
    CaseInsensitive = 2,
};

/// "Case-sensitive", "Case-insensitive" or "Default"; with `describeDefault`, Default names the
/// application default too, as in "Default (case-insensitive)". An unknown value gives "<Unknown>".
QString caseSensitivityToString(CaseSensitivity sensitivity, bool describeDefault);
/// Refills the box (signals blocked) with one item per value, data = the value as an integer.
void fillCaseSensitivityCombo(QComboBox* box, bool includeDefault);
void selectCaseSensitivityInCombo(QComboBox* box, CaseSensitivity sensitivity, bool blockSignals);
/// The current item's value. Throws tolvu::Exception when the item holds none; an out-of-range value
/// is logged and read as CaseSensitive.
CaseSensitivity selectedCaseSensitivityInCombo(QComboBox const* box);

#endif
