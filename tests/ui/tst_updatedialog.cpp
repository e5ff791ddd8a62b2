/*
 * Drives UpdateDialog and UpdateManager against a LoopbackInstallerServer serving a generated
 * installer, with a fake platform recording the files it is asked to open and DialogAnswers
 * answering or recording message boxes. Each download test gives the dialog an offer pointing at
 * the server with the SHA-256 of the body, or a flipped one, clicks Install and waits for the
 * dialog to finish, then checks the request count, the installer file, the started signal and the
 * preferences. init() installs a fresh fake platform and resets the preferences and the update
 * manager, so skip versions, check times and timers do not carry over between tests.
 */
#include "data/AppPaths.h"
#include "data/PreferencesManager.h"
#include "support/ModalDialogs.h"
#include "support/TestSupport.h"
#include "tolvu/DebugLog.h"
#include "tolvu/widgets/DialogAnswers.h"
#include "ui/UpdateDialog.h"
#include "ui/UpdateManager.h"
#include <QCryptographicHash>
#include <QNetworkProxy>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using tolvu::DialogAnswers;

/// A one-file HTTP server on the loopback interface. It answers every GET with `body`, and can stop
/// half-way: closing the connection, or holding it open until the test ends it.
class LoopbackInstallerServer : public QObject {
public:
    // Complete and UnknownSize send the whole body and close, UnknownSize without Content-Length;
    // CloseMidway sends half and closes; HoldMidway sends half and keeps the socket open.
    enum class Ending { Complete, CloseMidway, HoldMidway, UnknownSize };

    LoopbackInstallerServer(QByteArray body, Ending ending)
        : body_(std::move(body))
        , ending_(ending)
    {
        // Listens on a port the system picks; url() reads it back, so each test gets its own
        // server.
        QVERIFY(server_.listen(QHostAddress::LocalHost));
        connect(&server_, &QTcpServer::newConnection, this, &LoopbackInstallerServer::serve);
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/VarnelSetup.exe").arg(server_.serverPort()); }
    int requests() const { return requests_; }

private:
    void serve()
    {
        QTcpSocket* socket = server_.nextPendingConnection();
        // Parenting the socket to the server object deletes it with the server, even when held
        // open midway.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // Responds only once a read contains the blank line that ends the request headers;
            // reads without it are discarded.
            if (!socket->readAll().contains("\r\n\r\n"))
                return;
            ++requests_;
            respond(*socket);
        });
    }

    void respond(QTcpSocket& socket)
    {
        // Connection: close marks the body's end by the socket closing, which is how UnknownSize
        // delivers a body with no length.
        QByteArray headers = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
        if (ending_ != Ending::UnknownSize)
            headers += "Content-Length: " + QByteArray::number(body_.size()) + "\r\n";
        socket.write(headers + "\r\n");
        bool const whole = ending_ == Ending::Complete || ending_ == Ending::UnknownSize;
        // For the 428890-byte body the midway endings send the first 214445 bytes.
        socket.write(whole ? body_ : body_.left(body_.size() / 2));
        socket.flush();
        // HoldMidway alone leaves the connection open, so the download stalls until the client
        // cancels.
        if (ending_ == Ending::CloseMidway || whole)
            socket.disconnectFromHost();
    }

    QTcpServer server_;
    QByteArray body_;
    Ending ending_;
    int requests_ = 0;
};

QByteArray installerBody()
{
    QByteArray body;
    // 20000 numbered lines of 17 bytes plus their digits make 428890 bytes, so the transfer spans
    // many reads.
    for (int i = 0; i < 20000; ++i)
        body += "installer chunk " + QByteArray::number(i) + '\n';
    return body;
}

SpLatestVersionInfo offer(QString const& url, QByteArray const& sha256)
{
    // An offer of version 14.2 at the given URL with the given digest; the release page and notes
    // are fixed text.
    return std::make_shared<LatestVersionInfo>(VersionNumber(14, 2), url, QStringLiteral("https://example.org/release"),
        sha256, QStringLiteral("<p>Notes</p>"));
}

void verifyNoProblems(DialogAnswers const& answers)
{
    // Fails with every problem DialogAnswers recorded, one per line.
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(QLatin1Char('\n'))));
}

