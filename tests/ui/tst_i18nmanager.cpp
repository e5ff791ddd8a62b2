/*
 * Exercises the translation manager against catalogue folders laid out per test. init() resets the
 * manager and the default locale, moves the executable folder into a temporary directory and
 * empties both translation roots. Each test then writes placeholder files, or copies the German
 * catalogues the build compiled, before asking the manager to discover, validate, list or load
 * languages. Discovery tests check which locales are offered, which root wins and what is logged.
 * The others switch the locale and read texts back through the application's, Qt's and the
 * in-house library's catalogues, in dialogs and message boxes.
 */
#include "data/AppPaths.h"
#include "support/DebugLogRecorder.h"
#include "support/TestSupport.h"
#include "tolvu/widgets/DialogAnswers.h"
#include "tolvu/widgets/Dialogs.h"
#include "ui/AboutDialog.h"
#include "ui/I18nManager.h"
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// Translation folders are made in a private executable folder and the private user data folder;
// the German catalogues are the ones the build compiled.
class TestI18nManager : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void discovery_data();
    void discovery();
    void validateLocale_data();
    void validateLocale();
    void languageComboBox();
    void germanTextsInTheAboutDialogAndMessageBoxes();
    void openDialogFollowsALanguageChange();
    void selectingEnglishRemovesTheTranslators();
    void catalogueThatDoesNotLoadKeepsEnglish();
    void germanSystemLocaleLoadsTheCataloguesAtStart();

private:
    // The translation folder beside the executable, which follows the executable folder init()
    // sets.
    QString appRoot() const { return appDirTranslationDir(); }
    // Copies every file of the built de_DE folder into root/de_DE, creating the folder first.
    static void copyBuiltGermanCatalogues(QString const& root);
    // A word the catalogues translate: "light" in English, "hell" once German is loaded.
    static QString lightWord() { return QCoreApplication::translate("Themes", "light"); }

    // Holds the executable folder for the whole run.
    QTemporaryDir dir_;
};

void TestI18nManager::initTestCase()
{
    QVERIFY(dir_.isValid());
    applyApplicationIdentity();
    // Every German test relies on this catalogue having been compiled by the build.
    QVERIFY(QFileInfo::exists(QStringLiteral(VARNEL_BUILT_TRANSLATIONS_DIR "/de_DE/varnel_de_DE.qm")));
}

void TestI18nManager::init()
{
    I18nManager::resetForTesting();
    // The C locale as default, so no test starts out German unless it sets that itself.
    QLocale::setDefault(QLocale::c());
    setExeDirForTesting(dir_.filePath(QStringLiteral("exe")));
    QDir(dir_.filePath(QStringLiteral("exe"))).removeRecursively();
    // Both roots are emptied, so each test sees only the files it writes.
    QDir(userTranslationDir()).removeRecursively();
}

void TestI18nManager::cleanupTestCase()
{
    I18nManager::resetForTesting();
    // An empty path returns the executable folder to its default.
    setExeDirForTesting(QString());
}

void TestI18nManager::copyBuiltGermanCatalogues(QString const& root)
{
    QDir const built(QStringLiteral(VARNEL_BUILT_TRANSLATIONS_DIR "/de_DE"));
    QDir().mkpath(root + QStringLiteral("/de_DE"));
    for (QString const& name : built.entryList(QDir::Files))
        QVERIFY(QFile::copy(built.filePath(name), root + QStringLiteral("/de_DE/") + name));
}

void TestI18nManager::discovery_data()
{
    // Files are "<root>:<path below the root>", root "app" (beside the executable) or "user".
    QTest::addColumn<QStringList>("files");
    // Offered is the list of locale names in order; germanRoot is the root de_DE must come from,
    // empty when none; warnings must match exactly; infos counts info messages.
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("germanRoot");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<int>("infos");

    // The two catalogues that make a folder complete; Qt's own catalogue may be absent.
    QStringList const german { "app:de_DE/varnel_de_DE.qm", "app:de_DE/tolvu_de_DE.qm" };
    QTest::newRow("English only") << QStringList() << QStringList { "en_US" } << QString() << QStringList() << 0;
    QTest::newRow("German beside the executable")
        << german << QStringList { "en_US", "de_DE" } << "app" << QStringList() << 1;
    QTest::newRow("Qt catalogue is optional, the others are not")
        << QStringList { "app:de_DE/varnel_de_DE.qm", "app:de_DE/qtbase_de_DE.qm" } << QStringList { "en_US" }
        << QString() << QStringList { "An invalid or incomplete translation folder 'de_DE' was detected." } << 0;
    QTest::newRow("not a locale name is ignored silently")
        << QStringList { "user:xx/varnel_xx.qm", "user:xx/tolvu_xx.qm" } << QStringList { "en_US" } << QString()
        << QStringList() << 0;
    // Folders named by language alone are renamed to language_COUNTRY: de becomes de_DE in the
    // user root, and the existence check below finds the renamed library catalogue.
    QTest::newRow("old layout in the user folder is migrated")
        << QStringList { "user:de/varnel_de.qm", "user:de/tolvu_de.qm", "user:de/qtbase_de.qm" }
        << QStringList { "en_US", "de_DE" } << "user" << QStringList() << 1;
    // Qt's catalogue may also carry the older qt_ prefix; the folder pt is offered as pt_PT.
    QTest::newRow("old Portuguese Qt catalogue name")
        << QStringList { "user:pt/varnel_pt.qm", "user:pt/tolvu_pt.qm", "user:pt/qt_pt.qm" }
        << QStringList { "en_US", "pt_PT" } << QString() << QStringList() << 1;
    QTest::newRow("German in both roots: the executable's wins")
        << german + QStringList { "user:de_DE/varnel_de_DE.qm", "user:de_DE/tolvu_de_DE.qm" }
        << QStringList { "en_US", "de_DE" } << "app" << QStringList() << 1;
    QTest::newRow("German in the user folder only")
        << QStringList { "user:de_DE/varnel_de_DE.qm", "user:de_DE/tolvu_de_DE.qm" } << QStringList { "en_US", "de_DE" }
        << "user" << QStringList() << 1;
}

