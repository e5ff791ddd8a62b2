/*
 * Tests Group's JSON reading and writing and its modification stamps, and GroupList as a list
 * model whose row 0 is an "<All combos>" row ahead of the groups, so model row = group index + 1.
 * Groups are read from objects built by groupObject, with 10 or 3 as the version argument. Drag
 * and drop carries either a four-byte group index or a list of uuids in MIME data. The tests check
 * both codecs, drops between rows and drops of combos onto a group, and the item flags that change
 * while combos are dragged. The last test builds and refills group menus.
 */
#include "data/ComboList.h"
#include "data/DragAndDropData.h"
#include "data/GroupList.h"
#include "support/DebugLogRecorder.h"
#include "ui/GroupMenu.h"
#include <QFont>
#include <QJsonDocument>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Matches the stamps groupObject writes, which carry no zone and so read as this local time.
QDateTime const longAgo(QDate(2020, 1, 1), QTime(12, 0));

// Holds no "enabled" member; groupJson shows that such a group reads as enabled.
QJsonObject groupObject(QString const& name, QString const& uuid)
{
    return { { "uuid", uuid }, { "name", name }, { "description", "" },
        { "creationDateTime", "2020-01-01T12:00:00.000" }, { "modificationDateTime", "2020-01-01T12:00:00.000" } };
}

/// A group last modified long ago, so that any stamp shows.
SpGroup oldGroup(QString const& name = QStringLiteral("Old"))
{
    // Read from an object, so both stamps come from it rather than from the current time.
    return Group::create(groupObject(name, QUuid::createUuid().toString()), 10);
}

void appendGroupsNamed(GroupList& list, QStringList const& names)
{
    for (QString const& name : names)
        list.append(Group::create(name));
}

QStringList groupNames(GroupList const& list)
{
    QStringList names;
    for (SpGroup const& group : list)
        names << group->name();
    return names;
}

} // namespace

/// Groups, the group list model, its drag-and-drop payloads and menus.
class TestGroupList : public QObject {
    Q_OBJECT
private slots:
    void groupJson();
    void groupSetterStamps();
    void appendRefusals_data();
    void appendRefusals();
    void allCombosRowAndGroupRows();
    void ensureNotEmpty();
    void readFromJsonArrayErrors_data();
    void readFromJsonArrayErrors();
    void moveGroup_data();
    void moveGroup();
    void groupIndexPayload_data();
    void groupIndexPayload();
    void uuidListPayload_data();
    void uuidListPayload();
    void dropGroupBetweenRows();
    void dropCombosOnGroup();
    void flagsFollowWhatIsDragged();
    void menus();
};

void TestGroupList::groupJson()
{
    QJsonObject object = groupObject("Work", "a1b2c3d4-0000-4000-8000-000000000001"); // no braces
    object.insert("description", "Office");
    // The uuid is given without braces here and is written back with them, as the checks below
    // show.
    SpGroup const read = Group::create(object, 3);
    QVERIFY(read->isValid());
    QVERIFY(read->isEnabled()); // "enabled" missing
    QCOMPARE(read->uuid(), QUuid("{a1b2c3d4-0000-4000-8000-000000000001}"));
    QCOMPARE(read->creationDateTime(), longAgo);

    read->setEnabled(false);
    QJsonObject const written = read->toJsonObject();
    // Keys come back in sorted order, and "enabled" is now written even though it was missing on
    // input.
    QCOMPARE(written.keys(),
        QStringList({ "creationDateTime", "description", "enabled", "modificationDateTime", "name", "uuid" }));
    QCOMPARE(written["uuid"].toString(), QStringLiteral("{a1b2c3d4-0000-4000-8000-000000000001}"));
    QCOMPARE(written["creationDateTime"].toString(), QStringLiteral("2020-01-01T12:00:00.000"));
    // Read back with version 10; the modification stamp set by setEnabled survives the round trip
    // unchanged.
    SpGroup const again = Group::create(written, 10);
    QCOMPARE(again->name(), QStringLiteral("Work"));
    QCOMPARE(again->description(), QStringLiteral("Office"));
    QVERIFY(!again->isEnabled());
    QCOMPARE(again->modificationDateTime(), read->modificationDateTime());

    QJsonObject broken = object;
    broken.insert("creationDateTime", "yesterday");
    // A creation stamp that does not parse makes the group invalid.
    QVERIFY(!Group::create(broken, 10)->isValid());
}

