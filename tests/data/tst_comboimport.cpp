/*
 * Tests ComboImport and ComboExchange with Qt Test. ComboImport::analyse takes either a ComboList
 * or a file path and sorts each incoming combo against an existing list into new combos and
 * conflicts, counted by whether the imported one is newer or older. apply then merges them under a
 * ConflictRule into a chosen group. Other slots write real files into a per-test QTemporaryDir to
 * check which CSV and JSON contents analyse accepts and with what error text, and how the CSV
 * export, the JSON export and the cheat sheet lay out their output. init gives every slot fresh
 * preferences and a fresh directory, which write relies on.
 */
#include "data/AppPaths.h"
#include "data/ComboExchange.h"
#include "data/ComboImport.h"
#include "data/ComboList.h"
#include "data/JsonKeys.h"
#include "data/PreferencesManager.h"
#include "support/EngineTestSupport.h"
#include "support/TestSupport.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Rule = ComboImport::ConflictRule;
using testsupport::comboModifiedAt;

// Two fixed modification times. The conflict case only needs earlier to come before later.
QDateTime const earlier = QDateTime(QDate(2023, 5, 1), QTime(10, 0));
QDateTime const later = QDateTime(QDate(2024, 5, 1), QTime(10, 0));

/// A combo list file as a later version would write it: indented, so it is no CSV either.
QByteArray versionElevenList()
{
    ComboList list;
    list.ensureCorrectGrouping();
    list.append(Combo::create("n", "kw", "snippet"));
    QJsonObject root = list.toJsonDocument(true).object();
    // Raises the stored format version above the 10 that the exports write, so analyse must reject
    // the file as coming from a newer version.
    root.insert(jsonkeys::fileFormatVersion, 11);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Renders each combo as keyword=snippet in list order, so comparisons also check where combos
// ended up.
QStringList keywordsAndSnippets(ComboList const& list)
{
    QStringList result;
    for (SpCombo const& combo : list)
        result.append(combo->keyword() + QLatin1Char('=') + combo->snippet());
    return result;
}

// name|keyword|snippet per combo, the form used by the file-import rows.
QStringList namesKeywordsSnippets(ComboList const& list)
{
    QStringList result;
    for (SpCombo const& combo : list)
        result.append(QStringList { combo->name(), combo->keyword(), combo->snippet() }.join(QLatin1Char('|')));
    return result;
}

} // namespace

// Registers the rule type so QTest columns and QFETCH can carry it.
Q_DECLARE_METATYPE(ComboImport::ConflictRule)

/// Import and export of combos: the three conflict rules and their counts, what a file must hold to
/// be imported, the CSV and JSON exports and the cheat sheet.
class TestComboImport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void conflictRules_data();
    void conflictRules();
    void importWithoutGroupChangesNothing();
    void conflictWhoseComboIsGoneIsSkipped();
    void analysedFiles_data();
    void analysedFiles();
    void importedCombosAreNewObjects();
    void exportFormatFollowsTheSuffix_data();
    void exportFormatFollowsTheSuffix();
    void csvRoundTrip();
    void cheatSheet();

private:
    /// The file and the existing list of the 3-new, 1-newer, 1-older case.
    void makeConflictCase(ComboList& existing, ComboList& imported) const;
    QString write(QString const& name, QByteArray const& bytes);

    // Recreated by init for every slot, so files do not carry over between slots. The old
    // directory is removed when the pointer replaces it.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestComboImport::initTestCase()
{
    applyApplicationIdentity();
}

