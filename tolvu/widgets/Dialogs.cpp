/*
 * Sends each dialog the program asks through one switch. When DialogAnswers::active() returns an
 * object, a Shown record of the dialog is built and that object's answerMessageBox, answerChoice,
 * answerValues or answerProgress supplies the result. Otherwise the matching Qt static function,
 * or a QMessageBox built by hand, runs. The four plain message boxes share messageBox and
 * shownMessageBox, and the file dialogs share scriptedFiles, which records caption, starting
 * folder and filter. runWithProgress starts the work first and turns to a dialog, real or
 * scripted, only when the work outlasts a delay.
 */
#include "tolvu/widgets/Dialogs.h"
#include "tolvu/widgets/DialogAnswers.h"
#include "tolvu/widgets/ProgressRunner.h"
#include <QCheckBox>
#include <QInputDialog>
#include <QPushButton>

namespace tolvu {

namespace {

/// Work done sooner than this shows no progress dialog.
int const progressDialogDelay = 1000;

/// What a message box with no buttons asked for really offers: Qt adds an OK button then.
QMessageBox::StandardButtons offeredButtons(QMessageBox::StandardButtons buttons)
{
    // Recording the buttons the box really offers keeps the record true to the box Qt would show.
    // For example, warning(..., QMessageBox::NoButton) is recorded as offering Ok.
    return buttons == QMessageBox::NoButton ? QMessageBox::StandardButtons(QMessageBox::Ok) : buttons;
}

// Only the fields every message box has are filled here; questionWithCheckBox adds checkBoxText
// and choice adds choices afterwards.
DialogAnswers::Shown shownMessageBox(Dialogs::Kind kind, QString const& title, QString const& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    DialogAnswers::Shown shown;
    shown.kind = kind;
    shown.title = title;
    shown.text = text;
    shown.buttons = offeredButtons(buttons);
    shown.defaultButton = defaultButton;
    return shown;
}

// Only messageBox calls this, with Question, Information, Warning or Critical; any other kind
// would fall through to a question box.
QMessageBox::StandardButton showRealMessageBox(Dialogs::Kind kind, QWidget* parent, QString const& title,
    QString const& text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    switch (kind) {
    case Dialogs::Kind::Information: return QMessageBox::information(parent, title, text, buttons, defaultButton);
    case Dialogs::Kind::Warning: return QMessageBox::warning(parent, title, text, buttons, defaultButton);
    case Dialogs::Kind::Critical: return QMessageBox::critical(parent, title, text, buttons, defaultButton);
    default: return QMessageBox::question(parent, title, text, buttons, defaultButton);
    }
}

} // namespace

QMessageBox::StandardButton Dialogs::question(QWidget* parent, QString const& title, QString const& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return messageBox(Kind::Question, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton Dialogs::information(QWidget* parent, QString const& title, QString const& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return messageBox(Kind::Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton Dialogs::warning(QWidget* parent, QString const& title, QString const& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return messageBox(Kind::Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton Dialogs::critical(QWidget* parent, QString const& title, QString const& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return messageBox(Kind::Critical, parent, title, text, buttons, defaultButton);
}

Dialogs::CheckedAnswer Dialogs::questionWithCheckBox(QWidget* parent, QString const& title, QString const& text,
    QString const& checkBoxText, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    // The default check box text is settled before the branch, so the scripted record and the real
    // box carry the same words.
    QString const boxText = checkBoxText.isEmpty() ? tr("Do not ask again") : checkBoxText;
    if (DialogAnswers* answers = DialogAnswers::active()) {
        DialogAnswers::Shown shown = shownMessageBox(Kind::QuestionWithCheckBox, title, text, buttons, defaultButton);
        shown.checkBoxText = boxText;
        CheckedAnswer result;
        // answerMessageBox writes the tick state through the pointer into result.ticked.
        result.button = answers->answerMessageBox(shown, &result.ticked);
        return result;
    }
    QMessageBox box(QMessageBox::Question, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    // The check box is a child of the box, so it is destroyed with it; its state is read below
    // while the box still lives.
    auto* checkBox = new QCheckBox(boxText, &box);
    box.setCheckBox(checkBox);
    CheckedAnswer result;
    // exec() returns the pressed standard button as an int, which is cast back here.
    result.button = QMessageBox::StandardButton(box.exec());
    result.ticked = checkBox->isChecked();
    return result;
}

int Dialogs::choice(QWidget* parent, QMessageBox::Icon icon, QString const& title, QString const& text,
    QStringList const& buttons, Qt::TextFormat format)
{
    if (DialogAnswers* answers = DialogAnswers::active()) {
        // A choice's buttons are names rather than standard buttons, so none are recorded in
        // `buttons`; the names go into `choices`.
        DialogAnswers::Shown shown = shownMessageBox(Kind::Choice, title, text, {}, QMessageBox::NoButton);
        shown.choices = buttons;
        return answers->answerChoice(shown);
    }
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    box.setTextFormat(format);
    QList<QAbstractButton*> added;
    for (QString const& button : buttons)
        added << box.addButton(button, &button == &buttons.last() ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
    // added.value(0) is nullptr for an empty list, and so is its cast, which leaves the box with
    // no default button.
    box.setDefaultButton(qobject_cast<QPushButton*>(added.value(0)));
    box.setEscapeButton(added.value(added.size() - 1));
    box.exec();
    // The index of the clicked button within `added`, or -1 when the clicked button is not one of
    // them.
    return int(added.indexOf(box.clickedButton()));
}

QString Dialogs::getOpenFileName(QWidget* parent, QString const& caption, QString const& dir, QString const& filter,
    QString* selectedFilter, QFileDialog::Options options)
{
    if (DialogAnswers::active())
        return scriptedFiles(Kind::OpenFile, caption, dir, filter).value(0);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter, selectedFilter, options);
}

QStringList Dialogs::getOpenFileNames(QWidget* parent, QString const& caption, QString const& dir,
    QString const& filter, QString* selectedFilter, QFileDialog::Options options)
{
    if (DialogAnswers::active())
        return scriptedFiles(Kind::OpenFiles, caption, dir, filter);
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter, selectedFilter, options);
}

QString Dialogs::getSaveFileName(QWidget* parent, QString const& caption, QString const& dir, QString const& filter,
    QString* selectedFilter, QFileDialog::Options options)
{
    if (DialogAnswers::active())
        return scriptedFiles(Kind::SaveFile, caption, dir, filter).value(0);
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter, options);
}

QString Dialogs::getExistingDirectory(
    QWidget* parent, QString const& caption, QString const& dir, QFileDialog::Options options)
{
    if (DialogAnswers::active())
        return scriptedFiles(Kind::ExistingDirectory, caption, dir, QString()).value(0);
    return QFileDialog::getExistingDirectory(parent, caption, dir, options);
}

QString Dialogs::getText(QWidget* parent, QString const& title, QString const& label, QLineEdit::EchoMode mode,
    QString const& text, bool* ok, Qt::WindowFlags flags, Qt::InputMethodHints inputMethodHints)
{
    DialogAnswers* answers = DialogAnswers::active();
    if (!answers)
        return QInputDialog::getText(parent, title, label, mode, text, ok, flags, inputMethodHints);
    DialogAnswers::Shown shown;
    shown.kind = Kind::Text;
    shown.title = title;
    shown.text = label;
    shown.initialText = text;
    // The scripted answer has a value only when text was given. For a cancel, `ok` becomes false
    // and an empty string is returned.
    std::optional<QStringList> const values = answers->answerValues(shown);
    if (ok)
        *ok = values.has_value();
    return values ? values->value(0) : QString();
}

bool Dialogs::runWithProgress(
    QWidget* parent, QString const& title, QString const& label, std::function<void(TaskProgress&)> const& work)
{
    // The work starts running in this constructor, before any decision about a dialog is made.
    ProgressRunner runner(work);
    DialogAnswers* answers = DialogAnswers::active();
    // Under a test the delay comes from the DialogAnswers object, 1000 unless set; otherwise it
    // comes from progressDialogDelay.
    int const delay = answers ? answers->progressDelay() : progressDialogDelay;
    // No delay at all shows the dialog however soon the work ends, so that a test can cancel it.
    if (delay > 0 && runner.waitFor(delay))
        return true;
    // Work that ended within the delay has already returned true above, without any record or
    // answer; only slower work reaches this point.
    if (!answers) {
        runner.showDialogUntilDone(parent, title, label);
        return !runner.wasCancelled();
    }
    DialogAnswers::Shown shown;
    shown.kind = Kind::Progress;
    shown.title = title;
    shown.text = label;
    // A scripted cancel asks the work to stop and waits for it. Otherwise waitFor(-1) sets no time
    // limit and waits until the work thread has ended.
    if (answers->answerProgress(shown))
        runner.cancelAndWait();
    else
        runner.waitFor(-1);
    // The result follows the cancel flag on the progress object, not how the dialog was answered.
    return !runner.wasCancelled();
}

// The single place where the four plain message boxes choose between the scripted answer and the
// real box.
QMessageBox::StandardButton Dialogs::messageBox(Kind kind, QWidget* parent, QString const& title, QString const& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    if (DialogAnswers* answers = DialogAnswers::active())
        return answers->answerMessageBox(shownMessageBox(kind, title, text, buttons, defaultButton));
    return showRealMessageBox(kind, parent, title, text, buttons, defaultButton);
}

// Callers check DialogAnswers::active() first, so the pointer used here is not null. value_or
// gives an empty list when the dialog is cancelled.
QStringList Dialogs::scriptedFiles(Kind kind, QString const& caption, QString const& dir, QString const& filter)
{
    DialogAnswers::Shown shown;
    shown.kind = kind;
    shown.title = caption;
    shown.text = dir;
    shown.filter = filter;
    return DialogAnswers::active()->answerValues(shown).value_or(QStringList());
}

} // namespace tolvu
