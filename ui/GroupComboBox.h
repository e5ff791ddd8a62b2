#ifndef VARNEL_UI_GROUPCOMBOBOX_H
#define VARNEL_UI_GROUPCOMBOBOX_H

#include "data/Group.h"
#include <QComboBox>

class GroupList;

/// The drop-down list in which a group is picked (import target, combo's group). Each item's text is
/// a group name and its data (Qt::UserRole) the group itself.
class GroupComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
};

/// Clears the box and adds one item per group, in list order.
void fillGroupComboBox(QComboBox* box, GroupList const& groupList);
/// Makes the item of `group` current, or the first item when the group is not in the box.
void selectGroupInComboBox(QComboBox* box, SpGroup const& group);
/// The group of the current item, or null.
SpGroup selectedGroupInComboBox(QComboBox const* box);

#endif
