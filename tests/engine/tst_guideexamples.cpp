#include "data/AppPaths.h"
#include "data/DataPaths.h"
#include "data/PreferencesManager.h"
#include "engine/ComboManager.h"
#include "engine/EmojiList.h"
#include "engine/InputManager.h"
#include "engine/ScriptConfirmations.h"
#include "engine/SnippetVariables.h"
#include "support/EngineTestSupport.h"
#include "support/ScriptedInputPrompt.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The examples of the user guide, read from the guide itself and expanded as combos typed into the
// fake foreground application, in the world the guide describes above its tables. A guide that
// promises what the program does not do fails here.
class TestGuideExamples : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void guideHasItsTables();
    void snippetExample_data();
    void snippetExample();
    void emojiExample_data();
    void emojiExample();
    void cleanupTestCase();

private:
    void typeAndCompare(QString const& typed, QString const& shown);

    platform::FakePlatform* fake_ = nullptr;
    QTemporaryDir folder_;
    QString scriptPath_;
};

namespace {

QString const kGuidePath = QStringLiteral(VARNEL_SOURCE_DIR "/docs/user-guide.md");
QString const kScriptInGuide = QStringLiteral("/home/ann/hello.ps1");
QChar const kCursorMark(0x25AE); // ▮

/// The cells of one Markdown table row, with "\|" as a literal bar and the code quotes taken off.
QStringList cellsOf(QString const& row)
{
    QStringList cells;
    QString cell;
    for (qsizetype i = 1; i < row.size(); ++i) {
        if (row[i] == QLatin1Char('\\') && i + 1 < row.size() && row[i + 1] == QLatin1Char('|')) {
            cell += QLatin1Char('|');
            ++i;
        } else if (row[i] == QLatin1Char('|')) {
            cells.append(cell.trimmed());
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    for (QString& text : cells) {
        if (text.size() >= 2 && text.startsWith(QLatin1Char('`')) && text.endsWith(QLatin1Char('`')))
            text = text.mid(1, text.size() - 2);
    }
    return cells;
}

/// The rows of the guide's table under `header` (e.g. "| Snippet | Inserts |"), each as its cells.
QList<QStringList> guideTable(QString const& header)
{
    QFile file(kGuidePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList const lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    qsizetype const start = lines.indexOf(header);
    QList<QStringList> rows;
    // The line after the header is the alignment row.
    for (qsizetype i = start + 2; start >= 0 && i < lines.size() && lines[i].startsWith(QLatin1Char('|')); ++i)
        rows.append(cellsOf(lines[i]));
    return rows;
}

/// What the guide shows as typed text: the signs for a line break and a tab made real.
QString shownToText(QString shown)
{
    return shown.replace(QChar(0x23CE), QLatin1Char('\n')).replace(QChar(0x21E5), QLatin1Char('\t'));
}

void addTableRows(QString const& header)
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    for (QStringList const& row : guideTable(header))
        QTest::newRow(qPrintable(row.value(0))) << row.value(0) << row.value(1);
}

} // namespace

void TestGuideExamples::initTestCase()
{
    applyApplicationIdentity();
    QVERIFY(folder_.isValid());
    // The script of the examples, run by the stand-in for PowerShell.
    scriptPath_ = folder_.filePath(QStringLiteral("hello.ps1"));
    QVERIFY(testsupport::writeFile(scriptPath_, "echo 'Hello from a script'\n"));
    QVERIFY(testsupport::writeFile(folder_.filePath(QStringLiteral("emojis/emojis.json")),
        testsupport::readFile(QStringLiteral(VARNEL_INSTALLED_EMOJI_DIR "/emojis.json"))));
    setExeDirForTesting(folder_.path());
    qputenv("USER", "ann");
    setVariableClock([] { return QDateTime(QDate(2025, 3, 14), QTime(9, 5, 7, 250)); });
}

void TestGuideExamples::init()
{
    fake_ = &testsupport::resetEngine();
    fake_->target().clear();
    fake_->setClipboardUnicodeText(QStringLiteral("hi"));
    testsupport::ScriptedInputPrompt::install().answers = QStringList { "Ann", "12" };
    PreferencesManager& preferences = PreferencesManager::instance();
    preferences.setUseCustomPowershellVersion(true);
    preferences.setCustomPowershellPath(testsupport::fixturePath(QStringLiteral("scripts/fake-pwsh")));
    testsupport::addCombo(QStringLiteral("sig"), QStringLiteral("Ann Smith\n"));
}

void TestGuideExamples::cleanup()
{
    EmojiList::resetForTesting();
}

void TestGuideExamples::guideHasItsTables()
{
    QVERIFY2(QFile::exists(kGuidePath), qPrintable(kGuidePath));
    QVERIFY(guideTable(QStringLiteral("| Snippet | Inserts |")).size() >= 20);
    QVERIFY(guideTable(QStringLiteral("| You type | Inserts |")).size() >= 1);
}

void TestGuideExamples::typeAndCompare(QString const& typed, QString const& shown)
{
    QString expected = shownToText(shown);
    qsizetype const cursor = expected.indexOf(kCursorMark);
    expected.remove(kCursorMark);
    testsupport::typeKeys(*fake_, typed);
    QCOMPARE(fake_->target().text(), expected);
    QCOMPARE(fake_->target().cursorPosition(), cursor >= 0 ? int(cursor) : int(expected.size()));
}

void TestGuideExamples::snippetExample_data()
{
    addTableRows(QStringLiteral("| Snippet | Inserts |"));
}

void TestGuideExamples::snippetExample()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QString const snippet = QString(typed).replace(kScriptInGuide, scriptPath_);
    ScriptConfirmations::instance().allowScriptsOf(snippet);
    testsupport::addCombo(QStringLiteral("zq"), snippet);
    typeAndCompare(QStringLiteral("zq"), shown);
}

void TestGuideExamples::emojiExample_data()
{
    addTableRows(QStringLiteral("| You type | Inserts |"));
}

void TestGuideExamples::emojiExample()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    PreferencesManager::instance().setEmojiShortcodesEnabled(true);
    EmojiList::resetForTesting();
    EmojiList::instance().load();
    typeAndCompare(typed, shown);
}

void TestGuideExamples::cleanupTestCase()
{
    setVariableClock({});
    ComboManager::resetForTesting();
    InputManager::resetForTesting();
}

int main(int argc, char** argv)
{
    // The guide's examples are written for an English (United States) desktop in UTC: the system
    // locale and the time zone are read from the environment when first used.
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("TZ", "UTC");
    QApplication application(argc, argv);
    TestGuideExamples test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guideexamples.moc"
