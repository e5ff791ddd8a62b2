/*
 * Unit tests for the combo record, run by Qt Test. Each slot builds combos through Combo::create
 * or Combo::fromJsonObject and checks matching, usability, reading JSON across file-format
 * versions, writing, modification stamps, duplication and the enum display and combo-box helpers.
 * init resets PreferencesManager before every slot and then sets strict, case-sensitive defaults,
 * so combos whose modes are Default resolve predictably and slots that change the defaults do not
 * leak into later ones. Data-driven slots pair a _data method, which declares columns and rows,
 * with a body that fetches one row per run. oldCombo and longAgo give a modification stamp far in
 * the past, so any later restamp can be seen.
 */
#include "data/AppPaths.h"
#include "data/Combo.h"
#include "data/GroupList.h"
#include "data/PreferencesManager.h"
#include "support/DebugLogRecorder.h"
#include "tolvu/Exception.h"
#include "ui/MatchingOptions.h"
#include <QComboBox>
#include <QJsonDocument>
#include <QtTest>

namespace {

// Fixed past moment equal to the creation and modification strings in the JSON fixtures below.
// Comparing against it shows whether loading or a setter restamped a combo.
QDateTime const longAgo(QDate(2020, 1, 1), QTime(12, 0));

// Parses text and returns its root object. Malformed text or a non-object root yields an empty
// object, which readingObjects checks for so a broken fixture fails at once.
QJsonObject jsonObject(QByteArray const& text)
{
    return QJsonDocument::fromJson(text).object();
}

/// A combo last modified long ago, so that any stamp shows.
SpCombo oldCombo()
{
    // Read as format version 10, so the stored modification time is kept and matchingMode 0 and
    // caseSensitivity 0 load as Default. The empty GroupList leaves the combo ungrouped.
    return Combo::fromJsonObject(jsonObject(R"({"uuid": "{c0000000-0000-4000-8000-000000000001}",
        "name": "n", "keyword": "kw", "snippet": "s", "description": "d", "matchingMode": 0, "caseSensitivity": 0,
        "creationDateTime": "2020-01-01T12:00:00.000", "modificationDateTime": "2020-01-01T12:00:00.000"})"),
        10, GroupList());
}

// Sets the application-wide values that Default modes resolve to. The singleton keeps them until
// the next init resets it.
void setDefaults(MatchingMode mode, CaseSensitivity sensitivity)
{
    PreferencesManager::instance().setDefaultMatchingMode(mode);
    PreferencesManager::instance().setDefaultCaseSensitivity(sensitivity);
}

} // namespace

/// The combo record: matching, usability, stamps, its JSON object in every format version, and the
/// display and combo-box helpers of its two enumerations.
class TestCombo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void matching_data();
    void matching();
    void defaultsFollowPreferences();
    void usability_data();
    void usability();
    void readingObjects_data();
    void readingObjects();
    void groupReference();
    void writingObjects();
    void setterStamps_data();
    void setterStamps();
    void duplicate();
    void displayTexts();
    void comboBoxes();
};

void TestCombo::initTestCase()
{
    applyApplicationIdentity();
}

void TestCombo::init()
{
    // Each slot starts from fresh preferences, then fixes the defaults explicitly so results do
    // not depend on what resetForTesting leaves.
    PreferencesManager::resetForTesting();
    setDefaults(MatchingMode::Strict, CaseSensitivity::CaseSensitive);
}

