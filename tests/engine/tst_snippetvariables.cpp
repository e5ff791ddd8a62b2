/*
 * Tests how the #{...} variables of a snippet are evaluated into text: the clipboard, environment
 * variables, dates and times, input prompts, PowerShell scripts and combo references, along with
 * escaping, recursion and size limits. init resets the engine, points the custom PowerShell
 * program at a fixture and installs a scripted prompt that hands out prepared answers in order;
 * cleanup uninstalls that prompt after each test. Most tests go through evaluate, which runs
 * evaluateSnippet with a fresh answer map and reports whether evaluation was cancelled.
 * valuesAreInsertedAsText instead types a keyword on the fake platform and checks that variable
 * values are pasted as plain text while only the snippet's own markers play.
 */
#include "data/AppPaths.h"
#include "data/PreferencesManager.h"
#include "engine/ComboManager.h"
#include "engine/DateTimeVariable.h"
#include "engine/InputManager.h"
#include "engine/ScriptConfirmations.h"
#include "engine/SnippetVariables.h"
#include "support/EngineTestSupport.h"
#include "support/ScriptedInputPrompt.h"
#include "support/TestSupport.h"
#include "tolvu/DebugLog.h"
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

// Each private slot is one test; slots ending in _data supply rows to the slot of the same name
// without the suffix.
class TestSnippetVariables : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void evaluation_data();
    void evaluation();
    void dateTime_data();
    void dateTime();
    void inputIsAskedOncePerPrompt();
    void cancellingStopsTheEvaluation();
    void script_data();
    void script();
    void invalidCustomProgramFallsBackToTheDefault();
    void comboVariables_data();
    void comboVariables();
    void combosSharingAKeywordAreAllUsed();
    void nestedCombosShareInputAnswers();
    void hostileSnippets_data();
    void hostileSnippets();
    void combosIncludingEachOtherManyTimesOverInsertNothing_data();
    void combosIncludingEachOtherManyTimesOverInsertNothing();
    void valuesAreInsertedAsText_data();
    void valuesAreInsertedAsText();
    void cleanupTestCase();

private:
    // Evaluates a snippet on its own, without playing it, and returns the resulting text;
    // cancelled, when given, receives whether evaluation was cancelled.
    static QString evaluate(QString const& snippet, bool* cancelled = nullptr);
    // Returns the message of the last debug log entry, whatever its level.
    QString lastWarning() const;

    platform::FakePlatform* fake_ = nullptr;
    // Set in init to the prompt installed for the current test; tests fill its answers and read
    // back the prompts it was asked.
    testsupport::ScriptedInputPrompt* prompt_ = nullptr;
};

namespace {

/// Text that presses Enter, Ctrl+A, waits and moves the cursor if it is ever read for markers.
QString const markerBait = QStringLiteral("A#{key:enter}B#{shortcut:Ctrl+A}C#{delay:777}D#{cursor}E");

/// What the fake back end records for one paste of `text`.
QStringList pasted(QString const& text)
{
    // Setting the clipboard and then pressing Ctrl+V makes up one paste, which is how typed values
    // appear in the records.
    return { QStringLiteral("clipboard '%1'").arg(text), "Left Ctrl down", "V down", "V up", "Left Ctrl up" };
}

} // namespace

QString TestSnippetVariables::evaluate(QString const& snippet, bool* cancelled)
{
    bool wasCancelled = false;
    // A new answer map for each call means input answers are never shared between two evaluate
    // calls, so a later call asks again.
    QMap<QString, QString> answers;
    QString const result = evaluateSnippet(snippet, wasCancelled, {}, answers).text();
    // The result is written only when the caller asked for it.
    if (cancelled)
        *cancelled = wasCancelled;
    return result;
}

QString TestSnippetVariables::lastWarning() const
{
    // When the log is empty, an empty string is returned instead of reading an entry.
    return debugLog().count() > 0 ? debugLog().entry(debugLog().count() - 1)->message() : QString();
}

