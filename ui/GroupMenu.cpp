/*
 * Builds and refills the menus that list groups: each group becomes one action carrying its
 * SpGroup as data, and groups in the disable set stay listed but greyed.
 */
#include "ui/GroupMenu.h"
#include <QMenu>

QMenu* createGroupMenu(
    GroupList const& groups, QString const& title, GroupList::GroupSet const& groupsToDisable, QWidget* parent)
{
    // The parent owns the menu, so it is freed with the parent.
    auto* menu = new QMenu(title, parent);
    fillGroupMenu(menu, groups, groupsToDisable);
    return menu;
}

void fillGroupMenu(QMenu* menu, GroupList const& groups, GroupList::GroupSet const& groupsToDisable)
{
    if (!menu)
        return;
    // Clearing first lets the same menu be refilled whenever the groups change, without duplicate
    // entries; a null menu is ignored above.
    menu->clear();
    for (SpGroup const& group : groups) {
        QAction* action = menu->addAction(group->name());
        action->setData(QVariant::fromValue(group));
        // The set is searched by the shared pointer, so only that very group object is greyed, not
        // another group with the same name.
        action->setEnabled(groupsToDisable.count(group) == 0);
    }
}
