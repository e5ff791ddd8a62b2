#ifndef VARNEL_TOLVU_WIDGETS_PROGRESSRUNNER_H
#define VARNEL_TOLVU_WIDGETS_PROGRESSRUNNER_H

#include "tolvu/TaskProgress.h"
#include <QCoreApplication>
#include <QString>
#include <functional>
#include <memory>

class QProgressDialog;
class QThread;
class QWidget;

namespace tolvu {

/// Runs one long piece of work (reading a large file) on a thread of its own, so that the windows
/// stay drawn meanwhile. The work reports to a TaskProgress and polls it for a cancel. While the
/// caller waits, the person's input to the program is held back, not lost, so nothing the work
/// depends on changes under it; once shown, a modal progress dialog offers Cancel. Dialogs decides
/// when the dialog appears; tests answer it through DialogAnswers.
class ProgressRunner {
    Q_DECLARE_TR_FUNCTIONS(ProgressRunner)
public:
    using Work = std::function<void(TaskProgress&)>;

    explicit ProgressRunner(Work work);
    /// Asks unfinished work to stop and waits for it.
    ~ProgressRunner();
    ProgressRunner(ProgressRunner const&) = delete;
    ProgressRunner& operator=(ProgressRunner const&) = delete;

    /// Waits at most `milliseconds`; true when the work has finished.
    bool waitFor(int milliseconds);
    /// Asks the work to stop and waits until it has.
    void cancelAndWait();
    /// Shows the progress dialog until the work finishes or the person cancels it; then waits
    /// until the work has stopped.
    void showDialogUntilDone(QWidget* parent, QString const& title, QString const& label);
    bool wasCancelled() const { return progress_.isCancelled(); }
    /// The progress dialog as showDialogUntilDone() shows it, at the start.
    static std::unique_ptr<QProgressDialog> createDialog(QWidget* parent, QString const& title, QString const& label);

private:
    bool isFinished() const;
    /// Processes events other than input until the work finishes or `milliseconds` (when not
    /// negative) have passed.
    void waitWithoutInput(int milliseconds);

    Work work_;
    TaskProgress progress_;
    std::unique_ptr<QThread> thread_;
};

} // namespace tolvu

#endif
