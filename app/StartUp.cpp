#include "app/StartUp.h"
#include "app/AutoStart.h"
#include "app/StartUpChores.h"
#include "app/SystemErrorDialog.h"
#include "app/WaylandSession.h"
#include "data/AppPaths.h"
#include "data/ComboLastUse.h"
#include "data/Group.h"
#include "data/LatestVersionInfo.h"
#include "data/PreferencesManager.h"
#include "engine/ClipboardManager.h"
#include "engine/ComboManager.h"
#include "engine/EmojiList.h"
#include "engine/InputManager.h"
#include "engine/InputPrompt.h"
#include "engine/SensitiveApplicationManager.h"
#include "engine/Substitution.h"
#include "platform/NativePlatform.h"
#include "platform/PlatformLog.h"
#include "platform/UnavailablePlatform.h"
#include "platform/UnixSignalWatcher.h"
#include "resources/ResourcePaths.h"
#include "tolvu/DebugLog.h"
#include "tolvu/Exception.h"
#include "tolvu/LongWork.h"
#include "tolvu/SingleInstanceApplication.h"
#include "tolvu/widgets/Dialogs.h"
#include "ui/I18nManager.h"
#include "ui/MainWindow.h"
#include "ui/PickerLauncher.h"
#include "ui/Themes.h"
#include "ui/UpdateManager.h"
#include "ui/VariableInputPrompt.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <exception>
#include <memory>

// The program's life: the start-up steps in their binding order, the event loop, the exit
// sequence, and the top-level handler that turns anything escaping them into exit code 1.

namespace {

int const kMaxDebugLogEntries = 10000;
/// However busy it is, the program ends this long after a termination signal.
int const kExitDeadlineSeconds = 1;

// --- Step 1
void registerMetaTypes()
{
    qRegisterMetaType<SpGroup>("SpGroup");
    qRegisterMetaType<SpLatestVersionInfo>("std::shared_ptr<LatestVersionInfo>");
}

// --- Step 5 and 6. The data folder exists already: it holds the single-instance lock.
void setUpIdentityAndFolders()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(resources::applicationIcon()));
    ensureFolderExists(userTranslationDir());
}

// --- Step 7
void createPreferencesManager()
{
    PreferencesManager& preferences = PreferencesManager::instance();
    I18nManager::instance().followPreferences();
    Themes::followPreferences();
    preferences.applyThemeAndLocale();
}

// --- Step 8 to 10
void startDebugLog()
{
    if (PreferencesManager::instance().writeDebugLogFile())
        debugLog().enableLogFile(logFilePath());
    debugLog().setMaxEntryCount(kMaxDebugLogEntries);
    debugLog().addInfo(QStringLiteral("%1 started.").arg(QString::fromLatin1(kApplicationName)));
    debugLog().addInfo(QStringLiteral("Build info: %1").arg(buildInfo()));
}

// The back end of the session is chosen once, after the log file is on, so its verdict is kept.
void choosePlatform()
{
    platform::setPlatformWarningSink([](QString const& message) { debugLog().addWarning(message); });
    platform::installPlatform(platform::createNativePlatform());
}

void reportPlatform()
{
    platform::Platform const& backEnd = platform::thePlatform();
    debugLog().addInfo(QStringLiteral("Platform back end: %1").arg(backEnd.name()));
    if (!backEnd.canCaptureInput())
        debugLog().addWarning(QStringLiteral("Typing cannot be watched in this session, so combos are not substituted "
                                             "automatically. The combo list can still be edited."));
}

/// Puts an inert back end in place of the native one when the application's life ends: the native
/// one holds windows, socket notifiers and X connections that must go before the application
/// object, and whatever still reaches for the platform at exit finds the inert one.
struct NativePlatformRelease {
    ~NativePlatformRelease()
    {
        platform::installPlatform(std::make_unique<platform::UnavailablePlatform>());
        platform::setPlatformWarningSink(nullptr);
    }
};

// --- Step 11
void applyAutoStartPreference()
{
    AutoStart::applyAutoStartSetting();
    AutoStart::followPreferences();
}

// The main window shows the pause through the preference's change signal, whoever changed it.
void connectAppEnableDisableShortcut()
{
    QObject::connect(&InputManager::instance(), &InputManager::appEnableDisableShortcutTriggered, qApp, [] {
        PreferencesManager& preferences = PreferencesManager::instance();
        preferences.setVarnelEnabled(!preferences.varnelEnabled());
    });
}

// --- Step 15, between the combo manager and the sensitive-application list: from its creation on,
// the update manager follows the automatic-check preference.
void startUpdateSchedule()
{
    UpdateManager::instance();
}

// Long reads below the user interface (a large combo list) show their progress and can be cancelled.
void showProgressOfLongWork()
{
    tolvu::LongWork::setRunner([](QString const& title, QString const& label, tolvu::LongWork::Work const& work) {
        return tolvu::Dialogs::runWithProgress(nullptr, title, label, work);
    });
}