void TestSnippetVariables::initTestCase()
{
    applyApplicationIdentity();
    // The set variable feeds the environment rows, and the unset one makes sure the "unset
    // environment" row really finds nothing.
    qputenv("VARNEL_TEST_VARIABLE", "from the environment");
    qunsetenv("VARNEL_TEST_UNSET");
}

void TestSnippetVariables::init()
{
    // resetEngine returns the fake platform, which the tests use to set the clipboard and read
    // records.
    fake_ = &testsupport::resetEngine();
    // The custom program is pointed at the fixture scripts/fake-pwsh, which runs the
    // #{powershell:} rows.
    PreferencesManager::instance().setUseCustomPowershellVersion(true);
    PreferencesManager::instance().setCustomPowershellPath(
        testsupport::fixturePath(QStringLiteral("scripts/fake-pwsh")));
    // Answers in order; a missing answer cancels.
    prompt_ = &testsupport::ScriptedInputPrompt::install();
}

void TestSnippetVariables::cleanup()
{
    // The prompt is uninstalled after each test so that its leftover answers cannot reach a later
    // test.
    InputPrompt::install(nullptr);
}

void TestSnippetVariables::evaluation_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("snippet");
    QTest::addColumn<QString>("result");
    // An unknown variable is left exactly as written.
    QTest::newRow("unknown variable") << ""
                                      << "Hello #{unknownVar}"
                                      << "Hello #{unknownVar}";
    // Playback markers are not variables, so evaluation leaves them for the splitter.
    QTest::newRow("playback markers") << ""
                                      << "#{key:tab}#{shortcut:Ctrl+V}#{delay:100}#{cursor}"
                                      << "#{key:tab}#{shortcut:Ctrl+V}#{delay:100}#{cursor}";
    QTest::newRow("empty variable") << ""
                                    << "a#{}b"
                                    << "a#{}b";
    // Variable names are case-sensitive, so "Clipboard" is unknown and stays as written.
    QTest::newRow("names are case-sensitive") << "clip"
                                              << "#{Clipboard}"
                                              << "#{Clipboard}";
    QTest::newRow("clipboard") << "clip"
                               << "<#{clipboard}>"
                               << "<clip>";
    QTest::newRow("empty clipboard") << ""
                                     << "<#{clipboard}>"
                                     << "<>";
    // The clipboard holds variable syntax, but it is inserted literally rather than being
    // evaluated again.
    QTest::newRow("variable output is not scanned again") << "#{envVar:VARNEL_TEST_VARIABLE}"
                                                          << "#{clipboard}"
                                                          << "#{envVar:VARNEL_TEST_VARIABLE}";
    // Each letter becomes a regional-indicator name and the digit and "!" become emoji names, each
    // followed by a space; the space in "Hi 5!" becomes a run of spaces.
    QTest::newRow("chat emoji") << "Hi 5!"
                                << "#{discordemoji}"
                                << ":regional_indicator_h: :regional_indicator_i:         :five: :exclamation: ";
    QTest::newRow("environment") << ""
                                 << "#{envVar:VARNEL_TEST_VARIABLE}."
                                 << "from the environment.";
    // An unset environment variable gives an empty string, not the marker.
    QTest::newRow("unset environment") << ""
                                       << "[#{envVar:VARNEL_TEST_UNSET}]"
                                       << "[]";
    // Inside a variable, "\}" is a brace belonging to the name; the unknown variable is written
    // back with the backslash removed.
    QTest::newRow("escaped brace") << ""
                                   << "#{unknown:a\\}b} c"
                                   << "#{unknown:a}b} c";
    // Without a closing brace, the text stays as written.
    QTest::newRow("unterminated") << ""
                                  << "#{clipboard"
                                  << "#{clipboard";
}

void TestSnippetVariables::evaluation()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, snippet);
    QFETCH(QString, result);
    fake_->setClipboardUnicodeText(clipboard);
    QCOMPARE(evaluate(snippet), result);
}

