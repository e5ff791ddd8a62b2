#ifndef VARNEL_UI_MAINWINDOW_H
#define VARNEL_UI_MAINWINDOW_H

#include <QMainWindow>
#include <QSystemTrayIcon>
#include <memory>

class ComboFrame;
class PreferencesDialog;
class QAction;
class QMenu;
namespace tolvu {
class DebugLogWindow;
}

/// The application's window: the combo frame, the menu bar and the tray icon with its menu. Closing
/// it only hides it; Varnel goes on in the tray until Exit. The title, tray tool tip and icon show
/// whether substitution is paused, whatever paused it (menu, tray, global shortcut). Backup files
/// dropped on it are restored, other files imported.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    /// The title: the application name, then " - Portable Edition" and " - PAUSED" as they apply.
    static QString displayName(bool paused, bool portable);
    /// The application name, then " - PAUSED" when paused.
    static QString trayToolTip(bool paused);
    /// Shows the window when this is the first start ever or when no tray can hold the icon (which is
    /// then said in the window and the log); else lays it out unseen. The window shown takes the focus
    /// only when `windowInFrontAtLaunch` is still in front by then.
    void showAtStartUp(bool firstLaunch, quint64 windowInFrontAtLaunch);
    ComboFrame* comboFrame() const { return frameCombos_; }
    QSystemTrayIcon& trayIcon() { return trayIcon_; }

signals:
    void preferencesRequested();

public slots:
    void onAnotherAppInstanceLaunch();
    void onActionEnableDisableHalvex();
    void onSystemTrayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void showTrayWarning(QString const& message);
    void onActionExit();
    void onActionShowAboutDialog();
    void onActionShowPreferencesDialog();
    void onActionOpenLogFile();
    void onActionShowLogWindow();
    void onActionBackup();
    void onActionRestore();
    void onActionGenerateCheatSheet();
    void onWriteDebugLogFileChanged(bool value);
    void updateGui();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setupUi();
    void createActions();
    void createHiddenActions();
    void buildMenus();
    void retranslateUi();
    void restoreWindowState();
    void connectSignals();
    void showAndActivate();
    void layOutUnseen();
    void rebuildTrayMenu(bool paused);
    /// Restores the backup file at `path`, after asking when combos would be lost.
    void restoreBackupFile(QString const& path);

    ComboFrame* frameCombos_ = nullptr;
    QMenu* menuFile_ = nullptr;
    QMenu* menuAdvanced_ = nullptr;
    QMenu* menuHelp_ = nullptr;
    QMenu* groupsMenu_ = nullptr;
    QMenu* combosMenu_ = nullptr;
    QAction* actionEnableDisableHalvex_ = nullptr;
    QAction* actionShowPreferencesDialog_ = nullptr;
    QAction* actionExit_ = nullptr;
    QAction* actionOpenLogFile_ = nullptr;
    QAction* actionBackup_ = nullptr;
    QAction* actionRestore_ = nullptr;
    QAction* actionGenerateCheatSheet_ = nullptr;
    QAction* actionVisitHalvexWiki_ = nullptr;
    QAction* actionGettingStarted_ = nullptr;
    QAction* actionShowReleaseNotes_ = nullptr;
    QAction* actionReportBug_ = nullptr;
    QAction* actionShowAboutDialog_ = nullptr;
    QAction* actionShowVariablesHelp_ = nullptr;
    QAction* actionShowUserGuide_ = nullptr;
    QAction* actionShowLogWindow_ = nullptr;
    QSystemTrayIcon trayIcon_;
    std::unique_ptr<tolvu::DebugLogWindow> logWindow_;
    PreferencesDialog* preferencesDialog_ = nullptr; ///< created on first use, a child of the window
};

#endif
