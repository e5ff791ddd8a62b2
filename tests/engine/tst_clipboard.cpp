/*
 * Tests the clipboard manager against a fake platform: backing up the user's clipboard, putting a
 * snippet on it and restoring it. Both managers are covered: the Default one, which copies every
 * raw clipboard format, and the Legacy one, which works through Qt's QMimeData. init resets the
 * preferences and the manager before each test, so each test starts from the Default manager with
 * no backup. Tests that go through playSnippet paste with synthesised keys and leave a restore
 * pending that completes later, so they poll for up to 3000 ms. Other tests cover the fall back to
 * typing and the mark that keeps pastes out of clipboard history.
 */
#include "data/AppPaths.h"
#include "data/PreferencesManager.h"
#include "engine/ClipboardManager.h"
#include "engine/SensitiveApplicationManager.h"
#include "support/EngineTestSupport.h"
#include "support/TestSupport.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>

using platform::FakePlatform;
namespace vk = platform::vk;
using Formats = QList<QPair<quint32, QByteArray>>;

// Each private slot is one test case; the `_data` slots feed rows to the slot of the same name.
class TestClipboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void defaultBackupRestoresEveryFormatByteForByte();
    void defaultRetriesOpeningTheClipboard();
    void defaultTextAndHtml();
    void legacyBackupKeepsWhatMimeDataCarries();
    void preferenceChoosesTheManager();
    void pasteSynthesisesThePasteKeys_data();
    void pasteSynthesisesThePasteKeys();
    void userClipboardComesBackAfterSeveralPastes();
    void pendingRestoreIsCarriedOutAtExit();
    void clipboardLeftAtExitIsTheUsersContent();
    void somethingCopiedDuringTheSecondStays_data();
    void somethingCopiedDuringTheSecondStays();
    void textIsTypedWhenTheClipboardCannotBeWritten();
    void sensitiveApplicationGetsTypedText();
    void pastesCarryTheHistoryExclusionMark_data();
    void pastesCarryTheHistoryExclusionMark();

private:
    /// The mark's bytes on the clipboard now, through either manager's view of it.
    QByteArray markOnClipboard(bool legacy);

    // Set by init to the fake that installFakePlatform returns; every test drives the platform and
    // reads its records through it.
    FakePlatform* fake_ = nullptr;
    // The user's clipboard as the fake holds it: Unicode text (which records describe as 'user'),
    // a binary format with zero and 0xFF bytes, and a locale record. Comparing the whole list
    // after a restore proves every format came back byte for byte, not just the text.
    Formats const userContent_ { { platform::clipformat::UnicodeText, QByteArray("u\0s\0e\0r\0\0\0", 10) },
        { 0xC123, QByteArray("\x01\x00\xFF binary", 10) },
        { platform::clipformat::Locale, QByteArray("\x09\x04\x00\x00", 4) } };
};

// Runs once, before any test: applies the application identity before appDataDir() is asked, and
// makes sure that folder exists for the files tests write there.
void TestClipboard::initTestCase()
{
    applyApplicationIdentity();
    ensureFolderExists(appDataDir());
}

// Runs before every test, so no preference or backup set by one test leaks into the next.
void TestClipboard::init()
{
    fake_ = &testsupport::installFakePlatform();
    PreferencesManager& preferences = PreferencesManager::instance();
    // Default manager, Ctrl+V for pasting and no pause between keystrokes: recorded key sequences
    // hold no keystroke sleeps unless a test sets a delay, as sensitiveApplicationGetsTypedText
    // does with 7 ms.
    preferences.setUseLegacyCopyPaste(false);
    preferences.setUseShiftInsertForPasting(false);
    preferences.setDelayBetweenKeystrokes(0);
    ClipboardManager::setType(ClipboardManager::Legacy); // drops any backup left by a test
    // Rereads the sensitive-application list, so a list written by an earlier test no longer
    // applies.
    SensitiveApplicationManager::resetForTesting();
    // An ordinary program in front, not on the sensitive list unless a test writes one that
    // matches it, so snippets are pasted rather than typed.
    fake_->setForegroundApplication(QStringLiteral("/usr/bin/gedit"));
}