/// False when the person cancelled loading the combo list: the start-up ends then.
bool createEngineSingletons()
{
    ComboManager& comboManager = ComboManager::instance();
    if (comboManager.loadWasCancelled())
        return false;
    connectAppEnableDisableShortcut();
    if (!comboManager.loadErrorMessage().isEmpty())
        tolvu::Dialogs::critical(
            nullptr, QCoreApplication::translate("ComboManager", "Error"), comboManager.loadErrorMessage());
    PreferencesManager& preferences = PreferencesManager::instance();
    preferences.setComboListSaver([&comboManager] { return comboManager.saveComboListToFile(); });
    // The start-up, the preferences pane and a reset of the preferences register the picker's
    // shortcut through the same door.
    preferences.setPickerShortcutRegistrar(&PickerLauncher::registerShortcut);
    QObject::connect(&preferences, &PreferencesManager::useLegacyCopyPasteChanged, qApp, [](bool useLegacy) {
        ClipboardManager::setType(useLegacy ? ClipboardManager::Legacy : ClipboardManager::Default);
    });
    startUpdateSchedule();
    SensitiveApplicationManager::instance();
    // The engine cannot show windows: the #{input:} questions are asked through the user interface.
    InputPrompt::install(std::make_unique<VariableInputPrompt>());
    EmojiList& emojiList = EmojiList::instance();
    if (PreferencesManager::instance().emojiShortcodesEnabled())
        emojiList.load();
    return true;
}

// --- Step 16
std::unique_ptr<MainWindow> createMainWindow(quint64 windowInFrontAtLaunch)
{
    auto window = std::make_unique<MainWindow>();
    window->showAtStartUp(!PreferencesManager::instance().alreadyLaunched(), windowInFrontAtLaunch);
    return window;
}

// --- Step 17
void connectAnotherInstanceNotice(tolvu::SingleInstanceApplication const& singleInstance, MainWindow* mainWindow)
{
    QObject::connect(&singleInstance, &tolvu::SingleInstanceApplication::anotherInstanceWasLaunched, mainWindow,
        [] { debugLog().addInfo(QStringLiteral("Another instance of the application was launched.")); });
    QObject::connect(&singleInstance, &tolvu::SingleInstanceApplication::anotherInstanceWasLaunched, mainWindow,
        &MainWindow::onAnotherAppInstanceLaunch);
}

// --- Step 18
void markAlreadyLaunched()
{
    PreferencesManager::instance().setAlreadyLaunched();
}

// --- Step 19
bool registerPickerShortcut()
{
    return PreferencesManager::instance().registerPickerShortcut();
}

// SIGTERM, SIGINT and SIGHUP leave the event loop, so the exit sequence runs. exit() rather than
// quit(): quit() does nothing before the main loop runs, so it would leave a start-up error box
// open. That box's own loop ends instead, and `requested` keeps the request for the main loop,
// which would otherwise start afresh and forget it.
void endEventLoopOnTerminationSignals(platform::UnixSignalWatcher const& watcher, bool& requested)
{
    QObject::connect(
        &watcher, &platform::UnixSignalWatcher::terminationRequested, qApp, [&requested](int signalNumber) {
            debugLog().addInfo(QStringLiteral("Termination signal %1 received.").arg(signalNumber));
            requested = true;
            Substitution::cancelAllForExit();
            QCoreApplication::exit(0);
        });
}

// --- Exit sequence, steps 1 to 3 (the caller's scope destroys the rest).
void runExitSequence(int returnCode)
{
    // A paste less than a moment ago still holds the user's clipboard content: its delayed restore
    // would never run once the application object is gone.
    ClipboardManager::leaveClipboardAtExit();
    saveComboLastUseDateTimes(ComboManager::instance().comboListRef());
    PickerLauncher::destroyWindow();
    EmojiList::destroyInstance(); // saves the emoji last-use records
    debugLog().addInfo(QStringLiteral("Application exited with return code %1").arg(returnCode));
    I18nManager::instance().removeTranslators();
}

/// The list in memory is empty, not the user's: no exit step may save it or its last-use times.
int quitAfterCancelledLoad()
{
    debugLog().addInfo(QStringLiteral("Loading the combo list was cancelled; Varnel quits without saving."));
    I18nManager::instance().removeTranslators();
    return 0;
}

/// A start that does not run may still be explained in the log of the instance that does (or that
/// ran last): its lines are added to the end, the rest is left alone.
void appendToRunningInstancesLog()
{
    if (QFile::exists(logFilePath()))
        debugLog().appendToLogFile(logFilePath());
}

