/*
 * Tests a combo list that reads and writes JSON files and also serves as a Qt table model. Fixture
 * files from the combolist folder go through load(), which resets the model and reports success, a
 * wrapped error message and whether the file used an older format. The slots then check the names,
 * groups and logged messages that result. Other slots save into a temporary folder shared by the
 * whole case and parse the result back. They also probe the model's data, header, flag and drag
 * methods, and exercise appending, lookup, copying and erasing.
 */
#include "data/AppPaths.h"
#include "data/ComboList.h"
#include "data/DragAndDropData.h"
#include "support/DebugLogRecorder.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Resolves a name inside the combolist fixture folder, e.g. "version10.json" becomes the fixture
// path of "combolist/version10.json".
QString fixture(QString const& name)
{
    return testsupport::fixturePath(QStringLiteral("combolist/") + name);
}

// Builds the message load() reports for a parse failure by putting the fixed parsing sentence
// before the detail; the missing-file message is not built this way.
QString wrapped(QString const& message)
{
    return QStringLiteral("An error occurred while parsing the combo list file: ") + message;
}

// An unreadable or non-object file parses to an empty object, so comparisons against it fail
// instead of crashing.
QJsonObject savedRoot(QString const& path)
{
    return QJsonDocument::fromJson(testsupport::readFile(path)).object();
}

} // namespace

/// The combo list: reading and writing whole files in every version, grouping repair, and the table
/// model with its drag data.
class TestComboList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void loadingFiles_data();
    void loadingFiles();
    void groupingRepair_data();
    void groupingRepair();
    void saveRoundTrip();
    void savingWithoutGroups();
    void saveFailures();
    void tableModel();
    void snippetCellsShowOnlyTheStart_data();
    void snippetCellsShowOnlyTheStart();
    void dragData();
    void listOperations();

private:
    // Lives for the whole case, so files saved by one slot stay for the next; saveRoundTrip counts
    // exactly one file here, which holds only while it is the first slot to save.
    QTemporaryDir dir_;
};

void TestComboList::initTestCase()
{
    applyApplicationIdentity();
    // Every saving slot writes into this folder, so a failure here stops the whole case.
    QVERIFY(dir_.isValid());
}

void TestComboList::loadingFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message"); // null: the load succeeds
    // True when load() must report the file as an older format.
    QTest::addColumn<bool>("older");
    QTest::addColumn<QStringList>("comboNames");
    QTest::addColumn<int>("groupCount");
    QTest::addColumn<QStringList>("logged");
    // A sound version 10 file gives both combos and both groups with nothing logged.
    QTest::newRow("version 10") << "version10.json" << QString() << false << QStringList { "Hello", "Signature" } << 2
                                << QStringList();
    // Version 2 is reported as older and its groups are not read, so the group list stays empty.
    QTest::newRow("version 2, groups ignored")
        << "version2.json" << QString() << true << QStringList { "Address", "Phone" } << 0 << QStringList();
    // A combo naming a group that is not in the file still loads, with one warning, and both
    // groups are kept.
    QTest::newRow("unknown group") << "unknownGroup.json" << QString() << false << QStringList { "Orphan" } << 2
                                   << QStringList {
                                          "While parsing combo file, a combo with an invalid group was found."
                                      };
    // The second combo with a repeated UUID is refused with one error, so only the first copy
    // remains.
    QTest::newRow("duplicate uuid") << "duplicateUuids.json" << QString() << false << QStringList { "First copy" } << 1
                                    << QStringList { "Cannot add combo (duplicate or keyword conflict)." };
    // Rows from here on fail to load; their names and group count are never checked because the
    // slot returns after the error comparison.
    QTest::newRow("version 11") << "version11.json"
                                << wrapped("The combo list file was created by a newer version of the application.")
                                << false << QStringList() << 0 << QStringList();
    QTest::newRow("version as string") << "versionAsString.json"
                                       << wrapped("The combo list file does not specify its version number.") << false
                                       << QStringList() << 0 << QStringList();
    QTest::newRow("not json") << "notJson.json" << wrapped("The combo list file is invalid.") << false << QStringList()
                              << 0 << QStringList();
    QTest::newRow("truncated") << "truncated.json" << wrapped("The combo list file is invalid.") << false
                               << QStringList() << 0 << QStringList();
    QTest::newRow("groups not array") << "groupsNotArray.json" << wrapped("The list of groups is not a valid array")
                                      << false << QStringList() << 0 << QStringList();
    QTest::newRow("group without name") << "groupWithoutName.json"
                                        << wrapped("The group list contains an invalid group.") << false
                                        << QStringList() << 0 << QStringList();
    QTest::newRow("combos not array") << "combosNotArray.json" << wrapped("The list of combos is not a valid array")
                                      << false << QStringList() << 0 << QStringList();
    QTest::newRow("combo not object") << "comboNotObject.json"
                                      << wrapped("The combo list array contains an invalid combo.") << false
                                      << QStringList() << 0 << QStringList();
    QTest::newRow("combo without snippet")
        << "comboWithoutSnippet.json" << wrapped("One of the combo in the list is invalid") << false << QStringList()
        << 0 << QStringList();
    // The missing-file message is not wrapped and shows the path with native separators.
    QTest::newRow("missing file")
        << "absent.json"
        << QStringLiteral("Could not open file for reading: '%1'").arg(QDir::toNativeSeparators(fixture("absent.json")))
        << false << QStringList() << 0 << QStringList();
}

