/*
 * Checks the hand-written combo list JSON writer and reader against Qt's own JSON code, which
 * serves as the oracle. Random lists built from two character pools are written by
 * ComboList::toJson and compared byte for byte with the indented output of a QJsonDocument holding
 * the same fields. Fixed, random and randomly damaged documents are read both by readFromJsonBytes
 * and by readFromJsonDocument. Each reading is captured in a Reading (outcome, error text, logged
 * warnings and errors, a line per group and combo), and the two must be equal. IsoDateTime's text
 * conversions are held against QDateTime's ISO format with milliseconds in the same way, and fixed
 * seeds make every random round repeatable.
 */
#include "data/AppPaths.h"
#include "data/ComboList.h"
#include "data/ComboListFileContent.h"
#include "data/JsonKeys.h"
#include "support/DebugLogRecorder.h"
#include "support/TestSupport.h"
#include "tolvu/IsoDateTime.h"
#include <QBuffer>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

/// The characters of `text`, a surrogate pair as one.
QStringList charactersOf(QString const& text)
{
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate followed by a low one is taken as one element, so random text never
        // splits a pair by chance; for example "a" plus one emoji gives two elements, not three.
        bool const pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        characters << text.mid(i, pair ? 2 : 1);
        // Steps over the low half already taken; the loop's own increment then moves past it.
        i += pair ? 1 : 0;
    }
    return characters;
}

/// Characters that take every path of the writer and the reader: plain text, escapes, control
/// characters, multi-byte UTF-8, pairs of surrogates.
QStringList const readableCharacters = charactersOf(
    QStringLiteral("ab z\"\\/\b\f\n\r\t\x01\x1f\x7f\u00e9\u00ff\u0100\u20ac\ufffd\U0001F600\U0010FFFD") + QChar(0));
/// Those and the ones that the fast reader leaves to Qt's: a byte order mark (Qt drops one that
/// starts a string without escapes), lone halves of surrogates, non-characters.
QStringList const nastyCharacters = readableCharacters
    + QStringList { QStringLiteral("\ufeff"), QStringLiteral("\U0010FFFF"), QString(QChar(0xfffe)),
          QString(QChar(0xd800)), QString(QChar(0xdfff)) };

QString randomText(QRandomGenerator& random, int maxLength, QStringList const& characters)
{
    QString text;
    // bounded(maxLength + 1) yields 0 to maxLength inclusive, so empty text is drawn as well.
    int const length = int(random.bounded(maxLength + 1));
    for (int i = 0; i < length; ++i)
        text += characters[int(random.bounded(characters.size()))];
    return text;
}

QDateTime randomDateTime(QRandomGenerator& random)
{
    qint64 const msecs = qint64(random.bounded(4102444800000.0)); // 1970 to 2100
    QDateTime const local = QDateTime::fromMSecsSinceEpoch(msecs);
    // About one stamp in four is turned into UTC, so both UTC and local time specs reach the
    // writer and the reader.
    return random.bounded(4) == 0 ? local.toUTC() : local;
}

/// The object the combo list file held before it was written by hand: Qt's writer is the oracle.
QJsonObject comboObject(Combo const& combo, bool includeGroup)
{
    // Mode and case sensitivity are read with false, the same argument contentSummary uses, and
    // stored as integers; both stamps are written as ISO text with milliseconds.
    QJsonObject object { { jsonkeys::uuid, combo.uuid().toString() }, { jsonkeys::name, combo.name() },
        { jsonkeys::keyword, combo.keyword() }, { jsonkeys::snippet, combo.snippet() },
        { jsonkeys::description, combo.description() }, { jsonkeys::matchingMode, int(combo.matchingMode(false)) },
        { jsonkeys::caseSensitivity, int(combo.caseSensitivity(false)) },
        { jsonkeys::creationDateTime, combo.creationDateTime().toString(Qt::ISODateWithMs) },
        { jsonkeys::modificationDateTime, combo.modificationDateTime().toString(Qt::ISODateWithMs) },
        { jsonkeys::enabled, combo.isEnabled() } };
    // The group member is left out when groups are not written or the combo has none, so the
    // expected object then has no group key at all.
    if (includeGroup && combo.group())
        object.insert(jsonkeys::group, combo.group()->uuid().toString());
    return object;
}