void TestSnippetVariables::dateTime_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("result");
    // Offsets apply from left to right: Jan 31 plus one month clamps to Feb 28, then one day back
    // gives Feb 27.
    QTest::newRow("month then day back") << "dateTime:+1M-1d:yyyy-MM-dd"
                                         << "2023-02-27";
    // From 2023-01-31 10:00: +1y gives 2024-01-31, +2M gives 03-31, +1w gives 04-07, +1d gives
    // 04-08, and then +1h, +1m, +1s and +1z give 11:01:01.001.
    QTest::newRow("every unit") << "dateTime:+1y+2M+1w+1d+1h+1m+1s+1z:yyyy-MM-dd hh:mm:ss.zzz"
                                << "2024-04-08 11:01:01.001";
    // Two weeks back is Jan 17 2023, in week 3, which "ww" writes with two digits.
    QTest::newRow("week number, two digits") << "dateTime:-2w+3h:ww"
                                             << "03";
    // Jan 31 2023 is in week 5, and a single "w" writes the number without padding.
    QTest::newRow("week number") << "dateTime:w"
                                 << "5";
    // When the part before the colon is not a list of offsets, the whole text is treated as the
    // format, so "+1x:" is kept and "yyyy" gives 2023.
    QTest::newRow("offsets that do not match are format") << "dateTime:+1x:yyyy"
                                                          << "+1x:2023";
    QTest::newRow("format only") << "dateTime:yyyy"
                                 << "2023";
    // An empty format after the offsets uses the system locale's long format for the shifted time,
    // Feb 1 at 10:00.
    QTest::newRow("long format") << "dateTime:+1d:"
                                 << QLocale::system().toString(
                                        QDateTime(QDate(2023, 2, 1), QTime(10, 0)), QLocale::LongFormat);
    // With no separator, "+1d" is all format: "+" and "1" stay literal and "d" writes day 31
    // without padding, giving "+131".
    QTest::newRow("offsets without separator are format") << "dateTime:+1d"
                                                          << "+131";
    // A newline makes the variable ill-formed, and it evaluates to an empty string.
    QTest::newRow("ill-formed") << "dateTime:a\nb"
                                << "";
}

void TestSnippetVariables::dateTime()
{
    QFETCH(QString, variable);
    QFETCH(QString, result);
    // A fixed time is passed so that every expected result is independent of the clock.
    QDateTime const now(QDate(2023, 1, 31), QTime(10, 0));
    QCOMPARE(evaluateDateTimeVariable(variable, now), result);
}

void TestSnippetVariables::inputIsAskedOncePerPrompt()
{
    prompt_->answers = QStringList { "Ann", "10", "x" };
    // "Name" is used twice but asked once; "\}" puts a brace in the second prompt and "\\" gives a
    // single backslash in the third, and the answers are taken in order as Ann, 10 and x.
    QCOMPARE(evaluate(QStringLiteral("#{input:Name} and #{input:Name}, #{input:Price in \\}} #{input:C:\\\\dir}")),
        QStringLiteral("Ann and Ann, 10 x"));
    QCOMPARE(prompt_->prompts, (QStringList { "Name", "Price in }", "C:\\dir" }));
}

void TestSnippetVariables::cancellingStopsTheEvaluation()
{
    bool cancelled = false;
    // With no answers prepared, the first prompt cancels, the whole result is empty, and "Second"
    // is never asked.
    QCOMPARE(evaluate(QStringLiteral("a #{input:First} b #{input:Second}"), &cancelled), QString());
    QVERIFY(cancelled);
    QCOMPARE(prompt_->prompts, QStringList { "First" });
}

