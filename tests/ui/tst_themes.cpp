/*
 * Checks the application's theming: which style sheets Themes::applyTheme joins for each choice of
 * custom theme and theme number, that a stored out-of-range theme falls back to Light, that
 * changing the preferences restyles a window already on screen, that a missing sheet logs a
 * warning and empties the style, and the theme combo box's items and round trip. Expected text is
 * read straight from the resources through sheet(), so the comparisons follow whatever the sheets
 * hold. Each test starts from an empty preference store and no application style sheet, as set up
 * in init().
 */
#include "data/AppPaths.h"
#include "data/PreferencesManager.h"
#include "resources/ResourcePaths.h"
#include "support/DebugLogRecorder.h"
#include "ui/Themes.h"
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QIcon>
#include <QImageReader>
#include <QtTest>

class TestThemes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void styleSheetOfEachChoice_data();
    void styleSheetOfEachChoice();
    void storedThemeOutsideTheRangeGivesLight();
    void switchingTheThemeRestylesOpenWindows();
    void missingSheetLogsAWarningAndClearsTheStyle();
    void themeComboBox();
    void embeddedImages_data();
    void embeddedImages();

private:
    static QString sheet(QString const& name);
    static QColor backgroundOf(QWidget& window);

    // Owns a temporary folder whose "exe" path is given to setExeDirForTesting in initTestCase and
    // cleared in cleanupTestCase; the folder is deleted with the test object.
    QTemporaryDir dir_;
};

void TestThemes::initTestCase()
{
    // Everything after relies on this folder, so the run stops here if it could not be created.
    QVERIFY(dir_.isValid());
    applyApplicationIdentity();
    setExeDirForTesting(dir_.filePath(QStringLiteral("exe")));
}

void TestThemes::init()
{
    // The preferences are reset and their store cleared, and the application style sheet emptied,
    // so no test sees what the previous one applied.
    PreferencesManager::resetForTesting();
    PreferencesManager::openStore()->clear();
    qApp->setStyleSheet(QString());
}

void TestThemes::cleanupTestCase()
{
    PreferencesManager::resetForTesting();
    setExeDirForTesting(QString());
}

