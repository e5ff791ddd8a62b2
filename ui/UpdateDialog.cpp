/*
 * Shows a release offer and, when the user installs, streams the installer to a temporary file
 * while hashing it, then verifies the SHA-256 digest and opens the file with the platform's
 * default handler. The buttons either close the dialog after a preference change or call
 * startDownload, after which only Cancel stays visible and the reply's signals drive the rest.
 * readyRead writes and hashes data, errorOccurred sets failed_, and finished either discards the
 * file or verifies and launches it, then closes the dialog. reply_ is non-null while a download
 * runs, which the destructor and every callback check.
 */
#include "ui/UpdateDialog.h"
#include "data/AppPaths.h"
#include "data/PreferencesManager.h"
#include "platform/Platform.h"
#include "tolvu/DebugLog.h"
#include "tolvu/Exception.h"
#include "tolvu/TempFile.h"
#include "tolvu/widgets/Dialogs.h"
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Limits how many redirects the request follows before the reply fails.
int const kMaxRedirects = 10;
// The temporary installer's name pattern, shared by createInstallerFile and
// isDownloadedInstallerPath so that a later start recognises the files it may delete.
QString const kInstallerPrefix = QStringLiteral("VarnelUpdater_");
QString const kInstallerExtension = QStringLiteral("exe");

QPushButton* newButton(QWidget* parent, char const* objectName)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(objectName));
    return button;
}

} // namespace

UpdateDialog::UpdateDialog(SpLatestVersionInfo latestVersionInfo, QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , info_(std::move(latestVersionInfo))
{
    // A null offer becomes an empty one, so the form and the handlers can dereference info_
    // without checks.
    if (!info_)
        info_ = std::make_shared<LatestVersionInfo>();
    buildForm();
}

// A dialog closed while its download runs leaves no partial installer behind.
UpdateDialog::~UpdateDialog()
{
    if (!reply_)
        return;
    // Disconnecting first keeps the signals that abort emits from reaching this dialog while it is
    // being destroyed.
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
    discardInstaller();
}

std::unique_ptr<UpdateDialog> UpdateDialog::createWithSampleContent()
{
    return std::make_unique<UpdateDialog>(
        std::make_shared<LatestVersionInfo>(VersionNumber(14, 1), QStringLiteral("https://example.org/VarnelSetup.exe"),
            QStringLiteral("https://example.org/release"), QByteArray(32, '\0'),
            QStringLiteral("<h3>What's new</h3><ul><li>Combos can be pinned to the top of the picker.</li>"
                           "<li>Faster start with large combo lists.</li><li>The dark theme covers every "
                           "dialog.</li></ul><h3>Fixes</h3><ul><li>Emoji shortcodes after a dead key.</li></ul>")));
}

void UpdateDialog::buildForm()
{
    setObjectName(QStringLiteral("UpdateDialog"));
    resize(548, 434);
    labelHeader_ = new QLabel(this);
    labelHeader_->setObjectName(QStringLiteral("labelHeader"));
    labelReleaseNotes_ = new QLabel(this);
    labelReleaseNotes_->setObjectName(QStringLiteral("labelReleaseNotes"));
    editReleaseNotes_ = new QTextBrowser(this);
    editReleaseNotes_->setObjectName(QStringLiteral("editReleaseNotes"));
    editReleaseNotes_->setOpenExternalLinks(true);
    editReleaseNotes_->setHtml(info_->releaseNotes());
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("progressBar"));
    progressBar_->setValue(0);
    // Portable mode never downloads, so its progress bar is hidden.
    progressBar_->setVisible(!isInPortableMode());
    buttonInstall_ = newButton(this, "buttonInstall");
    buttonNotNow_ = newButton(this, "buttonNotNow");
    buttonSkipThisVersion_ = newButton(this, "buttonSkipThisVersion");
    buttonCancel_ = newButton(this, "buttonCancel");
    // Cancel appears only once a download starts, in showDownloadingState.
    buttonCancel_->setVisible(false);

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addStretch(1);
    for (QPushButton* button : { buttonInstall_, buttonNotNow_, buttonSkipThisVersion_, buttonCancel_ })
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->addWidget(labelHeader_);
    layout->addWidget(labelReleaseNotes_);
    layout->addWidget(editReleaseNotes_, 1);
    layout->addWidget(progressBar_);
    layout->addLayout(buttons);

    connect(buttonInstall_, &QPushButton::clicked, this, &UpdateDialog::onInstall);
    connect(buttonNotNow_, &QPushButton::clicked, this, &UpdateDialog::onNotNow);
    connect(buttonSkipThisVersion_, &QPushButton::clicked, this, &UpdateDialog::onSkipThisVersion);
    connect(buttonCancel_, &QPushButton::clicked, this, &UpdateDialog::onCancel);
    retranslate();
}