void TestGroupList::groupSetterStamps()
{
    SpGroup const group = oldGroup("Same");
    // Setting an equal name and description leaves the modification stamp as it was.
    group->setName("Same");
    group->setDescription("");
    QCOMPARE(group->modificationDateTime(), longAgo);
    group->setName("same"); // case counts
    QVERIFY(group->modificationDateTime() > longAgo);

    SpGroup const flagged = oldGroup();
    flagged->setEnabled(true); // unchanged flag still stamps
    QVERIFY(flagged->modificationDateTime() > longAgo);
    QVERIFY(flagged->isEnabled());
}

void TestGroupList::appendRefusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("null") << "null";
    QTest::newRow("empty name") << "empty name";
    QTest::newRow("same uuid") << "same uuid";
}

void TestGroupList::appendRefusals()
{
    QFETCH(QString, kind);
    GroupList list;
    SpGroup const first = Group::create("First");
    QVERIFY(list.append(first));
    // Stays a null pointer for the "null" row.
    SpGroup refused;
    if (kind == "empty name")
        refused = Group::create(QString());
    else if (kind == "same uuid")
        refused = Group::create(groupObject("Twin", first->uuid().toString()), 10);
    testsupport::DebugLogRecorder const log;
    QVERIFY(!list.append(refused));
    QCOMPARE(list.size(), 1);
    // Every kind of refusal, empty name included, logs this same error text.
    QCOMPARE(log.errors(), QStringList { "Cannot add group (null or duplicate)." });
}

void TestGroupList::allCombosRowAndGroupRows()
{
    GroupList list;
    // An empty list still has one row, the "<All combos>" row.
    QCOMPARE(list.rowCount(), 1);
    QModelIndex const all = list.index(0);
    QCOMPARE(list.data(all, Qt::DisplayRole).toString(), QStringLiteral("<All combos>"));
    QCOMPARE(list.data(all, Qt::ToolTipRole).toString(), QStringLiteral("<All combos>"));
    QVERIFY(list.data(all, Qt::FontRole).value<QFont>().italic());

    SpGroup const disabled = Group::create("Off", "Switched off");
    disabled->setEnabled(false);
    QSignalSpy const inserted(&list, &QAbstractItemModel::rowsInserted);
    list.append(Group::create("On", "Tip"));
    list.append(disabled);
    // rowsInserted carries parent, first row and last row; the second group lands at model row 2.
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(inserted.at(1).at(1).toInt(), 2); // model row = index + 1
    QCOMPARE(list.rowCount(), 3);
    QCOMPARE(list.data(list.index(1), Qt::DisplayRole).toString(), QStringLiteral("On"));
    QCOMPARE(list.data(list.index(1), Qt::ToolTipRole).toString(), QStringLiteral("Tip"));
    // An enabled group gets no foreground colour and a disabled one gets disabledItemColor; unlike
    // row 0, group rows set no font.
    QVERIFY(!list.data(list.index(1), Qt::ForegroundRole).isValid());
    QCOMPARE(list.data(list.index(2), Qt::ForegroundRole).value<QColor>(), disabledItemColor());
    QVERIFY(!list.data(list.index(2), Qt::FontRole).isValid());
    // Model row 3 is past the last group and yields an invalid value.
    QVERIFY(!list.data(list.index(3), Qt::DisplayRole).isValid());

    QSignalSpy const removed(&list, &QAbstractItemModel::rowsRemoved);
    // erase takes a group index; index 0 is model row 1, as rowsRemoved reports.
    list.erase(0);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(1).toInt(), 1);
    QCOMPARE(groupNames(list), QStringList { "Off" });
}

void TestGroupList::ensureNotEmpty()
{
    GroupList list;
    // Returns true only when it had to add the default group; the second call adds nothing and
    // returns false.
    QVERIFY(list.ensureNotEmpty());
    QCOMPARE(groupNames(list), QStringList { "Default Group" });
    QCOMPARE(list[0]->description(), QStringLiteral("The default group."));
    QVERIFY(!list.ensureNotEmpty());
    QCOMPARE(list.size(), 1);
}

