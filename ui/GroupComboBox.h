#ifndef VARNEL_UI_GROUPCOMBOBOX_H
#define VARNEL_UI_GROUPCOMBOBOX_H

#include "data/GroupList.h"
#include <QComboBox>

/// A combo box offering the groups of a group list: each item's text is a group's name and its
/// Qt::UserRole data the SpGroup. Filled and read through the functions below.
class GroupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit GroupComboBox(QWidget* parent = nullptr);
};

/// Clears the box and adds one item per group of `groupList`, in list order.
void fillGroupComboBox(QComboBox* box, GroupList const& groupList);
/// Makes the item of `group` current, or the first item when the box does not hold it.
void selectGroupInComboBox(QComboBox* box, SpGroup const& group);
/// The group of the current item, or null when it holds none.
SpGroup selectedGroupInComboBox(QComboBox const* box);

#endif
