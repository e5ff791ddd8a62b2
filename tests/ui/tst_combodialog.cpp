/*
 * Drives ComboDialog and the widgets it is built from (ComboEditor, ComboKeywordValidator,
 * GroupComboBox, HelpDialog) with simulated keys, clicks and context menus. Each test then checks
 * what reached the combo, the engine's combo list or the saved list file. init resets the engine,
 * makes sure a group exists and creates a fresh DialogAnswers in unexpected_ that answers any
 * question nobody scripted. cleanup then fails the test if that object recorded a problem. Tests
 * that expect questions script their replies on a local DialogAnswers and compare what it recorded
 * as shown. oldCombo supplies combos with an old modification time, and comboInFile reads one back
 * from disk by uuid.
 */
#include "data/AppPaths.h"
#include "data/ComboListFile.h"
#include "data/JsonKeys.h"
#include "data/PreferencesManager.h"
#include "engine/ComboManager.h"
#include "engine/InputManager.h"
#include "engine/ScriptConfirmations.h"
#include "support/EngineTestSupport.h"
#include "support/ModalDialogs.h"
#include "support/TestSupport.h"
#include "tolvu/widgets/DialogAnswers.h"
#include "ui/ComboDialog.h"
#include "ui/ComboEditor.h"
#include "ui/ComboKeywordValidator.h"
#include "ui/GroupComboBox.h"
#include "ui/HelpDialog.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

using testsupport::child;
using tolvu::DialogAnswers;

class TestComboDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void newComboWithDateMarkerReachesTheFile();
    void editStampsTheComboOnlyWhenSomethingChanged();
    void okAllowsTheScriptsOfTheSnippet();
    void keywordQuestions_data();
    void keywordQuestions();
    void silencedShortKeywordQuestionStaysSilent();
    void keywordFieldRefusesSpaces_data();
    void keywordFieldRefusesSpaces();
    void validatorJudgesWholeCharacters_data();
    void validatorJudgesWholeCharacters();
    void okNeedsSnippetAndGroupButNoKeyword();
    void variableMenuInsertsMarkers_data();
    void variableMenuInsertsMarkers();
    void variableButtonOffersTheVariableMenu();
    void snippetLinesAreStoredWithNewlines();
    void ctrlReturnSavesFromTheSnippet();
    void newGroupFromTheDialogStaysWhenCancelled();
    void groupComboBoxFallsBackToTheFirstGroup();

    void variablesHelpOpensTheLocalReference();

private:
    /// A dialog on `combo`, shown but not modal, so the test can drive it.
    std::unique_ptr<ComboDialog> openDialog(SpCombo const& combo);
    // Parses the list file from disk and returns the combo object whose uuid matches, or an empty
    // object when none does, including when the file is missing or not valid JSON.
    QJsonObject comboInFile(QUuid const& uuid);

    /// Answers, with a recorded problem, any question a test did not expect, so none waits.
    std::unique_ptr<DialogAnswers> unexpected_;
};

