/*
 * The main window and tray icon. It builds the actions and menus, reflects the enabled/paused
 * preference in the display name, icons and tray menu, and hands backup, restore, cheat sheet and
 * import to ComboListActions and the combo widgets. The constructor's order matters: widgets exist
 * before the menus taken from them, menus exist before their titles are translated, and signals
 * are connected only once the state is applied. Window geometry and splitter state are read from
 * the preferences at start and written back on close. The pause state itself lives only in the
 * preferences, and updateGui redraws from it.
 */
#include "ui/MainWindow.h"
#include "data/AppPaths.h"
#include "data/PreferencesManager.h"
#include "engine/ComboManager.h"
#include "platform/Platform.h"
#include "resources/ResourcePaths.h"
#include "tolvu/DebugLog.h"
#include "tolvu/widgets/DebugLogWindow.h"
#include "ui/AboutDialog.h"
#include "ui/ComboFrame.h"
#include "ui/ComboListActions.h"
#include "ui/ComboTableWidget.h"
#include "ui/GroupListWidget.h"
#include "ui/HelpDialog.h"
#include "ui/PreferencesDialog.h"
#include "ui/StartUpActivation.h"
#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QAction* formAction(QString const& objectName, QString const& shortcut, QObject* parent)
{
    auto* action = new QAction(parent);
    action->setObjectName(objectName);
    // An empty shortcut string leaves the action with no shortcut.
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut));
    return action;
}

QString applicationName()
{
    return QString::fromLatin1(kApplicationName);
}

bool isPaused()
{
    // Paused means the enabled preference is off; nothing is cached here.
    return !PreferencesManager::instance().varnelEnabled();
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    // setupUi must come first: frameCombos_ provides the group and combo menus taken just below.
    setupUi();
    createActions();
    createHiddenActions();
    groupsMenu_ = frameCombos_->groupListWidget()->menu(this);
    groupsMenu_->setObjectName(QStringLiteral("menuGroups"));
    combosMenu_ = frameCombos_->comboTableWidget()->menu(this);
    combosMenu_->setObjectName(QStringLiteral("menuCombos"));
    // The menus must exist before retranslateUi, which sets their titles.
    buildMenus();
    retranslateUi();
    // updateGui builds the first tray menu and the icons from the current pause state, before any
    // signal can ask for it.
    updateGui();
    restoreWindowState();
    // Applies the current log-file preference once; later changes arrive through the signal
    // connected below.
    onWriteDebugLogFileChanged(PreferencesManager::instance().writeDebugLogFile());
    // Connected last, so no signal reaches a half-built window.
    connectSignals();
}

MainWindow::~MainWindow() = default;

void MainWindow::setupUi()
{
    setObjectName(QStringLiteral("MainWindow"));
    resize(716, 481);
    setAcceptDrops(true);
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto* layout = new QVBoxLayout(central);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    // frameCombos_ is the source of the splitter, the group list and the combo table used across
    // the window.
    frameCombos_ = new ComboFrame(central);
    frameCombos_->setObjectName(QStringLiteral("frameCombos"));
    frameCombos_->setFrameShape(QFrame::StyledPanel);
    frameCombos_->setFrameShadow(QFrame::Raised);
    layout->addWidget(frameCombos_);
    setCentralWidget(central);
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    menuBar()->setGeometry(0, 0, 716, 22);
    // An empty title: the title bar shows the application display name, which tells the pause.
    setWindowTitle(QString());
}