// --- Step 4, for a later instance.
int endAsLaterInstance(tolvu::SingleInstanceApplication const& singleInstance)
{
    appendToRunningInstancesLog();
    debugLog().addInfo(QStringLiteral("%1 is already running on this data folder; this start ends.")
                           .arg(QString::fromLatin1(kApplicationName)));
    if (!singleInstance.isValid())
        debugLog().addWarning(QStringLiteral("The running instance could not be told about this start: %1")
                                  .arg(singleInstance.problem()));
    debugLog().disableLogFile();
    return 1;
}

// The box that ends a start before the lock is taken speaks the desktop's language. The
// preferences are not opened: that could write them, and an instance may be running on them.
void showInDesktopLanguage()
{
    I18nManager& i18n = I18nManager::instance();
    i18n.setLocale(i18n.validateLocale(QLocale::system()));
}

// Two instances on one data folder would expand every keyword twice and overwrite each other's
// files, so a start that cannot take the lock does not run; the user is told why.
int endWithoutLock(tolvu::SingleInstanceApplication const& singleInstance)
{
    showInDesktopLanguage();
    debugLog().appendToLogFile(logFilePath());
    debugLog().addError(
        QStringLiteral("Whether another instance runs on this data folder could not be checked, so this start ends: %1")
            .arg(singleInstance.problem()));
    debugLog().disableLogFile();
    tolvu::Dialogs::critical(nullptr, QCoreApplication::translate("StartUp", "Error"),
        QCoreApplication::translate("StartUp",
            "Varnel cannot tell whether it already runs on its data folder, so it does not start. Remove "
            "what is in the way of the file '%1' and start Varnel again.\n\n%2")
            .arg(QDir::toNativeSeparators(tolvu::SingleInstanceApplication::lockFilePath(appDataDir())),
                singleInstance.problem()));
    return 1;
}

/// Started first thing, so that the start-up time can be logged.
QElapsedTimer& sinceStart()
{
    static QElapsedTimer timer;
    return timer;
}

void reportReady()
{
    debugLog().addInfo(QStringLiteral("Ready with %1 combos, %2 ms after start-up began.")
                           .arg(ComboManager::instance().comboListRef().size())
                           .arg(sinceStart().elapsed()));
}

int runApplication(QApplication& app)
{
    // The lock lies in the data folder itself, whatever the environment says of runtime folders.
    applyApplicationIdentity();
    ensureFolderExists(appDataDir());
    tolvu::SingleInstanceApplication singleInstance(appDataDir());
    if (singleInstance.lockFailed())
        return endWithoutLock(singleInstance);
    if (!singleInstance.isFirstInstance())
        return endAsLaterInstance(singleInstance);
    platform::UnixSignalWatcher signalWatcher;
    signalWatcher.setExitDeadline(kExitDeadlineSeconds);
    bool terminationRequested = false;
    endEventLoopOnTerminationSignals(signalWatcher, terminationRequested);
    setUpIdentityAndFolders();
    createPreferencesManager();
    startDebugLog();
    choosePlatform();
    NativePlatformRelease const releasePlatformAtExit;
    // Taken before the platform is reported in the log, so that whatever is activated after that line
    // counts as activated since the launch.
    quint64 const windowInFrontAtLaunch = platform::thePlatform().foregroundWindow().windowId;
    reportPlatform();
    WaylandSession::tellUser();
    applyAutoStartPreference();
    deleteFileMarkedForDeletion();
    if (!migrateRichTextCombos())
        return 0;
    showProgressOfLongWork();
    if (!createEngineSingletons())
        return quitAfterCancelledLoad();
    std::unique_ptr<MainWindow> const mainWindow = createMainWindow(windowInFrontAtLaunch);
    connectAnotherInstanceNotice(singleInstance, mainWindow.get());
    markAlreadyLaunched();
    checkPickerShortcut(registerPickerShortcut);
    reportReady();
    int const returnCode = terminationRequested ? 0 : app.exec();
    runExitSequence(returnCode);
    return returnCode;
}

int reportCrash(QString const& logMessage, QString const& boxMessage)
{
    debugLog().addError(logMessage);
    showSystemErrorDialog(QStringLiteral("Unhandled Exception"), boxMessage);
    return 1;
}

int reportCrash(QString const& message)
{
    return reportCrash(
        QStringLiteral("Application crashed because of an unhandled exception: %1").arg(message), message);
}

} // namespace

int runVarnel(int argc, char* argv[])
{
    sinceStart().start();
    registerMetaTypes();
    debugLog();
    // Declared outside the handler so an error box can still be shown when something escapes.
    std::unique_ptr<QApplication> app;
    WaylandSession::preferXWayland();
    try {
        app = std::make_unique<QApplication>(argc, argv);
        return runApplication(*app);
    } catch (tolvu::Exception const& e) {
        return reportCrash(e.messageText());
    } catch (std::exception const& e) {
        return reportCrash(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return reportCrash(QStringLiteral("Application crashed because of an unhandled exception."),
            QCoreApplication::translate("StartUp", "An unhandled exception occurred."));
    }
}
