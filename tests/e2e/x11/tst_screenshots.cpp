#include "data/AppPaths.h"
#include "data/PreferencesManager.h"
#include "engine/ComboManager.h"
#include "engine/EmojiList.h"
#include "engine/InputManager.h"
#include "support/ClippedText.h"
#include "support/EngineTestSupport.h"
#include "support/TextContrast.h"
#include "tolvu/DebugLog.h"
#include "tolvu/widgets/DebugLogWindow.h"
#include "tolvu/widgets/ProgressRunner.h"
#include "tolvu/widgets/StringListEditorDialog.h"
#include "ui/AboutDialog.h"
#include "ui/BackupRestoreDialog.h"
#include "ui/ComboDialog.h"
#include "ui/ComboImportDialog.h"
#include "ui/ComboTableWidget.h"
#include "ui/GroupDialog.h"
#include "ui/GroupListWidget.h"
#include "ui/HelpDialog.h"
#include "ui/I18nManager.h"
#include "ui/MainWindow.h"
#include "ui/PickerItemDelegate.h"
#include "ui/PickerWindow.h"
#include "ui/PreferencesDialog.h"
#include "ui/ShortcutDialog.h"
#include "ui/Themes.h"
#include "ui/UpdateDialog.h"
#include "ui/VariableInputDialog.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <functional>
#include <memory>
#include <tuple>

// Opens every window and dialog on a real X server, in English and German, in the light theme, the
// dark theme and without the custom theme, and saves each as
// build/screenshots/<window>[_de]-<theme>.png for people to look at. The test checks that each one
// rendered at the size it should have and that none of its texts is cut; a second test checks
// that the German windows show no English text.
//
// A new window joins by adding one row to windowTable(): a name, a function that builds it with
// sample content, and the size it must have in English (an empty size: whatever its layout asks
// for; German may need more).

namespace {

struct WindowEntry {
    QString name;
    std::function<std::unique_ptr<QWidget>()> build;
    QSize expectedSize;
    /// Whether its texts are Varnel's, to be shown in German; false for a sampler of controls.
    bool translated = true;
};

std::unique_ptr<QWidget> sampleDebugLogWindow()
{
    auto log = std::make_shared<tolvu::DebugLog>();
    log->addInfo(QStringLiteral("Varnel started."));
    log->addInfo(QStringLiteral("Platform back end: x11"));
    log->addWarning(QStringLiteral("An invalid or incomplete translation folder 'xx_YY' was detected."));
    log->addError(QStringLiteral("Could not load stylesheet :/MainWindow/Resources/StyleMissing.qss"));
    auto window = std::make_unique<tolvu::DebugLogWindow>(log);
    window->resize(800, 400);
    return window;
}

std::unique_ptr<QWidget> sampleStringListEditor()
{
    auto dialog = std::make_unique<tolvu::StringListEditorDialog>(
        QStringList { QStringLiteral("gedit"), QStringLiteral("xterm"), QStringLiteral("keepass*") });
    dialog->setHeaderText(QStringLiteral("<p>Applications in which snippets are typed key by key.</p>"));
    dialog->addCustomButton(new QPushButton(QStringLiteral("&Reset")));
    return dialog;
}

std::unique_ptr<QWidget> sampleMessageBox()
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, QStringLiteral("Delete Combo"),
        QStringLiteral("Are you sure you want to delete the selected combo?"), QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::No);
    return box;
}

/// The groups and one combo of the editing windows' samples, in the application's combo list.
SpCombo sampleCombo()
{
    ComboList& list = ComboManager::instance().comboListRef();
    GroupList& groups = list.groupList();
    if (groups.size() < 2) {
        groups.clear();
        groups.append(Group::create(QStringLiteral("Work"), QStringLiteral("Replies and signatures")));
        groups.append(Group::create(QStringLiteral("Personal")));
        groups.append(Group::create(QStringLiteral("Code snippets")));
        groups[1]->setEnabled(false);
    }
    SpCombo const combo = Combo::create(QStringLiteral("Signature"), QStringLiteral("sig"),
        QStringLiteral("Best regards,\nAnn Smith\nSent on #{date} from #{envVar:HOSTNAME}#{cursor}"),
        QStringLiteral("Closes an e-mail."), MatchingMode::Strict);
    combo->setGroup(groups[0]);
    return combo;
}

std::unique_ptr<QWidget> sampleComboDialog()
{
    return std::make_unique<ComboDialog>(sampleCombo(), QStringLiteral("Edit Combo"));
}