void MainWindow::createActions()
{
    actionEnableDisableHalvex_ = formAction(QStringLiteral("actionEnableDisableHalvex"), QString(), this);
    actionShowPreferencesDialog_
        = formAction(QStringLiteral("actionShowPreferencesDialog"), QStringLiteral("Ctrl+,"), this);
    actionExit_ = formAction(QStringLiteral("actionExit"), QStringLiteral("Ctrl+Q"), this);
    actionOpenLogFile_ = formAction(QStringLiteral("actionOpenLogFile"), QStringLiteral("Ctrl+Shift+L"), this);
    actionBackup_ = formAction(QStringLiteral("actionBackup"), QString(), this);
    actionRestore_ = formAction(QStringLiteral("actionRestore"), QString(), this);
    actionGenerateCheatSheet_
        = formAction(QStringLiteral("actionGenerateCheatSheet"), QStringLiteral("Ctrl+Alt+Shift+C"), this);
    actionShowVariablesHelp_ = formAction(QStringLiteral("actionShowVariablesHelp"), QString(), this);
    actionShowUserGuide_ = formAction(QStringLiteral("actionShowUserGuide"), QStringLiteral("F1"), this);
    actionShowAboutDialog_ = formAction(QStringLiteral("actionShowAboutDialog"), QString(), this);
    // The pause action only flips the preference; see onActionEnableDisableHalvex.
    connect(actionEnableDisableHalvex_, &QAction::triggered, this, &MainWindow::onActionEnableDisableHalvex);
    connect(actionShowPreferencesDialog_, &QAction::triggered, this, &MainWindow::onActionShowPreferencesDialog);
    connect(actionExit_, &QAction::triggered, this, &MainWindow::onActionExit);
    connect(actionOpenLogFile_, &QAction::triggered, this, &MainWindow::onActionOpenLogFile);
    connect(actionBackup_, &QAction::triggered, this, &MainWindow::onActionBackup);
    connect(actionRestore_, &QAction::triggered, this, &MainWindow::onActionRestore);
    connect(actionGenerateCheatSheet_, &QAction::triggered, this, &MainWindow::onActionGenerateCheatSheet);
    // Each trigger opens a new help window; earlier ones stay open until closed.
    connect(actionShowVariablesHelp_, &QAction::triggered, this,
        [this] { HelpDialog::open(HelpDialog::Topic::VariablesAndMarkers, this); });
    connect(actionShowUserGuide_, &QAction::triggered, this,
        [this] { HelpDialog::open(HelpDialog::Topic::UserGuide, this); });
    connect(actionShowAboutDialog_, &QAction::triggered, this, &MainWindow::onActionShowAboutDialog);
}

// Actions kept from older versions that no menu offers, as they lead to web pages: they are hidden,
// so their shortcuts do nothing either. Help comes from the guide installed with the program.
void MainWindow::createHiddenActions()
{
    actionVisitHalvexWiki_ = formAction(QStringLiteral("actionVisitHalvexWiki"), QStringLiteral("Shift+F1"), this);
    actionGettingStarted_ = formAction(QStringLiteral("actionGettingStarted"), QStringLiteral("Ctrl+F1"), this);
    actionShowReleaseNotes_
        = formAction(QStringLiteral("actionShowReleaseNotes"), QStringLiteral("Ctrl+Shift+F1"), this);
    actionReportBug_ = formAction(QStringLiteral("actionReportBug"), QStringLiteral("Ctrl+Alt+F1"), this);
    actionShowLogWindow_ = formAction(QStringLiteral("actionShowLogWindow"), QStringLiteral("Ctrl+Alt+Shift+L"), this);
    // Each hidden action is paired with the web page it opens.
    QList<std::pair<QAction*, QString>> const pages { { actionVisitHalvexWiki_, wikiUrl() },
        { actionGettingStarted_, gettingStartedUrl() }, { actionShowReleaseNotes_, releaseNotesUrl() },
        { actionReportBug_, issueReportsUrl() } };
    for (auto const& [action, url] : pages) {
        // Hidden actions take no shortcut input, so these pages cannot be reached from the
        // keyboard either.
        action->setVisible(false);
        // The URL is copied into the lambda, so it stays valid after the list of pages is gone.
        connect(action, &QAction::triggered, this, [url = url] { QDesktopServices::openUrl(QUrl(url)); });
    }
    connect(actionShowLogWindow_, &QAction::triggered, this, &MainWindow::onActionShowLogWindow);
}

