#ifndef VARNEL_TOLVU_WIDGETS_DIALOGS_H
#define VARNEL_TOLVU_WIDGETS_DIALOGS_H

#include "tolvu/widgets/DialogKind.h"
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <functional>

namespace tolvu {

class TaskProgress;

/// The one way the program asks a person something: every message box, file dialog and text
/// input goes through these functions, which take the shapes of QMessageBox's, QFileDialog's and
/// QInputDialog's static functions. Normally they show the real Qt dialog. While a DialogAnswers
/// object lives (in a test), no dialog is shown: the next scripted answer is returned instead and
/// what the person would have seen is recorded there, so a flow that asks never waits for anyone.
class Dialogs {
    Q_DECLARE_TR_FUNCTIONS(Dialogs)
public:
    using Kind = DialogKind;

    /// The answer to a question with a "do not ask again" check box.
    struct CheckedAnswer {
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        bool ticked = false;
    };

    static QMessageBox::StandardButton question(QWidget* parent, QString const& title, QString const& text,
        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton information(QWidget* parent, QString const& title, QString const& text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton warning(QWidget* parent, QString const& title, QString const& text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton critical(QWidget* parent, QString const& title, QString const& text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    /// A question with a check box under the text; an empty `checkBoxText` reads "Do not ask again".
    static CheckedAnswer questionWithCheckBox(QWidget* parent, QString const& title, QString const& text,
        QString const& checkBoxText = QString(),
        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    /// A message box whose buttons are named by `buttons`; the index of the one pressed. The first is
    /// the default, Escape presses the last.
    static int choice(QWidget* parent, QMessageBox::Icon icon, QString const& title, QString const& text,
        QStringList const& buttons, Qt::TextFormat format = Qt::AutoText);

    /// The file dialogs leave `selectedFilter` alone when a scripted answer is given.
    static QString getOpenFileName(QWidget* parent = nullptr, QString const& caption = QString(),
        QString const& dir = QString(), QString const& filter = QString(), QString* selectedFilter = nullptr,
        QFileDialog::Options options = QFileDialog::Options());
    static QStringList getOpenFileNames(QWidget* parent = nullptr, QString const& caption = QString(),
        QString const& dir = QString(), QString const& filter = QString(), QString* selectedFilter = nullptr,
        QFileDialog::Options options = QFileDialog::Options());
    static QString getSaveFileName(QWidget* parent = nullptr, QString const& caption = QString(),
        QString const& dir = QString(), QString const& filter = QString(), QString* selectedFilter = nullptr,
        QFileDialog::Options options = QFileDialog::Options());
    static QString getExistingDirectory(QWidget* parent = nullptr, QString const& caption = QString(),
        QString const& dir = QString(), QFileDialog::Options options = QFileDialog::ShowDirsOnly);

    /// `ok`, when given, tells whether the person accepted the input.
    static QString getText(QWidget* parent, QString const& title, QString const& label,
        QLineEdit::EchoMode mode = QLineEdit::Normal, QString const& text = QString(), bool* ok = nullptr,
        Qt::WindowFlags flags = Qt::WindowFlags(), Qt::InputMethodHints inputMethodHints = Qt::ImhNone);

    /// Runs `work` on a thread of its own; input to the program waits meanwhile. Work that takes
    /// longer than a second gets a progress dialog with a Cancel button, which asks the work to stop
    /// through its TaskProgress and waits until it has. False when the work was cancelled.
    static bool runWithProgress(
        QWidget* parent, QString const& title, QString const& label, std::function<void(TaskProgress&)> const& work);

private:
    static QMessageBox::StandardButton messageBox(Kind kind, QWidget* parent, QString const& title, QString const& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);
    static QStringList scriptedFiles(Kind kind, QString const& caption, QString const& dir, QString const& filter);
};

} // namespace tolvu

#endif
