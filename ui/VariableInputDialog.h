#ifndef VARNEL_UI_VARIABLEINPUTDIALOG_H
#define VARNEL_UI_VARIABLEINPUTDIALOG_H

#include <QInputDialog>

/// The small dialog that asks the user for the text of an #{input:...} variable. It comes to the
/// front above the application being typed in, and gives up as soon as it loses the focus, so a
/// substitution never waits behind another window.
class VariableInputDialog : public QInputDialog {
    Q_OBJECT
public:
    /// Asks `prompt`; true with `answer` set when accepted, false when cancelled.
    static bool run(QString const& prompt, QString& answer);

    explicit VariableInputDialog(QString const& prompt);

    static constexpr int kMinimumFieldWidth = 340;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool closing_ = false;
};

#endif