void TestClipboard::defaultBackupRestoresEveryFormatByteForByte()
{
    fake_->setClipboardContent(userContent_);
    ClipboardManager& manager = ClipboardManager::instance();
    // The legacy preference is off after init, so instance() hands out the Default manager.
    QCOMPARE(manager.type(), ClipboardManager::Default);
    // The backup must be taken before setText; otherwise the snippet would be what a restore
    // brings back.
    manager.backupClipboard();
    QVERIFY(manager.hasBackup());
    QVERIFY(manager.setText(QStringLiteral("snippet")));
    // setText leaves a single format, the snippet's text, in place of the three the user had.
    QCOMPARE(fake_->clipboardContent().size(), 1);
    QCOMPARE(manager.text(), QStringLiteral("snippet"));
    // The restore puts back all three formats exactly and drops the backup.
    manager.restoreClipboard();
    QVERIFY(!manager.hasBackup());
    QCOMPARE(fake_->clipboardContent(), userContent_);
    manager.restoreClipboard(); // nothing left to restore
    QCOMPARE(fake_->clipboardContent(), userContent_);
    // Every open of the clipboard is matched by a close, also on the path where there is nothing
    // to restore.
    QVERIFY(!fake_->isClipboardOpen());
}

void TestClipboard::defaultRetriesOpeningTheClipboard()
{
    fake_->setClipboardContent(userContent_);
    ClipboardManager& manager = ClipboardManager::instance();
    // 19 failed opens stay inside the retry limit: each failure costs a 50 ms sleep and the 20th
    // attempt succeeds, so the backup is taken.
    fake_->failNextClipboardOpens(19);
    manager.backupClipboard();
    QVERIFY(manager.hasBackup());
    // Only the sleeps between attempts are recorded here: 19 failures, 19 "sleep 50" entries.
    QCOMPARE(fake_->describedRecords(true), QStringList(19, QStringLiteral("sleep 50")));

    // 20 failures use up every attempt: setText reports false, text() gives an empty string and
    // the restore gives up.
    fake_->failNextClipboardOpens(20);
    QVERIFY(!manager.setText(QStringLiteral("x")));
    fake_->failNextClipboardOpens(20);
    QCOMPARE(manager.text(), QString());
    fake_->failNextClipboardOpens(20);
    manager.restoreClipboard();
    QVERIFY(manager.hasBackup()); // kept for a later attempt

    // An empty text is refused even though the clipboard opens, and the user's content stays as it
    // was.
    QVERIFY(!manager.setText(QString()));
    QCOMPARE(fake_->clipboardContent(), userContent_);
    // A backup that cannot open the clipboard does not keep the earlier backup: afterwards there
    // is none.
    fake_->failNextClipboardOpens(20);
    manager.backupClipboard();
    QVERIFY(!manager.hasBackup());
}