void TestGroupList::readFromJsonArrayErrors_data()
{
    QTest::addColumn<QByteArray>("array");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("groupsLeft");
    // A valid group as JSON text, spliced into arrays by hand below.
    QByteArray const good = QJsonDocument(groupObject("Good", "{a1b2c3d4-0000-4000-8000-000000000001}")).toJson();
    QByteArray const nameless = QJsonDocument(groupObject("", "{a1b2c3d4-0000-4000-8000-000000000002}")).toJson();
    // A null message means reading is expected to succeed.
    QTest::newRow("all good") << "[" + good + "]" << QString() << 1;
    // The non-object entry fails the read, yet the good group before it stays in the list.
    QTest::newRow("not an object") << "[" + good + ", 3]"
                                   << "The group list is invalid." << 1;
    QTest::newRow("empty name") << "[" + nameless + "]"
                                << "The group list contains an invalid group." << 0;
    // The first copy is kept and the repeated uuid is refused.
    QTest::newRow("duplicate uuid") << "[" + good + "," + good + "]"
                                    << "Could not append one of the groups to the group list." << 1;
}

void TestGroupList::readFromJsonArrayErrors()
{
    QFETCH(QByteArray, array);
    QFETCH(QString, message);
    QFETCH(int, groupsLeft);
    GroupList list;
    // This group is gone after every read, successful or not, so reading replaces the whole list.
    list.append(Group::create("Replaced"));
    QString error;
    // readFromJsonArray returns true exactly when no message is expected.
    QCOMPARE(list.readFromJsonArray(QJsonDocument::fromJson(array).array(), 10, &error), message.isNull());
    QCOMPARE(error, message);
    QCOMPARE(list.size(), groupsLeft);
    QVERIFY(!groupNames(list).contains("Replaced"));
}

void TestGroupList::moveGroup_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("newIndex"); // -1: refused
    // to is the index before which the group goes, counted before it is taken out; so moving 0 to
    // 2 puts it before "2", at new index 1.
    QTest::newRow("2 to front") << 2 << 0 << "2 0 1" << 0;
    QTest::newRow("0 to end") << 0 << 3 << "1 2 0" << 2;
    QTest::newRow("0 before 2") << 0 << 2 << "1 0 2" << 1;
    QTest::newRow("onto itself") << 1 << 1 << "0 1 2" << -1;
    // Moving a group just before its next neighbour leaves the order unchanged, so it is refused.
    QTest::newRow("right after itself") << 1 << 2 << "0 1 2" << -1;
    // -1 is the "<All combos>" row, which cannot be moved.
    QTest::newRow("all combos row") << -1 << 0 << "0 1 2" << -1;
    QTest::newRow("from past end") << 3 << 0 << "0 1 2" << -1;
    QTest::newRow("to before start") << 1 << -1 << "0 1 2" << -1;
    QTest::newRow("to past end") << 0 << 9 << "0 1 2" << -1;
}

void TestGroupList::moveGroup()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, order);
    QFETCH(int, newIndex);
    GroupList list;
    appendGroupsNamed(list, { "0", "1", "2" });
    // Taken before the move, to check that the signal names this group.
    SpGroup const moving = from >= 0 && from < 3 ? list[from] : nullptr;
    QSignalSpy const moved(&list, &GroupList::groupMoved);
    QCOMPARE(list.moveGroup(from, to), newIndex >= 0);
    QCOMPARE(groupNames(list).join(' '), order);
    QCOMPARE(moved.count(), newIndex >= 0 ? 1 : 0);
    if (newIndex >= 0) {
        // groupMoved sends the moved group and its new index.
        QCOMPARE(moved.at(0).at(0).value<SpGroup>(), moving);
        QCOMPARE(moved.at(0).at(1).toInt(), newIndex);
    }
}

void TestGroupList::groupIndexPayload_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("index");
    // Four bytes, most significant first; all ones reads as -1, the "<All combos>" row.
    QTest::newRow("index 2") << QByteArray::fromHex("00000002") << 2;
    QTest::newRow("all combos") << QByteArray::fromHex("ffffffff") << -1;
    // Any length other than four reads as -1.
    QTest::newRow("three bytes") << QByteArray::fromHex("000002") << -1;
    QTest::newRow("five bytes") << QByteArray::fromHex("0000000200") << -1;
    QTest::newRow("empty") << QByteArray() << -1;
}

