/*
 * Tests the static Dialogs helpers in both of their modes. While a DialogAnswers object is alive,
 * the innermost one supplies scripted answers, records each dialog asked for in shown(), and
 * collects mismatches in problems(). With none alive, real Qt dialogs appear, and the tests drive
 * them through queued timer callbacks. Helpers in the anonymous namespace map each Kind to its
 * scripting call and to the matching Dialogs call, so data-driven rows cover many kinds with one
 * test body. Unscripted message boxes are checked against what a real QMessageBox gives on close,
 * and progress work is checked for running off the GUI thread and for seeing cancellation.
 */
#include "tolvu/TaskProgress.h"
#include "tolvu/widgets/DialogAnswers.h"
#include "tolvu/widgets/Dialogs.h"
#include <QApplication>
#include <QCheckBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>

using Kind = tolvu::Dialogs::Kind;
using Button = QMessageBox::StandardButton;
using tolvu::DialogAnswers;
using tolvu::Dialogs;

// Lets a StandardButtons flag set be a QTest data column and travel in a QVariant, which
// unansweredGetsWhatEscapeGives_data needs.
Q_DECLARE_METATYPE(QMessageBox::StandardButtons)

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void eachKindTakesItsAnswer_data();
    void eachKindTakesItsAnswer();
    void recordsWhatWasShownInOrder();
    void unansweredGetsWhatEscapeGives_data();
    void unansweredGetsWhatEscapeGives();
    void otherKindIsReportedAndTheAnswerKept();
    void buttonNotOfferedIsReported();
    void unusedAnswersAreProblems();
    void doNotAskAgain_data();
    void doNotAskAgain();
    void innermostAnswersThenRealDialogsReturn();
    void choiceOfButtonsOfItsOwn();
    void longWorkShowsProgress_data();
    void longWorkShowsProgress();
    void realProgressDialogCancelsTheWork();
};

namespace {

// Information boxes offer only Ok and the other message kinds offer Yes, No and Cancel. So a
// cancelled information box still answers Ok, while a cancelled question answers Cancel, as the
// data rows expect.
QMessageBox::StandardButtons buttonsOf(Kind kind)
{
    return kind == Kind::Information ? QMessageBox::Ok : QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
}

// Queues `answer` with the scripting call for `kind`, converting the QVariant to the type that
// call takes. QFAIL only returns from this helper, but the calling test is still marked failed.
void script(DialogAnswers& answers, Kind kind, QVariant const& answer)
{
    switch (kind) {
    case Kind::Question: answers.nextQuestion(answer.value<Button>()); break;
    case Kind::Information: answers.nextInformation(answer.value<Button>()); break;
    case Kind::Warning: answers.nextWarning(answer.value<Button>()); break;
    case Kind::Critical: answers.nextCritical(answer.value<Button>()); break;
    case Kind::OpenFile: answers.nextOpenFile(answer.toString()); break;
    case Kind::OpenFiles: answers.nextOpenFiles(answer.toStringList()); break;
    case Kind::SaveFile: answers.nextSaveFile(answer.toString()); break;
    case Kind::ExistingDirectory: answers.nextDirectory(answer.toString()); break;
    case Kind::Text: answers.nextText(answer.toString()); break;
    case Kind::Choice: answers.nextChoice(answer.toString()); break;
    // These two are scripted with more than one value or only as a cancel, so doNotAskAgain and
    // longWorkShowsProgress cover them instead.
    case Kind::QuestionWithCheckBox:
    case Kind::Progress: QFAIL("has its own test");
    }
}

/// Shows a dialog of `kind` titled "Title"; an accepted text input gives a string, a cancelled one
/// an empty QVariant.
QVariant ask(Kind kind)
{
    // Every dialog gets the same title so eachKindTakesItsAnswer can check it in shown().
    QString const title = QStringLiteral("Title");
    QString const text = QStringLiteral("Text");
    switch (kind) {
    case Kind::Question: return Dialogs::question(nullptr, title, text, buttonsOf(kind));
    case Kind::Information: return Dialogs::information(nullptr, title, text, buttonsOf(kind));
    case Kind::Warning: return Dialogs::warning(nullptr, title, text, buttonsOf(kind));
    case Kind::Critical: return Dialogs::critical(nullptr, title, text, buttonsOf(kind));
    case Kind::OpenFile: return Dialogs::getOpenFileName(nullptr, title);
    case Kind::OpenFiles: return Dialogs::getOpenFileNames(nullptr, title);
    case Kind::SaveFile: return Dialogs::getSaveFileName(nullptr, title);
    case Kind::ExistingDirectory: return Dialogs::getExistingDirectory(nullptr, title);
    // The ok flag, not the string, tells accept from cancel. An accepted empty text gives
    // QVariant(""), while a cancel gives an invalid QVariant, which the rows "empty text accepted"
    // and "text cancelled" tell apart.
    case Kind::Text: {
        bool ok = false;
        QString const result = Dialogs::getText(nullptr, title, text, QLineEdit::Normal, QString(), &ok);
        return ok ? QVariant(result) : QVariant();
    }
    // Returns the index of the pressed label. With these two labels, a cancel gives 1, the last.
    case Kind::Choice:
        return Dialogs::choice(
            nullptr, QMessageBox::Warning, title, text, { QStringLiteral("&Convert"), QStringLiteral("E&xit") });
    // No row of eachKindTakesItsAnswer uses these kinds; they fall through to the invalid
    // QVariant.
    case Kind::QuestionWithCheckBox:
    case Kind::Progress: break;
    }
    return QVariant();
}

void verifyNoProblems(DialogAnswers const& answers)
{
    // Joins every problem, one per line, into the failure message so a failing run shows them all.
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(QLatin1Char('\n'))));
}