namespace {

// The engine's own list by reference, so combos added here are the ones the dialog checks against
// and the ones a save writes.
ComboList& comboList()
{
    return ComboManager::instance().comboListRef();
}

/// A combo of the list last modified long ago, as one read from an old file.
SpCombo oldCombo(QString const& keyword, QString const& snippet)
{
    ComboList& list = comboList();
    // The combo takes the first group of the list, which init makes sure exists, so indexing
    // groupList()[0] below has an entry.
    list.ensureCorrectGrouping();
    // Going through JSON lets the test set a fixed modification time far in the past, which
    // Combo::create alone would not give; any later stamp is then strictly newer.
    QJsonObject object = Combo::create(keyword, keyword, snippet)->toJsonObject(true);
    object[jsonkeys::group] = list.groupList()[0]->uuid().toString();
    object[jsonkeys::modificationDateTime] = QStringLiteral("2020-01-02T03:04:05.006");
    SpCombo combo = Combo::fromJsonObject(object, ComboList::fileFormatVersion, list.groupList());
    // Appended so the dialog's duplicate and conflict checks see it among the other combos, while
    // its own keyword "kw" is not counted against itself.
    list.append(combo);
    return combo;
}

/// Types `text` key by key, characters beyond ASCII as the key events of an input method.
void typeText(QWidget* widget, QString const& text)
{
    for (QChar const c : text) {
        // Code units below 0x80 map to a key and go through keyClick; anything else, e.g. "é" or
        // "€", is sent as Key_unknown carrying the character as its text, the way an input method
        // delivers it.
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

/// Right-clicks the editor, as the window system reports it.
void rightClick(ComboEditor* editor, QPoint const& position)
{
    // The event goes to the viewport, where a text edit receives its context menu, with the global
    // position mapped from it; sending it directly opens the menu without a real mouse button.
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, editor->viewport()->mapToGlobal(position));
    QApplication::sendEvent(editor->viewport(), &event);
}

// Joins title and text so shown questions compare as one list of strings; a question with an empty
// title yields text starting with ": ", as the short and empty keyword rows expect.
QString describe(DialogAnswers::Shown const& shown)
{
    return shown.title + QStringLiteral(": ") + shown.text;
}

} // namespace

void TestComboDialog::initTestCase()
{
    applyApplicationIdentity();
}

void TestComboDialog::init()
{
    // Every test starts from a reset engine, so combos, groups and preferences changed by one test
    // do not leak into the next.
    testsupport::resetEngine();
    comboList().groupList().ensureNotEmpty();
    // Replaced per test, so any problem it records belongs to the test that just ran.
    unexpected_ = std::make_unique<DialogAnswers>();
}

void TestComboDialog::cleanupTestCase()
{
    // Resets the engine singletons once after the last test, before the application object is
    // destroyed.
    ComboManager::resetForTesting();
    InputManager::resetForTesting();
}

void TestComboDialog::cleanup()
{
    // Problems are copied out first because reset destroys the object; the check comes last so
    // unexpected_ is released even when it fails.
    QStringList const problems = unexpected_->problems();
    unexpected_.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

std::unique_ptr<ComboDialog> TestComboDialog::openDialog(SpCombo const& combo)
{
    // show() rather than exec() returns at once, so the test can type and click; result() later
    // tells whether OK or Cancel closed it.
    auto dialog = std::make_unique<ComboDialog>(combo, QStringLiteral("Edit Combo"));
    dialog->show();
    return dialog;
}

QJsonObject TestComboDialog::comboInFile(QUuid const& uuid)
{
    QJsonDocument const document = QJsonDocument::fromJson(testsupport::readFile(ComboManager::comboListFilePath()));
    for (QJsonValue const value : document.object().value(jsonkeys::combos).toArray()) {
        if (QUuid::fromString(value.toObject().value(jsonkeys::uuid).toString()) == uuid)
            return value.toObject();
    }
    return {};
}

void TestComboDialog::newComboWithDateMarkerReachesTheFile()
{
    // Appended after the group init created, so pressing End in the group box below selects
    // exactly this one.
    SpGroup const work = Group::create(QStringLiteral("Work"));
    comboList().groupList().append(work);
    SpCombo const combo = Combo::create(QString(), QString(), QString());
    std::unique_ptr<ComboDialog> dialog = openDialog(combo);
    QTest::keyClicks(child<QLineEdit>(dialog.get(), QStringLiteral("editName")), QStringLiteral("Signature"));
    QTest::keyClicks(child<QLineEdit>(dialog.get(), QStringLiteral("editKeyword")), QStringLiteral("sig"));
    auto* editor = child<ComboEditor>(dialog.get(), QStringLiteral("comboEditor"));
    QTest::keyClicks(editor, QStringLiteral("Sent on "));
    // Registers the path of clicks to perform once the context menu opens; it must come before
    // rightClick, because opening the menu waits for a choice.
    testsupport::whenMenuOpensClick(
        { QStringLiteral("&Insert Variable"), QStringLiteral("&Date/Time"), QStringLiteral("D&ate") });
    rightClick(editor, QPoint(40, 10));
    // Waits until the menu has been handled and the marker replaced the end of the typed text.
    QTRY_COMPARE(editor->snippetText(), QStringLiteral("Sent on #{date}"));
    // Typing after the marker shows the cursor was left just past "#{date}", so the full stop
    // lands after it.
    QTest::keyClicks(editor, QStringLiteral("."));
    auto* groups = child<GroupComboBox>(dialog.get(), QStringLiteral("comboGroup"));
    groups->setFocus();
    QTest::keyClick(groups, Qt::Key_End); // the last group: Work
    QTest::mouseClick(child<QPushButton>(dialog.get(), QStringLiteral("buttonOk")), Qt::LeftButton);

    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // The test adds the accepted combo to the list itself before saving, then reads it back from
    // the file by its uuid.
    QVERIFY(comboList().append(combo));
    QVERIFY(ComboManager::instance().saveComboListToFile());
    QJsonObject const saved = comboInFile(combo->uuid());
    QCOMPARE(saved.value(jsonkeys::name).toString(), QStringLiteral("Signature"));
    QCOMPARE(saved.value(jsonkeys::keyword).toString(), QStringLiteral("sig"));
    QCOMPARE(saved.value(jsonkeys::snippet).toString(), QStringLiteral("Sent on #{date}."));
    QCOMPARE(saved.value(jsonkeys::group).toString(), work->uuid().toString());
}

void TestComboDialog::editStampsTheComboOnlyWhenSomethingChanged()
{
    SpCombo const combo = oldCombo(QStringLiteral("sig"), QStringLiteral("Best regards"));
    QDateTime const before = combo->modificationDateTime();
    std::unique_ptr<ComboDialog> dialog = openDialog(combo);
    // OK with nothing changed must keep the old stamp: the saved time, in ISO form with
    // milliseconds, equals the one read from the old file.
    QTest::mouseClick(child<QPushButton>(dialog.get(), QStringLiteral("buttonOk")), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(ComboManager::instance().saveComboListToFile());
    QCOMPARE(comboInFile(combo->uuid()).value(jsonkeys::modificationDateTime).toString(),
        before.toString(Qt::ISODateWithMs));

    // Reopening the same combo and appending one character is a real change, so the saved stamp
    // must now be later than the old one.
    dialog = openDialog(combo);
    auto* editor = child<ComboEditor>(dialog.get(), QStringLiteral("comboEditor"));
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, QStringLiteral(","));
    QTest::mouseClick(child<QPushButton>(dialog.get(), QStringLiteral("buttonOk")), Qt::LeftButton);
    QVERIFY(ComboManager::instance().saveComboListToFile());
    QJsonObject const saved = comboInFile(combo->uuid());
    QCOMPARE(saved.value(jsonkeys::snippet).toString(), QStringLiteral("Best regards,"));
    QVERIFY(QDateTime::fromString(saved.value(jsonkeys::modificationDateTime).toString(), Qt::ISODateWithMs) > before);
}

void TestComboDialog::okAllowsTheScriptsOfTheSnippet()
{
    QString const snippet = QStringLiteral("a#{powershell:/home/u/s.ps1}b");
    SpCombo const combo = oldCombo(QStringLiteral("run"), snippet);
    // After the engine reset the script marker in the snippet is not yet allowed.
    QVERIFY(!ScriptConfirmations::instance().allowsEveryScriptOf(snippet));
    std::unique_ptr<ComboDialog> dialog = openDialog(combo);
    // Cancel must not allow the snippet's scripts; only accepting the dialog does.
    child<QPushButton>(dialog.get(), QStringLiteral("buttonCancel"))->click();
    QVERIFY(!ScriptConfirmations::instance().allowsEveryScriptOf(snippet));
    dialog = openDialog(combo);
    QTest::mouseClick(child<QPushButton>(dialog.get(), QStringLiteral("buttonOk")), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // Accepting with OK, even without edits, records every script of the snippet as allowed.
    QVERIFY(ScriptConfirmations::instance().allowsEveryScriptOf(snippet));
}

void TestComboDialog::keywordQuestions_data()
{
    QTest::addColumn<QStringList>("otherKeywords");
    QTest::addColumn<QString>("keyword");
    // For yes/no questions the value is a QMessageBox button; for the duplicate choice 0 picks
    // Continue and 1 picks Cancel.
    QTest::addColumn<QList<int>>("answers"); ///< button per question; for a choice, the index
    QTest::addColumn<QStringList>("expectedQuestions");
    QTest::addColumn<bool>("accepted");

    QString const one = QStringLiteral(
        "Conflict: An existing combo is creating a conflict with this combo. If you use automatic substitution, "
        "conflicts make some combos impossible to trigger.\n\nDo you want to continue anyway?");
    QString const two = QStringLiteral(
        "Conflict: 2 existing combos are creating conflicts with this combo. If you use automatic substitution, "
        "conflicts make some combos impossible to trigger.\n\nDo you want to continue anyway?");
    QString const duplicate = QStringLiteral(
        "Duplicate keyword: This keyword is already in use. \n\nYou can have multiple combos with the same keyword, "
        "Varnel will pick one of the matching combos randomly.");
    QString const shortAb
        = QStringLiteral(": The keyword is very short. Are you sure you want to use the keyword 'ab'?");
    QString const empty = QStringLiteral(": You have not defined a keyword. Are you sure you want to continue?");
    int const yes = QMessageBox::Yes;
    int const no = QMessageBox::No;

    // A keyword that is a prefix of another, or has another as prefix, conflicts; "xyz" in the
    // third row does not, so that row counts two.
    QTest::newRow("shorter keyword exists")
        << QStringList { "ab" } << "abc" << QList<int> { yes } << QStringList { one } << true;
    QTest::newRow("longer keyword exists")
        << QStringList { "abcd" } << "abc" << QList<int> { yes } << QStringList { one } << true;
    QTest::newRow("both exist") << QStringList { "ab", "abcd", "xyz" } << "abc" << QList<int> { yes }
                                << QStringList { two } << true;
    QTest::newRow("conflict declined") << QStringList { "ab" } << "abc" << QList<int> { no } << QStringList { one }
                                       << false;
    // Keywords differing only in case are treated as neither duplicates nor conflicts, so no
    // question is asked.
    QTest::newRow("other case neither duplicate nor conflict")
        << QStringList { "ABC", "Abcd" } << "abc" << QList<int>() << QStringList() << true;
    // Once the duplicate question is answered with Continue, the conflict with "ab" is not asked
    // about.
    QTest::newRow("duplicate continued skips the conflict")
        << QStringList { "abc", "ab" } << "abc" << QList<int> { 0 } << QStringList { duplicate } << true;
    QTest::newRow("duplicate cancelled") << QStringList { "abc" } << "abc" << QList<int> { 1 }
                                         << QStringList { duplicate } << false;
    QTest::newRow("two characters") << QStringList() << "ab" << QList<int> { yes } << QStringList { shortAb } << true;
    QTest::newRow("two characters declined")
        << QStringList() << "ab" << QList<int> { no } << QStringList { shortAb } << false;
    QTest::newRow("three characters") << QStringList() << "abc" << QList<int>() << QStringList() << true;
    // The emoji takes two UTF-16 units, yet the keyword still counts as two characters and is
    // asked about as short.
    QTest::newRow("two characters, one outside the basic plane")
        << QStringList() << QStringLiteral("a\U0001F600") << QList<int> { yes }
        << QStringList { QStringLiteral(
               ": The keyword is very short. Are you sure you want to use the keyword 'a\U0001F600'?") }
        << true;
    QTest::newRow("conflict then short") << QStringList { "abc" } << "ab" << QList<int> { yes, yes }
                                         << QStringList { one, shortAb } << true;
    // An empty keyword asks only whether to go on without one, with no conflict question even
    // though "abc" exists.
    QTest::newRow("no keyword") << QStringList { "abc" } << "" << QList<int> { yes } << QStringList { empty } << true;
}

void TestComboDialog::keywordQuestions()
{
    QFETCH(QStringList, otherKeywords);
    QFETCH(QString, keyword);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, expectedQuestions);
    QFETCH(bool, accepted);
    // The other combos are created before the edited combo, so the dialog sees them all when OK is
    // pressed.
    for (QString const& other : otherKeywords)
        testsupport::addCombo(other, QStringLiteral("other"));
    SpCombo const combo = oldCombo(QStringLiteral("kw"), QStringLiteral("text"));

    DialogAnswers scripted;
    for (int answer : answers) {
        // pendingCount is the number of answers scripted so far, so it indexes the expected
        // question the next answer belongs to; e.g. in "conflict then short" the first answer
        // meets a question starting "Conflict" and the second one starting ':'.
        bool const isChoice = expectedQuestions.value(int(scripted.pendingCount())).startsWith("Duplicate");
        bool const isShort = expectedQuestions.value(int(scripted.pendingCount())).startsWith(':');
        if (isChoice)
            scripted.nextChoice(answer == 0 ? QStringLiteral("&Continue") : QStringLiteral("C&ancel"));
        else if (isShort)
            scripted.nextQuestionWithCheckBox(QMessageBox::StandardButton(answer), false);
        else
            scripted.nextQuestion(QMessageBox::StandardButton(answer));
    }
    std::unique_ptr<ComboDialog> dialog = openDialog(combo);
    auto* edit = child<QLineEdit>(dialog.get(), QStringLiteral("editKeyword"));
    edit->clear();
    // insert bypasses key events, so the keyword arrives whole whatever characters it holds.
    edit->insert(keyword); // QTest types no character outside the Basic Multilingual Plane
    QTest::mouseClick(child<QPushButton>(dialog.get(), QStringLiteral("buttonOk")), Qt::LeftButton);

    QStringList shown;
    for (DialogAnswers::Shown const& question : scripted.shown())
        shown << describe(question);
    QCOMPARE(shown, expectedQuestions);
    QVERIFY2(scripted.problems().isEmpty(), qPrintable(scripted.problems().join('\n')));
    // An accepted keyword closes the dialog and is stored; a declined one leaves the dialog open
    // and the combo keeping "kw".
    QCOMPARE(dialog->isVisible(), !accepted);
    QCOMPARE(combo->keyword(), accepted ? keyword : QStringLiteral("kw"));
}

void TestComboDialog::silencedShortKeywordQuestionStaysSilent()
{
    SpCombo const combo = oldCombo(QStringLiteral("kw"), QStringLiteral("text"));
    DialogAnswers scripted;
    // Answers the short keyword question for "kw" with No while ticking the box that silences it.
    scripted.nextQuestionWithCheckBox(QMessageBox::No, true);
    std::unique_ptr<ComboDialog> dialog = openDialog(combo);
    auto* ok = child<QPushButton>(dialog.get(), QStringLiteral("buttonOk"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(dialog->isVisible()); // "No" keeps the dialog open, but the tick is stored
    QVERIFY(!PreferencesManager::instance().warnAboutShortComboKeyword());
    // The second OK asks nothing because the preference is now off, so the dialog closes after one
    // question in total.
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(scripted.shown().size(), 1);
    QVERIFY2(scripted.problems().isEmpty(), qPrintable(scripted.problems().join('\n')));
}

void TestComboDialog::keywordFieldRefusesSpaces_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("explained");
    QTest::newRow("space") << "ab cd"
                           << "abcd" << true;
    QTest::newRow("no-break space") << QStringLiteral("ab\u00A0cd") << "abcd" << true;
    // Letters beyond ASCII and symbols are allowed; only kinds of space are removed and explained.
    QTest::newRow("accents and symbols") << QStringLiteral("é€->") << QStringLiteral("é€->") << false;
}

void TestComboDialog::keywordFieldRefusesSpaces()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, explained);
    std::unique_ptr<ComboDialog> dialog = openDialog(Combo::create(QString(), QString(), QStringLiteral("x")));
    auto* edit = child<QLineEdit>(dialog.get(), QStringLiteral("editKeyword"));
    // Hides any tooltip left from an earlier row, so only one shown by this typing counts.
    QToolTip::hideText();
    typeText(edit, typed);
    // What is refused is not dropped without a word.
    QCOMPARE(QToolTip::isVisible() && QToolTip::text().contains(QStringLiteral("cannot contain spaces")), explained);
    QTest::keyClick(edit, Qt::Key_Tab); // moves the focus on, types nothing
    // Refused spaces are removed and the surrounding characters are joined, e.g. "ab cd" keeps
    // "abcd".
    QCOMPARE(edit->text(), kept);
}

void TestComboDialog::validatorJudgesWholeCharacters_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("acceptable");
    QTest::addColumn<QString>("fixed");
    QTest::newRow("empty") << QString() << true << QString();
    QTest::newRow("plain") << "sig" << true << "sig";
    // An emoji is one character made of a surrogate pair, so it is acceptable as a whole.
    QTest::newRow("emoji") << QStringLiteral("\U0001F600x") << true << QStringLiteral("\U0001F600x");
    QTest::newRow("tab") << "a\tb" << false << "ab";
    QTest::newRow("line break") << "a\nb" << false << "ab";
    QTest::newRow("control character") << QStringLiteral("a\u0007b") << false << "ab";
    // A high surrogate without its partner is not a whole character, so it is invalid and fixup
    // removes it, leaving "a".
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) + "a" << false << "a";
}