void TestSnippetVariables::script_data()
{
    QTest::addColumn<QString>("variableTail");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("warning");
    QString const failure = QStringLiteral("Evaluation of #{powershell:} variable failed: ");
    QString const hello = testsupport::fixturePath(QStringLiteral("scripts/hello.ps1"));
    QString const fails = testsupport::fixturePath(QStringLiteral("scripts/fails.ps1"));
    QString const slow = testsupport::fixturePath(QStringLiteral("scripts/slow.ps1"));
    QString const missing = testsupport::fixturePath(QStringLiteral("scripts/missing.ps1"));
    // The script's output keeps its trailing newline.
    QTest::newRow("output") << hello << "héllo\n" << QString();
    // The number after the script path is a time-out that "hello" finishes within.
    QTest::newRow("output within the time-out") << hello + ":5000"
                                                << "héllo\n"
                                                << QString();
    QTest::newRow("error code") << fails << ""
                                << failure + QStringLiteral("execution of `%1` return an error (code 3).").arg(fails);
    // With a 300 ms time-out, the slow script fails and gives an empty result.
    QTest::newRow("time-out") << slow + ":300"
                              << "" << failure + QStringLiteral("the script `%1` timed out.").arg(slow);
    QTest::newRow("missing script") << missing << ""
                                    << failure + QStringLiteral("the file `%1` does not exist.").arg(missing);
    // A time-out too large to read makes the whole variable fail instead of falling back to a
    // default.
    QTest::newRow("time-out too large") << hello + ":99999999999"
                                        << ""
                                        << failure
            + "An unexpected error occurred while parsing the delay of a "
              "PowerShell variable.";
    QTest::newRow("no script") << ""
                               << "" << failure + "An unexpected error occurred while parsing a powershell variable.";
}

void TestSnippetVariables::script()
{
    QFETCH(QString, variableTail);
    QFETCH(QString, result);
    QFETCH(QString, warning);
    int const entries = debugLog().count();
    QString const snippet = QStringLiteral("#{powershell:%1}").arg(variableTail);
    // This exact snippet text is allowed to run scripts before it is evaluated.
    ScriptConfirmations::instance().allowScriptsOf(snippet);
    QCOMPARE(evaluate(snippet), result);
    // A failing row adds exactly one log entry and a successful row adds none.
    QCOMPARE(debugLog().count(), entries + (warning.isEmpty() ? 0 : 1));
    if (!warning.isEmpty())
        QCOMPARE(lastWarning(), warning);
}

void TestSnippetVariables::invalidCustomProgramFallsBackToTheDefault()
{
    QString const script = testsupport::fixturePath(QStringLiteral("scripts/hello.ps1"));
    QString const unstartable = testsupport::fixturePath(QStringLiteral("scripts/cannot-start"));
    PreferencesManager::instance().setCustomPowershellPath(unstartable);
    ScriptConfirmations::instance().allowScriptsOf(QStringLiteral("#{powershell:%1}").arg(script));
    // A program that cannot be started gives an empty result and a warning naming both the program
    // and the script.
    QCOMPARE(evaluate(QStringLiteral("#{powershell:%1}").arg(script)), QString());
    QCOMPARE(lastWarning(),
        QStringLiteral("Evaluation of #{powershell:} variable failed: the program `%1` could not "
                       "be started to run `%2`.")
            .arg(unstartable, script));

    // The script file itself is used as the custom program, so the check of the executable fails.
    QString const notExecutable = script;
    PreferencesManager::instance().setCustomPowershellPath(notExecutable);
    int const entries = debugLog().count();
    evaluate(QStringLiteral("#{powershell:%1}").arg(script));
    // The entry read is the first one added by this evaluation, because more may follow it.
    QCOMPARE(debugLog().entry(entries)->message(),
        QStringLiteral("The custom PowerShell executable '%1' is invalid or not executable.").arg(notExecutable));
    // With the custom program turned off, the default "pwsh" is used.
    PreferencesManager::instance().setUseCustomPowershellVersion(false);
    evaluate(QStringLiteral("#{powershell:%1}").arg(script));
    // The failure message is checked only where pwsh is not on the search path, since only then
    // must it fail to start.
    if (QStandardPaths::findExecutable(QStringLiteral("pwsh")).isEmpty())
        QVERIFY(lastWarning().contains(QStringLiteral("the program `pwsh` could not be started")));
}