void TestComboList::loadingFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(bool, older);
    QFETCH(QStringList, comboNames);
    QFETCH(int, groupCount);
    QFETCH(QStringList, logged);
    ComboList list;
    // This combo must not appear among the names after a successful load, which proves that load
    // replaces the contents instead of merging into them.
    list.append(Combo::create("previous", "p", "replaced by the load"));
    QSignalSpy const reset(&list, &QAbstractItemModel::modelReset);
    // Starts at the opposite of the expected flag, so the later comparison proves that load()
    // wrote it.
    bool inOlderFormat = !older;
    QString error;
    // Records only the warnings and errors logged from here on, that is, those of the load.
    testsupport::DebugLogRecorder const log;
    QCOMPARE(list.load(fixture(file), &inOlderFormat, &error), message.isNull());
    QCOMPARE(error, message);
    // A model reset is expected for failed loads as well as successful ones.
    QVERIFY(reset.count() >= 1);
    if (!message.isNull())
        return;
    QCOMPARE(inOlderFormat, older);
    QStringList names;
    for (SpCombo const& combo : list)
        names << combo->name();
    QCOMPARE(names, comboNames);
    QCOMPARE(list.groupList().size(), groupCount);
    // Warnings come first and errors after them, and together they must match exactly; e.g. the
    // duplicate-UUID row expects one error and no warning.
    QCOMPARE(log.warnings() + log.errors(), logged);
}

void TestComboList::groupingRepair_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QStringList>("groupOfEachCombo");
    // Version 2 has no groups, so both combos end up in a newly created group named "Default
    // Group".
    QTest::newRow("version 2") << "version2.json" << true << QStringList { "Default Group", "Default Group" };
    // The orphan combo is moved into the group named "First".
    QTest::newRow("unknown group") << "unknownGroup.json" << true << QStringList { "First" };
    // A file whose grouping is already correct must report no change.
    QTest::newRow("sound file") << "version10.json" << false << QStringList { "Main", "Mail" };
}

void TestComboList::groupingRepair()
{
    QFETCH(QString, file);
    QFETCH(bool, changed);
    QFETCH(QStringList, groupOfEachCombo);
    ComboList list;
    QVERIFY(list.load(fixture(file)));
    // Combos changed by the repair must carry a modification time at or after this moment, with a
    // one-second margin.
    QDateTime const loaded = QDateTime::currentDateTime();
    // Starts at the opposite value, so the comparison proves that ensureCorrectGrouping wrote the
    // flag.
    bool wasChanged = !changed;
    list.ensureCorrectGrouping(&wasChanged);
    QCOMPARE(wasChanged, changed);
    QStringList groups;
    for (SpCombo const& combo : list) {
        groups << combo->group()->name();
        // Each combo's group must be found by UUID in the list's own group list, not merely carry
        // a name.
        QVERIFY(list.groupList().findByUuid(combo->group()->uuid()) != list.groupList().end());
        if (changed)
            QVERIFY(combo->modificationDateTime() >= loaded.addMSecs(-1000));
    }
    QCOMPARE(groups, groupOfEachCombo);
}