void TestComboDialog::validatorJudgesWholeCharacters()
{
    QFETCH(QString, input);
    QFETCH(bool, acceptable);
    QFETCH(QString, fixed);
    ComboKeywordValidator const validator;
    QString text = input;
    int position = 0;
    // validate judges the whole text at once; fixup then removes each refused character and keeps
    // the rest in order.
    QCOMPARE(validator.validate(text, position), acceptable ? QValidator::Acceptable : QValidator::Invalid);
    validator.fixup(text);
    QCOMPARE(text, fixed);
}

void TestComboDialog::okNeedsSnippetAndGroupButNoKeyword()
{
    std::unique_ptr<ComboDialog> dialog = openDialog(Combo::create(QString(), QString(), QString()));
    auto* ok = child<QPushButton>(dialog.get(), QStringLiteral("buttonOk"));
    // A new combo with an empty snippet cannot be saved; name and keyword stay empty throughout,
    // so only the snippet and the group decide.
    QVERIFY(!ok->isEnabled());
    auto* editor = child<ComboEditor>(dialog.get(), QStringLiteral("comboEditor"));
    QTest::keyClicks(editor, QStringLiteral("Hello"));
    QVERIFY(ok->isEnabled());
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    // Selecting everything and deleting it empties the snippet, which disables OK again.
    QVERIFY(!ok->isEnabled());
}

