// Prints the cost of one typed character through the combo manager (ComboManager::onCharacterTyped)
// for growing numbers of usable combos: a character that completes no keyword, and one that
// completes a keyword and runs the whole substitution. The fake back end stands in for the system
// and every pause is zero, so the figures are the program's own share of the work.

#include "BenchmarkFolders.h"
#include "FakeEngineBench.h"
#include "data/AppPaths.h"
#include "data/DataPaths.h"
#include "data/PreferencesManager.h"
#include "engine/ComboManager.h"
#include "engine/InputManager.h"
#include "platform/fake/FakePlatform.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

namespace {

constexpr qint64 kMeasureNs = 400'000'000;

/// Half strict, half loose keywords that the typed characters never complete.
void fillComboList(ComboList& list, int count)
{
    list.ensureCorrectGrouping();
    SpGroup const group = list.groupList()[0];
    for (int i = 0; i < count; ++i) {
        MatchingMode const mode = i % 2 ? MatchingMode::Loose : MatchingMode::Strict;
        SpCombo combo = Combo::create(QString(), QStringLiteral("kw%1").arg(i), QStringLiteral("snippet %1").arg(i),
            QString(), mode, CaseSensitivity::CaseSensitive);
        combo->setGroup(group);
        list.pushBack(combo);
    }
    SpCombo combo = Combo::create(QString(), QStringLiteral("zq"), QStringLiteral("Hello"), QString(),
        MatchingMode::Strict, CaseSensitivity::CaseSensitive);
    combo->setGroup(group);
    list.pushBack(combo);
}

/// Microseconds per round; each round types "z" (no match) and then `last`.
template<typename Round> double microsecondsPerRound(Round round)
{
    for (int i = 0; i < 3; ++i)
        round();
    QElapsedTimer timer;
    timer.start();
    qint64 rounds = 0;
    while (timer.nsecsElapsed() < kMeasureNs || rounds < 5) {
        round();
        ++rounds;
    }
    return double(timer.nsecsElapsed()) / 1000.0 / double(rounds);
}

void measure(platform::FakePlatform& fake, int comboCount)
{
    ComboManager::resetForTesting();
    QFile::remove(comboListFilePath());
    ComboManager& manager = ComboManager::instance();
    fillComboList(manager.comboListRef(), comboCount);
    double const noMatch = microsecondsPerRound([&manager] {
        manager.onComboBreakerTyped();
        manager.onCharacterTyped(QStringLiteral("z"));
    });
    double const match = microsecondsPerRound([&manager, &fake] {
        manager.onComboBreakerTyped();
        manager.onCharacterTyped(QStringLiteral("z"));
        manager.onCharacterTyped(QStringLiteral("q"));
        fake.clearRecords();
        fake.target().clear();
    });
    std::printf("  %7d usable combos: %10.2f us (completes no keyword)  %10.2f us (completes a keyword)\n", comboCount,
        noMatch, match - noMatch);
}

} // namespace

int main(int argc, char* argv[])
{
    BenchmarkFolders const folders;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::FakePlatform& fake = startFakeEngine();

    std::printf("One typed character through ComboManager::onCharacterTyped (fake back end, pauses zero):\n");
    for (int const count : { 100, 10000, 100000 })
        measure(fake, count);
    stopFakeEngine();
    return 0;
}
