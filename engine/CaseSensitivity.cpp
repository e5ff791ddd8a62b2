/*
 * Turns CaseSensitivity values into translated labels and ties them to combo boxes through the
 * generic enum combo helpers. The Default entry's label also names the case sensitivity the
 * preferences resolve it to, and that text is built when the combo is filled.
 */
#include "engine/CaseSensitivity.h"
#include "data/PreferencesManager.h"
#include "engine/EnumComboBox.h"
#include "tolvu/DebugLog.h"
#include "tolvu/Exception.h"
#include <QComboBox>
#include <QCoreApplication>

QString caseSensitivityToString(CaseSensitivity sensitivity, bool describeDefault)
{
    switch (sensitivity) {
    case CaseSensitivity::CaseSensitive: return QCoreApplication::translate("CaseSensitivity", "Case-sensitive");
    case CaseSensitivity::CaseInsensitive: return QCoreApplication::translate("CaseSensitivity", "Case-insensitive");
    case CaseSensitivity::Default: {
        QString const text = QCoreApplication::translate("CaseSensitivity", "Default");
        if (!describeDefault)
            return text;
        CaseSensitivity const resolved = PreferencesManager::instance().defaultCaseSensitivity();
        // Gives, for example, "Default (case-insensitive)"; the inner call passes false, so a
        // stored Default cannot recurse again.
        return text + QStringLiteral(" (%1)").arg(caseSensitivityToString(resolved, false).toLower());
    }
    }
    return QCoreApplication::translate("CaseSensitivity", "<Unknown>");
}

void fillCaseSensitivityCombo(QComboBox* box, bool includeDefault)
{
    // The fill takes a contiguous range ending at CaseInsensitive, so Default must come before
    // CaseSensitive in the enum for includeDefault to add just that one entry.
    int const first = int(includeDefault ? CaseSensitivity::Default : CaseSensitivity::CaseSensitive);
    fillEnumComboBox(box, first, int(CaseSensitivity::CaseInsensitive),
        [](int value) { return caseSensitivityToString(CaseSensitivity(value), true); });
}

void selectCaseSensitivityInCombo(QComboBox* box, CaseSensitivity sensitivity, bool blockSignals)
{
    selectEnumValueInComboBox(box, int(sensitivity), int(CaseSensitivity::CaseInsensitive), blockSignals);
}

CaseSensitivity selectedCaseSensitivityInCombo(QComboBox const* box)
{
    std::optional<int> const value = selectedEnumValueInComboBox(box);
    if (!value)
        throw tolvu::Exception(QStringLiteral("Could not find a case sensitivity in a combo."));
    // The unsigned cast wraps a negative value to a large one, so one test rejects values both
    // below zero and above CaseInsensitive; such a value falls back to CaseSensitive with a
    // warning, while an empty selection throws.
    if (unsigned(*value) > unsigned(CaseSensitivity::CaseInsensitive)) {
        debugLog().addWarning(QStringLiteral("Invalid case sensitivity found in combo (value %1)").arg(*value));
        return CaseSensitivity::CaseSensitive;
    }
    return CaseSensitivity(*value);
}