std::unique_ptr<QWidget> sampleGroupListWidget()
{
    sampleCombo();
    auto widget = std::make_unique<GroupListWidget>();
    QCoreApplication::processEvents(); // selects "<All combos>"
    return widget;
}

/// A few more combos beside the sample one, used some time ago, in two groups.
void sampleComboList()
{
    ComboList& list = ComboManager::instance().comboListRef();
    if (list.size() >= 4)
        return;
    list.append(sampleCombo());
    QStringList const rows[] = { { "Address", "addr", "221B Baker Street, London" },
        { "Greeting", "hi", "Hello #{input:Name}, thanks for your message." }, { "Today", "tdy", "#{date}" },
        { "Phone", "tel", "+44 20 7946 0018" } };
    int group = 0;
    for (QStringList const& row : rows) {
        SpCombo const combo = Combo::create(row[0], row[1], row[2]);
        combo->setGroup(list.groupList()[group++ % 3]);
        combo->setLastUseDateTime(QDateTime(QDate(2025, 3, group), QTime(9, 30)));
        list.append(combo);
    }
}

std::unique_ptr<QWidget> sampleMainWindow()
{
    sampleComboList();
    auto window = std::make_unique<MainWindow>();
    QCoreApplication::processEvents(); // selects "<All combos>"
    return window;
}

/// The main window of a first start: no combo yet, only the hint on how to make one.
std::unique_ptr<QWidget> sampleEmptyMainWindow()
{
    ComboManager::instance().comboListRef().clear();
    auto window = std::make_unique<MainWindow>();
    QCoreApplication::processEvents(); // selects "<All combos>"
    return window;
}

/// The picker as it opens: the sample combos, most recently used first.
std::unique_ptr<QWidget> samplePickerWindow()
{
    sampleComboList();
    return std::make_unique<PickerWindow>(ComboManager::instance().comboListRef(), EmojiList::instance());
}

/// The "&Combos" menu as it drops down from the menu bar; it holds its table so the actions live.
std::unique_ptr<QWidget> sampleCombosMenu()
{
    sampleComboList();
    auto* table = new ComboTableWidget;
    std::unique_ptr<QWidget> menu(table->menu(nullptr));
    table->setParent(menu.get());
    table->hide();
    return menu;
}

std::unique_ptr<QWidget> sampleShortcutDialog()
{
    auto const shortcut
        = std::make_shared<Shortcut>(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Qt::Key_P);
    return std::make_unique<ShortcutDialog>(nullptr, shortcut, true);
}

