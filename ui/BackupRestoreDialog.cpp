/*
 * Lets the user pick one of the automatic backups and restore it. The constructor builds the form
 * and fills the combo box from the backup folder. fill sorts the paths, shows each by the
 * timestamp in its file name, and keeps the full path as item data. Restore reads that path back
 * and hands it to the combo manager. The dialog closes only when this succeeds; any failure is
 * logged and reported while the dialog stays open.
 */
#include "ui/BackupRestoreDialog.h"
#include "data/BackupManager.h"
#include "data/DataPaths.h"
#include "engine/ComboManager.h"
#include "tolvu/DebugLog.h"
#include "tolvu/Exception.h"
#include "tolvu/widgets/Dialogs.h"
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

/// "2024-01-31, 23:59:59" for "20240131_235959123_backup.json".
QString backupDisplayText(QString const& path)
{
    // The first 18 characters are the stamp "yyyyMMdd_HHmmsszzz" (8 + 1 + 6 + 3). A name that does
    // not parse gives an invalid date-time and so an empty display text.
    QString const stamp = QFileInfo(path).fileName().left(18);
    return QDateTime::fromString(stamp, QStringLiteral("yyyyMMdd'_'HHmmsszzz"))
        .toString(QStringLiteral("yyyy-MM-dd, HH:mm:ss"));
}

} // namespace

BackupRestoreDialog::BackupRestoreDialog(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    buildForm();
    fill(BackupManager::orderedBackupFilePaths(backupDir()));
}

std::unique_ptr<BackupRestoreDialog> BackupRestoreDialog::createWithSampleContent(QWidget* parent)
{
    // The constructor has already listed the real backups; fill below clears them and shows the
    // sample paths instead.
    auto dialog = std::make_unique<BackupRestoreDialog>(parent);
    QStringList paths;
    for (char const* stamp : { "20240131_235959123", "20240131_101502004", "20240129_084410950" })
        paths.append(QStringLiteral("/sample/%1_backup.json").arg(stamp));
    dialog->fill(paths);
    return dialog;
}

void BackupRestoreDialog::buildForm()
{
    setObjectName(QStringLiteral("BackupRestoreDialog"));
    labelBackup_ = new QLabel(this);
    labelBackup_->setObjectName(QStringLiteral("labelBackup"));
    comboBackup_ = new QComboBox(this);
    comboBackup_->setObjectName(QStringLiteral("comboBackup"));
    labelBackup_->setBuddy(comboBackup_);
    buttonRestore_ = new QPushButton(this);
    buttonRestore_->setObjectName(QStringLiteral("buttonRestore"));
    buttonRestore_->setDefault(true);
    buttonCancel_ = new QPushButton(this);
    buttonCancel_->setObjectName(QStringLiteral("buttonCancel"));

    auto* backupRow = new QHBoxLayout;
    backupRow->addWidget(labelBackup_);
    backupRow->addWidget(comboBackup_, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(buttonRestore_);
    buttonRow->addWidget(buttonCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(backupRow);
    layout->addSpacing(12);
    layout->addLayout(buttonRow);
    setMinimumWidth(400);

    connect(buttonRestore_, &QPushButton::clicked, this, &BackupRestoreDialog::onButtonRestore);
    connect(buttonCancel_, &QPushButton::clicked, this, &QDialog::reject);
    retranslate();
}

void BackupRestoreDialog::retranslate()
{
    setWindowTitle(tr("Restore Backup"));
    labelBackup_->setText(tr("Backup"));
    buttonRestore_->setText(tr("&Restore"));
    buttonCancel_->setText(tr("&Cancel"));
}

void BackupRestoreDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void BackupRestoreDialog::fill(QStringList backupPaths)
{
    comboBackup_->clear();
    // Sorts in descending string order. With the fixed-width stamp leading every file name in one
    // folder, a later stamp is lexically larger, so the newest backup comes first. The sort works
    // on the by-value copy, not on the caller's list.
    std::sort(backupPaths.begin(), backupPaths.end(), std::greater<QString>());
    for (QString const& path : backupPaths)
        comboBackup_->addItem(backupDisplayText(path), path);
    // With no backups nothing is selected and Restore is disabled, so restoreSelectedBackup is not
    // reached from an empty list.
    comboBackup_->setCurrentIndex(comboBackup_->count() > 0 ? 0 : -1);
    buttonRestore_->setEnabled(comboBackup_->count() > 0);
}

void BackupRestoreDialog::onButtonRestore()
{
    try {
        restoreSelectedBackup();
        // Reached only when no exception was thrown, so a failed restore keeps the dialog open for
        // another choice or Cancel.
        accept();
    } catch (tolvu::Exception const& e) {
        debugLog().addError(QStringLiteral("Internal error: %1(): %2")
                                .arg(QStringLiteral("BackupRestoreDialog::onButtonRestore"), e.messageText()));
        tolvu::Dialogs::critical(this, tr("Error"), tr("The backup could not be restored."));
    }
}

void BackupRestoreDialog::restoreSelectedBackup()
{
    // The item data holds the full path; with no current item it is an empty string, which is
    // refused below.
    QString const path = comboBackup_->currentData().toString();
    if (path.isEmpty())
        throw tolvu::Exception(QStringLiteral("Invalid backup file path."));
    if (!QFileInfo::exists(path))
        throw tolvu::Exception(QStringLiteral("Backup file does not exist."));
    if (!ComboManager::instance().restoreBackup(path))
        throw tolvu::Exception(QStringLiteral("Could not restore backup file."));
}
