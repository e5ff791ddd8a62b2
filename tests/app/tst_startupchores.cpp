/*
 * Tests the start-up chores that run before the main window: deleting a file the preferences mark
 * for deletion, converting a combo list that holds rich-text combos after asking the user,
 * resetting or turning off the combo picker shortcut, and the conversion prompt itself. Each test
 * starts from default preferences, so flags such as alreadyLaunched or markedForDeletion set in
 * one test do not reach the next. Dialogs are answered in one of two ways. tolvu::DialogAnswers
 * records the dialogs that were asked for. A real QMessageBox is answered by a zero-delay timer,
 * queued before the call that opens the box, which fires inside the box's own event loop.
 */
#include "app/StartUpChores.h"
#include "data/DataPaths.h"
#include "data/PreferencesManager.h"
#include "support/DebugLogRecorder.h"
#include "support/TestSupport.h"
#include "tolvu/TempFile.h"
#include "tolvu/widgets/DialogAnswers.h"
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

/// A file where and as the update dialog downloads its installer.
QString newInstallerFile()
{
    // The file gets non-empty content, so a later check can tell a removed file from one that was
    // never written. Only the path is returned, and the QFile closes when it goes out of scope.
    QFile file;
    QString const path = tolvu::createTempFile(file, QStringLiteral("VarnelUpdater_"), QStringLiteral("exe"), false);
    file.write("installer");
    return path;
}

} // namespace

class TestStartUpChores : public QObject {
    Q_OBJECT
private slots:
    void init();
    void markedFileIsTriedOnce();
    void richTextMigration_data();
    void richTextMigration();
    void pickerShortcutWithWindowsKeyIsReset();
    void failedPickerRegistrationTurnsThePickerOff();
    void richTextDetection_data();
    void richTextDetection();
    void removeMarkedFile();
    void onlyADownloadedInstallerIsRemoved_data();
    void onlyADownloadedInstallerIsRemoved();
    void promptSeamAndEscape();

private:
    /// Accepts the message box that the code under test is about to show, keeping its text.
    void acceptNextMessageBox(QString& text);
    // One scratch folder lives as long as the test object, so paths built in a data function point
    // into the same folder the test later writes to.
    QTemporaryDir dir_;
};

// The single shot only fires once the caller is inside the modal box's event loop, so it must be
// queued before the call that shows the box. text is captured by reference and must outlive that
// call. With no modal box active, QVERIFY leaves only the lambda, and the calling test then fails
// on its own check of the text.
void TestStartUpChores::acceptNextMessageBox(QString& text)
{
    QTimer::singleShot(0, this, [&text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        text = box->text();
        box->accept();
    });
}

// Runs before every test function, so each one sees a fresh PreferencesManager backed by an empty
// store and therefore default values.
void TestStartUpChores::init()
{
    PreferencesManager::resetForTesting();
    PreferencesManager::openStore()->clear();
}

void TestStartUpChores::markedFileIsTriedOnce()
{
    // Made where the update dialog puts its installer, so it passes the deletion code's check on
    // location and name.
    QString const path = newInstallerFile();
    QVERIFY(QFile::exists(path));
    PreferencesManager::instance().setMarkedForDeletion(path);
    deleteFileMarkedForDeletion();
    // The first call removes the file and also clears the mark.
    QVERIFY(!QFile::exists(path));
    QVERIFY(PreferencesManager::instance().markedForDeletion().isEmpty());
    // Recording starts only now, so only the second call's warnings count. Having none shows that
    // a cleared mark is not taken for a missing file.
    testsupport::DebugLogRecorder recorder;
    deleteFileMarkedForDeletion();
    QVERIFY(recorder.warnings().isEmpty());
}

void TestStartUpChores::richTextMigration_data()
{
    QTest::addColumn<bool>("alreadyLaunched");
    QTest::addColumn<bool>("alreadyConverted");
    QTest::addColumn<bool>("richFile");
    QTest::addColumn<int>("answer"); // -1: the prompt must not come; 1: Convert; 0: Exit
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<bool>("convertedAfter");
    // Columns in order: alreadyLaunched, alreadyConverted, richFile, answer, goOn, convertedAfter.
    // On a first launch nothing is checked, yet the converted flag still ends up true.
    QTest::newRow("first launch ever: no check") << false << false << true << -1 << true << true;
    QTest::newRow("already converted: no check") << true << true << true << -1 << true << true;
    QTest::newRow("no rich combo: no prompt") << true << false << false << -1 << true << true;
    QTest::newRow("convert") << true << false << true << 1 << true << true;
    // Exit makes migrateRichTextCombos return false and leaves the converted flag false, so the
    // question is asked again at the next start.
    QTest::newRow("exit keeps the flags") << true << false << true << 0 << false << false;
}