void TestCombo::matching_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<MatchingMode>("mode");
    QTest::addColumn<CaseSensitivity>("sensitivity");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    auto const strict = MatchingMode::Strict;
    auto const loose = MatchingMode::Loose;
    auto const sensitive = CaseSensitivity::CaseSensitive;
    auto const insensitive = CaseSensitivity::CaseInsensitive;
    // Strict needs the typed text to equal the keyword. Loose accepts the keyword at the end of
    // longer text ("xxkw" matches "kw"), but fails on text after it ("kwx") or on text shorter
    // than the keyword.
    QTest::newRow("strict sensitive, same") << "kw" << strict << sensitive << "kw" << true;
    QTest::newRow("strict sensitive, prefixed") << "kw" << strict << sensitive << "xkw" << false;
    QTest::newRow("strict sensitive, other case") << "kw" << strict << sensitive << "KW" << false;
    QTest::newRow("strict insensitive, other case") << "kw" << strict << insensitive << "KW" << true;
    QTest::newRow("strict insensitive, prefixed") << "kw" << strict << insensitive << "xKW" << false;
    QTest::newRow("loose sensitive, prefixed") << "kw" << loose << sensitive << "xxkw" << true;
    QTest::newRow("loose sensitive, other case") << "kw" << loose << sensitive << "xxKW" << false;
    QTest::newRow("loose insensitive, other case") << "kw" << loose << insensitive << "xxKW" << true;
    QTest::newRow("loose insensitive, followed") << "kw" << loose << insensitive << "kwx" << false;
    QTest::newRow("loose, shorter text") << "kw" << loose << sensitive << "w" << false;
    // An empty keyword matches nothing in these rows, not even empty input under strict mode.
    QTest::newRow("empty keyword, strict") << "" << strict << sensitive << "" << false;
    QTest::newRow("empty keyword, loose") << "" << loose << insensitive << "abc" << false;
}

void TestCombo::matching()
{
    QFETCH(QString, keyword);
    QFETCH(MatchingMode, mode);
    QFETCH(CaseSensitivity, sensitivity);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    // The description is empty and both modes are given explicitly, so the combo's own values
    // decide every result below.
    SpCombo const combo = Combo::create("name", keyword, "snippet", "", mode, sensitivity);
    QCOMPARE(combo->matchesForInput(typed), matches);
    // The application defaults must not interfere with explicit modes.
    setDefaults(MatchingMode::Loose, CaseSensitivity::CaseInsensitive);
    // Same expectation after the defaults flip to loose and case-insensitive, so explicit modes
    // are used as stored.
    QCOMPARE(combo->matchesForInput(typed), matches);
}

void TestCombo::defaultsFollowPreferences()
{
    SpCombo const combo = oldCombo(); // both modes Default
    // With init's strict, case-sensitive defaults, "xKW" fails for keyword "kw" both on the prefix
    // and on case.
    QVERIFY(!combo->matchesForInput("xKW"));
    // Passing true resolves Default to the current preference; false returns the stored value, as
    // the checks after setDefaults show.
    QCOMPARE(combo->matchingMode(true), MatchingMode::Strict);

    setDefaults(MatchingMode::Loose, CaseSensitivity::CaseInsensitive);
    // The unchanged combo now matches "xKW", so the defaults are resolved at each call rather than
    // copied at load.
    QVERIFY(combo->matchesForInput("xKW"));
    QCOMPARE(combo->matchingMode(true), MatchingMode::Loose);
    QCOMPARE(combo->caseSensitivity(true), CaseSensitivity::CaseInsensitive);
    QCOMPARE(combo->matchingMode(false), MatchingMode::Default);
    QCOMPARE(combo->caseSensitivity(false), CaseSensitivity::Default);
    // Resolving defaults does not modify the combo, so its stamp stays at longAgo.
    QCOMPARE(combo->modificationDateTime(), longAgo);
}

void TestCombo::usability_data()
{
    QTest::addColumn<bool>("comboEnabled");
    QTest::addColumn<QString>("group"); // "none", "enabled", "disabled"
    QTest::addColumn<bool>("usable");
    // In these rows a combo is usable exactly when it is enabled and, if it has a group, that
    // group is enabled as well.
    QTest::newRow("no group") << true << "none" << true;
    QTest::newRow("enabled group") << true << "enabled" << true;
    QTest::newRow("disabled group") << true << "disabled" << false;
    QTest::newRow("disabled combo, no group") << false << "none" << false;
    QTest::newRow("disabled combo, enabled group") << false << "enabled" << false;
}

