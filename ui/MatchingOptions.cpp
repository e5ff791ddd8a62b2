/*
 * Turns the matching mode and case sensitivity enums into display text and moves them in and out
 * of combo boxes, where each item's data is the enum's integer value. The fill functions walk the
 * enum from the first offered value to the last and label each item through the ToString
 * functions, so item order follows the enum's numeric order. The select and read functions find
 * items by that integer data. The read functions check the integer's range before casting it back
 * to the enum.
 */
#include "ui/MatchingOptions.h"
#include "data/PreferencesManager.h"
#include "tolvu/DebugLog.h"
#include "tolvu/Exception.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QSignalBlocker>
#include <optional>

namespace {

// The context is chosen at run time, which the translation tools cannot follow.
char const* const kDefaultTexts[]
    = { QT_TRANSLATE_NOOP("MatchingMode", "Default"), QT_TRANSLATE_NOOP("CaseSensitivity", "Default") };

/// "Default", followed by the application default in brackets when asked to describe it.
QString defaultText(char const* context, bool describeDefault, QString const& resolvedText)
{
    QString const text = QCoreApplication::translate(context, kDefaultTexts[0]);
    // With describeDefault the resolved name is lowercased into brackets: "Strict" becomes
    // "Default (strict)".
    return describeDefault ? text + QStringLiteral(" (%1)").arg(resolvedText.toLower()) : text;
}

template<typename Enum, typename ToText> void fillCombo(QComboBox* box, Enum first, Enum last, ToText toText)
{
    // A null box is ignored, as in the other helpers here.
    if (!box)
        return;
    // Blocking signals keeps clear() and addItem() from emitting index changes to the box's
    // listeners while it is rebuilt.
    QSignalBlocker const blocker(box);
    box->clear();
    // Counts through the integer values from first to last inclusive, so every value in that range
    // gets an item; each label is made with describeDefault set.
    for (int value = int(first); value <= int(last); ++value)
        box->addItem(toText(Enum(value), true), value);
}

void selectValueInCombo(QComboBox* box, int value, bool blockSignals)
{
    if (!box)
        return;
    int const index = box->findData(value);
    if (index < 0)
        return;
    // A QSignalBlocker on nullptr blocks nothing, so with blockSignals false the index change is
    // emitted as usual.
    QSignalBlocker const blocker(blockSignals ? box : nullptr);
    box->setCurrentIndex(index);
}

/// The current item's data, or nothing when there is no current item or its data is not an integer.
std::optional<int> selectedValueInCombo(QComboBox const* box)
{
    if (!box)
        return std::nullopt;
    QVariant const data = box->currentData();
    bool ok = false;
    int const value = data.toInt(&ok);
    // With no current item, currentData() is an invalid QVariant, which this rejects.
    if (data.isNull() || !ok)
        return std::nullopt;
    return value;
}

} // namespace

QString matchingModeToString(MatchingMode mode, bool describeDefault)
{
    switch (mode) {
    case MatchingMode::Strict: return QCoreApplication::translate("MatchingMode", "Strict");
    case MatchingMode::Loose: return QCoreApplication::translate("MatchingMode", "Loose");
    case MatchingMode::Default:
        // The application default is named with describeDefault false, so the recursion goes at
        // most one level deep; if that default is itself Default, the plain "Default" comes back.
        return defaultText("MatchingMode", describeDefault,
            describeDefault ? matchingModeToString(PreferencesManager::instance().defaultMatchingMode(), false)
                            : QString());
    }
    // Reached only when the switch matched no case, that is, for a value outside the enum's named
    // values.
    debugLog().addWarning(QStringLiteral("Unknown matching mode with value %1").arg(int(mode)));
    return QCoreApplication::translate("MatchingMode", "<Unknown>");
}

QString caseSensitivityToString(CaseSensitivity sensitivity, bool describeDefault)
{
    switch (sensitivity) {
    case CaseSensitivity::CaseSensitive: return QCoreApplication::translate("CaseSensitivity", "Case-sensitive");
    case CaseSensitivity::CaseInsensitive: return QCoreApplication::translate("CaseSensitivity", "Case-insensitive");
    case CaseSensitivity::Default:
        return defaultText("CaseSensitivity", describeDefault,
            describeDefault ? caseSensitivityToString(PreferencesManager::instance().defaultCaseSensitivity(), false)
                            : QString());
    }
    return QCoreApplication::translate("CaseSensitivity", "<Unknown>");
}

void fillMatchingModeCombo(QComboBox* box, bool includeDefault)
{
    // Starting the range at Default takes it in; starting at Strict leaves it out, since Default
    // comes before Strict in the integer order the loop walks.
    fillCombo(
        box, includeDefault ? MatchingMode::Default : MatchingMode::Strict, MatchingMode::Loose, &matchingModeToString);
}

void fillCaseSensitivityCombo(QComboBox* box, bool includeDefault)
{
    fillCombo(box, includeDefault ? CaseSensitivity::Default : CaseSensitivity::CaseSensitive,
        CaseSensitivity::CaseInsensitive, &caseSensitivityToString);
}

void selectMatchingModeInCombo(QComboBox* box, MatchingMode mode, bool blockSignals)
{
    selectValueInCombo(box, int(mode), blockSignals);
}

void selectCaseSensitivityInCombo(QComboBox* box, CaseSensitivity sensitivity, bool blockSignals)
{
    selectValueInCombo(box, int(sensitivity), blockSignals);
}

MatchingMode selectedMatchingModeInCombo(QComboBox const* box)
{
    std::optional<int> const value = selectedValueInCombo(box);
    if (!value) {
        debugLog().addWarning(QStringLiteral("Could not find a matching mode in a matching mode combo."));
        return MatchingMode::Default;
    }
    // The unsigned cast makes negative values fail the same test: -1 becomes the largest unsigned
    // value and is rejected.
    if (unsigned(*value) > unsigned(MatchingMode::Loose)) {
        debugLog().addWarning(QStringLiteral("Invalid matching mode found in combo (value %1)").arg(*value));
        return MatchingMode::Default;
    }
    return MatchingMode(*value);
}

CaseSensitivity selectedCaseSensitivityInCombo(QComboBox const* box)
{
    std::optional<int> const value = selectedValueInCombo(box);
    // Unlike the matching mode reader, a missing value here is thrown rather than read as Default.
    if (!value)
        throw tolvu::Exception(QStringLiteral("Could not find a case sensitivity in a combo."));
    if (unsigned(*value) > unsigned(CaseSensitivity::CaseInsensitive)) {
        debugLog().addWarning(QStringLiteral("Invalid case sensitivity found in combo (value %1)").arg(*value));
        return CaseSensitivity::CaseSensitive;
    }
    return CaseSensitivity(*value);
}