void TestStartUpChores::richTextMigration()
{
    QFETCH(bool, alreadyLaunched);
    QFETCH(bool, alreadyConverted);
    QFETCH(bool, richFile);
    QFETCH(int, answer);
    QFETCH(bool, goOn);
    QFETCH(bool, convertedAfter);
    PreferencesManager& preferences = PreferencesManager::instance();
    if (alreadyLaunched)
        preferences.setAlreadyLaunched();
    // Set in every row, so the flag starts from the row's value and not from the store default.
    preferences.setAlreadyConvertedRichTextCombos(alreadyConverted);
    // The file sits where the code under test looks for the combo list. Its single combo's useHtml
    // decides whether a rich combo exists.
    QVERIFY(testsupport::writeFile(
        comboListFilePath(), richFile ? R"({"combos":[{"useHtml":true}]})" : R"({"combos":[{"useHtml":false}]})"));
    tolvu::DialogAnswers answers;
    // The queued button label must match the prompt's button text, mnemonic ampersand included.
    if (answer >= 0)
        answers.nextChoice(answer == 1 ? QStringLiteral("&Convert") : QStringLiteral("E&xit"));
    QCOMPARE(migrateRichTextCombos(), goOn);
    // A row with answer -1 must open no dialog at all; every other row opens exactly one.
    QCOMPARE(answers.shown().size(), answer < 0 ? 0 : 1);
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(QLatin1Char('\n'))));
    QCOMPARE(preferences.alreadyConvertedRichTextCombos(), convertedAfter);
    // The migration never changes alreadyLaunched, whatever the answer.
    QCOMPARE(preferences.alreadyLaunched(), alreadyLaunched);
}

void TestStartUpChores::pickerShortcutWithWindowsKeyIsReset()
{
    PreferencesManager& preferences = PreferencesManager::instance();
    // Meta is the Windows key, so Meta+Alt+P must be replaced by the default shortcut.
    preferences.setComboPickerShortcut(std::make_shared<Shortcut>(Qt::MetaModifier | Qt::AltModifier, Qt::Key_P));
    testsupport::DebugLogRecorder recorder;
    QString boxText;
    acceptNextMessageBox(boxText);
    int registrations = 0;
    // The callback returns true on every call, so the check takes the success path. The count must
    // come out as exactly one registration.
    checkPickerShortcut([&registrations] { return ++registrations > 0; });
    QCOMPARE(registrations, 1);
    SpShortcut const reset = preferences.comboPickerShortcut();
    QVERIFY(reset);
    QVERIFY(*reset == *PreferencesManager::defaultComboPickerShortcut());
    QCOMPARE(recorder.warnings(),
        QStringList { "Thecombo picker shortcut contained the Windows key. It has been reset "
                      "to the default value." });
    QCOMPARE(boxText,
        QStringLiteral("Starting with Varnel v13.0, the combo picker shortcut cannot contain the Windows "
                       "key.The shortcut is now %1.")
            .arg(reset->toString()));
    // A shortcut without the Windows key is left alone, and so is a turned-off picker.
    checkPickerShortcut({});
    preferences.setComboPickerEnabled(false);
    preferences.setComboPickerShortcut(std::make_shared<Shortcut>(Qt::MetaModifier, Qt::Key_P));
    checkPickerShortcut({});
    // Still one warning, so neither of the two later calls found anything to reset.
    QCOMPARE(recorder.warnings().size(), 1);
}

void TestStartUpChores::failedPickerRegistrationTurnsThePickerOff()
{
    PreferencesManager& preferences = PreferencesManager::instance();
    // Relies on init leaving the picker enabled by default.
    QVERIFY(preferences.comboPickerEnabled());
    testsupport::DebugLogRecorder recorder;
    QString boxText;
    acceptNextMessageBox(boxText);
    // A callback that returns false stands for a registration that failed.
    checkPickerShortcut([] { return false; });
    QVERIFY(!preferences.comboPickerEnabled());
    // The error in the log names the shortcut's text, while the message box leaves it out.
    QCOMPARE(recorder.errors(),
        QStringList { QStringLiteral("The shortcut for the combo picker windows (%1) could not be registered. The "
                                     "combo picker has been turned off.")
                          .arg(preferences.comboPickerShortcut()->toString()) });
    QCOMPARE(boxText,
        QStringLiteral("The shortcut for the combo picker window could not be registered. The combo "
                       "picker has been turned off."));
}

// Only a JSON boolean true in useHtml, inside an object element of a combos array, counts as rich.
// A text "true", a combos member that is not an array, a missing member and text that does not
// parse all count as not rich. Non-object elements are skipped and do not end the scan.
void TestStartUpChores::richTextDetection_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("hasRichText");
    QTest::newRow("rich combo") << QByteArray(R"({"combos":[{"useHtml":false},{"useHtml":true}]})") << true;
    QTest::newRow("no rich combo") << QByteArray(R"({"combos":[{"useHtml":false},{}]})") << false;
    QTest::newRow("text true is not rich") << QByteArray(R"({"combos":[{"useHtml":"true"}]})") << false;
    QTest::newRow("combos not an array") << QByteArray(R"({"combos":{"useHtml":true}})") << false;
    QTest::newRow("no combos member") << QByteArray(R"({"useHtml":true})") << false;
    // Truncated JSON: the closing brackets are missing, so parsing fails.
    QTest::newRow("not json") << QByteArray("{\"combos\":[{\"useHtml\":true}") << false;
    QTest::newRow("non-object element skipped") << QByteArray(R"({"combos":[true,{"useHtml":true}]})") << true;
}

