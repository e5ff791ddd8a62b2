#include "ui/GroupComboBox.h"
#include "data/GroupList.h"

void fillGroupComboBox(QComboBox* box, GroupList const& groupList)
{
    if (!box)
        return;
    box->clear();
    for (SpGroup const& group : groupList)
        if (group)
            box->addItem(group->name(), QVariant::fromValue(group));
}

void selectGroupInComboBox(QComboBox* box, SpGroup const& group)
{
    if (!box)
        return;
    // QVariant cannot compare the custom type, so the items are compared by group identity here.
    for (int i = 0; i < box->count(); ++i) {
        if (group && box->itemData(i).value<SpGroup>() == group) {
            box->setCurrentIndex(i);
            return;
        }
    }
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

SpGroup selectedGroupInComboBox(QComboBox const* box)
{
    return box ? box->currentData().value<SpGroup>() : SpGroup();
}