void TestCombo::usability()
{
    QFETCH(bool, comboEnabled);
    QFETCH(QString, group);
    QFETCH(bool, usable);
    SpCombo const combo = Combo::create("n", "kw", "s");
    combo->setEnabled(comboEnabled);
    // "none" leaves the combo ungrouped. Otherwise a fresh group is enabled or disabled as the row
    // says.
    if (group != "none") {
        SpGroup const owner = Group::create("g");
        owner->setEnabled(group == "enabled");
        combo->setGroup(owner);
    }
    QCOMPARE(combo->isUsable(), usable);
}

void TestCombo::readingObjects_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("snippet");
    QTest::addColumn<QString>("description");
    QTest::addColumn<MatchingMode>("mode");
    QTest::addColumn<CaseSensitivity>("sensitivity");
    QTest::addColumn<bool>("enabled");
    // Whether reading sets the modification time to now instead of keeping the stored one. The
    // rows expect this for versions 1, 2, 8 and 9 but not for 10.
    QTest::addColumn<bool>("stampedByLoad");
    // Oldest layout: keyword and snippet stored as comboText and substitutionText, dates as
    // created and lastModified. Each row appends its own useLooseMatch flag.
    QByteArray const legacy = R"("uuid": "{c0000000-0000-4000-8000-000000000001}", "name": "n",
        "comboText": "old", "substitutionText": "Old text", "created": "2020-01-01T12:00:00.000",
        "lastModified": "2020-01-01T12:00:00.000")";
    // Version-2 layout with keyword and snippet but the old date keys. Its rows expect description
    // and caseSensitivity to be ignored.
    QByteArray const v2 = R"("uuid": "{c0000000-0000-4000-8000-000000000001}", "name": "n", "keyword": "kw",
        "snippet": "text", "description": "ignored", "caseSensitivity": 2, "created": "2020-01-01T12:00:00.000",
        "lastModified": "2020-01-01T12:00:00.000")";
    // Current layout with creationDateTime and modificationDateTime. Its uuid has no braces yet
    // must equal the braced QUuid checked in readingObjects.
    QByteArray const v3 = R"("uuid": "c0000000-0000-4000-8000-000000000001", "name": "n", "keyword": "kw",
        "snippet": "text", "description": "desc", "creationDateTime": "2020-01-01T12:00:00.000",
        "modificationDateTime": "2020-01-01T12:00:00.000")";
    auto const def = MatchingMode::Default;
    auto const strict = MatchingMode::Strict;
    auto const loose = MatchingMode::Loose;
    auto const anyCase = CaseSensitivity::Default;
    // Version 1 maps useLooseMatch true to Loose and false to Default. The creation time is kept
    // from created while modification is restamped.
    QTest::newRow("v1 loose") << 1 << "{" + legacy + R"(, "useLooseMatch": true})"
                              << "old"
                              << "Old text"
                              << "" << loose << anyCase << true << true;
    QTest::newRow("v1 not loose") << 1 << "{" + legacy + R"(, "useLooseMatch": false})"
                                  << "old"
                                  << "Old text"
                                  << "" << def << anyCase << true << true;
    QTest::newRow("v2 new keys, old dates") << 2 << "{" + v2 + "}"
                                            << "kw"
                                            << "text"
                                            << "" << def << anyCase << true << true;
    // Version 8 ignores matchingMode, so a stored 2 (Loose, as writingObjects shows) still loads
    // as Default.
    QTest::newRow("v8 ignores matchingMode") << 8 << "{" + v3 + R"(, "matchingMode": 2})"
                                             << "kw"
                                             << "text"
                                             << "" << def << anyCase << true << true;
    // Version 9 reads matchingMode but not caseSensitivity or description, and useLooseMatch no
    // longer has an effect.
    QTest::newRow("v9 mode read, no sensitivity")
        << 9 << "{" + v3 + R"(, "matchingMode": 2, "caseSensitivity": 2, "useLooseMatch": false})"
        << "kw"
        << "text"
        << "" << loose << anyCase << true << true;
    // A missing matchingMode loads as Strict, as it also does in the version-10 rich-text rows
    // below.
    QTest::newRow("v9 mode missing") << 9 << "{" + v3 + "}"
                                     << "kw"
                                     << "text"
                                     << "" << strict << anyCase << true << true;
    // Among these rows only version 10 reads caseSensitivity (2 gives CaseInsensitive),
    // description and enabled, and keeps the stored modification time.
    QTest::newRow("v10 complete") << 10 << "{" + v3 + R"(, "matchingMode": 1, "caseSensitivity": 2, "enabled": false})"
                                  << "kw"
                                  << "text"
                                  << "desc" << strict << CaseSensitivity::CaseInsensitive << false << false;
    QTest::newRow("v10 enabled missing") << 10 << "{" + v3 + R"(, "matchingMode": 2})"
                                         << "kw"
                                         << "text"
                                         << "desc" << loose << anyCase << true << false;
    // An out-of-range mode is clamped: 7 becomes the highest value, Loose, and -3 the lowest,
    // Default.
    QTest::newRow("v10 mode 7 clamped") << 10 << "{" + v3 + R"(, "matchingMode": 7})"
                                        << "kw"
                                        << "text"
                                        << "desc" << loose << anyCase << true << false;
    QTest::newRow("v10 mode -3 clamped") << 10 << "{" + v3 + R"(, "matchingMode": -3})"
                                         << "kw"
                                         << "text"
                                         << "desc" << def << anyCase << true << false;
    // An out-of-range caseSensitivity, 7 here and -1 below, falls back to Default instead of being
    // clamped.
    QTest::newRow("v10 sensitivity 7") << 10 << "{" + v3 + R"(, "matchingMode": 1, "caseSensitivity": 7})"
                                       << "kw"
                                       << "text"
                                       << "desc" << strict << anyCase << true << false;
    QTest::newRow("v10 sensitivity -1") << 10 << "{" + v3 + R"(, "matchingMode": 1, "caseSensitivity": -1})"
                                        << "kw"
                                        << "text"
                                        << "desc" << strict << anyCase << true << false;
    // With useHtml true the snippet is reduced to plain text, so "<b>Hi</b>" loads as "Hi".
    QTest::newRow("rich text") << 10
                               << "{" + QByteArray(v3).replace("\"text\"", "\"<b>Hi</b>\"") + R"(, "useHtml": true})"
                               << "kw"
                               << "Hi"
                               << "desc" << strict << anyCase << true << false;
    // A snippet with an image keeps only its text, "AB". This object has no name or keyword and
    // still loads as valid with an empty keyword.
    QTest::newRow("rich text, image") << 10 << QByteArray(R"({"uuid": "{c0000000-0000-4000-8000-000000000001}",
        "snippet": "<p>A<img src=\"x.png\">B</p>", "useHtml": true, "creationDateTime": "2020-01-01T12:00:00.000",
        "modificationDateTime": "2020-01-01T12:00:00.000"})")
                                      << ""
                                      << "AB"
                                      << "" << strict << anyCase << true << false;
    // Without the flag the markup stays in the snippet verbatim.
    QTest::newRow("html kept without flag")
        << 10 << "{" + QByteArray(v3).replace("\"text\"", "\"<b>Hi</b>\"") + R"(, "useHtml": false})"
        << "kw"
        << "<b>Hi</b>"
        << "desc" << strict << anyCase << true << false;
}