void TestSnippetVariables::comboVariables_data()
{
    QTest::addColumn<QString>("snippet");
    QTest::addColumn<QString>("result");
    // The snippet of "self" is evaluated directly, so "self" is not marked as under evaluation:
    // the reference expands once to "x#{combo:self}", the inner reference stays literal, and the
    // result is "xx#{combo:self}".
    QTest::newRow("own keyword is not under evaluation") << "#{combo:self}"
                                                         << "xx#{combo:self}";
    QTest::newRow("upper") << "#{upper:sig}"
                           << "BEST REGARDS";
    QTest::newRow("lower") << "#{lower:sig}"
                           << "best regards";
    // trim removes the leading and trailing spaces, tab and newline but keeps the inner spaces.
    QTest::newRow("trim") << "[#{trim:pad}]"
                          << "[p a d]";
    QTest::newRow("keywords are case-sensitive") << "#{combo:SIG}"
                                                 << "#{combo:SIG}";
    QTest::newRow("no such combo") << "#{combo:none}"
                                   << "#{combo:none}";
    // r1 expands to "1" followed by r2, and r2 to "2" followed by r1; r1 is already under
    // evaluation, so its reference stays literal, giving "12#{combo:r1}".
    QTest::newRow("mutual recursion ends") << "#{combo:r1}"
                                           << "12#{combo:r1}";
    // The escaped brace makes "a}b" the keyword, which matches the combo added with that name.
    QTest::newRow("escaped keyword") << "#{combo:a\\}b}"
                                     << "brace";
    // A disabled combo can still be included through #{combo:}.
    QTest::newRow("disabled combos count") << "#{combo:off}"
                                           << "disabled";
}

void TestSnippetVariables::comboVariables()
{
    QFETCH(QString, snippet);
    QFETCH(QString, result);
    testsupport::addCombo(QStringLiteral("self"), QStringLiteral("x#{combo:self}"));
    testsupport::addCombo(QStringLiteral("sig"), QStringLiteral("Best Regards"));
    testsupport::addCombo(QStringLiteral("pad"), QStringLiteral(" \tp a d\n "));
    testsupport::addCombo(QStringLiteral("r1"), QStringLiteral("1#{combo:r2}"));
    testsupport::addCombo(QStringLiteral("r2"), QStringLiteral("2#{combo:r1}"));
    testsupport::addCombo(QStringLiteral("a}b"), QStringLiteral("brace"));
    testsupport::addCombo(QStringLiteral("off"), QStringLiteral("disabled"))->setEnabled(false);
    // The first combo in the list is expected to be "self", the first one added above.
    SpCombo const self = ComboManager::instance().comboListRef()[0];
    bool cancelled = false;
    // Only the "self" row evaluates a combo's stored snippet; every other row evaluates its own
    // snippet text.
    QCOMPARE(
        snippet == QLatin1String("#{combo:self}") ? evaluate(self->snippet(), &cancelled) : evaluate(snippet), result);
}

void TestSnippetVariables::combosSharingAKeywordAreAllUsed()
{
    testsupport::addCombo(QStringLiteral("sig"), QStringLiteral("A"));
    testsupport::addCombo(QStringLiteral("sig"), QStringLiteral("B"));
    QSet<QString> seen;
    // Which combo is used varies between evaluations; up to 60 tries are made, and the loop stops
    // once both have been seen.
    for (int i = 0; i < 60 && seen.size() < 2; ++i)
        seen.insert(evaluate(QStringLiteral("#{combo:sig}")));
    QCOMPARE(seen, (QSet<QString> { "A", "B" }));
}

void TestSnippetVariables::nestedCombosShareInputAnswers()
{
    testsupport::addCombo(QStringLiteral("n"), QStringLiteral("#{input:Name}!"));
    prompt_->answers = QStringList { "Ann" };
    // The nested combo reuses the answer given for the outer "Name", so only one prompt is shown.
    QCOMPARE(evaluate(QStringLiteral("#{input:Name} #{combo:n}")), QStringLiteral("Ann Ann!"));
    QCOMPARE(prompt_->prompts, QStringList { "Name" });
    prompt_->prompts.clear();
    bool cancelled = false;
    // This evaluation starts with a fresh answer map and the only prepared answer is used up, so
    // the prompt cancels and the result is empty.
    QCOMPARE(evaluate(QStringLiteral("x #{combo:n} y"), &cancelled), QString());
    QVERIFY(cancelled);
}