void TestComboImport::init()
{
    PreferencesManager::resetForTesting();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// Writes the bytes to name inside the current slot's directory and returns the full path.
QString TestComboImport::write(QString const& name, QByteArray const& bytes)
{
    QString const path = dir_->filePath(name);
    testsupport::writeFile(path, bytes);
    return path;
}

void TestComboImport::makeConflictCase(ComboList& existing, ComboList& imported) const
{
    // The groups are set up first, so the existing combos land in groupList()[0], which
    // conflictRules treats as the user's own group.
    existing.ensureCorrectGrouping();
    // The existing "old" is stamped earlier and "new" later.
    for (auto const& [keyword, modified] : { std::pair { "old", earlier }, std::pair { "new", later } }) {
        existing.append(comboModifiedAt(keyword, QStringLiteral("existing"), modified, existing.groupList()));
    }
    // a, b and c exist only in the import and count as new.
    for (QString const keyword : { "a", "b", "c" })
        imported.pushBack(comboModifiedAt(keyword, QStringLiteral("imported"), later, GroupList()));
    // Newer than the existing "old"; of the same time as the existing "new", so older.
    imported.pushBack(comboModifiedAt("old", QStringLiteral("imported"), later, GroupList()));
    imported.pushBack(comboModifiedAt("new", QStringLiteral("imported"), later, GroupList()));
}

void TestComboImport::conflictRules_data()
{
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("result");
    QStringList const added { "a=imported", "b=imported", "c=imported" };
    // Skip adds only the 3 new combos. OverwriteOlder also replaces "old", whose existing stamp is
    // earlier, giving 4. Overwrite replaces both, giving 5. Replaced combos keep their place
    // before the added ones.
    QTest::newRow("skip") << Rule::Skip << 3 << QStringList { "old=existing", "new=existing" } + added;
    QTest::newRow("overwrite if older") << Rule::OverwriteOlder << 4
                                        << QStringList { "old=imported", "new=existing" } + added;
    QTest::newRow("overwrite") << Rule::Overwrite << 5 << QStringList { "old=imported", "new=imported" } + added;
}

void TestComboImport::conflictRules()
{
    QFETCH(Rule, rule);
    QFETCH(int, count);
    QFETCH(QStringList, result);
    ComboList existing;
    ComboList imported;
    makeConflictCase(existing, imported);
    // A last use on every existing combo, so the loop at the end can check that a replacing combo
    // inherits it.
    QDateTime const used(QDate(2024, 5, 6), QTime(7, 8));
    for (SpCombo const& combo : existing)
        combo->setLastUseDateTime(used);
    SpGroup const ownGroup = existing.groupList()[0];
    ComboImport import;
    import.analyse(imported, existing);
    // The analysis counts are the same for every rule; only importCount depends on the rule.
    QCOMPARE(import.newCount(), 3);
    QCOMPARE(import.newerConflictCount(), 1);
    QCOMPARE(import.olderConflictCount(), 1);
    QCOMPARE(import.importCount(rule), count);
    // The target is added to the list's groups before apply, which puts the new combos into it.
    SpGroup const target = Group::create(QStringLiteral("Imported"));
    existing.groupList().append(target);
    QVERIFY(import.apply(existing, target, rule));
    QCOMPARE(keywordsAndSnippets(existing), result);
    // New combos go into the chosen group; one that overwrites stays where the user put the one it
    // replaces, and keeps its last use.
    for (SpCombo const& combo : existing) {
        bool const replacing = combo->keyword() == QStringLiteral("old") || combo->keyword() == QStringLiteral("new");
        QCOMPARE(combo->group(), replacing ? ownGroup : target);
        if (replacing)
            QCOMPARE(combo->lastUseDateTime(), used);
    }
}

void TestComboImport::importWithoutGroupChangesNothing()
{
    ComboList existing;
    ComboList imported;
    makeConflictCase(existing, imported);
    ComboImport import;
    import.analyse(imported, existing);
    QStringList const before = keywordsAndSnippets(existing);
    QString error;
    // A null group makes apply fail with this message in error and leaves the list as it was, even
    // under Overwrite.
    QVERIFY(!import.apply(existing, nullptr, Rule::Overwrite, &error));
    QCOMPARE(error, QStringLiteral("Please select a valid group."));
    QCOMPARE(keywordsAndSnippets(existing), before);
}

void TestComboImport::conflictWhoseComboIsGoneIsSkipped()
{
    ComboList existing;
    ComboList imported;
    makeConflictCase(existing, imported);
    ComboImport import;
    import.analyse(imported, existing);
    // Removing the existing "old" after analysis makes apply skip that conflict instead of
    // re-adding it, so only "new" is replaced.
    existing.erase(0); // "old" deleted meanwhile
    QVERIFY(import.apply(existing, existing.groupList()[0], Rule::Overwrite));
    QCOMPARE(keywordsAndSnippets(existing), (QStringList { "new=imported", "a=imported", "b=imported", "c=imported" }));
}

void TestComboImport::analysedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("combos"); // name|keyword|snippet
    QString const invalid = QStringLiteral("The file is invalid.");
    QString const noData = QStringLiteral("The file does not contain importable data.");
    // Each CSV row is keyword, snippet, name, and the third column becomes the combo's name.
    QTest::newRow("three columns") << "a.csv" << QByteArray("kw,snip,Name\nk2,s2,N2") << QString()
                                   << QStringList { "Name|kw|snip", "N2|k2|s2" };
    // An empty or all-blank name falls back to the keyword, and names are trimmed (" N3 " becomes
    // "N3").
    QTest::newRow("empty or blank name takes the keyword")
        << "a.csv" << QByteArray("kw,snip,\nk2,s2,   \nk3,s3, N3 ") << QString()
        << QStringList { "kw|kw|snip", "k2|k2|s2", "N3|k3|s3" };
    // Quoted fields may hold commas, CR LF breaks and doubled quotes. The break inside a field
    // comes back as LF, and the trailing break adds no row.
    QTest::newRow("spreadsheet export")
        << "sheet.csv"
        << QByteArray("\xef\xbb\xbfsig,\"Best regards,\r\nAnn \"\"A\"\" Lee\",Signature\r\naddr,1 Main St,\r\n")
        << QString() << QStringList { "Signature|sig|Best regards,\nAnn \"A\" Lee", "addr|addr|1 Main St" };
    // A row with an empty snippet is dropped rather than failing the whole file.
    QTest::newRow("row without snippet skipped")
        << "a.csv" << QByteArray("kw,,Name\nkw,s,n") << QString() << QStringList { "n|kw|s" };
    // The complaint says what is wrong and where: the line of a CSV file, the line and column of JSON
    // (where the reader stopped, just past the fault).
    QTest::newRow("3 and 4 columns") << "a.csv" << QByteArray("a,b,c\na,b,c,d")
                                     << invalid
            + " Not all rows in the CSV file have the same number of columns: line 2 has 4, line 1 has 3."
                                     << QStringList();
    // The blank line after the final break counts as a one-column row, so the file is rejected.
    QTest::newRow("two final line breaks")
        << "a.csv" << QByteArray("a,b,c\nd,e,f\n\n")
        << invalid + " Not all rows in the CSV file have the same number of columns: line 3 has 1, line 1 has 3."
        << QStringList();
    // A four-column file, such as a cheat sheet export, is well formed but holds no importable
    // data.
    QTest::newRow("four columns (a cheat sheet)")
        << "sheet.csv" << QByteArray("\"Group\",\"Name\",\"Keyword\",\"Snippet\"\n\"g\",\"n\",\"k\",\"s\"") << noData
        << QStringList();
    QTest::newRow("empty file") << "a.csv" << QByteArray() << invalid + " The CSV file is empty." << QStringList();
    QTest::newRow("combo list of version 11") << "new.json" << versionElevenList()
                                              << invalid
            + " An error occurred while parsing the combo list file: The combo list file was created by a newer "
              "version of the application." << QStringList();
    QTest::newRow("JSON broken on its third line")
        << "list.json" << QByteArray("{\n  \"fileFormatVersion\": 10,\n  \"combos\": [,]\n}")
        << QStringLiteral("The file is invalid: illegal value at line 3, column 15.") << QStringList();
    // combos is left empty, so for this fixture only success and a positive new count are checked.
    QTest::newRow("combo list of version 10")
        << "list.json" << testsupport::readFile(testsupport::fixturePath("combolist/version10.json")) << QString()
        << QStringList();
    // A well-formed list with no combos gives the no-data message.
    QTest::newRow("combo list without combos")
        << "empty.json" << QByteArray(R"({"fileFormatVersion": 10, "combos": [], "groups": []})") << noData
        << QStringList();
}

