#ifndef VARNEL_UI_GROUPMENU_H
#define VARNEL_UI_GROUPMENU_H

#include "data/GroupList.h"

class QMenu;
class QWidget;

// The "move to group" menus of the combo table and the combo dialog: one action per group, its
// data the SpGroup.

/// A new menu listing the groups of `groups`; groups in `groupsToDisable` are greyed.
QMenu* createGroupMenu(
    GroupList const& groups, QString const& title, GroupList::GroupSet const& groupsToDisable, QWidget* parent);
/// Replaces the actions of `menu` by the groups of `groups`.
void fillGroupMenu(QMenu* menu, GroupList const& groups, GroupList::GroupSet const& groupsToDisable);

#endif
