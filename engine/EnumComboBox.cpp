#include "engine/EnumComboBox.h"
#include <QComboBox>
#include <QSignalBlocker>

void fillEnumComboBox(QComboBox* box, int first, int last, std::function<QString(int)> const& text)
{
    if (!box)
        return;
    QSignalBlocker const blocker(box);
    box->clear();
    for (int value = first; value <= last; ++value)
        box->addItem(text(value), value);
}

void selectEnumValueInComboBox(QComboBox* box, int value, int maxValue, bool blockSignals)
{
    if (!box)
        return;
    for (int index = 0; index < box->count(); ++index) {
        bool ok = false;
        int const itemValue = box->itemData(index).toInt(&ok);
        if (!ok || itemValue > maxValue || itemValue != value)
            continue;
        QSignalBlocker const blocker(blockSignals ? box : nullptr);
        box->setCurrentIndex(index);
        return;
    }
}

std::optional<int> selectedEnumValueInComboBox(QComboBox const* box)
{
    if (!box)
        return std::nullopt;
    QVariant const data = box->currentData();
    bool ok = false;
    int const value = data.toInt(&ok);
    if (data.isNull() || !ok)
        return std::nullopt;
    return value;
}
