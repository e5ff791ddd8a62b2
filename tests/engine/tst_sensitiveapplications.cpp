/*
 * Checks SensitiveApplicationManager, which loads a JSON array of executable-name patterns from
 * sensitiveApplicationsFilePath() and reports whether a name matches any of them. A missing file
 * gives an empty list and writes "[ ]". A broken file is moved aside to a ".broken" copy and
 * replaced. The editor flow of editApplicationPatternList is driven through its modal dialogs:
 * accepting saves, Reset asks first, cancelling keeps everything, and a failed save shows an error
 * box. Dialogs are answered from queued timers because each one blocks in its own event loop.
 */
#include "data/AppPaths.h"
#include "engine/SensitiveApplicationManager.h"
#include "support/TestSupport.h"
#include "tolvu/DebugLog.h"
#include "tolvu/widgets/DialogAnswers.h"
#include "tolvu/widgets/StringListEditorDialog.h"
#include "ui/ApplicationPatternListEditor.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <functional>

class TestSensitiveApplications : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void matching_data();
    void matching();
    void missingFileGivesAnEmptyList();
    void brokenFileIsKeptAsideAndReplaced_data();
    void brokenFileIsKeptAsideAndReplaced();
    void editorSavesAcceptedList();
    void editorResetEmptiesTheList();
    void editorResetAsksFirst_data();
    void editorResetAsksFirst();
    void cancelledEditorChangesNothing();
    void failedSaveIsReported();

private:
    static SensitiveApplicationManager& loadList(QByteArray const& json);
    /// Runs `action` on the next modal widget of type T once the event loop shows it.
    template<typename T> static void onNextModal(std::function<void(T*)> action);
};

void TestSensitiveApplications::initTestCase()
{
    applyApplicationIdentity();
    ensureFolderExists(appDataDir());
}

// Each test starts with neither file on disk, and the reset makes the next instance() read from
// disk again.
void TestSensitiveApplications::init()
{
    testsupport::installFakePlatform();
    QFile::remove(sensitiveApplicationsFilePath());
    QFile::remove(sensitiveApplicationsFilePath() + QStringLiteral(".broken"));
    SensitiveApplicationManager::resetForTesting();
}

// The reset comes after the write, so the returned singleton was built from exactly this content.
SensitiveApplicationManager& TestSensitiveApplications::loadList(QByteArray const& json)
{
    testsupport::writeFile(sensitiveApplicationsFilePath(), json);
    SensitiveApplicationManager::resetForTesting();
    return SensitiveApplicationManager::instance();
}

// A zero timer fires only once an event loop runs, here the modal dialog's own loop. It must
// therefore be queued before the blocking call that opens the dialog, and the action is copied
// into the lambda.
template<typename T> void TestSensitiveApplications::onNextModal(std::function<void(T*)> action)
{
    QTimer::singleShot(0, qApp, [action] {
        auto* widget = qobject_cast<T*>(QApplication::activeModalWidget());
        QVERIFY(widget);
        action(widget);
    });
}

void TestSensitiveApplications::matching_data()
{
    // The rows show that matching ignores case ("*.EXE" against notepad.exe) and needs the whole
    // name ("notepad" is refused). They also show that "*" matches an empty name and that any one
    // pattern in the list is enough.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("exeName");
    QTest::addColumn<bool>("sensitive");
    QTest::newRow("empty list") << QByteArray("[]") << "notepad.exe" << false;
    QTest::newRow("empty name") << QByteArray(R"(["*"])") << "" << true;
    QTest::newRow("every executable") << QByteArray(R"(["*.EXE"])") << "notepad.exe" << true;
    QTest::newRow("prefix wildcard") << QByteArray(R"(["note*"])") << "Notepad.exe" << true;
    QTest::newRow("whole name only") << QByteArray(R"(["notepad"])") << "notepad.exe" << false;
    QTest::newRow("second pattern") << QByteArray(R"(["a.exe", "*term*"])") << "xterm" << true;
}

void TestSensitiveApplications::matching()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, exeName);
    QFETCH(bool, sensitive);
    QCOMPARE(loadList(json).isSensitiveApplication(exeName), sensitive);
}

void TestSensitiveApplications::missingFileGivesAnEmptyList()
{
    // A missing file is not an error: no log entry is added, yet the file is written with an empty
    // array.
    int const entries = debugLog().count();
    QVERIFY(SensitiveApplicationManager::instance().applications().isEmpty());
    QCOMPARE(debugLog().count(), entries);
    QCOMPARE(testsupport::readFile(sensitiveApplicationsFilePath()).simplified(), QByteArray("[ ]"));
}

void TestSensitiveApplications::brokenFileIsKeptAsideAndReplaced_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("not json") << QByteArray("[\"notepad.exe\",") << "The input file is not a valid JSON file.";
    QTest::newRow("not an array") << QByteArray("{}") << "The JSON document is not an array";
    QTest::newRow("not strings") << QByteArray(R"(["a.exe", 3])")
                                 << "The JSON document does not contain a valid string array";
}

void TestSensitiveApplications::brokenFileIsKeptAsideAndReplaced()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    // entries is the count before loading, so entry(entries) is the first message the load logged.
    int const entries = debugLog().count();
    QVERIFY(loadList(content).applications().isEmpty());
    QCOMPARE(debugLog().entry(entries)->message(),
        QStringLiteral("`anonymous-namespace'::loadSensitiveApplicationsFromFile(): ") + message);
    QCOMPARE(testsupport::readFile(sensitiveApplicationsFilePath() + QStringLiteral(".broken")), content);
    QCOMPARE(testsupport::readFile(sensitiveApplicationsFilePath()).simplified(), QByteArray("[ ]"));
}