void UpdateDialog::retranslate()
{
    setWindowTitle(tr("Software update"));
    // A heading in rich text: the style sheets set the labels' fonts.
    labelHeader_->setText(QStringLiteral("<h3>%1</h3>")
                              .arg(tr("%1 v%2 is available!")
                                       .arg(QString::fromLatin1(kApplicationName), info_->version().toString())
                                       .toHtmlEscaped()));
    labelReleaseNotes_->setText(tr("Release Notes:"));
    buttonInstall_->setText(isInPortableMode() ? tr("&Download Page") : tr("&Install"));
    buttonNotNow_->setText(tr("&Not Now"));
    buttonSkipThisVersion_->setText(tr("&Skip This Version"));
    buttonCancel_->setText(tr("&Cancel"));
}

void UpdateDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void UpdateDialog::onInstall()
{
    if (isInPortableMode()) {
        // Portable mode only opens the release page and closes the dialog; no file is downloaded.
        QDesktopServices::openUrl(QUrl(info_->releaseUrl()));
        accept();
        return;
    }
    // Choosing to install, like Not Now, clears any version the user chose to skip earlier.
    PreferencesManager::instance().removeSkipVersionNumber();
    startDownload();
}

void UpdateDialog::onNotNow()
{
    PreferencesManager::instance().removeSkipVersionNumber();
    reject();
}

void UpdateDialog::onSkipThisVersion()
{
    qDebug("%s()", "UpdateDialog::onSkipThisVersion");
    PreferencesManager::instance().setSkipVersionNumber(info_->version());
    reject();
}

void UpdateDialog::onCancel()
{
    if (reply_)
        reply_->abort(); // reports the cancellation, then finishes
    else
        reject();
}

// --- Download ---------------------------------------------------------------------------------- //

void UpdateDialog::startDownload()
{
    if (reply_)
        throw tolvu::Exception(tr("Error during software update: an ongoing download task already exists."));
    // The file is created before the request, so a failure to create it throws before any network
    // traffic starts.
    createInstallerFile();
    QNetworkRequest request { QUrl(info_->downloadUrl()) };
    // Redirects are followed only when they do not lower the transport's security, such as from
    // HTTPS to HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    reply_ = network_.get(request);
    connect(reply_, &QNetworkReply::finished, this, &UpdateDialog::onDownloadFinished);
    connect(reply_, &QNetworkReply::errorOccurred, this, &UpdateDialog::onDownloadError);
    connect(reply_, &QNetworkReply::downloadProgress, this, &UpdateDialog::onDownloadProgress);
    connect(reply_, &QNetworkReply::readyRead, this, &UpdateDialog::onDownloadDataAvailable);
    showDownloadingState();
    // The digest starts anew for each download, and failed_ is cleared so that an earlier error
    // does not discard this download's file.
    hash_.reset();
    failed_ = false;
}

bool UpdateDialog::isDownloadedInstallerPath(QString const& path)
{
    return tolvu::isTempFilePath(path, kInstallerPrefix, kInstallerExtension);
}

void UpdateDialog::createInstallerFile()
{
    installerPath_ = tolvu::createTempFile(installer_, kInstallerPrefix, kInstallerExtension, false);
    if (installerPath_.isEmpty())
        throw tolvu::Exception(tr("The software update installer file could not be saved."));
}

