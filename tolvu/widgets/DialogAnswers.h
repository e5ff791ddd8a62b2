#ifndef VARNEL_TOLVU_WIDGETS_DIALOGANSWERS_H
#define VARNEL_TOLVU_WIDGETS_DIALOGANSWERS_H

#include "tolvu/widgets/DialogKind.h"
#include <QList>
#include <QMessageBox>
#include <QStringList>
#include <deque>
#include <optional>

namespace tolvu {

class Dialogs;

/// The test side of Dialogs. While an object of this class lives, Dialogs shows nothing: each
/// dialog takes the next scripted answer, in order, and is recorded as the person would have seen
/// it. A test writes
///
///     tolvu::DialogAnswers answers;
///     answers.nextQuestion(QMessageBox::Yes).nextSaveFile(path).cancelNext(tolvu::DialogKind::OpenFile);
///     ... run the flow ...
///     QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join('\n')));
///
/// A dialog with no answer left, an answer of another kind, or a button the box does not offer
/// gets the cancel answer (the Escape button, no file, no text), a warning and an entry in
/// problems(), so a test never waits for a person and never passes by accident. Answers nobody
/// asked for are problems too. Objects nest: the innermost one answers.
class DialogAnswers {
public:
    /// One dialog as the person would have seen it.
    struct Shown {
        DialogKind kind = DialogKind::Question;
        QString title;
        /// The message, the text input's label, or a file dialog's starting folder.
        QString text;
        /// File dialogs only.
        QString filter;
        /// The question with a check box only.
        QString checkBoxText;
        /// The choice only: its buttons, in order.
        QStringList choices;
        /// The text input only: what the field held at first.
        QString initialText;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        /// False when the dialog got the cancel answer because no fitting answer was scripted.
        bool answered = false;
    };

    DialogAnswers();
    ~DialogAnswers();
    DialogAnswers(DialogAnswers const&) = delete;
    DialogAnswers& operator=(DialogAnswers const&) = delete;

    /// The object answering dialogs now, or nullptr in the real program.
    static DialogAnswers* active();

    DialogAnswers& nextQuestion(QMessageBox::StandardButton button);
    DialogAnswers& nextInformation(QMessageBox::StandardButton button = QMessageBox::Ok);
    DialogAnswers& nextWarning(QMessageBox::StandardButton button = QMessageBox::Ok);
    DialogAnswers& nextCritical(QMessageBox::StandardButton button = QMessageBox::Ok);
    DialogAnswers& nextQuestionWithCheckBox(QMessageBox::StandardButton button, bool ticked);
    /// The next choice gets the button named `button`.
    DialogAnswers& nextChoice(QString const& button);
    DialogAnswers& nextOpenFile(QString const& path);
    DialogAnswers& nextOpenFiles(QStringList const& paths);
    DialogAnswers& nextSaveFile(QString const& path);
    DialogAnswers& nextDirectory(QString const& path);
    DialogAnswers& nextText(QString const& text);
    /// The next dialog, which must be of `kind`, is closed the way Escape closes it.
    DialogAnswers& cancelNext(DialogKind kind);

    /// How long work run through Dialogs::runWithProgress may take before its progress dialog would
    /// show; a second unless set, and 0 shows it whenever such work runs. The progress dialog takes a cancel answer
    /// only; without one it is recorded and the work runs to its end.
    DialogAnswers& setProgressDelay(int milliseconds);
    int progressDelay() const { return progressDelay_; }

    QList<Shown> const& shown() const { return shown_; }
    int pendingCount() const { return int(answers_.size()); }
    /// Dialogs that got no fitting answer, then answers still waiting for their dialog.
    QStringList problems() const;

private:
    friend class Dialogs;

    struct Answer {
        DialogKind kind;
        bool cancelled = false;
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        bool ticked = false;
        QStringList values;
    };

    DialogAnswers& enqueue(Answer answer);
    std::optional<Answer> take(Shown const& shown);
    void reject(QString const& problem);
    QMessageBox::StandardButton answerMessageBox(Shown const& shown, bool* ticked = nullptr);
    /// The index of the button chosen; the last one (Escape's) when the choice is cancelled.
    int answerChoice(Shown const& shown);
    /// True when the progress dialog is to be cancelled.
    bool answerProgress(Shown const& shown);
    /// The paths or text given, or nothing when the dialog is cancelled.
    std::optional<QStringList> answerValues(Shown const& shown);

    std::deque<Answer> answers_;
    QList<Shown> shown_;
    QStringList problems_;
    DialogAnswers* previous_;
    int progressDelay_ = 1000;
};

} // namespace tolvu

#endif