void TestComboDialog::variableMenuInsertsMarkers_data()
{
    QTest::addColumn<QStringList>("entry");
    QTest::addColumn<QString>("expected");
    // Expected cursor position after the insert: just past the marker, or before its closing brace
    // when an argument is to be typed; e.g. "a#{date}" is 1 + 7 = 8, "a#{key:" is 1 + 6 = 7.
    QTest::addColumn<int>("cursor");
    // The editor holds "ab|c" with "b" selected when the entry is chosen.
    QTest::newRow("clipboard") << QStringList { "Clip&board Content" } << "a#{clipboard}c" << 13;
    QTest::newRow("date") << QStringList { "&Date/Time", "D&ate" } << "a#{date}c" << 8;
    QTest::newRow("time") << QStringList { "&Date/Time", "&Time" } << "a#{time}c" << 8;
    QTest::newRow("date and time") << QStringList { "&Date/Time", "Dat&e && Time" } << "a#{dateTime}c" << 12;
    QTest::newRow("custom date") << QStringList { "&Date/Time", "&Custom Date && Time" } << "a#{dateTime:}c" << 12;
    QTest::newRow("key") << QStringList { "&Key" } << "a#{key:}c" << 7;
    QTest::newRow("delay") << QStringList { "&Delay" } << "a#{delay:}c" << 9;
    QTest::newRow("cursor") << QStringList { "C&ursor Position" } << "a#{cursor}c" << 10;
    QTest::newRow("combo") << QStringList { "Co&mbo", "Co&mbo" } << "a#{combo:}c" << 9;
    QTest::newRow("upper") << QStringList { "Co&mbo", "Combo (&uppercase)" } << "a#{upper:}c" << 9;
    QTest::newRow("lower") << QStringList { "Co&mbo", "Combo (lo&wercase)" } << "a#{lower:}c" << 9;
    QTest::newRow("trim") << QStringList { "Co&mbo", "Combo (&trimmed)" } << "a#{trim:}c" << 8;
    QTest::newRow("environment") << QStringList { "En&vironment Variable" } << "a#{envVar:}c" << 10;
    QTest::newRow("input") << QStringList { "User &Input" } << "a#{input:}c" << 9;
    // The script path comes from the scripted file dialog; "a" plus 13 characters of marker
    // opening, 13 of path and the closing brace gives 28.
    QTest::newRow("powershell") << QStringList { "&PowerShell Script" } << "a#{powershell:/home/u/s.ps1}c" << 28;
}

