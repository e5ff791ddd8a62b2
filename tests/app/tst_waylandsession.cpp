/*
 * Tests WaylandSession. In a Wayland session that also offers an X display, it sets
 * QT_QPA_PLATFORM to xcb. When there is no X display, it tells the user once with a dialog and
 * logs a warning at every start. SessionVariables sets the four session variables for one test and
 * puts them back when it is destroyed.
 */
#include "app/WaylandSession.h"
#include "data/AppPaths.h"
#include "data/PreferencesManager.h"
#include "support/DebugLogRecorder.h"
#include "support/TestSupport.h"
#include "tolvu/widgets/DialogAnswers.h"
#include <QtTest>

/// Sets the session's variables for one test and puts the old values back afterwards.
class SessionVariables {
public:
    // values needs one entry for each name in kNames, in that order; an empty entry unsets the
    // variable.
    explicit SessionVariables(QStringList const& values)
    {
        for (int i = 0; i < kNames.size(); ++i) {
            saved_.append(qgetenv(kNames[i]));
            if (values[i].isEmpty())
                qunsetenv(kNames[i]);
            else
                qputenv(kNames[i], values[i].toUtf8());
        }
    }
    ~SessionVariables()
    {
        for (int i = 0; i < kNames.size(); ++i) {
            // qgetenv gives the same empty value for a variable that was unset and one that was
            // set but empty, so both are restored as unset.
            if (saved_[i].isEmpty())
                qunsetenv(kNames[i]);
            else
                qputenv(kNames[i], saved_[i]);
        }
    }

    static inline QList<char const*> const kNames { "XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "DISPLAY",
        "QT_QPA_PLATFORM" };

private:
    QList<QByteArray> saved_;
};

class TestWaylandSession : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void xwaylandIsPreferred_data();
    void xwaylandIsPreferred();
    void userIsToldOnce();
};

void TestWaylandSession::initTestCase()
{
    applyApplicationIdentity();
    // Clearing the store before the reset makes sure the notice counts as not yet shown.
    PreferencesManager::openStore()->clear(); // the notice's record from an earlier run
    PreferencesManager::resetForTesting();
}

void TestWaylandSession::xwaylandIsPreferred_data()
{
    QTest::addColumn<QStringList>("variables"); // XDG_SESSION_TYPE, WAYLAND_DISPLAY, DISPLAY, QT_QPA_PLATFORM
    QTest::addColumn<QString>("platformAfter");
    QTest::newRow("X11 session") << QStringList { "x11", "", ":0", "" } << "";
    // Wayland with an X display switches to xcb. Without DISPLAY, or with a platform the user
    // already chose, QT_QPA_PLATFORM stays as it was.
    QTest::newRow("Wayland with XWayland") << QStringList { "wayland", "wayland-0", ":0", "" } << "xcb";
    // WAYLAND_DISPLAY alone marks a Wayland session, even with XDG_SESSION_TYPE unset.
    QTest::newRow("only WAYLAND_DISPLAY tells") << QStringList { "", "wayland-0", ":1", "" } << "xcb";
    QTest::newRow("no XWayland") << QStringList { "wayland", "wayland-0", "", "" } << "";
    QTest::newRow("user's own choice stays") << QStringList { "wayland", "wayland-0", ":0", "wayland" } << "wayland";
}

void TestWaylandSession::xwaylandIsPreferred()
{
    QFETCH(QStringList, variables);
    QFETCH(QString, platformAfter);
    SessionVariables const session(variables);
    WaylandSession::preferXWayland();
    QCOMPARE(qEnvironmentVariable("QT_QPA_PLATFORM"), platformAfter);
}

void TestWaylandSession::userIsToldOnce()
{
    {
        // An X11 session gets no notice. QT_QPA_PLATFORM is offscreen here and below, so the test
        // needs no real display.
        SessionVariables const x11({ "x11", "", ":0", "offscreen" });
        tolvu::DialogAnswers answers;
        WaylandSession::tellUser();
        QVERIFY(answers.shown().isEmpty());
    }
    SessionVariables const wayland({ "wayland", "wayland-0", "", "offscreen" });
    testsupport::DebugLogRecorder recorder;
    // Two simulated starts. The first shows the notice and records that it did; the second shows
    // nothing. Both log the warning, so two identical warnings are expected.
    for (int start = 0; start < 2; ++start) {
        tolvu::DialogAnswers answers;
        if (start == 0)
            answers.nextInformation();
        WaylandSession::tellUser();
        QCOMPARE(answers.shown().size(), start == 0 ? 1 : 0);
        QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(QLatin1Char('\n'))));
        if (start == 0)
            QCOMPARE(answers.shown().first().text, WaylandSession::noticeText(false));
    }
    QCOMPARE(recorder.warnings(),
        QStringList(2, QStringLiteral("Wayland session without XWayland: combos are not substituted.")));
    QVERIFY(PreferencesManager::instance().waylandNoticeShown());
}

QTEST_MAIN(TestWaylandSession)
#include "tst_waylandsession.moc"