QJsonObject groupObject(Group const& group)
{
    return QJsonObject { { jsonkeys::uuid, group.uuid().toString() }, { jsonkeys::name, group.name() },
        { jsonkeys::description, group.description() },
        { jsonkeys::creationDateTime, group.creationDateTime().toString(Qt::ISODateWithMs) },
        { jsonkeys::modificationDateTime, group.modificationDateTime().toString(Qt::ISODateWithMs) },
        { jsonkeys::enabled, group.isEnabled() } };
}

// Builds the expected file text: combos in list order, groups only when includeGroups is set
// (otherwise an empty array), and the format version. QJsonObject keeps its keys sorted, so the
// hand writer must emit members in that order to match byte for byte.
QByteArray qtBytes(ComboList const& list, bool includeGroups)
{
    QJsonArray combos;
    for (SpCombo const& combo : list)
        combos.append(comboObject(*combo, includeGroups));
    QJsonArray groups;
    if (includeGroups)
        for (SpGroup const& group : list.groupList())
            groups.append(groupObject(*group));
    QJsonObject const root { { jsonkeys::fileFormatVersion, ComboList::fileFormatVersion },
        { jsonkeys::combos, combos }, { jsonkeys::groups, groups } };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

void fillRandomly(ComboList& list, QRandomGenerator& random, QStringList const& characters)
{
    // The lambda shadows the free randomText, hence the qualified call inside it.
    auto const randomText
        = [&random, &characters](int maxLength) { return ::randomText(random, maxLength, characters); };
    // Zero to three groups and zero to five combos per list; group names and snippets start with a
    // fixed letter so they are never empty, while the other texts may be.
    int const groupCount = int(random.bounded(4));
    for (int i = 0; i < groupCount; ++i) {
        SpGroup const group = Group::create(QStringLiteral("g") + randomText(6), randomText(6));
        group->setEnabled(random.bounded(2) == 0);
        list.groupList().append(group);
    }
    int const comboCount = int(random.bounded(6));
    for (int i = 0; i < comboCount; ++i) {
        // Matching mode and case sensitivity are each cast from a raw draw of 0, 1 or 2.
        SpCombo const combo = Combo::create(randomText(8), randomText(5), QStringLiteral("s") + randomText(30),
            randomText(8), MatchingMode(random.bounded(3)), CaseSensitivity(random.bounded(3)), random.bounded(2) == 0);
        // When groups exist, about two combos in three get one of them at random; the rest stay
        // ungrouped.
        if (groupCount > 0 && random.bounded(3) > 0)
            combo->setGroup(list.groupList()[random.bounded(groupCount)]);
        list.pushBack(combo);
    }
}

/// What a reading gave: its outcome, its messages, and everything of every combo and group.
struct Reading {
    bool result = false;
    bool inOlderFormat = false;
    QString errorMessage;
    QStringList logged;
    QStringList content;

    // Flattens every field into one string for the failure message, one field per line, with the
    // log entries joined by slashes.
    QString text() const
    {
        return QStringList { QString::number(result), QString::number(inOlderFormat), errorMessage, logged.join(u'/'),
            content.join(u'\n') }
            .join(u'\n');
    }

    // Equal only when every field matches, the logged messages and the content lines included.
    bool operator==(Reading const& other) const
    {
        return result == other.result && inOlderFormat == other.inOlderFormat && errorMessage == other.errorMessage
            && logged == other.logged && content == other.content;
    }
};

// Joins ISO text, epoch milliseconds and the time spec number, so two stamps compare equal only
// when all three agree.
QString dateTimeSummary(QDateTime const& dateTime)
{
    return QStringLiteral("%1/%2/%3")
        .arg(dateTime.toString(Qt::ISODateWithMs))
        .arg(dateTime.toMSecsSinceEpoch())
        .arg(int(dateTime.timeSpec()));
}

// One line per group, then one per combo, fields joined by '|'; a combo names its group by uuid or
// as "none". For combos only the creation stamp is listed.
QStringList contentSummary(ComboList const& list)
{
    QStringList content;
    for (SpGroup const& group : list.groupList())
        content << QStringList { group->uuid().toString(), group->name(), group->description(),
            dateTimeSummary(group->creationDateTime()), dateTimeSummary(group->modificationDateTime()),
            QString::number(group->isEnabled()) }
                       .join(u'|');
    for (SpCombo const& combo : list)
        content << QStringList { combo->uuid().toString(), combo->name(), combo->keyword(), combo->snippet(),
            combo->description(), QString::number(int(combo->matchingMode(false))),
            QString::number(int(combo->caseSensitivity(false))), dateTimeSummary(combo->creationDateTime()),
            QString::number(combo->isEnabled()),
            combo->group() ? combo->group()->uuid().toString() : QStringLiteral("none") }
                       .join(u'|');
    return content;
}

// Reads into a fresh list either with the fast byte reader or through QJsonDocument::fromJson. The
// list's content is summarised even when reading fails, so what a failed read leaves behind must
// agree too.
Reading read(QByteArray const& bytes, bool throughQt)
{
    testsupport::DebugLogRecorder const recorder;
    ComboList list;
    Reading reading;
    reading.result = throughQt
        ? list.readFromJsonDocument(QJsonDocument::fromJson(bytes), &reading.inOlderFormat, &reading.errorMessage)
        : list.readFromJsonBytes(bytes, &reading.inOlderFormat, &reading.errorMessage);
    // Warnings come before errors, so both paths must log the same messages in the same order.
    reading.logged = recorder.warnings() + recorder.errors();
    reading.content = contentSummary(list);
    return reading;
}

// Makes one to three changes at random positions, each either dropping one to four bytes or
// overwriting one byte with a pick from a pool of JSON punctuation, literal letters, a control
// byte and non-ASCII bytes. This gives truncated, malformed and badly encoded documents.
QByteArray mutated(QByteArray bytes, QRandomGenerator& random)
{
    static QByteArray const replacements = QByteArrayLiteral("{}[],:\"\\ 0-1.e9tfnu\x01\xc3\xa9\xff");
    int const changes = 1 + int(random.bounded(3));
    // Stops once removals have emptied the bytes, since no position can be drawn from empty data.
    for (int i = 0; i < changes && !bytes.isEmpty(); ++i) {
        int const at = int(random.bounded(bytes.size()));
        if (random.bounded(2) == 0)
            bytes.remove(at, 1 + int(random.bounded(4)));
        else
            bytes[at] = replacements[int(random.bounded(replacements.size()))];
    }
    return bytes;
}

} // namespace

