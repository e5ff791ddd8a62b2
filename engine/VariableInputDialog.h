#ifndef VARNEL_ENGINE_VARIABLEINPUTDIALOG_H
#define VARNEL_ENGINE_VARIABLEINPUTDIALOG_H

#include <QInputDialog>
#include <functional>

/// The small dialog that asks the user for the text of an #{input:...} variable. It comes to the
/// front above the application being typed in, and gives up as soon as it loses the focus, so a
/// substitution never waits behind another window.
class VariableInputDialog : public QInputDialog {
    Q_OBJECT
public:
    /// Answers in place of the user (tests): returns false to cancel, true with `answer` set.
    using AnswerProvider = std::function<bool(QString const& prompt, QString& answer)>;

    /// Asks `prompt`; true with `answer` set when accepted, false when cancelled.
    static bool run(QString const& prompt, QString& answer);
    /// Replaces the dialog by `provider` until it is reset with an empty one. Tests only.
    static void setAnswerProviderForTesting(AnswerProvider provider);

    explicit VariableInputDialog(QString const& prompt);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
};

#endif
