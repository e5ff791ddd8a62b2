/*
 * Checks that an emoji shortcode typed between its delimiters into the fake foreground application
 * is replaced by its character. It also checks that a wrong case, an unknown code, a missing left
 * delimiter, an excluded application, a window of this program or switched-off shortcodes leave
 * the text as typed. Each test gets a new temporary folder as its executable directory, a
 * one-entry emoji file, an exclusion list and a freshly loaded emoji list, and the last-use file
 * is removed. Each row checks the document, the combo manager's buffer, and whether the emoji's
 * last use was recorded.
 */
#include "data/AppPaths.h"
#include "data/PreferencesManager.h"
#include "engine/ComboManager.h"
#include "engine/EmojiLastUse.h"
#include "engine/EmojiList.h"
#include "engine/InputManager.h"
#include "support/EngineTestSupport.h"
#include "support/TestSupport.h"
#include "tolvu/StringListFile.h"
#include <QTemporaryDir>
#include <QtTest>

/// Emoji shortcodes typed between their delimiters, replaced through the fake back end.
class TestEmojiTrigger : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void typedShortcode_data();
    void typedShortcode();
    void otherDelimitersAndLastUse();

private:
    /// Types `text` in the foreground application and lets the combo manager see every key.
    void type(QString const& text);

    // Recreated in init, so the previous test's folder is deleted and every test starts from its
    // own emoji files.
    std::unique_ptr<QTemporaryDir> folder_;
    platform::FakePlatform* fake_ = nullptr;
};

void TestEmojiTrigger::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    applyApplicationIdentity();
}

void TestEmojiTrigger::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    setExeDirForTesting(folder_->path());
    fake_ = &testsupport::resetEngine();
    // Without this, a last use saved by an earlier test could leave lastUseDateTime set when no
    // emoji was inserted.
    QFile::remove(emojiLastUseFilePath());
    QVERIFY(testsupport::writeFile(folder_->filePath(QStringLiteral("emojis/emojis.json")),
        R"({"grinning": {"char": "😀", "category": "people"}})"));
    // Listed in capitals while the "excluded application" row uses a lowercase path in another
    // directory, so that row also needs the match to ignore case and folder.
    QVERIFY(tolvu::saveStringListToJsonFile({ "WINWORD.EXE" }, emojiExcludedApplicationsFilePath()));
    PreferencesManager::instance().setEmojiShortcodesEnabled(true);
    EmojiList::resetForTesting();
    EmojiList::instance().load();
}

void TestEmojiTrigger::cleanup()
{
    EmojiList::resetForTesting();
}

void TestEmojiTrigger::cleanupTestCase()
{
    ComboManager::resetForTesting();
    InputManager::resetForTesting();
}

void TestEmojiTrigger::type(QString const& text)
{
    testsupport::typeKeys(*fake_, text);
}

void TestEmojiTrigger::typedShortcode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("foreground"); // an executable path, or "own" for a window of this program
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("buffer");
    QTest::newRow("replaced") << "|grinning|"
                              << "/usr/bin/gedit" << true << "😀"
                              << "";
    QTest::newRow("after a word") << "say |grinning|"
                                  << "/usr/bin/gedit" << true << "say 😀"
                                  << "";
    QTest::newRow("case matters") << "|Grinning|"
                                  << "/usr/bin/gedit" << true << "|Grinning|"
                                  << "|Grinning|";
    QTest::newRow("unknown shortcode") << "|grin|"
                                       << "/usr/bin/gedit" << true << "|grin|"
                                       << "|grin|";
    QTest::newRow("no left delimiter") << "grinning|"
                                       << "/usr/bin/gedit" << true << "grinning|"
                                       << "grinning|";
    // In an excluded application or a window of this program the combo manager's buffer stays
    // empty, while with shortcodes off (last row) it keeps the typed text.
    QTest::newRow("excluded application") << "|grinning|"
                                          << "C:/Office/winword.exe" << true << "|grinning|"
                                          << "";
    QTest::newRow("own window") << "|grinning|"
                                << "own" << true << "|grinning|"
                                << "";
    QTest::newRow("shortcodes off") << "|grinning|"
                                    << "/usr/bin/gedit" << false << "|grinning|"
                                    << "|grinning|";
}

void TestEmojiTrigger::typedShortcode()
{
    QFETCH(QString, typed);
    QFETCH(QString, foreground);
    QFETCH(bool, enabled);
    QFETCH(QString, document);
    QFETCH(QString, buffer);
    fake_->setForegroundApplication(foreground);
    // Keeps the fake's foreground window but gives it this process's id, so the row types into a
    // window of this program.
    if (foreground == QStringLiteral("own")) {
        platform::ForegroundWindowInfo own = fake_->foregroundWindow();
        own.processId = quint32(QCoreApplication::applicationPid());
        fake_->setForegroundWindow(own);
    }
    PreferencesManager::instance().setEmojiShortcodesEnabled(enabled);
    type(typed);
    QCOMPARE(fake_->target().text(), document);
    QCOMPARE(ComboManager::instance().currentText(), buffer);
    SpEmoji const emoji = EmojiList::instance().find(QStringLiteral("grinning"));
    // The last use is recorded exactly when the emoji reached the document, which here is the
    // first two rows only.
    QCOMPARE(emoji->lastUseDateTime().isNull(), !document.contains(emoji->value()));
}

void TestEmojiTrigger::otherDelimitersAndLastUse()
{
    PreferencesManager::instance().setEmojiLeftDelimiter(QStringLiteral("::"));
    PreferencesManager::instance().setEmojiRightDelimiter(QStringLiteral(";"));
    QDateTime const before = QDateTime::currentDateTime();
    // Worked trace: the code is read after the last "::", so "b" stays, "::grinning;" becomes the
    // emoji, and the document reads "a::b😀".
    type(QStringLiteral("a::b::grinning;"));
    QCOMPARE(fake_->target().text(), QStringLiteral("a::b😀"));
    QVERIFY(EmojiList::instance().find(QStringLiteral("grinning"))->lastUseDateTime() >= before);
}

QTEST_MAIN(TestEmojiTrigger)
#include "tst_emojitrigger.moc"