/// The StandardButton that closing a real, shown box offering `buttons` gives, or NoButton when
/// the box refuses to close.
Button realEscapeButton(QMessageBox::StandardButtons buttons)
{
    // A real box shows what a person closing it would get; the test then demands that the scripted
    // fallback match it.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Title"), QStringLiteral("Text"), buttons);
    box.show();
    // The box refuses the close when it settles on no single escape button, as for Yes, YesToAll,
    // No and NoToAll or Ok and Apply in the data rows, and those rows expect NoButton.
    if (!box.close())
        return QMessageBox::NoButton;
    // clickedButton is the escape button the close pressed, mapped back to its StandardButton.
    return box.standardButton(box.clickedButton());
}

// Must be called before the blocking dialog call. The zero-timeout timer fires only once the
// dialog's own modal event loop runs, when the box is the active modal widget.
template<typename Action> void whenModalShows(Action action)
{
    QTimer::singleShot(0, qApp, [action] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed QVERIFY returns only from this lambda, so the box is left without an answer.
        QVERIFY(box);
        action(box);
    });
}

/// Work that reports progress until it is cancelled, or else ends after `steps` milliseconds.
struct CancellableWork {
    // This is both the total handed to setTotal and the rough run time in milliseconds, since each
    // step sleeps 1 ms.
    int steps = 0;
    // Read after the loop, so a cancel arriving after the last step but before this line still
    // counts.
    bool sawCancel = false;
    // True when the work ran on a thread other than the application's, which every runWithProgress
    // test demands.
    bool finishedOnThread = false;

    void operator()(tolvu::TaskProgress& progress)
    {
        progress.setTotal(steps);
        // Stops at the first step where a cancel is seen. setDone reports 0 through steps-1, e.g.
        // 0..19 for 20 steps.
        for (int step = 0; step < steps && !progress.isCancelled(); ++step) {
            progress.setDone(step);
            QThread::msleep(1);
        }
        sawCancel = progress.isCancelled();
        finishedOnThread = QThread::currentThread() != qApp->thread();
    }
};

} // namespace