void TestSnippetVariables::hostileSnippets_data()
{
    // Each once took time in the square of its length, or more: the keyboard would have waited for
    // minutes. Each evaluates to itself.
    QTest::addColumn<QString>("snippet");
    QString const megabyte = QStringLiteral("x").repeated(1 << 20);
    // Every row must come back unchanged and not cancelled; 1 << 20 gives one million characters.
    QTest::newRow("1 MB of text") << megabyte;
    // 2^19 copies of the two characters "#{" make 2^20 characters.
    QTest::newRow("1 MB of unclosed variables") << QStringLiteral("#{").repeated(1 << 19);
    QTest::newRow("unclosed variables before a closing brace on the next line")
        << QStringLiteral("#{a").repeated(1 << 18) + QStringLiteral("\n}");
    // 2^17 copies of the four characters "#{\}" make 2^19 characters.
    QTest::newRow("escaped braces only") << QStringLiteral("#{\\}").repeated(1 << 17);
}

void TestSnippetVariables::hostileSnippets()
{
    QFETCH(QString, snippet);
    // cancelled starts as true, so the check below shows that evaluate really set it to false.
    bool cancelled = true;
    QCOMPARE(evaluate(snippet, &cancelled), snippet);
    QVERIFY(!cancelled);
}

void TestSnippetVariables::combosIncludingEachOtherManyTimesOverInsertNothing_data()
{
    QTest::addColumn<QString>("leaf");
    QTest::newRow("the text grows") << "leaf";
    // An empty leaf keeps the text empty; evaluation is still cancelled, so the limit also counts
    // work and not only the length of the text.
    QTest::newRow("only the work grows") << "";
}

void TestSnippetVariables::combosIncludingEachOtherManyTimesOverInsertNothing()
{
    QFETCH(QString, leaf);
    // Each level doubles the text: 2^30 copies of the last snippet, where recursion alone ends nothing.
    int const levels = 30;
    for (int i = 0; i < levels; ++i)
        testsupport::addCombo(QStringLiteral("d%1").arg(i), QStringLiteral("#{combo:d%1}#{combo:d%1}").arg(i + 1));
    testsupport::addCombo(QStringLiteral("d%1").arg(levels), leaf);
    bool cancelled = false;
    // The expansion is abandoned: the result is empty, evaluation is reported as cancelled, and
    // the log explains that nothing was inserted.
    QCOMPARE(evaluate(QStringLiteral("#{combo:d0}"), &cancelled), QString());
    QVERIFY(cancelled);
    QVERIFY2(lastWarning().contains(QStringLiteral("was not inserted")), qPrintable(lastWarning()));
    // The next evaluation has its full budget again.
    QCOMPARE(evaluate(QStringLiteral("#{combo:d%1} #{combo:d%2}").arg(levels).arg(levels - 3)),
        leaf + QLatin1Char(' ') + leaf.repeated(8));
}