void TestCombo::readingObjects()
{
    QFETCH(int, version);
    QFETCH(QByteArray, object);
    QFETCH(QString, keyword);
    QFETCH(QString, snippet);
    QFETCH(QString, description);
    QFETCH(MatchingMode, mode);
    QFETCH(CaseSensitivity, sensitivity);
    QFETCH(bool, enabled);
    QFETCH(bool, stampedByLoad);
    QJsonObject const json = jsonObject(object);
    // The message prints the raw bytes, so a row whose fixture failed to parse is easy to spot.
    QVERIFY2(!json.isEmpty(), object.constData());
    // Taken before loading, so a restamped modification time must be at or after it.
    QDateTime const before = QDateTime::currentDateTime();
    SpCombo const combo = Combo::fromJsonObject(json, version, GroupList());
    QVERIFY(combo->isValid());
    QCOMPARE(combo->uuid(), QUuid("{c0000000-0000-4000-8000-000000000001}"));
    QCOMPARE(combo->keyword(), keyword);
    QCOMPARE(combo->snippet(), snippet);
    QCOMPARE(combo->description(), description);
    QCOMPARE(combo->matchingMode(false), mode);
    QCOMPARE(combo->caseSensitivity(false), sensitivity);
    QCOMPARE(combo->isEnabled(), enabled);
    QCOMPARE(combo->creationDateTime(), longAgo);
    if (stampedByLoad)
        QVERIFY(combo->modificationDateTime() >= before);
    else
        QCOMPARE(combo->modificationDateTime(), longAgo);
    // Last use is not restored from any of these objects.
    QVERIFY(combo->lastUseDateTime().isNull());
    // With an empty GroupList there is no group to resolve a reference against.
    QVERIFY(!combo->group());
}

