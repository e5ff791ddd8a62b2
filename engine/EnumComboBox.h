#ifndef VARNEL_ENGINE_ENUMCOMBOBOX_H
#define VARNEL_ENGINE_ENUMCOMBOBOX_H

#include <QString>
#include <functional>
#include <optional>

class QComboBox;

// Shared mechanics of the combo boxes that offer the values of a small enumeration (matching mode,
// case sensitivity): the item data is the value as an integer.

/// Clears the box (signals blocked) and adds the values first…last with their texts.
void fillEnumComboBox(QComboBox* box, int first, int last, std::function<QString(int)> const& text);
/// Makes current the first item whose data is `value`, skipping items with data above `maxValue`.
void selectEnumValueInComboBox(QComboBox* box, int value, int maxValue, bool blockSignals);
/// The current item's data, or nothing when there is no current item or its data is not an integer.
std::optional<int> selectedEnumValueInComboBox(QComboBox const* box);

#endif