/// The combo list file is written and read by hand, without QJsonDocument, for speed. Qt's JSON
/// code is the oracle: the bytes must be those Qt writes, and every document, malformed or not,
/// must read as it reads through a QJsonDocument.
class TestComboListJson : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void writtenAsQtWrites();
    void savedInPiecesAsWrittenWhole();
    void readAsQtReads_data();
    void readAsQtReads();
    void damagedFilesReadAsQtReads();
    void dateTimeText_data();
    void dateTimeText();
};

void TestComboListJson::initTestCase()
{
    applyApplicationIdentity();
}

void TestComboListJson::writtenAsQtWrites()
{
    // A fixed seed keeps all 300 rounds the same on every run.
    QRandomGenerator random(4711);
    for (int round = 0; round < 300; ++round) {
        ComboList list;
        // Even rounds use the readable pool, odd rounds the nasty one.
        bool const readable = round % 2 == 0;
        fillRandomly(list, random, readable ? readableCharacters : nastyCharacters);
        // Groups are left out in every third round, starting with round 0, to cover writing
        // without them.
        bool const includeGroups = round % 3 != 0;
        QByteArray const bytes = list.toJson(includeGroups);
        // The bytes must equal Qt's indented output exactly, key order and escaping included.
        QCOMPARE(bytes, qtBytes(list, includeGroups));
        // What the program writes, it reads back the fast way, not through the QJsonDocument.
        if (readable)
            QVERIFY2(ComboListFileContent::read(bytes).isValid(), bytes.constData());
    }
}

// A large list is saved in pieces of a megabyte: the file holds the same bytes as the document
// written whole, and a device that takes no more bytes ends the writing with a failure.
void TestComboListJson::savedInPiecesAsWrittenWhole()
{
    ComboList list;
    QRandomGenerator random(815);
    // Sixteen snippets of up to 300000 characters each, alternating the two pools, so the document
    // well exceeds two pieces; the trailing dot keeps each snippet non-empty.
    for (int i = 0; i < 16; ++i) {
        QString const snippet = randomText(random, 300000, i % 2 ? nastyCharacters : readableCharacters);
        list.append(Combo::create(QStringLiteral("n%1").arg(i), QStringLiteral("k%1").arg(i), snippet + u'.'));
    }
    QByteArray const whole = list.toJson(true);
    QVERIFY(whole.size() > 2 * (1 << 20)); // more than two pieces
    QTemporaryDir dir;
    QString const path = dir.filePath(QStringLiteral("comboList.json"));
    // Saved in pieces, the file must still hold exactly the bytes of the document written whole.
    QVERIFY(list.save(path, true));
    QVERIFY(testsupport::readFile(path) == whole);

    QBuffer readOnly;
    // A buffer open only for reading refuses every write; Qt's warning is expected so it does not
    // fail the test, and writeJson must report the failure.
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
    QVERIFY(!list.writeJson(readOnly, true));
}

