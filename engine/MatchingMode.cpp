/*
 * Converts matching modes to display text and moves them in and out of combo boxes, storing each
 * mode as its integer value through the shared enum combo helpers.
 */
#include "engine/MatchingMode.h"
#include "data/PreferencesManager.h"
#include "engine/EnumComboBox.h"
#include "tolvu/DebugLog.h"
#include <QComboBox>
#include <QCoreApplication>
#include <limits>

QString matchingModeToString(MatchingMode mode, bool describeDefault)
{
    switch (mode) {
    case MatchingMode::Strict: return QCoreApplication::translate("MatchingMode", "Strict");
    case MatchingMode::Loose: return QCoreApplication::translate("MatchingMode", "Loose");
    case MatchingMode::Default: {
        QString const text = QCoreApplication::translate("MatchingMode", "Default");
        if (!describeDefault)
            return text;
        MatchingMode const resolved = PreferencesManager::instance().defaultMatchingMode();
        // Default is resolved through the preferences and appended in lower case, as in "Default
        // (strict)". describeDefault is false in the recursion, so this goes only one level deep.
        return text + QStringLiteral(" (%1)").arg(matchingModeToString(resolved, false).toLower());
    }
    }
    debugLog().addWarning(QStringLiteral("Unknown matching mode with value %1").arg(int(mode)));
    return QCoreApplication::translate("MatchingMode", "<Unknown>");
}

void fillMatchingModeCombo(QComboBox* box, bool includeDefault)
{
    // Default is 0 and Strict is 1, so including Default only starts the range one lower, and
    // Loose is always the last item.
    int const first = int(includeDefault ? MatchingMode::Default : MatchingMode::Strict);
    fillEnumComboBox(box, first, int(MatchingMode::Loose),
        [](int value) { return matchingModeToString(MatchingMode(value), true); });
}

void selectMatchingModeInCombo(QComboBox* box, MatchingMode mode, bool blockSignals)
{
    selectEnumValueInComboBox(box, int(mode), std::numeric_limits<int>::max(), blockSignals);
}

MatchingMode selectedMatchingModeInCombo(QComboBox const* box)
{
    std::optional<int> const value = selectedEnumValueInComboBox(box);
    if (!value) {
        debugLog().addWarning(QStringLiteral("Could not find a matching mode in a matching mode combo."));
        return MatchingMode::Default;
    }
    // The unsigned cast also rejects negative values: -1 becomes a huge number and fails the test,
    // so only 0 to 2 get through.
    if (unsigned(*value) > unsigned(MatchingMode::Loose)) {
        debugLog().addWarning(QStringLiteral("Invalid matching mode found in combo (value %1)").arg(*value));
        return MatchingMode::Default;
    }
    return MatchingMode(*value);
}
