/*
 * Builds the main window over the engine's combo list and checks what a user meets. That covers
 * titles and tray state while paused, menus, files dropped for restore or import, help read from
 * the guide installed beside the executable, kept geometry, retranslated menus and texts that fit.
 * init() resets the engine and opens a DialogAnswers that cleanup() checks after the window is
 * destroyed, failing the test on any recorded problem. Tests make the window through
 * createWindow() when they need one. Those needing installed files point the executable folder at
 * the build tree or a temporary folder, and reset it afterwards.
 */
#include "data/AppPaths.h"
#include "data/ComboList.h"
#include "data/PreferencesManager.h"
#include "engine/ComboManager.h"
#include "engine/InputManager.h"
#include "resources/ResourcePaths.h"
#include "support/ClippedText.h"
#include "support/EngineTestSupport.h"
#include "support/ModalDialogs.h"
#include "tolvu/widgets/DialogAnswers.h"
#include "ui/ComboFrame.h"
#include "ui/HelpDialog.h"
#include "ui/I18nManager.h"
#include "ui/MainWindow.h"
#include "ui/PreferencesDialog.h"
#include <QAction>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

using testsupport::child;
using tolvu::DialogAnswers;

// The main window over the application's combo list, with the preferences of a fresh profile.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void pausedTexts_data();
    void pausedTexts();
    void pauseShowsWhereverItComesFrom_data();
    void pauseShowsWhereverItComesFrom();
    void trayClicks_data();
    void trayClicks();
    void menus();
    void drops_data();
    void drops();
    void restoringIntoAnEmptyListDoesNotAsk();
    void logFileEntryFollowsThePreference();
    void helpEntriesShowTheInstalledGuide_data();
    void helpEntriesShowTheInstalledGuide();
    void linksOfTheGuideOpenInTheHelpWindow();
    void missingGuideIsNamed();
    void logFileOpensThroughTheSystem();
    void sizeAndSplitterAreKept();
    void languageChangeReachesEveryMoveToMenu();
    void firstViewShowsItsTextsWhole_data();
    void firstViewShowsItsTextsWhole();

private:
    void createWindow();
    // Lists a menu's entries by text, with "-" for each separator.
    static QStringList entryTexts(QMenu const* menu);
    // Saves to `name` in folder_ a list with one group "Saved" and one combo per keyword, named as
    // the keyword, with snippet "snippet"; the name is used as given, whatever its suffix.
    QString writeBackup(QString const& name, QStringList const& keywords);
    /// Drags `data` into the window and drops it there; true when both were accepted.
    bool dropOnWindow(QMimeData const& data);
    /// Triggers the window's action `actionName`, the program installed in `exeDir` (by default the
    /// build tree), and returns the help window it opened.
    HelpDialog* openHelp(QString const& actionName, QString const& exeDir = QString());

    // Holds the written backups, and serves as an executable folder without a guide.
    QTemporaryDir folder_;
    std::unique_ptr<DialogAnswers> unexpected_;
    std::unique_ptr<MainWindow> window_;
};

namespace {

ComboList& comboList()
{
    return ComboManager::instance().comboListRef();
}

QImage imageOf(QIcon const& icon)
{
    // Icons are compared as 32×32 images, since QIcon has no equality of its own.
    return icon.pixmap(32, 32).toImage();
}

} // namespace

void TestMainWindow::initTestCase()
{
    applyApplicationIdentity();
    QVERIFY(folder_.isValid());
}

void TestMainWindow::init()
{
    testsupport::resetEngine();
    unexpected_ = std::make_unique<DialogAnswers>();
}