void TestSnippetVariables::valuesAreInsertedAsText_data()
{
    QTest::addColumn<QString>("snippet");
    QTest::addColumn<QString>("inner"); // the snippet of the combo "inner"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("records"); // after erasing the keyword
    // The same bait reaches every row through a different source, and in each row it must appear
    // as text.
    QString const bait = markerBait;
    QString const enclosed = QStringLiteral("[%1]").arg(bait);
    QTest::newRow("clipboard") << "[#{clipboard}]"
                               << "" << enclosed << pasted(enclosed);
    QTest::newRow("input answer, used twice") << "[#{input:Q}#{input:Q}]"
                                              << ""
                                              << "[" + bait + bait + "]" << pasted("[" + bait + bait + "]");
    QTest::newRow("environment") << "[#{envVar:VARNEL_TEST_MARKERS}]"
                                 << "" << enclosed << pasted(enclosed);
    QTest::newRow("script output") << "[#{powershell:SCRIPT}]"
                                   << "" << enclosed << pasted(enclosed);
    // The quoted part of the date format is literal, and "\}" keeps the brace inside the variable,
    // so the text "#{key:enter}" is pasted instead of Enter being pressed.
    QTest::newRow("date format text") << "[#{dateTime:'#{key:enter\\}'}]"
                                      << ""
                                      << "[#{key:enter}]" << pasted("[#{key:enter}]");
    QTest::newRow("value in a nested combo") << "[#{combo:inner}]"
                                             << "#{clipboard}" << enclosed << pasted(enclosed);
    // Lower-casing applies to the bait as well, and its markers still do not play.
    QString const lowered = QStringLiteral("[%1]").arg(bait.toLower());
    QTest::newRow("value in a lower-cased combo") << "[#{lower:inner}]"
                                                  << "#{clipboard}" << lowered << pasted(lowered);
    // trim removes only the spaces around the clipboard value, leaving the bait whole.
    QTest::newRow("value in a trimmed combo") << "[#{trim:inner}]"
                                              << " #{clipboard} " << enclosed << pasted(enclosed);
    // The snippet's own markers play, a nested combo's included, beside any value.
    QTest::newRow("the snippet's own marker")
        << "[#{clipboard}#{key:tab}]"
        << ""
        << "[" + bait + "\t]" << pasted("[" + bait) + QStringList { "Tab down", "Tab up" } + pasted("]");
    QTest::newRow("a nested combo's own marker")
        << "[#{combo:inner}]"
        << "#{clipboard}#{key:tab}"
        << "[" + bait + "\t]" << pasted("[" + bait) + QStringList { "Tab down", "Tab up" } + pasted("]");
}

void TestSnippetVariables::valuesAreInsertedAsText()
{
    QFETCH(QString, snippet);
    QFETCH(QString, inner);
    QFETCH(QString, typed);
    QFETCH(QStringList, records);
    // The temporary folder and the script inside it are removed when the test ends.
    QTemporaryDir const folder;
    QString const script = folder.filePath(QStringLiteral("bait.ps1"));
    // The script prints the bait unchanged as its output.
    QVERIFY(testsupport::writeFile(script, QStringLiteral("printf '%s' '%1'\n").arg(markerBait).toUtf8()));
    qputenv("VARNEL_TEST_MARKERS", markerBait.toUtf8());
    fake_->setClipboardUnicodeText(markerBait);
    prompt_->answers = QStringList { markerBait };
    // The SCRIPT placeholder in the row is replaced by the path of the temporary script.
    QString const ownSnippet = QString(snippet).replace(QStringLiteral("SCRIPT"), script);
    testsupport::addCombo(QStringLiteral("kw"), ownSnippet);
    ScriptConfirmations::instance().allowScriptsOf(ownSnippet);
    testsupport::addCombo(QStringLiteral("inner"), inner);

    // Typing the keyword "kw" triggers the combo, which is then evaluated and played on the fake.
    testsupport::typeKeys(*fake_, QStringLiteral("kw"));
    QCOMPARE(fake_->target().text(), typed);
    // The cursor ends after the text, so the cursor marker inside the bait did not move it.
    QCOMPARE(fake_->target().cursorPosition(), typed.size());
    // Two Backspace presses erase the two characters of the keyword before anything else is sent.
    QStringList const keywordErased { "Backspace down", "Backspace up", "Backspace down", "Backspace up" };
    QCOMPARE(fake_->describedRecords(false, true), keywordErased + records);
    // The bait's 777 ms delay was never played as a pause.
    QVERIFY(!fake_->describedRecords(true, false).contains(QStringLiteral("sleep 777")));
}

void TestSnippetVariables::cleanupTestCase()
{
    // The singleton combo and input managers are reset once all tests have run.
    ComboManager::resetForTesting();
    InputManager::resetForTesting();
}

// Generates main() for this test class; the .moc include that follows is needed because Q_OBJECT
// is declared in this .cpp file.
QTEST_MAIN(TestSnippetVariables)
#include "tst_snippetvariables.moc"