void TestComboImport::analysedFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(QStringList, combos);
    QString const path = write(name, bytes);
    ComboList existing;
    ComboImport import;
    import.analyse(QDir::toNativeSeparators(path), existing);
    QCOMPARE(import.errorText(), error);
    // On any error nothing can be imported, whatever the rule.
    if (!error.isEmpty()) {
        QCOMPARE(import.importCount(Rule::Overwrite), 0);
        return;
    }
    QVERIFY(import.newCount() > 0);
    // Skip is enough here: existing is empty, so every combo is new.
    QVERIFY(import.apply(existing, Group::create(QStringLiteral("g")), Rule::Skip));
    if (!combos.isEmpty())
        QCOMPARE(namesKeywordsSnippets(existing), combos);
}

void TestComboImport::importedCombosAreNewObjects()
{
    ComboList source;
    source.ensureCorrectGrouping();
    SpCombo const original = Combo::create("n", "kw", "s");
    original->setGroup(source.groupList()[0]);
    source.append(original);
    QString const path = dir_->filePath(QStringLiteral("list.json"));
    QVERIFY(source.save(path, false));
    ComboList existing;
    ComboImport import;
    import.analyse(path, existing);
    SpGroup const target = Group::create(QStringLiteral("target"));
    // Imported combos get new uuids, no last use, and the chosen target group instead of the one
    // they had in the file.
    QVERIFY(import.apply(existing, target, Rule::Skip));
    QCOMPARE(existing.size(), 1);
    QVERIFY(existing[0]->uuid() != original->uuid());
    QVERIFY(existing[0]->lastUseDateTime().isNull());
    QCOMPARE(existing[0]->group(), target);
}