// Each row scripts either `answer` or a cancel for `kind`, and `expected` is what the Dialogs call
// must return. Cancelled message boxes give their escape answer, cancelled file dialogs give an
// empty string or list, and a cancelled choice gives its last index.
void TestDialogs::eachKindTakesItsAnswer_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QVariant>("expected");
    QVariant const yes = QVariant::fromValue(QMessageBox::Yes);
    QVariant const no = QVariant::fromValue(QMessageBox::No);
    QVariant const ok = QVariant::fromValue(QMessageBox::Ok);
    QVariant const cancel = QVariant::fromValue(QMessageBox::Cancel);
    QVariant const path = QStringLiteral("/tmp/a.json");
    QVariant const paths = QStringList { "/tmp/a.json", "/tmp/b.json" };
    QTest::newRow("question") << Kind::Question << false << yes << yes;
    QTest::newRow("question cancelled") << Kind::Question << true << QVariant() << cancel;
    QTest::newRow("information") << Kind::Information << false << ok << ok;
    QTest::newRow("information cancelled") << Kind::Information << true << QVariant() << ok;
    QTest::newRow("warning") << Kind::Warning << false << no << no;
    QTest::newRow("critical") << Kind::Critical << false << yes << yes;
    QTest::newRow("open file") << Kind::OpenFile << false << path << path;
    QTest::newRow("open file cancelled") << Kind::OpenFile << true << QVariant() << QVariant(QString());
    QTest::newRow("open files") << Kind::OpenFiles << false << paths << paths;
    QTest::newRow("open files cancelled") << Kind::OpenFiles << true << QVariant() << QVariant(QStringList());
    QTest::newRow("save file") << Kind::SaveFile << false << path << path;
    QTest::newRow("save file cancelled") << Kind::SaveFile << true << QVariant() << QVariant(QString());
    QTest::newRow("folder") << Kind::ExistingDirectory << false << QVariant("/tmp") << QVariant("/tmp");
    QTest::newRow("folder cancelled") << Kind::ExistingDirectory << true << QVariant() << QVariant(QString());
    QTest::newRow("text") << Kind::Text << false << QVariant("name") << QVariant("name");
    QTest::newRow("empty text accepted") << Kind::Text << false << QVariant("") << QVariant("");
    QTest::newRow("text cancelled") << Kind::Text << true << QVariant() << QVariant();
    // Choice answers are scripted by label, mnemonic ampersand included, and come back as that
    // label's index.
    QTest::newRow("choice first") << Kind::Choice << false << QVariant("&Convert") << QVariant(0);
    QTest::newRow("choice last") << Kind::Choice << false << QVariant("E&xit") << QVariant(1);
    QTest::newRow("choice cancelled: the last") << Kind::Choice << true << QVariant() << QVariant(1);
}

void TestDialogs::eachKindTakesItsAnswer()
{
    QFETCH(Kind, kind);
    QFETCH(bool, cancel);
    QFETCH(QVariant, answer);
    QFETCH(QVariant, expected);
    DialogAnswers answers;
    // A cancel and a scripted answer are each one pending entry, so every row must end with
    // exactly one shown dialog and none pending.
    if (cancel)
        answers.cancelNext(kind);
    else
        script(answers, kind, answer);
    QVariant const result = ask(kind);
    // Message-box results are compared as Button so the check does not depend on which type the
    // QVariant from ask holds.
    if (expected.metaType() == QMetaType::fromType<Button>())
        QCOMPARE(result.value<Button>(), expected.value<Button>());
    else
        QCOMPARE(result, expected);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.shown().first().kind, kind);
    QCOMPARE(answers.shown().first().title, QStringLiteral("Title"));
    // A scripted cancel still counts as answered.
    QVERIFY(answers.shown().first().answered);
    QCOMPARE(answers.pendingCount(), 0);
    verifyNoProblems(answers);
}