void TestCombo::groupReference()
{
    GroupList groups;
    SpGroup const group = Group::create("g");
    groups.append(group);
    SpCombo const original = Combo::create("n", "kw", "s");
    original->setGroup(group);
    // true writes the group reference, as writingObjects checks.
    QJsonObject const object = original->toJsonObject(true);

    // The reference is resolved against the given list and yields the very same group object.
    QCOMPARE(Combo::fromJsonObject(object, 10, groups)->group(), group);
    // Captures warnings from here on, so only the orphan load's warning is expected.
    testsupport::DebugLogRecorder const log;
    // A group uuid missing from the list leaves the combo ungrouped but valid, and logs one
    // warning instead of failing.
    SpCombo const orphan = Combo::fromJsonObject(object, 10, GroupList());
    QVERIFY(!orphan->group());
    QVERIFY(orphan->isValid());
    QCOMPARE(log.warnings(), QStringList { "While parsing combo file, a combo with an invalid group was found." });
}

void TestCombo::writingObjects()
{
    // The final argument false creates the combo disabled.
    SpCombo const combo
        = Combo::create("Name", "kw", "Snippet", "Desc", MatchingMode::Loose, CaseSensitivity::CaseInsensitive, false);
    QJsonObject const plain = combo->toJsonObject(true); // no group to write
    // QJsonObject keeps its keys sorted. Neither group nor lastUseDateTime is written for this
    // ungrouped, never-used combo.
    QCOMPARE(plain.keys(),
        QStringList({ "caseSensitivity", "creationDateTime", "description", "enabled", "keyword", "matchingMode",
            "modificationDateTime", "name", "snippet", "uuid" }));
    // The uuid is written with braces, dates in ISO form with milliseconds, and Loose as 2.
    QCOMPARE(plain["uuid"].toString(), combo->uuid().toString(QUuid::WithBraces));
    QCOMPARE(plain["matchingMode"].toInt(), 2);
    QCOMPARE(plain["creationDateTime"].toString(), combo->creationDateTime().toString(Qt::ISODateWithMs));

    GroupList groups;
    groups.append(Group::create("g"));
    combo->setGroup(groups[0]);
    combo->setLastUseDateTime(QDateTime::currentDateTime());
    // false leaves out the group reference even when the combo has a group.
    QVERIFY(!combo->toJsonObject(false).contains("group"));
    QJsonObject const grouped = combo->toJsonObject(true);
    QCOMPARE(grouped["group"].toString(), groups[0]->uuid().toString());
    // Last use is not written even after it has been set.
    QVERIFY(!grouped.contains("lastUseDateTime"));

    // Reading the written object back and writing it again gives an identical object, so group,
    // modes, flags and stamps survive a version-10 round trip.
    SpCombo const read = Combo::fromJsonObject(grouped, 10, groups);
    QCOMPARE(read->toJsonObject(true), grouped);
}

void TestCombo::setterStamps_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("sameValue");
    QTest::addColumn<bool>("stamped");
    // Each plain field gets one row that sets its current value, expected not to stamp, and one
    // that sets a different value, expected to stamp.
    for (char const* field : { "name", "keyword", "snippet", "description", "matchingMode", "caseSensitivity" }) {
        QTest::addRow("%s, same", field) << field << true << false;
        QTest::addRow("%s, different", field) << field << false << true;
    }
    // Keyword comparison is case-sensitive, so "KW" over "kw" counts as a change.
    QTest::newRow("keyword, other case") << "keyword upper" << false << true;
    QTest::newRow("group, same object") << "group" << true << false;
    QTest::newRow("group, equal copy") << "group" << false << true;
    // Toggling enabled and recording a last use leave the modification time alone.
    QTest::newRow("enabled, toggled") << "enabled" << false << false;
    QTest::newRow("last use") << "lastUse" << false << false;
}