void TestComboListJson::readAsQtReads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A fixed uuid and valid stamps (2024-02-29 is a leap day), so in each row only the member
    // under test changes what happens.
    QByteArray const uuid = "\"uuid\": \"{c0000000-0000-4000-8000-000000000001}\"";
    QByteArray const dates = "\"creationDateTime\": \"2024-01-31T23:59:59.123\", "
                             "\"modificationDateTime\": \"2024-02-29T00:00:00.000\"";
    // Builds a document with one combo; comboMembers come after the fixed combo members and rest
    // after the combos array, so a repeated key in either comes after its first occurrence.
    auto const file = [&](QByteArray const& version, QByteArray const& comboMembers, QByteArray const& rest) {
        return "{\"fileFormatVersion\": " + version + ", \"groups\": [], \"combos\": [{" + uuid + ", " + dates
            + ", \"snippet\": \"s\", \"keyword\": \"k\"" + comboMembers + "}]" + rest + "}";
    };
    QTest::newRow("plain") << file("10", "", "");
    QTest::newRow("older version") << file("9", ", \"useLooseMatch\": true", "");
    // A version 1 document with other key names and no groups member.
    QTest::newRow("oldest keys") << QByteArray("{\"fileFormatVersion\": 1, \"combos\": [{" + uuid
        + ", \"created\": \"2020-01-01T00:00:00.000\", \"lastModified\": \"2020-01-01T00:00:00.000\", "
          "\"comboText\": \"k\", \"substitutionText\": \"s\"}]}");
    QTest::newRow("newer version") << file("11", "", "");
    QTest::newRow("version as text") << file("\"10\"", "", "");
    QTest::newRow("version with fraction") << file("10.0", "", "");
    QTest::newRow("version with exponent") << file("1e1", "", "");
    // A version too large for a 32-bit or 64-bit integer, to see both readers handle the overflow
    // alike.
    QTest::newRow("huge version") << file("12345678901234567890", "", "");
    QTest::newRow("negative version") << file("-3", "", "");
    QTest::newRow("mode with fraction") << file("10", ", \"matchingMode\": 1.5", "");
    QTest::newRow("mode out of range") << file("10", ", \"matchingMode\": 99, \"caseSensitivity\": -1", "");
    QTest::newRow("mode as text") << file("10", ", \"matchingMode\": \"2\", \"enabled\": 0", "");
    QTest::newRow("nested members") << file("10", ", \"extra\": {\"a\": [1, {\"b\": null}]}, \"enabled\": null", "");
    QTest::newRow("unknown root member") << file("10", "", ", \"other\": [true, false, null, -0.5e-3]");
    QTest::newRow("repeated combo key") << file("10", ", \"keyword\": \"again\"", "");
    // The repeated key follows the first one, so both readers must settle on the same value.
    QTest::newRow("repeated root key") << file("10", "", ", \"fileFormatVersion\": 11");
    QTest::newRow("escapes") << file("10", ", \"name\": \"\\u00e9\\ud83d\\ude00\\/\\u0000\\t\"", "");
    QTest::newRow("lone surrogate escape") << file("10", ", \"name\": \"\\ud800x\"", "");
    QTest::newRow("raw control character") << file("10", ", \"name\": \"a\tb\"", "");
    QTest::newRow("multi-byte text") << file("10", ", \"name\": \"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"", "");
    // Invalid byte sequences must decode exactly as Qt's reader decodes them.
    QTest::newRow("invalid UTF-8") << file("10", ", \"name\": \"\xc3\x28\xed\xa0\x80\xc0\xaf\"", "");
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf" + file("10", "", ""));
    QTest::newRow("garbage after the end") << QByteArray(file("10", "", "") + " x");
    QTest::newRow("groups not an array") << QByteArray("{\"fileFormatVersion\": 10, \"groups\": {}, \"combos\": []}");
    QTest::newRow("groups missing") << QByteArray("{\"fileFormatVersion\": 10, \"combos\": []}");
    QTest::newRow("combos missing") << QByteArray("{\"fileFormatVersion\": 10, \"groups\": []}");
    QTest::newRow("combo not an object") << QByteArray("{\"fileFormatVersion\": 10, \"groups\": [], \"combos\": [1]}");
    QTest::newRow("invalid combo") << file("10", ", \"uuid\": \"nonsense\"", "");
    // 2023 has no 29 February, so this stamp cannot be read.
    QTest::newRow("invalid date") << file("10", ", \"creationDateTime\": \"2023-02-29T00:00:00.000\"", "");
    QTest::newRow("invalid group") << QByteArray(
        "{\"fileFormatVersion\": 10, \"groups\": [{\"name\": \"g\"}], \"combos\": []}");
    QTest::newRow("not an object") << QByteArray("[]");
    QTest::newRow("empty") << QByteArray();
}