void UpdateDialog::showDownloadingState()
{
    progressBar_->setEnabled(true);
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    buttonInstall_->setVisible(false);
    buttonSkipThisVersion_->setVisible(false);
    buttonNotNow_->setVisible(false);
    buttonCancel_->setVisible(true);
}

QNetworkReply& UpdateDialog::currentReply(QObject* sender, char const* message) const
{
    // A null sender, as when called directly, is accepted; a sender other than the running reply
    // is not.
    if (!reply_ || (sender && sender != reply_))
        throw tolvu::Exception(QString::fromLatin1(message));
    return *reply_;
}

void UpdateDialog::onDownloadDataAvailable()
{
    receiveData(currentReply(sender(), "Internal casting error during download data availability callback."));
}

void UpdateDialog::receiveData(QNetworkReply& reply)
{
    QByteArray const data = reply.readAll();
    // Returns early on an empty read, so an exhausted reply at finish costs nothing.
    if (data.isEmpty())
        return;
    hash_.addData(data);
    // A write shorter than the data throws; by then the hash has already taken the whole chunk.
    if (installer_.write(data) != data.size())
        throw tolvu::Exception(tr("An error occurred while trying to save the update installation file."));
}

void UpdateDialog::onDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    currentReply(sender(), "Internal casting error during download progress callback.");
    if (bytesTotal <= 0)
        return; // size unknown
    // For example, 524288 of 2097152 bytes gives 0.25 × 100 = 25.
    progressBar_->setValue(int(double(bytesReceived) / double(bytesTotal) * 100.0));
}

void UpdateDialog::onDownloadError(QNetworkReply::NetworkError code)
{
    QNetworkReply const& reply = currentReply(sender(), "Internal casting error during download error callback.");
    failed_ = true;
    // A cancellation from onCancel is only logged; any other error is also shown to the user.
    if (code == QNetworkReply::OperationCanceledError) {
        debugLog().addInfo(QStringLiteral("Software update download was cancelled"));
        return;
    }
    QString const errorText = reply.errorString();
    debugLog().addError(
        QStringLiteral("A network error occurred while downloading software update: %1").arg(errorText));
    tolvu::Dialogs::critical(
        this, tr("Error"), tr("An error occurred while downloading the software update:\n%1").arg(errorText));
}

void UpdateDialog::onDownloadFinished()
{
    QNetworkReply& reply = currentReply(sender(), "Internal casting error during download finish callback.");
    // failed_ comes from onDownloadError, which runs before finished for a failed reply.
    if (failed_) {
        discardInstaller();
    } else {
        // Bytes that arrived after the last readyRead are read here, so the digest covers the
        // whole file before it is checked.
        receiveData(reply);
        verifyAndLaunch();
    }
    reply.deleteLater();
    // Clearing reply_ ends the download state, so the destructor no longer aborts or discards
    // anything.
    reply_ = nullptr;
    // The dialog closes as accepted after every outcome, including failure, cancellation and a
    // checksum mismatch.
    accept();
}

void UpdateDialog::verifyAndLaunch()
{
    // A mismatching file is deleted before the error is reported, so it is never opened.
    if (!info_->matchesSha256(hash_.result())) {
        discardInstaller();
        debugLog().addError(QStringLiteral("The downloaded software update does not have the expected checksum."));
        tolvu::Dialogs::critical(this, tr("Error"), tr("The update cannot be installed: the checksum does not match."));
        return;
    }
    // Closing flushes the written data and releases the file before another program opens it.
    installer_.close();
    // The next start deletes the installer, whether it ran or not.
    PreferencesManager::instance().setMarkedForDeletion(installerPath_);
    // Success emits installerStarted; a failure is only logged, and the file stays marked for
    // deletion.
    if (platform::thePlatform().openWithDefaultHandler(installerPath_))
        emit installerStarted();
    else
        debugLog().addError(QStringLiteral("The software update installer could not be started."));
}

void UpdateDialog::discardInstaller()
{
    installer_.close();
    // Deletes the file at installerPath_; the path itself is kept.
    installer_.remove();
}