void TestCombo::setterStamps()
{
    QFETCH(QString, field);
    QFETCH(bool, sameValue);
    QFETCH(bool, stamped);
    SpCombo const combo = oldCombo();
    SpGroup const group = Group::create("g");
    // Set up the group without a stamp showing: it is read along with the combo.
    GroupList groups;
    groups.append(group);
    // The group uuid is inserted into the JSON and the object reloaded at version 10, which keeps
    // the stored time. subject therefore starts at longAgo with its group already set.
    QJsonObject object = combo->toJsonObject(true);
    object.insert("group", group->uuid().toString());
    SpCombo const subject = Combo::fromJsonObject(object, 10, groups);
    // The "same" values are oldCombo's fixture values: "n", "kw", "s", "d" and Default for both
    // modes.
    if (field == "name")
        subject->setName(sameValue ? "n" : "x");
    else if (field == "keyword")
        subject->setKeyword(sameValue ? "kw" : "x");
    else if (field == "keyword upper")
        subject->setKeyword("KW");
    else if (field == "snippet")
        subject->setSnippet(sameValue ? "s" : "x");
    else if (field == "description")
        subject->setDescription(sameValue ? "d" : "x");
    else if (field == "matchingMode")
        subject->setMatchingMode(sameValue ? MatchingMode::Default : MatchingMode::Loose);
    else if (field == "caseSensitivity")
        subject->setCaseSensitivity(sameValue ? CaseSensitivity::Default : CaseSensitivity::CaseInsensitive);
    else if (field == "group") // an equal copy is another object: groups are compared by identity
        subject->setGroup(sameValue ? group : Group::create(groups.toJsonArray()[0].toObject(), 10));
    else if (field == "enabled")
        subject->setEnabled(false);
    else if (field == "lastUse")
        subject->setLastUseDateTime(QDateTime::currentDateTime());
    // Any stamp moves the modification time past longAgo. Creation stays untouched either way.
    QCOMPARE(subject->modificationDateTime() > longAgo, stamped);
    QCOMPARE(subject->creationDateTime(), longAgo);
}

void TestCombo::duplicate()
{
    SpCombo const source = oldCombo();
    source->setEnabled(false);
    // The copy has an empty keyword, a fresh non-null uuid and a new creation time equal to its
    // modification time. It keeps name, snippet, description and the disabled state.
    SpCombo const withoutGroup = Combo::duplicate(*source);
    QVERIFY(withoutGroup->keyword().isEmpty());
    QVERIFY(withoutGroup->uuid() != source->uuid());
    QVERIFY(!withoutGroup->uuid().isNull());
    QVERIFY(withoutGroup->creationDateTime() > longAgo);
    QCOMPARE(withoutGroup->modificationDateTime(), withoutGroup->creationDateTime());
    QCOMPARE(withoutGroup->name(), source->name());
    QCOMPARE(withoutGroup->snippet(), source->snippet());
    QCOMPARE(withoutGroup->description(), source->description());
    QVERIFY(!withoutGroup->isEnabled());

    // A grouped source gives a copy in the same group object. Here only the order of the two
    // stamps is required.
    SpGroup const group = Group::create("g");
    source->setGroup(group);
    SpCombo const grouped = Combo::duplicate(*source);
    QCOMPARE(grouped->group(), group);
    QVERIFY(grouped->modificationDateTime() >= grouped->creationDateTime());
}