bool logged(QString const& message)
{
    // Scans the whole debug log for an entry whose message matches exactly.
    for (int i = 0; i < debugLog().count(); ++i) {
        if (debugLog().entry(i)->message() == message)
            return true;
    }
    return false;
}

} // namespace

/// The update dialog downloading from a server on the loopback interface: a matching digest starts
/// the installer (through the platform, which only records it), a mismatching one, a server that
/// stops half-way and a cancel each delete the installer and start nothing. And the update manager's
/// schedule and check step.
class TestUpdateDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void download_data();
    void download();
    void cancelDeletesThePartialInstaller();
    void progressOfUnknownSizeLeavesTheBarAlone();
    void skipAndNotNow();
    void newerOfferClosesTheOlderDialog();
    void scheduleFollowsThePreference_data();
    void scheduleFollowsThePreference();
    void checkConcludesNoUpdateAndReschedules();

private:
    platform::FakePlatform* fake_ = nullptr;
};

void TestUpdateDialog::initTestCase()
{
    applyApplicationIdentity();
    // Nothing leaves the loopback interface, whatever the environment says about proxies.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestUpdateDialog::init()
{
    // A fresh fake platform per test starts with no opened files.
    fake_ = &testsupport::installFakePlatform();
    PreferencesManager::openStore()->clear();
    // Clears stored settings and resets both singletons so skip versions, last-check times and
    // timers from the previous test are gone.
    PreferencesManager::resetForTesting();
    UpdateManager::resetForTesting();
}

void TestUpdateDialog::cleanupTestCase()
{
    UpdateManager::resetForTesting();
}

void TestUpdateDialog::download_data()
{
    QTest::addColumn<int>("ending");
    QTest::addColumn<bool>("rightDigest");
    QTest::addColumn<QString>("errorBox"); // the critical box shown, if any
    // The first two rows succeed; the unknown-size row shows a body without Content-Length still
    // installs.
    QTest::newRow("matching digest") << int(LoopbackInstallerServer::Ending::Complete) << true << QString();
    QTest::newRow("size not announced") << int(LoopbackInstallerServer::Ending::UnknownSize) << true << QString();
    QTest::newRow("mismatching digest") << int(LoopbackInstallerServer::Ending::Complete) << false
                                        << "The update cannot be installed: the checksum does not match.";
    QTest::newRow("server stops midway") << int(LoopbackInstallerServer::Ending::CloseMidway) << true
                                         << "An error occurred while downloading the software update:";
}

void TestUpdateDialog::download()
{
    QFETCH(int, ending);
    QFETCH(bool, rightDigest);
    QFETCH(QString, errorBox);
    QByteArray const body = installerBody();
    LoopbackInstallerServer server(body, LoopbackInstallerServer::Ending(ending));
    QByteArray digest = QCryptographicHash::hash(body, QCryptographicHash::Sha256);
    // Flipping the lowest bit of the first byte keeps the digest's length but makes it wrong.
    if (!rightDigest)
        digest[0] = char(digest[0] ^ 1);
    // A skip is stored first so the test can show that Install clears it.
    PreferencesManager::instance().setSkipVersionNumber(VersionNumber(14, 2));
    UpdateDialog dialog(offer(server.url(), digest));
    QSignalSpy started(&dialog, &UpdateDialog::installerStarted);
    QSignalSpy finished(&dialog, &QDialog::finished);
    DialogAnswers answers;
    // Only the error rows expect a critical box, and queue an answer for it before anything is
    // shown.
    if (!errorBox.isEmpty())
        answers.nextCritical();
    dialog.show();
    testsupport::child<QPushButton>(&dialog, QStringLiteral("buttonInstall"))->click();
    // While the download runs, Cancel is visible and Install hidden.
    QVERIFY(testsupport::child<QPushButton>(&dialog, QStringLiteral("buttonCancel"))->isVisible());
    QVERIFY(!testsupport::child<QPushButton>(&dialog, QStringLiteral("buttonInstall"))->isVisible());
    // The wait is bounded by 20 seconds; the dialog finishes Accepted in every row, error or not.
    QVERIFY(finished.wait(20000));
    verifyNoProblems(answers);

    QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
    // Exactly one request reaches the server in every row.
    QCOMPARE(server.requests(), 1);
    QVERIFY(!PreferencesManager::instance().skipVersionNumber().isValid()); // Install forgets the skip
    QString const installer = dialog.installerPath();
    // installerPath still names the file when it was deleted after an error.
    QVERIFY(QFileInfo(installer).fileName().startsWith(QStringLiteral("VarnelUpdater_")));
    if (errorBox.isEmpty()) {
        QCOMPARE(fake_->openedFiles(), QStringList { installer });
        QCOMPARE(testsupport::readFile(installer), body);
        QCOMPARE(started.count(), 1);
        // The installer is marked for deletion in the preferences, and the test removes it itself.
        QCOMPARE(PreferencesManager::instance().markedForDeletion(), installer);
        QCOMPARE(testsupport::child<QProgressBar>(&dialog, QStringLiteral("progressBar"))->value(), 100);
        QFile::remove(installer);
    } else {
        // The first box shown must start with the row's message; the download error may carry more
        // text after its colon.
        QVERIFY(answers.shown().at(0).text.startsWith(errorBox));
        QVERIFY(fake_->openedFiles().isEmpty());
        QCOMPARE(started.count(), 0);
        QVERIFY(!QFileInfo::exists(installer));
    }
}

// The server sends half the installer and waits; the user cancels.
void TestUpdateDialog::cancelDeletesThePartialInstaller()
{
    QByteArray const body = installerBody();
    LoopbackInstallerServer server(body, LoopbackInstallerServer::Ending::HoldMidway);
    UpdateDialog dialog(offer(server.url(), QCryptographicHash::hash(body, QCryptographicHash::Sha256)));
    QSignalSpy finished(&dialog, &QDialog::finished);
    DialogAnswers answers; // no box may open
    dialog.show();
    dialog.onInstall();
    // Waits until part of the body is in the installer file, so the cancel interrupts a download
    // in progress.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(dialog.installerPath()).size() > 0, 20000);
    testsupport::child<QPushButton>(&dialog, QStringLiteral("buttonCancel"))->click();
    // finished may already have fired during the click, so the count is checked before waiting.
    QVERIFY(finished.count() == 1 || finished.wait(20000));
    verifyNoProblems(answers);
    QVERIFY(answers.shown().isEmpty());
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
    QVERIFY(logged(QStringLiteral("Software update download was cancelled")));
    QVERIFY(!QFileInfo::exists(dialog.installerPath()));
    QVERIFY(fake_->openedFiles().isEmpty());
}

// Qt reports progress at most a few times a second, so the figures are given by hand while the
// download waits for the rest.
void TestUpdateDialog::progressOfUnknownSizeLeavesTheBarAlone()
{
    QByteArray const body = installerBody();
    LoopbackInstallerServer server(body, LoopbackInstallerServer::Ending::HoldMidway);
    UpdateDialog dialog(offer(server.url(), QCryptographicHash::hash(body, QCryptographicHash::Sha256)));
    auto* progress = testsupport::child<QProgressBar>(&dialog, QStringLiteral("progressBar"));
    dialog.onInstall();
    dialog.onDownloadProgress(2, 3);
    // 2 of 3 gives 66, not 67: the percentage is truncated.
    QCOMPARE(progress->value(), 66); // truncated
    // A total of -1 or 0 leaves the bar at its last value.
    dialog.onDownloadProgress(5, -1);
    QCOMPARE(progress->value(), 66);
    dialog.onDownloadProgress(5, 0);
    QCOMPARE(progress->value(), 66);
    // Cancels so the held connection and partial file end with the test.
    dialog.onCancel();
}

void TestUpdateDialog::skipAndNotNow()
{
    PreferencesManager& prefs = PreferencesManager::instance();
    UpdateDialog skip(offer(QStringLiteral("http://127.0.0.1:9/none"), QByteArray()));
    skip.onSkipThisVersion();
    // Skip rejects the dialog and stores the offered 14.2 as the version to skip; Not now leaves
    // no skip stored.
    QCOMPARE(skip.result(), int(QDialog::Rejected));
    QCOMPARE(prefs.skipVersionNumber(), VersionNumber(14, 2));
    UpdateDialog notNow(offer(QStringLiteral("http://127.0.0.1:9/none"), QByteArray()));
    notNow.onNotNow();
    QVERIFY(!prefs.skipVersionNumber().isValid());
}

// The manager offers each update in a dialog of its own; a newer offer closes the older one.
void TestUpdateDialog::newerOfferClosesTheOlderDialog()
{
    UpdateManager& updates = UpdateManager::instance();
    bool stillOpen = true;
    QString title;
    // Runs when the first offer's modal dialog opens: a second offer is emitted from inside it,
    // and the first dialog must be hidden by the time emit returns.
    testsupport::whenModalDialogOpens([&](QWidget* dialog) {
        title = dialog->windowTitle();
        emit updates.updateIsAvailable(offer(QString(), QByteArray()));
        stillOpen = dialog->isVisible();
        dialog->close(); // so that a failure does not hang
    });
    // Passes the offer in through the worker entry; the test expects the dialog to open and the
    // availability to be logged.
    updates.onWorkerUpdateIsAvailable(offer(QStringLiteral("http://127.0.0.1:9/none"), QByteArray()));
    QCOMPARE(title, QStringLiteral("Software update"));
    QVERIFY(!stillOpen);
    QVERIFY(logged(QStringLiteral("Varnel v14.2 is available for download.")));
}

void TestUpdateDialog::scheduleFollowsThePreference_data()
{
    QTest::addColumn<int>("hoursSinceLastCheck"); // -1: never checked
    QTest::addColumn<int>("minimumMs");
    QTest::addColumn<int>("maximumMs");
    // Never checked, or checked 30 hours ago, gives a first check after one second; checked 2
    // hours ago gives a wait between 21 and 22 hours plus a millisecond.
    QTest::newRow("never checked") << -1 << 1000 << 1000;
    QTest::newRow("30 hours ago") << 30 << 1000 << 1000;
    QTest::newRow("2 hours ago") << 2 << 21 * 3600 * 1000 << 22 * 3600 * 1000 + 1;
}

void TestUpdateDialog::scheduleFollowsThePreference()
{
    QFETCH(int, hoursSinceLastCheck);
    QFETCH(int, minimumMs);
    QFETCH(int, maximumMs);
    PreferencesManager& prefs = PreferencesManager::instance();
    if (hoursSinceLastCheck >= 0)
        prefs.setLastUpdateCheck(QDateTime::currentDateTime().addSecs(-3600 * hoursSinceLastCheck));
    QTimer const& timer = UpdateManager::instance().scheduleTimer();
    // The timer stays idle until automatic checks are switched on, and stops again when they are
    // switched off.
    QVERIFY(!timer.isActive()); // off by default
    prefs.setAutoCheckForUpdate(true);
    QVERIFY(timer.isActive());
    QVERIFY(timer.isSingleShot());
    QVERIFY2(
        timer.interval() >= minimumMs && timer.interval() <= maximumMs, qPrintable(QString::number(timer.interval())));
    prefs.setAutoCheckForUpdate(false);
    QVERIFY(!timer.isActive());
}

void TestUpdateDialog::checkConcludesNoUpdateAndReschedules()
{
    PreferencesManager& prefs = PreferencesManager::instance();
    // With no previous check, switching on schedules a check a second later, which this test lets
    // run.
    prefs.setAutoCheckForUpdate(true);
    UpdateManager& updates = UpdateManager::instance();
    QSignalSpy none(&updates, &UpdateManager::noUpdateIsAvailable);
    QSignalSpy available(&updates, &UpdateManager::updateIsAvailable);
    QSignalSpy failed(&updates, &UpdateManager::updateCheckFailed);
    QSignalSpy finished(&updates, &UpdateManager::finishedUpdateCheck);
    QVERIFY(!prefs.lastUpdateCheck().isValid());
    QVERIFY(finished.wait(5000)); // the first automatic check, a second after start
    QCOMPARE(none.count(), 1);
    QCOMPARE(available.count(), 0);
    QCOMPARE(failed.count(), 0);
    QVERIFY(logged(QStringLiteral("No update is available.")));
    QVERIFY(prefs.lastUpdateCheck().isValid());
    // After a check finding no update, the time of the check is stored and the timer restarts at
    // the manager's recheck interval.
    QCOMPARE(updates.scheduleTimer().interval(), UpdateManager::recheckIntervalMs);
    QVERIFY(updates.scheduleTimer().isActive());
}

QTEST_MAIN(TestUpdateDialog)
#include "tst_updatedialog.moc"