void TestComboDialog::variableMenuInsertsMarkers()
{
    QFETCH(QStringList, entry);
    QFETCH(QString, expected);
    QFETCH(int, cursor);
    // Only the script entry opens a file dialog, so only then is an answer scripted.
    bool const asksForAFile = entry.front() == QStringLiteral("&PowerShell Script");
    DialogAnswers scripted;
    if (asksForAFile)
        scripted.nextOpenFile(QStringLiteral("/home/u/s.ps1"));
    ComboEditor editor;
    editor.setPlainText(QStringLiteral("abc"));
    QTextCursor selection = editor.textCursor();
    selection.setPosition(1);
    // Selects "b", which the inserted marker must replace.
    selection.setPosition(2, QTextCursor::KeepAnchor);
    editor.setTextCursor(selection);

    // The caller owns the menu returned by createContextMenu, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(editor.createContextMenu(QPoint()));
    QMenu* current = menu.get();
    // Walks from the top "&Insert Variable" through the entry's path: a match with a submenu is
    // entered, a match without one is triggered; if several actions share a text the last one
    // wins.
    for (QString const& text : QStringList { QStringLiteral("&Insert Variable") } + entry) {
        QAction* found = nullptr;
        for (QAction* action : current->actions())
            found = action->text() == text ? action : found;
        QVERIFY2(found, qPrintable(text));
        if (found->menu())
            current = found->menu();
        else
            found->trigger();
    }
    QCOMPARE(editor.snippetText(), expected);
    QCOMPARE(editor.textCursor().position(), cursor);
    // The replaced selection and the inserted marker form a single undo step, so one Ctrl+Z
    // restores "abc".
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier); // one undo step takes it all back
    QCOMPARE(editor.snippetText(), QStringLiteral("abc"));
    QCOMPARE(scripted.shown().size(), asksForAFile ? 1 : 0);
    if (asksForAFile) {
        QCOMPARE(scripted.shown().value(0).title, QStringLiteral("Select PowerShell script file"));
        QCOMPARE(scripted.shown().value(0).filter, QStringLiteral("PowerShell script files (*.ps1);;All files (*.*)"));
    }
}

