#ifndef VARNEL_UI_PREFERENCESDIALOG_H
#define VARNEL_UI_PREFERENCESDIALOG_H

#include <QDialog>
#include <QList>

class PrefPane;
class QPushButton;
class QTabWidget;

/// The user's window onto the preferences: five panes in tabs, each writing every change at once
/// (there is no OK/Cancel step), and the buttons that export, import and reset them. Modeless and
/// reused: showing it again reloads every pane from the preferences.
class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreferencesDialog(QWidget* parent = nullptr);

    QList<PrefPane*> const& panes() const { return panes_; }
    /// Fills every pane from the preferences again.
    void loadPanes();

public slots:
    void onResetToDefaultValues();
    void onResetWarnings();
    void onClose();
    void onExport();
    void onImport();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void addPane(PrefPane* pane, char const* tabName, char const* layoutName, char const* paneName);
    void retranslate();

    QTabWidget* tabPreferences_ = nullptr;
    QList<PrefPane*> panes_;
    QPushButton* buttonExport_ = nullptr;
    QPushButton* buttonImport_ = nullptr;
    QPushButton* buttonDefaults_ = nullptr;
    QPushButton* buttonResetWarnings_ = nullptr;
    QPushButton* buttonClose_ = nullptr;
};

#endif