/// Every kind of control the style sheets dress, so a change to a sheet can be judged at a glance.
std::unique_ptr<QWidget> controlSampler()
{
    auto dialog = std::make_unique<QDialog>();
    auto* layout = new QHBoxLayout(dialog.get());
    auto* group = new QGroupBox(QStringLiteral("Editors"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Keyword:"), new QLineEdit(QStringLiteral("sig")));
    auto* readOnly = new QLineEdit(QStringLiteral("read only"));
    readOnly->setReadOnly(true);
    form->addRow(QStringLiteral("Path:"), readOnly);
    auto* combo = new QComboBox;
    combo->addItems({ QStringLiteral("Strict"), QStringLiteral("Loose") });
    form->addRow(QStringLiteral("Matching:"), combo);
    auto* spin = new QSpinBox;
    spin->setValue(12);
    form->addRow(QStringLiteral("Delay:"), spin);
    auto* checked = new QCheckBox(QStringLiteral("Play a sound"));
    checked->setChecked(true);
    form->addRow(checked);
    form->addRow(new QCheckBox(QStringLiteral("Trigger on space")));
    auto* progress = new QProgressBar;
    progress->setValue(60);
    form->addRow(progress);
    auto* disabled = new QPushButton(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QPushButton(QStringLiteral("&Apply")));
    buttons->addWidget(disabled);
    form->addRow(buttons);
    layout->addWidget(group);
    auto* tabs = new QTabWidget;
    auto* table = new QTableWidget(6, 2);
    table->setHorizontalHeaderLabels({ QStringLiteral("Keyword"), QStringLiteral("Snippet") });
    table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < 6; ++row) {
        table->setItem(row, 0, new QTableWidgetItem(QStringLiteral("kw%1").arg(row)));
        table->setItem(row, 1, new QTableWidgetItem(QStringLiteral("Snippet number %1").arg(row)));
    }
    table->selectRow(2);
    tabs->addTab(table, QStringLiteral("Combos"));
    tabs->addTab(new QPlainTextEdit(QStringLiteral("Dear #{input:Name},\n#{cursor}")), QStringLiteral("Snippet"));
    layout->addWidget(tabs);
    dialog->resize(720, 320);
    return dialog;
}

/// The preferences dialog on its tab `tab`, in the language the row shows (the dialog applies the
/// stored language when it loads).
std::function<std::unique_ptr<QWidget>()> samplePreferencesDialog(int tab)
{
    return [tab] {
        PreferencesManager::instance().setLocale(QLocale());
        auto dialog = std::make_unique<PreferencesDialog>();
        dialog->findChild<QTabWidget*>(QStringLiteral("tabPreferences"))->setCurrentIndex(tab);
        return dialog;
    };
}

/// The progress of a large combo list read at start-up, under way.
std::unique_ptr<QWidget> sampleProgressDialog()
{
    std::unique_ptr<QProgressDialog> dialog
        = tolvu::ProgressRunner::createDialog(nullptr, QCoreApplication::translate("ComboListFile", "Varnel"),
            QCoreApplication::translate(
                "ComboListFile", "Loading the combo list. Cancel quits Varnel and leaves its files as they are."));
    dialog->setValue(420);
    return dialog;
}

QList<WindowEntry> windowTable()
{
    return {
        { QStringLiteral("AboutDialog"), [] { return std::make_unique<AboutDialog>(); }, QSize(559, 538) },
        { QStringLiteral("DebugLogWindow"), sampleDebugLogWindow, QSize(800, 400) },
        { QStringLiteral("StringListEditorDialog"), sampleStringListEditor, QSize() },
        { QStringLiteral("VariableInputDialog"),
            [] { return std::make_unique<VariableInputDialog>(QStringLiteral("Name of the customer:")); }, QSize() },
        { QStringLiteral("MessageBox"), sampleMessageBox, QSize() },
        { QStringLiteral("BackupRestoreDialog"), [] { return BackupRestoreDialog::createWithSampleContent(); },
            QSize() },
        { QStringLiteral("ComboImportDialog"), [] { return ComboImportDialog::createWithSampleContent(); }, QSize() },
        { QStringLiteral("ControlSampler"), controlSampler, QSize(720, 320), false },
        { QStringLiteral("ComboDialog"), sampleComboDialog, QSize(542, 362) },
        { QStringLiteral("GroupDialog"),
            [] {
                return std::make_unique<GroupDialog>(
                    Group::create(QStringLiteral("Work"), QStringLiteral("Replies and signatures")),
                    QStringLiteral("Edit Group"));
            },
            QSize(508, 212) },
        { QStringLiteral("GroupListWidget"), sampleGroupListWidget, QSize(249, 724) },
        { QStringLiteral("MainWindow"), sampleMainWindow, QSize(716, 481) },
        { QStringLiteral("MainWindow_empty"), sampleEmptyMainWindow, QSize(716, 481) },
        { QStringLiteral("CombosMenu"), sampleCombosMenu, QSize() },
        { QStringLiteral("PickerWindow"), samplePickerWindow, QSize(500, 250) },
        { QStringLiteral("ShortcutDialog"), sampleShortcutDialog, QSize() },
        { QStringLiteral("PreferencesDialog"), samplePreferencesDialog(0), QSize() },
        { QStringLiteral("PreferencesDialog_combos"), samplePreferencesDialog(1), QSize() },
        { QStringLiteral("PreferencesDialog_emojis"), samplePreferencesDialog(2), QSize() },
        { QStringLiteral("PreferencesDialog_appearance"), samplePreferencesDialog(3), QSize() },
        { QStringLiteral("PreferencesDialog_advanced"), samplePreferencesDialog(4), QSize() },
        { QStringLiteral("UpdateDialog"), [] { return UpdateDialog::createWithSampleContent(); }, QSize(548, 434) },
        { QStringLiteral("HelpDialog"),
            [] { return std::make_unique<HelpDialog>(HelpDialog::Topic::VariablesAndMarkers); }, QSize(760, 600) },
        { QStringLiteral("ProgressDialog"), sampleProgressDialog, QSize() },
        { QStringLiteral("HelpDialog_guide"), [] { return std::make_unique<HelpDialog>(HelpDialog::Topic::UserGuide); },
            QSize(760, 600) },
    };
}

struct ThemeEntry {
    QString name;
    bool custom;
    int theme;
};

QList<ThemeEntry> const kThemes { { QStringLiteral("light"), true, Themes::Light },
    { QStringLiteral("dark"), true, Themes::Dark }, { QStringLiteral("native"), false, Themes::Light } };

/// Distinct colours in a sparse grid of the picture: a window drawn blank has one or two.
int distinctColours(QImage const& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

QStringList const kLocales { QStringLiteral("en_US"), QStringLiteral("de_DE") };

/// The part of a screenshot's name that tells its language: none for English.
QString localeSuffix(QString const& locale)
{
    return locale == kLocales.first() ? QString() : QStringLiteral("_de");
}

/// What the samples themselves say, in no language of Varnel's.
QStringList sampleTexts()
{
    return { QStringLiteral("Applications in which snippets are typed key by key."), QStringLiteral("Reset"),
        QStringLiteral("Name of the customer:"),
        QStringLiteral("Are you sure you want to delete the selected combo?") };
}

/// Texts a German window rightly shows as the English one does: the samples' own content, names,
/// and words German shares with English.
bool isSameInBothLanguages(QString const& text)
{
    static QStringList const same { QStringLiteral("OK"), QStringLiteral("Name"), QStringLiteral("● Name"),
        QStringLiteral("Combos"), QStringLiteral("Varnel"), QStringLiteral("Emojis"), QStringLiteral("Version") };
    static QRegularExpression const noWords(QStringLiteral("^[^\\p{L}]*$"));
    bool const buildInfo = text.contains(QStringLiteral(" - Qt v")); // compiler and versions, in no language
    return same.contains(text) || noWords.match(text).hasMatch() || sampleTexts().contains(text) || buildInfo;
}

/// The picker draws its rows itself: each of their texts on its background, plain and selected.
QStringList pickerRowContrasts(QWidget const* window)
{
    auto const* delegate = window->findChild<PickerItemDelegate*>();
    if (!delegate)
        return {};
    PickerItemDelegate::Colours const& c = delegate->colours();
    QList<std::tuple<char const*, QColor, QColor>> const pairs { { "name", c.text, c.background },
        { "keyword and group", c.secondaryText, c.background },
        { "selected name", c.selectedText, c.selectedBackground },
        { "selected keyword and group", c.selectedSecondaryText, c.selectedBackground } };
    QStringList pale;
    for (auto const& [what, text, background] : pairs)
        if (testsupport::contrastRatio(text, background) < 4.5)
            pale << QStringLiteral("picker row %1: %2 on %3").arg(QLatin1String(what), text.name(), background.name());
    return pale;
}

} // namespace

class TestScreenshots : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowRenders_data();
    void windowRenders();
    void germanWindowsShowNoEnglish_data();
    void germanWindowsShowNoEnglish();
    void mainWindowWithPicker();

private:
    /// Builds window `window` of the table in `locale` and `theme` and shows it once painted.
    static std::unique_ptr<QWidget> showWindow(int window, QString const& locale, ThemeEntry const& look);

    QTemporaryDir dir_;
};

