/*
 * Stores each group as the Qt::UserRole data of a combo box item and reads it back from the
 * current item.
 */
#include "ui/GroupComboBox.h"

GroupComboBox::GroupComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

void fillGroupComboBox(QComboBox* box, GroupList const& groupList)
{
    if (!box)
        return;
    box->clear();
    for (SpGroup const& group : groupList) {
        // Null groups are skipped, so item positions can differ from group-list indexes.
        if (group)
            box->addItem(group->name(), QVariant::fromValue(group));
    }
}

void selectGroupInComboBox(QComboBox* box, SpGroup const& group)
{
    if (!box)
        return;
    int const index = box->findData(QVariant::fromValue(group), Qt::UserRole, Qt::MatchExactly);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

SpGroup selectedGroupInComboBox(QComboBox const* box)
{
    // Without a current item the variant is invalid and converts to a null group.
    return box ? box->currentData(Qt::UserRole).value<SpGroup>() : SpGroup();
}
