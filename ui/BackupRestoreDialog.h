#ifndef VARNEL_UI_BACKUPRESTOREDIALOG_H
#define VARNEL_UI_BACKUPRESTOREDIALOG_H

#include <QDialog>
#include <QStringList>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

/// Offers the automatic backups, newest first, by their date and time, and restores the one chosen.
/// Stays open, with a message, when the restore fails.
class BackupRestoreDialog : public QDialog {
    Q_OBJECT
public:
    explicit BackupRestoreDialog(QWidget* parent = nullptr);
    /// The dialog listing a few made-up backups (no file behind them), for pictures of the window.
    static std::unique_ptr<BackupRestoreDialog> createWithSampleContent(QWidget* parent = nullptr);

    /// Lists `backupPaths` (backup file paths in any order) newest first and selects the newest.
    void fill(QStringList backupPaths);
    QComboBox* backupComboBox() const { return comboBackup_; }

public slots:
    void onButtonRestore();

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildForm();
    void retranslate();
    void restoreSelectedBackup();

    QLabel* labelBackup_ = nullptr;
    QComboBox* comboBackup_ = nullptr;
    QPushButton* buttonRestore_ = nullptr;
    QPushButton* buttonCancel_ = nullptr;
};

#endif