void TestDialogs::recordsWhatWasShownInOrder()
{
    DialogAnswers answers;
    // Scripting calls chain, and the three answers are consumed first in, first out by the next
    // three dialogs.
    answers.nextQuestion(QMessageBox::Yes).nextSaveFile(QStringLiteral("/tmp/out.json")).nextText(QStringLiteral("b"));
    QCOMPARE(answers.pendingCount(), 3);

    QCOMPARE(Dialogs::question(nullptr, QStringLiteral("Delete"), QStringLiteral("Delete the group?"),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
        QMessageBox::Yes);
    QCOMPARE(Dialogs::getSaveFileName(
                 nullptr, QStringLiteral("Export"), QStringLiteral("/home/u"), QStringLiteral("Lists (*.json)")),
        QStringLiteral("/tmp/out.json"));
    bool ok = false;
    QCOMPARE(Dialogs::getText(nullptr, QStringLiteral("Rename"), QStringLiteral("Name:"), QLineEdit::Normal,
                 QStringLiteral("a"), &ok),
        QStringLiteral("b"));
    QVERIFY(ok);

    QList<DialogAnswers::Shown> const& shown = answers.shown();
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[0].kind, Kind::Question);
    QCOMPARE(shown[0].title, QStringLiteral("Delete"));
    QCOMPARE(shown[0].text, QStringLiteral("Delete the group?"));
    QCOMPARE(shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
    // The default button is recorded even though the scripted answer overrides it.
    QCOMPARE(shown[0].defaultButton, QMessageBox::No);
    QCOMPARE(shown[1].kind, Kind::SaveFile);
    QCOMPARE(shown[1].title, QStringLiteral("Export"));
    // The save dialog's starting directory is recorded in the `text` field and its filter in
    // `filter`.
    QCOMPARE(shown[1].text, QStringLiteral("/home/u"));
    QCOMPARE(shown[1].filter, QStringLiteral("Lists (*.json)"));
    QCOMPARE(shown[2].kind, Kind::Text);
    QCOMPARE(shown[2].text, QStringLiteral("Name:"));
    QCOMPARE(shown[2].initialText, QStringLiteral("a"));
    QCOMPARE(answers.pendingCount(), 0);
    verifyNoProblems(answers);
}

// `expected` is both what a real box gives when closed and what an unscripted question must
// return. With no buttons asked for, the box offers Ok, and where no single escape button exists,
// both give NoButton.
void TestDialogs::unansweredGetsWhatEscapeGives_data()
{
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<Button>("expected");
    QTest::newRow("ok") << QMessageBox::StandardButtons(QMessageBox::Ok) << QMessageBox::Ok;
    QTest::newRow("no buttons asked: ok") << QMessageBox::StandardButtons() << QMessageBox::Ok;
    QTest::newRow("yes no") << (QMessageBox::Yes | QMessageBox::No) << QMessageBox::No;
    QTest::newRow("yes no cancel") << (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) << QMessageBox::Cancel;
    QTest::newRow("save discard cancel") << (QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)
                                         << QMessageBox::Cancel;
    QTest::newRow("retry abort ignore") << (QMessageBox::Retry | QMessageBox::Abort | QMessageBox::Ignore)
                                        << QMessageBox::Abort;
    QTest::newRow("ok close") << (QMessageBox::Ok | QMessageBox::Close) << QMessageBox::Close;
    QTest::newRow("two no buttons: none")
        << (QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll) << QMessageBox::NoButton;
    QTest::newRow("ok apply: none") << (QMessageBox::Ok | QMessageBox::Apply) << QMessageBox::NoButton;
}

void TestDialogs::unansweredGetsWhatEscapeGives()
{
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(Button, expected);
    // Checks Qt's real close behaviour first, so a change there shows up as its own failure rather
    // than as a mismatch in the fallback.
    QCOMPARE(realEscapeButton(buttons), expected);

    DialogAnswers answers;
    // The logged warning carries the "Dialogs: " prefix and the consequence, while the problems()
    // entry carries neither.
    QTest::ignoreMessage(
        QtWarningMsg, "Dialogs: question \"Title\" was shown with no scripted answer; it gets the cancel answer");
    QCOMPARE(Dialogs::question(nullptr, QStringLiteral("Title"), QStringLiteral("Text"), buttons), expected);
    QCOMPARE(answers.shown().size(), 1);
    QVERIFY(!answers.shown().first().answered);
    QCOMPARE(answers.problems(), QStringList { "question \"Title\" was shown with no scripted answer" });
}

void TestDialogs::otherKindIsReportedAndTheAnswerKept()
{
    DialogAnswers answers;
    answers.nextQuestion(QMessageBox::Yes);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("save-file dialog \"Export\" was shown")));
    // A mismatched kind does not consume the pending answer. The save dialog gets an empty path
    // and stays unanswered, while the following question still gets Yes.
    QCOMPARE(Dialogs::getSaveFileName(nullptr, QStringLiteral("Export")), QString());
    QCOMPARE(Dialogs::question(nullptr, QStringLiteral("Delete"), QStringLiteral("Sure?")), QMessageBox::Yes);
    QCOMPARE(answers.problems(),
        QStringList { "save-file dialog \"Export\" was shown, but the next scripted answer is meant for: question" });
    QCOMPARE(answers.shown().size(), 2);
    QVERIFY(!answers.shown()[0].answered);
    QVERIFY(answers.shown()[1].answered);
}

