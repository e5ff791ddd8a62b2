/*
 * Scripts the answers that dialogs get during a test, in place of a person. While a DialogAnswers
 * lives, active() returns it; its destructor restores the one that was active before, so they nest
 * like a stack. The next...() and cancelNext() calls queue answers in order. The answer...() calls
 * take them through take(), which records each dialog shown. A dialog with no answer, or with an
 * answer meant for another kind, becomes a problem and gets what cancelling gives. Answers still
 * queued at the end are listed by problems() and logged by the destructor.
 */
#include "tolvu/widgets/DialogAnswers.h"
#include "tolvu/TolvuLog.h"
#include <QMetaEnum>
#include <QtAlgorithms>
#include <QtGlobal>

namespace tolvu {

namespace {

DialogAnswers* activeAnswers = nullptr;

QString kindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Question: return QStringLiteral("question");
    case DialogKind::Information: return QStringLiteral("information box");
    case DialogKind::Warning: return QStringLiteral("warning box");
    case DialogKind::Critical: return QStringLiteral("critical box");
    case DialogKind::QuestionWithCheckBox: return QStringLiteral("question with check box");
    case DialogKind::Choice: return QStringLiteral("choice");
    case DialogKind::OpenFile: return QStringLiteral("open-file dialog");
    case DialogKind::OpenFiles: return QStringLiteral("open-files dialog");
    case DialogKind::SaveFile: return QStringLiteral("save-file dialog");
    case DialogKind::ExistingDirectory: return QStringLiteral("folder dialog");
    case DialogKind::Text: return QStringLiteral("text input");
    case DialogKind::Progress: return QStringLiteral("progress dialog");
    }
    // This is reached only for a value outside the named kinds.
    return QStringLiteral("dialog");
}

QString buttonName(QMessageBox::StandardButton button)
{
    return QString::fromLatin1(QMetaEnum::fromType<QMessageBox::StandardButtons>().valueToKey(button));
}

QString describe(DialogAnswers::Shown const& shown)
{
    return QStringLiteral("%1 \"%2\"").arg(kindName(shown.kind), shown.title);
}

/// The only button of its role among `buttons`, or NoButton when there are none or several.
QMessageBox::StandardButton soleButton(
    QMessageBox::StandardButtons buttons, std::initializer_list<QMessageBox::StandardButton> role)
{
    // For example, the role {Close, Abort} with only Abort present gives Abort; with both present,
    // it gives NoButton.
    QMessageBox::StandardButton found = QMessageBox::NoButton;
    for (QMessageBox::StandardButton const button : role) {
        if (!buttons.testFlag(button))
            continue;
        if (found != QMessageBox::NoButton)
            return QMessageBox::NoButton;
        found = button;
    }
    return found;
}

/// The button Escape presses on a message box offering `buttons`, chosen as QMessageBox does: Cancel,
/// else the only button, else the only rejecting button, else the only "no" button. NoButton when
/// Escape does nothing there.
QMessageBox::StandardButton escapeButton(QMessageBox::StandardButtons buttons)
{
    if (buttons.testFlag(QMessageBox::Cancel))
        return QMessageBox::Cancel;
    // A single button is the one Escape presses, whatever its role.
    if (qPopulationCount(uint(buttons)) == 1)
        return QMessageBox::StandardButton(uint(buttons));
    QMessageBox::StandardButton const rejecting = soleButton(buttons, { QMessageBox::Close, QMessageBox::Abort });
    if (rejecting != QMessageBox::NoButton)
        return rejecting;
    // For example, Yes|No gives No. Ok|Apply has no Cancel, no single button and no rejecting or
    // "no" button, so it gives NoButton.
    return soleButton(buttons, { QMessageBox::No, QMessageBox::NoToAll });
}

} // namespace

DialogAnswers::DialogAnswers()
    : previous_(activeAnswers)
{
    activeAnswers = this;
}

DialogAnswers::~DialogAnswers()
{
    for (Answer const& answer : answers_)
        qCWarning(lcTolvu, "Dialogs: scripted answer never used, meant for: %s", qPrintable(kindName(answer.kind)));
    // Leftover answers are logged but not removed; problems() reports them too.
    activeAnswers = previous_;
}

DialogAnswers* DialogAnswers::active()
{
    return activeAnswers;
}

DialogAnswers& DialogAnswers::nextQuestion(QMessageBox::StandardButton button)
{
    // The initialiser lists fill the Answer fields in order: kind, cancelled, button, ticked and
    // values.
    return enqueue({ DialogKind::Question, false, button });
}

DialogAnswers& DialogAnswers::nextInformation(QMessageBox::StandardButton button)
{
    return enqueue({ DialogKind::Information, false, button });
}

DialogAnswers& DialogAnswers::nextWarning(QMessageBox::StandardButton button)
{
    return enqueue({ DialogKind::Warning, false, button });
}

DialogAnswers& DialogAnswers::nextCritical(QMessageBox::StandardButton button)
{
    return enqueue({ DialogKind::Critical, false, button });
}

DialogAnswers& DialogAnswers::nextQuestionWithCheckBox(QMessageBox::StandardButton button, bool ticked)
{
    return enqueue({ DialogKind::QuestionWithCheckBox, false, button, ticked });
}

