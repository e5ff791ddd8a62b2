#include "app/SingleInstanceKey.h"
#include "app/StartUpChores.h"
#include "platform/UserIdentity.h"
#include "support/DebugLogRecorder.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class TestStartUpChores : public QObject {
    Q_OBJECT
private slots:
    void richTextDetection_data();
    void richTextDetection();
    void removeMarkedFile();
    void promptSeamAndEscape();
    void singleInstanceKeyCarriesTheUser();

private:
    QTemporaryDir dir_;
};

void TestStartUpChores::richTextDetection_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("hasRichText");
    QTest::newRow("rich combo") << QByteArray(R"({"combos":[{"useHtml":false},{"useHtml":true}]})") << true;
    QTest::newRow("no rich combo") << QByteArray(R"({"combos":[{"useHtml":false},{}]})") << false;
    QTest::newRow("text true is not rich") << QByteArray(R"({"combos":[{"useHtml":"true"}]})") << false;
    QTest::newRow("combos not an array") << QByteArray(R"({"combos":{"useHtml":true}})") << false;
    QTest::newRow("no combos member") << QByteArray(R"({"useHtml":true})") << false;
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
    QVERIFY(!comboListHasRichTextCombos(dir_.filePath(QStringLiteral("absent.json"))));
}

void TestStartUpChores::removeMarkedFile()
{
    testsupport::DebugLogRecorder recorder;
    QString const path = dir_.filePath(QStringLiteral("VarnelUpdater_0123.exe"));
    QVERIFY(testsupport::writeFile(path, "installer"));
    removeFileMarkedForDeletion(path);
    QVERIFY(!QFile::exists(path));
    removeFileMarkedForDeletion(path);
    QString const native = QDir::toNativeSeparators(path);
    QCOMPARE(recorder.messages(tolvu::DebugLogEntry::Info),
        QStringList { QStringLiteral("The following file was successfully removed: ") + native });
    QCOMPARE(recorder.warnings(),
        QStringList { QStringLiteral("The following file was marked for deletion but does not exist: ") + native });
}

void TestStartUpChores::promptSeamAndEscape()
{
    setRichTextPromptAnswererForTesting([] { return true; });
    QVERIFY(showRichTextConversionPrompt());
    setRichTextPromptAnswererForTesting({});
    // The real box: Escape means Exit.
    QString body;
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

void TestStartUpChores::singleInstanceKeyCarriesTheUser()
{
    QString const key = singleInstanceKey();
    QVERIFY(key.startsWith(QStringLiteral("HalvexSingleInstanceIdentifier_")));
    QString const user = platform::currentUserIdentity();
    QVERIFY(!user.isEmpty());
    QVERIFY(key.contains(QLatin1Char('_') + user + QLatin1Char('_')));
    QCOMPARE(singleInstanceKey(), key);
}

QTEST_MAIN(TestStartUpChores)
#include "tst_startupchores.moc"