void TestComboList::saveRoundTrip()
{
    ComboList list;
    QVERIFY(list.load(fixture("version10.json")));
    QString const path = dir_.filePath("roundTrip.json");
    QString error;
    // With true, the groups and each combo's group reference are saved; savingWithoutGroups covers
    // false.
    QVERIFY2(list.save(path, true, &error), qPrintable(error));
    QByteArray const bytes = testsupport::readFile(path);
    QVERIFY(bytes.contains("\n    \"combos\": [")); // indented
    QJsonObject const root = savedRoot(path);
    QCOMPARE(root["fileFormatVersion"].toInt(), 10);
    // The saved object equals the fixture's object key for key, so loading and then saving a
    // version 10 file neither loses nor adds anything.
    QCOMPARE(root, QJsonDocument::fromJson(testsupport::readFile(fixture("version10.json"))).object());
    QVERIFY(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size() == 1); // no temporary file left

    ComboList again;
    bool older = true;
    // Reading the saved file back reports the current format and gives an identical JSON document.
    QVERIFY(again.load(path, &older));
    QVERIFY(!older);
    QCOMPARE(again.toJsonDocument(true), list.toJsonDocument(true));
}

void TestComboList::savingWithoutGroups()
{
    ComboList list;
    QVERIFY(list.load(fixture("version10.json")));
    QString const path = dir_.filePath("noGroups.json");
    QVERIFY(list.save(path, false));
    QJsonObject const root = savedRoot(path);
    // Without groups, "groups" is written as an empty array instead of being left out, and both
    // combos are still written.
    QCOMPARE(root["groups"].toArray(), QJsonArray());
    QCOMPARE(root["combos"].toArray().size(), 2);
    for (QJsonValue const& combo : root["combos"].toArray())
        QVERIFY(!combo.toObject().contains("group"));
}