void TestStartUpChores::richTextDetection()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, hasRichText);
    QString const path = dir_.filePath(QStringLiteral("comboList.json"));
    QVERIFY(testsupport::writeFile(path, content));
    QCOMPARE(comboListHasRichTextCombos(path), hasRichText);
    // A file that does not exist reads as having no rich combos.
    QVERIFY(!comboListHasRichTextCombos(dir_.filePath(QStringLiteral("absent.json"))));
}

void TestStartUpChores::removeMarkedFile()
{
    testsupport::DebugLogRecorder recorder;
    QString const path = newInstallerFile();
    QVERIFY(QFile::exists(path));
    // The second call on the same path finds nothing to remove. The log must then hold exactly one
    // info line and one warning, both with native separators.
    removeFileMarkedForDeletion(path);
    QVERIFY(!QFile::exists(path));
    removeFileMarkedForDeletion(path);
    QString const native = QDir::toNativeSeparators(path);
    QCOMPARE(recorder.messages(tolvu::DebugLogEntry::Info),
        QStringList { QStringLiteral("The following file was successfully removed: ") + native });
    QCOMPARE(recorder.warnings(),
        QStringList { QStringLiteral("The following file was marked for deletion but does not exist: ") + native });
}

// Each row misses exactly one condition of a downloaded installer: the temporary folder itself,
// the VarnelUpdater_ prefix, the exe extension, or a long enough hex part after the prefix (four
// digits against the sixteen of a real name).
void TestStartUpChores::onlyADownloadedInstallerIsRemoved_data()
{
    QString const installerName = QStringLiteral("VarnelUpdater_0123456789abcdef.exe");
    QDir const temp(QDir::tempPath());
    QTest::addColumn<QString>("path");
    // dir_ is a subfolder of the temporary folder, so the name fits but the folder does not.
    QTest::newRow("installer's name, another folder") << dir_.filePath(installerName);
    QTest::newRow("temporary folder, another name") << temp.filePath(QStringLiteral("notes_0123456789abcdef.txt"));
    QTest::newRow("temporary folder, another extension")
        << temp.filePath(QStringLiteral("VarnelUpdater_0123456789abcdef.txt"));
    QTest::newRow("temporary folder, too few digits") << temp.filePath(QStringLiteral("VarnelUpdater_0123.exe"));
}

/// The setting is a line in a text file that anyone who can write it may point at any file.
void TestStartUpChores::onlyADownloadedInstallerIsRemoved()
{
    QFETCH(QString, path);
    QVERIFY(testsupport::writeFile(path, "precious"));
    // The guard removes the fixture even when a QVERIFY returns early, so nothing is left behind
    // in the shared temporary folder.
    auto const removeFixture = qScopeGuard([&path] { QFile::remove(path); });
    testsupport::DebugLogRecorder recorder;
    PreferencesManager::instance().setMarkedForDeletion(path);
    deleteFileMarkedForDeletion();
    // Same content means the file was neither deleted nor rewritten.
    QCOMPARE(testsupport::readFile(path), QByteArray("precious"));
    // The mark is cleared even though the file stays, so the refusal happens once and not at every
    // start.
    QVERIFY(PreferencesManager::instance().markedForDeletion().isEmpty());
    // Exactly one warning, and its text says the file was left alone.
    QCOMPARE(recorder.warnings().size(), 1);
    QVERIFY2(
        recorder.warnings().front().contains(QStringLiteral("left alone")), qPrintable(recorder.warnings().front()));
}

void TestStartUpChores::promptSeamAndEscape()
{
    {
        // While this object lives it answers the prompt. It is destroyed at the closing brace, so
        // the second call below shows a real QMessageBox.
        tolvu::DialogAnswers answers;
        answers.nextChoice(QStringLiteral("&Convert"));
        QVERIFY(showRichTextConversionPrompt());
        QCOMPARE(answers.shown().first().title, QStringLiteral("Warning"));
    }
    // The real box: Escape means Exit.
    QString body;
    // Queued before the call so it runs inside the box's event loop. Escape must count as Exit:
    // the function returns false although Convert is the default button.
    QTimer::singleShot(0, this, [&body] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        body = box->text();
        QCOMPARE(box->windowTitle(), QStringLiteral("Warning"));
        QCOMPARE(box->defaultButton()->text(), QStringLiteral("&Convert"));
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QVERIFY(!showRichTextConversionPrompt());
    QVERIFY(body.contains(QStringLiteral("Varnel does not support rich text anymore.")));
    QVERIFY(body.contains(QStringLiteral("?page=Varnel/releases/tag/v7.2")));
}

// QTEST_MAIN and not the GUI-less variant, because real message boxes need a QApplication.
QTEST_MAIN(TestStartUpChores)
#include "tst_startupchores.moc"
