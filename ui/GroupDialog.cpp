/*
 * Lets the user name and describe a group in a modal dialog that writes into the group object only
 * when OK is confirmed. The constructor builds the widgets, sets their texts, loads the group's
 * current values and then settles whether OK is allowed. Every edit of the name repeats that
 * check, and both the OK button and the OK action end in onActionOk, which copies the fields into
 * the group and accepts. Cancel rejects and leaves the group as it was.
 */
#include "ui/GroupDialog.h"
#include "tolvu/Exception.h"
#include "ui/RequiredFieldText.h"
#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

GroupDialog::GroupDialog(SpGroup group, QString const& title, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , group_(std::move(group))
{
    // A null group is refused before any widget is built, since every later step reads or writes
    // through group_.
    if (!group_)
        throw tolvu::Exception(QStringLiteral("%1(): combo is null.").arg(QStringLiteral("GroupDialog::GroupDialog")));
    setupUi();
    retranslateUi();
    setWindowTitle(title);
    editName_->setText(group_->name());
    editDescription_->setPlainText(group_->description());
    // Called directly because setText emits textChanged only when the text changes: for a new
    // group with an empty name no signal fires, and OK would otherwise stay enabled.
    onNameChanged();
}

bool GroupDialog::run(SpGroup const& group, QString const& title, QWidget* parent)
{
    // The dialog edits the group in place, so after a true result the caller reads the new name
    // and description through its own pointer.
    GroupDialog dialog(group, title, parent);
    return dialog.exec() == Accepted;
}

void GroupDialog::setupUi()
{
    setObjectName(QStringLiteral("GroupDialog"));
    resize(508, 212);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    labelName_ = formLabel(QStringLiteral("labelName"));
    editName_ = new QLineEdit;
    editName_->setObjectName(QStringLiteral("editName"));
    grid->addWidget(labelName_, 0, 0);
    grid->addWidget(editName_, 0, 1);
    labelDescription_ = formLabel(QStringLiteral("labelDescription"));
    editDescription_ = new QPlainTextEdit;
    editDescription_->setObjectName(QStringLiteral("editDescription"));
    // Tab moves on to the next widget instead of inserting a tab character into the description.
    editDescription_->setTabChangesFocus(true);
    grid->addWidget(labelDescription_, 1, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(editDescription_, 1, 1);
    layout->addLayout(grid);
    layout->addItem(new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    labelRequired_ = formLabel(QStringLiteral("label"));
    buttons->addWidget(labelRequired_);
    buttons->addStretch();
    buttonOk_ = new QPushButton;
    buttonOk_->setObjectName(QStringLiteral("buttonOk"));
    // Return in the name field presses this default button while it is enabled, so a blank name
    // cannot be confirmed that way.
    buttonOk_->setDefault(true);
    buttonCancel_ = new QPushButton;
    buttonCancel_->setObjectName(QStringLiteral("buttonCancel"));
    buttons->addWidget(buttonOk_);
    buttons->addWidget(buttonCancel_);
    layout->addLayout(buttons);
    setTabOrder(editName_, editDescription_);

    actionOk_ = new QAction(this);
    actionOk_->setObjectName(QStringLiteral("actionOk"));
    connect(actionOk_, &QAction::triggered, this, &GroupDialog::onActionOk);
    // The button triggers the action rather than the slot, so every way of confirming passes
    // through onActionOk.
    connect(buttonOk_, &QPushButton::clicked, actionOk_, &QAction::trigger);
    connect(buttonCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(editName_, &QLineEdit::textChanged, this, &GroupDialog::onNameChanged);
}

void GroupDialog::retranslateUi()
{
    labelName_->setText(requiredFieldText(tr("Name")));
    labelDescription_->setText(tr("Description"));
    labelRequired_->setText(requiredFieldText(tr("Required fields")));
    buttonOk_->setText(tr("&OK"));
    buttonCancel_->setText(tr("&Cancel"));
    actionOk_->setText(tr("&OK"));
}

void GroupDialog::changeEvent(QEvent* event)
{
    // Texts are set again when the application language changes; the window title came from the
    // caller and is left as it is.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

bool GroupDialog::nameIsUsable() const
{
    // Only the trimmed text is tested: "  " trims to empty and is refused, while " a " passes.
    return !editName_->text().trimmed().isEmpty();
}

void GroupDialog::onNameChanged()
{
    buttonOk_->setEnabled(nameIsUsable());
    // Button and action are switched together so neither offers OK while the name is blank.
    actionOk_->setEnabled(nameIsUsable());
}

void GroupDialog::onActionOk()
{
    // Checked again so a trigger that arrives while the name is blank changes nothing.
    if (!nameIsUsable())
        return;
    // The name is stored untrimmed, exactly as typed; trimming only decides whether it is
    // accepted.
    group_->setName(editName_->text());
    group_->setDescription(editDescription_->toPlainText());
    accept();
}
