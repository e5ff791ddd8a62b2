#ifndef VARNEL_UI_SHORTCUTDIALOG_H
#define VARNEL_UI_SHORTCUTDIALOG_H

#include "data/Shortcut.h"
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

/// Records a keyboard shortcut as the user presses it. The keys are read from the keyboard hook, so
/// that combinations the desktop would otherwise take (Ctrl+Alt+...) arrive too; while the dialog
/// exists the hook reports shortcuts but does not act on them, so typing the current substitution
/// or on/off shortcut here does not trigger it. Where the session offers no hook, the dialog's own
/// key events are read instead. Its buttons' mnemonics are off: Alt+C is a shortcut to record, not
/// a press of Cancel.
class ShortcutDialog : public QDialog {
    Q_OBJECT
public:
    /// Saves and switches off the hook's shortcut handling until destruction.
    ShortcutDialog(QWidget* parent, SpShortcut shortcut, bool forbidWindowsKey);
    ~ShortcutDialog() override;

    SpShortcut shortcut() const { return shortcut_; }

    /// Runs the dialog on `shortcut`; true with `shortcut` replaced when the user accepts.
    static bool editShortcut(SpShortcut& shortcut, bool forbidWindowsKey, QWidget* parent);
    /// Runs the dialog without a preset; the accepted shortcut, or null when cancelled.
    static SpShortcut askForShortcut(QWidget* parent);
    /// Lets the user change the picker window's shortcut: the global shortcuts are removed while
    /// the dialog is open (so pressing the current one does nothing), an accepted shortcut is
    /// stored, then `registerPickerShortcut` registers the picker's shortcut again. True when a
    /// shortcut was accepted; `registered` receives the registration's outcome.
    static bool editPickerShortcut(
        QWidget* parent, std::function<bool()> const& registerPickerShortcut, bool* registered = nullptr);

public slots:
    void onShortcutPressed(SpShortcut const& shortcut);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void updateDisplay();

    SpShortcut shortcut_;
    bool forbidWindowsKey_ = false;
    bool savedShortcutsEnabled_ = true;
    bool readsOwnKeys_ = false;
    QLabel* label_ = nullptr;
    QLabel* label2_ = nullptr;
    QLineEdit* editShortcut_ = nullptr;
    QLabel* labelError_ = nullptr;
    QPushButton* buttonOk_ = nullptr;
    QPushButton* buttonCancel_ = nullptr;
};

#endif