void TestMainWindow::cleanup()
{
    // The window goes before the problems are read, so unexpected_ outlives it.
    window_.reset();
    QStringList const problems = unexpected_->problems();
    unexpected_.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void TestMainWindow::cleanupTestCase()
{
    // Returns the executable folder to its default for later test cases.
    setExeDirForTesting(QString());
    ComboManager::resetForTesting();
    InputManager::resetForTesting();
}

void TestMainWindow::createWindow()
{
    window_ = std::make_unique<MainWindow>();
}

QStringList TestMainWindow::entryTexts(QMenu const* menu)
{
    QStringList texts;
    for (QAction const* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

QString TestMainWindow::writeBackup(QString const& name, QStringList const& keywords)
{
    ComboList list;
    list.groupList().append(Group::create(QStringLiteral("Saved")));
    for (QString const& keyword : keywords) {
        SpCombo const combo = Combo::create(keyword, keyword, QStringLiteral("snippet"));
        combo->setGroup(list.groupList()[0]);
        list.append(combo);
    }
    QString const path = folder_.filePath(name);
    QString error;
    if (!list.save(path, true, &error))
        qWarning("%s", qPrintable(error));
    return path;
}

bool TestMainWindow::dropOnWindow(QMimeData const& data)
{
    // The enter event must be accepted for a real drop to follow; only both acceptances together
    // count as success.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window_.get(), &enter);
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window_.get(), &drop);
    return enter.isAccepted() && drop.isAccepted();
}

void TestMainWindow::pausedTexts_data()
{
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("portable");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("toolTip");
    // " - Portable Edition" is added to the window title only, while " - PAUSED" goes into both
    // the title and the tray tip.
    QTest::newRow("running") << false << false << "Varnel"
                             << "Varnel";
    QTest::newRow("paused") << true << false << "Varnel - PAUSED"
                            << "Varnel - PAUSED";
    QTest::newRow("portable") << false << true << "Varnel - Portable Edition"
                              << "Varnel";
    QTest::newRow("portable and paused") << true << true << "Varnel - Portable Edition - PAUSED"
                                         << "Varnel - PAUSED";
}

void TestMainWindow::pausedTexts()
{
    QFETCH(bool, paused);
    QFETCH(bool, portable);
    QFETCH(QString, title);
    QFETCH(QString, toolTip);
    QCOMPARE(MainWindow::displayName(paused, portable), title);
    QCOMPARE(MainWindow::trayToolTip(paused), toolTip);
}

void TestMainWindow::pauseShowsWhereverItComesFrom_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("file menu") << "menu";
    QTest::newRow("global shortcut") << "preference";
}

void TestMainWindow::pauseShowsWhereverItComesFrom()
{
    QFETCH(QString, source);
    createWindow();
    // Looked up by its object name as it stands.
    auto* toggle = window_->findChild<QAction*>(QStringLiteral("actionEnableDisableHalvex"));
    QVERIFY(toggle);
    // From the enabled state of a fresh profile, each menu trigger flips the state, so the passes
    // alternate paused and running; the preference path sets the same states directly.
    for (bool const paused : { true, false, true, false }) {
        if (source == QStringLiteral("menu"))
            toggle->trigger();
        else
            PreferencesManager::instance().setVarnelEnabled(!paused);
        QCOMPARE(PreferencesManager::instance().varnelEnabled(), !paused);
        // Whichever path paused, the display name, tray tip, toggle text and tray icon follow, and
        // the toggle stays in the tray menu.
        QCOMPARE(QGuiApplication::applicationDisplayName(), MainWindow::displayName(paused, false));
        QCOMPARE(window_->trayIcon().toolTip(), MainWindow::trayToolTip(paused));
        QCOMPARE(toggle->text(), paused ? QStringLiteral("&Resume Varnel") : QStringLiteral("&Pause Varnel"));
        QIcon const expected(paused ? resources::pausedApplicationIcon() : resources::applicationIcon());
        QCOMPARE(imageOf(window_->trayIcon().icon()), imageOf(expected));
        QVERIFY(window_->trayIcon().contextMenu()->actions().contains(toggle));
    }
}

void TestMainWindow::trayClicks_data()
{
    QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
    QTest::addColumn<bool>("shown");
    QTest::newRow("single click") << QSystemTrayIcon::Trigger << true;
    QTest::newRow("double click") << QSystemTrayIcon::DoubleClick << false;
    QTest::newRow("middle click") << QSystemTrayIcon::MiddleClick << false;
    QTest::newRow("context menu") << QSystemTrayIcon::Context << false;
}

void TestMainWindow::trayClicks()
{
    QFETCH(QSystemTrayIcon::ActivationReason, reason);
    QFETCH(bool, shown);
    createWindow();
    // Pausing and resuming several times must not add connections that would act twice.
    for (int i = 0; i < 4; ++i)
        window_->findChild<QAction*>(QStringLiteral("actionEnableDisableHalvex"))->trigger();
    // Four triggers end running, and creating the window did not show it.
    QVERIFY(!window_->isVisible());
    // Only a single click (Trigger) opens the window.
    emit window_->trayIcon().activated(reason);
    QCOMPARE(window_->isVisible(), shown);
}

void TestMainWindow::menus()
{
    createWindow();
    QStringList titles;
    for (QAction const* action : window_->menuBar()->actions())
        titles << action->text();
    QCOMPARE(titles, (QStringList { "&File", "&Groups", "&Combos", "&Advanced", "&Help" }));
    QCOMPARE(entryTexts(child<QMenu>(window_.get(), QStringLiteral("menuFile"))),
        (QStringList { "&Pause Varnel", "-", "Preferences", "-", "E&xit Varnel" }));
    QCOMPARE(entryTexts(child<QMenu>(window_.get(), QStringLiteral("menu_Advanced"))),
        (QStringList { "Open &Log File", "-", "&Back Up", "&Restore", "-", "&Generate Cheat Sheet" }));
    QCOMPARE(entryTexts(child<QMenu>(window_.get(), QStringLiteral("menuHelp"))),
        (QStringList { "&Variables and Markers", "&User Guide", "-", "Open &Log File", "-", "&About Varnel" }));
    QCOMPARE(entryTexts(window_->trayIcon().contextMenu()),
        (QStringList { "Open Varnel", "New Combo", "New Group", "-", "&Pause Varnel", "-", "Preferences", "-",
            "E&xit Varnel", "-" }));
    QCOMPARE(window_->trayIcon().contextMenu()->defaultAction()->text(), QStringLiteral("Open Varnel"));
    // The action emits preferencesRequested once and shows one visible, non-modal
    // PreferencesDialog owned by the window.
    QSignalSpy preferences(window_.get(), &MainWindow::preferencesRequested);
    auto* showPreferences = window_->findChild<QAction*>(QStringLiteral("actionShowPreferencesDialog"));
    showPreferences->trigger();
    QCOMPARE(preferences.count(), 1);
    QList<PreferencesDialog*> dialogs = window_->findChildren<PreferencesDialog*>();
    QCOMPARE(dialogs.size(), 1);
    QVERIFY(dialogs.first()->isVisible());
    QVERIFY(!dialogs.first()->isModal());
    dialogs.first()->hide();
    showPreferences->trigger(); // the same dialog again
    QCOMPARE(window_->findChildren<PreferencesDialog*>(), dialogs);
    QVERIFY(dialogs.first()->isVisible());
    dialogs.first()->hide();
}

void TestMainWindow::drops_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("opened"); ///< "restore": the restore question; else the import dialog's path
    // A .hxbackup drop asks whether to restore; in capitals the suffix goes, like .json or .csv,
    // to the import dialog; of several files only the first is used.
    QTest::newRow("backup file") << QStringList { "notes.hxbackup" } << "restore";
    QTest::newRow("backup suffix in capitals") << QStringList { "notes.HXBACKUP" } << "notes.HXBACKUP";
    QTest::newRow("JSON file") << QStringList { "list.json" } << "list.json";
    QTest::newRow("three files: the first counts") << QStringList { "list.csv", "a.hxbackup", "b.json" } << "list.csv";
}