void TestClipboard::defaultTextAndHtml()
{
    ClipboardManager& manager = ClipboardManager::instance();
    // Nothing set on the clipboard yet: text() is an empty string.
    QCOMPARE(manager.text(), QString());
    fake_->setClipboardUnicodeText(QStringLiteral("héllo"));
    QCOMPARE(manager.text(), QStringLiteral("héllo"));
    QByteArray const body = "<html><body>Hi</body></html>";
    // Builds the header of the HTML clipboard format. The offsets are ten zero-padded digits, so
    // replacing the placeholders leaves the header's length unchanged. Here the header is 13 + 22
    // + 20 = 55 bytes and the body 28, so StartHTML becomes 0000000055 and EndHTML 55 + 28 - 1 =
    // 0000000082, the offset of the body's last byte.
    QByteArray header = "Version:0.9\r\nStartHTML:0000000000\r\nEndHTML:0000000000\r\n";
    QByteArray const start = QByteArray::number(header.size()).rightJustified(10, '0');
    QByteArray const end = QByteArray::number(header.size() + body.size() - 1).rightJustified(10, '0');
    header.replace(header.indexOf("StartHTML:") + 10, 10, start);
    header.replace(header.indexOf("EndHTML:") + 8, 10, end);
    // The format's id comes from registering it by name; the fake hands out the id the content is
    // stored under.
    quint32 const htmlFormat = fake_->registerClipboardFormat(QStringLiteral("HTML Format"));
    // The content ends with a NUL after the body, as the format's data is written here.
    fake_->setClipboardContent({ { htmlFormat, header + body + '\0' } });
    // html() returns only the bytes between StartHTML and EndHTML, without the header or the
    // trailing NUL.
    QCOMPARE(manager.html(), QString::fromUtf8(body));
    // A StartHTML that is not a number and no EndHTML: html() gives an empty string rather than a
    // guess.
    fake_->setClipboardContent({ { htmlFormat, QByteArray("Version:0.9\r\nStartHTML:x\r\n<b>") } });
    QCOMPARE(manager.html(), QString());
}

void TestClipboard::legacyBackupKeepsWhatMimeDataCarries()
{
    // Turning the legacy preference on makes instance() hand out the Legacy manager.
    PreferencesManager::instance().setUseLegacyCopyPaste(true);
    ClipboardManager& manager = ClipboardManager::instance();
    QCOMPARE(manager.type(), ClipboardManager::Legacy);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // setMimeData takes ownership of the QMimeData, so it is not deleted here.
    auto* mimeData = new QMimeData;
    mimeData->setHtml(QStringLiteral("<b>user</b>"));
    mimeData->setText(QStringLiteral("user"));
    clipboard->setMimeData(mimeData);
    manager.backupClipboard();
    QVERIFY(manager.setText(QStringLiteral("snippet")));
    QCOMPARE(manager.text(), QStringLiteral("snippet"));
    // After the Legacy manager's setText, html() also reads the snippet's plain text.
    QCOMPARE(manager.html(), QStringLiteral("snippet"));
    manager.restoreClipboard();
    // The restore brings back both the HTML and the plain text that the user's mime data carried.
    QCOMPARE(clipboard->mimeData()->html(), QStringLiteral("<b>user</b>"));
    QCOMPARE(clipboard->text(), QStringLiteral("user"));

    // The plain text is replaced at once by mime data that holds only URLs, so the backup must
    // carry the URL list.
    clipboard->setText(QStringLiteral("u"));
    auto* urls = new QMimeData;
    urls->setUrls({ QUrl(QStringLiteral("file:///tmp/a.txt")) });
    clipboard->setMimeData(urls);
    manager.backupClipboard();
    manager.setText(QStringLiteral("snippet"));
    manager.restoreClipboard();
    // The URL list comes back after the snippet was set over it.
    QCOMPARE(clipboard->mimeData()->urls(), (QList<QUrl> { QUrl(QStringLiteral("file:///tmp/a.txt")) }));
    QVERIFY(!manager.hasBackup());
}

void TestClipboard::preferenceChoosesTheManager()
{
    // A backup taken by the Default manager is dropped when the preference switches managers, and
    // switching back does not bring it back.
    fake_->setClipboardContent(userContent_);
    ClipboardManager::instance().backupClipboard();
    PreferencesManager::instance().setUseLegacyCopyPaste(true);
    QCOMPARE(ClipboardManager::instance().type(), ClipboardManager::Legacy);
    QVERIFY(!ClipboardManager::instance().hasBackup());
    PreferencesManager::instance().setUseLegacyCopyPaste(false);
    QCOMPARE(ClipboardManager::instance().type(), ClipboardManager::Default);
    QVERIFY(!ClipboardManager::instance().hasBackup());
}

