#ifndef VARNEL_UI_UPDATEDIALOG_H
#define VARNEL_UI_UPDATEDIALOG_H

#include "data/LatestVersionInfo.h"
#include <QCryptographicHash>
#include <QDialog>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextBrowser;

/// Offers a newer release: its release notes, then installing it (download of the installer with
/// progress, SHA-256 verification, launch), opening its page (portable mode), postponing it or
/// skipping that version. Downloaded code runs only when its digest is the expected one; otherwise,
/// and when the download fails or is cancelled, the partial installer is deleted.
class UpdateDialog : public QDialog {
    Q_OBJECT
public:
    explicit UpdateDialog(SpLatestVersionInfo latestVersionInfo, QWidget* parent = nullptr);
    ~UpdateDialog() override;
    /// The dialog offering a made-up release, for pictures of the window.
    static std::unique_ptr<UpdateDialog> createWithSampleContent();

    /// Whether `path` is where this dialog downloads an installer to (its folder and its name): the only
    /// kind of file a later start may delete for it.
    static bool isDownloadedInstallerPath(QString const& path);

    /// Where the installer is being (or was) written; empty before a download.
    QString installerPath() const { return installerPath_; }

signals:
    /// The verified installer was started: the program should end so that it can be replaced.
    void installerStarted();

public slots:
    void onInstall();
    void onNotNow();
    void onSkipThisVersion();
    void onCancel();
    void onDownloadFinished();
    void onDownloadError(QNetworkReply::NetworkError code);
    void onDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void onDownloadDataAvailable();

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildForm();
    void retranslate();
    void startDownload();
    void createInstallerFile();
    void showDownloadingState();
    void receiveData(QNetworkReply& reply);
    void verifyAndLaunch();
    void discardInstaller();
    /// The reply of the running download; throws `message` when no download runs or `sender` is
    /// another object.
    QNetworkReply& currentReply(QObject* sender, char const* message) const;

    SpLatestVersionInfo info_;
    QCryptographicHash hash_ { QCryptographicHash::Sha256 };
    QNetworkAccessManager network_;
    QNetworkReply* reply_ = nullptr;
    QFile installer_;
    QString installerPath_;
    bool failed_ = false;

    QLabel* labelHeader_ = nullptr;
    QLabel* labelReleaseNotes_ = nullptr;
    QTextBrowser* editReleaseNotes_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPushButton* buttonInstall_ = nullptr;
    QPushButton* buttonNotNow_ = nullptr;
    QPushButton* buttonSkipThisVersion_ = nullptr;
    QPushButton* buttonCancel_ = nullptr;
};

#endif