void TestMainWindow::drops()
{
    QFETCH(QStringList, files);
    QFETCH(QString, opened);
    // The list is not empty, so a restore has to ask first.
    testsupport::addCombo(QStringLiteral("kept"), QStringLiteral("snippet"));
    createWindow();
    QList<QUrl> urls;
    for (QString const& file : files)
        urls << QUrl::fromLocalFile(writeBackup(file, { QStringLiteral("restored") }));
    QMimeData data;
    data.setUrls(urls);

    DialogAnswers answers;
    QString importedPath;
    if (opened == QStringLiteral("restore")) {
        // Cancels the restore.
        answers.nextChoice(QStringLiteral("Cancel"));
    } else {
        // Records the import dialog's path and cancels it with Escape.
        testsupport::whenModalDialogOpens([&importedPath](QWidget* dialog) {
            importedPath = child<QLineEdit>(dialog, QStringLiteral("editPath"))->text();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
    }
    // The drop is accepted and the window is shown.
    QVERIFY(dropOnWindow(data));
    QVERIFY(window_->isVisible());
    if (opened == QStringLiteral("restore")) {
        QTRY_COMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.shown().front().title, QStringLiteral("Restore"));
        QCOMPARE(answers.shown().front().choices, (QStringList { "Restore", "Cancel" }));
    } else {
        QTRY_VERIFY(!importedPath.isEmpty());
        QCOMPARE(QFileInfo(importedPath).fileName(), opened);
    }
    // Neither a cancelled restore nor a cancelled import changes the list.
    QCOMPARE(testsupport::contentOf(comboList()), QStringList { "kept=snippet" });
}

void TestMainWindow::restoringIntoAnEmptyListDoesNotAsk()
{
    createWindow();
    QString const path
        = writeBackup(QStringLiteral("notes.hxbackup"), { QStringLiteral("one"), QStringLiteral("two") });
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(path) });
    // Into an empty list the restore happens without a question, so none is queued; the polling
    // waits for both combos to arrive.
    QVERIFY(dropOnWindow(data));
    QTRY_COMPARE(comboList().size(), 2);
    QCOMPARE(testsupport::contentOf(comboList()), (QStringList { "one=snippet", "two=snippet" }));
}

