#ifndef VARNEL_UI_GROUPDIALOG_H
#define VARNEL_UI_GROUPDIALOG_H

#include "data/Group.h"
#include "engine/ComboManager.h"
#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

/// Edits the name and description of a group. The group changes only when the user confirms, and a
/// name has to hold more than white space.
class GroupDialog : public QDialog {
    Q_OBJECT
public:
    /// Throws tolvu::Exception for a null group.
    GroupDialog(SpGroup group, QString const& title, QWidget* parent = nullptr);

    /// Runs the dialog modally on `group`; true when the user accepted.
    static bool run(SpGroup const& group, QString const& title, QWidget* parent = nullptr);

public slots:
    void onActionOk();
    void onNameChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    bool nameIsUsable() const;

    SpGroup group_;
    QLabel* labelName_ = nullptr;
    QLabel* labelDescription_ = nullptr;
    QLabel* labelRequired_ = nullptr;
    QLineEdit* editName_ = nullptr;
    QPlainTextEdit* editDescription_ = nullptr;
    QPushButton* buttonOk_ = nullptr;
    QPushButton* buttonCancel_ = nullptr;
    QAction* actionOk_ = nullptr;
    /// A change of the combo list file made elsewhere is loaded once the dialog is gone.
    ComboListFileWatcher::Hold reloadHold_ { &ComboManager::instance().fileWatcher() };
};

#endif
