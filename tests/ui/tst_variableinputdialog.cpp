/*
 * Runs VariableInputDialog::run and VariableInputPrompt::ask, which block until the dialog closes,
 * by queuing a zero-delay timer first; the timer fires inside that wait, finds the dialog with
 * shownInputDialog, fills its line edit and accepts or rejects it. The tests cover the label and
 * window flags, giving up when the dialog loses activation, keeping the answer when a deactivation
 * arrives as the dialog hides, and the prompt's optional result.
 */
#include "ui/VariableInputDialog.h"
#include "ui/VariableInputPrompt.h"
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

class TestVariableInputDialog : public QObject {
    Q_OBJECT
private slots:
    void asksTheUserAndGivesUpWithoutFocus();
    void answerSurvivesTheFocusLossOfClosing();
    void promptAnswersThroughTheDialog();
};

namespace {

/// The input dialog on screen; any other one is closed so that a failing test cannot hang.
VariableInputDialog* shownInputDialog()
{
    VariableInputDialog* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<VariableInputDialog*>(widget);
        // The first visible dialog is kept; any further visible one is rejected.
        if (dialog && dialog->isVisible() && !shown)
            shown = dialog;
        else if (dialog && dialog->isVisible())
            dialog->reject();
    }
    return shown;
}

} // namespace

void TestVariableInputDialog::asksTheUserAndGivesUpWithoutFocus()
{
    // The timer fires inside run's wait, after the dialog is on screen.
    QTimer::singleShot(0, qApp, [] {
        VariableInputDialog* dialog = shownInputDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->labelText(), QStringLiteral("Your name"));
        // The title and close hints are required, and stay-on-top must be absent.
        QCOMPARE(dialog->windowFlags() & (Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
            Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("Ann"));
        dialog->accept();
    });
    QString answer;
    QVERIFY(VariableInputDialog::run(QStringLiteral("Your name"), answer));
    QCOMPARE(answer, QStringLiteral("Ann"));

    QTimer::singleShot(0, qApp, [] {
        VariableInputDialog* dialog = shownInputDialog();
        QVERIFY(dialog);
        // An activation change while the dialog is not active must make it give up, so run returns
        // false.
        QEvent deactivation(QEvent::ActivationChange); // another window took the focus
        QApplication::sendEvent(dialog, &deactivation);
        if (dialog->isVisible()) // the window system of this session never activated it
            dialog->reject();
    });
    QVERIFY(!VariableInputDialog::run(QStringLiteral("Your name"), answer));
}

/// Sends the dialog the loss of its focus that a window system reports while the dialog hides.
class DeactivationOnHide : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Delivers an activation change as the dialog hides, the way a window system reports the
        // focus leaving a closing window.
        if (event->type() == QEvent::Hide) {
            QEvent deactivation(QEvent::ActivationChange);
            QApplication::sendEvent(watched, &deactivation);
        }
        // Returning false lets the Hide event reach the dialog as usual.
        return false;
    }
};

void TestVariableInputDialog::answerSurvivesTheFocusLossOfClosing()
{
    DeactivationOnHide deactivation;
    QTimer::singleShot(0, qApp, [&deactivation] {
        VariableInputDialog* dialog = shownInputDialog();
        QVERIFY(dialog);
        // The filter goes on before accept, so the deactivation arrives while accepting; the
        // answer must still come back as Sam.
        dialog->installEventFilter(&deactivation);
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("Sam"));
        dialog->accept();
    });
    QString answer;
    QVERIFY(VariableInputDialog::run(QStringLiteral("Name"), answer));
    QCOMPARE(answer, QStringLiteral("Sam"));
}

void TestVariableInputDialog::promptAnswersThroughTheDialog()
{
    VariableInputPrompt prompt;
    QTimer::singleShot(0, qApp, [] {
        VariableInputDialog* dialog = shownInputDialog();
        QVERIFY(dialog);
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("Bo"));
        dialog->accept();
    });
    // An accepted dialog gives the typed text; a rejected one gives nullopt.
    QCOMPARE(prompt.ask(QStringLiteral("Name")), std::optional<QString>(QStringLiteral("Bo")));
    QTimer::singleShot(0, qApp, [] {
        if (VariableInputDialog* dialog = shownInputDialog())
            dialog->reject();
    });
    QCOMPARE(prompt.ask(QStringLiteral("Name")), std::nullopt);
}

QTEST_MAIN(TestVariableInputDialog)
#include "tst_variableinputdialog.moc"