void TestComboImport::exportFormatFollowsTheSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("csv");
    // The suffix check ignores case. Anything else, including no suffix at all, is written as a
    // JSON combo list.
    QTest::newRow("list.csv") << "list.csv" << true;
    QTest::newRow("list.CSV") << "list.CSV" << true;
    QTest::newRow("list.txt") << "list.txt" << false;
    QTest::newRow("list.json") << "list.json" << false;
    QTest::newRow("list") << "list" << false;
}

void TestComboImport::exportFormatFollowsTheSuffix()
{
    QFETCH(QString, name);
    QFETCH(bool, csv);
    ComboList list;
    list.ensureCorrectGrouping();
    SpCombo const combo = Combo::create("Name", "kw", "snippet");
    combo->setGroup(list.groupList()[0]);
    list.append(combo);
    QString const path = dir_->filePath(name);
    QVERIFY(ComboExchange::exportToFile(list, path));
    QByteArray const bytes = testsupport::readFile(path);
    if (csv) {
        // The CSV export writes keyword, snippet, name, each quoted, with no header and no
        // trailing line break.
        QCOMPARE(bytes, QByteArray("\"kw\",\"snippet\",\"Name\""));
        return;
    }
    QJsonObject const root = QJsonDocument::fromJson(bytes).object();
    // The JSON export writes format version 10 with an empty group list and no group on its
    // combos, although this combo has one.
    QCOMPARE(root.value(jsonkeys::fileFormatVersion).toInt(), 10);
    QVERIFY(root.value(jsonkeys::groups).toArray().isEmpty());
    QVERIFY(!root.value(jsonkeys::combos).toArray().at(0).toObject().contains(jsonkeys::group));
}

void TestComboImport::csvRoundTrip()
{
    ComboList list;
    // The rows hold embedded breaks and quotes, commas, surrounding spaces, non-ASCII text and
    // values starting with =, +, @, - or an apostrophe. Each must read back unchanged apart from
    // the two adjustments below.
    for (auto const& [name, keyword, snippet] :
        { std::tuple { "Letter", "ltr", "Dear Sir,\n\nYours \"truly\",\r\nMe\n" }, std::tuple { "a, b", "\"q\"", "," },
            std::tuple { " spaced ", "sp", " lead and trail " }, std::tuple { "Emoji", "em", "é€😀" },
            std::tuple { "@SUM(A1)", "+kw", "=cmd|' /C calc'!A0" }, std::tuple { "'-1", "'kw", "'=1\n" } })
        list.append(Combo::create(name, keyword, snippet));
    QString const path = dir_->filePath(QStringLiteral("round.csv"));
    QVERIFY(ComboExchange::exportToCsvFile(list, path));
    ComboList read;
    QVERIFY(ComboExchange::readComboListFromCsvFile(path, read));
    QStringList expected = namesKeywordsSnippets(list);
    expected[0].replace(QStringLiteral("\r\n"), QStringLiteral("\n")); // read as text: CR LF is a line break
    expected[2] = QStringLiteral("spaced|sp| lead and trail "); // names are trimmed on import
    QCOMPARE(namesKeywordsSnippets(read), expected);
}

void TestComboImport::cheatSheet()
{
    ComboList list;
    SpGroup const beta = Group::create(QStringLiteral("Beta"));
    SpGroup const alpha = Group::create(QStringLiteral("alpha"));
    list.groupList().append(beta);
    list.groupList().append(alpha);
    // Groups are added as Beta then alpha, and combos in no order. The expected sheet has a header
    // row, lists the ungrouped combo first with an empty group, then sorts groups and names
    // without regard to case.
    for (auto const& [name, group] : { std::pair { "zeta", beta }, std::pair { "Beth", alpha },
             std::pair { "adam", beta }, std::pair { "none", SpGroup() } }) {
        SpCombo const combo = Combo::create(name, QStringLiteral("k"), QStringLiteral("s"));
        combo->setGroup(group);
        list.append(combo);
    }
    QString const path = dir_->filePath(QStringLiteral("sheet.csv"));
    QVERIFY(ComboExchange::exportCheatSheet(list, path));
    tolvu::CsvRows rows;
    QVERIFY(tolvu::readCsvFile(path, rows));
    QCOMPARE(rows,
        (tolvu::CsvRows { { "Group", "Name", "Keyword", "Snippet" }, { "", "none", "k", "s" },
            { "alpha", "Beth", "k", "s" }, { "Beta", "adam", "k", "s" }, { "Beta", "zeta", "k", "s" } }));
}

// Runs the slots without a GUI application, since this file uses no widgets.
QTEST_GUILESS_MAIN(TestComboImport)
#include "tst_comboimport.moc"