void TestDialogs::buttonNotOfferedIsReported()
{
    DialogAnswers answers;
    answers.nextWarning(QMessageBox::Ok);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("offers no Ok button")));
    // Ok is not among Yes|No, so the box falls back to its escape answer No and is recorded as
    // unanswered.
    QCOMPARE(Dialogs::warning(
                 nullptr, QStringLiteral("Replace"), QStringLiteral("Replace it?"), QMessageBox::Yes | QMessageBox::No),
        QMessageBox::No);
    QCOMPARE(answers.problems(), QStringList { "warning box \"Replace\" offers no Ok button, the scripted answer" });
    QVERIFY(!answers.shown().first().answered);
}

void TestDialogs::unusedAnswersAreProblems()
{
    // Both warnings must appear during this test, so they are registered before the object exists.
    // problems() already lists the answers while they are still queued.
    QTest::ignoreMessage(QtWarningMsg, "Dialogs: scripted answer never used, meant for: open-file dialog");
    QTest::ignoreMessage(QtWarningMsg, "Dialogs: scripted answer never used, meant for: text input");
    DialogAnswers answers;
    answers.nextOpenFile(QStringLiteral("/tmp/a")).cancelNext(Kind::Text);
    QCOMPARE(answers.pendingCount(), 2);
    QCOMPARE(answers.problems(),
        (QStringList { "Scripted answer never used, meant for: open-file dialog",
            "Scripted answer never used, meant for: text input" }));
}

void TestDialogs::doNotAskAgain_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<Button>("button");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<Button>("expectedButton");
    QTest::addColumn<bool>("expectedTicked");
    QTest::newRow("yes, ticked") << false << QMessageBox::Yes << true << QMessageBox::Yes << true;
    QTest::newRow("no, not ticked") << false << QMessageBox::No << false << QMessageBox::No << false;
    QTest::newRow("no, ticked") << false << QMessageBox::No << true << QMessageBox::No << true;
    // A cancelled check-box question answers No, the escape answer of its Yes|No box, and reports
    // the box unticked.
    QTest::newRow("cancelled: no, not ticked") << true << QMessageBox::NoButton << false << QMessageBox::No << false;
}

