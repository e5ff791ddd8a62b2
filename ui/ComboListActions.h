#ifndef VARNEL_UI_COMBOLISTACTIONS_H
#define VARNEL_UI_COMBOLISTACTIONS_H

#include "data/Combo.h"
#include <QCoreApplication>
#include <QList>
#include <QString>

class ComboList;
class QWidget;

/// What the main window's Advanced menu and the combo table's export actions do with the whole
/// combo list: back it up to a file of the user's choice, restore it from one (after asking when
/// there are combos to lose), write the cheat sheet, export all or some combos. Each asks through
/// the dialog seam and reports failures in a message box, and what it did, with the number of
/// combos, in the status bar of the main window; each gives whether it did its work.
class ComboListActions {
    Q_DECLARE_TR_FUNCTIONS(ComboListActions)
public:
    static bool backUp(QWidget* parent);
    static bool restore(QWidget* parent);
    /// Also the target of a backup file dropped on the main window.
    static bool restoreBackupFile(QWidget* parent, QString const& path);
    /// Opens the list of automatic backups; true when one was restored.
    static bool restoreAutomaticBackup(QWidget* parent);
    static bool generateCheatSheet(QWidget* parent);
    static bool exportAllCombos(QWidget* parent);
    /// `combos` in selection order.
    static bool exportCombos(QWidget* parent, QList<SpCombo> const& combos);
    /// Opens the import dialog on `path` (may be empty) with `group` proposed; true when accepted.
    static bool importCombosFromFile(QWidget* parent, QString const& path, SpGroup const& group);

private:
    /// LastComboImportExportPath when it names a folder, else userFilesFolder().
    static QString startFolder();
    /// Shows `text` for a while in the status bar of `parent`'s main window, when it has one.
    static void reportDone(QWidget* parent, QString const& text);
    static bool exportList(QWidget* parent, ComboList const& list, QString const& title);
};

#endif