void TestComboListJson::readAsQtReads()
{
    QFETCH(QByteArray, bytes);
    // Outcome, older-format flag, error message, logged messages and content must all match.
    QCOMPARE(read(bytes, false), read(bytes, true));
}

void TestComboListJson::damagedFilesReadAsQtReads()
{
    // The same seed as savedInPiecesAsWrittenWhole, but the draws here start afresh for this test.
    QRandomGenerator random(815);
    for (int round = 0; round < 400; ++round) {
        ComboList list;
        // Odd rounds use the readable pool, even rounds the nasty one.
        fillRandomly(list, random, round % 2 ? readableCharacters : nastyCharacters);
        // Every fourth round reads the undamaged file, the others a mutated copy of it.
        QByteArray const bytes = round % 4 == 0 ? list.toJson(true) : mutated(list.toJson(true), random);
        Reading const direct = read(bytes, false);
        Reading const throughQt = read(bytes, true);
        // On a mismatch the bytes are shown percent-encoded, so control and non-UTF-8 bytes stay
        // visible in the message.
        if (!(direct == throughQt))
            QFAIL(qPrintable(QStringLiteral("%1 reads as\n%2\nand through Qt as\n%3")
                                 .arg(QString::fromUtf8(bytes.toPercentEncoding()), direct.text(), throughQt.text())));
    }
}

void TestComboListJson::dateTimeText_data()
{
    QTest::addColumn<QString>("text");
    // Valid and invalid stamps: leap days, hour 24, month 13, a two-digit fraction, no fraction,
    // zone suffixes, year 0, a space separator, a stray letter, a leading minus, empty text and
    // plain words.
    for (char const* text :
        { "2024-01-31T23:59:59.123", "2024-02-29T00:00:00.000", "2023-02-29T00:00:00.000", "2024-01-31T24:00:00.000",
            "2024-13-01T00:00:00.000", "2024-01-31T23:59:59.12", "2024-01-31T23:59:59", "2024-01-31T23:59:59.123Z",
            "2024-01-31T23:59:59.123+02:00", "0000-01-01T00:00:00.000", "2024-01-31 23:59:59.123",
            "2024-01-3aT23:59:59.123", "-024-01-31T23:59:59.123", "2024-03-31T02:30:00.000", "", "nonsense" })
        QTest::newRow(text) << QString::fromLatin1(text);
}

void TestComboListJson::dateTimeText()
{
    QFETCH(QString, text);
    // QDateTime::fromString with ISODateWithMs decides what each text must read as.
    QDateTime const expected = QDateTime::fromString(text, Qt::ISODateWithMs);
    QDateTime const read = tolvu::IsoDateTime::fromText(text);
    QCOMPARE(dateTimeSummary(read), dateTimeSummary(expected));
    QCOMPARE(read.isValid(), expected.isValid());
    // Writing back what was read must give Qt's text, invalid stamps included.
    QCOMPARE(tolvu::IsoDateTime::toText(read), read.toString(Qt::ISODateWithMs));
    // Seeded from the row's text, so each row draws its own repeatable 50 stamps.
    QRandomGenerator random(qHash(text));
    for (int i = 0; i < 50; ++i) {
        QDateTime const stamp = randomDateTime(random);
        QCOMPARE(tolvu::IsoDateTime::toText(stamp), stamp.toString(Qt::ISODateWithMs));
        // A round trip through toText and fromText must end where Qt's own round trip ends, time
        // spec included.
        QCOMPARE(dateTimeSummary(tolvu::IsoDateTime::fromText(tolvu::IsoDateTime::toText(stamp))),
            dateTimeSummary(QDateTime::fromString(stamp.toString(Qt::ISODateWithMs), Qt::ISODateWithMs)));
    }
}

QTEST_GUILESS_MAIN(TestComboListJson)
#include "tst_combolistjson.moc"