// The button beside the snippet opens the context menu's variable menu and inserts into the snippet.
void TestComboDialog::variableButtonOffersTheVariableMenu()
{
    std::unique_ptr<ComboDialog> dialog = openDialog(Combo::create(QString(), QString(), QStringLiteral("ab")));
    auto* editor = dialog->findChild<ComboEditor*>();
    QMenu* buttonMenu = child<QPushButton>(dialog.get(), QStringLiteral("buttonInsertVariable"))->menu();
    QVERIFY(buttonMenu);
    std::unique_ptr<QMenu> const contextMenu(editor->createContextMenu(QPoint()));
    QMenu const* contextVariables = nullptr;
    for (QAction const* action : contextMenu->actions())
        if (action->text() == QStringLiteral("&Insert Variable"))
            contextVariables = action->menu();
    QVERIFY(contextVariables);
    auto texts = [](QMenu const* menu) {
        QStringList result;
        for (QAction const* action : menu->actions())
            result << action->text();
        return result;
    };
    // The button offers the same entries in the same order as the context menu's variable submenu.
    QCOMPARE(texts(buttonMenu), texts(contextVariables));
    for (QAction* action : buttonMenu->actions())
        if (action->text() == QStringLiteral("C&ursor Position"))
            action->trigger();
    // The fresh dialog's cursor sits at the start of the snippet, so the marker goes before "ab".
    QCOMPARE(editor->snippetText(), QStringLiteral("#{cursor}ab"));
}