void TestCombo::displayTexts()
{
    // Concrete values are shown by name, and with false Default is shown alone.
    QCOMPARE(matchingModeToString(MatchingMode::Loose, true), QStringLiteral("Loose"));
    QCOMPARE(matchingModeToString(MatchingMode::Default, false), QStringLiteral("Default"));
    // With true, Default also shows the value it currently resolves to, so the text follows the
    // preferences, as the checks after setDefaults show.
    QCOMPARE(matchingModeToString(MatchingMode::Default, true), QStringLiteral("Default (strict)"));
    QCOMPARE(caseSensitivityToString(CaseSensitivity::Default, true), QStringLiteral("Default (case-sensitive)"));
    setDefaults(MatchingMode::Loose, CaseSensitivity::CaseInsensitive);
    QCOMPARE(matchingModeToString(MatchingMode::Default, true), QStringLiteral("Default (loose)"));
    QCOMPARE(caseSensitivityToString(CaseSensitivity::Default, true), QStringLiteral("Default (case-insensitive)"));

    // Out-of-range values give "<Unknown>". Only the matching-mode helper logs, as the single
    // expected warning shows.
    testsupport::DebugLogRecorder const log;
    QCOMPARE(matchingModeToString(MatchingMode(5), true), QStringLiteral("<Unknown>"));
    QCOMPARE(caseSensitivityToString(CaseSensitivity(5), true), QStringLiteral("<Unknown>"));
    QCOMPARE(log.warnings(), QStringList { "Unknown matching mode with value 5" });
}

void TestCombo::comboBoxes()
{
    QComboBox box;
    // With true the box lists Default and the two concrete modes, and each item's data holds the
    // enum value (Loose is 2 at index 2).
    fillMatchingModeCombo(&box, true);
    QCOMPARE(box.count(), 3);
    QCOMPARE(box.itemText(0), QStringLiteral("Default (strict)"));
    QCOMPARE(box.itemData(2).toInt(), 2);
    // Refilling replaces the items. Without Default, the case box starts with Case-sensitive at
    // index 0.
    fillCaseSensitivityCombo(&box, false);
    QCOMPARE(box.count(), 2);
    QCOMPARE(box.itemText(0), QStringLiteral("Case-sensitive"));

    QSignalSpy const changed(&box, &QComboBox::currentIndexChanged);
    // With true the selection moves without emitting currentIndexChanged.
    selectCaseSensitivityInCombo(&box, CaseSensitivity::CaseInsensitive, true);
    QCOMPARE(box.currentIndex(), 1);
    QCOMPARE(changed.count(), 0);
    selectCaseSensitivityInCombo(&box, CaseSensitivity::Default, false); // absent: nothing changes
    QCOMPARE(box.currentIndex(), 1);
    // With false the change signal goes through, giving exactly one emission.
    selectCaseSensitivityInCombo(&box, CaseSensitivity::CaseSensitive, false);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(selectedCaseSensitivityInCombo(&box), CaseSensitivity::CaseSensitive);

    fillMatchingModeCombo(&box, false);
    selectMatchingModeInCombo(&box, MatchingMode::Loose, false);
    QCOMPARE(selectedMatchingModeInCombo(&box), MatchingMode::Loose);

    testsupport::DebugLogRecorder const log;
    // Item 2 holds 9, out of range for both enums: the matching helper warns and returns Default,
    // and the case helper warns and returns CaseSensitive. Item 3 has no data: the matching helper
    // warns and returns Default, while the case helper throws without logging.
    box.addItem("bad", 9);
    box.addItem("no data");
    box.setCurrentIndex(2);
    QCOMPARE(selectedMatchingModeInCombo(&box), MatchingMode::Default);
    QCOMPARE(selectedCaseSensitivityInCombo(&box), CaseSensitivity::CaseSensitive);
    box.setCurrentIndex(3);
    QCOMPARE(selectedMatchingModeInCombo(&box), MatchingMode::Default);
    QVERIFY_THROWS_EXCEPTION(tolvu::Exception, selectedCaseSensitivityInCombo(&box));
    QCOMPARE(log.warnings(),
        QStringList(
            { "Invalid matching mode found in combo (value 9)", "Invalid case sensitivity found in combo (value 9)",
                "Could not find a matching mode in a matching mode combo." }));
}

// Expands to a main that runs every slot. An application object is created, which QComboBox needs.
QTEST_MAIN(TestCombo)
#include "tst_combo.moc"