void TestSensitiveApplications::editorSavesAcceptedList()
{
    SensitiveApplicationManager& manager = loadList(R"(["a.exe"])");
    onNextModal<tolvu::StringListEditorDialog>([](tolvu::StringListEditorDialog* dialog) {
        QCOMPARE(dialog->stringList(), QStringList { "a.exe" });
        dialog->setStringList({ QStringLiteral("a.exe"), QStringLiteral("*term*") });
        dialog->accept();
    });
    // Acceptance shows at once in memory (xterm now matches). The list reread after the reset
    // shows that it was also written to the file.
    QVERIFY(editApplicationPatternList(manager.list(), nullptr));
    QVERIFY(manager.isSensitiveApplication(QStringLiteral("xterm")));
    SensitiveApplicationManager::resetForTesting();
    QCOMPARE(SensitiveApplicationManager::instance().applications(), (QStringList { "a.exe", "*term*" }));
}

void TestSensitiveApplications::editorResetEmptiesTheList()
{
    SensitiveApplicationManager& manager = loadList(R"(["a.exe", "b.exe"])");
    onNextModal<tolvu::StringListEditorDialog>([](tolvu::StringListEditorDialog* dialog) {
        // The box handler is queued before the Reset click, because the click opens the
        // confirmation modally and this timer fires inside that box's loop. The click returns only
        // after Yes is pressed.
        onNextModal<QMessageBox>([](QMessageBox* box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("Reset List"));
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
            box->button(QMessageBox::Yes)->click();
        });
        dialog->findChild<QPushButton*>(QStringLiteral("buttonReset"))->click();
        QVERIFY(dialog->stringList().isEmpty());
        dialog->accept();
    });
    QVERIFY(editApplicationPatternList(manager.list(), nullptr));
    QVERIFY(manager.applications().isEmpty());
}

void TestSensitiveApplications::editorResetAsksFirst_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QStringList>("listAfter");
    QTest::newRow("yes empties the list") << QMessageBox::Yes << QStringList();
    QTest::newRow("no keeps the list") << QMessageBox::No << QStringList { "a.exe", "b.exe" };
}

void TestSensitiveApplications::editorResetAsksFirst()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QStringList, listAfter);
    SensitiveApplicationManager& manager = loadList(R"(["a.exe", "b.exe"])");
    // DialogAnswers answers the next question with the row's button and records what it showed.
    // The editor is accepted in both rows, so the call returns true even when No keeps the list.
    tolvu::DialogAnswers answers;
    answers.nextQuestion(answer);
    onNextModal<tolvu::StringListEditorDialog>([](tolvu::StringListEditorDialog* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("buttonReset"))->click();
        dialog->accept();
    });
    QVERIFY(editApplicationPatternList(manager.list(), nullptr));
    QCOMPARE(manager.applications(), listAfter);
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(QLatin1Char('\n'))));
    QCOMPARE(answers.shown().first().title, QStringLiteral("Reset List"));
    QCOMPARE(answers.shown().first().text,
        QStringLiteral("Are you sure you want to reset the list of sensitive applications?"));
}

void TestSensitiveApplications::cancelledEditorChangesNothing()
{
    SensitiveApplicationManager& manager = loadList(R"(["a.exe"])");
    onNextModal<tolvu::StringListEditorDialog>([](tolvu::StringListEditorDialog* dialog) {
        dialog->setStringList({});
        dialog->reject();
    });
    // Rejecting returns false. The file is compared byte for byte, so it is still exactly as
    // written.
    QVERIFY(!editApplicationPatternList(manager.list(), nullptr));
    QCOMPARE(manager.applications(), QStringList { "a.exe" });
    QCOMPARE(testsupport::readFile(sensitiveApplicationsFilePath()), QByteArray(R"(["a.exe"])"));
}

void TestSensitiveApplications::failedSaveIsReported()
{
    SensitiveApplicationManager& manager = loadList(R"(["a.exe"])");
    // A folder with the file's name makes the save fail when it opens its output.
    QFile::remove(sensitiveApplicationsFilePath());
    QVERIFY(QDir().mkpath(sensitiveApplicationsFilePath())); // a folder where the file should go
    QString reported;
    onNextModal<tolvu::StringListEditorDialog>([&reported](tolvu::StringListEditorDialog* dialog) {
        dialog->accept();
        // The error box comes once the editor is closed.
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, &reported] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                reported = box->windowTitle() + QStringLiteral(": ") + box->text();
                box->accept();
                poll->deleteLater();
            }
        });
        poll->start(10);
    });
    QVERIFY(!editApplicationPatternList(manager.list(), nullptr));
    // The folder is removed before the checks, so a failing QCOMPARE still leaves the path free
    // for later tests.
    QDir(sensitiveApplicationsFilePath()).removeRecursively();
    QCOMPARE(reported, QStringLiteral("Error: The sensitive application file could not be saved."));
    QCOMPARE(debugLog().entry(debugLog().count() - 1)->message(),
        QStringLiteral("`anonymous-namespace'::saveSensitiveApplicationsFile(): The output file could not be "
                       "opened."));
}

QTEST_MAIN(TestSensitiveApplications)
#include "tst_sensitiveapplications.moc"