void TestI18nManager::discovery()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, offered);
    QFETCH(QString, germanRoot);
    QFETCH(QStringList, warnings);
    QFETCH(int, infos);
    for (QString const& file : files) {
        // The part before ':' picks the root and the rest is the path below it; each file holds
        // only the bytes "qm", so discovery here goes by names alone.
        QString const root
            = file.section(QLatin1Char(':'), 0, 0) == QLatin1String("app") ? appRoot() : userTranslationDir();
        QVERIFY(testsupport::writeFile(root + QLatin1Char('/') + file.section(QLatin1Char(':'), 1), "qm"));
    }
    // Created before the manager is first used, so the messages of its discovery are recorded.
    testsupport::DebugLogRecorder const log;
    I18nManager const& manager = I18nManager::instance();
    QStringList names;
    for (I18nManager::Translation const& translation : manager.availableTranslations())
        names << translation.locale.name();
    QCOMPARE(names, offered);
    // English comes first and has no folder.
    QVERIFY(manager.availableTranslations().first().folderPath.isEmpty());
    QCOMPARE(log.warnings(), warnings);
    QCOMPARE(log.messages(tolvu::DebugLogEntry::Info).size(), infos);
    if (!germanRoot.isEmpty()) {
        QString const root = germanRoot == QLatin1String("app") ? appRoot() : userTranslationDir();
        // German is the last entry; comparing QDir objects ignores differences in how the path is
        // spelt.
        QCOMPARE(QDir(manager.availableTranslations().last().folderPath), QDir(root + QStringLiteral("/de_DE")));
        QVERIFY(QFileInfo::exists(root + QStringLiteral("/de_DE/tolvu_de_DE.qm")));
    }
}

void TestI18nManager::validateLocale_data()
{
    QTest::addColumn<QLocale>("asked");
    QTest::addColumn<QLocale>("expected");
    // A locale that is on offer matches by language even when the country differs (de_AT gives
    // de_DE); an unknown language or another English falls back to plain English.
    QTest::newRow("exact") << QLocale(QStringLiteral("de_DE")) << QLocale(QStringLiteral("de_DE"));
    QTest::newRow("same language elsewhere") << QLocale(QStringLiteral("de_AT")) << QLocale(QStringLiteral("de_DE"));
    QTest::newRow("unknown language") << QLocale(QStringLiteral("ja_JP")) << QLocale(QLocale::English);
    QTest::newRow("other English") << QLocale(QStringLiteral("en_GB")) << QLocale(QLocale::English);
}

void TestI18nManager::validateLocale()
{
    QFETCH(QLocale, asked);
    QFETCH(QLocale, expected);
    copyBuiltGermanCatalogues(appRoot());
    QCOMPARE(I18nManager::instance().validateLocale(asked), expected);
}

void TestI18nManager::languageComboBox()
{
    copyBuiltGermanCatalogues(appRoot());
    I18nManager const& manager = I18nManager::instance();
    QComboBox box;
    QSignalSpy changes(&box, &QComboBox::currentIndexChanged);
    manager.fillLanguageComboBox(&box);
    // Filling the box emits no index change.
    QCOMPARE(changes.size(), 0);
    QCOMPARE(box.count(), 2);
    // Each language is listed by its own name.
    QCOMPARE(box.itemText(0), QStringLiteral("English"));
    QCOMPARE(box.itemText(1), QStringLiteral("Deutsch"));
    I18nManager::selectLocaleInComboBox(QLocale(QStringLiteral("de_DE")), &box);
    QCOMPARE(box.currentIndex(), 1);
    QCOMPARE(manager.localeFromComboBox(&box), QLocale(QStringLiteral("de_DE")));
}