void TestClipboard::pasteSynthesisesThePasteKeys_data()
{
    QTest::addColumn<bool>("shiftInsert");
    QTest::addColumn<QStringList>("keys");
    // The user's Right Ctrl is released before the paste keys and pressed again after them, so it
    // does not combine with V or Insert.
    QTest::newRow("ctrl+v") << false
                            << QStringList { "Right Ctrl up", "Left Ctrl down", "V down", "V up", "Left Ctrl up",
                                   "Right Ctrl down" };
    QTest::newRow("shift+insert") << true
                                  << QStringList { "Right Ctrl up", "Left Shift down", "Insert down", "Insert up",
                                         "Left Shift up", "Right Ctrl down" };
}

void TestClipboard::pasteSynthesisesThePasteKeys()
{
    QFETCH(bool, shiftInsert);
    QFETCH(QStringList, keys);
    // The shortcut preference chooses the paste keys: Ctrl+V by default, Shift+Insert when it is
    // on.
    PreferencesManager::instance().setUseShiftInsertForPasting(shiftInsert);
    fake_->setClipboardContent(userContent_);
    fake_->target().setText(QStringLiteral("Dear "));
    fake_->setKeyDown(vk::RControl, true); // the user still holds the substitution shortcut
    testsupport::playSnippet(QStringLiteral("Sir"), false);
    QCOMPARE(fake_->describedRecords(), keys);
    QCOMPARE(fake_->target().text(), QStringLiteral("Dear Sir"));
    // Right after the paste the snippet is still on the clipboard; the user's content returns
    // later, so the last check polls for up to 3 s.
    QCOMPARE(fake_->clipboardUnicodeText(), QStringLiteral("Sir"));
    QTRY_COMPARE_WITH_TIMEOUT(fake_->clipboardContent(), userContent_, 3000);
}

// The second paste must not back up the first snippet as if it were the user's: what comes back
// after both is the user's content, and no backup is left.
void TestClipboard::userClipboardComesBackAfterSeveralPastes()
{
    fake_->setClipboardContent(userContent_);
    testsupport::playSnippet(QStringLiteral("one"), false);
    testsupport::playSnippet(QStringLiteral("two"), false);
    QCOMPARE(fake_->target().text(), QStringLiteral("onetwo"));
    QTRY_COMPARE_WITH_TIMEOUT(fake_->clipboardContent(), userContent_, 3000);
    QVERIFY(!ClipboardManager::instance().hasBackup());
}

// playSnippet leaves the restore pending; restorePendingBackupOfCurrentManager carries it out at
// once instead of after the delay.
void TestClipboard::pendingRestoreIsCarriedOutAtExit()
{
    fake_->setClipboardContent(userContent_);
    testsupport::playSnippet(QStringLiteral("Sir"), false);
    ClipboardManager& manager = ClipboardManager::instance();
    QVERIFY(manager.isRestorePending());
    QCOMPARE(fake_->clipboardUnicodeText(), QStringLiteral("Sir"));

    ClipboardManager::restorePendingBackupOfCurrentManager();
    QCOMPARE(fake_->clipboardContent(), userContent_);
    // The restore closes the clipboard and clears both the pending flag and the backup.
    QVERIFY(!fake_->isClipboardOpen());
    QVERIFY(!manager.isRestorePending());
    QVERIFY(!manager.hasBackup());

    // What the user copies afterwards is theirs: nothing is restored over it.
    fake_->setClipboardUnicodeText(QStringLiteral("copied later"));
    ClipboardManager::restorePendingBackupOfCurrentManager();
    QCOMPARE(fake_->clipboardUnicodeText(), QStringLiteral("copied later"));
}