void TestScreenshots::initTestCase()
{
    QVERIFY(dir_.isValid());
    applyApplicationIdentity();
    // The editing windows read the application's combo list; no key of the desktop is watched.
    testsupport::resetEngine();
    // The German catalogues as the build lays them out beside the executable.
    setExeDirForTesting(QStringLiteral(VARNEL_BUILT_TRANSLATIONS_DIR "/.."));
    QVERIFY(QDir().mkpath(QStringLiteral(VARNEL_SCREENSHOT_DIR)));
}

void TestScreenshots::cleanupTestCase()
{
    ComboManager::resetForTesting();
    InputManager::resetForTesting();
    I18nManager::resetForTesting();
    setExeDirForTesting(QString());
}

std::unique_ptr<QWidget> TestScreenshots::showWindow(int window, QString const& locale, ThemeEntry const& look)
{
    I18nManager::instance().setLocale(QLocale(locale));
    // Set as the user would, for the windows that paint their own colours from the preferences.
    PreferencesManager::instance().setUseCustomTheme(look.custom);
    PreferencesManager::instance().setTheme(look.theme);
    Themes::applyTheme(look.custom, look.theme);

    std::unique_ptr<QWidget> widget = windowTable().at(window).build();
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget.get()))
        return nullptr;
    // On a busy machine the first paint can come late: wait until the window shows something.
    // (windowRenders() fails a window that stays blank.)
    if (!QTest::qWaitFor([&widget] { return distinctColours(widget->grab().toImage()) > 8; }, 10000))
        qWarning("the window still looks blank");
    return widget;
}

void TestScreenshots::windowRenders_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("theme");
    QList<WindowEntry> const windows = windowTable();
    for (int w = 0; w < windows.size(); ++w)
        for (QString const& locale : kLocales)
            for (int t = 0; t < kThemes.size(); ++t)
                QTest::newRow(qPrintable(windows[w].name + localeSuffix(locale) + QLatin1Char('-') + kThemes[t].name))
                    << w << locale << t;
}