void TestMainWindow::logFileEntryFollowsThePreference()
{
    createWindow();
    auto* openLog = window_->findChild<QAction*>(QStringLiteral("actionOpenLogFile"));
    QVERIFY(openLog->isEnabled());
    // The entry follows the log file preference both ways.
    PreferencesManager::instance().setWriteDebugLogFile(false);
    QVERIFY(!openLog->isEnabled());
    PreferencesManager::instance().setWriteDebugLogFile(true);
    QVERIFY(openLog->isEnabled());
}

HelpDialog* TestMainWindow::openHelp(QString const& actionName, QString const& exeDir)
{
    // The build lays the guide out beside the executable as an installation does.
    setExeDirForTesting(exeDir.isEmpty() ? QStringLiteral(VARNEL_BUILT_TRANSLATIONS_DIR "/..") : exeDir);
    createWindow();
    window_->findChild<QAction*>(actionName)->trigger();
    QList<HelpDialog*> const dialogs = window_->findChildren<HelpDialog*>();
    // Returns null unless exactly one help window exists and it is visible and not modal, so
    // QVERIFY(help) fails on anything else.
    return dialogs.size() == 1 && dialogs.first()->isVisible() && !dialogs.first()->isModal() ? dialogs.first()
                                                                                              : nullptr;
}

void TestMainWindow::helpEntriesShowTheInstalledGuide_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<bool>("whole");
    // The user guide entry shows the whole guide; the variables entry shows only its own section,
    // which lacks "## The picker".
    QTest::newRow("user guide") << "actionShowUserGuide"
                                << "# Varnel user guide" << true;
    QTest::newRow("variables and markers") << "actionShowVariablesHelp"
                                           << "## Variables and markers" << false;
}

void TestMainWindow::helpEntriesShowTheInstalledGuide()
{
    QFETCH(QString, action);
    QFETCH(QString, firstLine);
    QFETCH(bool, whole);
    HelpDialog* help = openHelp(action);
    QVERIFY(help);
    QString const shown = help->shownMarkdown();
    QVERIFY2(shown.startsWith(firstLine), qPrintable(shown.left(80)));
    // Both views contain the dateTime placeholder, and the rendered browser text holds
    // "#{clipboard}".
    QVERIFY(shown.contains(QStringLiteral("`#{dateTime:OFFSETS:FORMAT}`")));
    QCOMPARE(shown.contains(QStringLiteral("## The picker")), whole);
    QVERIFY(child<QTextBrowser>(help, QStringLiteral("textBrowserHelp"))
                ->toPlainText()
                .contains(QStringLiteral("#{clipboard}")));
    // F1 opens the user guide.
    QCOMPARE(window_->findChild<QAction*>(QStringLiteral("actionShowUserGuide"))->shortcut(), QKeySequence(Qt::Key_F1));
}

// The contents link to headings and to the Wayland notes beside the guide; none leaves the folder.
void TestMainWindow::linksOfTheGuideOpenInTheHelpWindow()
{
    HelpDialog* help = openHelp(QStringLiteral("actionShowVariablesHelp"));
    QVERIFY(help);
    auto* browser = child<QTextBrowser>(help, QStringLiteral("textBrowserHelp"));
    // A heading anchor outside the shown section switches to the whole guide and puts the cursor
    // on that heading.
    emit browser->anchorClicked(QUrl(QStringLiteral("#the-picker")));
    QVERIFY(help->shownMarkdown().startsWith(QStringLiteral("# Varnel user guide")));
    QTextBlock const block = browser->textCursor().block();
    QCOMPARE(block.text(), QStringLiteral("The picker"));
    QVERIFY(block.blockFormat().headingLevel() > 0);
    // A relative link opens the notes file beside the guide in the same window.
    emit browser->anchorClicked(QUrl(QStringLiteral("wayland.md")));
    QVERIFY(help->shownMarkdown().contains(QStringLiteral("XWayland")));
    QString const before = help->shownMarkdown();
    // An external link leaves the shown text unchanged.
    emit browser->anchorClicked(QUrl(QStringLiteral("https://example.com/")));
    QCOMPARE(help->shownMarkdown(), before);
}