void TestComboDialog::snippetLinesAreStoredWithNewlines()
{
    SpCombo const combo = oldCombo(QStringLiteral("addr"), QStringLiteral("x"));
    std::unique_ptr<ComboDialog> dialog = openDialog(combo);
    auto* editor = child<ComboEditor>(dialog.get(), QStringLiteral("comboEditor"));
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("Main Street"));
    // Return and Shift+Return both end a line with a plain "\n" in the stored snippet.
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("Springfield"));
    QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
    // Tab inserts no tab character; the next characters, sent straight to the editor, still land
    // in the snippet.
    QTest::keyClick(editor, Qt::Key_Tab); // moves on to the description, types nothing
    QTest::keyClicks(editor, QStringLiteral("USA"));
    QTest::mouseClick(child<QPushButton>(dialog.get(), QStringLiteral("buttonOk")), Qt::LeftButton);
    QCOMPARE(combo->snippet(), QStringLiteral("Main Street\nSpringfield\nUSA"));
}

void TestComboDialog::ctrlReturnSavesFromTheSnippet()
{
    SpCombo const combo = oldCombo(QStringLiteral("addr"), QStringLiteral("Main Street"));
    std::unique_ptr<ComboDialog> dialog = openDialog(combo);
    // Waits for the window to be active, so focus and the keyboard shortcut work.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    auto* editor = child<ComboEditor>(dialog.get(), QStringLiteral("comboEditor"));
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    // A plain Return only adds a line and leaves the dialog open.
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("Springfield"));
    QVERIFY(dialog->isVisible());
    // Ctrl+Return accepts the dialog and stores the snippet, new line included.
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(combo->snippet(), QStringLiteral("Main Street\nSpringfield"));
    QCOMPARE(
        child<QPushButton>(dialog.get(), QStringLiteral("buttonOk"))->toolTip(), QStringLiteral("Ctrl+Return to save"));
}

