// Pinging the window in front: GTK and Qt windows answer after the events sent before; xterm does
// not take part, which the sender learns at once.
#include "platform/x11/X11ClientPing.h"
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace platform;

namespace {
// Shared limit for the window search and for each wait on a ping answer, so a slowly starting
// window does not fail the test.
constexpr int kWindowTimeoutMs = 20000;

/// The id of the first window named `title`, waiting for it to show.
unsigned long windowNamed(QString const& title)
{
    // With --sync, xdotool blocks until a matching window exists, and the ^…$ anchors match only
    // the exact title. If xdotool has not finished in time, 0 is returned, which the caller
    // rejects.
    QProcess search;
    search.start(QStringLiteral("xdotool"),
        { QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"),
            QStringLiteral("^%1$").arg(title) });
    if (!search.waitForFinished(kWindowTimeoutMs))
        return 0;
    // Only the first line of output is used. Empty output parses to 0, the same value as a
    // timeout.
    return QString::fromLatin1(search.readAllStandardOutput()).split(u'\n').value(0).toULong();
}
} // namespace

class TestX11ClientPing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void windowAnswers_data();
    void windowAnswers();

private:
    // Opened once in initTestCase and shared by every row.
    std::unique_ptr<X11ClientPing> ping_;
    // The target window of the current row. cleanup kills it after each row, even one that failed.
    std::unique_ptr<QProcess> window_;
    QTemporaryDir folder_;
};

void TestX11ClientPing::initTestCase()
{
    ping_ = X11ClientPing::open(QByteArray());
    QVERIFY(ping_);
    QVERIFY(folder_.isValid());
}

void TestX11ClientPing::cleanup()
{
    // Killing the window here keeps it from lingering under the same title, where the next row's
    // search could find it instead.
    if (window_) {
        window_->kill();
        window_->waitForFinished();
        window_.reset();
    }
}

void TestX11ClientPing::windowAnswers_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("answers");
    QString const title = QStringLiteral("varnel-ping-target");
    QString const output = folder_.filePath(QStringLiteral("text.txt"));
    // The GTK window is a script run by python3, so the title and the output path come after the
    // script path, as for the Qt window.
    QTest::newRow("GTK") << QStringLiteral("/usr/bin/python3") << QStringList { VARNEL_GTK_TEXT_WINDOW, title, output }
                         << true;
    QTest::newRow("Qt") << QStringLiteral(VARNEL_QT_TEXT_WINDOW) << QStringList { title, output } << true;
    QTest::newRow("xterm") << QStringLiteral("xterm") << QStringList { QStringLiteral("-title"), title } << false;
}

void TestX11ClientPing::windowAnswers()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(bool, answers);
    window_ = std::make_unique<QProcess>();
    window_->start(program, arguments);
    QVERIFY(window_->waitForStarted());
    // xterm takes its title right after -title, at the end of the list. The text windows take the
    // title and then the output path, so the title is second to last.
    unsigned long const window = windowNamed(
        arguments.contains(QStringLiteral("-title")) ? arguments.last() : arguments.at(arguments.size() - 2));
    QVERIFY(window != 0);
    QCOMPARE(ping_->send(window), answers);
    if (!answers)
        return;
    // Twice: the second ping is told apart from the first one's answer.
    for (int i = 0; i < 2; ++i) {
        if (i > 0)
            QVERIFY(ping_->send(window));
        // The spy exists only from here on, so an answer that arrived before it was created is
        // caught by checking wasAnswered() first.
        QSignalSpy answered(ping_.get(), &X11ClientPing::answered);
        QVERIFY(ping_->wasAnswered() || answered.wait(kWindowTimeoutMs));
        // Confirms that the signal the wait saw belongs to the ping just sent.
        QVERIFY(ping_->wasAnswered());
    }
}

QTEST_GUILESS_MAIN(TestX11ClientPing)
#include "tst_clientping.moc"