void MainWindow::buildMenus()
{
    menuFile_ = menuBar()->addMenu(QString());
    menuFile_->setObjectName(QStringLiteral("menuFile"));
    menuFile_->addAction(actionEnableDisableHalvex_);
    menuFile_->addSeparator();
    menuFile_->addAction(actionShowPreferencesDialog_);
    menuFile_->addSeparator();
    menuFile_->addAction(actionExit_);
    menuAdvanced_ = new QMenu(menuBar());
    menuAdvanced_->setObjectName(QStringLiteral("menu_Advanced"));
    // The log file action appears both here and in the Help menu; one action object serves both
    // entries.
    menuAdvanced_->addActions({ actionOpenLogFile_ });
    menuAdvanced_->addSeparator();
    menuAdvanced_->addActions({ actionBackup_, actionRestore_ });
    menuAdvanced_->addSeparator();
    menuAdvanced_->addAction(actionGenerateCheatSheet_);
    // The menu bar order is File, Groups, Combos, Advanced, Help.
    menuBar()->addMenu(groupsMenu_);
    menuBar()->addMenu(combosMenu_);
    menuBar()->addMenu(menuAdvanced_);
    menuHelp_ = new QMenu(menuBar());
    menuHelp_->setObjectName(QStringLiteral("menuHelp"));
    menuHelp_->addActions({ actionShowVariablesHelp_, actionShowUserGuide_ });
    menuHelp_->addSeparator();
    menuHelp_->addAction(actionOpenLogFile_);
    menuHelp_->addSeparator();
    menuHelp_->addAction(actionShowAboutDialog_);
    menuBar()->addMenu(menuHelp_);
    // The log window stays reachable by its shortcut only.
    addAction(actionShowLogWindow_);
}

void MainWindow::retranslateUi()
{
    menuFile_->setTitle(tr("&File"));
    menuAdvanced_->setTitle(tr("&Advanced"));
    menuHelp_->setTitle(tr("&Help"));
    groupsMenu_->setTitle(tr("&Groups"));
    combosMenu_->setTitle(tr("&Combos"));
    actionShowPreferencesDialog_->setText(tr("Preferences"));
    actionExit_->setText(tr("E&xit Varnel"));
    actionExit_->setToolTip(tr("Exit Varnel"));
    actionOpenLogFile_->setText(tr("Open &Log File"));
    actionOpenLogFile_->setToolTip(tr("Open the log file"));
    actionBackup_->setText(tr("&Back Up"));
    actionBackup_->setToolTip(tr("Back up the combo list."));
    actionRestore_->setText(tr("&Restore"));
    actionRestore_->setToolTip(tr("Restore the combo list from a backup."));
    actionGenerateCheatSheet_->setText(tr("&Generate Cheat Sheet"));
    actionGenerateCheatSheet_->setToolTip(tr("Generate a cheat sheet that can be imported into a spreadsheet "
                                             "application, formatted and printed."));
    // Hidden actions are still given texts, so they stay translated should a menu list them.
    actionVisitHalvexWiki_->setText(tr("&Varnel Wiki"));
    actionGettingStarted_->setText(tr("&Getting Started"));
    actionGettingStarted_->setToolTip(tr("Getting Started"));
    actionShowReleaseNotes_->setText(tr("&Release Notes"));
    actionReportBug_->setText(tr("Report &Bug"));
    actionShowAboutDialog_->setText(tr("&About Varnel"));
    actionShowVariablesHelp_->setText(tr("&Variables and Markers"));
    actionShowVariablesHelp_->setToolTip(tr("What each variable and marker of a snippet inserts or does"));
    actionShowUserGuide_->setText(tr("&User Guide"));
    actionShowUserGuide_->setToolTip(tr("Read the user guide"));
    actionShowLogWindow_->setText(tr("Show Log &Window"));
    actionShowLogWindow_->setToolTip(tr("Show the log window"));
}

void MainWindow::restoreWindowState()
{
    PreferencesManager const& preferences = PreferencesManager::instance();
    QByteArray const geometry = preferences.geometry();
    // Empty data, as on a first run, keeps the default size and splitter positions.
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    QByteArray const splitterState = preferences.mainWindowSplitterState();
    // The frame may have no splitter; the state is then neither restored nor saved.
    if (frameCombos_->splitter() && !splitterState.isEmpty())
        frameCombos_->splitter()->restoreState(splitterState);
}