void TestMainWindow::missingGuideIsNamed()
{
    // The empty temporary folder has no guide.
    HelpDialog* help = openHelp(QStringLiteral("actionShowUserGuide"), folder_.path());
    QVERIFY(help);
    QString const text = child<QTextBrowser>(help, QStringLiteral("textBrowserHelp"))->toPlainText();
    QVERIFY2(text.contains(QStringLiteral("was not found")), qPrintable(text));
    // The message names the expected guide path in native separators.
    QVERIFY(text.contains(QDir::toNativeSeparators(folder_.filePath(QStringLiteral("docs/user-guide.md")))));
}

void TestMainWindow::logFileOpensThroughTheSystem()
{
    createWindow();
    // The tests' platform is a FakePlatform, which records the files it is asked to open.
    auto& fake = static_cast<platform::FakePlatform&>(platform::thePlatform());
    // Entry 3 of the Help menu is "Open &Log File", as menus() lists it.
    child<QMenu>(window_.get(), QStringLiteral("menuHelp"))->actions().at(3)->trigger();
    QCOMPARE(fake.openedFiles(), QStringList { logFilePath() });
}

void TestMainWindow::sizeAndSplitterAreKept()
{
    createWindow();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->resize(900, 560);
    QSplitter* splitter = window_->comboFrame()->splitter();
    // Sizes are read back, as the splitter may adjust the ones it was given.
    splitter->setSizes({ 310, 500 });
    QList<int> const sizes = splitter->sizes();
    QSize const size = window_->size();
    // Closing keeps the geometry that the next window, made from scratch, must restore.
    window_->close();
    QVERIFY(!window_->isVisible());

    createWindow();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QCOMPARE(window_->size(), size);
    QCOMPARE(window_->comboFrame()->splitter()->sizes(), sizes);
}

// The Combos menu exists as the menu bar's, the button's and the context menu; all of their "Move
// To" entries follow a language chosen while the window is open.
void TestMainWindow::languageChangeReachesEveryMoveToMenu()
{
    setExeDirForTesting(QStringLiteral(VARNEL_BUILT_TRANSLATIONS_DIR "/.."));
    I18nManager::resetForTesting(); // finds the catalogues there
    I18nManager::instance().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    createWindow();
    QList<QMenu*> const moveMenus = window_->findChildren<QMenu*>(QStringLiteral("menuMoveTo"));
    // The menu bar, the button and the context menu each have a Move To menu.
    QCOMPARE(moveMenus.size(), 3);
    I18nManager::instance().setLocale(QLocale(QStringLiteral("de_DE")));
    // Lets the language change reach the menus.
    QCoreApplication::processEvents();
    QStringList titles;
    for (QMenu const* menu : moveMenus)
        titles << menu->title();
    // State is restored before the final comparison, so a failure still leaves the next tests in
    // English with the default folder.
    I18nManager::instance().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    I18nManager::resetForTesting();
    setExeDirForTesting(QString());
    QCOMPARE(titles, QStringList(3, QStringLiteral("Verschieben nach")));
}

void TestMainWindow::firstViewShowsItsTextsWhole_data()
{
    QTest::addColumn<int>("combos");
    QTest::newRow("no combo: the hint") << 0;
    QTest::newRow("combos: the columns") << 3;
}

// At the size of a first start, the hint of an empty list and every column shown fit whole.
void TestMainWindow::firstViewShowsItsTextsWhole()
{
    QFETCH(int, combos);
    for (int i = 0; i < combos; ++i)
        testsupport::addCombo(
            QStringLiteral("kw%1").arg(i), QStringLiteral("A snippet long enough to be cut somewhere"));
    createWindow();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // The size of a first start.
    QCOMPARE(window_->size(), QSize(716, 481));
    // Lists every shown text that does not fit its widget; none may be cut.
    QStringList const clipped = testsupport::clippedTexts(window_.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