void TestGroupList::groupIndexPayload()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, index);
    QMimeData data;
    data.setData(groupIndexMimeType(), payload);
    QCOMPARE(groupIndexFromMimeData(&data), index);
    // Only four-byte payloads are encoded back, and they must match exactly.
    if (payload.size() == 4)
        QCOMPARE(groupIndexToMimeData(index)->data(groupIndexMimeType()), payload);
    // A null pointer and a payload stored under the uuid list type both read as -1.
    QCOMPARE(groupIndexFromMimeData(nullptr), -1);
    QMimeData other;
    other.setData(uuidListMimeType(), payload);
    QCOMPARE(groupIndexFromMimeData(&other), -1);
}

void TestGroupList::uuidListPayload_data()
{
    QTest::addColumn<int>("uuidCount");
    QTest::addColumn<int>("extraBytes");
    QTest::addColumn<int>("decoded");
    QTest::newRow("one") << 1 << 0 << 1;
    QTest::newRow("three") << 3 << 0 << 3;
    QTest::newRow("empty") << 0 << 0 << 0;
    // Two uuids plus one byte is 33 bytes, not a multiple of sixteen, so nothing is decoded.
    QTest::newRow("one byte too many") << 2 << 1 << 0;
    QTest::newRow("half a uuid") << 0 << 8 << 0;
}

void TestGroupList::uuidListPayload()
{
    QFETCH(int, uuidCount);
    QFETCH(int, extraBytes);
    QFETCH(int, decoded);
    QList<QUuid> uuids;
    for (int i = 0; i < uuidCount; ++i)
        uuids << QUuid::createUuid();
    std::unique_ptr<QMimeData> const data = uuidListToMimeData(uuids);
    // Appends filler bytes to the encoded payload to make its length malformed.
    data->setData(uuidListMimeType(), data->data(uuidListMimeType()) + QByteArray(extraBytes, 'x'));
    QList<QUuid> const read = uuidListFromMimeData(data.get());
    QCOMPARE(read.size(), decoded);
    if (decoded)
        QCOMPARE(read, uuids);
    if (uuidCount == 1) // network byte order, as RFC 4122 writes it
        QCOMPARE(data->data(uuidListMimeType()), uuids.front().toRfc4122());
}

void TestGroupList::dropGroupBetweenRows()
{
    GroupList list;
    appendGroupsNamed(list, { "0", "1", "2" });
    // Model row 3 is the third group, at index 2.
    std::unique_ptr<QMimeData> const third(list.mimeData({ list.index(3) }));
    QCOMPARE(groupIndexFromMimeData(third.get()), 2);
    QVERIFY(list.dropMimeData(third.get(), Qt::MoveAction, 1, 0, QModelIndex())); // before row 1 = index 0
    QCOMPARE(groupNames(list).join(' '), QStringLiteral("2 0 1"));

    // The "<All combos>" row encodes as -1 and cannot be dropped anywhere.
    std::unique_ptr<QMimeData> const all(list.mimeData({ list.index(0) }));
    QCOMPARE(groupIndexFromMimeData(all.get()), -1);
    for (int row = 0; row <= 4; ++row)
        QVERIFY(!list.dropMimeData(all.get(), Qt::MoveAction, row, 0, QModelIndex()));
    // An empty selection also encodes as -1.
    std::unique_ptr<QMimeData> const nothing(list.mimeData({}));
    QCOMPARE(groupIndexFromMimeData(nothing.get()), -1);
    QVERIFY(!list.dropMimeData(nullptr, Qt::MoveAction, 1, 0, QModelIndex()));
    // The refused drops leave the order unchanged.
    QCOMPARE(groupNames(list).join(' '), QStringLiteral("2 0 1"));
}