// The back end is asked to keep the clipboard after the exit only once the user's content is back:
// that is what must outlive the program, not the snippet pasted a moment ago.
void TestClipboard::clipboardLeftAtExitIsTheUsersContent()
{
    fake_->setClipboardContent(userContent_);
    // The user's Unicode text as the fake reads it from userContent_, to compare with the texts
    // the back end is asked to keep.
    QString const userText = fake_->clipboardUnicodeText();
    testsupport::playSnippet(QStringLiteral("Sir"), false);
    QVERIFY(ClipboardManager::instance().isRestorePending());
    ClipboardManager::leaveClipboardAtExit();
    QCOMPARE(fake_->clipboardContent(), userContent_);
    // Exactly one text is kept, and it is the user's, not "Sir".
    QCOMPARE(fake_->clipboardTextsKeptAfterExit(), QStringList { userText });
}

void TestClipboard::somethingCopiedDuringTheSecondStays_data()
{
    // Each row runs the test on one manager; the legacy row works through Qt's clipboard.
    QTest::addColumn<bool>("legacy");
    QTest::newRow("default manager") << false;
    QTest::newRow("legacy manager") << true;
}

void TestClipboard::somethingCopiedDuringTheSecondStays()
{
    QFETCH(bool, legacy);
    PreferencesManager::instance().setUseLegacyCopyPaste(legacy);
    // The user copies through the clipboard the manager works on: the raw one or Qt's.
    auto const copy = [this, legacy](QString const& text) {
        if (legacy)
            QGuiApplication::clipboard()->setText(text);
        else
            fake_->setClipboardUnicodeText(text);
    };
    // Reads the text back from the same clipboard that the manager works on.
    auto const clipboardText
        = [this, legacy] { return legacy ? QGuiApplication::clipboard()->text() : fake_->clipboardUnicodeText(); };
    // The Default row puts all of the user's formats in place; the Legacy row has only the text
    // "user".
    auto const putUserContent = [this, legacy, &copy] {
        if (legacy)
            copy(QStringLiteral("user"));
        else
            fake_->setClipboardContent(userContent_);
    };

    putUserContent();
    testsupport::playSnippet(QStringLiteral("one"), false);
    // A copy made while the restore is pending must win: the manager drops its backup instead of
    // restoring over the new content.
    copy(QStringLiteral("copied meanwhile"));
    QTRY_VERIFY_WITH_TIMEOUT(!ClipboardManager::instance().hasBackup(), 3000);
    QCOMPARE(clipboardText(), QStringLiteral("copied meanwhile"));

    // Copied during the second, then another paste: the new copy is what comes back.
    putUserContent();
    testsupport::playSnippet(QStringLiteral("two"), false);
    copy(QStringLiteral("copied before the next paste"));
    // The third paste backs up the text copied in between, so that is what its restore brings
    // back.
    testsupport::playSnippet(QStringLiteral("three"), false);
    QTRY_VERIFY_WITH_TIMEOUT(!ClipboardManager::instance().hasBackup(), 3000);
    QCOMPARE(clipboardText(), QStringLiteral("copied before the next paste"));
}

void TestClipboard::textIsTypedWhenTheClipboardCannotBeWritten()
{
    fake_->setClipboardContent(userContent_);
    // The first paste works and leaves a restore of the user's content pending.
    testsupport::playSnippet(QStringLiteral("ok"), false);
    // Clears the records, so the check on "V down" below sees only the second paste.
    fake_->clearRecords();
    // Another program holds the clipboard for the second paste: the look at what it holds and the
    // 20 attempts to write it all fail.
    fake_->failNextClipboardOpens(21);
    testsupport::playSnippet(QStringLiteral("hi"), false);
    // The snippet still reaches the target, typed key by key instead of pasted.
    QCOMPARE(fake_->target().text(), QStringLiteral("okhi"));
    QVERIFY(!fake_->describedRecords().contains(QStringLiteral("V down")));
    // The first paste's pending restore still brings the user's content back.
    QTRY_COMPARE_WITH_TIMEOUT(fake_->clipboardContent(), userContent_, 3000);
}