void MainWindow::connectSignals()
{
    PreferencesManager* preferences = &PreferencesManager::instance();
    // The global shortcut toggles the preference itself; the window only shows the new state.
    connect(preferences, &PreferencesManager::varnelEnabledChanged, this, &MainWindow::updateGui);
    connect(preferences, &PreferencesManager::writeDebugLogFileChanged, this, &MainWindow::onWriteDebugLogFileChanged);
    // trayIcon_ is a member, so the connection ends with the window.
    connect(&trayIcon_, &QSystemTrayIcon::activated, this, &MainWindow::onSystemTrayIconActivated);
    connect(&ComboManager::instance(), &ComboManager::substitutionProblem, this, &MainWindow::showTrayWarning);
}

void MainWindow::showTrayWarning(QString const& message)
{
    trayIcon_.showMessage(applicationName(), message, QSystemTrayIcon::Warning);
}

// Portable is added before paused, giving "<name> - Portable Edition - PAUSED" when both hold.
QString MainWindow::displayName(bool paused, bool portable)
{
    QString result = applicationName();
    if (portable)
        result += tr(" - Portable Edition");
    if (paused)
        result += tr(" - PAUSED");
    return result;
}

QString MainWindow::trayToolTip(bool paused)
{
    return paused ? applicationName() + tr(" - PAUSED") : applicationName();
}

void MainWindow::updateGui()
{
    bool const paused = isPaused();
    QGuiApplication::setApplicationDisplayName(displayName(paused, isInPortableMode()));
    // The title bar shows the display name only when the empty title is applied again.
    setWindowTitle(QString());
    // The paused icon marks the state in the tray, the taskbar and the window at once.
    QIcon const icon(paused ? resources::pausedApplicationIcon() : resources::applicationIcon());
    trayIcon_.setIcon(icon);
    QGuiApplication::setWindowIcon(icon);
    setWindowIcon(icon);
    trayIcon_.setToolTip(trayToolTip(paused));
    // The tray icon is made visible on every update, including the first one from the constructor.
    trayIcon_.setVisible(true);
    actionEnableDisableHalvex_->setText(paused ? tr("&Resume Varnel") : tr("&Pause Varnel"));
    // The tray menu is rebuilt because its pause entry and its other texts depend on the state and
    // the language.
    rebuildTrayMenu(paused);
}

void MainWindow::rebuildTrayMenu(bool paused)
{
    // A fresh menu is made on every call and parented to the window.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("trayMenu"));
    QAction* open = menu->addAction(tr("Open Varnel"), this, &MainWindow::showAndActivate);
    // The default action is the one shown in bold; "Open Varnel" is the main choice.
    menu->setDefaultAction(open);
    ComboFrame const* frame = frameCombos_;
    // These entries call straight into the combo table and the group list, so they work while the
    // window is hidden.
    menu->addAction(tr("New Combo"), frame->comboTableWidget(), &ComboTableWidget::onActionNewCombo);
    menu->addAction(tr("New Group"), frame->groupListWidget(), &GroupListWidget::onActionNewGroup);
    menu->addSeparator();
    actionEnableDisableHalvex_->setText(paused ? tr("&Resume Varnel") : tr("&Pause Varnel"));
    menu->addAction(actionEnableDisableHalvex_);
    menu->addSeparator();
    menu->addAction(tr("Preferences"), this, &MainWindow::onActionShowPreferencesDialog);
    menu->addSeparator();
    menu->addAction(actionExit_);
    menu->addSeparator();
    QMenu* previous = trayIcon_.contextMenu();
    trayIcon_.setContextMenu(menu);
    // The old menu is deleted later, not at once, because this may run while that menu is still
    // open or handling an event.
    if (previous)
        previous->deleteLater();
}

void MainWindow::showAtStartUp(bool firstLaunch, quint64 windowInFrontAtLaunch)
{
    // Without a tray there would be no way to reach a hidden window, so the window is always shown
    // in that case.
    bool const noTray = !QSystemTrayIcon::isSystemTrayAvailable();
    if (noTray) {
        debugLog().addWarning(QStringLiteral("No system tray was found: the main window is shown at start-up."));
        statusBar()->showMessage(tr("No system tray was found, so Varnel shows its window. Closing it keeps Varnel "
                                    "running; start Varnel again to bring the window back."));
    }
    // A first launch also shows the window. It is shown without taking focus from the window that
    // was in front at launch.
    if (firstLaunch || noTray)
        StartUpActivation::showWithoutTakingFocusFromOthers(this, windowInFrontAtLaunch);
    else
        layOutUnseen();
}