void TestGroupList::dropCombosOnGroup()
{
    ComboList combos;
    GroupList& groups = combos.groupList();
    SpGroup const home = Group::create("Home");
    SpGroup const target = Group::create("Target");
    groups.append(home);
    groups.append(target);
    QList<QUuid> uuids;
    for (int i = 0; i < 3; ++i) {
        SpCombo const combo = Combo::create("n", QStringLiteral("kw%1").arg(i), "snippet");
        combo->setGroup(home);
        combos.append(combo);
        uuids << combo->uuid();
    }
    uuids.insert(1, QUuid::createUuid()); // a combo that no longer exists is skipped
    std::unique_ptr<QMimeData> const data = uuidListToMimeData(uuids);
    QSignalSpy const changed(&groups, &GroupList::combosChangedGroup);

    QVERIFY(!groups.dropMimeData(data.get(), Qt::MoveAction, -1, 0, groups.index(0))); // "<All combos>"
    // Model row 2 is Target; every listed combo moves there, with a single combosChangedGroup
    // signal.
    QVERIFY(groups.dropMimeData(data.get(), Qt::MoveAction, -1, 0, groups.index(2)));
    QCOMPARE(changed.count(), 1);
    for (SpCombo const& combo : combos)
        QCOMPARE(combo->group(), target);
    QVERIFY(!groups.dropMimeData(data.get(), Qt::MoveAction, -1, 0, groups.index(2))); // already there
    QCOMPARE(changed.count(), 1);

    std::unique_ptr<QMimeData> const empty = uuidListToMimeData({});
    // An empty uuid list changes nothing and is refused.
    QVERIFY(!groups.dropMimeData(empty.get(), Qt::MoveAction, -1, 0, groups.index(1)));

    // A copy of the list finds its combos in the copy.
    ComboList copy(combos);
    QVERIFY(copy.groupList().dropMimeData(data.get(), Qt::MoveAction, -1, 0, copy.groupList().index(1)));
    QCOMPARE(combos[0]->group(), home); // the copy shares the combo objects
}

void TestGroupList::flagsFollowWhatIsDragged()
{
    GroupList list;
    list.append(Group::create("G"));
    QModelIndex const all = list.index(0);
    QModelIndex const group = list.index(1);
    // Groups can be dragged but nothing drops onto them; group drops go between rows, on the
    // invalid parent index.
    QVERIFY(list.flags(group) & Qt::ItemIsDragEnabled);
    QVERIFY(!(list.flags(group) & Qt::ItemIsDropEnabled));
    QVERIFY(list.flags(QModelIndex()) & Qt::ItemIsDropEnabled);

    // While combos are dragged, groups accept drops, while the "<All combos>" row and the space
    // between rows do not.
    list.setDraggingCombos(true);
    QVERIFY(list.flags(group) & Qt::ItemIsDropEnabled);
    QVERIFY(!(list.flags(all) & (Qt::ItemIsDropEnabled | Qt::ItemIsDragEnabled)));
    QVERIFY(!(list.flags(QModelIndex()) & Qt::ItemIsDropEnabled));
    // Both payload types are offered, and moving is the only supported action.
    QCOMPARE(list.mimeTypes(), QStringList({ "application/x-halvexgroupindex", "application/x-halvexuuidlist" }));
    QCOMPARE(list.supportedDropActions(), Qt::MoveAction);
}

void TestGroupList::menus()
{
    GroupList list;
    SpGroup const first = Group::create("First");
    SpGroup const second = Group::create("Second");
    list.append(first);
    list.append(second);
    // The groups passed in show disabled; every group of the list is listed, so "Second" is
    // present but greyed out.
    std::unique_ptr<QMenu> const menu(createGroupMenu(list, "Move To", { second }, nullptr));
    QCOMPARE(menu->title(), QStringLiteral("Move To"));
    QList<QAction*> const actions = menu->actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), QStringLiteral("First"));
    // Each action carries its group in data().
    QCOMPARE(actions[0]->data().value<SpGroup>(), first);
    QVERIFY(actions[0]->isEnabled());
    QVERIFY(!actions[1]->isEnabled());

    list.erase(1);
    // Refilling from the shortened list replaces the old actions.
    fillGroupMenu(menu.get(), list, {});
    QCOMPARE(menu->actions().size(), 1);
}

// QTEST_MAIN rather than the GUI-less form, since the menus are widgets and need a GUI
// application.
QTEST_MAIN(TestGroupList)
#include "tst_grouplist.moc"
