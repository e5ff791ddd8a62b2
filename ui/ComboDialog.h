#ifndef VARNEL_UI_COMBODIALOG_H
#define VARNEL_UI_COMBODIALOG_H

#include "data/Combo.h"
#include "engine/ComboManager.h"
#include "ui/ComboKeywordValidator.h"
#include <QDialog>

class ComboEditor;
class GroupComboBox;
class QComboBox;
class QGridLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

/// Creates, edits or duplicates one combo. The fields are checked, clashes with the keywords of
/// other combos and very short or missing keywords are asked about, and the combo itself is written
/// only when the user confirms. Saving the combo list is the caller's job.
class ComboDialog : public QDialog {
    Q_OBJECT
public:
    /// Throws tolvu::Exception for a null combo. Makes sure the application has a group.
    ComboDialog(SpCombo combo, QString const& title, QWidget* parent = nullptr);

    /// Runs the dialog modally on `combo`; true when the user accepted (the combo then holds the
    /// new values).
    static bool run(SpCombo const& combo, QString const& title, QWidget* parent = nullptr);

public slots:
    void onActionOk();
    void onActionNewGroup();
    void updateGui();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void setupFieldRows(QGridLayout* grid);
    void setupButtonRow(QVBoxLayout* layout);
    void setupTabOrder();
    void retranslateUi();
    void fillSettingBoxes();
    void fillFromCombo();
    bool keywordIsAcceptable() const;
    void explainRejectedKeywordInput();
    /// The first problem of the input, or an empty text when it can be taken.
    QString inputError() const;
    bool confirmKeywordClashes();
    bool confirmKeywordWarnings();
    void writeToCombo();

    SpCombo combo_;
    ComboKeywordValidator validator_;
    QLabel* labelName_ = nullptr;
    QLabel* labelGroup_ = nullptr;
    QLabel* labelMatching_ = nullptr;
    QLabel* labelKeyword_ = nullptr;
    QLabel* labelCaseSensitivity_ = nullptr;
    QLabel* labelSnippet_ = nullptr;
    QPushButton* buttonInsertVariable_ = nullptr;
    QLabel* labelDescription_ = nullptr;
    QLabel* labelVariables_ = nullptr;
    QLabel* labelRequiredFields_ = nullptr;
    QLineEdit* editName_ = nullptr;
    GroupComboBox* comboGroup_ = nullptr;
    QPushButton* buttonNewGroup_ = nullptr;
    QComboBox* comboMatching_ = nullptr;
    QLineEdit* editKeyword_ = nullptr;
    QComboBox* comboCaseSensitivity_ = nullptr;
    ComboEditor* comboEditor_ = nullptr;
    QPlainTextEdit* editDescription_ = nullptr;
    QPushButton* buttonOk_ = nullptr;
    QPushButton* buttonCancel_ = nullptr;
    /// A change of the combo list file made elsewhere is loaded once the dialog is gone.
    ComboListFileWatcher::Hold reloadHold_ { &ComboManager::instance().fileWatcher() };
};

#endif