void TestClipboard::sensitiveApplicationGetsTypedText()
{
    // The list entry is lower case and the program's file name below is upper case, so the match
    // ignores case and looks only at the file name, not the folder.
    testsupport::writeFile(sensitiveApplicationsFilePath(), R"(["notepad.exe"])");
    SensitiveApplicationManager::resetForTesting();
    fake_->setForegroundApplication(QStringLiteral("/opt/legacy/NOTEPAD.EXE"));
    fake_->setClipboardContent(userContent_);
    // The held Left Shift is released before the first key and pressed again after the last.
    fake_->setKeyDown(vk::LShift, true);
    // Each typed character, the newline as Enter included, is followed by a 7 ms sleep.
    PreferencesManager::instance().setDelayBetweenKeystrokes(7);
    testsupport::playSnippet(QStringLiteral("a\nb"), false);
    QCOMPARE(fake_->describedRecords(true),
        (QStringList { "Left Shift up", "'a' down", "'a' up", "sleep 7", "Enter down", "Enter up", "sleep 7",
            "'b' down", "'b' up", "sleep 7", "Left Shift down" }));
    QCOMPARE(fake_->target().text(), QStringLiteral("a\nb"));
    // Typed text never touches the clipboard: the user's content is still there.
    QCOMPARE(fake_->clipboardContent(), userContent_);
}

void TestClipboard::pastesCarryTheHistoryExclusionMark_data()
{
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<bool>("exclude");
    // Each manager is checked with the preference on and off.
    QTest::newRow("raw clipboard, marked") << false << true;
    QTest::newRow("raw clipboard, preference off") << false << false;
    QTest::newRow("legacy, marked") << true << true;
    QTest::newRow("legacy, preference off") << true << false;
}

void TestClipboard::pastesCarryTheHistoryExclusionMark()
{
    QFETCH(bool, legacy);
    QFETCH(bool, exclude);
    PreferencesManager& preferences = PreferencesManager::instance();
    preferences.setUseLegacyCopyPaste(legacy);
    // The preference decides whether the mark is added to the snippet's clipboard content.
    preferences.setKeepPastesOutOfClipboardHistory(exclude);
    fake_->setClipboardContent(userContent_);
    // Qt's clipboard also gets the user's text, so the legacy rows have content to back up and
    // restore.
    QGuiApplication::clipboard()->setText(QStringLiteral("user"));

    testsupport::playSnippet(QStringLiteral("Sir"), false);
    if (!legacy) // the fake's target pastes from the raw clipboard only
        QCOMPARE(fake_->target().text(), QStringLiteral("Sir"));
    // While the snippet is on the clipboard the mark is present only when the preference is on.
    QCOMPARE(markOnClipboard(legacy), exclude ? FakePlatform::privacyMark().data : QByteArray());

    // The user's own content comes back as it was: without the mark.
    if (legacy)
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QStringLiteral("user"), 3000);
    else
        QTRY_COMPARE_WITH_TIMEOUT(fake_->clipboardContent(), userContent_, 3000);
    // The restored user content never carries the mark.
    QCOMPARE(markOnClipboard(legacy), QByteArray());
    // Sets the preference back to on after every row, whichever value the row used.
    preferences.setKeepPastesOutOfClipboardHistory(true);
}

// Looks for the mark in the clipboard the manager works on. Legacy reads the mark's MIME type from
// Qt's mime data, and no mime data counts as no mark. Default registers the mark's format name to
// get its id, then returns the data of the first raw format with that id, or an empty array when
// there is none.
QByteArray TestClipboard::markOnClipboard(bool legacy)
{
    platform::ClipboardPrivacyMark const mark = FakePlatform::privacyMark();
    if (legacy) {
        QMimeData const* content = QGuiApplication::clipboard()->mimeData();
        return content ? content->data(mark.mimeType) : QByteArray();
    }
    quint32 const format = fake_->registerClipboardFormat(mark.formatName);
    for (auto const& [contentFormat, data] : fake_->clipboardContent())
        if (contentFormat == format)
            return data;
    return QByteArray();
}

QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
