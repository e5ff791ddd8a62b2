/*
 * Lays out the group list and the combo table side by side in a margin-free splitter and wires
 * them together, so choosing a group updates the table.
 */
#include "ui/ComboFrame.h"
#include "ui/ComboTableWidget.h"
#include "ui/GroupListWidget.h"
#include <QSplitter>
#include <QVBoxLayout>

ComboFrame::ComboFrame(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("ComboFrame"));
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("splitter"));
    splitter_->setHandleWidth(6);
    // Neither pane can be dragged down to nothing.
    splitter_->setChildrenCollapsible(false);
    groupListWidget_ = new GroupListWidget(splitter_);
    groupListWidget_->setObjectName(QStringLiteral("groupListWidget"));
    comboTableWidget_ = new ComboTableWidget(splitter_);
    comboTableWidget_->setObjectName(QStringLiteral("comboTableWidget"));
    splitter_->addWidget(groupListWidget_);
    splitter_->addWidget(comboTableWidget_);
    // Only the table stretches. With the sizes set below, the 640-pixel frame starts with 200
    // pixels for the list and 440 for the table.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    // Until the user moves it (the main window keeps that), the table gets the room.
    splitter_->setSizes({ 200, 440 });
    layout->addWidget(splitter_);
    comboTableWidget_->setGroupListWidget(groupListWidget_);
    connect(groupListWidget_, &GroupListWidget::selectedGroupChanged, comboTableWidget_,
        &ComboTableWidget::onSelectedGroupChanged);
    setTabOrder(groupListWidget_, comboTableWidget_);
}
