/*
 * Checks KeywordIndex against a linear reference over random data. In each round the code
 * sometimes edits the combo list, then types random text and compares the index's matches with a
 * scan that asks every usable combo whether it matches. The second test checks that
 * KeywordIndex::caseFolded agrees with QString's case-insensitive endsWith for characters whose
 * case rules are unusual. The random generator is seeded from the row, so a failing round can be
 * replayed.
 */
#include "data/AppPaths.h"
#include "data/ComboList.h"
#include "data/PreferencesManager.h"
#include "engine/KeywordIndex.h"
#include "support/TestSupport.h"
#include <QRandomGenerator>
#include <QtTest>

// The keyword index must find exactly what a scan of every combo finds, in the same order, whatever
// the matching mode, the case rule, the enabled states and the edits made since the last search.
class TestKeywordIndex : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void findsWhatAFullScanFinds_data();
    void findsWhatAFullScanFinds();
    void caseFoldingAgreesWithTheComparison_data();
    void caseFoldingAgreesWithTheComparison();
};

namespace {

// Small alphabets make keywords that end one another and differ only in case.
QStringList const kPieces { "a", "A", "b", "B", "\u00df", "\u1e9e", "\u00e9", "\u00c9", "\u03c3", "\u03c2", "\u03a3",
    "\U0001F600", "i", "\u0130", "1", " " };

// bounded(maxPieces) gives 0 to maxPieces - 1, so there are 1 to maxPieces pieces; with 7 that is
// 1 to 7. The emoji piece takes two QChars, so the length can exceed the count.
QString randomText(QRandomGenerator& random, int maxPieces)
{
    QString text;
    int const count = 1 + int(random.bounded(maxPieces));
    for (int i = 0; i < count; ++i)
        text += kPieces[int(random.bounded(qsizetype(kPieces.size())))];
    return text;
}

// This is the reference result. It keeps list order and takes only usable combos that accept the
// typed text, and the index must give the same combos in the same order.
QList<SpCombo> scanEveryCombo(ComboList const& list, QString const& typed)
{
    QList<SpCombo> found;
    for (SpCombo const& combo : list)
        if (combo->isUsable() && combo->matchesForInput(typed))
            found.append(combo);
    return found;
}

// One combo in 20 gets an empty keyword, and the keyword doubles as the name. The mode and case
// sensitivity come from the first three enum values, and seven combos in eight start enabled.
SpCombo randomCombo(QRandomGenerator& random, SpGroup const& group)
{
    QString const keyword = random.bounded(20) == 0 ? QString() : randomText(random, 4);
    auto const mode = MatchingMode(random.bounded(3));
    auto const sensitivity = CaseSensitivity(random.bounded(3));
    SpCombo combo
        = Combo::create(keyword, keyword, QStringLiteral("s"), QString(), mode, sensitivity, random.bounded(8) != 0);
    combo->setGroup(group);
    return combo;
}

/// One random edit of the kinds the user makes between two keys.
void editRandomly(QRandomGenerator& random, ComboList& list, QList<SpGroup> const& groups)
{
    // An empty list gives row 0. Cases 2 and 3 check for emptiness before indexing. The default
    // case sets a group's enabled state at random rather than toggling it, so it may leave it as
    // it was.
    qsizetype const row = list.isEmpty() ? 0 : random.bounded(list.size());
    switch (random.bounded(5)) {
    case 0: list.append(randomCombo(random, groups[int(random.bounded(qsizetype(groups.size())))])); break;
    case 1: list.erase(row); break;
    case 2:
        if (!list.isEmpty())
            list[row]->setKeyword(randomText(random, 4));
        break;
    case 3:
        if (!list.isEmpty())
            list[row]->setEnabled(!list[row]->isEnabled());
        break;
    default: groups[int(random.bounded(qsizetype(groups.size())))]->setEnabled(random.bounded(2) == 0); break;
    }
}

} // namespace

void TestKeywordIndex::initTestCase()
{
    applyApplicationIdentity();
}

void TestKeywordIndex::findsWhatAFullScanFinds_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("defaultMode");
    QTest::addColumn<int>("defaultSensitivity");
    // The defaults follow the seed. Seed 1 gives mode 2 and sensitivity 1, seed 2 gives 1 and 2,
    // seed 3 gives 2 and 2, and seed 4 gives 1 and 1, so all four pairs are covered.
    for (quint32 seed = 1; seed <= 6; ++seed)
        QTest::addRow("seed %u", seed) << seed << int(1 + seed % 2) << int(1 + (seed / 2) % 2);
}

void TestKeywordIndex::findsWhatAFullScanFinds()
{
    QFETCH(quint32, seed);
    QFETCH(int, defaultMode);
    QFETCH(int, defaultSensitivity);
    PreferencesManager::instance().setDefaultMatchingMode(MatchingMode(defaultMode));
    PreferencesManager::instance().setDefaultCaseSensitivity(CaseSensitivity(defaultSensitivity));
    QRandomGenerator random(seed);
    ComboList list;
    QList<SpGroup> const groups { Group::create(QStringLiteral("one")), Group::create(QStringLiteral("two")) };
    for (SpGroup const& group : groups)
        list.groupList().append(group);
    for (int i = 0; i < 300; ++i)
        list.append(randomCombo(random, groups[i % 2]));
    // One index serves all 3000 rounds, so it must catch up with the edits made since the previous
    // search. About one round in four edits the list.
    KeywordIndex index;
    for (int round = 0; round < 3000; ++round) {
        if (random.bounded(4) == 0)
            editRandomly(random, list, groups);
        QString const typed = randomText(random, 7);
        QList<SpCombo> const expected = scanEveryCombo(list, typed);
        QList<SpCombo> const found = index.matches(list, typed);
        if (found != expected)
            QFAIL(qPrintable(
                QStringLiteral("round %1: %2 found, %3 expected").arg(round).arg(found.size()).arg(expected.size())));
    }
}

void TestKeywordIndex::caseFoldingAgreesWithTheComparison_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("typed");
    QTest::newRow("sharp s and its capital") << "\u00df"
                                             << "x\u1e9e";
    QTest::newRow("final and middle sigma") << "\u03c2"
                                            << "\u03a3";
    QTest::newRow("dotted capital I") << "i"
                                      << "\u0130";
    QTest::newRow("accented capital") << "caf\u00e9"
                                      << "CAF\u00c9";
    QTest::newRow("outside the basic plane") << "\U00010428"
                                             << "\U00010400";
    QTest::newRow("lone surrogate") << QString(QChar(0xDC00)) << QString(QChar(0xDC00));
}

void TestKeywordIndex::caseFoldingAgreesWithTheComparison()
{
    QFETCH(QString, keyword);
    QFETCH(QString, typed);
    // The test asserts only that the two agree, not which result holds. The folded side takes
    // typed's last keyword.size() QChars, which is two per character outside the basic plane.
    bool const compared = typed.endsWith(keyword, Qt::CaseInsensitive);
    bool const folded
        = KeywordIndex::caseFolded(QStringView(typed).right(keyword.size())) == KeywordIndex::caseFolded(keyword);
    QCOMPARE(folded, compared);
}

QTEST_GUILESS_MAIN(TestKeywordIndex)
#include "tst_keywordindex.moc"