QString TestThemes::sheet(QString const& name)
{
    // Gives the sheet's text, or an empty string when the resource cannot be opened.
    QFile file(resources::styleSheet(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QColor TestThemes::backgroundOf(QWidget& window)
{
    // Renders the window and samples its centre pixel; for the 120×80 dialog below that is (60,
    // 40), plain background since the dialog has no children.
    QImage const image = window.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

void TestThemes::styleSheetOfEachChoice_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("theme");
    QTest::addColumn<QStringList>("sheets");
    // With a custom theme the Common sheet is joined with the theme's own; 7 is not a known theme
    // and the test expects Light; without a custom theme the number is ignored and only NoCustom
    // applies.
    QTest::newRow("light") << true << 0 << QStringList { "Common", "Light" };
    QTest::newRow("dark") << true << 1 << QStringList { "Common", "Dark" };
    QTest::newRow("any other number is light") << true << 7 << QStringList { "Common", "Light" };
    QTest::newRow("no custom theme") << false << 1 << QStringList { "NoCustom" };
}

void TestThemes::styleSheetOfEachChoice()
{
    QFETCH(bool, custom);
    QFETCH(int, theme);
    QFETCH(QStringList, sheets);
    QStringList expected;
    for (QString const& name : sheets) {
        expected << sheet(name);
        // An unreadable sheet gives an empty string and could make an empty result match, so each
        // expected sheet must have content.
        QVERIFY2(!expected.last().isEmpty(), qPrintable(name));
    }
    Themes::applyTheme(custom, theme);
    // The sheets are expected joined by one newline, so Common then Light becomes the Common text,
    // a newline, then the Light text.
    QCOMPARE(qApp->styleSheet(), expected.join(QLatin1Char('\n')));
}

void TestThemes::storedThemeOutsideTheRangeGivesLight()
{
    // Writes the raw value into the store before instance() is asked for, so the out-of-range 7
    // never passes through setTheme.
    PreferencesManager::openStore()->setValue(QStringLiteral("Theme"), 7);
    PreferencesManager& preferences = PreferencesManager::instance();
    // followPreferences is called before the preferences are applied; the test expects the applied
    // style to reflect the stored value.
    Themes::followPreferences();
    preferences.applyThemeAndLocale();
    QCOMPARE(qApp->styleSheet(), sheet(QStringLiteral("Common")) + QLatin1Char('\n') + sheet(QStringLiteral("Light")));
}

void TestThemes::switchingTheThemeRestylesOpenWindows()
{
    Themes::followPreferences();
    PreferencesManager& preferences = PreferencesManager::instance();
    preferences.applyThemeAndLocale();
    QDialog window;
    window.resize(120, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // With default preferences the window shows the light background; after setTheme(Dark) the
    // same window, not reshown, shows the dark one.
    QCOMPARE(backgroundOf(window), QColor(QStringLiteral("#eeeeee")));
    preferences.setTheme(Themes::Dark);
    QCOMPARE(backgroundOf(window), QColor(QStringLiteral("#373737")));
    // Turning the custom theme off leaves only the NoCustom sheet, and the background then matches
    // the palette's Window colour.
    preferences.setUseCustomTheme(false);
    QCOMPARE(qApp->styleSheet(), sheet(QStringLiteral("NoCustom")));
    QCOMPARE(backgroundOf(window), window.palette().color(QPalette::Window));
}

void TestThemes::missingSheetLogsAWarningAndClearsTheStyle()
{
    // A theme is applied first so the style sheet is non-empty, which gives the final emptiness
    // check its meaning.
    Themes::applyTheme(true, Themes::Dark);
    // Records warnings only from here on, so the applyTheme above adds none.
    testsupport::DebugLogRecorder const log;
    QString const missing = QStringLiteral(":/MainWindow/Resources/StyleMissing.qss");
    // The first path exists and the second does not: the call returns false, logs one warning
    // naming the missing path, and leaves no style sheet rather than Common alone.
    QVERIFY(!Themes::applyStyleSheets({ resources::styleSheet(QStringLiteral("Common")), missing }));
    QCOMPARE(log.warnings(), QStringList { QStringLiteral("Could not load stylesheet %1").arg(missing) });
    QVERIFY(qApp->styleSheet().isEmpty());
}

void TestThemes::themeComboBox()
{
    QComboBox box;
    // The spy shows that filling the box emits no currentIndexChanged.
    QSignalSpy changes(&box, &QComboBox::currentIndexChanged);
    Themes::fillThemeComboBox(&box);
    QCOMPARE(changes.size(), 0);
    QCOMPARE(box.count(), 2);
    QCOMPARE(box.itemText(0), QStringLiteral("Light"));
    QCOMPARE(box.itemText(1), QStringLiteral("Dark"));
    // Item data holds the theme number; selecting by number and reading it back must agree for
    // both themes.
    QCOMPARE(box.itemData(1).toInt(), 1);
    Themes::selectThemeInComboBox(1, &box);
    QCOMPARE(Themes::themeFromComboBox(&box), 1);
    Themes::selectThemeInComboBox(0, &box);
    QCOMPARE(Themes::themeFromComboBox(&box), 0);
}

void TestThemes::embeddedImages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("icon") << resources::applicationIcon() << QSize(256, 256);
    QTest::newRow("paused icon") << resources::pausedApplicationIcon() << QSize(256, 256);
    QTest::newRow("logo") << resources::logo128() << QSize(128, 128);
    QTest::newRow("arrow down") << QStringLiteral(":/MainWindow/Resources/ArrowDown.png") << QSize(12, 8);
    QTest::newRow("arrow up") << QStringLiteral(":/MainWindow/Resources/ArrowUp.png") << QSize(12, 8);
}

void TestThemes::embeddedImages()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QIcon const icon(path);
    QVERIFY(!icon.isNull());
    // actualSize is capped by the largest image the icon holds, so asking for 512×512 gives each
    // file's full size, 256×256 for the application icons.
    QCOMPARE(icon.actualSize(QSize(512, 512)), size);
    // Other files are checked for size alone; .ico files also for their image count and a 16×16
    // size.
    if (path.endsWith(QLatin1String(".ico"))) {
        // Small sizes are drawn for themselves, not scaled down from the largest.
        QCOMPARE(QImageReader(path).imageCount(), 7);
        QCOMPARE(icon.actualSize(QSize(16, 16)), QSize(16, 16));
    }
}

QTEST_MAIN(TestThemes)
#include "tst_themes.moc"