void TestI18nManager::germanTextsInTheAboutDialogAndMessageBoxes()
{
    copyBuiltGermanCatalogues(appRoot());
    // German is set before the dialog is constructed, so its texts start out German.
    I18nManager::instance().setLocale(QLocale(QStringLiteral("de_DE")));
    AboutDialog about;
    QCOMPARE(about.windowTitle(), QStringLiteral("Über"));
    QCOMPARE(about.findChild<QPushButton*>(QStringLiteral("buttonClose"))->text(), QStringLiteral("&Schließen"));
    QString const text = about.findChild<QLabel*>(QStringLiteral("labelText"))->text();
    QVERIFY2(text.contains(QStringLiteral("Mitwirkenden")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Varnel v14.0")));
    // Version, colour and build year are not translated and must survive translation.
    QVERIFY(text.contains(QStringLiteral("color:#258cc0")));
    QVERIFY(text.contains(AboutDialog::buildYear()));
    // Qt's own texts come from Qt's catalogue, the in-house library's from its own.
    QMessageBox box(
        QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"), QMessageBox::Yes | QMessageBox::No);
    // Qt's button texts come from Qt's catalogue.
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
    tolvu::DialogAnswers answers;
    // Queues the answer, so the box is only recorded, with its check box text.
    answers.nextQuestionWithCheckBox(QMessageBox::Yes, true);
    tolvu::Dialogs::questionWithCheckBox(nullptr, QStringLiteral("t"), QStringLiteral("q"));
    QCOMPARE(answers.shown().last().checkBoxText, QStringLiteral("Nicht mehr fragen"));
}

void TestI18nManager::openDialogFollowsALanguageChange()
{
    copyBuiltGermanCatalogues(appRoot());
    I18nManager::instance().setLocale(QLocale(QLocale::English));
    AboutDialog about;
    about.show();
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    I18nManager::instance().setLocale(QLocale(QStringLiteral("de_DE")));
    // The language change reaches the open dialog; QTRY allows it to arrive through the event
    // loop.
    QTRY_COMPARE(about.windowTitle(), QStringLiteral("Über"));
    QString const text = about.findChild<QLabel*>(QStringLiteral("labelText"))->text();
    // Retranslation keeps the version, colour and build year in the text.
    QVERIFY(text.contains(QStringLiteral("v14.0")) && text.contains(QStringLiteral("258cc0")));
    QVERIFY(text.contains(AboutDialog::buildYear()));
}

void TestI18nManager::selectingEnglishRemovesTheTranslators()
{
    copyBuiltGermanCatalogues(appRoot());
    I18nManager& manager = I18nManager::instance();
    manager.setLocale(QLocale(QStringLiteral("de_DE")));
    // German is in effect before the switch.
    QCOMPARE(lightWord(), QStringLiteral("hell"));
    // The catalogues are gone: English needs none of them.
    QDir(appRoot()).removeRecursively();
    manager.setLocale(QLocale(QLocale::English));
    QCOMPARE(lightWord(), QStringLiteral("light"));
    // The default locale follows the chosen one.
    QCOMPARE(QLocale(), QLocale(QLocale::English));
}

// On a German desktop the default locale is German before anything was loaded: the first
// setLocale() must still load the catalogues.
void TestI18nManager::germanSystemLocaleLoadsTheCataloguesAtStart()
{
    copyBuiltGermanCatalogues(appRoot());
    // The default locale is already German, so setLocale() must not treat de_DE as already active.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    I18nManager::instance().setLocale(QLocale(QStringLiteral("de_DE")));
    QCOMPARE(lightWord(), QStringLiteral("hell"));
    // A text of another context, from the application catalogue, is German too.
    QCOMPARE(QCoreApplication::translate("GroupList", "Default Group"), QStringLiteral("Standardgruppe"));
}

void TestI18nManager::catalogueThatDoesNotLoadKeepsEnglish()
{
    copyBuiltGermanCatalogues(appRoot());
    // The library catalogue is replaced by a file that cannot load.
    QString const broken = appRoot() + QStringLiteral("/de_DE/tolvu_de_DE.qm");
    QFile::remove(broken);
    QVERIFY(testsupport::writeFile(broken, "not a catalogue"));
    testsupport::DebugLogRecorder const log;
    tolvu::DialogAnswers answers;
    // Queues an acknowledgement for the critical box.
    answers.nextCritical();
    I18nManager::instance().setLocale(QLocale(QStringLiteral("de_DE")));
    QString const message = QStringLiteral("Could not load the following Qt translation file:'%1'").arg(broken);
    // One error names the file, and the same message is shown once in a box titled "Error".
    QCOMPARE(log.errors(), QStringList { message });
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.shown().first().title, QStringLiteral("Error"));
    QCOMPARE(answers.shown().first().text, QStringLiteral("Cannot load translation:\n") + message);
    // The intact application catalogue is not in effect either, and Qt's buttons stay English: a
    // failed load leaves the whole language English.
    QCOMPARE(lightWord(), QStringLiteral("light"));
    QMessageBox box(
        QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"), QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
}

QTEST_MAIN(TestI18nManager)
#include "tst_i18nmanager.moc"