DialogAnswers& DialogAnswers::nextChoice(QString const& button)
{
    return enqueue({ DialogKind::Choice, false, QMessageBox::NoButton, false, { button } });
}

DialogAnswers& DialogAnswers::nextOpenFile(QString const& path)
{
    return enqueue({ DialogKind::OpenFile, false, QMessageBox::NoButton, false, { path } });
}

DialogAnswers& DialogAnswers::nextOpenFiles(QStringList const& paths)
{
    return enqueue({ DialogKind::OpenFiles, false, QMessageBox::NoButton, false, paths });
}

DialogAnswers& DialogAnswers::nextSaveFile(QString const& path)
{
    return enqueue({ DialogKind::SaveFile, false, QMessageBox::NoButton, false, { path } });
}

DialogAnswers& DialogAnswers::nextDirectory(QString const& path)
{
    return enqueue({ DialogKind::ExistingDirectory, false, QMessageBox::NoButton, false, { path } });
}

DialogAnswers& DialogAnswers::nextText(QString const& text)
{
    return enqueue({ DialogKind::Text, false, QMessageBox::NoButton, false, { text } });
}

DialogAnswers& DialogAnswers::cancelNext(DialogKind kind)
{
    // This works for any kind, including Progress, where a cancel answer makes answerProgress()
    // return true.
    return enqueue({ kind, true });
}

DialogAnswers& DialogAnswers::setProgressDelay(int milliseconds)
{
    progressDelay_ = milliseconds;
    return *this;
}

QStringList DialogAnswers::problems() const
{
    QStringList result = problems_;
    // Leftover answers are listed without being removed, so calling this twice gives the same
    // list.
    for (Answer const& answer : answers_)
        result << QStringLiteral("Scripted answer never used, meant for: %1").arg(kindName(answer.kind));
    return result;
}

DialogAnswers& DialogAnswers::enqueue(Answer answer)
{
    answers_.push_back(std::move(answer));
    return *this;
}

std::optional<DialogAnswers::Answer> DialogAnswers::take(Shown const& shown)
{
    // The dialog is recorded before anything else, so reject() can mark this entry as its last
    // one.
    shown_ << shown;
    if (answers_.empty()) {
        reject(QStringLiteral("%1 was shown with no scripted answer").arg(describe(shown)));
        return std::nullopt;
    }
    if (answers_.front().kind != shown.kind) {
        // Left in place: the dialog the test expected may still come.
        reject(QStringLiteral("%1 was shown, but the next scripted answer is meant for: %2")
                   .arg(describe(shown), kindName(answers_.front().kind)));
        return std::nullopt;
    }
    // The answer is copied before pop_front() destroys the element at the front.
    Answer answer = answers_.front();
    answers_.pop_front();
    shown_.last().answered = true;
    return answer;
}

void DialogAnswers::reject(QString const& problem)
{
    // This relies on the dialog concerned being the last one recorded. A later reject, after
    // take() has succeeded, changes that entry back to unanswered.
    shown_.last().answered = false;
    problems_ << problem;
    qCWarning(lcTolvu, "Dialogs: %s; it gets the cancel answer", qPrintable(problem));
}

QMessageBox::StandardButton DialogAnswers::answerMessageBox(Shown const& shown, bool* ticked)
{
    std::optional<Answer> const answer = take(shown);
    // This is cleared first, so every failed path leaves the check box unticked.
    if (ticked)
        *ticked = false;
    if (!answer || answer->cancelled)
        return escapeButton(shown.buttons);
    // An answer whose button the box does not offer is spent but rejected. The dialog then gets
    // the Escape button, which may itself be NoButton.
    if (answer->button == QMessageBox::NoButton || !shown.buttons.testFlag(answer->button)) {
        reject(QStringLiteral("%1 offers no %2 button, the scripted answer")
                   .arg(describe(shown), buttonName(answer->button)));
        return escapeButton(shown.buttons);
    }
    if (ticked)
        *ticked = answer->ticked;
    return answer->button;
}

int DialogAnswers::answerChoice(Shown const& shown)
{
    // The last choice counts as the escape choice; with no choices, the index is -1.
    int const escapeIndex = int(shown.choices.size()) - 1;
    std::optional<QStringList> const values = answerValues(shown);
    if (!values)
        return escapeIndex;
    // value(0) gives an empty string when the scripted list is empty, and that string then matches
    // only an empty choice.
    int const index = int(shown.choices.indexOf(values->value(0)));
    if (index < 0) {
        reject(QStringLiteral("%1 offers no %2 button, the scripted answer").arg(describe(shown), values->value(0)));
        return escapeIndex;
    }
    return index;
}

bool DialogAnswers::answerProgress(Shown const& shown)
{
    if (answers_.empty() || answers_.front().kind != DialogKind::Progress) {
        // Whether work is slow enough to show progress depends on the machine: not a fault.
        shown_ << shown;
        return false;
    }
    std::optional<Answer> const answer = take(shown);
    // A Progress answer that is not a cancel is spent and gives false, so the work continues.
    return answer && answer->cancelled;
}

std::optional<QStringList> DialogAnswers::answerValues(Shown const& shown)
{
    std::optional<Answer> const answer = take(shown);
    // Both a failed match and a scripted cancel give nullopt, which callers treat as the user
    // cancelling.
    if (!answer || answer->cancelled)
        return std::nullopt;
    return answer->values;
}

} // namespace tolvu