void MainWindow::layOutUnseen()
{
    // Shown and hidden once unseen, so that the first real showing finds the window fully laid out.
    // Not before a showing at start-up: a window manager that gets the hiding before it mapped the
    // window can leave the window that is shown right after unmapped.
    setWindowOpacity(0.0);
    show();
    hide();
    setWindowOpacity(1.0);
}

void MainWindow::showAndActivate()
{
    show();
    raise();
    activateWindow();
}

void MainWindow::onAnotherAppInstanceLaunch()
{
    showAndActivate();
}

void MainWindow::onActionEnableDisableHalvex()
{
    PreferencesManager& preferences = PreferencesManager::instance();
    // The toggle is written to the preferences, and the screen is then redrawn from the new value.
    preferences.setVarnelEnabled(!preferences.varnelEnabled());
    updateGui();
}

void MainWindow::onSystemTrayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // Only a plain click opens the window; the context-menu request falls through to the tray
    // menu.
    if (reason == QSystemTrayIcon::Trigger)
        showAndActivate();
}

void MainWindow::onActionExit()
{
    // Closing first runs closeEvent, which saves the geometry and splitter state, before the event
    // loop is asked to quit.
    close();
    QCoreApplication::quit();
}

void MainWindow::onActionShowAboutDialog()
{
    // The about dialog is modal; this call returns only when it is closed.
    AboutDialog dialog;
    dialog.exec();
}

void MainWindow::onActionShowPreferencesDialog()
{
    // Modeless and kept: showing it again reloads every pane from the preferences.
    if (!preferencesDialog_)
        preferencesDialog_ = new PreferencesDialog(this);
    preferencesDialog_->show();
    preferencesDialog_->raise();
    preferencesDialog_->activateWindow();
    // The signal is sent on every request, including when the dialog was already open.
    emit preferencesRequested();
}

void MainWindow::onActionOpenLogFile()
{
    platform::thePlatform().openWithDefaultHandler(logFilePath());
}

void MainWindow::onActionShowLogWindow()
{
    // The log window is made on first use and then kept; the unique_ptr frees it with the main
    // window.
    if (!logWindow_)
        logWindow_ = std::make_unique<tolvu::DebugLogWindow>(debugLogPointer());
    // An empty style sheet gives the log window the default look, not any style sheet it would
    // inherit.
    logWindow_->setStyleSheet(QString());
    logWindow_->show();
}

void MainWindow::onActionBackup()
{
    ComboListActions::backUp(this);
}

void MainWindow::onActionRestore()
{
    ComboListActions::restore(this);
}

void MainWindow::restoreBackupFile(QString const& path)
{
    ComboListActions::restoreBackupFile(this, path);
}

void MainWindow::onActionGenerateCheatSheet()
{
    ComboListActions::generateCheatSheet(this);
}

void MainWindow::onWriteDebugLogFileChanged(bool value)
{
    // The log file can only be opened while it is being written.
    actionOpenLogFile_->setEnabled(value);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    PreferencesManager& preferences = PreferencesManager::instance();
    preferences.setGeometry(saveGeometry());
    if (frameCombos_->splitter())
        preferences.setMainWindowSplitterState(frameCombos_->splitter()->saveState());
    // The close is always accepted; the position and sizes are saved each time.
    event->accept();
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // updateGui also runs on a language change, because the display name, the tray tooltip and
        // the tray menu carry translated text.
        updateGui();
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Drags without URLs are not accepted, so a drop never arrives for them.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    // Accepting also on move is needed; otherwise the drop would be refused after the first move.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    QList<QUrl> const urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    event->acceptProposedAction();
    showAndActivate();
    // Only the first dropped URL is used; any others are ignored.
    QString const path = urls.front().toLocalFile();
    // Dialogs open after the drop has ended, so the dragging application is not kept waiting.
    if (QFileInfo(path).suffix() == QString::fromLatin1(kBackupFileExtension))
        QTimer::singleShot(0, this, [this, path] { restoreBackupFile(path); });
    else
        QTimer::singleShot(0, this, [this, path] { frameCombos_->comboTableWidget()->importCombosFromFile(path); });
}
