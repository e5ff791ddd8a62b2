#ifndef VARNEL_UI_COMBOIMPORTDIALOG_H
#define VARNEL_UI_COMBOIMPORTDIALOG_H

#include "data/ComboImport.h"
#include "data/Group.h"
#include <QDialog>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class GroupComboBox;

/// Imports the combos of a JSON or CSV file into a group of the application's combo list. Shows, as
/// soon as a file is chosen (typed, browsed or dropped), how many combos would come in and, when
/// some share a keyword with existing combos, lets the user skip them or overwrite the existing
/// ones (all, or only those older than the imported combo). Nothing changes before Import.
class ComboImportDialog : public QDialog {
    Q_OBJECT
public:
    /// `filePath` (analysed at once) and `group` (the target proposed) may be empty.
    ComboImportDialog(QString const& filePath, SpGroup const& group, QWidget* parent = nullptr);
    /// The dialog showing a made-up file with new and conflicting combos, for pictures of the window.
    static std::unique_ptr<ComboImportDialog> createWithSampleContent(QWidget* parent = nullptr);

    ComboImport::ConflictRule conflictRule() const;
    /// How many combos the accepted import added or replaced.
    qsizetype importedCount() const { return importedCount_; }

public slots:
    void onActionImport();
    void onActionCancel();
    void onActionBrowse();
    void onEditPathTextChanged();
    void onConflictRadioToggled(bool checked);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildForm();
    QGroupBox* buildFileBox();
    QGroupBox* buildOptionsBox();
    QGroupBox* buildConflictsBox();
    void retranslate();
    void setPathWithoutAnalysis(QString const& path);
    void updateGui();
    void updateConflictTexts();
    void updateImportCount();
    void updateProgramsAndEnvironment();
    /// Applies the import to the application's list and saves it; the list is as it was on failure.
    bool importAndSave(QString* errorMessage);

    ComboImport analysis_;
    qsizetype importedCount_ = 0;
    QGroupBox* groupBoxFile_ = nullptr;
    QGroupBox* groupBoxOptions_ = nullptr;
    QGroupBox* groupBoxConflicts_ = nullptr;
    QLineEdit* editPath_ = nullptr;
    QPushButton* buttonBrowse_ = nullptr;
    QLabel* labelSupportedFormats_ = nullptr;
    QLabel* labelGroup_ = nullptr;
    GroupComboBox* comboGroup_ = nullptr;
    QRadioButton* radioSkipConflicts_ = nullptr;
    QRadioButton* radioImportNewer_ = nullptr;
    QRadioButton* radioOverwrite_ = nullptr;
    QLabel* labelImportCount_ = nullptr;
    QLabel* labelProgramsAndEnvironment_ = nullptr;
    QPushButton* buttonImport_ = nullptr;
    QPushButton* buttonCancel_ = nullptr;
};

#endif