void TestScreenshots::windowRenders()
{
    QFETCH(int, window);
    QFETCH(QString, locale);
    QFETCH(int, theme);
    WindowEntry const entry = windowTable().at(window);
    ThemeEntry const& look = kThemes.at(theme);
    std::unique_ptr<QWidget> const widget = showWindow(window, locale, look);
    QVERIFY(widget);
    QImage const image = widget->grab().toImage();
    QString const path
        = QStringLiteral(VARNEL_SCREENSHOT_DIR "/%1%2-%3.png").arg(entry.name, localeSuffix(locale), look.name);
    QVERIFY(image.save(path));

    QVERIFY(!image.isNull());
    QCOMPARE(image.size() / image.devicePixelRatio(), widget->size());
    if (entry.expectedSize.isValid() && locale == kLocales.first())
        QCOMPARE(widget->size(), entry.expectedSize);
    QSize const wanted = widget->minimumSizeHint().expandedTo(entry.expectedSize);
    QVERIFY2(widget->width() >= wanted.width() && widget->height() >= wanted.height(),
        qPrintable(
            QStringLiteral("%1x%2 is smaller than its layout needs").arg(widget->width()).arg(widget->height())));
    QVERIFY2(distinctColours(image) > 8, "the window looks blank");
    QStringList const clipped = testsupport::clippedTexts(widget.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(QStringLiteral("texts cut:\n") + clipped.join(QLatin1Char('\n'))));
    if (look.custom) {
        QStringList const pale = testsupport::lowContrastTexts(widget.get()) + pickerRowContrasts(widget.get());
        QVERIFY2(pale.isEmpty(), qPrintable(QStringLiteral("texts too pale:\n") + pale.join(QLatin1Char('\n'))));
    }
    widget->close();
}

void TestScreenshots::germanWindowsShowNoEnglish_data()
{
    QTest::addColumn<int>("window");
    QList<WindowEntry> const windows = windowTable();
    for (int w = 0; w < windows.size(); ++w)
        QTest::newRow(qPrintable(windows[w].name)) << w;
}

// A text the German window shows as the English one does went past the translation: through no
// tr(), or missing from the catalogue. Sample content and words that are the same in both
// languages are the exceptions.
void TestScreenshots::germanWindowsShowNoEnglish()
{
    QFETCH(int, window);
    if (!windowTable().at(window).translated)
        QSKIP("a sample of controls, not Varnel's texts");
    QStringList english;
    QStringList german;
    for (QString const& locale : kLocales) {
        std::unique_ptr<QWidget> const widget = showWindow(window, locale, kThemes.first());
        QVERIFY(widget);
        (locale == kLocales.first() ? english : german) = testsupport::visibleTexts(widget.get());
        widget->close();
    }
    QStringList untranslated;
    for (QString const& text : std::as_const(german))
        if (english.contains(text) && !isSameInBothLanguages(text))
            untranslated << text;
    QVERIFY2(untranslated.isEmpty(), qPrintable(QStringLiteral("English in German: ") + untranslated.join(" | ")));
}

// The picture at the top of the README: the main window with the picker open over it, as a user
// sees them on the screen, in English and the light theme. scripts/refresh_screenshot.sh copies it
// into docs/images/.
void TestScreenshots::mainWindowWithPicker()
{
    I18nManager::instance().setLocale(QLocale(kLocales.first()));
    PreferencesManager::instance().setUseCustomTheme(true);
    PreferencesManager::instance().setTheme(Themes::Light);
    Themes::applyTheme(true, Themes::Light);
    std::unique_ptr<QWidget> const window = sampleMainWindow();
    window->move(0, 0);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    std::unique_ptr<QWidget> const picker = samplePickerWindow();
    // Inside the window, over the lower right of the table, so the picture holds no bare screen.
    picker->move(window->width() - picker->width() - 24, window->height() - picker->height() - 24);
    picker->show();
    QVERIFY(QTest::qWaitForWindowExposed(picker.get()));
    QRect const area = window->frameGeometry().united(picker->frameGeometry());
    QPixmap shot;
    QVERIFY(QTest::qWaitFor(
        [&] {
            shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
            return distinctColours(shot.toImage()) > 8;
        },
        10000));
    QVERIFY(shot.save(QStringLiteral(VARNEL_SCREENSHOT_DIR "/readme-main-window.png")));
}

QTEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"