void TestDialogs::doNotAskAgain()
{
    QFETCH(bool, cancel);
    QFETCH(Button, button);
    QFETCH(bool, ticked);
    QFETCH(Button, expectedButton);
    QFETCH(bool, expectedTicked);
    DialogAnswers answers;
    if (cancel)
        answers.cancelNext(Kind::QuestionWithCheckBox);
    else
        answers.nextQuestionWithCheckBox(button, ticked);
    // Only title and text are passed, so the check-box label and the Yes|No buttons checked below
    // are Dialogs' defaults.
    Dialogs::CheckedAnswer const answer
        = Dialogs::questionWithCheckBox(nullptr, QStringLiteral("Close"), QStringLiteral("Minimise instead?"));
    QCOMPARE(answer.button, expectedButton);
    QCOMPARE(answer.ticked, expectedTicked);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.shown().first().kind, Kind::QuestionWithCheckBox);
    QCOMPARE(answers.shown().first().checkBoxText, QStringLiteral("Do not ask again"));
    QCOMPARE(answers.shown().first().buttons, QMessageBox::Yes | QMessageBox::No);
    verifyNoProblems(answers);
}

void TestDialogs::innermostAnswersThenRealDialogsReturn()
{
    // DialogAnswers objects form a stack. active() is the innermost live one, and destroying it
    // makes the enclosing one active again.
    QVERIFY(!DialogAnswers::active());
    {
        DialogAnswers outer;
        outer.nextQuestion(QMessageBox::Yes);
        {
            DialogAnswers inner;
            inner.nextQuestion(QMessageBox::No);
            QCOMPARE(DialogAnswers::active(), &inner);
            QCOMPARE(Dialogs::question(nullptr, QStringLiteral("Inner"), QStringLiteral("?")), QMessageBox::No);
        }
        QCOMPARE(DialogAnswers::active(), &outer);
        QCOMPARE(Dialogs::question(nullptr, QStringLiteral("Outer"), QStringLiteral("?")), QMessageBox::Yes);
        // The inner question went to inner only, so outer records just its own.
        QCOMPARE(outer.shown().size(), 1);
        verifyNoProblems(outer);
    }
    QVERIFY(!DialogAnswers::active());

    // Without answers the real box is shown: a person ticks the box and presses No.
    whenModalShows([](QMessageBox* box) {
        QVERIFY(box->checkBox());
        QCOMPARE(box->checkBox()->text(), QStringLiteral("Ask me later"));
        // The defaultButton argument reaches the real box.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        box->checkBox()->setChecked(true);
        box->button(QMessageBox::No)->click();
    });
    // The call blocks in the real box until the queued action ticks it and clicks No; both come
    // back in the CheckedAnswer.
    Dialogs::CheckedAnswer const answer
        = Dialogs::questionWithCheckBox(nullptr, QStringLiteral("Close"), QStringLiteral("Minimise instead?"),
            QStringLiteral("Ask me later"), QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    QCOMPARE(answer.button, QMessageBox::No);
    QVERIFY(answer.ticked);

    whenModalShows([](QMessageBox* box) {
        QCOMPARE(box->text(), QStringLiteral("Really?"));
        box->button(QMessageBox::Yes)->click();
    });
    QCOMPARE(Dialogs::warning(
                 nullptr, QStringLiteral("Warn"), QStringLiteral("Really?"), QMessageBox::Yes | QMessageBox::No),
        QMessageBox::Yes);
}

void TestDialogs::choiceOfButtonsOfItsOwn()
{
    QStringList const buttons { QStringLiteral("&Keep"), QStringLiteral("&Merge"), QStringLiteral("&Cancel") };
    {
        DialogAnswers answers;
        answers.nextChoice(QStringLiteral("&Replace"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("offers no &Replace button")));
        // &Replace is not among the labels, so the call falls back to the cancel answer, the last
        // index 2, and the problem names the label.
        QCOMPARE(Dialogs::choice(nullptr, QMessageBox::Question, QStringLiteral("Import"), QString(), buttons), 2);
        QCOMPARE(
            answers.problems(), QStringList { "choice \"Import\" offers no &Replace button, the scripted answer" });
        QCOMPARE(answers.shown().first().choices, buttons);
    }

    // The real box: the first button is the default, Escape presses the last, a click gives its index.
    whenModalShows([](QMessageBox* box) {
        QCOMPARE(box->defaultButton()->text(), QStringLiteral("&Keep"));
        // The text-format argument is passed through to the real box.
        QCOMPARE(box->textFormat(), Qt::RichText);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(Dialogs::choice(nullptr, QMessageBox::Question, QStringLiteral("Import"), QStringLiteral("<b>Keep?</b>"),
                 buttons, Qt::RichText),
        2);
    whenModalShows([](QMessageBox* box) {
        // Clicks by label, since a choice's buttons are custom labels rather than standard
        // buttons.
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QStringLiteral("&Merge"))
                button->click();
    });
    QCOMPARE(Dialogs::choice(nullptr, QMessageBox::Question, QStringLiteral("Import"), QString(), buttons), 1);
}

// Long work runs on a thread of its own; past the delay its progress shows, and a cancel reaches
// the work, which stops before the call returns. Whether work is slow enough to show progress is
// not the test's to predict: an unanswered progress dialog is recorded, not a problem.
void TestDialogs::longWorkShowsProgress_data()
{
    // `delay` is given to setProgressDelay, `shown` says whether a progress dialog gets recorded,
    // and `finished` is the expected return of runWithProgress.
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("finished");
    // The delay of 10000 outlasts one step of about 1 ms, so the work ends before any dialog would
    // show and shown() stays empty.
    QTest::newRow("quick work: nothing shown") << 10000 << 1 << false << false << true;
    // Delay 0 shows the dialog at once. With no cancel scripted, it is recorded but is not a
    // problem, and the roughly 20 ms of work runs to its end.
    QTest::newRow("shown, runs to its end") << 0 << 20 << false << true << true;
    // 100000 steps would take about 100 s, so a passing row shows that the scripted cancel stopped
    // the work early and that runWithProgress returned false.
    QTest::newRow("shown and cancelled") << 0 << 100000 << true << true << false;
}

void TestDialogs::longWorkShowsProgress()
{
    QFETCH(int, delay);
    QFETCH(int, steps);
    QFETCH(bool, cancel);
    QFETCH(bool, shown);
    QFETCH(bool, finished);
    DialogAnswers answers;
    answers.setProgressDelay(delay);
    if (cancel)
        answers.cancelNext(Kind::Progress);
    CancellableWork work { steps };
    bool const result = Dialogs::runWithProgress(nullptr, QStringLiteral("Import"), QStringLiteral("Reading"),
        [&work](tolvu::TaskProgress& progress) { work(progress); });
    // The result is true when the work ran to its end and false when it was cancelled, as the rows
    // expect.
    QCOMPARE(result, finished);
    // This holds even in the quick row, where no dialog shows.
    QVERIFY(work.finishedOnThread);
    QCOMPARE(work.sawCancel, cancel);
    QCOMPARE(answers.shown().size(), shown ? 1 : 0);
    if (shown) {
        QCOMPARE(answers.shown().front().kind, Kind::Progress);
        QCOMPARE(answers.shown().front().text, QStringLiteral("Reading"));
    }
    verifyNoProblems(answers);
}

void TestDialogs::realProgressDialogCancelsTheWork()
{
    // Polls every 20 ms, since the real progress dialog may show only after a delay; `pressed`
    // makes sure Cancel is clicked just once.
    QTimer pressCancel;
    bool pressed = false;
    QObject::connect(&pressCancel, &QTimer::timeout, qApp, [&pressed] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(widget);
            if (dialog && dialog->isVisible() && dialog->isModal() && !pressed) {
                pressed = true;
                // findChild takes the first QPushButton child, which the test treats as the
                // dialog's Cancel button.
                dialog->findChild<QPushButton*>()->click();
            }
        }
    });
    pressCancel.start(20);
    // 20000 steps is about 20 s of work, far longer than the timer should need to find the dialog.
    CancellableWork work { 20000 };
    QVERIFY(!Dialogs::runWithProgress(nullptr, QStringLiteral("Import"), QStringLiteral("Reading"),
        [&work](tolvu::TaskProgress& progress) { work(progress); }));
    QVERIFY(pressed);
    QVERIFY(work.sawCancel);
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
