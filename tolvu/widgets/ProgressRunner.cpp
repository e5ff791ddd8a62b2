/*
 * Runs one piece of work on a QThread that the constructor creates and starts at once. The
 * thread's lambda uses this object's work_ and progress_, so the destructor cancels and waits
 * before they go away. Each wait runs a local event loop that a finished thread, a timer, or a
 * dialog cancel ends. showDialogUntilDone polls progress every dialogUpdateInterval milliseconds
 * into a dialog of dialogSteps steps.
 */
#include "tolvu/widgets/ProgressRunner.h"
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

namespace tolvu {

namespace {

int const dialogUpdateInterval = 100;
// The dialog's range of 0 to 1000 takes progress_.perMille() without scaling.
int const dialogSteps = 1000;

} // namespace

ProgressRunner::ProgressRunner(Work work)
    : work_(std::move(work))
    , thread_(QThread::create([this]() { work_(progress_); }))
{
    thread_->start();
}

ProgressRunner::~ProgressRunner()
{
    // The wait has no time limit; it returns once the work notices the cancel and ends.
    progress_.cancel();
    thread_->wait();
}

bool ProgressRunner::isFinished() const
{
    return thread_->isFinished();
}

bool ProgressRunner::waitFor(int milliseconds)
{
    waitWithoutInput(milliseconds);
    // The state is read after the wait, so work that ended just as the timer fired still counts as
    // finished.
    return isFinished();
}

void ProgressRunner::cancelAndWait()
{
    progress_.cancel();
    waitWithoutInput(-1);
}

void ProgressRunner::waitWithoutInput(int milliseconds)
{
    QEventLoop loop;
    QObject::connect(thread_.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A negative value starts no timer, so only the thread's end can quit the loop.
    if (milliseconds >= 0)
        timeout.start(milliseconds);
    // Checked after connecting: a thread that ends in between has already queued its signal.
    if (isFinished())
        return;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop also ends when the application is told to exit; the work must have ended all the same.
    if (milliseconds < 0)
        thread_->wait();
}

std::unique_ptr<QProgressDialog> ProgressRunner::createDialog(
    QWidget* parent, QString const& title, QString const& label)
{
    auto dialog = std::make_unique<QProgressDialog>(label, tr("Cancel"), 0, dialogSteps, parent);
    dialog->setObjectName(QStringLiteral("ProgressDialog"));
    dialog->setWindowTitle(title);
    dialog->setWindowModality(Qt::ApplicationModal);
    // Without auto close and auto reset, the dialog stays at its maximum instead of hiding or
    // resetting when the value reaches it.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    // Shown at once, because Dialogs has already waited its own delay before asking for the
    // dialog.
    dialog->setMinimumDuration(0);
    return dialog;
}

void ProgressRunner::showDialogUntilDone(QWidget* parent, QString const& title, QString const& label)
{
    // Work that is already done shows no dialog at all.
    if (isFinished())
        return;
    std::unique_ptr<QProgressDialog> const shown = createDialog(parent, title, label);
    QProgressDialog& dialog = *shown;
    dialog.setValue(progress_.perMille());
    QEventLoop loop;
    QTimer update;
    QObject::connect(&update, &QTimer::timeout, &dialog, [&]() {
        // Also a cancel that came another way than the button (Escape, the window closed).
        if (dialog.wasCanceled() || !dialog.isVisible())
            loop.quit();
        dialog.setValue(progress_.perMille());
    });
    QObject::connect(thread_.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QObject::connect(&dialog, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    QObject::connect(&dialog, &QDialog::rejected, &loop, &QEventLoop::quit);
    update.start(dialogUpdateInterval);
    dialog.show();
    // The check follows every connect, so a thread that ends in the meantime still ends the loop.
    if (!isFinished())
        loop.exec();
    // Still running here means the person cancelled: the work is asked to stop and waited for.
    if (!isFinished())
        cancelAndWait();
}

} // namespace tolvu