void TestComboList::saveFailures()
{
    ComboList list;
    list.append(Combo::create("n", "kw", "s"));
    QString const inMissingFolder = dir_.filePath("missing/comboList.json");
    QString error;
    // The parent folder does not exist and save does not create it; the error names the path with
    // native separators.
    QVERIFY(!list.save(inMissingFolder, true, &error));
    QCOMPARE(
        error, QStringLiteral("Could not open file for writing: '%1'").arg(QDir::toNativeSeparators(inMissingFolder)));

    // A folder in the way of the file: the save fails and the folder is left alone.
    QString const blocked = dir_.filePath("blocked.json");
    // The target path is a folder with content, so the save must fail without removing it.
    QVERIFY(QDir().mkpath(blocked + "/inside"));
    QVERIFY(!list.save(blocked, true, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(blocked + "/inside").isDir());
}

void TestComboList::tableModel()
{
    ComboList list;
    QVERIFY(list.load(fixture("version10.json")));
    QCOMPARE(list.rowCount(), 2);
    QCOMPARE(list.columnCount(), 6);
    QStringList headers;
    for (int column = 0; column < 6; ++column)
        headers << list.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(headers, QStringList({ "Name", "Keyword", "Snippet", "Created", "Modified", "Last Used" }));
    // Only horizontal display headers exist; vertical headers and other roles give an invalid
    // value.
    QVERIFY(!list.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    QVERIFY(!list.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

    // Row 0 is the "Hello" combo from the fixture.
    SpCombo const hello = list[0];
    QCOMPARE(list.data(list.index(0, ComboList::KeywordColumn), Qt::DisplayRole).toString(), QStringLiteral("hi"));
    // The snippet tooltip gives the full text, while the display gives only the preview tested in
    // snippetCellsShowOnlyTheStart.
    QCOMPARE(list.data(list.index(0, ComboList::SnippetColumn), Qt::ToolTipRole).toString(), hello->snippet());
    // Date columns use the system locale: the short format for display and the long format for
    // tooltips.
    QString const shortPattern = QLocale::system().dateTimeFormat(QLocale::ShortFormat);
    QString const longPattern = QLocale::system().dateTimeFormat(QLocale::LongFormat);
    QCOMPARE(list.data(list.index(0, ComboList::CreatedColumn), Qt::DisplayRole).toString(),
        hello->creationDateTime().toString(shortPattern));
    QCOMPARE(list.data(list.index(0, ComboList::ModifiedColumn), Qt::ToolTipRole).toString(),
        hello->modificationDateTime().toString(longPattern));
    QModelIndex const lastUsed = list.index(0, ComboList::LastUsedColumn);
    // A combo that has never been used shows an empty cell and an empty tooltip.
    QCOMPARE(list.data(lastUsed, Qt::DisplayRole).toString(), QString()); // never used
    QCOMPARE(list.data(lastUsed, Qt::ToolTipRole).toString(), QString());
    QDateTime const used(QDate(2024, 1, 31), QTime(23, 59));
    hello->setLastUseDateTime(used);
    // The new use time appears without any reload, because data() reads the combo on each call.
    QCOMPARE(list.data(lastUsed, Qt::DisplayRole).toString(), used.toString(shortPattern));

    QCOMPARE(list.data(list.index(0, 3), Qt::UserRole).toInt(), 0);
    // UserRole + 1 carries the combo's shared pointer, the same object as list[0].
    QCOMPARE(list.data(list.index(0, 3), Qt::UserRole + 1).value<SpCombo>(), hello);
    // An enabled combo in an enabled group gets no foreground color.
    QVERIFY(!list.data(list.index(0, 0), Qt::ForegroundRole).isValid());
    // The second combo is itself disabled and sits in a disabled group.
    QCOMPARE(list.data(list.index(1, 2), Qt::ForegroundRole).value<QColor>(), disabledItemColor());
    list[1]->setEnabled(true);
    // The disabled color stays while either the combo or its group is disabled, and goes only when
    // both are enabled.
    QVERIFY(list.data(list.index(1, 2), Qt::ForegroundRole).isValid()); // group still disabled
    list[1]->group()->setEnabled(true);
    QVERIFY(!list.data(list.index(1, 2), Qt::ForegroundRole).isValid());
    // A row past the end gives an invalid value instead of failing.
    QVERIFY(!list.data(list.index(2, 0), Qt::DisplayRole).isValid());

    // Rows can be dragged but the root index cannot, and only move drops are accepted.
    QVERIFY(list.flags(list.index(0, 0)) & Qt::ItemIsDragEnabled);
    QVERIFY(!(list.flags(QModelIndex()) & Qt::ItemIsDragEnabled));
    QCOMPARE(list.mimeTypes(), QStringList { "application/x-halvexuuidlist" });
    QCOMPARE(list.supportedDropActions(), Qt::MoveAction);
}

void TestComboList::snippetCellsShowOnlyTheStart_data()
{
    // A single horizontal ellipsis character ends every cut preview.
    QString const ellipsis(QChar(0x2026));
    QString const face = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    QTest::addColumn<QString>("snippet");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("one short line") << "Kind regards"
                                    << "Kind regards"
                                    << "Kind regards";
    QTest::newRow("several lines") << "Dear Sir,\nthanks"
                                   << "Dear Sir," + ellipsis << "Dear Sir,\nthanks";
    QTest::newRow("Windows line ends") << "Line one\r\nLine two"
                                       << "Line one" + ellipsis << "Line one\r\nLine two";
    QTest::newRow("leading empty lines") << "\n\r\nAddress\nStreet"
                                         << "Address" + ellipsis << "\n\r\nAddress\nStreet";
    QTest::newRow("nothing after the line break") << "Regards\n\n"
                                                  << "Regards"
                                                  << "Regards\n\n";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    // 300 characters is the limit for the first line: exactly 300 are shown whole, 301 are cut to
    // 300 plus the ellipsis.
    QTest::newRow("line of exactly 300") << QString(300, 'a') << QString(300, 'a') << QString(300, 'a');
    QTest::newRow("line of 301") << QString(301, 'a') << QString(300, 'a') + ellipsis << QString(301, 'a');
    QTest::newRow("line of 300 and more lines")
        << QString(300, 'a') + "\nb" << QString(300, 'a') + ellipsis << QString(300, 'a') + "\nb";
    QTest::newRow("cut before a surrogate pair")
        << QString(299, 'a') + face + "b" << QString(299, 'a') + ellipsis << QString(299, 'a') + face + "b";
    QTest::newRow("ten megabytes on one line")
        << QString(10'000'000, 'x') << QString(300, 'x') + ellipsis << QString(2000, 'x') + ellipsis;
    QTest::newRow("ten megabytes of lines")
        << QString("line\n").repeated(2'000'000) << "line" + ellipsis << QString("line\n").repeated(400) + ellipsis;
}

// A snippet can be megabytes long; the table is given a preview to draw and measure, never the
// whole text.
void TestComboList::snippetCellsShowOnlyTheStart()
{
    QFETCH(QString, snippet);
    QFETCH(QString, shown);
    QFETCH(QString, toolTip);
    ComboList list;
    QVERIFY(list.append(Combo::create("name", "kw", snippet)));
    QModelIndex const cell = list.index(0, ComboList::SnippetColumn);
    QCOMPARE(list.data(cell, Qt::DisplayRole).toString(), shown);
    QCOMPARE(list.data(cell, Qt::ToolTipRole).toString(), toolTip);
    QCOMPARE(list[0]->snippet(), snippet);
}

void TestComboList::dragData()
{
    ComboList list;
    QVERIFY(list.load(fixture("version10.json")));
    // A selection of whole rows: only column 0 counts, in selection order.
    QModelIndexList const selection { list.index(1, 0), list.index(1, 1), list.index(0, 2), list.index(0, 0) };
    // The caller owns the returned mime data, so unique_ptr frees it.
    std::unique_ptr<QMimeData> const data(list.mimeData(selection));
    QVERIFY(data);
    // Column-0 entries give rows 1 then 0, in selection order, and the other columns are ignored.
    QCOMPARE(uuidListFromMimeData(data.get()), QList<QUuid>({ list[1]->uuid(), list[0]->uuid() }));
    // A selection with no column-0 index, or an empty selection, gives no mime data at all.
    QVERIFY(!list.mimeData({ list.index(0, 1) }));
    QVERIFY(!list.mimeData({}));
}

void TestComboList::listOperations()
{
    ComboList list;
    // Creates a default group first, so "other" becomes group index 1.
    list.groupList().ensureNotEmpty();
    SpGroup const other = Group::create("Other");
    list.groupList().append(other);
    SpCombo const a = Combo::create("a", "Kw", "s");
    // b and c share the keyword "kw", which differs from a's "Kw" only in case; all three appends
    // still succeed.
    SpCombo const b = Combo::create("b", "kw", "s");
    SpCombo const c = Combo::create("c", "kw", "s");
    a->setGroup(other);
    c->setGroup(Group::create(other->toJsonObject(), 10)); // same UUID, other object
    for (SpCombo const& combo : { a, b, c })
        QVERIFY(list.append(combo));
    testsupport::DebugLogRecorder const log;
    // Adding b again and adding null are both refused, and each logs one error.
    QVERIFY(!list.append(b));
    QVERIFY(!list.append(nullptr));
    QCOMPARE(log.errors().size(), 2);
    QCOMPARE(log.errors().front(), QStringLiteral("Cannot add combo (duplicate or keyword conflict)."));
    // With b and c both on "kw", the lookup returns b, the first of them; matching is
    // case-sensitive, so "KW" finds nothing.
    QCOMPARE(*list.findByKeyword("kw"), b);
    QVERIFY(list.findByKeyword("KW") == list.end());
    QCOMPARE(*list.findByUuid(c->uuid()), c);

    QSignalSpy const edited(&list, &QAbstractItemModel::dataChanged);
    // Marking row 1 as edited emits one dataChanged that spans columns 0 to 5 of that row.
    list.markComboAsEdited(1);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.at(0).at(0).toModelIndex(), list.index(1, 0));
    QCOMPARE(edited.at(0).at(1).toModelIndex(), list.index(1, 5));

    ComboList const copy(list);
    // The copy holds the same combo and group objects, yet stays a separate list: it keeps all 3
    // combos after the erase below.
    QCOMPARE(copy[0], a);
    QCOMPARE(copy.groupList()[1], other);

    QSignalSpy const removed(&list, &QAbstractItemModel::rowsRemoved);
    // Removes a and also c, even though c's group is a different object, emitting one rowsRemoved
    // per combo.
    list.eraseCombosOfGroup(other);
    QCOMPARE(removed.count(), 2);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0], b);
    QCOMPARE(copy.size(), 3);

    // clear() also empties the group list.
    list.clear();
    QVERIFY(list.isEmpty());
    QVERIFY(list.groupList().isEmpty());
}

QTEST_MAIN(TestComboList)
#include "tst_combolist.moc"