void TestComboDialog::newGroupFromTheDialogStaysWhenCancelled()
{
    SpCombo const combo = oldCombo(QStringLiteral("kw"), QStringLiteral("text"));
    SpGroup const originalGroup = combo->group();
    std::unique_ptr<ComboDialog> dialog = openDialog(combo);
    // Registers the handler for the New Group dialog before the click, because that dialog is
    // modal and the click waits for it.
    testsupport::whenModalDialogOpens([](QWidget* groupDialog) {
        QCOMPARE(groupDialog->windowTitle(), QStringLiteral("New Group"));
        QTest::keyClicks(child<QLineEdit>(groupDialog, QStringLiteral("editName")), QStringLiteral("Travel"));
        QTest::mouseClick(child<QPushButton>(groupDialog, QStringLiteral("buttonOk")), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(dialog.get(), QStringLiteral("buttonNewGroup")), Qt::LeftButton);
    GroupList const& groups = comboList().groupList();
    // The new group is added to the list at once, after the group init created, and the group box
    // selects it.
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups[1]->name(), QStringLiteral("Travel"));
    QCOMPARE(child<GroupComboBox>(dialog.get(), QStringLiteral("comboGroup"))->currentText(), QStringLiteral("Travel"));

    QTest::mouseClick(child<QPushButton>(dialog.get(), QStringLiteral("buttonCancel")), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // Cancel leaves the combo's group as it was, but the new group stays in the list.
    QCOMPARE(combo->group(), originalGroup);
    QCOMPARE(groups.size(), 2);
    // The dialog writes nothing: the new group waits for the list to be saved.
    QVERIFY(!QFile::exists(ComboManager::comboListFilePath())); // saved with the next save of the list
}

void TestComboDialog::groupComboBoxFallsBackToTheFirstGroup()
{
    GroupList groups;
    SpGroup const first = Group::create(QStringLiteral("First"));
    SpGroup const second = Group::create(QStringLiteral("Second"));
    groups.append(first);
    groups.append(second);
    GroupComboBox box;
    fillGroupComboBox(&box, groups);
    QCOMPARE(box.count(), 2);
    selectGroupInComboBox(&box, second);
    QCOMPARE(selectedGroupInComboBox(&box), second);
    // Selection goes by the group object, not by name: a group that is not in the box falls back
    // to the first entry.
    selectGroupInComboBox(&box, Group::create(QStringLiteral("Second"))); // same name, another group
    QCOMPARE(selectedGroupInComboBox(&box), first);
    box.clear();
    // A box with no entries yields a null group.
    QCOMPARE(selectedGroupInComboBox(&box), SpGroup());
}

QTEST_MAIN(TestComboDialog)
// Both ways to the help, the link under the snippet and the last entry of the variable menu, show
// the reference installed with the program, in a window beside the dialog.
void TestComboDialog::variablesHelpOpensTheLocalReference()
{
    // Points the program folder at the build tree, so the reference is found as it would be after
    // installing; the setting is cleared at the end.
    setExeDirForTesting(QStringLiteral(VARNEL_BUILT_TRANSLATIONS_DIR "/.."));
    std::unique_ptr<ComboDialog> dialog = openDialog(Combo::create(QString(), QString(), QString()));
    // Activating the link under the snippet opens one help window; the menu entry below opens a
    // second.
    emit child<QLabel>(dialog.get(), QStringLiteral("labelVariables"))->linkActivated(QStringLiteral("#variables"));
    testsupport::whenMenuOpensClick({ QStringLiteral("&Insert Variable"), QStringLiteral("&About Variables") });
    rightClick(child<ComboEditor>(dialog.get(), QStringLiteral("comboEditor")), QPoint(40, 10));
    // Waits until both help windows exist as children of the dialog, each showing the variables
    // section.
    QTRY_COMPARE(dialog->findChildren<HelpDialog*>().size(), 2);
    for (HelpDialog const* help : dialog->findChildren<HelpDialog*>()) {
        QVERIFY(help->isVisible());
        QVERIFY(help->shownMarkdown().startsWith(QStringLiteral("## Variables and markers")));
    }
    setExeDirForTesting(QString());
}

#include "tst_combodialog.moc"
